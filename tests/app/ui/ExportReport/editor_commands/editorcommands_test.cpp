// The report editor's editing commands over the editor fixture: the add commands and the
// placing of a new cell, the radiometric and temperature-table follow-ups, deleting cells and
// the chief cell, the custom-table commands with their limits and the page commands (the keys
// are in keys_paste_test.cpp). Questions are answered through the widget library's test hook.
#include "app/model/materialgroup.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/ExportReport/reportCell/customtableitem.h"
#include "app/ui/ExportReport/reportCell/histogramchartitem.h"
#include "app/ui/ExportReport/reportCell/promptitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellitemwithlinkedpic.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "app/ui/ExportReport/reportCell/tempresulttableitem.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "app/ui/ExportReport/reportscene.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "app/ui/graphicsItem/entrycontainer.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/support/report/reporteditorfixture.h"

#include <QAction>
#include <QLabel>
#include <QShowEvent>
#include <QMenu>
#include <QSignalBlocker>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace Tarvik;
using ReportEditorTest::ReportEditorFixture;
namespace Testing = BrixControl::Testing;

namespace {

using AddSlot = void (ExportReportWidget::*)();

// One add command with what it must produce: the slot to call, the cell's kind, its type name and
// the width expected from unitSize(). Kind and type name are stored separately so that a mismatch
// between the two shows up.
struct AddCase
{
    const char* name;
    AddSlot slot;
    int kind;
    const char* typeName;
    int width;
};

// The commands for the custom table and the area table expect the same kind, type name and width,
// since both place a custom table cell. The logo's width is listed but not compared.
const AddCase kAddCases[] = {
    {"text unit", &ExportReportWidget::onAddTextUnitItem, 37, "textUnitCell", 64},
    {"custom table", &ExportReportWidget::onAddCustomTableItem, 38, "customTableCell", 32},
    {"radiometric", &ExportReportWidget::onAddRadiometricCellItem, 3, "radiometricCell", 32},
    {"picture", &ExportReportWidget::onAddPictureCellItem, 25, "pictureCell", 32},
    {"logo", &ExportReportWidget::onAddLogoItem, 9, "logoCell", 25},
    {"picture info", &ExportReportWidget::onAddPictureInfoItem, 36, "pictureInfoCell", 32},
    {"instrument", &ExportReportWidget::onAddInstrumentItem, 33, "instrumentInfoCell", 32},
    {"device", &ExportReportWidget::onAddDeviceInfoItem, 24, "deviceInfoCell", 32},
    {"annotation", &ExportReportWidget::onAddTextAnnotationItem, 29, "textAnnoationCell", 64},
    {"result table", &ExportReportWidget::onAddTempMeasureResTableItem, 17, "tempResultCell", 32},
    {"global measure", &ExportReportWidget::onAddGlobalMeasureItem, 32, "globalMeasureCell", 32},
    {"expert measure", &ExportReportWidget::onAddExpertMeasureItem, 31, "expertMeasureCell", 32},
    {"difference table", &ExportReportWidget::onAddTempDifferentTable, 35, "tempDiffCell", 64},
    {"histogram", &ExportReportWidget::onAddHistogramChartItem, 7, "histogramChartCell", 32},
    {"curve", &ExportReportWidget::onAddCurveChartItem, 13, "curveChartCell", 64},
    {"note", &ExportReportWidget::onAddNoteItem, 26, "noteCell", 64},
    {"area table", &ExportReportWidget::onAddAreaTable, 38, "customTableCell", 32},
    {"biology", &ExportReportWidget::onAddBiologyInfoItem, 30, "biologyInfoCell", 32},
};

// The cells of the page that are neither the prompt nor a line break.
QList<ReportCellItem*> realCells(ReportPageItemObj* page)
{
    QList<ReportCellItem*> cells;
    // The filter is needed because adding a cell also puts a prompt on the page, which would spoil
    // the counts. The page's order is kept, and tests rely on it when they ask for a cell by
    // index.
    for (ReportCellItem* cell : page->cellsOfType(-1)) {
        if (cell->cellKind() != PromptCellKind && cell->cellKind() != LineBreakCellKind)
            cells.append(cell);
    }
    return cells;
}

// A text unit that counts the unit changes it receives.
class CountingTextUnit : public TextUnitItemV2
{
public:
    CountingTextUnit() : TextUnitItemV2(8, 3, 1) {}
    void tempUnitChanged(int previous, int current) override
    {
        // The call is counted and then handed to the base class, so the cell still reacts to the
        // change as an ordinary text unit does.
        ++temperatureCalls;
        TextUnitItemV2::tempUnitChanged(previous, current);
    }
    void lengthUnitChanged(int previous, int current) override
    {
        ++lengthCalls;
        TextUnitItemV2::lengthUnitChanged(previous, current);
    }
    int temperatureCalls = 0;
    int lengthCalls = 0;
};

} // namespace

