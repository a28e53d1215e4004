// The start materials of a tool-mode start: the work file of the inspection application (each
// group of pictures of one measure node) and the one file handed over by the studio.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Collection;
class MaterialGroup;

namespace Tarvik {

struct StartMaterials
{
    std::vector<std::unique_ptr<MaterialGroup>> groups;
    // The files of each group, parallel to groups.
    std::vector<std::vector<std::string>> paths;
    // Hands the groups to the working set, which takes them over when it accepts the batch;
    // a refused batch leaves them here, deleted with these materials. The set's answer.
    bool addTo(Collection& workingSet);
    // Takes out every group with a file that is not on disk; those files, in order.
    QStringList dropMissingFiles();
    // Takes out every group with a picture that cannot be read (not a picture, damaged, too
    // large, no temperatures): "The picture cannot be read" with the reason, for each.
    QStringList dropUnreadablePictures();

private:
    // Takes out every group with a file that is not usable (the check adds its reasons).
    void dropGroupsWith(const std::function<bool(const std::string&, QStringList&)>& usable, QStringList& reasons);
};

// Work files above this size are not read.
constexpr qint64 kInspectorWorkFileLimit = 64ll * 1024 * 1024;

// Why a work file gave no groups.
struct WorkFileProblem
{
    enum Kind { None, CannotOpen, TooLarge, NotJson, NoGroups };
    Kind kind = None;
    // The system's or the JSON reader's own words (open and parse failures).
    QString detail;
};

// The groups of a work file's text: the outer JSON's "data" string is parsed again, its
// "picGroupList" array gives one inspection group per element with a non-empty "picPaths"
// array. Anything malformed gives no groups, and the problem says why.
StartMaterials parseInspectorWorkFile(const QByteArray& text, WorkFileProblem* problem = nullptr);
// Reads and parses the file; an unreadable file or one above the limit gives no groups.
StartMaterials readInspectorWorkFile(const QString& path, WorkFileProblem* problem = nullptr);
// The first path as one group: a video group for the suffix "rv" or "hrv" exactly (the live
// window's recordings are ".hrv"), else a picture group. A folder gives one picture group for
// each of its pictures (".jpg" or ".jpeg" in any case, not in subfolders), in name order. No
// paths: no group.
StartMaterials studioStartMaterials(const QStringList& paths);

} // namespace Tarvik
