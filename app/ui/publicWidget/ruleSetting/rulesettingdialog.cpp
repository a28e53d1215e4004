/*
 * Edits one temperature rule: its name, colour, measuring parameters and alarm. The constructor
 * builds the form, then fills and connects the fields. initParameterWidgets copies a rule from the
 * model into a plain RuleSettingInput and setRuleInput shows it; id 0 is the global rule, with its
 * own set of rows. accept checks the fields and closes the dialog only when they pass, after which
 * values() collects the result. Temperatures and lengths are kept in Celsius and metres but shown
 * in the user's units, so they are converted on the way in and again in values().
 */
#include "app/ui/publicWidget/ruleSetting/rulesettingdialog.h"

#include "app/control/material/materialrecords.h"
#include "app/control/material/materialviews.h"
#include "app/control/material/rule.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/ui/publicWidget/ruleSetting/coloritem.h"
#include "app/ui/publicWidget/ruleSetting/lineeditwithtext.h"
#include "core/app/tserver.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QDoubleValidator>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGridLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QToolTip>

#include <algorithm>

namespace Tarvik {

namespace {

constexpr const char* kForm = "RuleSettingDialog";

// Looks a key up in the form's translation context; ruleOwnText uses the class's context. The keys
// must match the translation catalogue letter for letter, because translate returns the key itself
// when it finds no entry.
QString ruleFormText(const char* key)
{
    return QCoreApplication::translate(kForm, key);
}

QString ruleOwnText(const char* key)
{
    return QCoreApplication::translate("Tarvik::RuleSettingDialog", key);
}

// The order here is the order on screen, as paintEvent places the swatches in the order they were
// added.
const char* const kSwatches[] = {"#FFFFFF", "#000000", "#D40000", "#FF0000", "#FFBE00", "#FFEF00",
                                 "#08FF00", "#00B442", "#00B2F6", "#0070C6", "#001F64", "#7B25A6"};

// An emissivity preset: the translated key and the literal form the list text, while the value is
// stored as item data and ends up in the field. Literal and value have to be changed together.
struct Preset
{
    const char* key;
    const char* literal;
    double value;
};
const Preset kEmissivityPresets[] = {
    {"APersonsSkinypFkldYbZe", "(0.98)", 0.98}, {"PrintedCircuitBoardBkTTzTHVdx", "(0.91)", 0.91},
    {"CementConcretevWIUfTGBN", "(0.95)", 0.95}, {"CeramicHhcEkXBsWa", "(0.92)", 0.92},
    {"RubberfAgEXfxFnz", "(0.95)", 0.95},        {"ThePaintiHHnCjPyzt", "(0.93)", 0.93},
    {"WoodiBdlJiDiD", "(0.85)", 0.85},           {"AsphaltkQqmrVvBCq", "(0.96)", 0.96},
    {"BrickwLTuPBWXCL", "(0.95)", 0.95},         {"SandQFdgEzjxWh", "(0.9)", 0.9},
    {"SoilyNfMfFRxPX", "(0.92)", 0.92},          {"CottonFabricyOzXmMqdWf", "(0.98)", 0.98},
    {"CardboardDHIwrFgmWi", "(0.9)", 0.9},       {"BlankSheetOfPaperqqQORERXAn", "(0.9)", 0.9},
    {"Sui", "(0.96)", 0.96},
};

// The position is the alarm type: setUpFields stores the index as item data, and values() returns
// it. Entry 0 must stay the disabled one, since onAlarmTypeChanged hides the threshold for index 0
// and accept skips its check.
const char* const kAlarmTypes[] = {"Disabled",
                                   "HighTemperatureIsGreaterThanThe",
                                   "HighTemperatureIsLessThan",
                                   "LowTemperatureIsGreaterThanThe",
                                   "LowTemperatureIsLessThan",
                                   "AverageTemperatureIstCfHLOLq",
                                   "AverageTemperatureIsSfBbvhDO"};

// A phase choice: the translation key and the number stored as item data, which setRuleInput
// matches against a rule's group tag. The first entry doubles as the fallback for an unknown tag.
struct Phase
{
    const char* key;
    int data;
};
const Phase kPhases[] = {
    {"PleaseselectName", -1}, {"fullphaseName", 100}, {"PhaseAName", 1}, {"PhaseBName", 2}, {"PhaseCName", 3}};

int temperatureUnit()
{
    return InternationalSetting().tempUnit();
}

int lengthUnit()
{
    return InternationalSetting().lengthUnit();
}

double toShownTemperature(double celsius)
{
    return convertTemperature(celsius, InternationalSetting::Celsius, temperatureUnit());
}

double toShownLength(double metres)
{
    return convertLength(metres, InternationalSetting::Metre, lengthUnit());
}

// Fixed notation in the default locale, without group separators (a field value).
QString fixed(double value, int decimals)
{
    // The default locale is also the one number() and the validators use, so a text written here
    // can be read back with the same decimal mark. 12345.6 comes out without a mark between the
    // thousands.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

// "Input range" with the two bounds.
QString rangeTip(const QString& low, const QString& high)
{
    return ruleFormText("InputRange%%NPDleOhplGiJyHVw").arg(low).arg(high);
}

// The validator only limits typing: it can leave an empty or out-of-range text standing as
// unfinished input, and it does not apply to setText. That is why accept checks the values again.
// Standard notation keeps out exponents such as 1e3.
QDoubleValidator* rangeValidator(double low, double high, int decimals, QObject* parent)
{
    auto* validator = new QDoubleValidator(low, high, decimals, parent);
    validator->setNotation(QDoubleValidator::StandardNotation);
    validator->setLocale(QLocale());
    return validator;
}

BrixControl::CLabel* rowLabel(QWidget* parent, const char* name, const char* key)
{
    auto* label = new BrixControl::CLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setMaximumWidth(120);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setText(ruleFormText(key));
    return label;
}

template <class Field>
Field* rowField(QWidget* parent, const char* name)
{
    auto* field = new Field(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setFixedHeight(32);
    return field;
}

// Temperatures within -100 .. high degrees Celsius shown in the current unit.
void temperatureField(LineEditWithText* field, double highCelsius, int decimals)
{
    // The bounds are converted, not the typed text, so the validator works in the unit on screen:
    // -100 degrees Celsius is -148 in Fahrenheit.
    const double low = toShownTemperature(-100);
    const double high = toShownTemperature(highCelsius);
    field->setValidator(rangeValidator(low, high, decimals, field));
    field->setUnitText(temperatureUnitSymbol(temperatureUnit()));
    field->setToolTip(rangeTip(fixed(low, 1), fixed(high, 1)));
}

// Both ends are included, and the tolerance widens both of them.
bool within(double value, double low, double high, double tolerance = 0)
{
    return value >= low - tolerance && value <= high + tolerance;
}

} // namespace

RuleSettingDialog::RuleSettingDialog(QWidget* parent)
    : CBaseDialogWithBottom(parent)
{
    // The order matters: setUpFields works on widgets that setupForm creates.
    setupForm(GetSetUpUiWidget());
    setUpFields();
}

void RuleSettingDialog::setupForm(QWidget* form)
{
    form->setObjectName(QStringLiteral("RuleSettingDialog"));
    form->resize(486, 510);
    form->setWindowTitle(ruleFormText("RuleSettingDialog"));
    m_gridLayout2 = new QGridLayout(form);
    m_gridLayout2->setObjectName(QStringLiteral("gridLayout_2"));
    m_gridLayout2->setSpacing(6);
    m_gridLayout2->setVerticalSpacing(12);
    m_gridLayout2->setContentsMargins(36, 0, 64, 12);
    m_gridLayout = new QGridLayout;
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_gridLayout->setSpacing(6);
    m_gridLayout->setVerticalSpacing(12);
    m_gridLayout2->addLayout(m_gridLayout, 0, 0);

    m_label = rowLabel(form, "label", "Name");
    m_pRuleNameEdit = rowField<BrixControl::CLineEdit>(form, "m_pRuleNameEdit");
    m_pRuleNameEdit->setToolTip(QString());
    m_label2 = rowLabel(form, "label_2", "ThatDontOFfSINkmaD");
    m_phaseComboBox = rowField<BrixControl::CBaseComboBox>(form, "m_phaseComboBox");
    m_label3 = rowLabel(form, "label_3", "Color");
    m_graphicsView = new QGraphicsView(form);
    m_graphicsView->setObjectName(QStringLiteral("graphicsView"));
    m_graphicsView->setMaximumHeight(56);
    m_graphicsView->setStyleSheet(QStringLiteral("background-color:#20252D;\nborder:0px;\npadding:0px;\n"));
    m_label4 = rowLabel(form, "label_4", "TemperatureMeasurementRange");
    m_pTempRangeEdit = rowField<LineEditWithText>(form, "m_pTempRangeEdit");
    m_label6 = rowLabel(form, "label_6", "Emissivity");
    m_pEmissivityComboBox = rowField<BrixControl::CBaseComboBox>(form, "m_pEmissivityComboBox");
    m_label7 = rowLabel(form, "label_7", "Distance");
    m_pDistanceEdit = rowField<LineEditWithText>(form, "m_pDistanceEdit");
    m_label8 = rowLabel(form, "label_8", "ReflectingTheTemperaLWgPJKU");
    m_pRefTempEdit = rowField<LineEditWithText>(form, "m_pRefTempEdit");
    m_label10 = rowLabel(form, "label_10", "TheEnvironmentTemperCOFDvJQz");
    m_pEnviroTempEdit = rowField<LineEditWithText>(form, "m_pEnviroTempEdit");
    m_label11 = rowLabel(form, "label_11", "Humidity");
    m_pHumidityEdit = rowField<LineEditWithText>(form, "m_pHumidityEdit");
    m_label5 = rowLabel(form, "label_5", "AlarmType");
    m_pAlarmTypeCob = rowField<BrixControl::CBaseComboBox>(form, "m_pAlarmTypeCob");
    m_label9 = rowLabel(form, "label_9", "AlarmThreshold");
    m_pThresholdEdit = rowField<LineEditWithText>(form, "m_pThresholdEdit");

    const std::pair<QWidget*, QWidget*> rows[] = {
        {m_label, m_pRuleNameEdit},          {m_label2, m_phaseComboBox}, {m_label3, m_graphicsView},
        {nullptr, nullptr},                  {m_label4, m_pTempRangeEdit}, {m_label6, m_pEmissivityComboBox},
        {m_label7, m_pDistanceEdit},         {m_label8, m_pRefTempEdit},   {m_label10, m_pEnviroTempEdit},
        {m_label11, m_pHumidityEdit},        {m_label5, m_pAlarmTypeCob},  {m_label9, m_pThresholdEdit},
    };
    int row = 0;
    for (const auto& entry : rows) {
        if (entry.first) {
            m_gridLayout->addWidget(entry.first, row, 0);
            m_gridLayout->addWidget(entry.second, row, 1);
        }
        // The row number advances for the empty pair too, so grid row 3 stays free and the
        // measurement range lands in row 4.
        ++row;
    }
}

void RuleSettingDialog::setUpFields()
{
    setFixedSize(480, 524);
    SetTitle(ruleOwnText("DYhmjMhVaIilsJMOG"));
    SetCloseBtnVisible(true);

    m_pRuleNameEdit->setMaxLength(32);
    m_pRuleNameEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^\":/\\\\<>*|?]*")), m_pRuleNameEdit));

    m_colorScene = new QGraphicsScene(this);
    m_graphicsView->setScene(m_colorScene);
    m_colorScene->setSceneRect(0, 0, m_graphicsView->width(), m_graphicsView->height());
    for (const char* name : kSwatches) {
        auto* swatch = new ColorItem;
        // rgb() sets the alpha byte, so #D40000 is stored as 0xFFD40000. The search in
        // setRuleInput and the result of selectedColor depend on this form.
        swatch->setData(ColorItem::ColorDataKey, uint(QColor(QString::fromLatin1(name)).rgb()));
        m_colorScene->addItem(swatch);
    }

    m_pTempRangeEdit->setReadOnly(true);
    m_pTempRangeEdit->setUnitText(temperatureUnitSymbol(temperatureUnit()));

    m_pEmissivityComboBox->setEditable(true);
    // With no completer a typed number is not completed to a preset's text, and NoInsert keeps
    // typed numbers out of the preset list.
    m_pEmissivityComboBox->setCompleter(nullptr);
    m_pEmissivityComboBox->setInsertPolicy(QComboBox::NoInsert);
    QLineEdit* emissivityLine = m_pEmissivityComboBox->lineEdit();
    emissivityLine->setValidator(rangeValidator(0, 1, 2, emissivityLine));
    emissivityLine->setToolTip(ruleFormText("Range") + QStringLiteral(": 0.01-1.00"));
    for (const Preset& preset : kEmissivityPresets)
        m_pEmissivityComboBox->addItem(ruleFormText(preset.key) + QString::fromLatin1(preset.literal), preset.value);
    // Adding the first item to an empty combo box selects it; -1 undoes this, so no preset counts
    // as chosen and picking the first one later is a real index change.
    m_pEmissivityComboBox->setCurrentIndex(-1);

    const double maxDistance = toShownLength(10000);
    m_pDistanceEdit->setValidator(rangeValidator(0, maxDistance, 1, m_pDistanceEdit));
    m_pDistanceEdit->setUnitText(lengthUnitSymbol(lengthUnit()));
    m_pDistanceEdit->setToolTip(rangeTip(fixed(0, 1), fixed(maxDistance, 1)));

    temperatureField(m_pRefTempEdit, 1000, 1);
    temperatureField(m_pEnviroTempEdit, 100, 1);
    m_pHumidityEdit->setValidator(rangeValidator(0, 100, 0, m_pHumidityEdit));
    m_pHumidityEdit->setUnitText(QStringLiteral("%"));
    m_pHumidityEdit->setToolTip(rangeTip(QStringLiteral("0%"), QStringLiteral("100%")));

    for (int i = 0; i < int(std::size(kAlarmTypes)); ++i)
        m_pAlarmTypeCob->addItem(ruleFormText(kAlarmTypes[i]), i);
    temperatureField(m_pThresholdEdit, 1000, 0);

    for (const Phase& phase : kPhases)
        m_phaseComboBox->addItem(QCoreApplication::translate("QObject", phase.key), phase.data);
    SetConfirmBtnText(ruleOwnText("Confirm"));
    SetCancelBtnText(ruleOwnText("UndoMerge"));

    // The mode is read once, here. setRuleInput can hide the phase row afterwards but does not
    // show it again.
    const bool toolMode = TServer::mode() == 1;
    m_label2->setVisible(toolMode);
    m_phaseComboBox->setVisible(toolMode);

    // Connected last, because filling the combo boxes above already changes their current index
    // and would run the slots before there is any input.
    connect(m_pEmissivityComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &RuleSettingDialog::onEmissivitySelected);
    connect(m_pAlarmTypeCob, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &RuleSettingDialog::onAlarmTypeChanged);
    connect(m_phaseComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &RuleSettingDialog::onPhaseTypeChanged);
}

