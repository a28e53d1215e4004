/*
 * Lets the user pick a palette mode from a list, edit up to two temperature thresholds and have
 * both announced in Celsius. The fields and the six stored thresholds hold values in the display
 * unit: setTempSpan converts on the way in, emitChange on the way out. The mode decides which
 * fields show and which stored thresholds fill them. A choice in the list runs showFields and then
 * emitChange, while a finished edit is stored first and then announced. The stored values carry no
 * unit, so updateTempUnit has to convert them when the unit changes.
 */
#include "app/ui/videoAnalyz/pseudocolorsettingwidget.h"

#include "app/model/material/maintakedmaterialmodel.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ComboBoxView.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"

#include <QDoubleSpinBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLocale>
#include <QPixmap>
#include <QSignalBlocker>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initPaletteResources()
{
    Q_INIT_RESOURCE(palettes);
}

namespace Tarvik {

namespace {

// One row of the list, with the texts kept as untranslated keys; initPalettes passes them through
// tr() when it fills the list, so the language in force at that moment is the one shown.
struct PaletteEntry
{
    const char* group;
    const char* text;
    const char* picture;
    // Becomes the item's data and returns as the mode of the signal. In the table 0 to 15 are
    // plain palettes without thresholds, 32 to 38 are modes with one or two.
    int mode;
};

// Marks a text for the translation tools under the widget's context without translating it, so the
// table can stay constexpr and tr() still finds the entry at run time.
#define PCS(text) QT_TRANSLATE_NOOP("Tarvik::PseudoColorSettingWidget", text)
constexpr PaletteEntry kEntries[] = {
    {PCS("FocusingOnThe"), PCS("HighTemperatureFocusZuWNKiXU"), "gwjj_IR.jpeg", 36},
    {PCS("FocusingOnThe"), PCS("LowTemperatureOnCveFsAYWQD"), "dwjj_IR.jpeg", 37},
    {PCS("FocusingOnThe"), PCS("RangeFocusingQTdHRJEuu"), "qjjj_IR.jpeg", 38},
    {PCS("HighlightqaBQcetIEH"), PCS("HighTemperatureHighlHehmumj"), "gwtx_IR.jpeg", 33},
    {PCS("HighlightqaBQcetIEH"), PCS("LowTemperatureHighlioiWsgBkr"), "dwtx_IR.jpeg", 32},
    {PCS("HighlightqaBQcetIEH"), PCS("IntervalHighlightndLpVfBmWl"), "qjtx_IR.jpeg", 34},
    {PCS("HighlightqaBQcetIEH"), PCS("HeatPreservationHighePwvZzZM"), "bwtx_IR.jpeg", 35},
    {PCS("PseudoColorsRTUPcoEkZ"), PCS("Incandescent"), "br_IR.jpeg", 0},
    {PCS("PseudoColorsRTUPcoEkZ"), PCS("AndCold"), "bh_IR.jpeg", 1},
    {PCS("PseudoColorsRTUPcoEkZ"), PCS("TheColoursOfTheRainbow"), "ch_IR.jpeg", 2},
    {PCS("PseudoColorsRTUPcoEkZ"), PCS("BlackHot"), "heire_IR.jpeg", 3},
    {PCS("PseudoColorsRTUPcoEkZ"), PCS("RedES9CC4FA"), "hongre_IR.jpeg", 4},
    {PCS("PseudoColorsRTUPcoEkZ"), PCS("GreenHot"), "lvre_IR.jpeg", 5},
    {PCS("PseudoColorsRTUPcoEkZ"), PCS("Mix"), "rh1_IR.jpeg", 6},
    {PCS("PseudoColorsRTUPcoEkZ"), PCS("FusionOfBjVjssxdzOPANqSS"), "rh2_IR.jpeg", 7},
    {PCS("PseudoColorsRTUPcoEkZ"), PCS("ColourqNBTwQjclxIaLVx"), "sc1_IR.jpeg", 8},
    {PCS("PseudoColorsRTUPcoEkZ"), PCS("ColourFlXBKemEfgxJNXn"), "sc2_IR.jpeg", 9},
    {PCS("PseudoColorsRTUPcoEkZ"), PCS("DeepBrownrTKMuGsoLZLSKFSR"), "sh_IR.jpeg", 10},
    {PCS("PseudoColorsRTUPcoEkZ"), PCS("DarkBlue"), "sl_IR.jpeg", 11},
    {PCS("PseudoColorsRTUPcoEkZ"), PCS("IronOxideRed1"), "th1_IR.jpeg", 12},
    {PCS("PseudoColorsRTUPcoEkZ"), PCS("IronOxideRed2"), "th2_IR.jpeg", 13},
    {PCS("PseudoColorsRTUPcoEkZ"), PCS("TheRain"), "yu_IR.jpeg", 14},
    {PCS("PseudoColorsRTUPcoEkZ"), PCS("BlueRedName"), "bluered_IR.jpeg", 15},
};
#undef PCS

// Read from the settings at each call, not cached, so emitChange converts with the unit the
// settings hold at that moment; the fields must already show values in that unit.
int currentUnit()
{
    return int(InternationalSetting().tempUnit());
}

// Unit code 0 is Celsius, here as the target and in fromCelsius as the source.
float toCelsius(double value, int unit)
{
    return float(convertTemperature(value, unit, 0));
}

float fromCelsius(double value, int unit)
{
    return float(convertTemperature(value, 0, unit));
}

// Range, suffix and locale are left to applyUnit; until that has run, the spin box keeps Qt's
// default range and would clamp larger temperatures.
QDoubleSpinBox* thresholdField(QWidget* parent, const char* name)
{
    auto* field = new QDoubleSpinBox(parent);
    field->setObjectName(QLatin1String(name));
    // As wide as its longest value with the unit (its size hint): no width cap.
    field->setMinimumHeight(32);
    field->setMaximumHeight(32);
    field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    field->setKeyboardTracking(true);
    // The spin box rounds to this precision, so 36.64 is held, and later announced, as 36.6.
    field->setDecimals(1);
    return field;
}

} // namespace

PseudoColorSettingWidget::PseudoColorSettingWidget(QWidget* parent) : QWidget(parent)
{
    initPaletteResources();
    // The name is the fully qualified one used in the signal's signature, which a queued
    // connection needs to copy the argument.
    qRegisterMetaType<PseudoColorSetting>("Tarvik::PseudoColorSetting");
    setObjectName(QStringLiteral("PseudoColorSettingWidget"));
    resize(479, 51);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    setWindowTitle(tr("PseudoColorSettingWidget"));
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    m_combo = new ComboBoxView(this);
    m_combo->setObjectName(QStringLiteral("pComboBoxView"));
    m_combo->setMinimumSize(32, 32);
    m_combo->setMaximumHeight(32);
    m_minEdit = thresholdField(this, "pMinTempEdit");
    m_dash = new QFrame(this);
    m_dash->setObjectName(QStringLiteral("pMaxMinLine"));
    m_dash->setFixedSize(8, 1);
    m_dash->setFrameShape(QFrame::HLine);
    m_dash->setFrameShadow(QFrame::Sunken);
    m_maxEdit = thresholdField(this, "pMaxTempEdit");
    layout->addWidget(m_combo);
    layout->addWidget(m_minEdit);
    layout->addWidget(m_dash);
    layout->addWidget(m_maxEdit);
    // Comes last because it fills the list and sets up both fields and the line created above.
    initPalettes();
}

// Gives the same physical range in each unit; codes other than 1 and 2 get the Celsius numbers
// unconverted.
std::pair<double, double> PseudoColorSettingWidget::limits(int unit)
{
    if (unit != 1 && unit != 2)
        return {-273.0, 50000.0};
    return {fromCelsius(-273.0, unit), fromCelsius(50000.0, unit)};
}

void PseudoColorSettingWidget::applyUnit(int unit)
{
    const auto [minimum, maximum] = limits(unit);
    const QString tip = tr("TheInputRangeIs") + QStringLiteral(": ") + QLocale().toString(minimum, 'f', 1) +
                        QLatin1Char('~') + QLocale().toString(maximum, 'f', 1);
    for (QDoubleSpinBox* field : {m_minEdit, m_maxEdit}) {
        field->setLocale(QLocale());
        field->setSuffix(QLatin1Char(' ') + temperatureUnitSymbol(unit));
        // setRange clamps the value already in the field, so a caller changing the unit must set
        // the new values after this, not before.
        field->setRange(minimum, maximum);
        field->setToolTip(tip);
    }
}

// May be called again: the list is filled only while empty and the connections are unique, but the
// fields are hidden and the stored thresholds zeroed on each call. On the first call the list is
// filled before it is connected, so filling it announces nothing.
void PseudoColorSettingWidget::initPalettes()
{
    m_combo->setFixedHeight(32);
    m_combo->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_combo->setButtonIcons(QIcon(QStringLiteral(":/Editor/Button/Images/Button/common_angle_down_sm.svg")),
                            QIcon(QStringLiteral(":/Editor/Button/Images/Button/common_angle_up_sm.svg")));
    if (m_combo->itemCount() == 0) {
        // Room for the longest entry beside the drop-down arrow.
        int widest = 0;
        for (const PaletteEntry& entry : kEntries)
            widest = qMax(widest, m_combo->fontMetrics().horizontalAdvance(tr(entry.text)));
        m_combo->setMinimumWidth(widest + 48);
        for (const PaletteEntry& entry : kEntries)
            m_combo->addItem(tr(entry.group), tr(entry.text),
                             QPixmap(QStringLiteral(":/Editor/ComboBoxView/Images/ComboBoxView/") +
                                     QLatin1String(entry.picture)),
                             entry.mode);
    }
    m_minEdit->hide();
    m_maxEdit->hide();
    m_dash->hide();
    m_high = m_low = m_intervalHigh = m_intervalLow = m_keepHigh = m_keepLow = 0.0f;
    applyUnit(currentUnit());
    connect(m_combo, &ComboBoxView::signalCurrentDataChanged, this, &PseudoColorSettingWidget::onPseudoColorChanged,
            Qt::UniqueConnection);
    connect(m_minEdit, &QDoubleSpinBox::editingFinished, this, &PseudoColorSettingWidget::onTempEditFinished,
            Qt::UniqueConnection);
    connect(m_maxEdit, &QDoubleSpinBox::editingFinished, this, &PseudoColorSettingWidget::onTempEditFinished,
            Qt::UniqueConnection);
}

// A mode with one threshold sets its hidden field to 0 in the display unit. The plain palettes
// only hide the fields and leave their values as they are.
void PseudoColorSettingWidget::showFields(int mode)
{
    switch (mode) {
    case 32:
    case 37:
        m_minEdit->setValue(m_low);
        m_minEdit->show();
        m_maxEdit->setValue(0);
        m_maxEdit->hide();
        m_dash->hide();
        break;
    case 33:
    case 36:
        m_maxEdit->setValue(m_high);
        m_maxEdit->show();
        m_minEdit->setValue(0);
        m_minEdit->hide();
        m_dash->hide();
        break;
    case 34:
    case 38:
    case 35:
        // Mode 35 has a pair of its own, while 34 and 38 share the interval pair, so switching
        // between those two keeps the thresholds.
        m_minEdit->setValue(mode == 35 ? m_keepLow : m_intervalLow);
        m_maxEdit->setValue(mode == 35 ? m_keepHigh : m_intervalHigh);
        m_minEdit->show();
        m_maxEdit->show();
        m_dash->show();
        break;
    default:
        m_minEdit->hide();
        m_maxEdit->hide();
        m_dash->hide();
        break;
    }
}

// Sends what the fields hold, not the stored thresholds, so the fields must be filled first. The
// order in the braces matters: the high threshold comes before the low one.
void PseudoColorSettingWidget::emitChange(int mode)
{
    const int unit = currentUnit();
    emit signalPseudoColorChanged(
        PseudoColorSetting{mode, toCelsius(m_maxEdit->value(), unit), toCelsius(m_minEdit->value(), unit)});
}

void PseudoColorSettingWidget::onPseudoColorChanged(QVariant userData)
{
    // An invalid value means no entry is chosen; fields and listeners are then left alone.
    if (!userData.isValid())
        return;
    const int mode = userData.toInt();
    showFields(mode);
    emitChange(mode);
}

// Serves both fields. Without a current entry the mode counts as 0, which stores nothing but is
// still announced.
void PseudoColorSettingWidget::onTempEditFinished()
{
    const QVariant data = m_combo->currentData();
    const int mode = data.isValid() ? data.toInt() : 0;
    const float low = float(m_minEdit->value());
    float high = float(m_maxEdit->value());
    // Keeps low at or below high by raising the high end: with 80 in the low field and 50 in the
    // high one, high becomes 80 and 80/80 is stored. setValue does not emit editingFinished, so
    // this does not call the slot again.
    const auto raise = [&](float& storedHigh, float& storedLow) {
        if (low > high) {
            high = low;
            m_maxEdit->setValue(high);
        }
        storedHigh = high;
        storedLow = low;
    };
    switch (mode) {
    case 33:
    case 36:
        m_high = high;
        break;
    case 32:
    case 37:
        m_low = low;
        break;
    case 34:
    case 38:
        raise(m_intervalHigh, m_intervalLow);
        break;
    case 35:
        raise(m_keepHigh, m_keepLow);
        break;
    default:
        break;
    }
    emitChange(mode);
}

// Takes Celsius and stores display-unit values. The thresholds are stored before showFields, which
// reads them back into the fields.
void PseudoColorSettingWidget::setTempSpan(int mode, float low, float high)
{
    const int index = m_combo->indexOfData(mode);
    const int unit = currentUnit();
    const float shownLow = fromCelsius(low, unit);
    const float shownHigh = fromCelsius(high, unit);
    switch (mode) {
    case 32:
    case 37:
        m_low = shownLow;
        break;
    case 33:
    case 36:
        m_high = shownHigh;
        break;
    case 34:
    case 38:
        m_intervalLow = shownLow;
        m_intervalHigh = shownHigh;
        break;
    case 35:
        m_keepLow = shownLow;
        m_keepHigh = shownHigh;
        break;
    default:
        break;
    }
    showFields(mode);
    m_combo->setCurrentData(index);
}

void PseudoColorSettingWidget::updateTempUnit(int previous, int current, MainTakedMaterialModel* model)
{
    if (!model)
        return;
    const ImageProcessParam param = model->getImageProcessParam();
    // Blocks only this widget's own signals, so no palette change is announced while the same
    // temperatures are rewritten in another unit.
    const QSignalBlocker blocker(this);
    applyUnit(current);
    // The fields are refilled from the model's Celsius values, with paletteValue2 as the low and
    // paletteValue1 as the high threshold, after applyUnit has widened or narrowed the range.
    m_minEdit->setValue(fromCelsius(param.paletteValue2, current));
    m_maxEdit->setValue(fromCelsius(param.paletteValue1, current));
    // These convert from the previous unit, so the call must come exactly once per change; a
    // repeat would convert converted values again.
    for (float* value : {&m_high, &m_low, &m_intervalHigh, &m_intervalLow, &m_keepHigh, &m_keepLow})
        *value = float(convertTemperature(*value, previous, current));
}

} // namespace Tarvik
