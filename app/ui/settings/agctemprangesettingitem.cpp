#include "app/ui/settings/agctemprangesettingitem.h"

#include "app/ui/settings/agctemprangesettingwidget.h"
#include "core/settings/basesetting.h"

#include <QCoreApplication>

namespace Tarvik {

AGCTempRangeSettingItem::AGCTempRangeSettingItem(SettingManager* manager) : ISettingItem(manager != nullptr)
{
    m_tempRangeRelev = storedTempRangeRelev();
}

AGCTempRangeSettingItem::~AGCTempRangeSettingItem()
{
    releasePage(m_page.data());
}

QString AGCTempRangeSettingItem::title()
{
    return QCoreApplication::translate("Tarvik::AGCTempRangeSettingItem", "Measuring rangeName");
}

QWidget* AGCTempRangeSettingItem::widget()
{
    if (!m_page) {
        auto* page = new AGCTempRangeSettingWidget(this);
        if (!page->loadValues()) {
            delete page;
            return nullptr;
        }
        m_page = page;
    }
    return m_page;
}

bool AGCTempRangeSettingItem::save()
{
    // Written as the int it is, so that a value outside the enumeration goes back unchanged.
    QSettings().setValue(QStringLiteral("international/tempRangeRelev"), m_tempRangeRelev);
    return true;
}

bool AGCTempRangeSettingItem::abandon()
{
    m_tempRangeRelev = storedTempRangeRelev();
    return ISettingItem::abandon();
}

bool AGCTempRangeSettingItem::isModified()
{
    return m_tempRangeRelev != storedTempRangeRelev();
}

int AGCTempRangeSettingItem::storedTempRangeRelev() const
{
    return QSettings().value(QStringLiteral("international/tempRangeRelev"), 1).toInt();
}

} // namespace Tarvik
