// The rule property dialog: checks on confirm with their tips, conversions of values(), the
// rows shown per rule and the colour palette.
#include "app/ui/publicWidget/ruleSetting/coloritem.h"
#include "app/ui/publicWidget/ruleSetting/lineeditwithtext.h"
#include "app/ui/publicWidget/ruleSetting/rulesettingdialog.h"
#include "core/settings/basesetting.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QTranslator>

#include <memory>

using namespace Tarvik;

namespace {

// Serves the range text as its two bounds alone, so that the tests read the bounds.
class RangeTranslator : public QTranslator
{
public:
    // QCoreApplication::translate() takes a null string from a translator as "not found" and ends
    // with the source text. The other messages therefore appear untranslated, which is why the
    // tests can compare tips such as "The value is out of range" literally.
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        Q_UNUSED(context)
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        if (QByteArray(source) == "InputRange%%NPDleOhplGiJyHVw")
            return QStringLiteral("%1 .. %2");
        return QString();
    }
};

// Settings in a temporary store, units chosen per test.
class RuleSettingTest : public ::testing::Test
{
protected:
    // Paths set here hold just for QSettings objects created afterwards, so this must run before
    // units() or a dialog touches the settings. googletest builds a new fixture for each test, so
    // each one also gets a new directory.
    void SetUp() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path());
        QApplication::installTranslator(&m_translator);
    }
    // Runs before the fixture's members are destroyed: the translator leaves the application while
    // it still exists, and the settings paths are turned away from the directory that
    // QTemporaryDir is about to delete.
    void TearDown() override
    {
        QApplication::removeTranslator(&m_translator);
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
    }
    // The tests call this before they build a dialog, since the dialog's texts, limits and
    // conversions are checked against the units chosen here.
    void units(int temperature, int length)
    {
        InternationalSetting settings;
        settings.setTempUnit(InternationalSetting::TempUnitEnum(temperature));
        settings.setLengthUnit(InternationalSetting::MetricSystemEnum(length));
    }
    // Builds an input that passes the checks on confirm as it stands, so a tip can be traced to
    // the one field a test edits. The threshold 50 lies inside the camera range 30..120. Id 0
    // stands for the global rule; for id 1 the name becomes "R1", which is also in the rule list
    // under the same id, while "R2" is there as a foreign name to collide with.
    static RuleSettingInput input(int id, bool offline)
    {
        RuleSettingInput in;
        in.ruleId = id;
        in.ruleType = 4;
        in.name = id == 0 ? QStringLiteral("Global") : QStringLiteral("R%1").arg(id);
        in.colour = 0xFFFF0000;
        in.emissivity = 0.95f;
        in.distance = 1;
        in.reflectedTemperature = 20;
        in.alarmType = 1;
        in.alarmThreshold = 50;
        in.cameraRangeLow = 30;
        in.cameraRangeHigh = 120;
        in.ambientTemperature = 25;
        in.humidity = 60;
        in.offline = offline;
        in.rules = {{0, {QStringLiteral("Global"), 0}}, {1, {QStringLiteral("R1"), 0}}, {2, {QStringLiteral("R2"), 0}}};
        return in;
    }
    // Hands the caller a dialog that is already on screen. The wait matters because isVisible() on
    // a field is true just when its window is shown too, and the tests read row visibility that
    // way. A timeout is recorded as a failure, but the dialog is still returned.
    std::unique_ptr<RuleSettingDialog> dialog(const RuleSettingInput& in)
    {
        auto result = std::make_unique<RuleSettingDialog>();
        result->setRuleInput(in);
        result->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(result.get(), 5000));
        return result;
    }
    // Confirms; answers the tip shown (empty when the dialog closed).
    static QString confirm(RuleSettingDialog& d)
    {
        // A tip left from an earlier confirm would otherwise be read as the answer to this one.
        QToolTip::hideText();
        // The same dialog may be confirmed several times. Resetting the result first means that
        // Accepted below can come from this accept() alone.
        d.setResult(QDialog::Rejected);
        d.accept();
        if (d.result() == QDialog::Accepted)
            return QString();
        // Three outcomes stay apart: accepted gives an empty string, refused with a tip gives its
        // text, and refused in silence gives "(no tip)", which matches no expected text.
        return QToolTip::isVisible() ? QToolTip::text() : QStringLiteral("(no tip)");
    }

    QTemporaryDir m_home;
    RangeTranslator m_translator;
};

