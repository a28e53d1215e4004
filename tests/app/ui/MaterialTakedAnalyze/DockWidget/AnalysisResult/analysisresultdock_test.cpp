// The analysis result dock over generated materials: its empty state, the section buttons,
// the result tables, the gear colours, selection, the difference menu, the diagnosis level,
// coalesced refreshes and the recording lock.
#include "tests/app/ui/MaterialTakedAnalyze/DockWidget/AnalysisResult/analysisresult_fixture.h"

#include "app/control/material/offlinepictakedmaterial.h"
#include "app/ui/publicWidget/TempDiffWarnSettingWidget/tempdiffwarnsettingwidget.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/AnalysisResult/analysisresultwidgets.h"
#include "core/app/tserver.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixmessages.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/brixcontrol/brixviews.h"

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QStandardItemModel>
#include <QTest>
#include <QTranslator>
#include <QWheelEvent>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

using namespace Tarvik;
using namespace AnalysisResultFixture;

namespace {

// Gives each test a fresh picture dock, a fresh model and known units. A test passes a generated
// material through show(), which hands it to the model and waits for the posted refreshes, and
// then reads the dock's widgets and item models. The expected texts are written in degrees Celsius
// and square metres, so the units must not depend on what ran before.
class AnalysisResultDockTest : public ::testing::Test
{
protected:
    // The units are set before the dock is built, so whatever it reads while building or
    // refreshing is already in the expected units. The object name comes before the model because
    // the dock behaves differently by name, as the difference menu test shows.
    void SetUp() override
    {
        units = std::make_unique<ScopedUnits>(InternationalSetting::Celsius, InternationalSetting::SquareMetre);
        dock = std::make_unique<AnalysisResultDock>();
        dock->setObjectName(QString::fromLatin1(AnalysisResultDock::kPictureDockName));
        dock->resize(400, 760);
        model = std::make_unique<MainTakedMaterialModel>();
        dock->setMainTakedMaterialModel(model.get());
    }
    // The dock goes first, while the model it was given as a plain pointer still exists; left to
    // the members' own destruction the model would go first, being declared last. Posts still
    // waiting are then run out here, so that none of them falls into the next test. The units come
    // last, since their destructor writes the defaults back.
    void TearDown() override
    {
        dock.reset();
        model.reset();
        EXPECT_TRUE(drainPosts(1));
        units.reset();
    }

    // Only the form structure is const here. The widgets behind its pointers are not, so tests can
    // click, select and set values through it.
    const Ui_AnalysisResultDock& ui() const { return dock->ui(); }
    // The rule table's header as the style draws it with its font, at least the form's 22.
    int headerHeight() const
    {
        // A style hint of 19 px gives 22 and one of 25 px gives 25. The expected table heights add
        // this to the rows, so they hold with any style or font.
        return std::max(22, ui().ThermReusltView->horizontalHeader()->sizeHint().height());
    }
    // Gives one text for every row, from the top down in the table's present order. A missing item
    // yields an empty text instead of being skipped, so positions in the list stay equal to row
    // numbers.
    QStringList column(QStandardItemModel* m, int c) const
    {
        QStringList texts;
        for (int r = 0; r < m->rowCount(); ++r)
            texts << (m->item(r, c) ? m->item(r, c)->text() : QString());
        return texts;
    }

