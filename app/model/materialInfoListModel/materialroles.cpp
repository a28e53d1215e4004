#include "app/model/materialInfoListModel/materialroles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>
#include <QVariant>

namespace Tarvik {

QString nameWithoutSuffix(const QString& name, int type, bool wholeForOthers)
{
    const bool byType = type == 2 || type == 3 || type == 4;
    if (!byType && wholeForOthers)
        return name;
    const QStringList sections = name.split(QLatin1Char('.'));
    if (sections.size() < 2)
        return name;
    int drop = 1;
    if (type == 2 && sections.size() >= 3 && sections.at(sections.size() - 2) == QLatin1String("thm"))
        drop = 2;
    return sections.mid(0, sections.size() - drop).join(QLatin1Char('.'));
}

QString tileTimeText(const QVariant& shootTime)
{
    const QDateTime time = shootTime.toDateTime();
    QString text = time.toString(Qt::ISODate);
    if ((time.isValid() && time.toSecsSinceEpoch() == kUnsetShootTime) || text.startsWith(QLatin1String("2106-01-01")))
        return QCoreApplication::translate("MaterialDelegate", "Unknown");
    return text.replace(QLatin1Char('T'), QLatin1Char(' '));
}

int colorTagRank(int tag)
{
    switch (tag) {
    case 2:
        return 0;
    case 3:
        return 1;
    case 5:
        return 2;
    case 4:
        return 3;
    case 6:
        return 4;
    default:
        return 5;
    }
}

} // namespace Tarvik
