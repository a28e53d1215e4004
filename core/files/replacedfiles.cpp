#include "core/files/replacedfiles.h"

ReplacedFiles* ReplacedFiles::instance()
{
    // Made once and kept for the process: receivers may outlive any owner of it.
    static ReplacedFiles* const announcer = new ReplacedFiles;
    return announcer;
}

void ReplacedFiles::announce(const QString& path)
{
    emit instance()->replaced(path);
}
