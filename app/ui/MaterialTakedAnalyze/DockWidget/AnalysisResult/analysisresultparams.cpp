// The parameter half of the analysis result dock: the boxes of the picture, optics, area and
// rule parameters in the display units, their ranges, what a material's capabilities enable,
// how an edit leaves the dock in base units, and the four restore buttons.
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/AnalysisResult/analysisresultdock.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/AnalysisResult/cdoublevalidator.h"
#include "app/ui/mainframe/mainframeaccess.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QDebug>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace Tarvik {

namespace {

// The optics values, the focal length and the area distance are kept as words of 1/8192, so
// loading divides by this. A word of 4096 stands for 0.5 and one of 163840 for 20.
constexpr double kWordScale = 8192.0;
// Compared with currentModuleTabName in applyParamMode to tell whether the dock's module tab is
// the analysis one.
const char* const kAnalysisTab = "FILE_ANALYSIS";

// The unit is asked for at each call and never stored in this file, so ranges, suffixes and
// conversions made in one go agree. It is passed on as an int, the form the conversion and symbol
// helpers are given.
int tempUnit()
{
    return int(InternationalSetting().tempUnit());
}

int lengthUnit()
{
    return int(InternationalSetting().lengthUnit());
}

// The models keep temperatures in degrees Celsius; this turns them into the unit on screen.
// toCelsius is the way back, used when an edit leaves the dock.
double toDisplayTemp(double celsius)
{
    return convertTemperature(celsius, InternationalSetting::Celsius, tempUnit());
}

// The two constants are 273.15 and 1.8 cut down to multiples of 1/8192, so results differ slightly
// from the textbook ones: 50 degrees Fahrenheit gives 18 / 1.7999267578125, about 10.0004. A unit
// other than Kelvin or Fahrenheit is taken as Celsius and passes unchanged.
double toCelsius(double value)
{
    switch (tempUnit()) {
    case InternationalSetting::Kelvin:
        return value - 273.14990234375;
    case InternationalSetting::Fahrenheit:
        return (value - 32.0) / 1.7999267578125;
    default:
        return value;
    }
}

// Distances are kept in metres. With feet chosen, 3.048 m becomes 10; with millimetres, 2.5 m
// becomes 2500. Any other unit shows the metres as they are.
double toDisplayLength(double metres)
{
    switch (lengthUnit()) {
    case InternationalSetting::Foot:
        return metres / 0.3048;
    case InternationalSetting::Millimetre:
        return metres * 1000.0;
    default:
        return metres;
    }
}

// The exact inverse of toDisplayLength, so the two switches must handle the same units. 10 feet
// gives 3.048 m and 2500 mm gives 2.5 m.
double toMetres(double value)
{
    switch (lengthUnit()) {
    case InternationalSetting::Foot:
        return value * 0.3048;
    case InternationalSetting::Millimetre:
        return value / 1000.0;
    default:
        return value;
    }
}

// The largest area measuring distance and rule distance in the current length unit.
double areaDistanceMaximum()
{
    switch (lengthUnit()) {
    case InternationalSetting::Foot:
        // The limit is the same length in each unit: 999.99 m divided by 0.3048 here, and times
        // 1000 for millimetres. A change to one case has to be carried to the other two.
        return 3280.807086614173;
    case InternationalSetting::Millimetre:
        return 999990.0;
    default:
        return 999.99;
    }
}

// The limit for a rule is 10000 m, larger than the one for the area. It is converted as above:
// 10000 / 0.3048 is 32808.39895 feet.
double ruleDistanceMaximum()
{
    switch (lengthUnit()) {
    case InternationalSetting::Foot:
        return 32808.39895013123;
    case InternationalSetting::Millimetre:
        return 10000000.0;
    default:
        return 10000.0;
    }
}

// The space becomes part of the spin box suffix, so the number and its unit do not run together.
QString unitSuffix(const QString& symbol)
{
    return QLatin1Char(' ') + symbol;
}

// Writes the value as the box shows it: formatted with its decimals and read back.
void writeBox(QDoubleSpinBox* box, double value)
{
    // The text is parsed with the default locale, so formatNumber has to write numbers that this
    // locale can read; a text it cannot parse would give 0. The box's decimals set the rounding,
    // so they must be set before a value is written.
    const double rounded = QLocale().toDouble(formatNumber(value, box->decimals()));
    // Signals are blocked so that loading a value is not taken for a user's edit and sent back to
    // the model. The earlier state is put back instead of plain false, so a caller that had
    // already blocked the box keeps it blocked.
    const bool blocked = box->blockSignals(true);
    box->setValue(rounded);
    box->blockSignals(blocked);
}

// Empties the text of the box but keeps its suffix, so a box with no value shows no number at all.
// Signals are held back for the same reason as in writeBox.
void clearBox(QAbstractSpinBox* box)
{
    const bool blocked = box->blockSignals(true);
    box->clear();
    box->blockSignals(blocked);
}

// An entry of the material's capability set; a missing entry (or material) counts as true.
bool capabilityEntry(const TakedMaterial* material, int id)
{
    if (!material)
        return true;
    const OndraSDK::ImageCapabilitySet& set = material->getCapabilitySet();
    const auto entry = set.find(id);
    return entry == set.end() || entry->second.enabled != 0;
}

// Stands in for a material's capabilities while none is loaded: at set-up and when refreshParams
// finds no material interface. applyParamMode takes these two fields as reasons to lock the
// distance and the transmittance when they are zero, so both are set; the other fields keep their
// defaults.
MaterialCapability emptyParamCapability()
{
    MaterialCapability capability;
    capability.byCapability6 = 1; // byte 8: distance editable
    capability.byCapability8 = 1; // byte 9: transmittance editable
    return capability;
}

} // namespace

// ---- set-up ----

QString AnalysisResultDock::rangeTip(double low, double high, int decimals) const
{
    // The decimals count for the tip only and do not touch the box. The area distance uses this:
    // its tip has one decimal at set-up and two once area values are loaded.
    return tr("TheInputRangeIs") + QStringLiteral(": ") + formatNumber(low, decimals) + QLatin1Char('~')
           + formatNumber(high, decimals);
}

