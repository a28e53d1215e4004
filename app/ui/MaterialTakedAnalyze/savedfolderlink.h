// The link to the folder of a file just written by the picture page (save as, picture
// export): shown in the success note beside "SaveSuccess".
#pragma once

#include <QString>

namespace Tarvik {

// The absolute path as a "file://" address with "%", "#", ";" and blanks escaped (in that
// order), so QUrl(address).toLocalFile() gives the path back.
QString savedFileUrl(const QString& path);
// The folder of the path (everything before its last "/") as a "file://" address with "%",
// "#", ";" and blanks escaped (in that order), so QUrl(address).toLocalFile() gives the folder
// back with its trailing "/".
QString savedFolderUrl(const QString& filePath);
// "<a style='color: #2D7AFF;' href=\"<address>\"><text></a>" with the translated "OpenFolder".
QString savedFolderLink(const QString& filePath);

} // namespace Tarvik