void RuleSettingDialog::setRowVisible(QWidget* label, QWidget* field, bool visible)
{
    label->setVisible(visible);
    field->setVisible(visible);
}

// Call this before setRuleInput, which reads the limit to decide whether the phase box is enabled.
// The limit is the number of different phases A, B and C that the rules may use together; 0
// disables the box.
void RuleSettingDialog::setPhaseLimit(int limit)
{
    m_phaseLimit = limit;
}

// The prefix of the names that onPhaseTypeChanged generates; it has to be set before the user
// picks a phase.
void RuleSettingDialog::setBaseName(const QString& name)
{
    m_baseName = name;
}

// Copies everything the dialog needs out of the model, so that the checks in accept work on
// m_input alone. Without a usable model or rule it passes on an input with no rules, which
// setRuleInput takes as no input.
void RuleSettingDialog::initParameterWidgets(MainTakedMaterialModel* model, int ruleId)
{
    RuleSettingInput input;
    input.ruleId = ruleId;
    // The negative test has to come before the casts: -1 would turn into 4294967295 as an unsigned
    // id.
    if (!model || !model->getInterface() || ruleId < 0 || !model->hasRule(uint32_t(ruleId))) {
        setRuleInput(input);
        return;
    }
    const RuleInfo info = model->getRuleInfo(uint32_t(ruleId));
    input.ruleType = model->getRuleType(uint32_t(ruleId));
    input.name = QString::fromStdString(info.strName);
    input.colour = uint32_t(info.iColor);
    input.emissivity = info.fEmissivity;
    input.distance = info.fDistance;
    input.reflectedTemperature = info.fReflectedTemp;
    input.alarmType = info.iAlarmType;
    input.alarmThreshold = info.fAlarmThreshold;
    const GlobalTempParam global = model->getGlobalTempParam();
    input.cameraRangeLow = global.cameraRangeLow;
    input.cameraRangeHigh = global.cameraRangeHigh;
    input.ambientTemperature = global.ambientTemp;
    input.humidity = global.humidity;
    const MaterialCapability capability = model->getCapability();
    input.radiometric = capability.byRadiometric != 0;
    input.rulesEditable = capability.byCapability1 != 0;
    input.offline = capability.byOffline != 0;
    const TakedMaterial* material = model->getTakedMaterial();
    for (const auto& entry : model->getRules()) {
        if (!entry.second)
            continue;
        const QString name = QString::fromStdString(entry.second->getRuleInfo().strName);
        // Every rule is kept by id with its name and phase tag: the names serve the duplicate
        // checks, the tags the phase limit. A null entry is left out, and if that is the edited
        // rule itself the dialog has no input.
        input.rules[int(entry.first)] = {name, int(entry.second->getGroupTag(material))};
        if (int(entry.first) == ruleId)
            input.groupTag = int(entry.second->getGroupTag(material));
    }
    setRuleInput(input);
}