    // Held by pointer so that a test can end these units early and set others, and so that
    // TearDown decides the order in which the three objects go.
    std::unique_ptr<ScopedUnits> units;
    std::unique_ptr<AnalysisResultDock> dock;
    std::unique_ptr<MainTakedMaterialModel> model;
};

TEST_F(AnalysisResultDockTest, StartsEmptyAndNoWheelOrKeyChangesAnything)
{
    // The dock has not been shown yet, so isVisible() would be false for every child and prove
    // nothing. isHidden() tells whether the section itself was hidden.
    for (QWidget* section : {ui().resultWidget, ui().ruleAreaWidget, ui().thermParamWidget, ui().IRWidget,
                             ui().ruleThermParamWidget, ui().pDiagnosisResultWidget})
        EXPECT_TRUE(section->isHidden()) << section->objectName().toStdString();
    EXPECT_EQ(dock->ruleModel()->rowCount(), 0);
    EXPECT_EQ(dock->areaModel()->rowCount(), 0);
    EXPECT_EQ(dock->tempDiffModel()->rowCount(), 0);
    EXPECT_EQ(dock->ruleModel()->columnCount(), 4);
    EXPECT_EQ(ui().ThermReusltView->horizontalHeader()->sectionSize(0), 93);
    EXPECT_EQ(ui().DistStackedWidget->count(), 2);
    EXPECT_EQ(ui().pDiagnosisResultComboBox->count(), 6);

    // The empty dock draws its own dark ground, whatever the window's dock area is, also when
    // the program's style sheet is in effect and the dock is handed to a dock widget after it
    // was built (a style sheet re-polish puts back the palettes the widgets had before).
    {
        // The style sheet belongs to the whole application, so the one in effect is kept and put
        // back below; otherwise it would also style the docks of later tests.
        const QString previousSheet = qApp->styleSheet();
        qApp->setStyleSheet(QStringLiteral("QLabel { background: transparent; }"));
        QDockWidget lightArea;
        QPalette light = lightArea.palette();
        // Both background roles are made light so that any part the dock leaves unpainted shows up
        // as a light pixel in the picture taken below.
        light.setColor(QPalette::Window, QColor(0xef, 0xef, 0xef));
        light.setColor(QPalette::Base, QColor(0xfa, 0xfa, 0xfa));
        lightArea.setPalette(light);
        lightArea.setAutoFillBackground(true);
        lightArea.setTitleBarWidget(new QWidget);
        lightArea.resize(400, 600);
        lightArea.setWidget(dock.get());
        lightArea.show();
        const QImage ground = lightArea.grab().toImage();
        // Within the form and below it, down to the lower edge.
        for (const QPoint& at : {QPoint(200, 20), QPoint(200, 300), QPoint(200, 590)})
            EXPECT_EQ(QColor(ground.pixel(at)).name().toStdString(), "#20252d") << at.y();
        // The dock widget became the parent of the dock and would delete it at the end of this
        // block, while the unique_ptr owns it too. Taking the parent away leaves one owner.
        dock->setParent(nullptr);
        qApp->setStyleSheet(previousSheet);
    }

    // Changing the parent hid the dock, so it has to be shown again before it gets events as a
    // visible widget.
    dock->show();
    const QList<QAbstractSpinBox*> spinBoxes = dock->findChildren<QAbstractSpinBox*>();
    const QList<QComboBox*> comboBoxes = dock->findChildren<QComboBox*>();
    // Without these lower bounds the loops below would pass without checking anything if the
    // fields were no longer found.
    ASSERT_GE(spinBoxes.size(), 10);
    ASSERT_GE(comboBoxes.size(), 4);
    for (QComboBox* box : comboBoxes) {
        // Index 1 needs a neighbour on both sides, so that a wheel step in either direction could
        // change it. A box with no entries gets three and one with two ends up with five; boxes
        // that already have three or more keep their own.
        if (box->count() < 3)
            box->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        box->setCurrentIndex(1);
    }
    std::map<QObject*, QString> before;
    for (QAbstractSpinBox* box : spinBoxes) {
        // The middle of the range leaves room for a step both ways. At the maximum, a wheel step
        // up would be clamped and go unnoticed; with a range of 0 to 100 the field stands at 50.
        if (auto* d = qobject_cast<QDoubleSpinBox*>(box))
            d->setValue((d->minimum() + d->maximum()) / 2);
        if (auto* s = qobject_cast<QSpinBox*>(box))
            s->setValue((s->minimum() + s->maximum()) / 2);
        // The text is recorded after the value was set, so rounding to the field's decimals is
        // already part of the comparison.
        before[box] = box->text();
    }
    // Sends one wheel notch upwards (an angle delta of 120) to the middle of the widget.
    // sendEvent() delivers it before returning, so the caller can compare the value straight away
    // without running the event loop.
    const auto wheel = [](QWidget* target) {
        const QPoint centre = target->rect().center();
        QWheelEvent event(centre, target->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    };
    for (QAbstractSpinBox* box : spinBoxes) {
        wheel(box);
        EXPECT_EQ(box->text(), before[box]) << box->objectName().toStdString();
    }
    for (QComboBox* box : comboBoxes) {
        wheel(box);
        EXPECT_EQ(box->currentIndex(), 1) << box->objectName().toStdString();
    }

    ASSERT_TRUE(show(*model, rulesMaterial()));
    // The material gives four rows, so from row 0 the Down key has a row to move to. The selection
    // has to stay the same after both keys, which means the table does not follow the keyboard.
    ui().ThermReusltView->selectRow(0);
    const QModelIndexList selected = ui().ThermReusltView->selectionModel()->selectedRows();
    QTest::keyClick(ui().ThermReusltView, Qt::Key_Down);
    QTest::keyClick(ui().ThermReusltView, Qt::Key_End);
    EXPECT_EQ(ui().ThermReusltView->selectionModel()->selectedRows(), selected);
}

// The button's signal carries the new state, false once folded and true once expanded, and the
// tool tip names what the next click will do.
TEST_F(AnalysisResultDockTest, SectionButtonCollapsesOnlyItsContent)
{
    ASSERT_TRUE(show(*model, rulesMaterial()));
    dock->show();
    CIconToolButtonEx* button = ui().toolButtonRes;
    QSignalSpy clicked(button, &CIconToolButtonEx::signalBtnClicked);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Fold"));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_FALSE(clicked.at(0).at(0).toBool());
    EXPECT_EQ(button->toolTip(), QStringLiteral("Expand"));
    // The content must be hidden itself, while the title and the section around it stay visible.
    // isVisible() also needs every parent to be shown, which is why the dock is shown first. The
    // last check of this group looks at another section, which must not fold along.
    EXPECT_TRUE(ui().resultContent->isHidden());
    EXPECT_TRUE(ui().resultTitle->isVisible());
    EXPECT_TRUE(ui().resultWidget->isVisible());
    EXPECT_TRUE(ui().thermParamContent->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(clicked.at(1).at(0).toBool());
    EXPECT_FALSE(ui().resultContent->isHidden());
    EXPECT_EQ(button->toolTip(), QStringLiteral("Fold"));
}

TEST_F(AnalysisResultDockTest, RefreshFollowsTheMaterial)
{
    struct Case
    {
        const char* name;
        // A function instead of a ready material, because the model takes ownership of what it is
        // shown and the list itself is const; every call builds a new one.
        std::function<std::unique_ptr<IRTakedMaterial>()> make;
        // Counts the global rule too: rulesMaterial() gives the global rule plus R1, L1 and P1, so
        // 4. Sorting is expected with 4 and 34 rows and not with 1 or 0.
        int rows;
        bool sorting;
        bool sectionsShown;
    };
    const std::vector<Case> cases = {
        {"three rules", [] { return rulesMaterial(); }, 4, true, true},
        {"global only",
         [] {
             auto m = radiometric(MaterialKind_StandardPicture);
             addRule(*m, 0, RuleType_Global, "Global", result(30, 20, 25));
             return m;
         },
         1, false, true},
        {"34 results",
         [] {
             auto m = radiometric(MaterialKind_OfflinePicture);
             addRule(*m, 0, RuleType_Global, "Global", result(30, 20, 25));
             // 33 points plus the global rule make the 34 rows. Their maxima run from 21 to 53, so
             // no two points share one.
             for (int i = 1; i <= 33; ++i)
                 addRule(*m, i, RuleType_Point, "P" + std::to_string(i), result(20.0f + i, 20, 20));
             return m;
         },
         34, true, true},
        {"after rows, no results", [] { return radiometric(MaterialKind_StandardPicture); }, 0, false, true},
        {"plain picture", [] { return plain(); }, 0, false, false},
    };
    dock->show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a full table. Rows, differences or sections left over from this
        // material would show in the checks after the second show(), which an empty dock could not
        // reveal.
        ASSERT_TRUE(show(*model, rulesMaterial()));
        ASSERT_EQ(dock->ruleModel()->rowCount(), 4);
        ASSERT_TRUE(show(*model, c.make()));
        EXPECT_EQ(dock->ruleModel()->rowCount(), c.rows);
        EXPECT_EQ(ui().ThermReusltView->isSortingEnabled(), c.sorting);
        if (c.rows > 0) {
            // The table is as high as its rows need, 20 px each plus the header: with a 22 px
            // header, 4 rows take 102 px and 34 rows take 702 px.
            EXPECT_EQ(ui().ThermReusltView->height(), c.rows * 20 + headerHeight());
            // Every row whole inside the table (rows stretched by the header's minimum
            // section size hid the last one).
            CustomTableView* view = ui().ThermReusltView;
            const int last = c.rows - 1;
            EXPECT_LE(view->rowViewportPosition(last) + view->rowHeight(last), view->viewport()->height());
        }
        for (QWidget* section : {ui().resultWidget, ui().ruleThermParamWidget, ui().thermParamWidget})
            EXPECT_EQ(section->isVisible(), c.sectionsShown) << section->objectName().toStdString();
        if (!c.sectionsShown) {
            EXPECT_TRUE(ui().ruleAreaWidget->isHidden());
            EXPECT_TRUE(ui().IRWidget->isHidden());
        }
        // The material shown just before had two differences, so a count of 0 means the refresh
        // removed them and did not merely find nothing to add.
        if (c.rows <= 1) {
            EXPECT_EQ(dock->tempDiffModel()->rowCount(), 0);
            EXPECT_EQ(dock->areaModel()->rowCount(), 0);
            EXPECT_FALSE(ui().tempDiffWidget->isVisible());
            EXPECT_TRUE(ui().pDiagnosisResultWidget->isHidden());
        }
    }
}

TEST_F(AnalysisResultDockTest, AlarmRowsAreRedAndSortNumerically)
{
    // R1 is in alarm because addRule() puts its threshold 5 under its maximum: 100.0 - 5.0 = 95.0,
    // with alarm type 1. The other rules are added without an alarm.
    ASSERT_TRUE(show(*model, rulesMaterial()));
    QStandardItemModel* rules = dock->ruleModel();
    EXPECT_EQ(column(rules, 0), QStringList({"Global", "R1", "L1", "P1"}));
    const QString celsius = QLatin1Char(' ') + temperatureUnitSymbol(0);
    EXPECT_EQ(rules->item(1, 1)->text(), QStringLiteral(" 100.0") + celsius);
    // The alarm colours the whole row and puts an icon in each of its cells. Row 0, the global
    // rule, is checked alongside to show that the marking stays on the alarm row.
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(rules->item(1, c)->foreground().color(), QColor(255, 0, 0, 255)) << c;
        EXPECT_FALSE(rules->item(1, c)->icon().isNull()) << c;
        EXPECT_EQ(rules->item(0, c)->foreground().color(), QColor(255, 255, 255, 178)) << c;
        EXPECT_TRUE(rules->item(0, c)->icon().isNull()) << c;
    }
    // The flag and the rule id are stored on the item of the first column, so they move with the
    // row when the table is sorted.
    EXPECT_TRUE(rules->item(1, 0)->data(AlarmFlagRole).toBool());
    EXPECT_EQ(rules->item(1, 0)->data(ItemIdRole).toInt(), 1);

    // Selected, the alarm row keeps red text.
    dock->show();
    ui().ThermReusltView->setFocus();
    ui().ThermReusltView->selectRow(1);
    const QRect rect = ui().ThermReusltView->visualRect(rules->index(1, 1));
    // Only the cell with the maximum is grabbed, so nothing red elsewhere in the table can count.
    const QImage picture = ui().ThermReusltView->viewport()->grab(rect).toImage();
    int red = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor p = picture.pixelColor(x, y);
            // Smoothed letters blend into the ground at their edges, so the test accepts a range
            // of clearly red pixels instead of one exact colour. White text, with green and blue
            // at 255, does not count.
            if (p.red() > 150 && p.green() < 90 && p.blue() < 90)
                ++red;
        }
    EXPECT_GT(red, 5);

