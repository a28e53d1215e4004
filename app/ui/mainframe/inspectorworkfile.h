// The start materials of a tool-mode start: the work file of the inspection application (each
// group of pictures of one measure node) and the one file handed over by the studio.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class MaterialGroup;

namespace Tarvik {

struct StartMaterials
{
    std::vector<std::unique_ptr<MaterialGroup>> groups;
    // The files of each group, parallel to groups.
    std::vector<std::vector<std::string>> paths;
    // Raw pointers for the working set, which takes the groups over.
    std::vector<MaterialGroup*> release();
};

// Work files above this size are not read.
constexpr qint64 kInspectorWorkFileLimit = 64ll * 1024 * 1024;

// The groups of a work file's text: the outer JSON's "data" string is parsed again, its
// "picGroupList" array gives one inspection group per element with a non-empty "picPaths"
// array. Anything malformed gives no groups.
StartMaterials parseInspectorWorkFile(const QByteArray& text);
// Reads and parses the file; an unreadable file or one above the limit gives no groups.
StartMaterials readInspectorWorkFile(const QString& path);
// The first path as one group: a video group for the suffix "rv" exactly, else a picture
// group. No paths: no group.
StartMaterials studioStartMaterials(const QStringList& paths);

} // namespace Tarvik
