/*
 * Holds pending copies of four display settings and writes them to QSettings on a save. The
 * constructor and abandon() load the stored values, the page changes the pending ones through the
 * setters, and save() compares each pending value with the stored one, then writes and announces
 * those that differ. No changed flag is kept for the values: the settings are read again at each
 * comparison, so choosing the stored value once more makes that value unmodified.
 */
#include "app/ui/settings/measurementunitsettingitem.h"

#include "app/ui/settings/measurementunitsettingwidget.h"

#include <QCoreApplication>

namespace Tarvik {

namespace {

// The stored int as the analysis views read it (a missing key gives the default, a text
// that is no number 0), kept as an int so that a value outside the enumeration stays what it
// is: the page then selects no entry and a save writes nothing for it.
int storedInt(const char* key, int fallback)
{
    return QSettings().value(QStringLiteral("international/") + QLatin1String(key), fallback).toInt();
}

} // namespace

MeasurementUnitSettingItem::MeasurementUnitSettingItem(SettingManager* manager) : ISettingItem(manager != nullptr)
{
    // Queued connections and signal spies look up argument types by name, so the registered names
    // match the spelling used in the signal declarations.
    qRegisterMetaType<InternationalSetting::TempUnitEnum>("InternationalSetting::TempUnitEnum");
    qRegisterMetaType<InternationalSetting::MetricSystemEnum>("InternationalSetting::MetricSystemEnum");
    qRegisterMetaType<InternationalSetting::AreaUnitEnum>("InternationalSetting::AreaUnitEnum");
    qRegisterMetaType<InternationalSetting::TempRangeRelevanceEnum>("InternationalSetting::TempRangeRelevanceEnum");
    loadStored();
}

MeasurementUnitSettingItem::~MeasurementUnitSettingItem()
{
    releasePage(m_page.data());
}

void MeasurementUnitSettingItem::loadStored()
{
    m_tempUnit = storedTempUnit();
    m_distUnit = storedDistUnit();
    m_areaUnit = storedAreaUnit();
    m_tempRangeRelev = storedTempRangeRelev();
}

QString MeasurementUnitSettingItem::title()
{
    return QCoreApplication::translate("Tarvik::MeasurementUnitSettingItem", "ThermodesName");
}

QWidget* MeasurementUnitSettingItem::widget()
{
    if (!m_page) {
        auto* page = new MeasurementUnitSettingWidget(this);
        // A page that cannot be filled is deleted before m_page is set, so the next call starts
        // again with a new page.
        if (!page->fillComboBoxes()) {
            delete page;
            return nullptr;
        }
        m_page = page;
    }
    return m_page;
}

bool MeasurementUnitSettingItem::save()
{
    if (isTempUnitModified()) {
        // The previous unit is read before the write, as afterwards the settings hold the new one.
        // With 0 stored and 2 pending, 2 is written and the signal carries (0, 2).
        const auto previous = static_cast<InternationalSetting::TempUnitEnum>(storedTempUnit());
        InternationalSetting().setTempUnit(static_cast<InternationalSetting::TempUnitEnum>(m_tempUnit));
        emit signalTempUnitChanged(previous, static_cast<InternationalSetting::TempUnitEnum>(m_tempUnit));
    }
    if (isDistUnitModified()) {
        const auto previous = static_cast<InternationalSetting::MetricSystemEnum>(storedDistUnit());
        InternationalSetting().setLengthUnit(static_cast<InternationalSetting::MetricSystemEnum>(m_distUnit));
        emit signalDistUnitChanged(previous, static_cast<InternationalSetting::MetricSystemEnum>(m_distUnit));
    }
    if (isAreaUnitModified()) {
        const auto previous = static_cast<InternationalSetting::AreaUnitEnum>(storedAreaUnit());
        InternationalSetting().setAreaUnit(static_cast<InternationalSetting::AreaUnitEnum>(m_areaUnit));
        emit signalAreaUnitChanged(previous, static_cast<InternationalSetting::AreaUnitEnum>(m_areaUnit));
    }
    if (isTempRangeRelevModified()) {
        // This signal carries no values, so the previous range need not be read first.
        InternationalSetting().setTempRangeRelev(static_cast<InternationalSetting::TempRangeRelevanceEnum>(m_tempRangeRelev));
        emit signalTempRangeChanged();
    }
    return ISettingItem::save();
}

bool MeasurementUnitSettingItem::abandon()
{
    loadStored();
    return ISettingItem::abandon();
}

bool MeasurementUnitSettingItem::isModified()
{
    return isTempUnitModified() || isDistUnitModified() || isAreaUnitModified() || isTempRangeRelevModified();
}

int MeasurementUnitSettingItem::storedTempUnit() const
{
    return storedInt("tempUnit", 0);
}

int MeasurementUnitSettingItem::storedDistUnit() const
{
    return storedInt("LengthUnit", 0);
}

int MeasurementUnitSettingItem::storedAreaUnit() const
{
    return storedInt("AreaUnit", 0);
}

int MeasurementUnitSettingItem::storedTempRangeRelev() const
{
    // The default is 1 here, unlike the 0 of the units, and equals the initial m_tempRangeRelev;
    // with no stored key the pending value becomes 1 and counts as unmodified.
    return storedInt("tempRangeRelev", 1);
}

} // namespace Tarvik