    // The maxima are 9.5, 25.0, 48.6 and 100.0, and the order follows these numbers. Sorted as
    // text, " 100.0" would come before " 25.0" and " 9.5" would be last.
    ui().ThermReusltView->sortByColumn(1, Qt::AscendingOrder);
    EXPECT_EQ(column(rules, 0), QStringList({"L1", "P1", "Global", "R1"}));
    EXPECT_EQ(column(rules, 1).mid(0, 2), QStringList({" 9.5" + celsius, " 25.0" + celsius}));
}

TEST_F(AnalysisResultDockTest, AreaRowsFollowTheAreaUnit)
{
    struct Case
    {
        InternationalSetting::AreaUnitEnum unit;
        QString text;
    };
    // R1 has an area of 2500000, which is the figure in square millimetres. Divided by 1000000 it
    // gives 2.5 square metres, and 2.5 times 10.7639104 gives 26.909776 square feet. The number of
    // decimals also differs by unit.
    const std::vector<Case> cases = {{InternationalSetting::SquareMetre, QStringLiteral("2.500000")},
                                     {InternationalSetting::SquareFoot, QStringLiteral("26.9097760")},
                                     {InternationalSetting::SquareMillimetre, QStringLiteral("2500000")}};
    // Two things are needed for an area row: the material's enabled area capability and a rule
    // marked as an area rule. Only R1 of the four rules is marked, hence the single row.
    ASSERT_TRUE(show(*model, rulesMaterial(MaterialKind_OfflinePicture, true)));
    dock->show();
    EXPECT_TRUE(dock->areaMeasureSupported());
    EXPECT_TRUE(ui().ruleAreaWidget->isVisible());
    ASSERT_EQ(dock->areaModel()->rowCount(), 1);
    EXPECT_EQ(dock->areaModel()->item(0, 0)->text(), QStringLiteral("R1"));
    EXPECT_TRUE(ui().pRuleAreaView->isVisible());
    const QStringList ruleTexts = column(dock->ruleModel(), 1);
    for (const Case& c : cases) {
        InternationalSetting().setAreaUnit(c.unit);
        dock->onUpdateAreaUnit(InternationalSetting::SquareMetre, c.unit);
        ASSERT_EQ(dock->areaModel()->rowCount(), 1);
        // Group separators are taken out before comparing, so "2,500,000" and "2500000" both match
        // whether or not the text is grouped.
        EXPECT_EQ(dock->areaModel()->item(0, 1)->text().remove(QLatin1Char(',')),
                  c.text + QLatin1Char(' ') + areaUnitSymbol(c.unit));
        // Changing the area unit rewrites the area table only; the temperatures of the rule table
        // must read as before.
        EXPECT_EQ(column(dock->ruleModel(), 1), ruleTexts);
    }

    // Without the capability the section and its table stay hidden.
    ASSERT_TRUE(show(*model, rulesMaterial(MaterialKind_OfflinePicture, false)));
    EXPECT_FALSE(dock->areaMeasureSupported());
    EXPECT_TRUE(ui().ruleAreaWidget->isHidden());
    EXPECT_TRUE(ui().pRuleAreaView->isHidden());
}

