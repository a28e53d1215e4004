// The temperature-difference table's panel over the panel harness: the warning values a new
// table receives, the gears loaded from a table and from a chosen picture, the title edits and
// their validator, the unit heading, the font rows and the notification of the result tables
// that follow the table.
#include "app/control/material/irtakedmaterial.h"
#include "app/ui/ExportReport/configUI/panels/tempdifftableconfigui.h"
#include "app/ui/ExportReport/configUI/rows/fontstylewidget.h"
#include "app/ui/ExportReport/configUI/rows/relatedpicselectwidget.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "app/ui/ExportReport/reportCell/tempdifftableitem.h"
#include "app/ui/publicWidget/TempDiffWarnSettingWidget/tempdiffwarnsettingwidget.h"
#include "core/app/tserver.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/support/report/panelharness.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QRegExpValidator>
#include <QTest>
#include <QTranslator>

namespace {

using namespace Tarvik;

// Returns null when the cell's panel is of another type. A test that changes the table between two
// showings first takes the panel down with setConfigUI(nullptr), so that the next showing fills
// the form from the changed table.
TempDiffTableConfigUI* showPanel(PanelTest::PanelHarness& harness, ReportCellItem* cell)
{
    harness.area()->setConfigUI(cell->configUI());
    return dynamic_cast<TempDiffTableConfigUI*>(cell->configUI());
}

// Row 0 holds the titles and row 1 the ranges made from the gear limits.
QStringList rowTexts(const TempDiffTableItem* table, int row)
{
    QStringList texts;
    for (int column = 0; column < 4; ++column)
        texts.append(table->cellData(row, column, TableCellGrid::TextRole).toString());
    return texts;
}

// The three editable gears are at indexes 1 to 3, hence mid(1, 3) in the tests. Spin box i
// therefore matches index i + 1: with 0, 5, 15, 30 the spin box 1 shows 15.
QList<double> gearValues(const TempDiffTableConfigUI* panel)
{
    return panel->form().pTempDiffSettingWidget->gearTemperatures();
}

// Counts the notifications of the table it observes.
class ObserverSpy : public IObserver<TempDiffTableItem>
{
public:
    void update(TempDiffTableItem*) override { ++updates; }
    int updates = 0;
};

// The heading's text with the unit symbol (a text of the test's own over the program's English texts).
class HeadingTexts : public QTranslator
{
public:
    // Installed for the object's lifetime only, so the other tests keep the program's own texts.
    HeadingTexts() { QCoreApplication::installTranslator(this); }
    ~HeadingTexts() override { QCoreApplication::removeTranslator(this); }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QByteArray(context) == "TempDiffTableConfigUI" && QByteArray(source) == "TemperatureDifferencUERjilvX")
            return QStringLiteral("Gears (%1)");
        // A null string means "no translation here", so Qt goes on to the other translators and
        // finally to the source text.
        return QString();
    }
};

