#include "app/ui/MaterialTakedAnalyze/savedfolderlink.h"

#include <QCoreApplication>
#include <QDir>

namespace Tarvik {

QString savedFileUrl(const QString& path)
{
    QString escaped = path;
    escaped.replace(QLatin1Char('%'), QLatin1String("%25"));
    escaped.replace(QLatin1Char('#'), QLatin1String("%23"));
    escaped.replace(QLatin1Char(';'), QLatin1String("%3B"));
    escaped.replace(QLatin1Char(' '), QLatin1String("%20"));
    return QStringLiteral("file://") + escaped;
}

QString savedFolderUrl(const QString& filePath)
{
    const QString folder = QDir::cleanPath(QDir(filePath).absolutePath());
    return savedFileUrl(folder.left(folder.lastIndexOf(QLatin1Char('/')) + 1));
}

QString savedFolderLink(const QString& filePath)
{
    return QStringLiteral("<a style='color: #2D7AFF;' href=\"%1\">%2</a>")
        .arg(savedFolderUrl(filePath), QCoreApplication::translate("Tarvik::MateTakedAnlyzWidgetMag", "OpenFolder"));
}

} // namespace Tarvik