// The bounds shown fit -100 and 1000 degrees C under the factor 1.7999267578125 that
// ValuesComeBackInCelsiusAndMetres also uses: -100 * 1.7999267578125 + 32 = -147.993, printed as
// -148.0, and 1000 gives 1831.927, printed as 1831.9.
TEST_F(RuleSettingTest, FahrenheitOfflineChecks)
{
    units(InternationalSetting::Fahrenheit, InternationalSetting::Metre);
    auto d = dialog(input(1, true));
    EXPECT_EQ(d->refTempEdit()->toolTip(), "-148.0 .. 1831.9");
    d->thresholdEdit()->setText("100"); // 37.8 degrees C: inside 30..120

    struct Case
    {
        QString reflected;
        QString tip;
    };
    // The printed lower bound is rounded, so typing -148.0 lands just below the exact -147.993 and
    // is refused, while -147.9 is accepted. The refused case comes first because the same dialog
    // serves both and has to stay open for the second.
    for (const Case& c : {Case{"-148.0", "The value is out of range"}, Case{"-147.9", ""}}) {
        d->refTempEdit()->setText(c.reflected);
        EXPECT_EQ(confirm(*d), c.tip) << c.reflected.toStdString();
    }
}

// Each case changes one thing in a valid input and names the tip expected, with an empty tip for
// an accepted dialog. Celsius and metres keep the typed numbers directly comparable with those of
// input().
TEST_F(RuleSettingTest, ChecksInTheirOrder)
{
    units(InternationalSetting::Celsius, InternationalSetting::Metre);
    struct Case
    {
        const char* name;
        bool offline;
        std::function<void(RuleSettingDialog&)> edit;
        QString tip;
    };
    // The offline flag decides which limits the threshold meets. With it off, 1000 passes and 1001
    // does not, although the camera range ends at 120. With it on, the camera range 30..120
    // counts: 25 is refused and 30, the bound itself, is accepted.
    const Case cases[] = {
        {"threshold 1001 on a radiometric picture", false, [](RuleSettingDialog& d) { d.thresholdEdit()->setText("1001"); },
         "The value is out of range"},
        {"threshold 1000 on a radiometric picture", false, [](RuleSettingDialog& d) { d.thresholdEdit()->setText("1000"); }, ""},
        {"threshold below the camera range", true, [](RuleSettingDialog& d) { d.thresholdEdit()->setText("25"); },
         "The value is out of range"},
        {"threshold at the camera range", true, [](RuleSettingDialog& d) { d.thresholdEdit()->setText("30"); }, ""},
        {"alarm off ignores the threshold", true,
         [](RuleSettingDialog& d) {
             // Index 0 switches the alarm off. The threshold 5 lies below the camera range's 30
             // and would be refused with the alarm on.
             d.alarmTypeComboBox()->setCurrentIndex(0);
             d.thresholdEdit()->setText("5");
         },
         ""},
        {"empty emissivity", true, [](RuleSettingDialog& d) { d.emissivityComboBox()->lineEdit()->clear(); }, "This field cannot be empty"},
        {"empty name", true, [](RuleSettingDialog& d) { d.nameEdit()->clear(); }, "This field cannot be empty"},
        {"name of spaces", true, [](RuleSettingDialog& d) { d.nameEdit()->setText("   "); }, "The name cannot be only spaces"},
        {"another rule's name", true, [](RuleSettingDialog& d) { d.nameEdit()->setText("R2"); },
         "Another rule already has this name"},
        {"own name", true, [](RuleSettingDialog& d) { d.nameEdit()->setText(" R1 "); }, ""},
    };
    // A new dialog per case keeps one edit from leaking into the next. The last name case passes
    // because the blanks around " R1 " do not count and a rule does not collide with its own entry
    // in the list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = dialog(input(1, c.offline));
        c.edit(*d);
        EXPECT_EQ(confirm(*d), c.tip);
        // After a refusal the user must still be able to correct the field, so the window may not
        // close.
        if (!c.tip.isEmpty())
            EXPECT_TRUE(d->isVisible()) << "the dialog stays open";
    }

    // The global rule also has humidity and ambient temperature to check, which the cases above,
    // built for rule 1, do not reach.
    auto global = dialog(input(0, true));
    global->humidityEdit()->clear();
    EXPECT_EQ(confirm(*global), "This field cannot be empty");
    // Humidity is filled again so that the next tip can come from the ambient temperature alone.
    global->humidityEdit()->setText("60");
    global->enviroTempEdit()->setText("101");
    EXPECT_EQ(confirm(*global), "The value is out of range");
}

