// The temperature-difference dialog over a generated material in the page's material model:
// loading, operand choice, units, the constants' validator, the name checks and the result
// read back.
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialrecords.h"
#include "app/control/material/materialviews.h"
#include "app/control/material/rule.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/ui/MaterialTakedAnalyze/tempdiffdialog.h"
#include "app/ui/publicWidget/ruleSetting/lineeditwithtext.h"
#include "core/settings/basesetting.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Tarvik;

namespace {

// The maximum comes before the minimum, and all four parameters are floats, so a swapped pair
// would compile unnoticed.
RuleResult temperatures(float max, float min, float avg, float centre)
{
    RuleResult r;
    r.fMaxTemp = max;
    r.fMinTemp = min;
    r.fAvgTemp = avg;
    r.fCenterTemp = centre;
    return r;
}

// The tests share a small material whose temperatures give easily told differences: 60 - 40 = 20
// between the maxima of R2 and P1, 80 - 25 = 55 inside the global rule, and 60 - 30 = 30 between
// R2's maximum and the global average.
class TempDiffDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        // Settings move to a temporary folder before any are used, so a unit chosen in one test
        // reaches neither the user's configuration nor the next test.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path());
        m_material = std::make_unique<IRTakedMaterial>();
        m_material->setFileType(MaterialKind_StandardPicture);
        // An assertion inside this lambda leaves only the lambda: the failure is recorded, but
        // SetUp() carries on with its next statement.
        const auto add = [&](int id, uint32_t type, const char* name, const RuleResult& r) {
            RuleInfo info;
            info.strName = name;
            auto* rule = new Rule(id, type, info);
            rule->setRuleResult(r);
            ASSERT_TRUE(m_material->addRule(rule));
        };
        add(0, RuleType_Global, "Global", temperatures(80.0f, 10.0f, 30.0f, 25.0f));
        add(1, RuleType_Point, "P1", temperatures(40.0f, 40.0f, 40.0f, 40.0f));
        add(2, RuleType_Rectangle, "R2", temperatures(60.0f, 20.0f, 35.0f, 33.0f));
        // Ids 1 and 3 leave a gap at Dt2, which the tests for the proposed name rely on.
        // Arithmetic rules are numbered apart from the measuring rules, so id 1 exists in both
        // sets. Each one subtracts P1's maximum from R2's.
        for (int id : {1, 3}) {
            ArithmeticRuleInfo info;
            info.strName = "Dt" + std::to_string(id);
            info.iFirstRuleId = 2;
            info.iFirstStat = ArithmeticStat_Max;
            info.iSecondRuleId = 1;
            info.iSecondStat = ArithmeticStat_Max;
            auto* rule = new ArithmeticRule(id, ArithmeticKind_Difference, info);
            // The result gets only its name and no difference is set here.
            ArithmeticRuleResult result;
            result.strName = info.strName;
            rule->setResult(result);
            ASSERT_TRUE(m_material->addArithmeticRule(rule));
        }
        DeviceParams device = m_material->getDeviceParams();
        // These limits decide which constants the dialog accepts; the tests use values on, inside
        // and outside them.
        device.fCameraRangeLow = -20.0f;
        device.fCameraRangeHigh = 150.0f;
        m_material->setDeviceParams(device);
        m_model.setTakedMaterial(m_material.get(), 1);
    }
    // The default locale and the settings paths belong to the whole process, so both are put back
    // for the tests that follow. The model lets go of the material before the fixture destroys it.
    void TearDown() override
    {
        m_model.reset();
        QLocale::setDefault(QLocale::c());
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
    }
    // Selects by the rule id or kind stored with the item, not by row. An id that is not in the
    // box gives index -1 and clears the selection.
    static void choose(QComboBox* box, int data) { box->setCurrentIndex(box->findData(data)); }
    // Reads the flag from the item model that a combo box uses by default. The data must be
    // present in the box, because the item found is used without a null check.
    static bool itemEnabled(QComboBox* box, int data)
    {
        auto* items = qobject_cast<QStandardItemModel*>(box->model());
        return items->item(box->findData(data))->isEnabled();
    }

    QTemporaryDir m_home;
    std::unique_ptr<IRTakedMaterial> m_material;
    MainTakedMaterialModel m_model;
};

} // namespace