void RuleSettingDialog::setRuleInput(const RuleSettingInput& input)
{
    m_input = input;
    m_ruleId = input.ruleId;
    // The edited rule must be in the list. If it is not, the fields stay as they are, and
    // onPhaseTypeChanged and accept return at once.
    m_hasInput = input.rules.count(input.ruleId) != 0;
    if (!m_hasInput)
        return;

    const bool phaseKind = input.ruleType == 2 || input.ruleType == 3 || input.ruleType == 4;
    m_phaseComboBox->setEnabled(phaseKind && m_phaseLimit != 0);
    m_pRuleNameEdit->setMaxLength(32);
    m_pRuleNameEdit->setText(input.name);

    // Signals are held back because onPhaseTypeChanged would replace the rule's name, set just
    // above, with a generated one.
    const bool blocked = m_phaseComboBox->blockSignals(true);
    const int phase = m_phaseComboBox->findData(input.groupTag);
    // Tag 2 is found at index 3; a tag that is not in the list gives -1 and falls back to the
    // first entry.
    m_phaseComboBox->setCurrentIndex(phase >= 0 ? phase : 0);
    m_phaseComboBox->blockSignals(blocked);

    // The global rule keeps its name and has no colour, but it alone shows the environment
    // temperature and the humidity.
    const bool global = input.ruleId == 0;
    m_pRuleNameEdit->setReadOnly(global);
    setRowVisible(m_label3, m_graphicsView, !global);
    setRowVisible(m_label10, m_pEnviroTempEdit, global);
    setRowVisible(m_label11, m_pHumidityEdit, global);
    if (!global) {
        setRowVisible(m_label2, m_phaseComboBox, false);
        m_colorScene->clearSelection();
        const QList<QGraphicsItem*> swatches = m_colorScene->items(Qt::DescendingOrder);
        for (QGraphicsItem* swatch : swatches) {
            // The rule's colour may lack the alpha byte that the swatches carry: 0x00D40000
            // becomes 0xFFD40000 and matches. A colour outside the palette leaves nothing
            // selected.
            if (swatch->data(ColorItem::ColorDataKey).toUInt() == (input.colour | 0xFF000000u)) {
                swatch->setSelected(true);
                break;
            }
        }
    }

    m_pTempRangeEdit->setText(fixed(toShownTemperature(input.cameraRangeLow), 1) + QStringLiteral("~")
                              + fixed(toShownTemperature(input.cameraRangeHigh), 1));
    m_pEmissivityComboBox->lineEdit()->setText(fixed(input.emissivity, 2));
    m_pDistanceEdit->setText(fixed(toShownLength(input.distance), 1));
    m_pRefTempEdit->setText(fixed(toShownTemperature(input.reflectedTemperature), 1));
    if (global) {
        m_pEnviroTempEdit->setText(fixed(toShownTemperature(input.ambientTemperature), 1));
        m_pHumidityEdit->setText(fixed(input.humidity, 0));
    }
    // Offline, the threshold must lie within the camera's range, and the tip shows the same bounds
    // that accept tests. Otherwise the measuring parameters are locked and the threshold remains
    // open, which is why accept then checks no other number.
    if (input.offline) {
        m_pThresholdEdit->setToolTip(rangeTip(fixed(toShownTemperature(input.cameraRangeLow), 1),
                                              fixed(toShownTemperature(input.cameraRangeHigh), 1)));
    } else {
        for (QWidget* field : std::initializer_list<QWidget*>{m_pEmissivityComboBox, m_pDistanceEdit, m_pRefTempEdit,
                                                              m_pEnviroTempEdit, m_pHumidityEdit})
            field->setEnabled(false);
    }
    if (input.ruleType == 2) {
        // The seven-entry list has no entries 7 and 8: every alarm type stays available.
        m_pAlarmTypeCob->setItemEnable(7, false);
        m_pAlarmTypeCob->setItemEnable(8, false);
    }
    // An alarm type that is not in the list gives -1, which max turns into entry 0, the disabled
    // one.
    const int alarm = std::max(0, m_pAlarmTypeCob->findData(input.alarmType));
    m_pAlarmTypeCob->setCurrentIndex(alarm);
    // Called directly because setCurrentIndex stays silent when the index does not change; a rule
    // without an alarm would otherwise keep its threshold row visible.
    onAlarmTypeChanged(alarm);
    m_pThresholdEdit->setText(fixed(toShownTemperature(input.alarmThreshold), 1));
}

