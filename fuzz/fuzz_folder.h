// The folder a harness writes its input files to: in memory where the system has a memory
// file system (/dev/shm), in the temporary folder otherwise. A file written again for every
// input on a disk file system is flushed when it is closed after being emptied, and a
// library database is synced on every open: on disk both cost more than reading the input.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

namespace fuzzfolder {

// The template of a QTemporaryDir for the harness `name`.
inline QString folderTemplate(const QString& name)
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString base = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    return base + QLatin1Char('/') + name + QStringLiteral("-XXXXXX");
}

} // namespace fuzzfolder