TEST_F(TempDiffDialogTest, NewAndEditedRules)
{
    // Id 4 belongs to neither stored arithmetic rule, so the dialog opens for a new one.
    TempDiffDialog created(&m_model, nullptr, 4);
    const TempDiffDialog::Ui& ui = created.ui();
    EXPECT_EQ(created.size(), QSize(572, 264));
    // The four entries are the constant, which comes first, and the three measuring rules. Both
    // operands start on the global maximum, so the first result is 80 - 80 = 0.0.
    EXPECT_EQ(ui.firstRuleComboBox->count(), 4);
    EXPECT_EQ(ui.firstRuleComboBox->itemData(0).toInt(), TempDiffDialog::kConstant);
    EXPECT_EQ(ui.firstRuleComboBox->currentData().toInt(), 0);
    EXPECT_EQ(ui.secondRuleComboBox->currentData().toInt(), 0);
    EXPECT_EQ(ui.firstRuleTempComboBox->currentData().toInt(), ArithmeticStat_Max);
    EXPECT_EQ(ui.resultLineEdit->text(), QStringLiteral("0.0"));
    // Dt1 and Dt3 are taken, so the free number between them is proposed, not the id 4 passed in.
    EXPECT_EQ(ui.ruleNameLineEdit->text(), QStringLiteral("Dt2"));
    EXPECT_TRUE(ui.firstConstTempLineEdit->isHidden());
    EXPECT_FALSE(ui.firstRuleTempComboBox->isHidden());
    // arg() replaces both %1 markers with the same unit text.
    EXPECT_EQ(ui.firstConstTempLineEdit->toolTip(),
              QStringLiteral("-20.0%1-150.0%1").arg(ui.firstConstTempLineEdit->unitLabel()->text()));

    // Operands change the live result; the absolute value whatever the order.
    choose(ui.firstRuleComboBox, 2);
    choose(ui.secondRuleComboBox, 1);
    EXPECT_EQ(ui.resultLineEdit->text(), QStringLiteral("20.0"));
    EXPECT_EQ(created.operandText(), QStringLiteral("R2.Max - P1.Max"));
    choose(ui.firstRuleComboBox, 1);
    choose(ui.secondRuleComboBox, 2);
    // 40 - 60 is -20 but is shown as 20.0. The parameters read next still keep the operands in the
    // order chosen, first rule 1 and then rule 2.
    EXPECT_EQ(ui.resultLineEdit->text(), QStringLiteral("20.0"));
    const ArithmeticRuleInfo param = created.arithmeticRuleParam();
    EXPECT_EQ(param.strName, "Dt2");
    EXPECT_EQ(param.byEnabled, 1);
    EXPECT_EQ(param.iFirstRuleId, 1);
    EXPECT_EQ(param.iSecondRuleId, 2);
    QSignalSpy finished(&created, &QDialog::finished);
    created.accept();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(created.result(), 1);

    // Editing Dt3 proposes its own name and accepts it.
    TempDiffDialog edited(&m_model, nullptr, 3);
    EXPECT_EQ(edited.ui().ruleNameLineEdit->text(), QStringLiteral("Dt3"));
    EXPECT_EQ(edited.ui().firstRuleComboBox->currentData().toInt(), 2);
    EXPECT_EQ(edited.ui().resultLineEdit->text(), QStringLiteral("20.0"));
    // The edited rule's own name must not count as taken, otherwise an unchanged rule could not be
    // confirmed.
    edited.accept();
    EXPECT_EQ(edited.result(), 1);
}