void RuleSettingDialog::onEmissivitySelected(int index)
{
    if (index < 0)
        return;
    // Replaces the preset's list text, a name followed by a value in brackets, with the bare
    // number, for instance 0.98; number() could not read the list text.
    m_pEmissivityComboBox->lineEdit()->setText(fixed(m_pEmissivityComboBox->itemData(index).toDouble(), 2));
}

void RuleSettingDialog::onAlarmTypeChanged(int index)
{
    setRowVisible(m_label9, m_pThresholdEdit, index != 0);
}

// Checks the phase limit for the chosen phase and then proposes a name that no other rule has.
void RuleSettingDialog::onPhaseTypeChanged(int index)
{
    if (!m_hasInput)
        return;
    const int data = m_phaseComboBox->itemData(index).toInt();
    if (data >= 1 && data <= 3) {
        // A set, so several rules on one phase count once. With a limit of 2 and other rules on A
        // and B, choosing C makes 3 and is turned down, while choosing A leaves it at 2.
        QSet<int> phases;
        for (const auto& rule : m_input.rules) {
            const int tag = rule.second.second;
            if (rule.first != m_ruleId && tag >= 1 && tag <= 3)
                phases.insert(tag);
        }
        phases.insert(data);
        if (phases.size() > m_phaseLimit) {
            BrixControl::CModalTipDialog::ShowMessageInfo(
                ruleFormText("ThecurrentdevicesMsg").arg(m_phaseLimit), 0, parentWidget());
            // Blocked so that going back to the first entry does not run this slot again from
            // within itself.
            const bool blocked = m_phaseComboBox->blockSignals(true);
            m_phaseComboBox->setCurrentIndex(0);
            m_phaseComboBox->blockSignals(blocked);
        }
    }
    const QString suffix = data == 1 ? QStringLiteral("A")
                         : data == 2 ? QStringLiteral("B")
                         : data == 3 ? QStringLiteral("C")
                                     : QStringLiteral("N");
    auto taken = [this](const QString& name) {
        for (const auto& rule : m_input.rules) {
            if (rule.first != m_ruleId && rule.second.first == name)
                return true;
        }
        return false;
    };
    QString candidate = m_baseName + QStringLiteral("-") + suffix;
    // Counts up until a name is free: with the base name Rule and phase A it tries Rule-A,
    // Rule-A-1, Rule-A-2. It ends because the list of rules is finite.
    for (int n = 1; taken(candidate); ++n)
        candidate = m_baseName + QStringLiteral("-") + suffix + QStringLiteral("-") + QString::number(n);
    m_pRuleNameEdit->setText(candidate);
}