class ReportEditorCommands : public ReportEditorFixture
{
protected:
    ReportPageItemObj* page() const { return editor()->currentPage(); }
    // Null when there is no current page and also when the current page is not a content page.
    // Like page() it asks the editor on each call, so it follows a change of the current entry and
    // of the editor itself.
    ContentPageItemObj* content() const { return dynamic_cast<ContentPageItemObj*>(page()); }
    QMenu* tableMenu() const { return editor()->reportScene()->customTableMenu; }
    QAction* tableAction(const char* key) const
    {
        for (QAction* action : tableMenu()->actions()) {
            if (action->text() == ExportReportWidget::editorText(key))
                return action;
        }
        return nullptr;
    }
    // Several cells at once, as a rubber band selects them (the current cell stays).
    void selectOnly(const QList<ReportCellItem*>& cells)
    {
        // With the scene's signals blocked nobody hears of the changed selection, which is why the
        // current cell stays as it was. The block lasts until the function returns and so covers
        // the clearing as well as each single selection.
        const QSignalBlocker quiet(editor()->reportScene());
        editor()->reportScene()->clearSelection();
        for (ReportCellItem* cell : cells)
            cell->setSelected(true);
    }
    // The visible notice of the editor with the text, else null.
    BrixControl::CNomalMessage* noticeWith(const char* key) const
    {
        // A notice that exists but is not visible is passed over, so a test can tell a message on
        // display from one that has already gone.
        for (auto* notice : editor()->findChildren<BrixControl::CNomalMessage*>()) {
            if (notice->isVisible() && notice->msgText() == ExportReportWidget::editorText(key))
                return notice;
        }
        return nullptr;
    }
};

TEST_F(ReportEditorCommands, EveryAddCommandPlacesItsCellAtTheEndOfLineZeroWithThePromptAfterIt)
{
    for (const AddCase& c : kAddCases) {
        SCOPED_TRACE(c.name);
        // Each command gets a page of its own, which becomes the current one. Exactly one real
        // cell is therefore expected in every pass instead of a growing number, and no earlier
        // cell can influence where the new one goes.
        addContentPage({});
        ASSERT_NE(content(), nullptr);
        (editor()->*c.slot)();
        const QList<ReportCellItem*> cells = realCells(page());
        ASSERT_EQ(cells.size(), 1);
        ReportCellItem* cell = cells.first();
        EXPECT_EQ(cell->cellKind(), c.kind);
        EXPECT_EQ(cell->typeName(), std::string(c.typeName));
        // The logo keeps its picture's aspect and the heights follow the content.
        if (c.kind != LogoCellKind) {
            EXPECT_EQ(cell->unitSize().width(), c.width);
        }
        EXPECT_EQ(cell->lineNum(), 0);
        EXPECT_FALSE(cell->isSelected());
        // The prompt follows the new cell, selected and focused.
        PromptItem* prompt = editor()->reportScene()->existingPromptItem();
        ASSERT_NE(prompt, nullptr);
        ReportLineItemObj* line = page()->lineAt(0);
        // The prompt has to be the direct neighbour of the new cell in the same line, because it
        // marks the place where the next cell will go.
        EXPECT_EQ(line->indexOfCell(prompt), line->indexOfCell(cell) + 1);
        EXPECT_TRUE(prompt->isSelected());
    }
}

TEST_F(ReportEditorCommands, WithoutAPageNothingIsMade)
{
    editor()->setCurrentEntry(nullptr);
    // The count is taken after the current entry is cleared, since clearing it can itself remove
    // items from the scene. From then on none of the commands may add or remove one.
    const int items = editor()->reportScene()->items().size();
    for (const AddCase& c : kAddCases)
        (editor()->*c.slot)();
    EXPECT_EQ(editor()->reportScene()->items().size(), items);
}