void AnalysisResultDock::setLabelTexts()
{
    // Sets a caption and, by default, the same text as its tool tip, so a caption cut off by a
    // narrow dock can still be read. The two optics captions pass false and keep the tool tips
    // they have.
    const auto label = [](QLabel* widget, const QString& text, bool tip = true) {
        widget->setText(text);
        if (tip)
            widget->setToolTip(text);
    };
    label(m_ui.pPixelSizeLabel, tr("LikeYuanSizeWLwaNTxqSEwmmrbo"));
    label(m_ui.pLengthLabel, tr("FocalLength"));
    label(m_ui.pDistanceLable, tr("TemperatureMeasuringKTWOLjCh"));
    // The area columns' titles whole ("Measuring distance" was cut in its 110 pixels).
    for (QLabel* title : {m_ui.pPixelSizeLabel, m_ui.pLengthLabel, m_ui.pDistanceLable})
        title->setFixedWidth(std::max(110, title->fontMetrics().horizontalAdvance(title->text()) + 4));
    label(m_ui.EnvTempLabel, tr("TheEnvironmentTemperCOFDvJQz"));
    label(m_ui.EnvHumitLlabel, tr("Humidity"));
    label(m_ui.OptTransmitLabel, tr("ExternalOpticalTransmittance"), false);
    label(m_ui.OptTempLabel, tr("ExternalOpticsWindowCorrection"), false);
    label(m_ui.EmissivityLabel, tr("Emissivity"));
    label(m_ui.DistanceLabel, tr("Distance"));
    label(m_ui.ReflectTempLabel, tr("ReflectingTheTemperaLWgPJKU"));
    label(m_ui.AlarmTypeLabel, tr("AlarmType"));
    label(m_ui.AlarmThresholdLabel, tr("AlarmThreshold"));
    // Writes the rule title without the trailing dash that setupParamWidgets and showRuleParams
    // add before a rule name. clearParamWidgets relies on this to show a bare title when no rule
    // is selected.
    m_ui.PrivateParamLabel->setText(tr("DJAqHjsYlfElxPfHq"));
    m_ui.PrivateParamLabel->setToolTip(tr("DJAqHjsYlfElxPfHq"));
}

// The limits come in Celsius and are converted here, so callers stay independent of the unit.
// setRange also moves the box's present value into the new limits, so a value must be written
// after this call: with Kelvin chosen, a box holding 20 would be raised to the lower limit, about
// 173.
void AnalysisResultDock::setTemperatureRange(QDoubleSpinBox* box, double lowCelsius, double highCelsius)
{
    const double low = toDisplayTemp(lowCelsius);
    const double high = toDisplayTemp(highCelsius);
    box->setLocale(QLocale());
    box->setRange(low, high);
    box->setSuffix(unitSuffix(temperatureUnitSymbol(tempUnit())));
    box->setToolTip(rangeTip(low, high, box->decimals()));
}

// Renews the limit and suffix of the rule distance after a change of unit. The number in the box
// is not converted, so the caller writes it again from the model, as refreshRuleDistance does.
void AnalysisResultDock::setRuleDistanceRange()
{
    QDoubleSpinBox* box = m_ui.DistanceDoubleSpinBox;
    box->setLocale(QLocale());
    box->setRange(0, ruleDistanceMaximum());
    box->setSuffix(unitSuffix(lengthUnitSymbol(lengthUnit())));
    box->setToolTip(rangeTip(0, ruleDistanceMaximum(), 1));
}

// The limit and suffix follow the length unit, as for the rule distance, but with the smaller
// maximum. loadAreaParams calls this before it writes the distance, so the value is not held to
// the limit of the old unit.
void AnalysisResultDock::setAreaDistanceRange(int tipDecimals)
{
    QDoubleSpinBox* box = m_ui.pDistanceDoubleSpinBox;
    box->setLocale(QLocale());
    box->setRange(0, areaDistanceMaximum());
    box->setSuffix(unitSuffix(lengthUnitSymbol(lengthUnit())));
    box->setToolTip(rangeTip(0, areaDistanceMaximum(), tipDecimals));
}