TEST(TempDiffTablePanel, ANewTableReceivesTheDefaultGearsAndATableItsOwn)
{
    PanelTest::PanelHarness harness(1);
    auto* table = new TempDiffTableItem(64, 1);
    harness.place(table, 1);
    // The empty list is the precondition: the panel writes its default gears only into a table
    // that has none, as the second half of the test shows.
    ASSERT_TRUE(table->rangeList().isEmpty());
    ObserverSpy observer;
    // Attached before the panel is shown, so the notification caused by writing the defaults is
    // counted.
    table->ISubject<TempDiffTableItem>::attach(&observer);
    TempDiffTableConfigUI* panel = showPanel(harness, table);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(table->rangeList(), QList<double>({0, 20, 40, 70, 21474836.47}));
    // Five limits make four columns. The outer two limits do not appear in the texts: the first
    // column reads only "<20.0" and the last only ">70.0".
    EXPECT_EQ(rowTexts(table, 1), QStringList({"<20.0", "20.0 - 40.0", "40.0 - 70.0", ">70.0"}));
    EXPECT_EQ(observer.updates, 1);

    // A table's own list: its gears show in the fields.
    harness.area()->setConfigUI(nullptr);
    table->setRangeList({0, 5, 15, 30, 200});
    panel = showPanel(harness, table);
    const Ui_TempDiffTableConfigUI& form = panel->form();
    EXPECT_EQ(gearValues(panel).mid(1, 3), QList<double>({5, 15, 30}));
    EXPECT_DOUBLE_EQ(form.pTempDiffSettingWidget->gearSpinBox(1)->value(), 15);
    // Showing the panel only reads an existing list; even the last limit of 200, which has no
    // field of its own, is kept.
    EXPECT_EQ(table->rangeList(), QList<double>({0, 5, 15, 30, 200}));

    // A gear change: the list, row 1 and one notification.
    observer.updates = 0;
    QDoubleSpinBox* first = form.pTempDiffSettingWidget->gearSpinBox(0);
    first->setValue(7.5);
    // setValue() does not emit editingFinished(), which Qt sends on Enter or loss of focus, so the
    // test emits it to stand for the end of the user's input.
    emit first->editingFinished();
    // The whole list is built anew from the fields, so the table's own last limit of 200 gives way
    // to the one used with the default gears.
    EXPECT_EQ(table->rangeList(), QList<double>({0, 7.5, 15, 30, 21474836.47}));
    EXPECT_EQ(rowTexts(table, 1), QStringList({"<7.5", "7.5 - 15.0", "15.0 - 30.0", ">30.0"}));
    EXPECT_EQ(observer.updates, 1);
    // The observer is declared after the harness and so destroyed before it. Detaching here keeps
    // the table from holding a pointer to a dead object.
    table->ISubject<TempDiffTableItem>::detach(&observer);

    // The swatches in the level colours, each 12 x 12 at its place.
    const QList<QLabel*> swatches = {form.label_g, form.label_b, form.label_y, form.label_r};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(swatches[i]->geometry(), QRect(10, 20 + 40 * i, 12, 12));
        // A label paints its palette's Window colour only with autoFillBackground set, so the flag
        // and the colour are needed together.
        EXPECT_TRUE(swatches[i]->autoFillBackground());
        EXPECT_EQ(swatches[i]->palette().color(QPalette::Window), TempDiffTableConfigUI::swatchColors().at(i));
    }
    EXPECT_EQ(TempDiffTableConfigUI::swatchColors().at(3), QColor(232, 17, 35));
}

TEST(TempDiffTablePanel, TitlesTakeOnlyValidTextsAndOnlyFourMakeTheEdits)
{
    PanelTest::PanelHarness harness(1);
    auto* table = new TempDiffTableItem(64, 1);
    harness.place(table, 1);
    // Three titles do not match the four columns, so the edits stay empty and get no validator.
    table->setTitleList({"A", "B", "C"});
    TempDiffTableConfigUI* panel = showPanel(harness, table);
    for (BrixControl::CFixedContentLineEdit* edit : panel->form().titleEdits()) {
        EXPECT_TRUE(edit->text().isEmpty());
        EXPECT_EQ(edit->validator(), nullptr);
    }
    harness.area()->setConfigUI(nullptr);

    table->setTitleList({"Ok", "Watch", "Plan", "Now"});
    panel = showPanel(harness, table);
    const QList<BrixControl::CFixedContentLineEdit*> edits = panel->form().titleEdits();
    ASSERT_EQ(edits.size(), 4);
    EXPECT_EQ(edits[2]->text(), QStringLiteral("Plan"));
    EXPECT_EQ(edits[2]->toolTip(), QStringLiteral("Plan"));
    EXPECT_EQ(edits[3]->validator(), panel->titleValidator());
    EXPECT_EQ(edits[3]->geometry(), QRect(40, 130, 160, 24));

    // 32 characters go in, the 33rd not; allowed punctuation and CJK pass, others not.
    BrixControl::CFixedContentLineEdit* edit = edits[1];
    // "Watch" has to go first, or its five characters would count towards the 32.
    edit->clear();
    // Typed key by key because QLineEdit applies its validator to typed input but not to
    // setText().
    QTest::keyClicks(edit, QString(33, QLatin1Char('x')));
    EXPECT_EQ(edit->text().size(), 32);
    // validate() takes the text and the position by non-const reference, so both need to be
    // variables.
    int pos = 0;
    // 23 characters in all, so the length limit plays no part and only the character set is
    // tested.
    QString text = QStringLiteral("Hot (~5%) #1 @$-_^!{}.") + QChar(0x4E2D);
    EXPECT_EQ(panel->titleValidator()->validate(text, pos), QValidator::Acceptable);
    text = QStringLiteral("a/b");
    EXPECT_EQ(panel->titleValidator()->validate(text, pos), QValidator::Invalid);
    // U+00E9 is an accented Latin letter, so the validator does not accept letters in general
    // beyond the CJK ones.
    text = QString(QChar(0x00E9));
    EXPECT_EQ(panel->titleValidator()->validate(text, pos), QValidator::Invalid);

    // Emptied titles are written too.
    edit->clear();
    // clear() does not end the editing, so the signal that makes the panel write the titles is
    // sent by hand.
    emit edit->SignalEditingFinished(QString());
    EXPECT_EQ(table->judgmentTexts(), QStringList({"Ok", "", "Plan", "Now"}));
    EXPECT_EQ(rowTexts(table, 0), QStringList({"Ok", "", "Plan", "Now"}));
    EXPECT_TRUE(edit->toolTip().isEmpty());
}