TEST_F(TempDiffDialogTest, OperandChoice)
{
    TempDiffDialog dialog(&m_model, nullptr, 4);
    const TempDiffDialog::Ui& ui = dialog.ui();
    // A constant on one side: its edit instead of its kinds, no constant on the other side.
    choose(ui.firstRuleComboBox, TempDiffDialog::kConstant);
    EXPECT_TRUE(ui.firstRuleTempComboBox->isHidden());
    EXPECT_FALSE(ui.firstConstTempLineEdit->isHidden());
    EXPECT_FALSE(itemEnabled(ui.secondRuleComboBox, TempDiffDialog::kConstant));
    // For a constant operand the kind field holds kConstant too, not the kind that was selected
    // before.
    EXPECT_EQ(dialog.arithmeticRuleParam().iFirstStat, TempDiffDialog::kConstant);
    choose(ui.firstRuleComboBox, 2);
    EXPECT_TRUE(itemEnabled(ui.secondRuleComboBox, TempDiffDialog::kConstant));
    // Only the global rule offers its centre; a selected centre turns into the maximum.
    choose(ui.firstRuleComboBox, 0);
    EXPECT_TRUE(itemEnabled(ui.firstRuleTempComboBox, ArithmeticStat_Center));
    choose(ui.firstRuleTempComboBox, ArithmeticStat_Center);
    // The second operand is still the global maximum, so the result is the absolute value of 25 -
    // 80.
    EXPECT_EQ(ui.resultLineEdit->text(), QStringLiteral("55.0")); // centre 25 against maximum 80
    choose(ui.firstRuleComboBox, 1);
    EXPECT_FALSE(itemEnabled(ui.firstRuleTempComboBox, ArithmeticStat_Center));
    EXPECT_EQ(ui.firstRuleTempComboBox->currentData().toInt(), ArithmeticStat_Max);
}

// A typed constant is stored in Celsius whatever the display unit, while the operand text keeps
// the number as typed with its unit.
TEST_F(TempDiffDialogTest, Units)
{
    struct Row
    {
        InternationalSetting::TempUnitEnum unit;
        const char* typed;
        float stored;
        const char* subtrahend; // the operand text after " - ", %1 the unit
    };
    const Row rows[] = {
        {InternationalSetting::Fahrenheit, "212", float((212.0 - 32.0) / 1.7999267578125), "212%1"},
        {InternationalSetting::Kelvin, "373.1", float(373.1 - 273.14990234375), "373.1%1"},
        // A negative constant after the minus sign in brackets (it read "R2.Max - -5.5°C").
        {InternationalSetting::Celsius, "-5.5", -5.5f, "(-5.5%1)"},
    };
    for (const Row& row : rows) {
        // The unit is set before the dialog is created, so the dialog is built in that unit from
        // the start.
        InternationalSetting().setTempUnit(row.unit);
        TempDiffDialog dialog(&m_model, nullptr, 4);
        choose(dialog.ui().secondRuleComboBox, TempDiffDialog::kConstant);
        dialog.ui().secondConstTempLineEdit->setText(QString::fromLatin1(row.typed));
        EXPECT_EQ(dialog.arithmeticRuleParam().fSecondConst, row.stored) << row.typed;
        EXPECT_EQ(dialog.operandText().section(QStringLiteral(" - "), 1),
                  QString::fromLatin1(row.subtrahend).arg(dialog.ui().secondConstTempLineEdit->unitLabel()->text()));
    }
    // A stored constant of 100 degrees Celsius is shown as 212.0 in Fahrenheit.
    InternationalSetting().setTempUnit(InternationalSetting::Fahrenheit);
    // The info is changed on a copy and set back, since the dialog loads the stored rule. With the
    // same factors 100 becomes about 211.993, which one decimal shows as 212.0.
    ArithmeticRuleInfo info = m_material->getArithmeticRule(3)->getInfo();
    info.iSecondRuleId = TempDiffDialog::kConstant;
    info.iSecondStat = TempDiffDialog::kConstant;
    info.fSecondConst = 100.0f;
    m_material->getArithmeticRule(3)->setInfo(info);
    TempDiffDialog edited(&m_model, nullptr, 3);
    EXPECT_EQ(edited.ui().secondConstTempLineEdit->text(), QStringLiteral("212.0"));
    EXPECT_FALSE(itemEnabled(edited.ui().firstRuleComboBox, TempDiffDialog::kConstant));
}