TEST(TempDiffGearColor, CountsGearsWithAThousandthTolerance)
{
    // The same values as radiometric() sets: the gears 20, 40 and 70 in the middle, with 0 before
    // them and the camera span of 170 after them.
    const QList<double> gears = {0, 20, 40, 70, 170};
    const QColor green(2, 191, 15), blue(33, 150, 243), yellow(255, 204, 0), red(250, 50, 57);
    // 19.9995 is 0.0005 short of 20 and counts as having reached it, so it is blue; 19.998 is
    // 0.002 short and stays green. 39.999 and 39.997 do the same around 40. 80 is red although it
    // is far below the last entry, and an empty list gives green for any value, here 50.
    const struct
    {
        double value;
        QList<double> list;
        QColor colour;
    } cases[] = {{19.9995, gears, blue}, {19.998, gears, green}, {39.999, gears, yellow}, {39.997, gears, blue},
                 {80, gears, red},       {5, gears, green},      {50, {}, green}};
    for (const auto& c : cases)
        EXPECT_EQ(tempDiffGearColor(c.value, c.list), c.colour) << c.value;
}

TEST_F(AnalysisResultDockTest, DifferenceRowsCarryTheirGearColours)
{
    ASSERT_TRUE(show(*model, rulesMaterial()));
    QStandardItemModel* diffs = dock->tempDiffModel();
    ASSERT_EQ(diffs->rowCount(), 2);
    EXPECT_EQ(column(diffs, 0), QStringList({"Dt1", "Dt2"}));
    // Dt1 has no expression, so its text is put together from rule ids and statistics: rule 1 with
    // Max and rule 2 with Min. Dt2 refers to the same two rules but brings its own expression, and
    // that one is shown.
    EXPECT_EQ(diffs->item(0, 1)->text(), QStringLiteral("R1.Max - L1.Min"));
    EXPECT_EQ(diffs->item(1, 1)->text(), QStringLiteral("R1.Max - P1.Max"));
    EXPECT_EQ(diffs->item(0, 2)->text(), QStringLiteral(" 29.6 ") + temperatureUnitSymbol(0));
    // 29.6 lies between the first gear, 20, and the second, 40, and is blue; 75 is above the third
    // gear, 70, and is red. The two checks use different columns, as the colour covers the row and
    // not just the value.
    EXPECT_EQ(diffs->item(0, 0)->foreground().color(), QColor(33, 150, 243));
    EXPECT_EQ(diffs->item(1, 2)->foreground().color(), QColor(250, 50, 57));
    // mid(1, 3) leaves out the first and last entries of the list and compares just the three
    // gears.
    EXPECT_EQ(dock->ui().tempDiffSettingWidget->gearTemperatures().mid(1, 3), QList<double>({20, 40, 70}));
    dock->show();
    EXPECT_TRUE(ui().tempDiffWidget->isVisible());
    EXPECT_TRUE(ui().m_pTempDiffWindowWidget->isVisible());
}