TEST(TempDiffTablePanel, AUnitChangeRewritesOnlyTheHeadingWhileShown)
{
    // Declared before the harness, so the translator is in place when the form is built and is
    // removed only after the harness is gone.
    HeadingTexts texts;
    PanelTest::PanelHarness harness(1);
    auto* table = new TempDiffTableItem(64, 1);
    harness.place(table, 1);
    table->setRangeList({0, 5, 15, 30, 200});
    TempDiffTableConfigUI* panel = showPanel(harness, table);
    TServer* app = applicationPointer();
    ASSERT_NE(app, nullptr);
    BrixControl::CLabel* heading = panel->form().label;
    // The expected symbol comes from the current setting, so the test does not depend on the unit
    // configured where it runs.
    EXPECT_EQ(heading->text(), QStringLiteral("Gears (%1)").arg(temperatureUnitSymbol(InternationalSetting().tempUnit())));
    // The stored unit setting is not changed here; the heading is expected to follow the new unit
    // given in the signal's second argument.
    emit app->signalTempUnitChanged(InternationalSetting::Celsius, InternationalSetting::Fahrenheit);
    EXPECT_EQ(heading->text(), QStringLiteral("Gears (%1)").arg(temperatureUnitSymbol(2)));
    // The limits are not converted: the table and the fields keep the same numbers, and only the
    // symbol in the heading differs.
    EXPECT_EQ(table->rangeList(), QList<double>({0, 5, 15, 30, 200}));
    EXPECT_EQ(gearValues(panel).mid(1, 3), QList<double>({5, 15, 30}));

    // Taken down, the panel is no longer connected to the unit signal (the first disconnect
    // finds the panel's connection, after clearUi there is none to find).
    harness.area()->setConfigUI(nullptr);
    EXPECT_EQ(panel->form().label, nullptr);
    EXPECT_FALSE(QObject::disconnect(app, &TServer::signalTempUnitChanged, panel, &TempDiffTableConfigUI::onTempUnitChanged));
    showPanel(harness, table);
    // Showing the panel connects it again. disconnect() returns true only if it found a
    // connection, and it also breaks it, so this check has to come last.
    EXPECT_TRUE(QObject::disconnect(app, &TServer::signalTempUnitChanged, panel, &TempDiffTableConfigUI::onTempUnitChanged));
}