// The validator is strict upwards but not downwards: 150.1 is refused while -40 passes although
// the minimum is -20. The dialog itself refuses such a value on accept. A second decimal or a
// letter is invalid at once, and an empty field is merely unfinished.
TEST_F(TempDiffDialogTest, ConstantValidator)
{
    TempDiffDoubleValidator validator;
    // The fixed locale makes the dot the decimal separator on any machine.
    validator.setLocale(QLocale::c());
    validator.setDecimals(1);
    validator.setRange(-20.0, 150.0, 1);
    struct Row
    {
        const char* input;
        QValidator::State state;
    };
    const Row rows[] = {{"", QValidator::Intermediate}, {"-", QValidator::Acceptable}, {"12.3", QValidator::Acceptable},
                        {"12.34", QValidator::Invalid},  {"abc", QValidator::Invalid},  {"150.1", QValidator::Invalid},
                        {"-40", QValidator::Acceptable}};
    for (const Row& row : rows) {
        // validate() takes the text and the position by reference, so both need a variable of
        // their own.
        QString input = QString::fromLatin1(row.input);
        int pos = 0;
        EXPECT_EQ(validator.validate(input, pos), row.state) << row.input;
    }
}

TEST_F(TempDiffDialogTest, NameChecks)
{
    TempDiffDialog dialog(&m_model, nullptr, 4);
    BrixControl::CLineEdit* name = dialog.ui().ruleNameLineEdit;
    // Each character is tested behind a harmless letter, so the refusal is due to that character
    // and not to an empty name.
    for (const char* bad : {"\"", ":", "/", "\\", "<", ">", "*", "|", "?"}) {
        QString text = QStringLiteral("a") + QString::fromLatin1(bad);
        int pos = text.size();
        EXPECT_EQ(name->validator()->validate(text, pos), QValidator::Invalid) << bad;
    }
    EXPECT_EQ(name->maxLength(), 32);

    QSignalSpy finished(&dialog, &QDialog::finished);
    // A name of blanks counts as empty. Dt1 is taken by another rule, so neither accept may emit
    // finished.
    name->setText(QStringLiteral("   "));
    dialog.accept();
    name->setText(QStringLiteral("Dt1"));
    dialog.accept();
    EXPECT_EQ(finished.count(), 0) << "an empty or taken name keeps the dialog open";
    // Decision: a constant below the camera's range keeps it open too.
    name->setText(QStringLiteral("Dt9"));
    choose(dialog.ui().firstRuleComboBox, TempDiffDialog::kConstant);
    dialog.ui().firstConstTempLineEdit->setText(QStringLiteral("-40"));
    // A free name is entered again before each accept, which leaves the constant as the only
    // possible reason for a refusal. -40 lies below the camera's -20, while -10 is inside the
    // range.
    name->setText(QStringLiteral("Dt9"));
    dialog.accept();
    EXPECT_EQ(finished.count(), 0);
    dialog.ui().firstConstTempLineEdit->setText(QStringLiteral("-10"));
    name->setText(QStringLiteral("Dt9"));
    dialog.accept();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(dialog.result(), 1);

    // Without a material: closed with result 0.
    MainTakedMaterialModel empty;
    TempDiffDialog orphan(&empty, nullptr, 1);
    QSignalSpy closed(&orphan, &QDialog::finished);
    orphan.accept();
    // With no material there is nothing to correct, so the dialog closes at once. The argument of
    // finished is the result code, 0 for rejected.
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.at(0).at(0).toInt(), 0);
}