// Text that is not a number gives 0, which lies inside several of the ranges; the checks in accept
// therefore test for an empty field before they test the range.
double RuleSettingDialog::number(const QString& text)
{
    return QLocale().toDouble(text);
}

// Moves the focus to the field and shows the reason beside it. The result is false in every case,
// so that the check in accept can return it directly.
bool RuleSettingDialog::refuse(QWidget* field, const char* key)
{
    field->setFocus();
    QToolTip::showText(field->mapToGlobal(QPoint(0, 15)), ruleFormText(key), field);
    return false;
}

// Tests the name first, then the rule's capabilities, then the numbers, and stops at the first
// problem, so one tip is shown at a time. The dialog closes only through QDialog::accept.
void RuleSettingDialog::accept()
{
    if (!m_hasInput)
        return;
    const QString name = m_pRuleNameEdit->text();
    if (name.isEmpty()) {
        refuse(m_pRuleNameEdit, "CannotBeEmpty");
        return;
    }
    if (name.trimmed().isEmpty()) {
        refuse(m_pRuleNameEdit, "IllegalSpace5OHVM57N");
        return;
    }
    if (!m_input.radiometric || !m_input.rulesEditable)
        return;
    const auto self = m_input.rules.find(m_ruleId);
    if (self == m_input.rules.end())
        return;
    const QString trimmed = name.trimmed();
    // An unchanged name skips the search, which would otherwise find the rule's own entry and
    // refuse it. Comparing the trimmed name matches what ruleName() returns.
    if (trimmed != self->second.first) {
        for (const auto& rule : m_input.rules) {
            if (rule.second.first == trimmed) {
                refuse(m_pRuleNameEdit, "TheTemperatureRuleNazDeKgNn");
                return;
            }
        }
    }

    const double minTemperature = toShownTemperature(-100);
    const double maxTemperature = toShownTemperature(1000);
    const bool alarm = m_pAlarmTypeCob->currentIndex() != 0;
    if (!m_input.offline) {
        if (alarm && !within(number(m_pThresholdEdit->text()), minTemperature, maxTemperature)) {
            refuse(m_pThresholdEdit, "ParameterOutOfRange");
            return;
        }
        QDialog::accept();
        return;
    }

    // An empty field or a value outside its range refuses; true when the field passes.
    auto check = [this](QLineEdit* text, QWidget* field, double low, double high) {
        if (text->text().isEmpty())
            return refuse(field, "CannotBeEmpty");
        if (!within(number(text->text()), low, high))
            return refuse(field, "ParameterOutOfRange");
        return true;
    };
    // The lower bound is stricter than the validator's: 0 can be typed but is refused here.
    if (!check(m_pEmissivityComboBox->lineEdit(), m_pEmissivityComboBox, 0.01, 1))
        return;
    if (!check(m_pDistanceEdit, m_pDistanceEdit, 0, toShownLength(10000)))
        return;
    if (!check(m_pRefTempEdit, m_pRefTempEdit, minTemperature, maxTemperature))
        return;
    // The small tolerance lets a threshold exactly on a bound pass in spite of rounding in the
    // unit conversion.
    if (alarm && !within(number(m_pThresholdEdit->text()), toShownTemperature(m_input.cameraRangeLow),
                         toShownTemperature(m_input.cameraRangeHigh), 1e-5)) {
        refuse(m_pThresholdEdit, "ParameterOutOfRange");
        return;
    }
    // Other rules end here because their environment and humidity rows are hidden, and a tip on a
    // hidden field would tell the user nothing.
    if (m_ruleId != 0) {
        QDialog::accept();
        return;
    }
    if (!check(m_pEnviroTempEdit, m_pEnviroTempEdit, minTemperature, toShownTemperature(100)))
        return;
    if (m_pHumidityEdit->text().isEmpty()) {
        refuse(m_pHumidityEdit, "CannotBeEmpty");
        return;
    }
    const int humidity = QLocale().toInt(m_pHumidityEdit->text());
    if (humidity < 0 || humidity > 100) {
        refuse(m_pHumidityEdit, "ParameterOutOfRange");
        return;
    }
    QDialog::accept();
}

