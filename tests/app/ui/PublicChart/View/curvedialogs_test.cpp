// The curve dialog (limit of six shown curves, the colour pool, point rules) and the value
// panel of the time charts.
#include "app/ui/PublicChart/View/rulertempcurvecfgdlg.h"
#include "app/ui/PublicChart/View/rulertempcurveinfdlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using namespace publicchartwork;

namespace {

// Colour 0 means the curve is not shown, so the flags follow from the colours: {0x4D69F4, 0, 0}
// gives a row with its high curve alone. A curve that is shown but has no colour must be set up by
// hand.
RulerRowData row(const QString& name, unsigned order, int type, std::array<int, 3> colours)
{
    RulerRowData r;
    r.name = name;
    r.order = order;
    r.ruleType = type;
    r.highShown = colours[0] != 0;
    r.lowShown = colours[1] != 0;
    r.averageShown = colours[2] != 0;
    r.highColour = colours[0];
    r.lowColour = colours[1];
    r.averageColour = colours[2];
    return r;
}

// Returns null if no row has the name. The tests use the result unchecked, so they should ask for
// names they have put in themselves.
const RulerRowData* findRow(const RulerTempCurveCfgDlg& dialog, const QString& name)
{
    for (const RulerRowData& r : dialog.ruleSelections()) {
        if (r.name == name)
            return &r;
    }
    return nullptr;
}

TEST(RulerTempCurveCfgDlgTest, FormAndCountLabel)
{
    RulerTempCurveCfgDlg dialog;
    EXPECT_EQ(dialog.size(), QSize(460, 418));
    EXPECT_TRUE(dialog.countLabel()->text().endsWith(QStringLiteral("(0/0)")));
    EXPECT_EQ(dialog.table()->objectName(), QStringLiteral("temperatureSelectionWidget"));
    EXPECT_EQ(dialog.table()->editTriggers(), QAbstractItemView::NoEditTriggers);
    // The dialog is not on screen, so isVisible() would be false for any child; isVisibleTo()
    // tells whether the header would appear along with the dialog.
    EXPECT_FALSE(dialog.table()->verticalHeader()->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.table()->horizontalHeader()->stretchLastSection());
    EXPECT_FALSE(dialog.GetCloseBtn()->isHidden());

    // Even an empty list builds the table and its four columns, and the label changes from (0/0)
    // to ( 0/6 ).
    dialog.setRuleSelections({});
    EXPECT_TRUE(dialog.countLabel()->text().endsWith(QStringLiteral(" ( 0/6 )")));
    EXPECT_EQ(dialog.table()->columnCount(), 4);
    const int widths[] = {111, 94, 94, 93};
    // The last column stretches to fill what is left, so its width is not compared.
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(dialog.table()->columnWidth(c), widths[c]) << c;
}

TEST(RulerTempCurveCfgDlgTest, LimitKeepsTheFirstSixInRowOrderAndPoolColoursFollowTheTicks)
{
    RulerTempCurveCfgDlg dialog;
    // Sorted by order: B (point rule), A, C. Seven curves shown; C's average is the seventh.
    dialog.setRuleSelections({row("A", 2, 3, {0xFC2626, 0xFF802B, 0xA6006F}),
                              row("B", 1, 2, {0x4D69F4, 0, 0}),
                              row("C", 3, 3, {0xFFC933, 0x26BDEB, 0x123456})});
    ASSERT_EQ(dialog.ruleSelections().size(), 3u);
    EXPECT_EQ(dialog.ruleSelections()[0].name, QStringLiteral("B"));
    EXPECT_EQ(dialog.table()->rowCount(), 3);
    EXPECT_EQ(dialog.table()->item(0, 0)->text(), QStringLiteral("  B"));
    EXPECT_EQ(dialog.table()->rowHeight(0), 34);
    // The limit counts along the sorted rows: B has one curve, A three, and C's high and low make
    // six. C's average comes seventh and loses both its flag and its colour.
    const RulerRowData* c = findRow(dialog, QStringLiteral("C"));
    EXPECT_TRUE(c->lowShown);
    EXPECT_FALSE(c->averageShown);
    EXPECT_EQ(c->averageColour, 0);
    EXPECT_EQ(dialog.selectedCount(), 6);
    EXPECT_TRUE(dialog.countLabel()->text().endsWith(QStringLiteral(" ( 6/6 )")));
    QCheckBox* cAverage = dialog.checkBoxAt(2, CurveAverage);
    ASSERT_NE(cAverage, nullptr);
    EXPECT_EQ(cAverage->objectName(), QStringLiteral("temperatureSelectionWidget_2_3_Item"));
    EXPECT_FALSE(cAverage->isChecked());
    // At six shown curves an unticked box is disabled, so a seventh cannot be ticked.
    EXPECT_FALSE(cAverage->isEnabled());
    // The point rule's low and average boxes are disabled and never kept.
    EXPECT_FALSE(dialog.checkBoxAt(0, CurveLow)->isEnabled());
    EXPECT_FALSE(dialog.keptCheckBoxes().contains(dialog.checkBoxAt(0, CurveAverage)));
    // Seven boxes are kept: B's high one and three each for A and C.
    EXPECT_EQ(dialog.keptCheckBoxes().size(), 7);

    // Unticking one of six enables every kept box; the point rule's boxes stay off.
    dialog.checkBoxAt(2, CurveLow)->setChecked(false); // frees 0x26BDEB
    EXPECT_TRUE(cAverage->isEnabled());
    EXPECT_FALSE(dialog.checkBoxAt(0, CurveLow)->isEnabled());
    EXPECT_FALSE(dialog.checkBoxAt(0, CurveAverage)->isEnabled());
    EXPECT_EQ(findRow(dialog, QStringLiteral("C"))->lowColour, 0);
    dialog.checkBoxAt(0, CurveHigh)->setChecked(false); // frees 0x4D69F4
    EXPECT_EQ(dialog.selectedCount(), 4);

    // Ticking takes the lowest free colour.
    cAverage->setChecked(true);
    c = findRow(dialog, QStringLiteral("C"));
    EXPECT_TRUE(c->averageShown);
    EXPECT_EQ(c->averageColour, 0x26BDEB);
    // B gets its former colour back, but merely because it is the last one free, not because the
    // dialog remembers it.
    dialog.checkBoxAt(0, CurveHigh)->setChecked(true);
    EXPECT_EQ(findRow(dialog, QStringLiteral("B"))->highColour, 0x4D69F4);
    EXPECT_EQ(dialog.selectedCount(), 6);
    // The count is at six again, so C's low box, unticked above, is locked as the average box was
    // at the start.
    EXPECT_FALSE(dialog.checkBoxAt(2, CurveLow)->isEnabled());
    EXPECT_TRUE(dialog.countLabel()->text().endsWith(QStringLiteral(" ( 6/6 )")));
}

TEST(RulerTempCurveCfgDlgTest, AppendedPointRuleHasAllBoxesEnabled)
{
    RulerTempCurveCfgDlg dialog;
    dialog.setRuleSelections({row("P", 1, 2, {0, 0, 0})});
    EXPECT_FALSE(dialog.checkBoxAt(0, CurveLow)->isEnabled());
    RulerRowData appended = row("P2", 2, 2, {0, 0, 0});
    appended.highShown = true; // shown without colour: the dialog picks one
    dialog.onRuleChanged(appended);
    EXPECT_EQ(dialog.table()->rowCount(), 2);
    // The same rule type has its low box disabled when it comes in through setRuleSelections, as
    // the first row shows; a row appended by onRuleChanged has it enabled.
    EXPECT_TRUE(dialog.checkBoxAt(1, CurveLow)->isEnabled());
    EXPECT_TRUE(dialog.checkBoxAt(1, CurveAverage)->isEnabled());
    EXPECT_TRUE(dialog.checkBoxAt(1, CurveHigh)->isChecked());
    EXPECT_EQ(dialog.ruleSelections()[1].highColour, 0x26BDEB);
    EXPECT_TRUE(dialog.countLabel()->text().endsWith(QStringLiteral(" ( 1/6 )")));
}

TEST(RulerTempCurveCfgDlgTest, ColourPoolGivesTheSixColoursAscendingThenNothing)
{
    RulerTempCurveCfgDlg dialog;
    EXPECT_EQ(dialog.takeFreeColour(), 0); // empty until first built
    // Marking no colour as used fills the pool with all six.
    dialog.markColoursUsed({});
    // The closing 0 is the answer to the seventh call, when the pool has run out.
    const int expected[] = {0x26BDEB, 0x4D69F4, 0xA6006F, 0xFC2626, 0xFF802B, 0xFFC933, 0};
    for (int colour : expected)
        EXPECT_EQ(dialog.takeFreeColour(), colour);
    // This rebuilds the exhausted pool without the colours named. 0x123456 is not one of the six
    // and has no effect, so the next two are 0x4D69F4 and, past the used 0xA6006F, 0xFC2626.
    dialog.markColoursUsed({0x26BDEB, 0x123456, 0xA6006F});
    EXPECT_EQ(dialog.takeFreeColour(), 0x4D69F4);
    EXPECT_EQ(dialog.takeFreeColour(), 0xFC2626);
}

TEST(RulerTempCurveInFDlgTest, EntriesSortByOrderThenKeyAndClearingHidesTheRows)
{
    RulerTempCurveInFDlg panel;
    EXPECT_EQ(panel.size(), QSize(178, 179));
    EXPECT_TRUE(panel.parent() == nullptr);
    // The entries arrive in reverse of their final order. The last two share order 1, so their
    // keys "a" and "b" decide between them.
    panel.addEntry({QStringLiteral("two"), 0xFC2626, 2, QStringLiteral("c")});
    panel.addEntry({QStringLiteral("one-b"), 0x4D69F4, 1, QStringLiteral("b")});
    panel.addEntry({QStringLiteral("one-a"), 0x26BDEB, 1, QStringLiteral("a")});
    const auto& rows = panel.rows();
    EXPECT_EQ(rows[0].name->text(), QStringLiteral("one-a"));
    EXPECT_EQ(rows[1].name->text(), QStringLiteral("one-b"));
    EXPECT_EQ(rows[2].name->text(), QStringLiteral("two"));
    EXPECT_EQ(rows[0].swatch->palette().color(QPalette::Window), QColor(0x26BDEB));
    EXPECT_TRUE(rows[0].swatch->autoFillBackground());
    EXPECT_EQ(rows[0].swatch->objectName(), QStringLiteral("m_pDarkBlueLabel"));
    EXPECT_EQ(rows[5].value->objectName(), QStringLiteral("m_pYellowLegendVLabel"));

    // Three entries plus four would make seven; the panel has six rows and ignores the last.
    for (int k = 0; k < 4; ++k)
        panel.addEntry({QStringLiteral("more%1").arg(k), 0xFFC933, 9, QStringLiteral("z%1").arg(k)});
    EXPECT_EQ(panel.entries().size(), 6u);

    // The row is found by the name it shows, "one-b", and not by its sort key "b".
    panel.setEntryValue(QStringLiteral(": 25.31 °C"), QStringLiteral("one-b"));
    EXPECT_EQ(rows[1].value->text(), QStringLiteral(": 25.31 °C"));
    const QString before = rows[0].value->text();
    // An unknown name must change nothing, in particular not fall back to the first row.
    panel.setEntryValue(QStringLiteral(": 1 °C"), QStringLiteral("unknown"));
    EXPECT_EQ(rows[0].value->text(), before);

    panel.setTimeText(QStringLiteral("00:01:30:00"));
    EXPECT_EQ(panel.timeLabel()->text(), QStringLiteral("00:01:30:00"));
    panel.clearEntries();
    EXPECT_TRUE(panel.entries().empty());
    // Clearing hides the labels but does not delete them, so the rows fetched earlier can still be
    // read. isHidden() reports the explicit flag and works although the panel is not on screen.
    for (const auto& r : rows) {
        EXPECT_TRUE(r.swatch->isHidden());
        EXPECT_TRUE(r.name->isHidden());
        EXPECT_TRUE(r.value->isHidden());
    }
    EXPECT_FALSE(panel.timeLabel()->isHidden());
}

} // namespace