// One-time preparation of the fields. It appends items to the emissivity and alarm type boxes
// without clearing them, so a second call would double their lists.
void AnalysisResultDock::setupParamWidgets()
{
    // A plain QWidget subclass does not paint a style sheet background unless this attribute is
    // set.
    setAttribute(Qt::WA_StyledBackground, true);
    applyParamMode(emptyParamCapability());
    setLabelTexts();
    // Must follow setLabelTexts, which writes the title without the dash. The minimum width is
    // then taken from the longer text, so the label does not shrink and shift the rule name box
    // beside it.
    m_ui.PrivateParamLabel->setText(tr("DJAqHjsYlfElxPfHq") + QStringLiteral("  -"));
    m_ui.PrivateParamLabel->setMinimumWidth(m_ui.PrivateParamLabel->sizeHint().width());
    m_ui.ruleNameComboBox->setInsertPolicy(QComboBox::NoInsert);
    m_ui.ruleNameComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_ui.copyRulePushButton->setToolTip(tr("SynchronizationRulePRgnwpXuG"));
    m_ui.copyRulePushButton->setIconSize(QSize(24, 24));

    // Emissivity: typed within 0.01..1 with 2 decimals, or one of the presets.
    BrixControl::CBaseComboBox* emissivity = m_ui.EmissivityComboBox;
    // Editing has to be turned on first, because the line edit used below exists only in an
    // editable combo box.
    emissivity->setEditable(true);
    // An editable combo box gets a completer of its own. Without one, typed digits are not
    // completed to another entry, and NoInsert keeps typed values out of the preset list.
    emissivity->setCompleter(nullptr);
    emissivity->setInsertPolicy(QComboBox::NoInsert);
    emissivity->lineEdit()->setStyleSheet(QStringLiteral("border:1px solid transparent; background:transparent;"));
    // The line edit is the parent of the validator and deletes it with itself. The validator
    // restrains typing; onEmissivityeditingFinished still brings the final text into 0.01 to 1.
    auto* validator = new CDoubleValidator(0.01, 1.0, 2, emissivity->lineEdit());
    validator->setNotation(QDoubleValidator::StandardNotation);
    validator->setLocale(QLocale());
    validator->skipZeroCheck = true;
    emissivity->lineEdit()->setValidator(validator);
    const struct
    {
        double value;
        QString name;
    } presets[] = {{0.98, tr("APersonsSkinypFkldYbZe")},     {0.91, tr("PrintedCircuitBoardBkTTzTHVdx")},
                   {0.95, tr("CementConcretevWIUfTGBN")},     {0.92, tr("CeramicHhcEkXBsWa")},
                   {0.95, tr("RubberfAgEXfxFnz")},            {0.93, tr("ThePaintiHHnCjPyzt")},
                   {0.85, tr("WoodiBdlJiDiD")},               {0.96, tr("AsphaltkQqmrVvBCq")},
                   {0.95, tr("BrickwLTuPBWXCL")},             {0.9, tr("SandQFdgEzjxWh")},
                   {0.92, tr("SoilyNfMfFRxPX")},              {0.98, tr("CottonFabricyOzXmMqdWf")},
                   {0.9, tr("CardboardDHIwrFgmWi")},          {0.9, tr("BlankSheetOfPaperqqQORERXAn")},
                   {0.96, tr("Sui")}};
    // Each item has the value in brackets before its name, and the same value as item data.
    // onEmissivityTextChanged takes the number from between the brackets and setChooseEmissivity
    // reads the data, so text format and data must change together.
    for (const auto& preset : presets)
        emissivity->addItem(QLatin1Char('(') + formatNumber(preset.value, 2) + QLatin1Char(')') + preset.name,
                            preset.value);
    emissivity->setToolTip(rangeTip(0.01, 1, 2));
    // Adding the first item to an empty combo box makes it current. Setting -1 clears that, so no
    // preset appears chosen before a rule is shown.
    emissivity->setCurrentIndex(-1);

    // Ranges of the current units.
    setRuleDistanceRange();
    // These four ranges are repeated with the same Celsius limits in refreshUnitRanges, which runs
    // them again for the unit then in force. A limit changed here must be changed there too. The
    // threshold range is replaced by the camera's own in applyThresholdRow.
    setTemperatureRange(m_ui.ReflectTempDoubleSpinBox, -100, 1000);
    setTemperatureRange(m_ui.AlarmThredDoubleSpinBox, -100, 1000);
    setTemperatureRange(m_ui.EnvTempDoubleSpinBox, -100, 100);
    setTemperatureRange(m_ui.OptTempDoubleSpinBox, -40, 80);
    m_ui.EnvHumiDoubleSpinBox->setLocale(QLocale());
    m_ui.EnvHumiDoubleSpinBox->setRange(0, 100);
    m_ui.EnvHumiDoubleSpinBox->setSuffix(QStringLiteral("%"));
    m_ui.EnvHumiDoubleSpinBox->setToolTip(rangeTip(0, 100, 0));

    const QString alarmTypes[] = {tr("Disabled"),
                                  tr("HighTemperatureIsGreaterThanThe"),
                                  tr("HighTemperatureIsLessThan"),
                                  tr("LowTemperatureIsGreaterThanThe"),
                                  tr("LowTemperatureIsLessThan"),
                                  tr("AverageTemperatureIstCfHLOLq"),
                                  tr("AverageTemperatureIsSfBbvhDO")};
    {
        // The first item added becomes current and would otherwise be announced as a change of
        // alarm type before any rule exists.
        const bool blocked = m_ui.AlarmTypeComboBox->blockSignals(true);
        // The item data equals the item's position. showRuleParams finds a type by its data while
        // setAlarmType sends the position, so items must not be reordered without changing one of
        // the two.
        for (int i = 0; i < 7; ++i)
            m_ui.AlarmTypeComboBox->addItem(alarmTypes[i], i);
        m_ui.AlarmTypeComboBox->blockSignals(blocked);
    }

    // Optics.
    m_ui.OptTransmitDoubleSpinBox->setLocale(QLocale());
    m_ui.OptTransmitDoubleSpinBox->setRange(0.01, 1);
    m_ui.OptTransmitDoubleSpinBox->setToolTip(tr("TheInputRangeIs") + QStringLiteral(": 0.01~1.00"));

    // Area measurement.
    QSpinBox* pixel = m_ui.pPixelSizeSpinBox;
    pixel->setLocale(QLocale());
    pixel->setRange(0, 999);
    pixel->setSuffix(QLatin1Char(' ') + tr("micrometreName"));
    pixel->setToolTip(tr("TheInputRangeIs") + QStringLiteral(": ") + formatInteger(0) + QLatin1Char('~')
                      + formatInteger(999));
    QDoubleSpinBox* focal = m_ui.pLengthDoubleSpinBox;
    focal->setLocale(QLocale());
    focal->setRange(0, 999);
    // The focal length is shown in millimetres whatever length unit is chosen, so it needs no
    // conversion when loaded or sent.
    focal->setSuffix(unitSuffix(lengthUnitSymbol(InternationalSetting::Millimetre)));
    focal->setToolTip(rangeTip(0, 999, 1));
    setAreaDistanceRange(1);
}

// ---- capabilities ----

void AnalysisResultDock::applyParamMode(const MaterialCapability& capability)
{
    // Recomputable decides whether the parameters may be edited, and byRadiometric whether the
    // rule parameters are shown at all. Without byRadiometric only the title is changed in this
    // first part and the enabled states are left as they were.
    const bool recomputable = capability.byOffline != 0;
    if (capability.byRadiometric) {
        m_ui.PublicParamLabel->setText(tr("BasicTemperatureMeasnVLdBdID"));
        m_ui.PublicParamLabel->setToolTip(tr("BasicTemperatureMeasnVLdBdID"));
        m_ui.EmissivityComboBox->setEnabled(recomputable);
        m_ui.DistanceDoubleSpinBox->setEnabled(recomputable);
        m_ui.DistStackedWidget->setCurrentWidget(m_ui.spinBoxPage);
        // Where the material can be recomputed but its distance is fixed, the box is locked and
        // the stack turns to the label page, which shows dashes in place of a number. The spin box
        // page is chosen before this test, so an earlier switch to the label is undone for the
        // next material.
        if (recomputable && !capability.byCapability6) {
            m_ui.DistanceDoubleSpinBox->setEnabled(false);
            m_ui.DistStackedWidget->setCurrentWidget(m_ui.lablePage);
            m_ui.DistanceDisableLabel->setText(QStringLiteral("  --"));
            m_ui.DistanceDisableLabel->setToolTip(m_ui.DistanceDisableLabel->text().simplified());
        }
        for (QWidget* box : {m_ui.ReflectTempDoubleSpinBox, m_ui.EnvTempDoubleSpinBox, m_ui.EnvHumiDoubleSpinBox,
                             m_ui.OptTempDoubleSpinBox, m_ui.OptTransmitDoubleSpinBox})
            box->setEnabled(recomputable);
        if (recomputable && !capability.byCapability8)
            m_ui.OptTransmitDoubleSpinBox->setEnabled(false);
    } else {
        m_ui.PublicParamLabel->setText(tr("ConfigurableParameteVsbZzojO"));
        m_ui.PublicParamLabel->setToolTip(tr("ConfigurableParameteVsbZzojO"));
    }

    const bool onAnalysisTab = currentModuleTabName() == QLatin1String(kAnalysisTab);
    // Skips the work only when the tab is the analysis one and the widgets already have the wanted
    // state; on another tab the visibility is written again each time. isVisibleTo asks whether a
    // widget would show if the dock did, so the test also holds while the dock is hidden.
    if (!(m_ui.OptTransmitLabel->isVisibleTo(this) == recomputable && onAnalysisTab)) {
        for (QWidget* widget : {m_ui.IRWidget, static_cast<QWidget*>(m_ui.GeParamlabel), static_cast<QWidget*>(m_ui.label_15),
                                static_cast<QWidget*>(m_ui.OptTempLabel), static_cast<QWidget*>(m_ui.OptTransmitLabel),
                                static_cast<QWidget*>(m_ui.OptTempDoubleSpinBox),
                                static_cast<QWidget*>(m_ui.OptTransmitDoubleSpinBox)})
            widget->setVisible(recomputable);
    }
    const bool radiometric = capability.byRadiometric != 0;
    if (!(m_ui.EmissivityLabel->isVisibleTo(this) == radiometric && onAnalysisTab))
        setRuleParamRowsVisible(radiometric);

    // Has to come last: the material's own capability entries overrule the enabled states set
    // above for humidity and ambient temperature, and decide whether the alarm type row is shown.
    // An entry the material lacks leaves its field allowed. Material type 4 is passed over.
    TakedMaterialInterface* face = m_materialModel ? m_materialModel->getInterface() : nullptr;
    if (m_paramModel && face && face->materialType() != 4 && m_materialModel->getTakedMaterial()) {
        const TakedMaterial* material = m_materialModel->getTakedMaterial();
        m_ui.EnvHumiDoubleSpinBox->setEnabled(capabilityEntry(material, 4));
        m_ui.EnvTempDoubleSpinBox->setEnabled(capabilityEntry(material, 3));
        m_ui.AlarmTypeLabel->setVisible(capabilityEntry(material, 27));
        m_ui.AlarmTypeComboBox->setVisible(capabilityEntry(material, 27));
    }
}