TEST_F(AnalysisResultDockTest, SelectionOfRulesAndDifferences)
{
    ASSERT_TRUE(show(*model, rulesMaterial()));
    dock->show();
    QSignalSpy rules(dock.get(), &AnalysisResultDock::signalSelectRule);
    QSignalSpy diffs(dock.get(), &AnalysisResultDock::signalSelectAritRule);
    CustomTableView* ruleView = ui().ThermReusltView;
    // An item view gets its mouse events on the viewport, and visualRect() is given in the
    // viewport's coordinates, so the click goes there. Row 3 holds P1, whose id is 3 as well.
    QTest::mouseClick(ruleView->viewport(), Qt::LeftButton, {}, ruleView->visualRect(dock->ruleModel()->index(3, 1)).center());
    ASSERT_EQ(rules.count(), 1);
    EXPECT_EQ(rules.at(0).at(0).toUInt(), 3u);
    EXPECT_EQ(dock->selectedRuleId(), 3u);

    CustomTableView* diffView = ui().TempDiffView;
    const QPoint second = diffView->visualRect(dock->tempDiffModel()->index(1, 0)).center();
    QTest::mousePress(diffView->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseRelease(diffView->viewport(), Qt::LeftButton, {}, second);
    ASSERT_EQ(diffs.count(), 1);
    // The signal carries the id of the difference, 2, whereas selectedTempDiffRow() gives its row,
    // 1.
    EXPECT_EQ(diffs.at(0).at(0).toInt(), 2);
    EXPECT_EQ(dock->selectedTempDiffRow(), 1);
    // Rules and differences share one selection: choosing a difference drops the chosen rule, and
    // 0 is the value for no rule.
    EXPECT_EQ(dock->selectedRuleId(), 0u);
    // The selected row keeps its gear colour through the view's style sheet. Dt2 with 75 gives red
    // here; Dt1 with 29.6 gives blue further down.
    EXPECT_TRUE(diffView->styleSheet().contains(QStringLiteral("selection-color:rgb(250,50,57)")));

    // The right button keeps it, the left button clears it.
    QTest::mousePress(diffView->viewport(), Qt::RightButton, {}, second);
    QTest::mouseRelease(diffView->viewport(), Qt::RightButton, {}, second);
    EXPECT_EQ(dock->selectedTempDiffRow(), 1);
    EXPECT_EQ(diffs.last().at(0).toInt(), 2);
    QTest::mousePress(diffView->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseRelease(diffView->viewport(), Qt::LeftButton, {}, second);
    // A second left click on the same row takes the selection back. Both the row and the signalled
    // id are then -1, so listeners hear of the clearing too.
    EXPECT_EQ(dock->selectedTempDiffRow(), -1);
    EXPECT_EQ(diffs.last().at(0).toInt(), -1);

    // From outside: the dock's own echo and unknown ids select nothing.
    const int before = diffs.count();
    // The first argument tells who made the selection. With the dock itself as sender the call is
    // ignored, otherwise its own signal would come back to it as a new selection.
    dock->onAritRuleSelected(dock.get(), 1);
    EXPECT_EQ(dock->selectedTempDiffRow(), -1);
    dock->onAritRuleSelected(nullptr, 9);
    EXPECT_EQ(dock->selectedTempDiffRow(), -1);
    dock->onAritRuleSelected(nullptr, 1);
    EXPECT_EQ(dock->selectedTempDiffRow(), 0);
    EXPECT_TRUE(diffView->styleSheet().contains(QStringLiteral("selection-color:rgb(33,150,243)")));
    // Selections that come from outside are shown but not signalled again, so two connected views
    // cannot keep answering each other.
    EXPECT_EQ(diffs.count(), before);

    dock->onRuleSelected(dock.get(), 2);
    EXPECT_EQ(dock->selectedRuleId(), 0u);
    dock->onRuleSelected(nullptr, 2);
    EXPECT_EQ(dock->selectedRuleId(), 2u);
    EXPECT_EQ(ruleView->selectionModel()->selectedRows().value(0).row(), 2);
}

TEST_F(AnalysisResultDockTest, DifferenceMenuOnlyInThePictureDock)
{
    struct Case
    {
        const char* objectName;
        bool menu;
    };
    const Case cases[] = {{AnalysisResultDock::kPictureDockName, true},
                          {AnalysisResultDock::kVideoDockName, false},
                          {AnalysisResultDock::kLiveDockName, false}};
    ASSERT_TRUE(show(*model, rulesMaterial()));
    dock->show();
    CustomTableView* view = ui().TempDiffView;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objectName);
        // One dock is renamed for each case, so the result depends on the dock looking at its name
        // when the menu is asked for and not when it was built.
        dock->setObjectName(QString::fromLatin1(c.objectName));
        QSignalSpy edited(dock.get(), &AnalysisResultDock::signalArithmeticRuleChanged);
        QStringList shown;
        bool opened = false;
        // The handler stands in for the user: it notes that a menu opened, collects the texts and
        // answers with the first action, Edit.
        BrixControl::Testing::expectPopup([&](QMenu* menu) -> QAction* {
            opened = true;
            for (QAction* action : menu->actions())
                shown << action->text();
            // value(0) gives a null pointer for an empty menu, where indexing would reach outside
            // the list.
            return menu->actions().value(0);
        });
        // The request is emitted directly at the middle of row 1, so no real right click is
        // needed. That row holds Dt2, and its id, 2, must arrive in the edit signal.
        emit view->customContextMenuRequested(view->visualRect(dock->tempDiffModel()->index(1, 1)).center());
        QTest::qWait(0);
        EXPECT_EQ(opened, c.menu);
        if (c.menu) {
            EXPECT_EQ(shown, QStringList({"Edit", "Delete"}));
            ASSERT_EQ(edited.count(), 1);
            EXPECT_EQ(edited.at(0).at(0).toUInt(), 2u);
        } else {
            EXPECT_EQ(edited.count(), 0);
            // Nothing may stay armed for the next case.
            QTest::qWait(10);
        }
    }

    // Outside any row no menu opens.
    dock->setObjectName(QString::fromLatin1(AnalysisResultDock::kPictureDockName));
    bool opened = false;
    BrixControl::Testing::expectPopup([&](QMenu*) -> QAction* {
        opened = true;
        return nullptr;
    });
    // A point 50 px below the view's lower edge belongs to no row.
    emit view->customContextMenuRequested(QPoint(5, view->height() + 50));
    QTest::qWait(10);
    EXPECT_FALSE(opened);
}

TEST_F(AnalysisResultDockTest, DiagnosisRowInToolModeFromTheInspector)
{
    dock->show();
    // Builds an offline picture that carries two different levels, so the one shown tells where it
    // was taken from: with source 1 the stored level, emergency, and with source 0 the other one,
    // serious.
    auto offline = [](int source) {
        auto m = std::make_unique<OfflinePicTakedMaterial>(*rulesMaterial(MaterialKind_OfflinePicture));
        m->setFileType(MaterialKind_OfflinePicture);
        OfflineExtraData data = m->getOfflineData();
        data.storedDiagnosisLevel = DIAGNOSE_EMERGENCY;
        data.diagnosisFormulaIndex = source;
        data.diagnosisLevel = DIAGNOSE_SERIOUS;
        m->setOfflineData(data);
        return m;
    };
    // The same material without tool mode is the counter-check: having a diagnosis level is not
    // enough to show the row.
    ASSERT_TRUE(show(*model, offline(1)));
    EXPECT_TRUE(ui().pDiagnosisResultWidget->isHidden());

    TServer::setToolMode();
    TServer::setLaunchedFrom(0);
    struct Case
    {
        int source;
        DIAGNOSE_RESULT level;
    };
    for (const Case& c : {Case{1, DIAGNOSE_EMERGENCY}, Case{0, DIAGNOSE_SERIOUS}}) {
        ASSERT_TRUE(show(*model, offline(c.source)));
        EXPECT_TRUE(ui().pDiagnosisResultWidget->isVisible());
        EXPECT_EQ(ui().pDiagnosisResultComboBox->currentData().toInt(), int(c.level));
    }
    QSignalSpy chosen(dock.get(), &AnalysisResultDock::signalDiagnosisResultChanged);
    // Qt emits activated() only when the user picks an entry, not when code sets the index, so the
    // test emits it by hand. The two steps together must report the choice once.
    ui().pDiagnosisResultComboBox->setCurrentIndex(1);
    emit ui().pDiagnosisResultComboBox->activated(1);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).value<DIAGNOSE_RESULT>(), DIAGNOSE_NORMAL);

    // A standard picture never shows it.
    ASSERT_TRUE(show(*model, rulesMaterial()));
    EXPECT_TRUE(ui().pDiagnosisResultWidget->isHidden());
    // The launch source is static and outlives this test, so it is moved away from the 0 set
    // above.
    TServer::setLaunchedFrom(2);
}