TEST_F(ReportEditorCommands, ANewCellFollowsTheSelectedCellOrTakesThePromptsPlace)
{
    addContentPage({5, 5});
    const QList<ReportCellItem*> before = realCells(page());
    ASSERT_EQ(before.size(), 2);
    // The cells go from text, text to text, logo, text: the logo lands directly behind the
    // selected first cell and not at the end of the line. The prompt is not a real cell and does
    // not appear in this list.
    selectOnly({before.first()});
    editor()->onAddLogoItem();
    QList<ReportCellItem*> after = realCells(page());
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after.at(1)->cellKind(), LogoCellKind);
    EXPECT_EQ(after.at(1)->lineNum(), 0);

    // The prompt now follows the logo and is selected: the next cell takes its place.
    PromptItem* prompt = editor()->reportScene()->existingPromptItem();
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(prompt->isSelected());
    editor()->onAddNoteItem();
    after = realCells(page());
    ASSERT_EQ(after.size(), 4);
    // The line now reads text, logo, note, text. The note sits at index 2, where the prompt was,
    // and the logo keeps index 1.
    EXPECT_EQ(after.at(2)->cellKind(), 26);
    EXPECT_EQ(after.at(1)->cellKind(), LogoCellKind);
}

TEST_F(ReportEditorCommands, RadiometricCellsBecomeChiefAndLinkWaitingCells)
{
    addContentPage({});
    // The histogram comes first on purpose: with no radiometric cell on the page it has nothing to
    // link to and waits until one is added.
    editor()->onAddHistogramChartItem();
    auto* histogram = dynamic_cast<ReportCellItemWithLinkedPic*>(realCells(page()).first());
    ASSERT_NE(histogram, nullptr);
    EXPECT_EQ(histogram->linkedCell(), nullptr);

    editor()->onAddRadiometricCellItem();
    QList<RadiometricCellItem*> pictures = page()->radiometricCells();
    ASSERT_EQ(pictures.size(), 1);
    RadiometricCellItem* first = pictures.first();
    // The chief cell of the content page and the main picture cell of the page are set separately,
    // so both are checked. Here and after a deletion they have to name the same cell.
    EXPECT_EQ(content()->chiefCell(), first);
    EXPECT_EQ(page()->mainPictureCell(), first);
    EXPECT_EQ(histogram->linkedCell(), first);

    editor()->onAddRadiometricCellItem();
    pictures = page()->radiometricCells();
    ASSERT_EQ(pictures.size(), 2);
    // The second picture must not displace the first in either role. Its index on the page is 1
    // because pictures are counted from 0.
    EXPECT_EQ(content()->chiefCell(), first);
    EXPECT_EQ(page()->mainPictureCell(), first);
    EXPECT_EQ(pictures.at(1)->pictureIndexOnPage(), 1);
}

TEST_F(ReportEditorCommands, ASecondDifferenceTableIsRefusedAndResultTablesAttachToTheFirst)
{
    addContentPage({});
    editor()->onAddTempDifferentTable();
    ASSERT_NE(content()->firstTempDiffTable(), nullptr);
    const int cells = realCells(page()).size();
    // No such notice may be on display beforehand; only then does the one found after the second
    // attempt prove that the refusal was reported.
    EXPECT_EQ(noticeWith("VMuwaWiwaddPQmaWH"), nullptr);
    editor()->onAddTempDifferentTable();
    EXPECT_EQ(realCells(page()).size(), cells);
    EXPECT_NE(noticeWith("VMuwaWiwaddPQmaWH"), nullptr);

    editor()->onAddTempMeasureResTableItem();
    TempResTableItem* result = nullptr;
    // Keeps the first result table it finds: as soon as the pointer is set, the expression returns
    // it unchanged for the remaining cells.
    for (ReportCellItem* cell : realCells(page()))
        result = result ? result : dynamic_cast<TempResTableItem*>(cell);
    ASSERT_NE(result, nullptr);
    // The difference table was on the page first, so the result table has to find it when it is
    // added and observe it.
    EXPECT_EQ(result->observedTable(), content()->firstTempDiffTable());
}