TEST_F(TempDiffDialogTest, ResultReadInTheUsersLocale)
{
    // The locale must be set before the dialog is created. R2's maximum 60 less the global average
    // 30 then appears with a comma as 30,0.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TempDiffDialog dialog(&m_model, nullptr, 4);
    choose(dialog.ui().firstRuleComboBox, 2);
    choose(dialog.ui().secondRuleComboBox, 0);
    choose(dialog.ui().secondRuleTempComboBox, ArithmeticStat_Avg);
    EXPECT_EQ(dialog.ui().resultLineEdit->text(), QStringLiteral("30,0"));
    dialog.ui().resultLineEdit->setText(QStringLiteral("3,5"));
    // The difference is read back from the text in the field and not calculated again from the
    // operands, which would give 30. Reading 3,5 correctly needs the same locale as writing it.
    EXPECT_FLOAT_EQ(dialog.arithmeticRuleResult().difference(), 3.5f);
    EXPECT_EQ(dialog.arithmeticRuleResult().strName, "Dt2");
}

// A constant outside the camera's range (-25 °C against -20.0 °C to 150.0 °C) gives no result,
// and a note under the operands, inside the dialog, says why OK keeps it open; a constant back
// in range takes the note away and shows the result again (the dialog showed a result and OK
// silently did nothing).
TEST_F(TempDiffDialogTest, AConstantOutsideTheRangeIsExplainedBesideIt)
{
    struct Case
    {
        bool first;
        const char* constant;
        bool refused;
        const char* result;
    };
    // Both limits belong to the range: 150 and -20 are accepted, 151 and -25 are not. The results
    // are distances from R2's 60: 70 for -10, 90 for 150 and 80 for -20.
    const Case cases[] = {{true, "-25", true, ""},     {true, "-10", false, "70.0"}, {false, "151", true, ""},
                          {false, "150", false, "90.0"}, {false, "-20", false, "80.0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.constant);
        // Each case gets its own dialog, so a note from an earlier constant cannot show up in the
        // next.
        TempDiffDialog dialog(&m_model, nullptr, 4);
        const TempDiffDialog::Ui& ui = dialog.ui();
        // R2's maximum (60) against a constant, or a constant against R2's maximum.
        choose(c.first ? ui.secondRuleComboBox : ui.firstRuleComboBox, 2);
        choose(c.first ? ui.firstRuleComboBox : ui.secondRuleComboBox, TempDiffDialog::kConstant);
        LineEditWithText* edit = c.first ? ui.firstConstTempLineEdit : ui.secondConstTempLineEdit;
        edit->setText(QString::fromLatin1(c.constant));
        // The note's isVisible() is true only while the dialog is shown as well, and the positions
        // measured below need a finished layout, so the test waits for the window.
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(ui.resultLineEdit->text(), QString::fromLatin1(c.result));
        ASSERT_EQ(ui.constantRangeNote->isVisible(), c.refused);
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.accept();
        EXPECT_EQ(finished.count(), c.refused ? 0 : 1);
        // An accepted dialog has closed, so the checks of the note apply to the refused constants
        // alone.
        if (!c.refused)
            continue;
        EXPECT_TRUE(ui.constantRangeNote->isVisible()) << "OK took the note away";
        EXPECT_TRUE(ui.constantRangeNote->text().contains(QStringLiteral("-20.0\u00B0C")))
            << ui.constantRangeNote->text().toStdString();
        EXPECT_TRUE(ui.constantRangeNote->text().contains(QStringLiteral("150.0\u00B0C")));
        // Drawn under the field, whole, inside the dialog, clear of the rows below it.
        const QRect note(ui.constantRangeNote->mapTo(&dialog, QPoint(0, 0)), ui.constantRangeNote->size());
        const QRect field(edit->mapTo(&dialog, QPoint(0, 0)), edit->size());
        const QRect name(ui.ruleNameLineEdit->mapTo(&dialog, QPoint(0, 0)), ui.ruleNameLineEdit->size());
        // bottom() is the last pixel row inside the rectangle, so the note may start right at the
        // field's lower edge.
        EXPECT_GE(note.top(), field.bottom());
        EXPECT_LT(note.top() - field.bottom(), 24) << "the note is far from the field";
        EXPECT_TRUE(dialog.rect().contains(note));
        EXPECT_FALSE(note.intersects(name));
        // A wrapped label needs more height as it gets narrower. Anything below heightForWidth()
        // would cut off lines of the explanation.
        EXPECT_GE(note.height(), ui.constantRangeNote->heightForWidth(note.width()));
    }
}
