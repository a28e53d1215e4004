// The link to the folder of a file just written by the picture page (save as, picture
// export): shown in the success note beside "SaveSuccess".
#pragma once

#include <QString>

namespace Tarvik {

// The absolute path as a fully encoded "file://" address (every character a URL reserves,
// blanks and non-ASCII letters percent-encoded), so QUrl(address).toLocalFile() gives the
// path back.
QString savedFileUrl(const QString& path);
// The folder of the path (everything before its last "/") as such an address, so
// QUrl(address).toLocalFile() gives the folder back with its trailing "/".
QString savedFolderUrl(const QString& filePath);
// "<a style='color: #2D7AFF;' href=\"<address>\"><text></a>", the address and the text
// HTML-escaped.
QString savedLink(const QString& url, const QString& text);
// savedLink of the file's folder with the translated "OpenFolder".
QString savedFolderLink(const QString& filePath);
// What a click on such a link does: a local address is shown in the file manager.
void revealSavedLink(const QString& link);

} // namespace Tarvik