// Reads the fields back in the stored units. Meant for use after accept has passed, since nothing
// is checked here and unreadable text counts as 0.
RuleSettingValues RuleSettingDialog::values() const
{
    const int tempUnit = temperatureUnit();
    auto celsius = [tempUnit](const QString& text) {
        return float(convertTemperature(number(text), tempUnit, InternationalSetting::Celsius));
    };
    RuleSettingValues result;
    result.name = ruleName();
    result.phase = m_phaseComboBox->currentData().toUInt();
    result.colour = selectedColor();
    // 0.95 leaves as 0.951; shown again with two decimals it is still 0.95, so the addition does
    // not build up over repeated edits. emissivity() returns the number without it.
    result.emissivity = float(number(m_pEmissivityComboBox->lineEdit()->text()) + 0.001);
    result.distance = float(convertLength(number(m_pDistanceEdit->text()), lengthUnit(), InternationalSetting::Metre));
    result.reflectedTemperature = celsius(m_pRefTempEdit->text());
    result.ambientTemperature = celsius(m_pEnviroTempEdit->text());
    result.humidity = float(number(m_pHumidityEdit->text()));
    result.alarmType = m_pAlarmTypeCob->currentData().toInt();
    result.alarmThreshold = celsius(m_pThresholdEdit->text());
    return result;
}

