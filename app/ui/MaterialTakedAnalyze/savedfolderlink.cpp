#include "app/ui/MaterialTakedAnalyze/savedfolderlink.h"

#include <QCoreApplication>
#include <QDir>

namespace Tarvik {

QString savedFolderUrl(const QString& filePath)
{
    QString folder = QDir::cleanPath(QDir(filePath).absolutePath());
    folder = folder.left(folder.lastIndexOf(QLatin1Char('/')) + 1);
    folder.replace(QLatin1Char('%'), QLatin1String("%25"));
    folder.replace(QLatin1Char('#'), QLatin1String("%23"));
    folder.replace(QLatin1Char(';'), QLatin1String("%3B"));
    folder.replace(QLatin1Char(' '), QLatin1String("%20"));
    return QStringLiteral("file://") + folder;
}

QString savedFolderLink(const QString& filePath)
{
    return QStringLiteral("<a style='color: #2D7AFF;' href=\"%1\">%2</a>")
        .arg(savedFolderUrl(filePath), QCoreApplication::translate("Tarvik::MateTakedAnlyzWidgetMag", "OpenFolder"));
}

} // namespace Tarvik
