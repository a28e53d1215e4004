/*
 * Turns the path of a written file into an HTML link to its folder, and shows a clicked local link
 * in the file manager.
 */
#include "app/ui/MaterialTakedAnalyze/savedfolderlink.h"

#include "platform/os/osservices.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>

namespace Tarvik {

QString savedFileUrl(const QString& path)
{
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

QString savedFolderUrl(const QString& filePath)
{
    // A relative path is made absolute first, so "a.png" also has a slash to cut at.
    const QString folder = QDir::cleanPath(QDir(filePath).absolutePath());
    return savedFileUrl(folder.left(folder.lastIndexOf(QLatin1Char('/')) + 1));
}

QString savedLink(const QString& url, const QString& text)
{
    // One arg call fills both places, so percent escapes in the address are not scanned for place
    // markers.
    return QStringLiteral("<a style='color: #2D7AFF;' href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), text.toHtmlEscaped());
}

QString savedFolderLink(const QString& filePath)
{
    return savedLink(savedFolderUrl(filePath),
                     QCoreApplication::translate("Tarvik::MateTakedAnlyzWidgetMag", "OpenFolder"));
}

void revealSavedLink(const QString& link)
{
    const QUrl url(link);
    if (url.isLocalFile())
        Os::revealInFileManager(url.toLocalFile());
}

} // namespace Tarvik