QString RuleSettingDialog::ruleName() const
{
    return m_pRuleNameEdit->text().trimmed();
}

float RuleSettingDialog::emissivity() const
{
    return float(number(m_pEmissivityComboBox->lineEdit()->text()));
}

// Returns the number as shown, in the user's unit, unlike the Celsius value in values();
// threshold() does the same.
float RuleSettingDialog::reflectedTemperature() const
{
    return float(number(m_pRefTempEdit->text()));
}

float RuleSettingDialog::threshold() const
{
    return float(number(m_pThresholdEdit->text()));
}

int RuleSettingDialog::alarmTypeIndex() const
{
    return m_pAlarmTypeCob->currentIndex();
}

unsigned int RuleSettingDialog::selectedColor() const
{
    const QList<QGraphicsItem*> selected = m_colorScene->selectedItems();
    // 0 means that no swatch is selected. It cannot be confused with black, which is 0xFF000000.
    if (selected.isEmpty())
        return 0;
    return selected.last()->data(ColorItem::ColorDataKey).toUInt();
}

// Places the swatches at paint time, when the view has its real size. Setting an item to the
// position it already has changes nothing, so repeated painting does not move them.
void RuleSettingDialog::paintEvent(QPaintEvent* event)
{
    if (!m_colorScene->items().isEmpty()) {
        const int viewWidth = m_graphicsView->width();
        m_colorScene->setSceneRect(0, 0, viewWidth, m_graphicsView->height());
        // 24 is the swatch's 16 plus a gap of 8. A view 200 wide takes 8 columns, at x = 8, 32 and
        // so on up to 176, and the other four swatches go into a second row at y = 32. Keep this
        // number in step with the swatch size and the gap used below.
        const int columns = viewWidth / 24;
        int column = 0;
        int row = 0;
        // Ascending order lists equal siblings as they were added, so the palette keeps the order
        // of kSwatches.
        for (QGraphicsItem* swatch : m_colorScene->items(Qt::AscendingOrder)) {
            const QRectF bounds = swatch->boundingRect();
            swatch->setPos((bounds.width() + 8) * column + 8, (bounds.height() + 8) * row + 8);
            if (column + 1 == columns) {
                column = 0;
                ++row;
            } else {
                ++column;
            }
        }
    }
    CBaseDialogWithBottom::paintEvent(event);
}

void RuleSettingDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
}

} // namespace Tarvik
