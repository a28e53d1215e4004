// The video temperature export dialog: the rule and curve tables by rule count and type, the
// select-all boxes following their cells, the modes, the refusals on confirm and the choice it
// hands back.
#include "app/ui/videoAnalyz/videoexporttempmatrixdlg.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/fixtures/posted_waits.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>

#include <string>

using namespace Tarvik;
using BrixControl::CCheckBox;
using PostedWaits::waitFor;

namespace {

// Builds one rule from just a type and an id. The name is derived from the id, so id 4 is named
// "R4", and the remaining fields keep their defaults.
OndraSDK::MeasureRule rule(int type, int id)
{
    OndraSDK::MeasureRule r;
    r.type = type;
    r.id = id;
    r.name = "R" + std::to_string(id);
    return r;
}

// Rules of the given types with ids 1, 2, ...
std::vector<OndraSDK::MeasureRule> rules(std::vector<int> types)
{
    std::vector<OndraSDK::MeasureRule> out;
    // Ids start at 1 while table positions start at 0, so the rule at index i has id i + 1. Tests
    // address cells by position and read results back by id.
    for (size_t i = 0; i < types.size(); ++i)
        out.push_back(rule(types[i], int(i) + 1));
    return out;
}

// Fills the dialog's input. By default this is a matrix export (type 0) of 300 frames standing at
// frame 1. Fields such as customRange and preselectedRuleIds keep their own defaults, and tests
// that need them set them afterwards.
VideoTempExportDlgParam param(std::vector<OndraSDK::MeasureRule> list, int type = 0, int total = 300, int current = 1)
{
    VideoTempExportDlgParam p;
    p.exportType = type;
    p.ruleList = std::move(list);
    p.totalFrameCount = total;
    p.currentFrame = current;
    return p;
}

// Finds a child widget by object name and type. A miss is recorded as a failure but does not stop
// the test, and null is returned, so callers that use the result at once depend on the name being
// right.
template <class T>
T* part(const QWidget& dialog, const char* name)
{
    T* found = dialog.findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Finds a table's check box by its object name, for example "ruleSelectionWidget_0_2_Item" for row
// 0, column 2. Unlike part() it reports nothing when the box is missing, because one test uses
// null to show that a position holds no cell.
CCheckBox* cell(const QWidget& dialog, const char* table, int row, int column)
{
    return dialog.findChild<CCheckBox*>(QStringLiteral("%1_%2_%3_Item").arg(QLatin1String(table)).arg(row).arg(column));
}

} // namespace

TEST(VideoExportTempMatrixDlg, TablesAndHeightsFollowTheRules)
{
    // The matrix table holds three rules per row, so 7 rules need 3 rows and 16 need 6. The
    // statistics table has one row per rule. Expected heights grow by 30 per row and stop at 162:
    // 6 matrix rows give 162, not 180. The dialog is 384 taller than its table in mode 0 and 324
    // taller in mode 2.
    const struct
    {
        const char* name;
        int mode;
        int type;
        int ruleCount;
        int rows;
        const char* table;
        int tableHeight;
        int dialogHeight;
    } cases[] = {
        {"7 rules, matrix", 0, 0, 7, 3, "ruleSelectionWidget", 90, 474},
        {"16 rules, matrix", 0, 0, 16, 6, "ruleSelectionWidget", 162, 546},
        {"1 rule, matrix", 0, 0, 1, 1, "ruleSelectionWidget", 30, 414},
        {"5 rules, statistics", 0, 1, 5, 5, "temperatureSelectionWidget", 162, 546},
        {"2 rules, statistics", 0, 1, 2, 2, "temperatureSelectionWidget", 94, 478},
        {"3 rules, curve export", 2, 1, 3, 3, "temperatureSelectionWidget", 124, 448},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        VideoExportTempMatrixDlg dialog(row.mode, nullptr);
        // The parentheses matter: they ask for ruleCount copies of the rectangle type, where
        // braces would make a vector of two numbers.
        dialog.setExportParam(param(rules(std::vector<int>(size_t(row.ruleCount), RuleType_Rectangle)), row.type));
        auto* table = part<QTableWidget>(dialog, row.table);
        // A fatal check, since the next lines dereference the table.
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->rowCount(), row.rows);
        EXPECT_EQ(table->height(), row.tableHeight);
        EXPECT_EQ(dialog.height(), row.dialogHeight);
        EXPECT_EQ(dialog.width(), 433);
        EXPECT_EQ(dialog.exportType(), row.type);
        if (row.type == 0) {
            // Rule i at row i / 3, column i % 3; the last row only partly filled.
            EXPECT_NE(cell(dialog, row.table, (row.ruleCount - 1) / 3, (row.ruleCount - 1) % 3), nullptr);
            // The third column of the last row is filled only when the count divides by 3. With 7
            // rules the last one has index 6, at row 2, column 0, so row 2, column 2 must have no
            // check box.
            EXPECT_EQ(cell(dialog, row.table, row.rows - 1, 2) != nullptr, row.ruleCount % 3 == 0);
        }
    }
}

