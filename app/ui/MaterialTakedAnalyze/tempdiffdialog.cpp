/*
 * Lets the user define the difference of two temperatures, each taken either from a rule of the
 * material model or from a typed constant, and previews the result. The constructor builds the
 * widgets, fills them from the model and the stored record, and connects the signals last. From
 * then on the handlers of the operand widgets end in updateResult, which reads the form into
 * m_param, evaluates both operands and rewrites the result, the range note and the name. The edits
 * hold values in the display unit while m_param holds Celsius, so each crossing between them needs
 * a conversion. accept checks the name and the constants and closes with 1; it leaves the model
 * unchanged, and the edited record is fetched through arithmeticRuleParam.
 */
#include "app/ui/MaterialTakedAnalyze/tempdiffdialog.h"

#include "app/model/material/maintakedmaterialmodel.h"
#include "app/ui/publicWidget/ruleSetting/lineeditwithtext.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QRegExpValidator>
#include <QSpacerItem>

#include <cmath>

namespace Tarvik {

namespace {

// The form's own texts (translation context of the form).
QString diffFormText(const char* key)
{
    return QCoreApplication::translate("TempDiffDialog", key);
}

// Temperatures in the unit of the settings and back.
double shownFromCelsius(double celsius)
{
    return convertTemperature(celsius, InternationalSetting::Celsius, InternationalSetting().tempUnit());
}

// Inverse of shownFromCelsius. Both read the unit setting on each call, so a value has to pass
// through exactly one of them per crossing; a second pass would convert it twice.
double celsiusFromShown(double shown)
{
    return convertTemperature(shown, InternationalSetting().tempUnit(), InternationalSetting::Celsius);
}

BrixControl::CLabel* diffRowLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new BrixControl::CLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedSize(100, 32);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setText(text);
    return label;
}

BrixControl::CBaseComboBox* comboBox(QWidget* parent, const char* name)
{
    auto* box = new BrixControl::CBaseComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setFixedSize(100, 32);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

LineEditWithText* constantEdit(QWidget* parent, const char* name)
{
    auto* edit = new LineEditWithText(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedSize(100, 32);
    return edit;
}

// Selects by the stored data, not by position. Data that is not in the list leaves the selection
// as it was, because setCurrentIndex(-1) would clear it.
void selectData(QComboBox* box, int data)
{
    const int index = box->findData(data);
    if (index >= 0)
        box->setCurrentIndex(index);
}

QString kindShortName(int kind)
{
    return statisticName(kind);
}

} // namespace

// ---- validator ----

TempDiffDoubleValidator::TempDiffDoubleValidator(QObject* parent) : QDoubleValidator(parent) {}

// Judges each state of the text while it is typed. Only the upper limit blocks input: with a range
// of 20 to 150, "2" must pass on the way to "25", so a value under the lower limit is Acceptable
// here and is left to constantOutOfRange.
QValidator::State TempDiffDoubleValidator::validate(QString& input, int&) const
{
    if (input.isEmpty())
        return Intermediate;
    bool ok = false;
    double value = locale().toDouble(input, &ok);
    if (!ok) {
        // A lone minus sign is no number yet but must be allowed as the start of one, so it is
        // judged as 0.
        if (input != QLatin1String("-"))
            return Invalid;
        value = 0.0;
    }
    // Counts the characters after the decimal point of the validator's locale. With one decimal
    // allowed, "12.3" has 4 - 2 - 1 = 1 and passes, "12.34" has 5 - 2 - 1 = 2 and is refused.
    const int point = input.indexOf(locale().decimalPoint());
    if (point > 0 && input.size() - point - 1 > decimals())
        return Invalid;
    return value > top() ? Invalid : Acceptable;
}

// ---- dialog ----

TempDiffDialog::TempDiffDialog(MainTakedMaterialModel* model, QWidget* parent, int ruleId)
    : BrixControl::CBaseDialogWithBottom(parent), m_ruleId(ruleId), m_model(model)
{
    // Has to come first: initialise dereferences the widgets that are created here.
    buildForm();
    // Loads the record while no signal is connected. updateResult overwrites m_param from the
    // widgets, so a signal arriving halfway would replace stored values that have not reached
    // their widgets yet.
    initialise();
    // Connected only now, so the initialisation triggers none of them.
    connect(m_ui.firstRuleComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(onFirstRuleSelected(int)));
    // These string-based connections are matched by name and argument types at run time, so
    // renaming a slot or changing its parameters still compiles but breaks the connection.
    connect(m_ui.secondRuleComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(onSecondRuleSelected(int)));
    connect(m_ui.firstRuleTempComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(onFirstRuleTempSelected(int)));
    connect(m_ui.secondRuleTempComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(onSecondRuleTempSelected(int)));
    connect(m_ui.firstConstTempLineEdit, SIGNAL(editingFinished()), this, SLOT(onSetFirstConstTemp()));
    connect(m_ui.secondConstTempLineEdit, SIGNAL(editingFinished()), this, SLOT(onSetSecondConstTemp()));
    // textChanged refreshes the preview at each change of the text, which editingFinished alone
    // would not do. updateResult writes only to the name and result fields, not to these edits, so
    // the refresh does not trigger itself.
    connect(m_ui.firstConstTempLineEdit, SIGNAL(textChanged(QString)), this,
            SLOT(onFirstConstTempLineEditTextChanged(QString)));
    connect(m_ui.secondConstTempLineEdit, SIGNAL(textChanged(QString)), this,
            SLOT(onSecondConstTempLineEditTextChanged(QString)));
}

TempDiffDialog::~TempDiffDialog() = default;

void TempDiffDialog::buildForm()
{
    QWidget* form = GetSetUpUiWidget();
    m_ui.form = form;
    form->setObjectName(QStringLiteral("TempDiffDialog"));
    form->resize(794, 213);
    form->setWindowTitle(diffFormText("TempDiffDialog"));
    auto* outer = new QGridLayout(form);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    outer->addItem(new QSpacerItem(23, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 3);
    outer->addItem(new QSpacerItem(4, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    outer->addItem(new QSpacerItem(20, 16, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    // The inner grid takes columns 1 and 2 of the middle row; the expanding spacers around it
    // absorb spare room and keep it centred.
    outer->addLayout(grid, 1, 1, 1, 2);
    outer->addItem(new QSpacerItem(20, 92, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);

    m_ui.tempSelectLabel = diffRowLabel(form, "tempSelectLabel", diffFormText("TemperatureSelectionRzViXVsB"));
    grid->addWidget(m_ui.tempSelectLabel, 1, 0);
    auto* operands = new QHBoxLayout;
    operands->setObjectName(QStringLiteral("horizontalLayout"));
    operands->setSpacing(4);
    m_ui.firstRuleComboBox = comboBox(form, "firstRuleComboBox");
    m_ui.firstRuleTempComboBox = comboBox(form, "firstRuleTempComboBox");
    m_ui.firstConstTempLineEdit = constantEdit(form, "firstConstTempLineEdit");
    m_ui.line = new QLabel(form);
    m_ui.line->setObjectName(QStringLiteral("line"));
    m_ui.line->setFixedSize(14, 1);
    m_ui.secondRuleComboBox = comboBox(form, "secondRuleComboBox");
    m_ui.secondRuleTempComboBox = comboBox(form, "secondRuleTempComboBox");
    m_ui.secondConstTempLineEdit = constantEdit(form, "secondConstTempLineEdit");
    // The list gives the order from left to right. The casts are needed because the elements of a
    // braced list in a range-for must share one type. For each operand the kind box and the
    // constant edit are both in the row, and chooseOperand shows one of them.
    for (QWidget* w : {static_cast<QWidget*>(m_ui.firstRuleComboBox), static_cast<QWidget*>(m_ui.firstRuleTempComboBox),
                       static_cast<QWidget*>(m_ui.firstConstTempLineEdit), static_cast<QWidget*>(m_ui.line),
                       static_cast<QWidget*>(m_ui.secondRuleComboBox), static_cast<QWidget*>(m_ui.secondRuleTempComboBox),
                       static_cast<QWidget*>(m_ui.secondConstTempLineEdit)})
        operands->addWidget(w);
    grid->addLayout(operands, 1, 3);
    m_ui.constantRangeNote = new QLabel(form);
    m_ui.constantRangeNote->setObjectName(QStringLiteral("constantRangeNote"));
    m_ui.constantRangeNote->setStyleSheet(QStringLiteral("color: #FF5A5A;"));
    m_ui.constantRangeNote->setWordWrap(true);
    // Stays hidden until updateResult finds a shown constant outside the range. Its text is set in
    // initialise, once the limits are known.
    m_ui.constantRangeNote->hide();
    grid->addWidget(m_ui.constantRangeNote, 2, 3);

    m_ui.ruleNameLabel = diffRowLabel(form, "ruleNameLabel", diffFormText("Name"));
    m_ui.ruleNameLabel->setLayoutDirection(Qt::LeftToRight);
    grid->addWidget(m_ui.ruleNameLabel, 3, 0);
    m_ui.ruleNameLineEdit = new BrixControl::CLineEdit(form);
    m_ui.ruleNameLineEdit->setObjectName(QStringLiteral("ruleNameLineEdit"));
    m_ui.ruleNameLineEdit->setMinimumSize(431, 32);
    m_ui.ruleNameLineEdit->setMaximumSize(16777215, 32);
    m_ui.ruleNameLineEdit->setFocusPolicy(Qt::ClickFocus);
    grid->addWidget(m_ui.ruleNameLineEdit, 3, 3);

    m_ui.resultLabel = diffRowLabel(form, "resultLabel", diffFormText("Result"));
    grid->addWidget(m_ui.resultLabel, 4, 0);
    m_ui.resultLineEdit = new LineEditWithText(form);
    m_ui.resultLineEdit->setObjectName(QStringLiteral("resultLineEdit"));
    m_ui.resultLineEdit->setMinimumSize(431, 32);
    m_ui.resultLineEdit->setMaximumWidth(16777215);
    m_ui.resultLineEdit->setFocusPolicy(Qt::ClickFocus);
    // Written by updateResult only, and read back by arithmeticRuleResult.
    m_ui.resultLineEdit->setReadOnly(true);
    grid->addWidget(m_ui.resultLineEdit, 4, 3);
}

void TempDiffDialog::initialise()
{
    // 1. Size, title and buttons.
    setFixedSize(572, 264);
    SetTitle(QCoreApplication::translate("Tarvik::TempDiffDialog", "ConfigureTheTemperatKADzisWD"));
    SetCloseBtnVisible(true);
    SetConfirmBtnText(QCoreApplication::translate("Tarvik::TempDiffDialog", "Confirm"));
    SetCancelBtnText(QCoreApplication::translate("Tarvik::TempDiffDialog", "UndoMerge"));

    // 2. The name: at most 32 characters, none of " : / \ < > * | ?.
    m_ui.ruleNameLineEdit->setMaxLength(32);
    // Refuses the forbidden characters as they are typed. The pattern also matches an empty text,
    // so accept has to test for an empty name itself.
    m_ui.ruleNameLineEdit->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[^\":/\\\\<>*\\|\\?]*"), Qt::CaseSensitive, QRegExp::RegExp),
                             m_ui.ruleNameLineEdit));

    // 3. The operand lists: the constant, then every rule in id order.
    const RuleInfos rules = m_model ? m_model->getRuleInfos() : RuleInfos();
    for (BrixControl::CBaseComboBox* box : {m_ui.firstRuleComboBox, m_ui.secondRuleComboBox}) {
        // The constant must stay the first item: chooseOperand and the loading below enable or
        // disable it in the other list as item 0. Its data shares one number space with the rule
        // ids, so kConstant must differ from each of them.
        box->addItem(QCoreApplication::translate("Tarvik::TempDiffDialog", "ConstantSgRYQOLwrB"), kConstant);
        for (const auto& [id, info] : rules)
            box->addItem(QString::fromStdString(info.strName), int(id));
    }
    // 4. The temperature kinds, maximum selected.
    for (BrixControl::CBaseComboBox* box : {m_ui.firstRuleTempComboBox, m_ui.secondRuleTempComboBox}) {
        box->addItem(QCoreApplication::translate("Tarvik::TempDiffDialog", "BKvSIaxQszNcmxCtfJ"), int(ArithmeticStat_Min));
        box->addItem(QCoreApplication::translate("Tarvik::TempDiffDialog", "QIZEhxibNRaGfLpRe"), int(ArithmeticStat_Max));
        box->addItem(QCoreApplication::translate("Tarvik::TempDiffDialog", "ZdYeZEGPIxoeKEJNMQ"), int(ArithmeticStat_Avg));
        box->addItem(QCoreApplication::translate("Tarvik::TempDiffDialog", "TheCenterTemperaturevJBUNslD"), int(ArithmeticStat_Center));
        // The first item added to an empty box becomes current, which would be the minimum, so the
        // maximum is selected explicitly.
        selectData(box, ArithmeticStat_Max);
    }

    // 5. The constants' range: the camera's, in the display unit.
    const int unit = int(InternationalSetting().tempUnit());
    const QString symbol = temperatureUnitSymbol(unit);
    const GlobalTempParam global = m_model ? m_model->getGlobalTempParam() : GlobalTempParam();
    const double low = shownFromCelsius(global.cameraRangeLow);
    const double high = shownFromCelsius(global.cameraRangeHigh);
    m_validator = new TempDiffDoubleValidator(this);
    m_validator->setNotation(QDoubleValidator::StandardNotation);
    // The same default locale is used by constantCelsius and constantOutOfRange. If they differed,
    // a text accepted while typing could be read as another number or as none.
    m_validator->setLocale(QLocale());
    m_validator->setDecimals(1);
    // The limits are in the display unit, like the typed text. The third argument repeats the
    // decimals because it defaults to 0 in Qt 5 and would undo the setting above.
    m_validator->setRange(low, high, 1);
    // The symbol is used twice: the texts "-20.0", "150.0" and "°C" give "-20.0°C-150.0°C".
    const QString tip = QStringLiteral("%1%3-%2%3").arg(formatNumber(low, 1), formatNumber(high, 1), symbol);
    for (LineEditWithText* edit : {m_ui.firstConstTempLineEdit, m_ui.secondConstTempLineEdit}) {
        edit->setValidator(m_validator);
        edit->setToolTip(tip);
        edit->setUnitText(symbol);
        edit->setText(QStringLiteral("0"));
    }
    m_ui.resultLineEdit->setUnitText(symbol);
    m_ui.constantRangeNote->setText(QCoreApplication::translate("Tarvik::TempDiffDialog", "ConstantOutsideRange%1%2Msg")
                                        .arg(formatNumber(low, 1) + symbol, formatNumber(high, 1) + symbol));
    m_ui.firstRuleTempComboBox->hide();
    m_ui.secondRuleTempComboBox->hide();

    // 6. The record being edited.
    m_param = m_model ? m_model->getArithmeticRuleInfo(uint32_t(m_ruleId)) : ArithmeticRuleInfo();
    m_ui.ruleNameLineEdit->setText(QString::fromStdString(m_param.strName));
    selectData(m_ui.firstRuleComboBox, m_param.iFirstRuleId);
    selectData(m_ui.secondRuleComboBox, m_param.iSecondRuleId);

    // 7. Each side shows its constant or its temperature kind.
    chooseOperand(true, m_ui.firstRuleComboBox->currentIndex());
    // Called by hand because the boxes are not connected yet. This sets which widgets are visible
    // and whether the centre temperature can be chosen before the stored kinds are selected.
    chooseOperand(false, m_ui.secondRuleComboBox->currentIndex());
    // Brings one side of the record into its widgets, converting the constant from Celsius to the
    // display unit. It must run before updateResult, which refills m_param from these same widgets
    // and would otherwise lose the stored kinds and constants.
    const auto load = [&](bool first, int32_t ruleId, int32_t kind, float constant) {
        const Side s = side(first);
        if (ruleId == kConstant) {
            s.kinds->hide();
            s.constant->show();
            s.constant->setText(formatNumber(shownFromCelsius(constant), 1));
            s.otherRules->setItemEnable(0, false);
        } else {
            s.kinds->show();
            selectData(s.kinds, kind);
            s.constant->hide();
            s.otherRules->setItemEnable(0, true);
        }
    };
    load(true, m_param.iFirstRuleId, m_param.iFirstStat, m_param.fFirstConst);
    load(false, m_param.iSecondRuleId, m_param.iSecondStat, m_param.fSecondConst);

    // 8.
    updateResult();
}

// Gathers the widgets of one operand so that the code for both sides is written once. The last
// member is the rule list of the opposite operand, needed to lock or release the constant there.
TempDiffDialog::Side TempDiffDialog::side(bool first) const
{
    return first ? Side{m_ui.firstRuleComboBox, m_ui.firstRuleTempComboBox, m_ui.firstConstTempLineEdit, m_ui.secondRuleComboBox}
                 : Side{m_ui.secondRuleComboBox, m_ui.secondRuleTempComboBox, m_ui.secondConstTempLineEdit, m_ui.firstRuleComboBox};
}

// Adapts one side to the item at index in its rule list. Two constants are not to be combined:
// choosing the constant on the left disables item 0 on the right, and choosing a rule on the left
// enables it again.
void TempDiffDialog::chooseOperand(bool first, int index)
{
    const Side s = side(first);
    const int id = s.rules->itemData(index).toInt();
    if (id == kConstant) {
        s.kinds->hide();
        s.constant->show();
        s.otherRules->setItemEnable(0, false);
    } else {
        s.kinds->show();
        s.constant->hide();
        s.otherRules->setItemEnable(0, true);
    }
    if (!m_model || m_model->getRuleInfos().empty())
        return;
    // An index of -1 yields an invalid QVariant and so id 0, which could also be the id of a rule;
    // the index is therefore tested as well as the id.
    if (index < 0 || !m_model->hasRule(uint32_t(id)))
        return;
    const int centre = s.kinds->findData(int(ArithmeticStat_Center));
    // The centre temperature is offered only for a rule of the global type.
    if (m_model->getRuleType(uint32_t(id)) == RuleType_Global) {
        s.kinds->setItemEnable(centre, true);
        return;
    }
    s.kinds->setItemEnable(centre, false);
    // Disabling an item does not deselect it, so a selected centre temperature is moved to the
    // maximum. Once the signals are connected, this change also runs updateResult through the kind
    // box.
    if (s.kinds->currentIndex() == centre)
        selectData(s.kinds, ArithmeticStat_Max);
}

// Reads the edit in the user's locale and converts to Celsius. Text that is no number, such as an
// empty edit or "-", counts as 0 in the display unit; constantOutOfRange is what reports such
// text.
float TempDiffDialog::constantCelsius(const LineEditWithText* edit) const
{
    return float(celsiusFromShown(QLocale().toDouble(edit->text())));
}

// Copies the form into m_param and returns a copy of it, so calling it changes the dialog's
// record. Members not assigned here keep their loaded values.
ArithmeticRuleInfo TempDiffDialog::arithmeticRuleParam()
{
    m_param.strName = m_ui.ruleNameLineEdit->text().trimmed().toStdString();
    m_param.byEnabled = 1;
    m_param.iOperation = 0;
    m_param.iFirstRuleId = m_ui.firstRuleComboBox->currentData().toInt();
    // For a constant the kind is set to kConstant too, whatever the hidden kind box has selected.
    m_param.iFirstStat = m_param.iFirstRuleId == kConstant ? kConstant : m_ui.firstRuleTempComboBox->currentData().toInt();
    // Taken for a rule operand as well, from the hidden edit; operandValue ignores it in that
    // case.
    m_param.fFirstConst = constantCelsius(m_ui.firstConstTempLineEdit);
    m_param.iSecondRuleId = m_ui.secondRuleComboBox->currentData().toInt();
    m_param.iSecondStat =
        m_param.iSecondRuleId == kConstant ? kConstant : m_ui.secondRuleTempComboBox->currentData().toInt();
    m_param.fSecondConst = constantCelsius(m_ui.secondConstTempLineEdit);
    return m_param;
}

ArithmeticRuleResult TempDiffDialog::arithmeticRuleResult() const
{
    ArithmeticRuleResult result;
    // Built from the displayed texts, so the difference is the rounded one without a sign. A
    // result field left blank because of a refused constant reads as 0.
    result.strName = m_ui.ruleNameLineEdit->text().trimmed().toStdString();
    // Shown in the user's locale, so read in it.
    result.setDifference(QLocale().toFloat(m_ui.resultLineEdit->text()));
    result.iValue2 = 0;
    return result;
}

// Describes the difference in words: a constant as typed plus the unit symbol, a rule as its name,
// a dot and the kind, so a rule "R1" with a kind named "Max" gives "R1.Max".
QString TempDiffDialog::operandText() const
{
    const QString symbol = temperatureUnitSymbol(InternationalSetting().tempUnit());
    const auto text = [&](bool first) {
        const Side s = side(first);
        const int id = s.rules->currentData().toInt();
        if (id == kConstant)
            return s.constant->text() + symbol;
        return s.rules->currentText() + QLatin1Char('.') + kindShortName(s.kinds->currentData().toInt());
    };
    return differenceText(text(true), text(false));
}

// Gives one operand in Celsius, either the constant itself or the chosen temperature from the
// rule's current result. Without a model the values of a default RuleResult are used, and an
// unknown kind counts as 0.
float TempDiffDialog::operandValue(int32_t ruleId, int32_t kind, float constant) const
{
    if (ruleId == kConstant)
        return constant;
    const RuleResult r = m_model ? m_model->getRuleResult(uint32_t(ruleId)) : RuleResult();
    switch (kind) {
    case ArithmeticStat_Max: return r.fMaxTemp;
    case ArithmeticStat_Min: return r.fMinTemp;
    case ArithmeticStat_Avg: return r.fAvgTemp;
    case ArithmeticStat_Center: return r.fCenterTemp;
    default: return 0.0f;
    }
}

// Keeps the name already stored under this rule's id; otherwise gives the first free one of Dt1,
// Dt2 and so on. With Dt1 and Dt3 in use the result is Dt2.
QString TempDiffDialog::proposedName() const
{
    if (!m_model || m_model->isEmpty())
        return QString();
    const ArithmeticRuleResults results = m_model->getArithmeticRuleResults();
    const auto found = results.find(uint32_t(m_ruleId));
    if (found != results.end())
        return QString::fromStdString(found->second.strName);
    // n results can occupy at most n names, so among n + 1 candidates one is free and the loop
    // finds it.
    for (size_t i = 1; i <= results.size() + 1; ++i) {
        const std::string name = "Dt" + std::to_string(i);
        bool taken = false;
        for (const auto& entry : results)
            taken = taken || entry.second.strName == name;
        if (!taken)
            return QString::fromStdString(name);
    }
    return QString();
}

// The common end of the change handlers: renews m_param from the form, then the difference, the
// note and the name.
void TempDiffDialog::updateResult()
{
    const ArithmeticRuleInfo p = arithmeticRuleParam();
    const float a = operandValue(p.iFirstRuleId, p.iFirstStat, p.fFirstConst);
    const float b = operandValue(p.iSecondRuleId, p.iSecondStat, p.fSecondConst);
    // Each operand is converted before subtracting, since converting the difference would add the
    // scale's offset. For 30 °C and 20 °C in Fahrenheit, 86 - 68 gives the correct 18, while
    // converting 10 °C would give 50.
    const float d = roundedDifference(float(shownFromCelsius(a)), float(shownFromCelsius(b)));
    // A constant the camera cannot have measured gives no result; the note says why.
    const bool refused = constantOutOfRange() != nullptr;
    m_ui.constantRangeNote->setVisible(refused);
    // The sign is dropped, so swapping the operands shows the same number.
    m_ui.resultLineEdit->setText(refused ? QString() : formatNumber(std::fabs(d), 1));
    m_ui.ruleNameLineEdit->setText(proposedName());
}

// Returns the first edit, left before right, whose constant is not a number or lies outside the
// camera range, or null if there is none. Values equal to a limit are accepted.
LineEditWithText* TempDiffDialog::constantOutOfRange() const
{
    if (!m_validator)
        return nullptr;
    for (bool first : {true, false}) {
        const Side s = side(first);
        // The edit of a rule operand is skipped because it is hidden but still holds text: with a
        // range from 20 upwards, its initial "0" would block the dialog with nothing visible to
        // correct.
        if (s.rules->currentData().toInt() != kConstant)
            continue;
        bool ok = false;
        const double value = QLocale().toDouble(s.constant->text(), &ok);
        if (!ok || value < m_validator->bottom() || value > m_validator->top())
            return s.constant;
    }
    return nullptr;
}

// Shows the reason at the name field and changes nothing else; accept then returns without calling
// done, so the dialog stays open.
void TempDiffDialog::refuse(const QString& tip)
{
    BrixControl::CToolTip::showText(m_ui.ruleNameLineEdit->mapToGlobal(QPoint(0, 0)), tip, m_ui.ruleNameLineEdit);
}

// Confirms the form. Without rules to work on it closes with 0; a failed check leaves it open for
// correction; only after all checks does it close with 1.
void TempDiffDialog::accept()
{
    if (!m_model || m_model->isEmpty()) {
        done(0);
        return;
    }
    const QString name = m_ui.ruleNameLineEdit->text().trimmed();
    if (name.isEmpty()) {
        refuse(QCoreApplication::translate("Tarvik::TempDiffDialog", "IllegalSpace5OHVM57N"));
        return;
    }
    for (const auto& [id, result] : m_model->getArithmeticRuleResults()) {
        // The rule's own entry is skipped, otherwise saving it under its unchanged name would be
        // refused. The comparison is case-sensitive, so "dt1" is accepted beside "Dt1".
        if (int(id) != m_ruleId && QString::fromStdString(result.strName) == name) {
            refuse(QCoreApplication::translate("Tarvik::TempDiffDialog", "NameAlreadyExists"));
            return;
        }
    }
    // Both shown constants inside the camera range; the note under them says why not.
    if (LineEditWithText* edit = constantOutOfRange()) {
        m_ui.constantRangeNote->show();
        // Puts the cursor in the edit that has to be corrected.
        edit->setFocus();
        return;
    }
    done(1);
}

void TempDiffDialog::onFirstRuleSelected(int index)
{
    // Must precede updateResult, because it may move the kind from the centre temperature to the
    // maximum, and the result has to use the new kind.
    chooseOperand(true, index);
    updateResult();
}

void TempDiffDialog::onSecondRuleSelected(int index)
{
    chooseOperand(false, index);
    updateResult();
}

void TempDiffDialog::onFirstRuleTempSelected(int)
{
    updateResult();
}

void TempDiffDialog::onSecondRuleTempSelected(int)
{
    updateResult();
}

void TempDiffDialog::onFirstConstTempLineEditTextChanged(QString)
{
    // Runs while typing, so the note can come and go: with a lower limit of 20, "2" shows it and
    // blanks the result, and "25" hides it and brings the result back.
    updateResult();
}

void TempDiffDialog::onSecondConstTempLineEditTextChanged(QString)
{
    updateResult();
}

void TempDiffDialog::onSetFirstConstTemp()
{
    updateResult();
}

void TempDiffDialog::onSetSecondConstTemp()
{
    updateResult();
}

} // namespace Tarvik