TEST_F(AnalysisResultDockTest, RefreshesCoalescePerDockAndKind)
{
    std::map<int, int> runs;
    std::vector<int> order;
    // The observer is called with the number of each refresh that runs. The map shows how often
    // each ran, the vector in which order.
    dock->setRefreshObserver([&](int number) {
        ++runs[number];
        order.push_back(number);
    });
    auto other = std::make_unique<AnalysisResultDock>();
    other->setObjectName(QString::fromLatin1(AnalysisResultDock::kVideoDockName));
    // Both docks listen to the same model, so every change notice reaches both and their refreshes
    // are pending at the same time.
    other->setMainTakedMaterialModel(model.get());
    int otherTables = 0;
    // The comparison adds 1 for refresh 1805 and 0 for any other number.
    other->setRefreshObserver([&](int number) { otherTables += number == 1805; });

    // The model is set directly and not through show(), which would wait and run the refreshes at
    // once. This way nine more change notices arrive while the first posts are still pending, and
    // each kind of refresh must run only once for all of them.
    model->setTakedMaterial(rulesMaterial().release(), 2, nullptr, true);
    for (int i = 0; i < 9; ++i)
        emit model->signalModelDataChanged(static_cast<const QObject*>(nullptr));
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(runs[1805], 1);
    EXPECT_EQ(otherTables, 1);
    const std::vector<int> expected = {1805, 2797, 2826, 2459, 2873};
    // Comparing the whole list checks three things at once: which refreshes ran, their order, and
    // that none of them ran twice.
    EXPECT_EQ(order, expected);

    // Another change kind posts only the tables and the restore buttons.
    runs.clear();
    order.clear();
    model->setChangeType(5);
    emit model->signalModelDataChanged(static_cast<const QObject*>(nullptr));
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(order, std::vector<int>({1805, 2873}));

    // With the refresh flag clear nothing is posted.
    order.clear();
    model->setRefreshView(false);
    emit model->signalModelDataChanged(static_cast<const QObject*>(nullptr));
    ASSERT_TRUE(drainPosts());
    EXPECT_TRUE(order.empty());
    model->setRefreshView(true);

    // A dock deleted with refreshes pending runs none of them.
    const int otherBefore = otherTables;
    // The notice posts refreshes for both docks, and the second dock is deleted before the event
    // loop gets to run them. Its counter must then stay where it was.
    emit model->signalModelDataChanged(static_cast<const QObject*>(nullptr));
    other.reset();
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(otherTables, otherBefore);
    // The key for the same refresh number differs from dock to dock, which keeps one dock's
    // pending refresh from taking the place of another's.
    EXPECT_NE(dock->refreshKey(1805), AnalysisResultDock().refreshKey(1805));
}

TEST_F(AnalysisResultDockTest, RecordingLockLeavesTheResultButtonsEnabled)
{
    dock->lockForRecording();
    // The list mixes widget types, and a braced list in a for loop needs one common type, hence
    // the casts to QWidget.
    for (QWidget* widget : {static_cast<QWidget*>(ui().ThermReusltView), static_cast<QWidget*>(ui().TempDiffView),
                            static_cast<QWidget*>(ui().EnvTempDoubleSpinBox), static_cast<QWidget*>(ui().ruleNameComboBox),
                            static_cast<QWidget*>(ui().restoreRuleBtn), static_cast<QWidget*>(ui().toolButtonRule),
                            static_cast<QWidget*>(ui().AlarmThredDoubleSpinBox),
                            static_cast<QWidget*>(ui().pDiagnosisResultComboBox)})
        EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
    // These two only fold their sections and stay usable while recording, unlike the rule
    // section's button, which is locked above.
    EXPECT_TRUE(ui().toolButtonRes->isEnabled());
    EXPECT_TRUE(ui().toolButtonArea->isEnabled());
    dock->unlockAfterRecording();
    EXPECT_TRUE(ui().ThermReusltView->isEnabled());
    EXPECT_TRUE(ui().pDiagnosisResultComboBox->isEnabled());
    EXPECT_TRUE(ui().toolButtonRule->isEnabled());
}

TEST_F(AnalysisResultDockTest, GearChangesAndTheGearTip)
{
    ASSERT_TRUE(show(*model, rulesMaterial()));
    dock->show();
    QSignalSpy gears(dock.get(), &AnalysisResultDock::signalTempDiffGearChanged);
    TempDiffWarnSettingWidget* widget = ui().tempDiffSettingWidget;
    QDoubleSpinBox* first = widget->gearSpinBox(0);
    ASSERT_NE(first, nullptr);
    // Setting the value in code does not finish an edit, so editingFinished() is emitted by hand
    // as if the user had left the field. Both steps together must lead to one signal.
    first->setValue(25.0);
    emit first->editingFinished();
    ASSERT_EQ(gears.count(), 1);
    // The signal carries the complete list, not just the changed gear: 25 replaces 20, while 40
    // and 70 come along unchanged.
    const QList<double> sent = gears.at(0).at(0).value<QList<double>>();
    EXPECT_EQ(sent.mid(1, 3), QList<double>({25, 40, 70}));

    // The tip log records only while asked to (no modal answerer is set here).
    BrixControl::Testing::recordLogs(true);
    BrixControl::Testing::clearLogs();
    QPushButton* info = ui().TempDiffSettingMoreInfoPushButton;
    // A tool tip event sent straight to the button replaces waiting for the hover delay. It
    // accounts for the first recorded tip, and the click for the second.
    QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), info->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(info, &hover);
    EXPECT_EQ(BrixControl::Testing::toolTipCalls().size(), 1u);
    QTest::mouseClick(info, Qt::LeftButton);
    const auto calls = BrixControl::Testing::toolTipCalls();
    // Recording is switched off before the next ASSERT, because a failing ASSERT leaves the test
    // at once and the log would go on recording in later tests. The calls were copied before that.
    BrixControl::Testing::recordLogs(false);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls.back().text, QStringLiteral("A temperature difference below the first gear is shown green, from the "
                                                "first gear blue, from the second yellow and from the third red."));
    BrixControl::CToolTip::hideTipImmediately();
}

// Under the widget library's style sheet (paddings around the edit field) every gear field
// shows its whole value, the longest one included.
TEST_F(AnalysisResultDockTest, GearFieldsShowTheirWholeValues)
{
    dock->setStyleSheet(BrixControl::libraryStyleSheet());
    ASSERT_TRUE(show(*model, rulesMaterial()));
    dock->show();
    TempDiffWarnSettingWidget* widget = ui().tempDiffSettingWidget;
    // Each list holds five values with the gears in places 1 to 3. The cases go from whole numbers
    // through halves to five digits with a decimal.
    const std::vector<QList<double>> cases = {
        {0, 20, 40, 70, 170}, {0, 0.5, 1.5, 2.5, 10}, {0, 120.5, 4500.5, 98765.4, 200000}};
    for (const QList<double>& values : cases) {
        SCOPED_TRACE(values.at(3));
        widget->setValues(values);
        for (int gear = 0; gear < 3; ++gear) {
            QDoubleSpinBox* box = widget->gearSpinBox(gear);
            ASSERT_NE(box, nullptr);
            // Gear field 0 shows the list's entry 1, hence the offset. Comparing the field's text
            // with the text made from the wanted value also catches a value that the field's range
            // has cut down.
            const QString text = box->textFromValue(values.at(gear + 1));
            EXPECT_EQ(box->text(), text);
            // The line edit keeps two pixels on either side of its text.
            EXPECT_GE(box->findChild<QLineEdit*>()->width(), box->fontMetrics().horizontalAdvance(text) + 4)
                << text.toStdString();
            EXPECT_GE(box->width(), 48);
        }
    }
}