// Shows or hides the rule fields together with the ambient temperature and humidity fields of the
// picture section. The threshold row is switched with the rest, so showRuleParams has to follow to
// hide it again for a rule whose alarm is disabled.
void AnalysisResultDock::setRuleParamRowsVisible(bool visible)
{
    const QList<QWidget*> widgets = {m_ui.PrivateParamLabel,     m_ui.ruleNameComboBox,       m_ui.copyRulePushButton,
                                     m_ui.EmissivityLabel,       m_ui.EmissivityComboBox,     m_ui.DistanceLabel,
                                     m_ui.DistStackedWidget,     m_ui.ReflectTempLabel,       m_ui.ReflectTempDoubleSpinBox,
                                     m_ui.EnvTempLabel,          m_ui.EnvTempDoubleSpinBox,   m_ui.EnvHumitLlabel,
                                     m_ui.EnvHumiDoubleSpinBox,  m_ui.AlarmTypeLabel,         m_ui.AlarmTypeComboBox,
                                     m_ui.AlarmThresholdLabel,   m_ui.AlarmThredDoubleSpinBox};
    for (QWidget* widget : widgets)
        widget->setVisible(visible);
    m_ui.ruleThermParamContent->setMaximumHeight(visible ? 100 : 80);
}

// Mode 2 locks the parameter fields, and any other mode unlocks them. Mode 7 also hides the area
// section and the alarm type row. The states are set without asking what the material allows, so
// an applyParamMode call made later can overrule them.
void AnalysisResultDock::setModeWord(int mode)
{
    m_modeWord = mode;
    const bool editable = mode != 2;
    for (QWidget* box : {static_cast<QWidget*>(m_ui.EnvTempDoubleSpinBox), static_cast<QWidget*>(m_ui.EmissivityComboBox),
                         static_cast<QWidget*>(m_ui.EnvHumiDoubleSpinBox), static_cast<QWidget*>(m_ui.OptTransmitDoubleSpinBox),
                         static_cast<QWidget*>(m_ui.OptTempDoubleSpinBox), static_cast<QWidget*>(m_ui.DistanceDoubleSpinBox),
                         static_cast<QWidget*>(m_ui.ReflectTempDoubleSpinBox),
                         static_cast<QWidget*>(m_ui.AlarmThredDoubleSpinBox)})
        box->setEnabled(editable);
    if (editable)
        m_ui.AlarmTypeComboBox->setEnabled(true);
    const bool areaShown = mode != 7;
    m_ui.ruleAreaWidget->setVisible(areaShown);
    m_ui.AlarmTypeLabel->setVisible(areaShown);
    m_ui.AlarmTypeComboBox->setVisible(areaShown);
}

// ---- loading ----

void AnalysisResultDock::loadGlobalParams()
{
    if (!m_paramModel)
        return;
    // Temperatures arrive in Celsius and go through toDisplayTemp, while humidity is a plain
    // percentage. The two optics values are words: a deviceValue1 of 7373 divided by 8192 shows as
    // 0.90, and a deviceValue2 of 163840 is 20 degrees Celsius before the unit is applied.
    const GlobalTempParam global = m_paramModel->getGlobalTempParam();
    writeBox(m_ui.EnvTempDoubleSpinBox, toDisplayTemp(global.ambientTemp));
    writeBox(m_ui.EnvHumiDoubleSpinBox, global.humidity);
    writeBox(m_ui.OptTransmitDoubleSpinBox, global.deviceValue1 / kWordScale);
    writeBox(m_ui.OptTempDoubleSpinBox, toDisplayTemp(global.deviceValue2 / kWordScale));
}

// Loads the area fields from the material model; with no model or no interface they keep what they
// show. Also called after the area is restored and when the length unit changes, which is why it
// renews the ranges and suffixes too.
void AnalysisResultDock::loadAreaParams()
{
    if (!m_materialModel || !m_materialModel->getInterface())
        return;
    const ObjectAreaParam area = m_materialModel->getObjectAreaParam();
    {
        // A QSpinBox does not fit writeBox, so the signals are blocked and put back here in the
        // same way.
        QSpinBox* pixel = m_ui.pPixelSizeSpinBox;
        const bool blocked = pixel->blockSignals(true);
        pixel->setValue(int(area.pixelPitch));
        pixel->blockSignals(blocked);
    }
    writeBox(m_ui.pLengthDoubleSpinBox, area.focalLength / kWordScale);
    QDoubleSpinBox* focal = m_ui.pLengthDoubleSpinBox;
    focal->setToolTip(rangeTip(0, 999, 1));
    focal->setLocale(QLocale());
    focal->setRange(0, 999);
    focal->setSuffix(unitSuffix(lengthUnitSymbol(InternationalSetting::Millimetre)));
    // The range for the current unit is set before the distance is written, or a distance in feet
    // or millimetres could be cut to the limit of the former unit.
    setAreaDistanceRange(2);
    writeBox(m_ui.pDistanceDoubleSpinBox, toDisplayLength(area.objectDistance / kWordScale));
}