// Edits one field in the user's unit and reads values() without confirming, so the conversion is
// tested apart from the range checks.
TEST_F(RuleSettingTest, ValuesComeBackInCelsiusAndMetres)
{
    struct Case
    {
        int temperature;
        int length;
        std::function<void(RuleSettingDialog&)> edit;
        std::function<void(const RuleSettingValues&)> check;
    };
    // Worked results: 30 ft * 0.3048 = 9.144 m; 300 K - 273.14990234375 = 26.85009765625 degrees
    // C; 212 degrees F gives 180 / 1.7999267578125, about 100.004 and not exactly 100. The
    // expected values carry these constants, so rounder ones such as 273.15 or 1.8 would not
    // match.
    const Case cases[] = {
        {InternationalSetting::Celsius, InternationalSetting::Foot,
         [](RuleSettingDialog& d) { d.distanceEdit()->setText("30"); },
         [](const RuleSettingValues& v) { EXPECT_FLOAT_EQ(v.distance, 9.144f); }},
        {InternationalSetting::Kelvin, InternationalSetting::Metre,
         [](RuleSettingDialog& d) { d.refTempEdit()->setText("300"); },
         [](const RuleSettingValues& v) { EXPECT_FLOAT_EQ(v.reflectedTemperature, 26.85009765625f); }},
        {InternationalSetting::Celsius, InternationalSetting::Metre,
         [](RuleSettingDialog& d) {
             // Searching by the ending keeps the test independent of the preset's name and place
             // in the list. The field shows 0.91, yet values() returns 0.911, so the number comes
             // from the chosen preset and not from the visible text.
             const int preset = d.emissivityComboBox()->findText("(0.91)", Qt::MatchEndsWith);
             d.emissivityComboBox()->setCurrentIndex(preset);
             EXPECT_EQ(d.emissivityComboBox()->lineEdit()->text(), "0.91");
         },
         [](const RuleSettingValues& v) { EXPECT_FLOAT_EQ(v.emissivity, 0.911f); }},
        {InternationalSetting::Fahrenheit, InternationalSetting::Metre,
         [](RuleSettingDialog& d) { d.enviroTempEdit()->setText("212"); },
         [](const RuleSettingValues& v) { EXPECT_FLOAT_EQ(v.ambientTemperature, float((212 - 32) / 1.7999267578125)); }},
    };
    for (const Case& c : cases) {
        units(c.temperature, c.length);
        // The global rule is used because it is the one that shows the ambient temperature row,
        // which the last case edits.
        auto d = dialog(input(0, true));
        c.edit(*d);
        const RuleSettingValues v = d->values();
        c.check(v);
        // The name and the alarm type were not edited and must come through unchanged.
        EXPECT_EQ(v.name, "Global");
        EXPECT_EQ(v.alarmType, 1);
    }
}