TEST(VideoExportTempMatrixDlg, RulesWithoutAMatrixAreNeverChosenForTheMatrixButCanGiveCurves)
{
    const struct
    {
        const char* name;
        int type;
        bool matrix;
    } cases[] = {
        {"whole picture", RuleType_Global, true},  {"point", RuleType_Point, true},
        {"line", RuleType_Line, true},             {"rectangle", RuleType_Rectangle, true},
        {"polygon", RuleType_Polygon, false},      {"ellipse", RuleType_Ellipse, false},
        {"circle", RuleType_Circle, false},        {"polyline", RuleType_Polyline, true},
        {"type 9", RuleType_Other, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        VideoExportTempMatrixDlg dialog;
        // The rectangle in front is always eligible for the matrix, so the select-all box has at
        // least one cell to follow whatever the second rule's type is.
        dialog.setExportParam(param({rule(RuleType_Rectangle, 1), rule(row.type, 2)}));
        // The second rule has index 1, which puts it at row 0, column 1 of the matrix table.
        CCheckBox* matrix = cell(dialog, "ruleSelectionWidget", 0, 1);
        ASSERT_NE(matrix, nullptr);
        EXPECT_EQ(matrix->isChecked(), row.matrix);
        EXPECT_EQ(matrix->isEnabled(), row.matrix);
        auto* selectAll = part<CCheckBox>(dialog, "checkBoxSelAllRule");
        // The box counts only cells that can be chosen, so it is fully checked even when the
        // second rule's cell is disabled and clear.
        EXPECT_EQ(selectAll->checkState(), Qt::Checked);
        // Clearing and choosing all again never takes a rule without a matrix.
        selectAll->setCheckState(Qt::Unchecked);
        EXPECT_FALSE(cell(dialog, "ruleSelectionWidget", 0, 0)->isChecked());
        selectAll->setCheckState(Qt::Checked);
        EXPECT_TRUE(cell(dialog, "ruleSelectionWidget", 0, 0)->isChecked());
        EXPECT_EQ(matrix->isChecked(), row.matrix);
        // The curve table offers every rule; a point has only its maximum.
        for (int column = 1; column <= 3; ++column) {
            // In the curve table the second rule has a row of its own, row 1. Columns 1 to 3 hold
            // its curves, with the maximum in column 1.
            CCheckBox* curve = cell(dialog, "temperatureSelectionWidget", 1, column);
            ASSERT_NE(curve, nullptr);
            EXPECT_EQ(curve->isEnabled(), column == 1 || row.type != RuleType_Point) << column;
        }
        // Clicks the button rather than setting the type, so the switch from matrix to statistics
        // runs through the dialog's own handling.
        part<QAbstractButton>(dialog, "radioButtonTempStatistics")->click();
        EXPECT_EQ(dialog.exportType(), 1);
        // The matrix cells keep what they were made with.
        EXPECT_EQ(matrix->isEnabled(), row.matrix);
    }
}

TEST(VideoExportTempMatrixDlg, SelectAllBoxesFollowTheirCells)
{
    {
        SCOPED_TRACE("two eligible rules and a polygon");
        VideoExportTempMatrixDlg dialog;
        dialog.setExportParam(param(rules({RuleType_Rectangle, RuleType_Polygon, RuleType_Line})));
        auto* selectAll = part<CCheckBox>(dialog, "checkBoxSelAllRule");
        EXPECT_EQ(selectAll->checkState(), Qt::Checked);
        // Cells 0 and 2 are the eligible ones and the polygon sits between them. Clearing one of
        // the two leaves the box partially checked.
        cell(dialog, "ruleSelectionWidget", 0, 0)->setChecked(false);
        EXPECT_EQ(selectAll->checkState(), Qt::PartiallyChecked);
        cell(dialog, "ruleSelectionWidget", 0, 0)->setChecked(true);
        EXPECT_EQ(selectAll->checkState(), Qt::Checked);
        // Qt turns tristate on when a check box is set to partially checked. If it stayed on, a
        // user's clicks would also step through the partial state, so it has to be off again once
        // the box is back to checked.
        EXPECT_FALSE(selectAll->isTristate());
        cell(dialog, "ruleSelectionWidget", 0, 0)->setChecked(false);
        cell(dialog, "ruleSelectionWidget", 0, 2)->setChecked(false);
        EXPECT_EQ(selectAll->checkState(), Qt::Unchecked);
    }
    {
        SCOPED_TRACE("a single point rule's curves");
        VideoExportTempMatrixDlg dialog(2, nullptr);
        // The rule has id 4 but is still found in row 0, because cells are named by position and
        // not by id.
        dialog.setExportParam(param({rule(RuleType_Point, 4)}, 1));
        auto* selectAll = part<CCheckBox>(dialog, "checkBoxSelAllCurve");
        EXPECT_TRUE(cell(dialog, "temperatureSelectionWidget", 0, 1)->isEnabled());
        EXPECT_FALSE(cell(dialog, "temperatureSelectionWidget", 0, 2)->isEnabled());
        EXPECT_FALSE(cell(dialog, "temperatureSelectionWidget", 0, 3)->isEnabled());
        // The maximum is the only enabled curve of a point, so that one checked cell is enough for
        // a fully checked box.
        EXPECT_EQ(selectAll->checkState(), Qt::Checked);
        selectAll->setCheckState(Qt::Unchecked);
        EXPECT_FALSE(cell(dialog, "temperatureSelectionWidget", 0, 1)->isChecked());
        cell(dialog, "temperatureSelectionWidget", 0, 1)->setChecked(true);
        EXPECT_EQ(selectAll->checkState(), Qt::Checked);
    }
    {
        SCOPED_TRACE("curves of two rectangles");
        VideoExportTempMatrixDlg dialog;
        dialog.setExportParam(param(rules({RuleType_Rectangle, RuleType_Rectangle}), 1));
        auto* selectAll = part<CCheckBox>(dialog, "checkBoxSelAllCurve");
        // Only the maxima are chosen at first.
        EXPECT_EQ(selectAll->checkState(), Qt::PartiallyChecked);
        // Going from partial to checked must fill the four remaining cells as well.
        selectAll->setCheckState(Qt::Checked);
        for (int r = 0; r < 2; ++r)
            for (int c = 1; c <= 3; ++c)
                EXPECT_TRUE(cell(dialog, "temperatureSelectionWidget", r, c)->isChecked());
    }
}

TEST(VideoExportTempMatrixDlg, ModesAndOnePreselectedRule)
{
    {
        SCOPED_TRACE("mode 1 with a polygon");
        VideoExportTempMatrixDlg dialog(1, nullptr);
        VideoTempExportDlgParam p = param({rule(RuleType_Polygon, 9)});
        // The preselected id has to match the id of the rule in the list, here 9.
        p.preselectedRuleIds = {9};
        dialog.setExportParam(p);
        // The parameter asks for type 0, but a polygon has no matrix, so the dialog moves to
        // statistics and disables the matrix button.
        EXPECT_TRUE(part<QAbstractButton>(dialog, "radioButtonTempStatistics")->isChecked());
        EXPECT_FALSE(part<QAbstractButton>(dialog, "radioButtonTempMatrix")->isEnabled());
        // The dialog is never shown here, so isVisible() would be false for every child.
        // isVisibleTo() tells whether the frame would appear once the dialog is shown.
        EXPECT_FALSE(part<QFrame>(dialog, "frameRuleSelect")->isVisibleTo(&dialog));
        EXPECT_TRUE(part<QFrame>(dialog, "frameCurveSelect")->isVisibleTo(&dialog));
        EXPECT_EQ(dialog.exportType(), 1);
    }
    {
        SCOPED_TRACE("mode 1 with a rectangle");
        VideoExportTempMatrixDlg dialog(1, nullptr);
        VideoTempExportDlgParam p = param({rule(RuleType_Rectangle, 3)});
        p.preselectedRuleIds = {3};
        dialog.setExportParam(p);
        // With a rule that does have a matrix, the requested type 0 is kept. The rule table stays
        // hidden because the rule is already given.
        EXPECT_TRUE(part<QAbstractButton>(dialog, "radioButtonTempMatrix")->isChecked());
        EXPECT_FALSE(part<QFrame>(dialog, "frameRuleSelect")->isVisibleTo(&dialog));
        // Without the rule table the dialog is lower than the 414 expected for one rule in mode 0.
        EXPECT_EQ(dialog.height(), 330);
    }
    {
        SCOPED_TRACE("mode 2");
        VideoExportTempMatrixDlg dialog(2, nullptr);
        dialog.setExportParam(param(rules({RuleType_Rectangle}), 1));
        EXPECT_FALSE(part<QFrame>(dialog, "frameExportType")->isVisibleTo(&dialog));
        EXPECT_FALSE(part<QFrame>(dialog, "frameTempCharacterSelect")->isVisibleTo(&dialog));
    }
}

TEST(VideoExportTempMatrixDlg, FrameRangeAndConfirmChecks)
{
    BrixControl::Testing::clearLogs();
    // tipAt names the widget the refusal points at and is null where the dialog accepts. The same
    // range of 50 to 40 is refused as a custom range and accepted when all frames are exported.
    // The polygon case is refused without clearing anything, since its cell can never be checked.
    const struct
    {
        const char* name;
        std::vector<int> types;
        int type;
        bool custom;
        int start;
        int end;
        bool uncheckAll;
        bool accepted;
        const char* tipAt;
        QString tip;
    } cases[] = {
        {"start after end", {RuleType_Rectangle}, 0, true, 50, 40, false, false, "spinBoxStartFrame",
         QStringLiteral("The end frame must not be before the start frame.")},
        {"start equals end", {RuleType_Rectangle}, 0, true, 40, 40, false, true, nullptr, QString()},
        {"all frames, order ignored", {RuleType_Rectangle}, 0, false, 50, 40, false, true, nullptr, QString()},
        {"no rule", {RuleType_Rectangle}, 0, false, 1, 1, true, false, "ruleSelectionWidget",
         QStringLiteral("Choose at least one rule.")},
        {"only a polygon", {RuleType_Polygon}, 0, false, 1, 1, false, false, "ruleSelectionWidget",
         QStringLiteral("Choose at least one rule.")},
        {"no curve", {RuleType_Rectangle}, 1, false, 1, 1, true, false, "temperatureSelectionWidget",
         QStringLiteral("Choose at least one curve.")},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The log is shared between cases. A tip left from the previous case would satisfy the
        // wait below at once and be compared with the wrong text.
        BrixControl::Testing::clearLogs();
        VideoExportTempMatrixDlg dialog;
        VideoTempExportDlgParam p = param(rules(row.types), row.type, 300, 7);
        p.customRange = row.custom;
        dialog.setExportParam(p);
        auto* start = part<QSpinBox>(dialog, "spinBoxStartFrame");
        auto* end = part<QSpinBox>(dialog, "spinBoxEndFrame");
        EXPECT_EQ(start->minimum(), 1);
        EXPECT_EQ(start->maximum(), 300);
        EXPECT_EQ(part<QSlider>(dialog, "sliderEndFrame")->maximum(), 300);
        // The start frame begins at the current frame, 7, and not at the minimum.
        EXPECT_EQ(start->value(), 7);
        EXPECT_EQ(part<QFrame>(dialog, "frameSpan")->isEnabled(), row.custom);
        // Setting values from code works even while the frame around the boxes is disabled, so the
        // case that exports all frames can also hold a reversed range.
        start->setValue(row.start);
        end->setValue(row.end);
        // The slider must follow its spin box.
        EXPECT_EQ(part<QSlider>(dialog, "sliderStartFrame")->value(), row.start);
        if (row.uncheckAll)
            part<CCheckBox>(dialog, row.type == 0 ? "checkBoxSelAllRule" : "checkBoxSelAllCurve")
                ->setCheckState(Qt::Unchecked);
        bool focused = false;
        // exec() blocks, so the answerer has to be in place before it. It presses confirm from
        // inside the modal call and reads the focus there, right after the dialog has reacted and
        // before exec() returns.
        BrixControl::Testing::ScopedModalAnswerer answerer(
            [&focused, start](QDialog* shown, const BrixControl::Testing::ModalCall& call) {
                const int result = BrixControl::Testing::clickConfirm()(shown, call);
                focused = shown->focusWidget() == start;
                return result;
            });
        EXPECT_EQ(dialog.exec() == QDialog::Accepted, row.accepted);
        if (row.tipAt) {
            // The tip may arrive after exec() has returned, so the test waits for it. The check is
            // fatal because back() on an empty log is undefined.
            ASSERT_TRUE(waitFor([] { return !BrixControl::Testing::toolTipCalls().empty(); }));
            const auto tip = BrixControl::Testing::toolTipCalls().back();
            EXPECT_EQ(tip.text, row.tip);
            QWidget* at = dialog.findChild<QWidget*>(QLatin1String(row.tipAt));
            // The library's tip sits (2, 16) below right of the point it is given.
            EXPECT_EQ(tip.point, at->mapToGlobal(QPoint(0, 10)) + QPoint(2, 16));
            // Only the refused range moves the focus to the start frame box. The refusals for a
            // missing rule or curve must not.
            EXPECT_EQ(focused, QLatin1String(row.tipAt) == QLatin1String("spinBoxStartFrame"));
        }
    }
}

TEST(VideoExportTempMatrixDlg, TheChoiceHandedBack)
{
    {
        SCOPED_TRACE("matrix: checked cells row by row");
        VideoExportTempMatrixDlg dialog;
        // Ids 1 to 5 fill the grid row by row: 1, 2, 3 in row 0 and 4, 5 in row 1. Custom range is
        // set below so that the two frame numbers count.
        VideoTempExportDlgParam p = param(rules({RuleType_Rectangle, RuleType_Polygon, RuleType_Line, RuleType_Point,
                                                 RuleType_Global}),
                                          0, 120, 5);
        p.customRange = true;
        dialog.setExportParam(p);
        // Clears id 3. The polygon, id 2, was never checked, so ids 1, 4 and 5 remain.
        cell(dialog, "ruleSelectionWidget", 0, 2)->setChecked(false);
        // One end is set through its spin box and the other through its slider, so both kinds of
        // control are shown to reach the result.
        part<QSpinBox>(dialog, "spinBoxStartFrame")->setValue(3);
        part<QSlider>(dialog, "sliderEndFrame")->setValue(90);
        const VideoTempExportInfo info = dialog.exportInfo();
        EXPECT_EQ(info.exportKind, 0);
        EXPECT_EQ(info.ruleIdVec, (std::vector<int>{1, 4, 5}));
        EXPECT_TRUE(info.selectedCurveIDMap.empty());
        EXPECT_FALSE(info.allFrames);
        EXPECT_EQ(info.firstFrame, 3);
        EXPECT_EQ(info.lastFrame, 90);
        EXPECT_EQ(info.totalFrameCount, 120);
        // All three flags are expected to be true although some rules are not chosen, so they do
        // not mirror the rule cells.
        EXPECT_EQ(info.ruleFlags, (std::map<int, bool>{{0, true}, {1, true}, {2, true}}));
        // The dialog leaves folder and file name empty in the choice it returns.
        EXPECT_TRUE(info.folder.isEmpty());
        EXPECT_TRUE(info.fileName.isEmpty());
    }
    {
        SCOPED_TRACE("statistics: numbers of the checked columns");
        VideoExportTempMatrixDlg dialog;
        // The ids are neither sorted nor equal to the row numbers, so a result built from rows
        // instead of ids would fail.
        dialog.setExportParam(
            param({rule(RuleType_Rectangle, 7), rule(RuleType_Point, 2), rule(RuleType_Line, 5)}, 1, 30));
        cell(dialog, "temperatureSelectionWidget", 0, 3)->setChecked(true);
        // This was the point's only available curve, so id 2 has to vanish from both the id list
        // and the map.
        cell(dialog, "temperatureSelectionWidget", 1, 1)->setChecked(false);
        const VideoTempExportInfo info = dialog.exportInfo();
        EXPECT_EQ(info.exportKind, 1);
        // The ids come in row order, 7 before 5, whereas the map below sorts by id.
        EXPECT_EQ(info.ruleIdVec, (std::vector<int>{7, 5}));
        // Curve numbers are the column less one. Rule 7 has columns 1 and 3 checked, giving 0 and
        // 2, and rule 5 has just its maximum, giving 0.
        EXPECT_EQ(info.selectedCurveIDMap, (std::map<int, std::vector<int>>{{7, {0, 2}}, {5, {0}}}));
        EXPECT_TRUE(info.allFrames);
        EXPECT_EQ(info.totalFrameCount, 30);
    }
}
