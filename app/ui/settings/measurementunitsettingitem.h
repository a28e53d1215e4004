// Id 4: the display units of temperature, distance and area and the temperature range that
// automatic gain control spreads over the palette (group "international").
#pragma once

#include "app/ui/settings/isettingitem.h"
#include "core/settings/basesetting.h"

#include <QPointer>

namespace Tarvik {

class MeasurementUnitSettingWidget;
class SettingManager;

class MeasurementUnitSettingItem : public ISettingItem
{
    Q_OBJECT
public:
    // Reads the four stored values into the pending ones; the Save bar shows when a manager
    // creates the item.
    explicit MeasurementUnitSettingItem(SettingManager* manager = nullptr);
    ~MeasurementUnitSettingItem() override;

    QString title() override;
    // Creates the page and fills its combo boxes on the first call.
    QWidget* widget() override;
    // Writes and announces each changed value in the order temperature, distance, area,
    // range, then signalSettingBeChanged.
    bool save() override;
    bool abandon() override;
    bool isModified() override;
    int id() override { return 4; }

    int tempUnit() const { return m_tempUnit; }
    void setTempUnit(int unit) { setPending(m_tempUnit, unit); }
    int storedTempUnit() const;
    bool isTempUnitModified() const { return m_tempUnit != storedTempUnit(); }

    int distUnit() const { return m_distUnit; }
    void setDistUnit(int unit) { setPending(m_distUnit, unit); }
    int storedDistUnit() const;
    bool isDistUnitModified() const { return m_distUnit != storedDistUnit(); }

    int areaUnit() const { return m_areaUnit; }
    void setAreaUnit(int unit) { setPending(m_areaUnit, unit); }
    int storedAreaUnit() const;
    bool isAreaUnitModified() const { return m_areaUnit != storedAreaUnit(); }

    int tempRangeRelev() const { return m_tempRangeRelev; }
    void setTempRangeRelev(int relevance) { setPending(m_tempRangeRelev, relevance); }
    int storedTempRangeRelev() const;
    bool isTempRangeRelevModified() const { return m_tempRangeRelev != storedTempRangeRelev(); }

signals:
    void signalTempUnitChanged(InternationalSetting::TempUnitEnum previous, InternationalSetting::TempUnitEnum current);
    void signalDistUnitChanged(InternationalSetting::MetricSystemEnum previous,
                               InternationalSetting::MetricSystemEnum current);
    void signalAreaUnitChanged(InternationalSetting::AreaUnitEnum previous, InternationalSetting::AreaUnitEnum current);
    void signalTempRangeChanged();

private:
    void loadStored();

    int m_tempUnit = 0;
    int m_distUnit = 0;
    int m_areaUnit = 0;
    int m_tempRangeRelev = 1;
    QPointer<MeasurementUnitSettingWidget> m_page;
};

} // namespace Tarvik