TEST_F(RuleSettingTest, RowsPerRule)
{
    units(InternationalSetting::Celsius, InternationalSetting::Metre);
    auto global = dialog(input(0, true));
    EXPECT_TRUE(global->enviroTempEdit()->isVisible());
    EXPECT_TRUE(global->humidityEdit()->isVisible());
    EXPECT_TRUE(global->nameEdit()->isReadOnly());
    EXPECT_FALSE(global->colorView()->isVisible());
    EXPECT_FALSE(global->phaseComboBox()->isVisible()) << "not in tool mode";
    EXPECT_FALSE(global->phaseComboBox()->isEnabled()) << "phase limit 0";

    // A measuring rule on a radiometric picture, in contrast to the global one above: it has a
    // colour to choose and no ambient row. Its colour is one of the palette's, the ninth swatch in
    // SwatchesWrapAtTheViewWidth.
    auto rule = input(1, false);
    rule.ruleType = 2;
    rule.colour = 0xFF00B2F6;
    auto other = dialog(rule);
    EXPECT_TRUE(other->colorView()->isVisible());
    EXPECT_FALSE(other->enviroTempEdit()->isVisible());
    EXPECT_EQ(other->selectedColor(), 0xFF00B2F6u);
    EXPECT_FALSE(other->refTempEdit()->isEnabled()) << "parameters of a radiometric picture are fixed";
    for (int i = 0; i < 7; ++i) {
        const auto* model = other->alarmTypeComboBox()->model();
        EXPECT_TRUE(model->flags(model->index(i, 0)) & Qt::ItemIsEnabled) << i;
    }
    EXPECT_TRUE(other->thresholdEdit()->isVisible());
    // The threshold row follows the alarm type at once: index 0 hides it and another type brings
    // it back.
    other->alarmTypeComboBox()->setCurrentIndex(0);
    EXPECT_FALSE(other->thresholdEdit()->isVisible());
    other->alarmTypeComboBox()->setCurrentIndex(3);
    EXPECT_TRUE(other->thresholdEdit()->isVisible());

    other->nameEdit()->clear();
    // Typed key by key, because QLineEdit applies input filtering to typing and not to setText().
    // The colon and the question mark are dropped singly, and the letters around them stay.
    QTest::keyClicks(other->nameEdit(), "a:b?c");
    EXPECT_EQ(other->nameEdit()->text(), "abc");
    // Fills the name to its limit of 32 characters, so one more typed character must have no
    // effect.
    other->nameEdit()->setText(QString(32, 'x'));
    QTest::keyClicks(other->nameEdit(), "y");
    EXPECT_EQ(other->nameEdit()->text(), QString(32, 'x'));
}

// Swatches are 16 wide at a pitch of 24 after a margin of 8. In a view of 200 the eighth starts at
// 8 + 24 * 7 = 176 and ends at 192; a ninth would end at 216, so it opens the second row at y = 8
// + 24 = 32.
TEST_F(RuleSettingTest, SwatchesWrapAtTheViewWidth)
{
    units(InternationalSetting::Celsius, InternationalSetting::Metre);
    auto d = dialog(input(1, true));
    d->colorView()->setFixedWidth(200);
    // Paints at once instead of waiting for the event loop, as the positions are read straight
    // after.
    d->repaint();
    // Ascending order lists the bottom item first, which for equal siblings is the order of
    // insertion. The default, descending, would reverse the indexes used below.
    const QList<QGraphicsItem*> swatches = d->colorScene()->items(Qt::AscendingOrder);
    ASSERT_EQ(swatches.size(), 12);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(swatches.at(i)->pos(), QPointF(8 + 24 * i, 8)) << i;
    EXPECT_EQ(swatches.at(8)->pos(), QPointF(8, 32));

    // Ensures that the selection found afterwards stems from the click.
    d->colorScene()->clearSelection();
    QGraphicsItem* ninth = swatches.at(8);
    // A graphics view receives the mouse on its viewport, and mapFromScene() yields viewport
    // coordinates, so the two belong together.
    QTest::mouseClick(d->colorView()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      d->colorView()->mapFromScene(ninth->sceneBoundingRect().center()));
    EXPECT_TRUE(ninth->isSelected());
    EXPECT_EQ(d->values().colour, 0xFF00B2F6u);
}

} // namespace