TEST_F(ReportEditorCommands, DeletingCellsHandsTheChiefOn)
{
    addContentPage({RadiometricCellKind, RadiometricCellKind, 5});
    QList<RadiometricCellItem*> pictures = page()->radiometricCells();
    ASSERT_EQ(pictures.size(), 2);
    // Both roles are set by hand, so the test does not depend on which cell the page chose when it
    // was filled.
    content()->setChiefCell(pictures.first());
    page()->setMainPictureCell(pictures.first());
    // Kept before the deletion, because the list still names the first picture after that cell has
    // been taken off the page.
    RadiometricCellItem* second = pictures.at(1);

    selectOnly({pictures.first()});
    editor()->onDeleteSelectedItem();
    ASSERT_EQ(page()->radiometricCells().size(), 1);
    EXPECT_EQ(content()->chiefCell(), second);
    EXPECT_EQ(page()->mainPictureCell(), second);

    // The remaining picture is both chief and main picture, and no other can take over, so both
    // roles have to end as null. Of the 3 cells only the text unit is left.
    selectOnly({second});
    editor()->onDeleteSelectedItem();
    EXPECT_TRUE(page()->radiometricCells().isEmpty());
    EXPECT_EQ(content()->chiefCell(), nullptr);
    EXPECT_EQ(page()->mainPictureCell(), nullptr);
    EXPECT_EQ(realCells(page()).size(), 1);
}