TEST(TempDiffTablePanel, AChosenPictureLinksTheTableAndGivesItsValuesToTheGears)
{
    PanelTest::PanelHarness harness(2);
    // A picture cell without material: it has no picture-wide values.
    auto* bare = new RadiometricCellItem(10, 8);
    // Placed before the panel is shown, so that its picture selector can offer the cell.
    harness.place(bare, 0);
    auto* table = new TempDiffTableItem(64, 1);
    harness.place(table, 1);
    table->setRangeList({0, 5, 15, 30, 200});
    TempDiffTableConfigUI* panel = showPanel(harness, table);
    RelatedPicSelectWidget* selector = panel->form().pRelatedPicSelectWidget;
    // findData() compares the stored pointers and returns -1 when nothing matches, so the index is
    // checked before it is used.
    const int bareIndex = selector->findData(QVariant::fromValue(bare));
    ASSERT_GE(bareIndex, 0);
    panel->onRelatedPicSelected(bareIndex);
    // The link is made even though the cell has no values to give; the gears then keep the table's
    // limits.
    EXPECT_EQ(table->linkedCell(), bare);
    EXPECT_EQ(gearValues(panel).mid(1, 3), QList<double>({5, 15, 30}));

    // The second picture's own values, read from its material.
    RadiometricCellItem* picture = harness.pictures().at(1);
    auto* material = dynamic_cast<IRTakedMaterial*>(picture->material());
    ASSERT_NE(material, nullptr);
    GlobalTempParam reference;
    material->getGlobalTempParam(reference);
    const int index = selector->findData(QVariant::fromValue(picture));
    ASSERT_GE(index, 0);
    panel->onRelatedPicSelected(index);
    EXPECT_EQ(table->linkedCell(), picture);
    const QList<double> gears = gearValues(panel);
    // The tolerance of half a hundredth lets through a value that was rounded to two decimals on
    // its way into a field.
    EXPECT_NEAR(gears.at(1), reference.alarmLevel1, 0.005);
    EXPECT_NEAR(gears.at(2), reference.alarmLevel2, 0.005);
    EXPECT_NEAR(gears.at(3), reference.alarmLevel3, 0.005);
    // Guards the test itself: if the picture's levels equalled the table's limits, the checks
    // above would pass without anything having been transferred.
    EXPECT_NE(gears.mid(1, 3), QList<double>({5, 15, 30}));

    // An index without a picture changes nothing.
    panel->onRelatedPicSelected(99);
    EXPECT_EQ(table->linkedCell(), picture);
}

TEST(TempDiffTablePanel, FontRowsReachTheTableAndOtherKindsAreIgnored)
{
    PanelTest::PanelHarness harness(1);
    auto* table = new TempDiffTableItem(64, 1);
    harness.place(table, 1);
    TempDiffTableConfigUI* panel = showPanel(harness, table);
    // The value's meaning depends on the kind: a bool for bold, a number for the size, a colour
    // for the text colour.
    panel->onFontChanged(FontChangeType::BoldChanged, true);
    EXPECT_TRUE(table->tableTextBold());
    panel->onFontChanged(FontChangeType::SizeChanged, 41);
    EXPECT_EQ(table->tableTextSize(), 41);
    panel->onFontChanged(FontChangeType::ColorChanged, QColor(10, 20, 30));
    EXPECT_EQ(table->textColor(), QColor(10, 20, 30));
    // A kind that none of the three rows above uses. The 12 would show up as the text size if it
    // were taken for a size change, so all three properties are checked to be as before.
    panel->onFontChanged(static_cast<FontChangeType>(3), 12);
    EXPECT_TRUE(table->tableTextBold());
    EXPECT_EQ(table->tableTextSize(), 41);
    EXPECT_EQ(table->textColor(), QColor(10, 20, 30));

    // A panel over a foreign cell builds the form and fills nothing.
    RadiometricCellItem foreign(10, 8);
    // The cell is not a temperature-difference table, so the gear and font slots called below have
    // no table to write to and must simply return.
    TempDiffTableConfigUI stray(&foreign);
    QWidget container;
    stray.setupUi(&container);
    EXPECT_NE(stray.form().pTempDiffSettingWidget, nullptr);
    EXPECT_TRUE(stray.form().lineEdit_g->text().isEmpty());
    stray.onGearTempChanged();
    stray.onFontChanged(FontChangeType::SizeChanged, 12);
    // Taken down before the container, which is destroyed ahead of the panel at the end of the
    // scope.
    stray.clearUi(&container);
}

} // namespace