// Rebuilds the list from the rule map, keeping each rule's id as item data so that a rule can be
// found again by findData. Clearing drops the selection, and the callers in this file choose the
// entry again afterwards. Signals are blocked because the rebuilding would otherwise look like the
// user picking a rule.
void AnalysisResultDock::fillRuleNames()
{
    BrixControl::CBaseComboBox* box = m_ui.ruleNameComboBox;
    const bool blocked = box->blockSignals(true);
    box->clear();
    if (m_paramModel) {
        for (const auto& entry : m_paramModel->getRuleMap())
            box->addItem(QString::fromStdString(entry.second.param.strName), entry.first);
    }
    box->blockSignals(blocked);
    // The width depends on the chosen text and on where the label ends, so the fitting is put off
    // until the caller has selected an entry and the layout has settled.
    fitRuleNameComboLater();
    updateRuleRestoreButton();
}

// Copies the selected rule's parameters into info. It returns false, with info untouched, when
// there is no parameter model or the selected id is not in the map, so the result must be tested
// before info is used.
bool AnalysisResultDock::selectedRuleParam(RuleInfo& info) const
{
    if (!m_paramModel)
        return false;
    const auto entry = m_paramModel->getRuleMap().find(int(m_selectedRuleId));
    if (entry == m_paramModel->getRuleMap().end())
        return false;
    info = entry->second.param;
    return true;
}

// Shows the threshold row for an alarm type other than 0 and hides it for type 0. It uses the
// material model without a test, so callers must have checked it, as showRuleParams and
// setAlarmType do. The threshold comes in Celsius.
void AnalysisResultDock::applyThresholdRow(int alarmType, float thresholdCelsius)
{
    const TemperaturePair range = m_materialModel->getCameraTempRange();
    const double low = toDisplayTemp(range.low);
    const double high = toDisplayTemp(range.high);
    QDoubleSpinBox* box = m_ui.AlarmThredDoubleSpinBox;
    if (alarmType != 0) {
        // The height follows the number of rows: 100 for five, 80 for four with the threshold
        // hidden.
        m_ui.ruleThermParamContent->setMaximumHeight(100);
        m_ui.AlarmThresholdLabel->show();
        box->setToolTip(rangeTip(low, high, 1));
        // The camera's range may exclude the number now in the box, and setRange would then change
        // it and announce an edit. With signals blocked, the real threshold is simply written
        // afterwards.
        const bool blocked = box->blockSignals(true);
        box->setRange(low, high);
        box->blockSignals(blocked);
        box->show();
        writeBox(box, toDisplayTemp(thresholdCelsius));
    } else {
        m_ui.AlarmThresholdLabel->hide();
        box->hide();
        m_ui.ruleThermParamContent->setMaximumHeight(80);
    }
}

// Fills the rule section from the rule m_selectedRuleId names. If that rule is missing, the fields
// stay as they are, so the callers settle the id first. All boxes are written with their signals
// blocked, so nothing here goes out as an edit.
void AnalysisResultDock::showRuleParams()
{
    if (!m_materialModel || !m_materialModel->getInterface())
        return;
    RuleInfo info;
    if (!selectedRuleParam(info))
        return;
    const QString name = QString::fromStdString(info.strName);
    m_ui.PrivateParamLabel->setText(tr("DJAqHjsYlfElxPfHq") + QStringLiteral("  -"));
    m_ui.PrivateParamLabel->setToolTip(name + tr("DJAqHjsYlfElxPfHq"));
    {
        const bool blocked = m_ui.ruleNameComboBox->blockSignals(true);
        // findData gives -1 for an id that is not in the list, which leaves no entry chosen. The
        // list must therefore be filled before this runs.
        m_ui.ruleNameComboBox->setCurrentIndex(m_ui.ruleNameComboBox->findData(int(m_selectedRuleId)));
        m_ui.ruleNameComboBox->blockSignals(blocked);
    }
    {
        BrixControl::CBaseComboBox* emissivity = m_ui.EmissivityComboBox;
        const bool blocked = emissivity->blockSignals(true);
        const QString text = formatNumber(info.fEmissivity, 2);
        // The index is cleared first because changing it also replaces the edit text. With no
        // preset current, picking any preset afterwards counts as a change, even one with the same
        // value.
        emissivity->setCurrentIndex(-1);
        emissivity->setEditText(text);
        emissivity->blockSignals(blocked);
    }
    writeBox(m_ui.DistanceDoubleSpinBox, toDisplayLength(info.fDistance));
    writeBox(m_ui.ReflectTempDoubleSpinBox, toDisplayTemp(info.fReflectedTemp));
    {
        const bool blocked = m_ui.AlarmTypeComboBox->blockSignals(true);
        m_ui.AlarmTypeComboBox->setCurrentIndex(m_ui.AlarmTypeComboBox->findData(info.iAlarmType));
        m_ui.AlarmTypeComboBox->blockSignals(blocked);
    }
    // Follows applyParamMode in a refresh, so the row's final state depends on the rule's alarm
    // type and not just on the material.
    applyThresholdRow(info.iAlarmType, info.fAlarmThreshold);
    // The copy button is offered only for rule 0, and only where the material has byRadiometric
    // set.
    m_ui.copyRulePushButton->setVisible(m_selectedRuleId == 0 && m_materialModel->getCapability().byRadiometric != 0);
}

// Brings the fields back to their look without a rule: captions renewed, the names list emptied
// and the numbers erased. The values in the models are not touched. The area fields are not part
// of this.
void AnalysisResultDock::clearParamWidgets()
{
    setLabelTexts();
    {
        BrixControl::CBaseComboBox* box = m_ui.ruleNameComboBox;
        const bool blocked = box->blockSignals(true);
        box->clear();
        box->setEditText(QString());
        box->blockSignals(blocked);
        fitRuleNameComboLater();
    }
    {
        BrixControl::CBaseComboBox* box = m_ui.EmissivityComboBox;
        const bool blocked = box->blockSignals(true);
        box->setCurrentIndex(-1);
        box->setEditText(QString());
        box->blockSignals(blocked);
    }
    for (QAbstractSpinBox* box : {static_cast<QAbstractSpinBox*>(m_ui.DistanceDoubleSpinBox),
                                  static_cast<QAbstractSpinBox*>(m_ui.ReflectTempDoubleSpinBox),
                                  static_cast<QAbstractSpinBox*>(m_ui.EnvTempDoubleSpinBox),
                                  static_cast<QAbstractSpinBox*>(m_ui.EnvHumiDoubleSpinBox),
                                  static_cast<QAbstractSpinBox*>(m_ui.AlarmThredDoubleSpinBox),
                                  static_cast<QAbstractSpinBox*>(m_ui.OptTempDoubleSpinBox),
                                  static_cast<QAbstractSpinBox*>(m_ui.OptTransmitDoubleSpinBox)})
        clearBox(box);
}

