// The palette choice of the video tool bar (also used by the live camera tool bar): a list
// of seven highlight and focus modes and sixteen palettes with a picture each, and for the
// highlight and focus modes one or two threshold fields in the temperature unit of the
// settings. Every choice and every finished edit is announced with the mode and both
// thresholds in degrees Celsius.
#pragma once

#include "app/model/paramsettingmodel.h"

#include <QVariant>
#include <QWidget>

class QDoubleSpinBox;
class QFrame;

namespace Tarvik {

class ComboBoxView;
class MainTakedMaterialModel;

class PseudoColorSettingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PseudoColorSettingWidget(QWidget* parent = nullptr);

    void initPalettes();
    // A material's palette setting (thresholds in Celsius); the list then announces it.
    void setTempSpan(int mode, float low, float high);
    // A change of the temperature unit: fields, limits and the stored thresholds follow.
    void updateTempUnit(int previous, int current, MainTakedMaterialModel* model);

    ComboBoxView* comboBoxView() const { return m_combo; }
    QDoubleSpinBox* minTempEdit() const { return m_minEdit; }
    QDoubleSpinBox* maxTempEdit() const { return m_maxEdit; }
    QFrame* dash() const { return m_dash; }
    // The field limits of a display unit.
    static std::pair<double, double> limits(int unit);

signals:
    // Mode in paletteId, high threshold in level1, low threshold in level2 (Celsius).
    void signalPseudoColorChanged(Tarvik::PseudoColorSetting pseudoColor);

private slots:
    void onPseudoColorChanged(QVariant userData);
    void onTempEditFinished();

private:
    void applyUnit(int unit);
    // Shows, hides and fills the fields for a mode (display-unit values).
    void showFields(int mode);
    void emitChange(int mode);

    ComboBoxView* m_combo = nullptr;
    QDoubleSpinBox* m_minEdit = nullptr;
    QFrame* m_dash = nullptr;
    QDoubleSpinBox* m_maxEdit = nullptr;
    float m_high = 0.0f;
    float m_low = 0.0f;
    float m_intervalHigh = 0.0f;
    float m_intervalLow = 0.0f;
    float m_keepHigh = 0.0f;
    float m_keepLow = 0.0f;
};

} // namespace Tarvik

Q_DECLARE_METATYPE(Tarvik::PseudoColorSetting)