TEST_F(ReportEditorCommands, SetChiefOnlyWithOneRadiometricCellSelected)
{
    addContentPage({RadiometricCellKind, RadiometricCellKind, 5});
    const QList<RadiometricCellItem*> pictures = page()->radiometricCells();
    ASSERT_EQ(pictures.size(), 2);
    // The chief starts on the second picture, so a refused command leaves a different result from
    // a successful one. The two refused selections come first and keep the second picture; only
    // the single first picture moves the role.
    content()->setChiefCell(pictures.at(1));
    struct Case
    {
        const char* name;
        QList<ReportCellItem*> selection;
        RadiometricCellItem* chief;
    } cases[] = {
        {"two pictures", {pictures.at(0), pictures.at(1)}, pictures.at(1)},
        {"a text unit", {realCells(page()).last()}, pictures.at(1)},
        {"the first picture", {pictures.at(0)}, pictures.at(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectOnly(c.selection);
        editor()->onSetChiefCell();
        EXPECT_EQ(content()->chiefCell(), c.chief);
    }
}

TEST_F(ReportEditorCommands, CustomTableCommandsAndTheirLimits)
{
    addContentPage({});
    editor()->onAddCustomTableItem();
    auto* table = dynamic_cast<CustomTableItem*>(realCells(page()).first());
    ASSERT_NE(table, nullptr);
    // The table commands work on the page's current cell. The prompt is removed and the table made
    // current, so that the commands reach the table.
    editor()->reportScene()->deletePromptItem();
    page()->setCurrentCell(table);
    ASSERT_EQ(page()->currentCell(), table);
    // Column 1 is chosen so that both directions can be followed: a column inserted on the left
    // pushes the current one from 1 to 2, and a column inserted on the right leaves it at 2.
    table->setCurrentCell(0, 1);
    const int columns = table->columnCount();

    tableAction("LeftinsertcolumnsButton")->trigger();
    EXPECT_EQ(table->columnCount(), columns + 1);
    EXPECT_EQ(table->currentColumn(), 2);
    tableAction("RightinsertcolumnsButton")->trigger();
    EXPECT_EQ(table->columnCount(), columns + 2);
    EXPECT_EQ(table->currentColumn(), 2);

    while (table->columnCount() < CustomTableItem::kMaxColumns)
        tableAction("RightinsertcolumnsButton")->trigger();
    // Reaching the maximum is allowed and stays silent. Only the attempt to go beyond it is
    // refused and reported.
    EXPECT_EQ(noticeWith("ReachColsNumUpperMsg"), nullptr);
    tableAction("RightinsertcolumnsButton")->trigger();
    EXPECT_EQ(table->columnCount(), CustomTableItem::kMaxColumns);
    EXPECT_NE(noticeWith("ReachColsNumUpperMsg"), nullptr);

    while (table->rowCount() < CustomTableItem::kMaxRows)
        tableAction("DownInsertRowButton")->trigger();
    EXPECT_EQ(noticeWith("ReachRowsNumUpperMsg"), nullptr);
    // The rows were added downwards and the refused one goes upwards, so the limit is shown to
    // hold for both directions.
    tableAction("UpInsertRowButton")->trigger();
    EXPECT_EQ(table->rowCount(), CustomTableItem::kMaxRows);
    EXPECT_NE(noticeWith("ReachRowsNumUpperMsg"), nullptr);

    // At the limit, removing still works and takes away exactly one column, and the same goes for
    // the row below.
    tableAction("RemovecolumnsButton")->trigger();
    EXPECT_EQ(table->columnCount(), CustomTableItem::kMaxColumns - 1);
    tableAction("DeleteRowButton")->trigger();
    EXPECT_EQ(table->rowCount(), CustomTableItem::kMaxRows - 1);
}

TEST_F(ReportEditorCommands, UnitChangesReachEveryCellOfEveryPage)
{
    QList<CountingTextUnit*> units;
    for (int p = 0; p < 2; ++p) {
        addContentPage({});
        for (int i = 0; i < 2; ++i) {
            auto* unit = new CountingTextUnit;
            // page() is the page added in this pass, so the four units end up on two pages, two on
            // each. Only the second page is current when the units change, so reaching the first
            // shows that all entries are visited.
            ASSERT_TRUE(editor()->insertCellAtLine(page(), unit, 0));
            units.append(unit);
        }
    }
    // An entry without a page is skipped.
    auto* bare = new SummaryPageEntryItem;
    bare->deleteContentItem();
    ASSERT_TRUE(editor()->appendEntryItem(editor()->entryContainer(), bare));

    editor()->onTempUnitChanged(InternationalSetting::TempUnitEnum(0), InternationalSetting::TempUnitEnum(1));
    for (CountingTextUnit* unit : units) {
        EXPECT_EQ(unit->temperatureCalls, 1);
        // A change of the temperature unit must not be passed on as a change of length as well;
        // the length counter moves only with the next call.
        EXPECT_EQ(unit->lengthCalls, 0);
    }
    editor()->onDisUnitChanged(InternationalSetting::MetricSystemEnum(0), InternationalSetting::MetricSystemEnum(1));
    for (CountingTextUnit* unit : units)
        EXPECT_EQ(unit->lengthCalls, 1);
}

TEST_F(ReportEditorCommands, ACoverGoesFirstAndOnlyOnce)
{
    addContentPage({});
    EntryItem* second = addContentPage({});
    // With the last page current, a cover inserted next to the current page would not end up at
    // index 0. The check below therefore shows that a cover goes to the front whatever page is
    // current.
    editor()->setCurrentEntry(second);
    EntryContainer* container = editor()->entryContainer();
    editor()->onAddCoverPage();
    ASSERT_EQ(container->entryCount(), 3);
    EXPECT_EQ(container->layoutEntryAt(0)->type(), int(ExportReportWidget::CoverEntryType));
    editor()->onAddCoverPage();
    EXPECT_EQ(container->entryCount(), 3);
    EXPECT_EQ(container->entryItemsOfType(ExportReportWidget::CoverEntryType).size(), 1);
}

TEST_F(ReportEditorCommands, DeletingPagesSelectsTheFollowingOne)
{
    EntryContainer* container = editor()->entryContainer();
    struct Case
    {
        const char* name;
        QList<int> selected;
        bool confirm;
        int remaining;
        // An index into the five pages as they were before the deletion. A negative value skips
        // the check of the current entry, as the declined case does with -2.
        int expectedFormerIndex; // -1: none current
    } cases[] = {
        {"declined", {1, 2}, false, 5, -2},
        {"pages 2 and 3 of 5", {1, 2}, true, 3, 3},
        {"the last page", {4}, true, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a new editor and an empty list. The container belongs to the
        // editor, so the pointer to the old one must not be used any longer and is fetched again.
        rebuildEditor();
        container = editor()->entryContainer();
        QList<EntryItem*> entries;
        for (int i = 0; i < 5; ++i)
            entries.append(addContentPage({5}));
        container->scene()->clearSelection();
        for (int index : c.selected)
            entries.at(index)->setSelected(true);
        // Clears whatever the set-up recorded, so the single call expected below is the question
        // asked before deleting. It is asked in the declined case too.
        Testing::clearModalCalls();
        {
            Testing::ScopedModalAnswerer answer(c.confirm ? Testing::accept() : Testing::reject());
            editor()->onDeleteSelectedEntryItem();
        }
        ASSERT_EQ(Testing::modalCalls().size(), 1u);
        EXPECT_EQ(Testing::modalCalls().front().text, ExportReportWidget::editorText("DeletedPageDataCannoTkfVBGlJ"));
        EXPECT_EQ(container->entryCount(), c.remaining);
        if (c.expectedFormerIndex >= 0) {
            // After deleting indexes 1 and 2, the former index 3 follows and becomes current.
            // After deleting index 4 nothing follows, so the page before it, index 3, is taken.
            EXPECT_EQ(editor()->currentEntry(), entries.at(c.expectedFormerIndex));
        }
    }

    // The only page: the view is emptied and the current entry cleared.
    rebuildEditor();
    container = editor()->entryContainer();
    EntryItem* only = addContentPage({5});
    container->scene()->clearSelection();
    only->setSelected(true);
    {
        Testing::ScopedModalAnswerer answer(Testing::accept());
        editor()->onDeleteSelectedEntryItem();
    }
    EXPECT_EQ(container->entryCount(), 0);
    EXPECT_EQ(editor()->currentEntry(), nullptr);
    EXPECT_EQ(editor()->reportScene()->currentPage(), nullptr);
}

TEST(ReportEditorCounting, GeneratedPagesCountCoverSummaryAppendixAndGroups)
{
    // A template without a cover is recognised by the name shown for "None", not by an empty
    // string, so the same lookup provides it here.
    const QString none = ReportTemplateMgr::templateTypeNames(QStringLiteral("None"));
    struct Case
    {
        const char* name;
        QString cover;
        bool summary, appendix;
        int groups, pages;
    } cases[] = {
        {"no cover, summary and appendix, 4 groups", none, true, true, 4, 6},
        {"a cover only", QStringLiteral("Cover"), false, false, 0, 1},
        {"everything, 2 groups", QStringLiteral("Cover"), true, true, 2, 5},
        {"nothing", none, false, false, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportTemplateInfo info;
        info.coverName = c.cover;
        info.withSummary = c.summary;
        info.withAppendix = c.appendix;
        // Cover, summary and appendix count as one page each and every group adds one more.
        // Everything with 2 groups gives 1 + 1 + 1 + 2 = 5, and no cover with 4 groups gives 0 + 1
        // + 1 + 4 = 6.
        EXPECT_EQ(ExportReportWidget::countGeneratedPages(info, c.groups), c.pages);
    }
}

TEST_F(ReportEditorCommands, TheContentPageLimit)
{
    // The first vector owns the groups and the second only points to them in the form the editor
    // takes. The owners have to live until the last call that uses the pointers.
    std::vector<std::unique_ptr<MaterialGroup>> owned;
    std::vector<MaterialGroup*> groups;
    for (int i = 0; i < 5; ++i) {
        owned.push_back(std::make_unique<MaterialGroup>());
        groups.push_back(owned.back().get());
    }
    // A cover and a summary do not count.
    addPageOfKind(ExportReportWidget::CoverEntryType, false);
    // One page below the limit of 350, so 350 - 349 = 1 of the 5 groups still fits and 4 are left
    // out. Those are the numbers the message has to contain.
    for (int i = 0; i < 349; ++i)
        addContentPage({}, false);

    Testing::clearModalCalls();
    {
        Testing::ScopedModalAnswerer answer(Testing::accept());
        const std::vector<MaterialGroup*> kept = editor()->limitGroupsToContentCapacity(groups);
        ASSERT_EQ(kept.size(), 1u);
        // The groups are cut off at the end: the one that is kept is the first of the list passed
        // in.
        EXPECT_EQ(kept.front(), groups.front());
    }
    auto calls = Testing::modalCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls.front().text, ExportReportWidget::editorText("TheMaximumContentMsg").arg(350).arg(1).arg(4));
    EXPECT_EQ(calls.front().model, 2);
    EXPECT_EQ(calls.front().size, 1);

    // One more page fits; then nothing does and a blank page is refused.
    Testing::clearModalCalls();
    // There are 350 entries at this point, the cover and 349 content pages. The blank page is the
    // 350th content page and still goes in without a question, which makes 351 entries.
    const int entries = editor()->entryContainer()->entryCount();
    editor()->onAddBlankPage();
    EXPECT_TRUE(Testing::modalCalls().empty());
    EXPECT_EQ(editor()->entryContainer()->entryCount(), entries + 1);
    {
        Testing::ScopedModalAnswerer answer(Testing::accept());
        EXPECT_TRUE(editor()->limitGroupsToContentCapacity(groups).empty());
        editor()->onAddBlankPage();
    }
    calls = Testing::modalCalls();
    // Both refusals ask, first the one for the groups and then the one for the blank page, so the
    // last recorded call belongs to the blank page.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls.back().text, ExportReportWidget::editorText("ContentPageLimitIsPlxYiUWCST").arg(350));
    EXPECT_EQ(editor()->entryContainer()->entryCount(), entries + 1);
}

TEST_F(ReportEditorCommands, ABlankPageGoesAfterTheSelectedEntryOrFirst)
{
    EntryContainer* container = editor()->entryContainer();
    QList<EntryItem*> entries;
    for (int i = 0; i < 3; ++i)
        entries.append(addContentPage({5}, false));
    container->scene()->clearSelection();
    entries.at(1)->setSelected(true);
    editor()->onAddBlankPage();
    ASSERT_EQ(container->entryCount(), 4);
    // The entry at index 1 is selected, so the blank page takes index 2 and the former third page
    // moves on to index 3.
    EntryItem* blank = container->layoutEntryAt(2);
    EXPECT_FALSE(entries.contains(blank));
    EXPECT_EQ(blank->name(), ExportReportWidget::editorText("BlankPagesName"));
    EXPECT_TRUE(blank->isSelected());
    EXPECT_EQ(editor()->currentEntry(), blank);

    // With nothing selected there is no place to follow, so the next blank page goes to index 0
    // and the first original page moves to index 1.
    container->scene()->clearSelection();
    editor()->onAddBlankPage();
    ASSERT_EQ(container->entryCount(), 5);
    EXPECT_EQ(container->layoutEntryAt(0)->name(), ExportReportWidget::editorText("BlankPagesName"));
    EXPECT_EQ(container->layoutEntryAt(1), entries.at(0));
}

TEST_F(ReportEditorCommands, TheTemplateMenuChecksTheCurrentPagesTemplate)
{
    ReportTemplateMgr* manager = editor()->templateMgr();
    ASSERT_NE(manager, nullptr);
    QMenu* menu = manager->templateMenu();
    ASSERT_NE(menu, nullptr);
    // The menu's actions carry the displayed template name as their data, while the page stores
    // the key. The key therefore has to be translated before the search.
    const QString shown = ReportTemplateMgr::templateTypeNames(QStringLiteral("LargeCommon"));
    // The templates load in the background; their actions arrive from the event loop.
    QAction* large = nullptr;
    ASSERT_TRUE(PostedWaits::waitFor([&] {
        for (QAction* sub : menu->actions()) {
            // The templates sit one level down, in the submenus. An action without a submenu
            // contributes an empty list, so the search may run while the menu is still being
            // filled.
            for (QAction* action : sub->menu() ? sub->menu()->actions() : QList<QAction*>()) {
                if (!large && action->data().toString() == shown)
                    large = action;
            }
        }
        return large != nullptr;
    }));
    // Unchecked by hand, so that the check mark found at the end can only have been set when the
    // menu was shown.
    large->setChecked(false);

    EntryItem* entry = addContentPage({5}, false);
    contentPageOf(entry)->setProperty("templateName", QStringLiteral("LargeCommon"));
    editor()->entryContainer()->scene()->clearSelection();
    // The page was added without being made current. Selecting it in the list is what makes it the
    // current entry, which the next line confirms.
    entry->setSelected(true);
    ASSERT_EQ(editor()->currentEntry(), entry);
    QShowEvent show;
    // The event is sent straight to the menu, so no popup has to open. sendEvent() delivers it
    // before returning, which is why the event may live on the stack.
    QCoreApplication::sendEvent(menu, &show);
    EXPECT_TRUE(large->isChecked());
}

TEST_F(ReportEditorCommands, TheCountLabelFollowsTheList)
{
    auto* label = editor()->findChild<QLabel*>(QStringLiteral("pPageTotalNumLabel"));
    ASSERT_NE(label, nullptr);
    for (int count : {0, 7, 349}) {
        // The slot is called directly while the list stays empty, so the label has to take its
        // number from the argument and not from the container.
        editor()->onEntryItemCountChanged(count);
        EXPECT_EQ(label->text(), ExportReportWidget::editorText("PageCountName").arg(count));
        // The comparison above would also pass if the text had no place for the number, since both
        // sides would then lack it. This line makes sure that the number is really shown.
        EXPECT_TRUE(label->text().contains(QString::number(count)));
    }
}