// Puts the dock into the state of a picture without temperature data: the other title for the
// picture parameters, empty fields, and the rule and optics widgets hidden. A later applyParamMode
// brings them back as the material allows.
void AnalysisResultDock::resetParamSection()
{
    m_ui.PublicParamLabel->setText(tr("ConfigurableParameteVsbZzojO"));
    m_ui.PublicParamLabel->setToolTip(tr("ConfigurableParameteVsbZzojO"));
    clearParamWidgets();
    setRuleParamRowsVisible(false);
    for (QWidget* widget : {static_cast<QWidget*>(m_ui.GeParamlabel), static_cast<QWidget*>(m_ui.label_15),
                            static_cast<QWidget*>(m_ui.OptTempLabel), static_cast<QWidget*>(m_ui.OptTransmitLabel),
                            static_cast<QWidget*>(m_ui.OptTempDoubleSpinBox),
                            static_cast<QWidget*>(m_ui.OptTransmitDoubleSpinBox)})
        widget->hide();
}

// ---- posted refreshes ----

void AnalysisResultDock::refreshParams()
{
    // Without a parameter model there is nothing to show.
    if (!m_paramModel)
        return;
    // Blocks the signals of the dock itself, so nothing it emits during the refresh reaches its
    // receivers. The previous state must be put back on each way out, including the early return
    // below.
    const bool blocked = blockSignals(true);
    TakedMaterialInterface* face = m_materialModel ? m_materialModel->getInterface() : nullptr;
    if (!face) {
        applyParamMode(emptyParamCapability());
        keepRecordingLock();
        blockSignals(blocked);
        return;
    }
    applyParamMode(face->getCapability());
    // A recording keeps its parameters: what the material allows counts once it ended.
    keepRecordingLock();
    // The two unit refreshes are handed to postRefresh instead of being called here. Both read the
    // selected rule again when they run, so they do not depend on values held by this call.
    postRefresh(2797, &AnalysisResultDock::refreshUnitRanges);
    postRefresh(2826, &AnalysisResultDock::refreshRuleDistance);
    loadGlobalParams();
    // The steps build on each other: the names must be in the box before an entry can be selected,
    // and the id must be settled before selectRuleRow and showRuleParams read it. Change type 2
    // sends the selection back to rule 0.
    fillRuleNames();
    if (m_materialModel->getChangeType() == 2)
        m_selectedRuleId = 0;
    selectRuleRow();
    showRuleParams();
    loadAreaParams();
    fitRuleNameComboLater();
    resizeRuleNameDropListWidth();
    blockSignals(blocked);
}

void AnalysisResultDock::refreshUnitRanges()
{
    if (!m_paramModel)
        return;
    RuleInfo info;
    if (!selectedRuleParam(info)) {
        // Before a picture (and its whole-picture rule) is shown there is nothing to range;
        // only a shown picture without its selected rule is a fault.
        if (!m_paramModel->getRuleMap().empty())
            qWarning("Get global Rule Param Failed.");
        return;
    }
    // Ranges and suffixes change first and the values are then written from the models, which hold
    // Celsius. Converting the number in the box would be wrong, as it may already have been moved
    // into the new limits.
    setTemperatureRange(m_ui.ReflectTempDoubleSpinBox, -100, 1000);
    setTemperatureRange(m_ui.AlarmThredDoubleSpinBox, -100, 1000);
    setTemperatureRange(m_ui.EnvTempDoubleSpinBox, -100, 100);
    setTemperatureRange(m_ui.OptTempDoubleSpinBox, -40, 80);
    const GlobalTempParam global = m_paramModel->getGlobalTempParam();
    writeBox(m_ui.EnvTempDoubleSpinBox, toDisplayTemp(global.ambientTemp));
    writeBox(m_ui.OptTempDoubleSpinBox, toDisplayTemp(global.deviceValue2 / kWordScale));
    writeBox(m_ui.ReflectTempDoubleSpinBox, toDisplayTemp(info.fReflectedTemp));
}

// Renews the rule distance for the current length unit: range first, then the value from the rule
// in metres. A distance of 3.048 m appears as 10.0 with feet chosen. Without a selected rule the
// box is left alone.
void AnalysisResultDock::refreshRuleDistance()
{
    RuleInfo info;
    if (!selectedRuleParam(info))
        return;
    setRuleDistanceRange();
    writeBox(m_ui.DistanceDoubleSpinBox, toDisplayLength(info.fDistance));
}

void AnalysisResultDock::refreshRestoreButtons()
{
    const QList<BrixControl::CIconPushButton*> buttons = {m_ui.restoreAreaBtn, m_ui.restoreBaseBtn, m_ui.restoreIRBtn,
                                                          m_ui.restoreRuleBtn};
    // Only the dock with the picture's object name offers a way back to the loaded values; in any
    // other dock the four buttons are hidden.
    if (objectName() != QLatin1String(kPictureDockName)) {
        for (BrixControl::CIconPushButton* button : buttons)
            button->hide();
        return;
    }
    if (!m_paramModel)
        return;
    const IRTakedMaterial* material = analysableMaterial();
    if (material) {
        // The loaded state is the reference: a button shows while the present values differ from
        // it. Area and optics values are compared exactly, while ambient temperature and humidity
        // need a difference above 0.01, so 20.005 against 20 does not bring up the button but 20.1
        // does.
        const IRMeasureState& loaded = material->loadedState();
        const ObjectAreaParam area = m_materialModel->getObjectAreaParam();
        m_ui.restoreAreaBtn->setVisible(area.objectDistance != loaded.objectArea.objectDistance
                                        || area.pixelPitch != loaded.objectArea.pixelPitch
                                        || area.focalLength != loaded.objectArea.focalLength);
        const GlobalTempParam global = m_paramModel->getGlobalTempParam();
        m_ui.restoreBaseBtn->setVisible(std::fabs(global.ambientTemp - loaded.globalTempParam.ambientTemp) > 0.01
                                        || std::fabs(global.humidity - loaded.globalTempParam.humidity) > 0.01);
        m_ui.restoreIRBtn->setVisible(global.deviceValue1 != loaded.globalTempParam.deviceValue1
                                      || global.deviceValue2 != loaded.globalTempParam.deviceValue2);
    }
    updateRuleRestoreButton();
}

// The part of a refresh needed when another rule is chosen: row, fields and widths.
// onSelectRuleParam posts it after storing the new id.
void AnalysisResultDock::refreshSelectedRule()
{
    selectRuleRow();
    showRuleParams();
    fitRuleNameComboLater();
    resizeRuleNameDropListWidth();
}

// Gives the material whose loaded state can be compared, or null when a model or the interface is
// missing, the material is of type 4, or it is not an IRTakedMaterial. The pointer is borrowed, so
// callers use it at once and do not keep it.
const IRTakedMaterial* AnalysisResultDock::analysableMaterial() const
{
    if (!m_paramModel || !m_materialModel)
        return nullptr;
    TakedMaterialInterface* face = m_materialModel->getInterface();
    if (!face || face->materialType() == 4)
        return nullptr;
    return dynamic_cast<const IRTakedMaterial*>(m_materialModel->getTakedMaterial());
}

