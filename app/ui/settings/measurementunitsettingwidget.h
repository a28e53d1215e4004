// The measurement unit page: temperature, distance and area units and the AGC range.
#pragma once

#include "app/ui/settings/isettingwidget.h"

#include <QPointer>

namespace BrixControl {
class CComboBox;
class CLabel;
} // namespace BrixControl

namespace Tarvik {

class MeasurementUnitSettingItem;

// One entry of a unit combo box: its code (item data) and its text key (context "QObject").
struct UnitComboEntry
{
    int code;
    const char* key;
    const char* icon; // resource path or null
};

class MeasurementUnitSettingWidget : public ISettingWidget
{
    Q_OBJECT
public:
    explicit MeasurementUnitSettingWidget(MeasurementUnitSettingItem* item);

    // The entries of each box, in order.
    static QList<UnitComboEntry> tempUnitEntries();
    static QList<UnitComboEntry> distUnitEntries();
    static QList<UnitComboEntry> areaUnitEntries();
    static QList<UnitComboEntry> tempRangeEntries();
    // The text key of a range code: "Unknown" for other codes.
    static const char* tempRangeKey(int code);

    // Fills the four boxes (temperature, distance, area, range); false without an item.
    bool fillComboBoxes();

    bool loadValues() override;

private:
    void connectBox(BrixControl::CComboBox* box, int (MeasurementUnitSettingItem::*get)() const,
                    void (MeasurementUnitSettingItem::*set)(int));

    QPointer<MeasurementUnitSettingItem> m_unitItem;
    BrixControl::CComboBox* m_tempUnitComb = nullptr;
    BrixControl::CComboBox* m_distUnitComb = nullptr;
    BrixControl::CComboBox* m_areaUnitComb = nullptr;
    BrixControl::CComboBox* m_rangeComb = nullptr;
};

} // namespace Tarvik
