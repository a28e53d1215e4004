// The warning gears of temperature differences: three thresholds that divide a difference into
// four levels (green, blue, yellow, red). A fixed four-colour bar carries a round mark on each
// level boundary and a small field under each mark in which the gear's value is typed; the
// marks only show the boundaries and never move.
//
// The values live in a GearManager as integers in units of 10^-scaleExponent degree (2: a
// stored 2000 is 20.00 degrees), five entries: the lower bound 0, the three gears and the upper
// bound 2147483647. The manager keeps the gears strictly between the bounds, pushes neighbours
// apart by 2 stored units when a gear passes them and rolls a change back that would push a
// neighbour into a bound. Values that are not numbers or infinite are refused; others saturate
// to the int range before they are stored. GUI thread only.
#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QWidget>

class QDoubleSpinBox;

namespace Tarvik {

class GearManager : public QObject
{
    Q_OBJECT
public:
    GearManager();

    // Exactly five finite values: entries 1 to 3 become the gears (stored without order or
    // bound check), the bounds stay and the unit becomes Celsius. Anything else changes
    // nothing. No signal: the caller refreshes the fields.
    void setValues(const QList<double>& values);
    // All five entries in degrees; in Fahrenheit (unit 2) each entry is first divided by 1.8
    // and truncated to whole stored units.
    QList<double> gearTemperatures() const;
    // Gear 0..2 to a value; an accepted change that moves the gear emits the signal.
    void setGearValue(int gear, double value);

    double gearValue(int gear) const;
    // The range a gear's field allows: its neighbours, kept the gap (2 x 10^decimals stored
    // units) away.
    double gearMinimum(int gear) const;
    double gearMaximum(int gear) const;

    // value x 10^scaleExponent rounded to the nearest integer, halves away from zero, saturated
    // to +-2147483647. NaN and infinities are refused (ok false, 0 returned).
    int toStored(double value, bool* ok = nullptr) const;
    double fromStored(int stored) const;

    double upperBound() const;
    double lowerBound() const;
    // n <= 0 is ignored.
    void setDecimals(int n);
    int decimals() const { return m_decimalCount; }
    int scaleExponent() const { return m_scaleExponent; }
    int levelCount() const { return m_values.size() - 1; }
    int gearCount() const { return m_values.size() - 2; }
    int tempUnit() const { return m_tempUnit; }
    void setTempUnit(int unit) { m_tempUnit = unit; }
    // The stored entries (lower bound, three gears, upper bound).
    QList<int> values() const { return m_values; }

signals:
    void signalGearTempChanged();

private:
    void initValues();
    double scale() const;

    QList<int> m_values;
    int m_decimalCount = 1;
    int m_scaleExponent = 2;
    int m_maxValue = 2147483647;
    int m_minValue = 0;
    int m_tempUnit = 0;
};

// The round mark of one gear: a circle with a white rim filled with a diagonal gradient.
class GearHandle : public QWidget
{
public:
    explicit GearHandle(QWidget* parent = nullptr);

    void setColors(const QColor& start, const QColor& end);
    QColor startColor() const { return m_startColor; }
    QColor endColor() const { return m_endColor; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_startColor;
    QColor m_endColor;
};

// One gear: its mark and its field.
class GearGroup : public QObject
{
    Q_OBJECT
public:
    GearGroup(GearHandle* handle, QDoubleSpinBox* spinBox);

    GearHandle* handle() const { return m_gearHandle; }
    QDoubleSpinBox* spinBox() const { return m_gearSpinBox; }
    void connectSpinBox();

signals:
    void editingFinished();

private:
    GearHandle* m_gearHandle = nullptr;
    QDoubleSpinBox* m_gearSpinBox = nullptr;
};

class TempDiffWarnSettingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TempDiffWarnSettingWidget(QWidget* parent = nullptr);
    ~TempDiffWarnSettingWidget() override;

    QList<double> gearTemperatures() const;
    // The manager's values, then the fields refreshed.
    void setValues(const QList<double>& values);
    void setGearValue(int gear, double value);
    // n <= 0 is ignored; the fields get n decimals (ranges and tooltips stay until the next
    // refresh).
    void setDecimals(int n);
    int decimals() const;
    // A different unit code is kept and the fields refreshed; no value is converted.
    void setTempUnit(int unit);
    int levelCount() const;
    double upperBound() const;
    double lowerBound() const;

    GearManager* manager() const { return m_manager; }
    GearGroup* group(int gear) const { return m_groups.value(gear, nullptr); }
    QDoubleSpinBox* gearSpinBox(int gear) const;
    GearHandle* gearHandle(int gear) const;
    QList<QColor> levelColors() const { return m_levelColors; }

signals:
    // A gear value was accepted; the fields are already refreshed.
    void signalGearTempChanged();

public slots:
    // A gear field finished editing.
    void onOneGearValueChanged();
    // Range, value and tooltip of every field from the manager.
    void onGearTempChanged();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Each mark and field centred on its boundary.
    void placeGears();

    QList<GearGroup*> m_groups;
    QList<QColor> m_levelColors;
    GearManager* m_manager = nullptr;
};

} // namespace Tarvik