TEST_F(AnalysisResultDockTest, AlarmValuesShowWhole)
{
    // The widest values of the camera ranges in degrees Fahrenheit, in alarm rows.
    units.reset();
    // The old units were ended beforehand for a reason: in a plain assignment the new object would
    // be built first and the old one's destructor would then write Celsius over the new setting.
    units = std::make_unique<ScopedUnits>(InternationalSetting::Fahrenheit, InternationalSetting::SquareMetre);
    // The program's font, look and unit text (a unit text of the test's own over the program's English texts).
    class UnitTranslator : public QTranslator
    {
    public:
        // Installing and removing itself ties the translator to its own lifetime, so it is gone at
        // the end of the test even when an ASSERT leaves it early.
        UnitTranslator() { QCoreApplication::installTranslator(this); }
        ~UnitTranslator() override { QCoreApplication::removeTranslator(this); }
        QString translate(const char*, const char* source, const char*, int) const override
        {
            // Only the unit's key gets a text. For anything else the null string makes Qt ask the
            // translators installed earlier, so the other texts stay as they are.
            return QByteArray(source) == "DegreeF" ? QStringLiteral("\u00B0F") : QString();
        }
    } translator;
    dock->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    dock->setStyleSheet(BrixControl::libraryStyleSheet());
    std::unique_ptr<IRTakedMaterial> material = radiometric(MaterialKind_StandardPicture);
    // Both rules are in alarm, with thresholds of 1995.0 and 1994.9. Negative values with one
    // decimal are included, as the sign takes width too.
    addRule(*material, 0, RuleType_Global, "Global", result(2000.0f, -40.0f, 1000.0f), true);
    addRule(*material, 1, RuleType_Rectangle, "R1", result(1999.9f, -39.9f, 999.9f), true);
    ASSERT_TRUE(show(*model, std::move(material)));
    dock->show();
    QTableView* view = ui().ThermReusltView;
    QAbstractItemDelegate* delegate = view->itemDelegate();
    // QStyledItemDelegate keeps initStyleOption() protected; the cast to the dock's own delegate
    // type is what lets the test call it below.
    auto* common = qobject_cast<CommonDelegate*>(delegate);
    ASSERT_NE(common, nullptr);
    QStandardItemModel* rules = dock->ruleModel();
    ASSERT_EQ(rules->rowCount(), 2);
    // Qt's common style leaves this margin on each side of an item's text. A metric of 2 gives a
    // margin of 3, so 6 px are taken off the text rectangle.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    for (int r = 0; r < rules->rowCount(); ++r)
        for (int c = 1; c < 4; ++c) {
            const QModelIndex index = rules->index(r, c);
            // Rebuilds what the view gives its delegate when it paints a cell: widget, font, icon
            // size and cell rectangle. The delegate then adds the text and any icon.
            QStyleOptionViewItem option;
            option.initFrom(view->viewport());
            option.widget = view;
            option.font = view->font();
            option.fontMetrics = QFontMetrics(view->font());
            option.decorationSize = view->iconSize();
            option.rect = view->visualRect(index);
            common->initStyleOption(&option, index);
            // The style works out what is left for the text once an icon has its place. A text
            // wider than that would be shortened when drawn, which is what the check below rules
            // out.
            const QRect text = view->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
            EXPECT_LE(option.fontMetrics.horizontalAdvance(option.text), text.width() - 2 * margin)
                << option.text.toStdString();
        }
    EXPECT_FALSE(rules->item(0, 0)->icon().isNull()) << "the name cell keeps the alarm icon";
}

TEST_F(AnalysisResultDockTest, RowOperationsByName)
{
    ASSERT_TRUE(show(*model, rulesMaterial()));
    RuleResultRow row;
    ASSERT_TRUE(dock->ruleRowByName(QStringLiteral("R1"), row));
    EXPECT_EQ(row.ruleId, 1);
    EXPECT_EQ(row.alarm, 1);
    EXPECT_FLOAT_EQ(row.maxValue, 100.0f);
    EXPECT_TRUE(dock->removeRuleRowByName(QStringLiteral("R1")));
    // The failed lookup has to leave the row as it was filled before, because the same row is
    // given its area values and appended again below.
    EXPECT_FALSE(dock->ruleRowByName(QStringLiteral("R1"), row));
    row.areaText = QStringLiteral("2.5 m²");
    row.areaValue = 2500000;
    dock->appendRuleRow(row);
    RuleResultRow back;
    ASSERT_TRUE(dock->ruleRowByName(QStringLiteral("R1"), back));
    EXPECT_EQ(back.areaText, row.areaText);
    EXPECT_DOUBLE_EQ(back.areaValue, 2500000);
    // Removing and appending a row leaves four, and the table's minimum height must follow: 4 * 20
    // px plus the header, 102 px with a header of 22 px.
    EXPECT_EQ(ui().ThermReusltView->minimumHeight(), 4 * 20 + headerHeight());
}

