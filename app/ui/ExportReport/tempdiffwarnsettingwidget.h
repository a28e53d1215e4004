// Minimal stand-in until the full implementation lands
// The warning gears of temperature differences: three thresholds that divide a difference
// into four levels (green, blue, yellow, red), each typed into a small field under its mark
// on a four-colour bar. Values are kept as integers in 1/100 degree; five entries: the lower
// bound, the three gears and the upper bound. GUI thread only.
#pragma once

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

    // Exactly five values: the middle three become the gears (stored in 1/100 degree), the
    // bounds stay; any other length changes nothing. No signal.
    void setValues(const QList<double>& values);
    // All five entries in degrees.
    QList<double> gearTemperatures() const;
    // Gear 0..2 to a value; kept when it stays strictly between its neighbours, then the
    // signal; otherwise nothing.
    void setGearValue(int gear, double value);
    double gearValue(int gear) const;
    double gearMinimum(int gear) const;
    double gearMaximum(int gear) const;
    int decimals() const { return m_decimalCount; }

signals:
    void signalGearTempChanged();

private:
    QList<int> m_values;
    int m_decimalCount = 1;
};

class TempDiffWarnSettingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TempDiffWarnSettingWidget(QWidget* parent = nullptr);
    ~TempDiffWarnSettingWidget() override;

    QList<double> gearTemperatures() const;
    void setValues(const QList<double>& values);
    GearManager* manager() const { return m_manager; }
    QDoubleSpinBox* gearSpinBox(int gear) const { return m_spinBoxes.value(gear); }

signals:
    void signalGearTempChanged();

public slots:
    void onOneGearValueChanged();
    // Range and value of every gear field from the manager.
    void onGearTempChanged();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Centres each field under its mark.
    void placeFields();

    QList<QDoubleSpinBox*> m_spinBoxes;
    QList<QColor> m_levelColors;
    GearManager* m_manager = nullptr;
};

} // namespace Tarvik