void AnalysisResultDock::updateRuleRestoreButton()
{
    if (objectName() != QLatin1String(kPictureDockName)) {
        m_ui.restoreRuleBtn->hide();
        return;
    }
    const IRTakedMaterial* material = analysableMaterial();
    if (!material)
        return;
    // Hidden first, so each early return below leaves the button away; it reappears only once a
    // real difference is found.
    m_ui.restoreRuleBtn->hide();
    const uint32_t id = m_selectedRuleId;
    // A rule the model no longer has, and a line rule, have no button to restore them.
    if (!m_materialModel->hasRule(id) || isLineRuleType(uint32_t(m_materialModel->getRuleType(id))))
        return;
    // Kept in a local copy because the iterator and the reference taken from it below point into
    // this container until the end of the function.
    const RuleInfos current = m_materialModel->getRuleInfos();
    const auto& loadedRules = material->loadedState().ruleInfos;
    const auto now = current.find(id);
    const auto then = loadedRules.find(id);
    if (now == current.end() || then == loadedRules.end())
        return;
    const RuleInfo& a = now->second;
    const RuleInfo& b = then->second;
    // Small tolerances absorb float noise: an emissivity of 0.96 against 0.95 differs by more than
    // 0.001 and shows the button, while the distance and reflected temperature need more than
    // 0.01. Alarm type and threshold are compared exactly.
    const bool differs = std::fabs(a.fEmissivity - b.fEmissivity) > 0.001 || std::fabs(a.fDistance - b.fDistance) > 0.01
                         || std::fabs(a.fReflectedTemp - b.fReflectedTemp) > 0.01 || a.iAlarmType != b.iAlarmType
                         || a.fAlarmThreshold != b.fAlarmThreshold;
    m_ui.restoreRuleBtn->setVisible(differs);
}

// The old and new units are ignored because lengthUnit asks the setting itself. The area is
// reloaded at once, and the remaining fields follow with the posted refresh.
void AnalysisResultDock::onUpdateDistUnit(InternationalSetting::MetricSystemEnum, InternationalSetting::MetricSystemEnum)
{
    loadAreaParams();
    postRefresh(2459, &AnalysisResultDock::refreshParams);
}

// ---- parameter model changes ----

void AnalysisResultDock::onNormalRuleAdded()
{
    fillRuleNames();
    RuleInfo info;
    if (selectedRuleParam(info)) {
        // fillRuleNames has just rebuilt the list, so the selected rule is looked up again by id.
        // Its position may have moved with the new rule, and blocking keeps this from counting as
        // a choice by the user.
        const bool blocked = m_ui.ruleNameComboBox->blockSignals(true);
        m_ui.ruleNameComboBox->setCurrentIndex(m_ui.ruleNameComboBox->findData(int(m_selectedRuleId)));
        m_ui.ruleNameComboBox->blockSignals(blocked);
    }
}

// A removal needs the same work as an addition. When the selected rule itself is gone,
// selectedRuleParam fails and no entry is chosen here.
void AnalysisResultDock::onRemovedNormalRule()
{
    onNormalRuleAdded();
}

// Reloads the picture and rule fields after a change in the parameter model. As in refreshParams,
// change type 2 falls back to rule 0 before the row and the fields are set.
void AnalysisResultDock::onNorRuleParamChanged()
{
    loadGlobalParams();
    fillRuleNames();
    if (m_materialModel && m_materialModel->getChangeType() == 2)
        m_selectedRuleId = 0;
    selectRuleRow();
    showRuleParams();
}

// ---- edits ----

void AnalysisResultDock::onPixelSizeChange()
{
    emit signalPixelSizeChange(m_ui.pPixelSizeSpinBox->value());
}

// Sends the number as shown, in millimetres; it is not scaled to the 1/8192 word the model holds.
void AnalysisResultDock::onLengthChange()
{
    emit signalLengthChange(m_ui.pLengthDoubleSpinBox->value());
}

// Distances leave the dock in metres whatever the unit on screen: 10 feet is sent as 3.048.
void AnalysisResultDock::onDistanceChange()
{
    emit signalDistanceChange(toMetres(m_ui.pDistanceDoubleSpinBox->value()));
}

void AnalysisResultDock::setDistance()
{
    emit signalDistanceChanged(float(toMetres(m_ui.DistanceDoubleSpinBox->value())));
}

// Converts back from the display unit, so receivers get Celsius. The ambient temperature, alarm
// threshold and window temperature slots do the same.
void AnalysisResultDock::setReflectTemp()
{
    emit signalReflectTempChanged(float(toCelsius(m_ui.ReflectTempDoubleSpinBox->value())));
}

void AnalysisResultDock::setEnvTemp()
{
    emit signalEnvTempChanged(float(toCelsius(m_ui.EnvTempDoubleSpinBox->value())));
}

// Humidity is a percentage with no unit to choose, so the number goes out unconverted.
void AnalysisResultDock::setEnvHumidity()
{
    emit signalEnvHumidityChanged(float(m_ui.EnvHumiDoubleSpinBox->value()));
}

void AnalysisResultDock::setAlarmThreshold()
{
    emit signalAlarmThresholdChanged(float(toCelsius(m_ui.AlarmThredDoubleSpinBox->value())));
}

// Sends the factor itself, such as 0.90, and not the word that loadGlobalParams divides by 8192.
void AnalysisResultDock::onOptTransmitParamChanged()
{
    emit signalOptTransmitParamChanged(float(m_ui.OptTransmitDoubleSpinBox->value()));
}

void AnalysisResultDock::onOptTempParamChanged()
{
    emit signalOptTempParamChanged(float(toCelsius(m_ui.OptTempDoubleSpinBox->value())));
}

void AnalysisResultDock::setAlarmType(QString alarmType)
{
    // The position found is the alarm type, because the items were added with type and position
    // equal. The match is exact and case-sensitive; a text not in the list gives -1.
    const int index = m_ui.AlarmTypeComboBox->findText(alarmType, Qt::MatchExactly | Qt::MatchCaseSensitive);
    emit signalAlarmTypeChanged(index);
    RuleInfo info;
    // Shows or hides the threshold row at once for the new type. The threshold itself is read from
    // the rule, in Celsius, and not from the box, which may have been hidden until now.
    if (m_materialModel && selectedRuleParam(info))
        applyThresholdRow(index, info.fAlarmThreshold);
}

// Takes the value from the item data, so the text with its brackets need not be parsed. An index
// of -1, as when the choice is cleared, sends nothing.
void AnalysisResultDock::setChooseEmissivity(int index)
{
    if (index < 0)
        return;
    emit signalEmissivityChanged(m_ui.EmissivityComboBox->currentData().toFloat());
}