// The area columns' titles show whole in the English texts: "Measuring distance" was cut to
// "Measuring dist..." in its 110 pixels.
TEST_F(AnalysisResultDockTest, TheAreaTitlesShowWhole)
{
    class AreaTitles : public QTranslator
    {
    public:
        AreaTitles() { QCoreApplication::installTranslator(this); }
        ~AreaTitles() override { QCoreApplication::removeTranslator(this); }
        QString translate(const char*, const char* source, const char*, int) const override
        {
            // The keys are compared as whole strings. Any other key falls through to the null
            // string, so its text comes from the translators installed earlier.
            const QByteArray key(source);
            if (key == "LikeYuanSizeWLwaNTxqSEwmmrbo")
                return QStringLiteral("Pixel size");
            if (key == "FocalLength")
                return QStringLiteral("Focal length");
            if (key == "TemperatureMeasuringKTWOLjCh")
                return QStringLiteral("Measuring distance");
            return QString();
        }
    } texts;
    // A dock made with these texts, in the program's font and its library sheet.
    auto shown = std::make_unique<AnalysisResultDock>();
    shown->setObjectName(QString::fromLatin1(AnalysisResultDock::kPictureDockName));
    shown->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    shown->setStyleSheet(BrixControl::libraryStyleSheet());
    shown->setMainTakedMaterialModel(model.get());
    shown->resize(400, 760);
    shown->show();
    // Lets the layout settle after showing; before that the labels may not have their final
    // widths.
    QApplication::processEvents();
    const Ui_AnalysisResultDock& titles = shown->ui();
    const std::vector<std::pair<QLabel*, QString>> expected{{titles.pPixelSizeLabel, QStringLiteral("Pixel size")},
                                                            {titles.pLengthLabel, QStringLiteral("Focal length")},
                                                            {titles.pDistanceLable, QStringLiteral("Measuring distance")}};
    for (const auto& [title, text] : expected) {
        // Makes sure the label shows the expected title before it is measured; a label with some
        // other, shorter text could pass the width check for nothing.
        ASSERT_EQ(title->text().trimmed(), text);
        // Measures the text exactly as the label holds it, including spaces around it, against the
        // inner width without the frame.
        EXPECT_GE(title->contentsRect().width(), title->fontMetrics().horizontalAdvance(title->text()))
            << "\"" << text.toStdString() << "\" has " << title->contentsRect().width() << " px";
    }
}

} // namespace

namespace {

// A material that measures areas with `rules` area rectangles.
std::unique_ptr<IRTakedMaterial> areaMaterial(int rules)
{
    auto material = radiometric(MaterialKind_OfflinePicture, true);
    addRule(*material, 0, RuleType_Global, "Global", result(48.6f, 18.2f, 27.4f));
    // Ids start at 1 because the global rule has 0. The areas grow with the id, from 2500000 for
    // R1 to 15000000 for R6, so every row differs. With no rules asked for, only the global rule
    // remains.
    for (int id = 1; id <= rules; ++id)
        addRule(*material, id, RuleType_Rectangle, "R" + std::to_string(id), result(40.0f, 20.0f, 30.0f, 2500000 * id),
                false, true);
    return material;
}

} // namespace

// The area calculation's pixel size, focal length and measuring distance fields are drawn at
// their rows' height with their values whole, under their captions and above the area table,
// which shows every area: without a rule, with one and with six, in the program's font and
// sheet at the dock sizes of a 1600 x 1000 and a 1366 x 768 window (the fields were squeezed to
// about 5 px and the table cut its rows once a rule existed).
TEST_F(AnalysisResultDockTest, TheAreaFieldsKeepTheirHeightBesideTheAreaTable)
{
    struct Case
    {
        QSize dock;
        int rules;
    };
    // The lower dock height is tried with one and with six rules, where fields and table compete
    // most for room; the case without rules checks the fields alone.
    const Case cases[] = {{{394, 390}, 0}, {{394, 390}, 1}, {{394, 390}, 6}, {{394, 280}, 1}, {{394, 280}, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dock.width() << "x" << c.dock.height() << ", " << c.rules << " rules");
        auto shown = std::make_unique<AnalysisResultDock>();
        shown->setObjectName(QString::fromLatin1(AnalysisResultDock::kPictureDockName));
        shown->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        shown->setStyleSheet(BrixControl::libraryStyleSheet());
        MainTakedMaterialModel areas;
        shown->setMainTakedMaterialModel(&areas);
        shown->resize(c.dock);
        shown->show();
        // Sizes are only worth measuring once the window is up. The events processed after the
        // material is shown then let the layout take in the new rows.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.get()));
        ASSERT_TRUE(show(areas, areaMaterial(c.rules)));
        QApplication::processEvents();
        const Ui_AnalysisResultDock& form = shown->ui();
        ASSERT_TRUE(form.ruleAreaWidget->isVisible());
        QWidget* contents = form.scrollAreaWidgetContents;
        // Fields, captions and table may have different parents, so their rectangles are brought
        // into the coordinates of the scroll area's contents. There they can be compared, wherever
        // the area is scrolled to.
        const auto drawn = [contents](const QWidget* w) { return QRect(w->mapTo(contents, QPoint(0, 0)), w->size()); };
        const std::vector<std::pair<QLabel*, QAbstractSpinBox*>> fields{{form.pPixelSizeLabel, form.pPixelSizeSpinBox},
                                                                      {form.pLengthLabel, form.pLengthDoubleSpinBox},
                                                                      {form.pDistanceLable, form.pDistanceDoubleSpinBox}};
        const QRect table = drawn(form.pRuleAreaView);
        for (const auto& [caption, box] : fields) {
            SCOPED_TRACE(caption->objectName().toStdString());
            ASSERT_TRUE(box->isVisible());
            const QRect field = drawn(box);
            EXPECT_GE(field.height(), 20) << "the field is " << field.height() << " px high";
            EXPECT_GE(field.height(), box->fontMetrics().height()) << "its value is cut";
            // QRect::bottom() is the last row of pixels inside the rectangle, so a field directly
            // below its caption passes: a caption from 0 with a height of 18 ends at 17 and the
            // field starts at 18.
            EXPECT_GE(field.top(), drawn(caption).bottom()) << "the field runs into its caption";
            if (c.rules > 0)
                EXPECT_LT(field.bottom(), table.top()) << "the field runs into the area table";
        }
        if (c.rules > 0) {
            ASSERT_TRUE(form.pRuleAreaView->isVisible());
            // The viewport excludes the header, so this is the room for the rows alone: six areas
            // need 120 px.
            EXPECT_GE(form.pRuleAreaView->viewport()->height(), c.rules * 20) << "the table cuts its areas";
        }
        // The other sections' fields keep their rows too.
        for (QWidget* field : contents->findChildren<QWidget*>()) {
            // Looks through the contents at every depth. Hidden fields are left out, since the
            // layout gives them no current size.
            if ((qobject_cast<QAbstractSpinBox*>(field) || qobject_cast<QComboBox*>(field)) && field->isVisible())
                EXPECT_GE(field->height(), 20) << field->objectName().toStdString() << " is " << field->height() << " px high";
        }
    }
}