void AnalysisResultDock::onEmissivityTextChanged(QString qstrText)
{
    const int open = qstrText.indexOf(QLatin1Char('('));
    if (open < 0)
        return;
    // Turns a preset's text into its bare number: from "(0.95)abc" the part after the bracket is
    // "0.95)abc", and cutting at the closing bracket leaves 0.95. With no closing bracket the
    // whole rest is kept.
    QString rest = qstrText.mid(open + 1);
    const int close = rest.indexOf(QLatin1Char(')'));
    if (close >= 0)
        rest = rest.left(close);
    QLineEdit* edit = m_ui.EmissivityComboBox->lineEdit();
    if (!edit)
        return;
    // The new text has no opening bracket, so if this slot is called again for it, the first test
    // ends that call at once.
    edit->setText(rest);
    bool ok = false;
    const double value = QLocale().toDouble(edit->text(), &ok);
    // Only an emissivity the radiometric model accepts; other texts wait for the edit's end.
    if (ok && value >= 0.01 && value <= 1.0)
        emit signalEmissivityChanged(float(value));
}

void AnalysisResultDock::onEmissivityeditingFinished()
{
    QLineEdit* edit = m_ui.EmissivityComboBox->lineEdit();
    if (!edit)
        return;
    // Text that is empty or not a number parses as 0 and so becomes 0.01; 1.5 becomes 1. The
    // signal then sends the value of the text as finally shown, so the field and the receiver
    // agree.
    const double value = QLocale().toDouble(edit->text());
    if (value < 0.01)
        edit->setText(formatNumber(0.01, 2));
    else if (value > 1.0)
        edit->setText(formatNumber(1.0, 2));
    emit signalEmissivityChanged(float(QLocale().toDouble(edit->text())));
}

void AnalysisResultDock::onSelectRuleParam(int Index)
{
    if (Index < 0)
        return;
    // The id is stored before the signal and the posted refresh, since both selectRuleRow and
    // showRuleParams go by m_selectedRuleId. An index of -1, as after clearing the list, has been
    // turned away above.
    m_selectedRuleId = m_ui.ruleNameComboBox->itemData(Index).toUInt();
    emit signalSelectRule(m_selectedRuleId);
    postRefresh(2167, &AnalysisResultDock::refreshSelectedRule);
    updateRuleRestoreButton();
}

void AnalysisResultDock::onRestoreBtnClicked()
{
    const auto* material = dynamic_cast<const IRTakedMaterial*>(m_materialModel ? m_materialModel->getTakedMaterial() : nullptr);
    if (!material)
        return;
    // A copy is taken, so the values stay fixed while the receivers of the signals change the
    // material.
    const IRMeasureState loaded = material->loadedState();
    // One slot serves the four buttons and tells them apart by sender(), so it has to be reached
    // through a signal; called directly it would match no button.
    const QObject* button = sender();
    if (button == m_ui.restoreAreaBtn) {
        // The stored values are sent as they are, without passing through the display units,
        // unlike the distance sent by onDistanceChange. The fields are reloaded after the signal,
        // so they show what the model then holds.
        emit signalRestoreArea(loaded.objectArea.objectDistance, loaded.objectArea.pixelPitch, loaded.objectArea.focalLength);
        loadAreaParams();
    } else if (button == m_ui.restoreBaseBtn) {
        emit signalRestoreBase(loaded.globalTempParam.ambientTemp, loaded.globalTempParam.humidity);
        loadGlobalParams();
    } else if (button == m_ui.restoreIRBtn) {
        emit signalRestoreIR(muint32(loaded.globalTempParam.deviceValue1), loaded.globalTempParam.deviceValue2);
        loadGlobalParams();
    } else if (button == m_ui.restoreRuleBtn) {
        const auto rule = loaded.ruleInfos.find(m_selectedRuleId);
        // A rule drawn after loading has no earlier values to go back to.
        if (rule == loaded.ruleInfos.end())
            return;
        const RuleInfo& info = rule->second;
        emit signalRestoreRule(info.fEmissivity, info.fDistance, info.fReflectedTemp, info.iAlarmType, info.fAlarmThreshold);
        fillRuleNames();
        if (m_materialModel->getChangeType() == 2)
            m_selectedRuleId = 0;
        selectRuleRow();
        showRuleParams();
    }
}

// ---- rule-name box width ----

int AnalysisResultDock::ruleNameWidthLimit() const
{
    const QLabel* label = m_ui.PrivateParamLabel;
    // The right edge of the label is expressed in the dock's coordinates, since the label sits in
    // nested widgets. Of the width beyond it, 45 pixels are kept free for what follows the box:
    // with a dock of 394 and a label ending at 110, the limit is 239.
    const int labelRight = label->mapTo(this, QPoint(label->width(), 0)).x();
    return width() - labelRight - 45;
}

// Fixes the box at the width of its current text plus 40 pixels, but no more than the limit. A
// text 60 wide gives 100. Minimum and maximum are set alike so that the layout neither stretches
// nor squeezes it.
void AnalysisResultDock::fitRuleNameComboWidth()
{
    BrixControl::CBaseComboBox* box = m_ui.ruleNameComboBox;
    int w = QFontMetrics(box->font()).horizontalAdvance(box->currentText()) + 40;
    const int limit = ruleNameWidthLimit();
    if (limit < w)
        w = limit;
    box->setMinimumWidth(w);
    box->setMaximumWidth(w);
}

// Waits for the next turn of the event loop, when pending layout changes have had a chance to
// place the label that the limit is measured from. The guarded pointer makes the call do nothing
// if the dock has been deleted meanwhile.
void AnalysisResultDock::fitRuleNameComboLater()
{
    QPointer<AnalysisResultDock> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->fitRuleNameComboWidth();
    });
}

void AnalysisResultDock::resizeRuleNameComboBoxWidth()
{
    fitRuleNameComboWidth();
}

// The drop-down list is sized for its longest name, not the current one, so it can be wider than
// the box. It obeys the same limit: a widest name of 260 asks for 300, which a limit of 239 cuts
// to 239. An empty list asks for 40.
void AnalysisResultDock::resizeRuleNameDropListWidth()
{
    BrixControl::CBaseComboBox* box = m_ui.ruleNameComboBox;
    const QFontMetrics metrics(box->font());
    int widest = 0;
    for (int i = 0; i < box->count(); ++i)
        widest = qMax(widest, metrics.horizontalAdvance(box->itemText(i)));
    int w = widest + 40;
    const int limit = ruleNameWidthLimit();
    if (limit < w)
        w = limit;
    box->setListViewExpand(true, w);
}

} // namespace Tarvik
