// The report editor's shell: the tab and its manager, the start state, the enabling rules of
// the tool bar and the menus, the page-list and table actions, and the editor's lifetime.
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/ui/ExportReport/basket/reportmatebasketwidget.h"
#include "app/ui/ExportReport/basket/reportmateitem.h"
#include "app/ui/ExportReport/configUI/configuicontentwidget.h"
#include "app/ui/ExportReport/configUI/rows/choosepicturewgt.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/editor/exportreporttabwindow.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/ExportReport/editor/toolbarwidget.h"
#include "app/ui/ExportReport/reportCell/configui.h"
#include "app/ui/ExportReport/reportCell/promptitem.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "app/ui/ExportReport/reportscene.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "app/ui/graphicsItem/entrycontainer.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/support/report/reporteditorfixture.h"

#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <functional>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFrame>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QLabel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QToolButton>

using namespace Tarvik;
using ReportEditorTest::ReportEditorFixture;

namespace {

// The radiometric picture and the text unit (kinds the factory makes).
constexpr int kPictureKind = RadiometricCellKind;
constexpr int kTextKind = 5;

// An accepted reload whose basket grows while the template choice is open (as while the
// working set still parses): the editor then waits for the end of the parse. True when the
// reload was accepted.
bool reloadWaitingForTheParse(ExportReportWidget* editor, const std::string& picture)
{
    namespace Testing = BrixControl::Testing;
    // The flag does two jobs: it limits the basket's growth to the first template choice, and it
    // enters the result, so a reload that was accepted without ever opening that dialog does not
    // count as one that waits.
    bool asked = false;
    Testing::ScopedModalAnswerer answerer([&](QDialog*, const Testing::ModalCall& call) {
        // Every other dialog, and a repeated template choice, is rejected at once. The class name
        // is compared by its end because it may carry the namespace in front, as the picture
        // chooser's name does further down.
        if (asked || !call.className.endsWith(QLatin1String("ChooseTemplateDialog")))
            return int(QDialog::Rejected);
        asked = true;
        // This runs inside reloadReportMaterials(), while its dialog is being answered, so the
        // basket has one more row after the choice than before it. The model owns the row once it
        // is appended, so nothing deletes it here.
        auto* row = new ReportMateItem;
        row->setMaterialUrls({ReportMaterialUrl(0, QString::fromStdString(picture))});
        editor->basketWidget()->model()->appendRow(row);
        return int(QDialog::Accepted);
    });
    // The order of the operands matters: the reload has to run first, because the answerer sets
    // the flag during that call. With the operands swapped the flag would be read while still
    // false and the reload would not run at all.
    return editor->reloadReportMaterials() && asked;
}

// Looks an action up by object name, which does not depend on the language shown. A null menu and
// a menu without such an action both give null.
QAction* actionNamed(QMenu* menu, const QString& name)
{
    // The empty list in the other branch has the same type as actions(), so a null menu simply
    // makes the loop run zero times.
    for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

// Fills the clipboard with either the report cell format or plain text. The payload is only a
// marker: it serves rules that ask whether the format is there, not a paste that would have to
// read cells from it.
void setCellClipboard(bool cells)
{
    auto* data = new QMimeData;
    if (cells)
        data->setData(QString::fromLatin1(kReportCellMimeType), QByteArray("cells"));
    else
        data->setText(QStringLiteral("plain text"));
    // The clipboard takes ownership of the data, so it must not be deleted or reused afterwards.
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace

class ReportEditorShell : public ReportEditorFixture
{
protected:
    // The tests address the tool bar by position: 0 is New, 1 to 4 are the cell actions, 5 is the
    // header and 6 the document properties. A new or moved action shifts these indexes in every
    // test that uses them.
    QList<QAction*> toolActions() const { return editor()->toolBarWidget()->actions(); }
    QToolButton* exportButton() const { return editor()->toolBarWidget()->exportButton(); }
    QMenu* cellMenu() const { return editor()->reportScene()->cellMenu; }
    QMenu* tableMenu() const { return editor()->reportScene()->customTableMenu; }
    // The menu's actions are told apart by their displayed text, so the key goes through
    // editorText() first. Tests use the result directly, so a key passed here has to belong to an
    // action of the menu.
    QAction* cellAction(const char* key) const
    {
        for (QAction* action : cellMenu()->actions()) {
            if (action->text() == ExportReportWidget::editorText(key))
                return action;
        }
        return nullptr;
    }
    // Finds the entry of the new-page menu that carries the given entry type as its data, or null.
    QAction* newPageAction(int data) const
    {
        auto* menu = editor()->findChild<QMenu*>(QStringLiteral("pNewPageMenu"));
        for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
            // An action without data has to be ruled out first: an invalid QVariant converts to 0
            // and would otherwise match an entry type whose value is 0.
            if (action->data().isValid() && action->data().toInt() == data)
                return action;
        }
        return nullptr;
    }
};

TEST_F(ReportEditorShell, TabBuildsOneEditorAndAnswersTheQuitCheck)
{
    ExportReportTabWindow tab;
    EXPECT_TRUE(tab.canQuitWithoutLoss()) << "no editor";
    EXPECT_TRUE(tab.initModule());
    // Initialising again must succeed as well, but without a second editor; the search for
    // children below has to find exactly one.
    EXPECT_TRUE(tab.initModule());
    const QList<ExportReportWidget*> editors = tab.findChildren<ExportReportWidget*>();
    ASSERT_EQ(editors.size(), 1);
    ExportReportWidget* made = editors.first();
    EXPECT_EQ(tab.areaWidget(), made);
    EXPECT_EQ(tab.widgetMag()->exportReportWidget(), made);
    EXPECT_TRUE(made->isInitialised());

    struct Row
    {
        const char* name;
        int entries;
        bool quits;
    };
    // What counts is whether the page list is empty: one page already blocks quitting and two do
    // the same. The list is emptied at the start of each pass, so the last row really has 2 pages
    // and not 1 + 2 = 3.
    for (const Row row : {Row{"an empty list", 0, true}, Row{"one page", 1, false}, Row{"two pages", 2, false}}) {
        SCOPED_TRACE(row.name);
        EntryContainer* container = made->entryContainer();
        container->removeAllEntryItems();
        for (int i = 0; i < row.entries; ++i)
            ASSERT_TRUE(made->appendEntryItem(container, new ContentPageEntryItem(new ContentPageItemObj)));
        EXPECT_EQ(tab.canQuitWithoutLoss(), row.quits);
        EXPECT_EQ(tab.canQuit(), row.quits);
    }
    made->entryContainer()->removeAllEntryItems();
}

// The selection serves as the probe: a refresh of the current page clears it, so one selected cell
// before and none after shows that the refresh took place.
TEST_F(ReportEditorShell, ShowingTheTabRefreshesTheCurrentPageWhenIdle)
{
    ExportReportTabWindow tab;
    tab.initModule();
    ExportReportWidget* made = tab.widgetMag()->exportReportWidget();
    ASSERT_NE(made, nullptr);
    // A current content page with a selected cell: the refresh clears the selection.
    auto* page = new ContentPageItemObj;
    ReportCellItem* cell = createFreeReportCell(kTextKind);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(page->lineAt(0)->insertCell(cell));
    auto* entry = new ContentPageEntryItem(page);
    ASSERT_TRUE(made->appendEntryItem(made->entryContainer(), entry));
    made->setCurrentEntry(entry);
    // Work posted by the set-up has to run before the cell is selected. Left in the queue, it
    // could clear the selection later and be mistaken for the refresh that showing the tab causes.
    ASSERT_TRUE(PostedWaits::drainPosts());
    cell->setSelected(true);
    ASSERT_EQ(page->selectedCellsInOrder().size(), 1);
    tab.onTabShow();
    EXPECT_EQ(page->selectedCellsInOrder().size(), 1) << "the slot returns before the refresh";
    ASSERT_TRUE(PostedWaits::drainPosts());
    EXPECT_TRUE(page->selectedCellsInOrder().isEmpty()) << "the refresh ran";
    // The current entry is let go before the list is emptied, so the editor is not left with an
    // entry that has already been taken out.
    made->setCurrentEntry(nullptr);
    made->entryContainer()->removeAllEntryItems();
}

TEST_F(ReportEditorShell, TheManagerFollowsOnlyATakenWorkingCollection)
{
    auto* collections = ReportEditorTest::ensureApplicationCollections();
    TakedCollection* work = collections->getWorkCollection();
    ASSERT_NE(work, nullptr);
    auto* report = dynamic_cast<TakedCollectionReport*>(collections->getReportCollection());
    ASSERT_NE(report, nullptr);
    // The editor hears the end of the parse when a reload waiting for it rebuilds the report
    // from the basket.
    const std::string picture = "/pictures/parse-end.jpg";
    // One probe for every way of reporting the end of the parse. It empties the report and the
    // basket, starts a reload that has to wait, makes sure nothing has been built yet, runs the
    // given parse end and then compares the report's picture groups with the one picture in the
    // basket.
    auto rebuiltOnParseEnd = [&](ExportReportTabWindow& tab, const std::function<void()>& parseEnd) {
        report->resetMaterialGroups({});
        ExportReportWidget* editor = tab.widgetMag()->exportReportWidget();
        editor->basketWidget()->model()->clear();
        EXPECT_TRUE(reloadWaitingForTheParse(editor, picture)) << "the reload was accepted";
        // Without this check a reload that builds the groups at once would look the same as one
        // that is completed by the parse end.
        EXPECT_TRUE(report->getPictureGroups().empty()) << "the reload waits";
        // The answerer of the waiting reload went out of scope with its function, so a new one is
        // needed: a dialog opened during the rebuild is rejected instead of blocking the test.
        BrixControl::Testing::ScopedModalAnswerer answerer(BrixControl::Testing::reject());
        parseEnd();
        const std::vector<MaterialGroup*> groups = report->getPictureGroups();
        // The size is tested first because front() on an empty vector is undefined. True therefore
        // means exactly one group that holds exactly this one file.
        return groups.size() == 1u && groups.front()->getFilePaths() == std::vector<std::string>{picture};
    };
    {
        ExportReportTabWindow tab;
        tab.initModule();
        // Emitting the collection's signal tests the connection made by the manager, while the
        // next call tests the slot by itself. They pass different values, 3 and 1, and the rebuild
        // must follow in both cases.
        EXPECT_TRUE(rebuiltOnParseEnd(tab, [&] { emit work->signalMaterialsBatchParseEnd(3); }));
        EXPECT_TRUE(rebuiltOnParseEnd(tab, [&] { tab.widgetMag()->onMaterialsBatchParseEnd(1); }));
        tab.widgetMag()->exportReportWidget()->basketWidget()->model()->clear();
    }
    // Without the collection manager the editor is built all the same and hears nothing.
    collections->setObjectName(QStringLiteral("NotTheCollectionManager"));
    {
        // The tab is constructed and initialised while the collections carry the other object
        // name, so neither step can find the collection manager and connect to its working
        // collection.
        ExportReportTabWindow tab;
        tab.initModule();
        // Found again for the rebuild: only the connection is missing.
        collections->setObjectName(QStringLiteral("CollectionManager"));
        ASSERT_NE(tab.widgetMag()->exportReportWidget(), nullptr);
        EXPECT_TRUE(tab.widgetMag()->exportReportWidget()->isInitialised());
        // The reload is still accepted and still waits, as the checks inside the probe require.
        // The signal then reaches nobody, the groups stay empty and the probe answers false.
        EXPECT_FALSE(rebuiltOnParseEnd(tab, [&] { emit work->signalMaterialsBatchParseEnd(3); }));
        tab.widgetMag()->exportReportWidget()->basketWidget()->model()->clear();
    }
    // The report collection is not local to this test, so the groups built in it are taken out
    // again.
    report->resetMaterialGroups({});
}

// An editor without pages offers only what can begin a report: the New action and a new content
// page. Everything that needs a page, a cell or a selection is off.
TEST_F(ReportEditorShell, StartState)
{
    const QList<QAction*> actions = toolActions();
    ASSERT_EQ(actions.size(), 7);
    EXPECT_TRUE(actions[0]->isEnabled()) << "New";
    // The loop starts behind New. Some of the actions have no menu, hence the guard; where there
    // is one it must be disabled together with its action.
    for (int i = 1; i < actions.size(); ++i) {
        EXPECT_FALSE(actions[i]->isEnabled()) << "action " << i;
        if (actions[i]->menu())
            EXPECT_FALSE(actions[i]->menu()->isEnabled()) << "menu of action " << i;
    }
    EXPECT_FALSE(exportButton()->isEnabled());
    EXPECT_EQ(actions[0]->text(), ExportReportWidget::editorText("New"));
    EXPECT_EQ(actions[5]->text(), ExportReportWidget::editorText("Figuring the frownsName"));
    EXPECT_EQ(actions[6]->text(), ExportReportWidget::editorText("Probably attributeName"));
    // isHidden() asks whether the widget itself was hidden. isVisible() would not do here, since
    // it is also false for each child of a window that has not been shown.
    EXPECT_TRUE(editor()->findChild<QFrame*>(QStringLiteral("m_pPageThumbnailFrame"))->isHidden());
    EXPECT_TRUE(editor()->findChild<QFrame*>(QStringLiteral("m_pPackupFrame"))->isHidden());
    EXPECT_TRUE(editor()->findChild<QFrame*>(QStringLiteral("pReportTemplateSettingFrame"))->isHidden());
    EXPECT_FALSE(editor()->findChild<QWidget*>(QStringLiteral("pReportMateBasketWidget"))->isHidden());
    auto* label = editor()->findChild<QLabel*>(QStringLiteral("pPageTotalNumLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), ExportReportWidget::editorText("PageCountName").arg(0));
    // Guards the comparison above. If the text were missing and editorText() returned the bare
    // key, arg(0) would find no place marker, both sides would be the same key and that comparison
    // would still pass.
    EXPECT_NE(label->text(), QStringLiteral("PageCountName"));
    EXPECT_EQ(editor()->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentIndex(), 0);
    EXPECT_EQ(editor()->mode(), 0);
    EXPECT_FALSE(newPageAction(ExportReportWidget::CoverEntryType)->isEnabled());
    EXPECT_FALSE(newPageAction(ExportReportWidget::SummaryEntryType)->isEnabled());
    EXPECT_TRUE(newPageAction(ExportReportWidget::ContentEntryType)->isEnabled());
    EXPECT_FALSE(newPageAction(ExportReportWidget::AppendixEntryType)->isEnabled());
    // A separator is an action too and is enabled by default, so it has to be left out.
    for (QAction* action : cellMenu()->actions()) {
        if (!action->isSeparator())
            EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    }
    EXPECT_FALSE(editor()->findChild<QPushButton*>(QStringLiteral("pClearPageBtn"))->isEnabled());
    EXPECT_FALSE(editor()->findChild<QPushButton*>(QStringLiteral("pDeleteOnePageBtn"))->isEnabled());
}

// The side columns are drawn dark, so their light texts and icons read: the tool bar, the page
// list's header and the panel area, each grabbed where nothing of its own is drawn.
TEST_F(ReportEditorShell, TheSideColumnsAreDrawnDark)
{
    // Without pages the export button is disabled and drawn dim: no text pixel is light.
    ASSERT_FALSE(exportButton()->isEnabled());
    {
        auto* bar = editor()->findChild<QFrame*>(QStringLiteral("m_pToolBarFrame"));
        ASSERT_NE(bar, nullptr);
        const QImage drawn = bar->grab().toImage();
        // The button's rectangle is mapped from its own coordinates into those of the frame,
        // because the grabbed image shows the frame and is read from the frame's top left corner.
        const QRect button(exportButton()->mapTo(bar, QPoint(0, 0)), exportButton()->size());
        int light = 0;
        // QRect's bottom() and right() are the last row and column inside the rectangle, so the
        // loops include them. A button that starts at y = 4 and is 30 high covers the rows 4 to
        // 33.
        for (int y = button.top(); y <= button.bottom(); ++y)
            for (int x = button.left(); x <= button.right(); ++x)
                light += qGray(drawn.pixel(x, y)) > 0xA0 ? 1 : 0;
        EXPECT_EQ(light, 0) << "the disabled export button has light pixels";
    }
    // A current content page without a selected cell: the panel area shows no panel.
    EntryItem* entry = addContentPage({}, false);
    editor()->entryContainer()->selectEntryItem(entry);
    editor()->setCurrentEntry(entry);
    editor()->resetPageActions();
    auto* pages = editor()->findChild<QFrame*>(QStringLiteral("m_pPageThumbnailFrame"));
    ASSERT_NE(pages, nullptr);
    pages->show();
    // Each channel is tested separately because an average hides a strong colour: a blue of (0, 0,
    // 200) has a grey value of only 200 * 5 / 32 = 31, which is below 0x40, yet it is not a dark
    // column.
    const auto dark = [](const QImage& image, const QPoint& at) {
        const QColor colour = image.pixelColor(at);
        return colour.red() < 0x40 && colour.green() < 0x40 && colour.blue() < 0x40;
    };
    struct Place
    {
        const char* name;
        // The point to sample. A negative coordinate counts back from the right or lower edge, so
        // a place keeps its distance to that edge whatever the size of the widget.
        QPoint at;
    };
    editor()->findChild<QFrame*>(QStringLiteral("m_pPackupFrame"))->show();
    for (const Place& place : {Place{"m_pToolBarFrame", {-40, 4}}, Place{"m_pPageThumbnailFrame", {-4, 4}},
                               Place{"m_pPackupFrame", {-2, -2}},
                               Place{"pConfigFrame", {-6, -6}}, Place{"pAttributeSettingFrame", {-6, -6}}}) {
        auto* widget = editor()->findChild<QWidget*>(QLatin1String(place.name));
        ASSERT_NE(widget, nullptr) << place.name;
        const QImage drawn = widget->grab().toImage();
        ASSERT_FALSE(drawn.isNull()) << place.name;
        // Adding the size before the remainder turns negative offsets into positions from the far
        // edge and leaves the others as they are. In an image 1280 wide, -40 becomes 1240, while 4
        // becomes 1284 % 1280 = 4. An offset must not go further back than the size itself, since
        // % keeps the sign in C++.
        const QPoint at((place.at.x() + drawn.width()) % drawn.width(), (place.at.y() + drawn.height()) % drawn.height());
        EXPECT_TRUE(dark(drawn, at)) << place.name << " is drawn " << drawn.pixelColor(at).name().toStdString();
    }
}

// The tool bar's cell actions, the cell menu and the page menus over the kind of the current
// page, the mode, the selected cells and the clipboard.
TEST_F(ReportEditorShell, EnablingRules)
{
    // LineBreakOnly is a case of its own because the selection is then not empty and still holds
    // nothing that can be cut or copied.
    enum Selection { None, RealCell, LineBreakOnly };
    struct Row
    {
        const char* name;
        int entryType;
        int mode;
        Selection selection;
        bool cellsOnClipboard;
        bool cellActions;  // tool bar actions 1-4 and their menus
        bool cellMenu;     // the cell menu as a whole
        bool cutCopy;      // cut, copy, and delete visible
        bool paste;
        bool saveTemplate; // "pSaveTemplateItem"
        bool updateEntry;  // "pUpdateEntryItem" visible
    };
    // Read by columns: the cell actions, the cell menu and saving a template need a content page,
    // cut and copy also need a real cell in the selection, and paste also needs report cells on
    // the clipboard. Updating an entry is offered for a summary only. The rows in mode 2 follow
    // the same rules as those in mode 0.
    const Row rows[] = {
        {"content, real cell, cells copied", ExportReportWidget::ContentEntryType, 0, RealCell, true, true, true, true,
         true, true, false},
        {"content, nothing selected, text copied", ExportReportWidget::ContentEntryType, 0, None, false, true, true,
         false, false, true, false},
        {"content, line break only", ExportReportWidget::ContentEntryType, 2, LineBreakOnly, true, true, true, false,
         true, true, false},
        {"cover", ExportReportWidget::CoverEntryType, 0, None, true, false, false, false, false, false, false},
        {"summary", ExportReportWidget::SummaryEntryType, 0, None, true, false, false, false, false, false, true},
        {"appendix", ExportReportWidget::AppendixEntryType, 2, None, false, false, false, false, false, false, false},
    };
    QMenu* pageMenu = editor()->entryContainer()->contextMenu();
    auto* entryMenu = qobject_cast<QMenu*>(editor()->entryContainer()->menuWidget());
    ASSERT_NE(pageMenu, nullptr);
    ASSERT_NE(entryMenu, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        editor()->setMode(row.mode);
        EntryItem* entry = row.entryType == ExportReportWidget::ContentEntryType
                               ? addContentPage({kPictureKind, kTextKind})
                               : addPageOfKind(row.entryType);
        ASSERT_NE(entry, nullptr);
        if (ContentPageItemObj* page = contentPageOf(entry)) {
            if (row.selection == RealCell) {
                // The kind -1 asks for the cells of every kind. Only the text cell is selected, so
                // the picture stays out of the selection.
                for (ReportCellItem* cell : page->cellsOfType(-1)) {
                    if (cell->cellKind() == kTextKind)
                        cell->setSelected(true);
                }
            } else if (row.selection == LineBreakOnly) {
                LineBreakItem* marker = page->lineAt(0)->lineBreakPlaceholder();
                ASSERT_NE(marker, nullptr);
                // Qt ignores setSelected(true) on an item that lacks the selectable flag, so the
                // flag has to be set first.
                marker->setFlag(QGraphicsItem::ItemIsSelectable);
                marker->setSelected(true);
            }
            // Makes sure that the selected line break is really reported as part of the selection.
            // Otherwise its row would only repeat the case in which nothing is selected.
            ASSERT_EQ(page->selectedCellsInOrder().isEmpty(), row.selection == None);
        }
        setCellClipboard(row.cellsOnClipboard);
        // Both updates come after the mode, the page, the selection and the clipboard are in
        // place. They are called directly, so the result does not depend on whether one of those
        // changes triggers an update of its own.
        editor()->updateToolBarState();
        editor()->updateMenuState();

        const QList<QAction*> actions = toolActions();
        ASSERT_EQ(actions.size(), 7);
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(actions[i]->isEnabled(), row.cellActions) << "action " << i;
            if (actions[i]->menu())
                EXPECT_EQ(actions[i]->menu()->isEnabled(), row.cellActions) << "menu of action " << i;
        }
        EXPECT_TRUE(exportButton()->isEnabled());
        EXPECT_TRUE(actions[5]->isEnabled()) << "header";
        EXPECT_TRUE(actions[6]->isEnabled()) << "document properties";
        EXPECT_EQ(cellMenu()->isEnabled(), row.cellMenu);
        EXPECT_EQ(cellAction("Cut")->isEnabled(), row.cutCopy);
        EXPECT_EQ(cellAction("Copy")->isEnabled(), row.cutCopy);
        // The visibility of the delete action is compared only where the cell menu as a whole is
        // enabled. For the other kinds of page the table makes no statement about it.
        if (row.cellMenu)
            EXPECT_EQ(cellAction("Deletion of the repoButton")->isVisible(), row.cutCopy);
        EXPECT_EQ(cellAction("Paste")->isEnabled(), row.paste);
        EXPECT_EQ(cellAction("Only pasting contentButton")->isEnabled(), row.paste);
        EXPECT_EQ(actionNamed(pageMenu, QStringLiteral("pSaveTemplateItem"))->isEnabled(), row.saveTemplate);
        EXPECT_EQ(actionNamed(entryMenu, QStringLiteral("pUpdateEntryItem"))->isVisible(), row.updateEntry);
        // The template menu may be null and is then left out. Where it exists it is enabled for
        // the same pages as the cell menu, that is for content pages.
        if (QMenu* switchTemplate = editor()->templateMgr()->templateMenu())
            EXPECT_EQ(switchTemplate->isEnabled(), row.cellMenu) << "SwitchTemplate";

        // All rows share one editor, so the page of this row has to go before the next one is
        // built.
        editor()->setCurrentEntry(nullptr);
        editor()->entryContainer()->removeAllEntryItems();
    }
    // The clipboard belongs to the whole application and would carry the last row's data into
    // later tests.
    QGuiApplication::clipboard()->clear();
}

TEST_F(ReportEditorShell, BatchModeKeepsTheCellButtonsOffAndFollowsTheBasket)
{
    editor()->setMode(ExportReportWidget::BatchMode);
    addContentPage({kPictureKind});
    auto* model = editor()->basketWidget()->model();
    ASSERT_NE(model, nullptr);
    model->removeRows(0, model->rowCount());
    editor()->updateToolBarState();
    // The report has a page here and export is off all the same: in batch mode it is the basket
    // that decides, not the page list.
    EXPECT_FALSE(exportButton()->isEnabled()) << "an empty basket";
    for (int i = 1; i < toolActions().size(); ++i)
        EXPECT_FALSE(toolActions()[i]->isEnabled()) << "action " << i;

    model->appendRow(new ReportMateItem);
    // The tool bar is updated through the basket's signal and not by calling updateToolBarState(),
    // so this also tests that the editor listens to the basket.
    emit editor()->basketWidget()->signalUpdateReportDocumentState();
    EXPECT_TRUE(exportButton()->isEnabled()) << "a basket row";
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(toolActions()[i]->isEnabled()) << "action " << i;
    EXPECT_TRUE(toolActions()[5]->isEnabled());

    // Outside batch mode the basket's report does not touch the tool bar.
    editor()->setMode(ExportReportWidget::TemplateMode);
    editor()->entryContainer()->removeAllEntryItems();
    editor()->setCurrentEntry(nullptr);
    emit editor()->basketWidget()->signalUpdateReportDocumentState();
    // The pages are gone, so an update of the tool bar would now switch export off. That it is
    // still enabled shows that the signal was ignored.
    EXPECT_TRUE(exportButton()->isEnabled());
    model->removeRows(0, model->rowCount());
}

// A page from a template can be added through the page list's menu and through the button's menu,
// and the lock has to reach both. Locking and unlocking twice shows that the lock can be taken
// back and set again.
TEST_F(ReportEditorShell, LockingTemplatePageActions)
{
    QAction* listAction = newPageAction(ExportReportWidget::ContentEntryType);
    auto* button = editor()->findChild<QPushButton*>(QStringLiteral("pAddOnePageBtn"));
    ASSERT_NE(button, nullptr);
    QAction* buttonAction = actionNamed(button->menu(), QStringLiteral("pAddPageWithTemplateAdction"));
    ASSERT_NE(buttonAction, nullptr);
    for (const bool lock : {true, false, true, false}) {
        editor()->lockTemplatePageActions(lock);
        EXPECT_EQ(listAction->isEnabled(), !lock);
        EXPECT_EQ(buttonAction->isEnabled(), !lock);
    }
}

TEST_F(ReportEditorShell, AppendingEntries)
{
    EntryContainer* container = editor()->entryContainer();
    EXPECT_FALSE(editor()->appendEntryItem(container, nullptr));
    auto* hidden = new ContentPageEntryItem(new ContentPageItemObj);
    // Hidden on purpose: appending has to make an entry visible. The numbers given to entries
    // start at 1.
    hidden->hide();
    ASSERT_TRUE(editor()->appendEntryItem(container, hidden));
    EXPECT_TRUE(hidden->isVisible());
    EXPECT_EQ(hidden->number(), 1);
    // Starts at 1 because the entry above is already in the list. Plain entries without a page are
    // enough, since the limit counts entries of whatever type.
    for (int i = 1; i < ExportReportWidget::kMaximumEntries; ++i)
        ASSERT_TRUE(editor()->appendEntryItem(container, new EntryItem(QSizeF(143, 163), nullptr))) << i;
    EXPECT_EQ(container->entryCount(), 515);
    auto* extra = new EntryItem(QSizeF(143, 163), nullptr);
    EXPECT_FALSE(editor()->appendEntryItem(container, extra)) << "the 516th entry";
    // A refused entry still belongs to the caller, which therefore has to delete it; the accepted
    // ones are left to the container.
    delete extra;
    EXPECT_EQ(container->entryCount(), 515);
    editor()->selectEntryAt(container, 3);
    EXPECT_EQ(container->selectedEntryItems(), QList<EntryItem*>{container->layoutEntryAt(3)});
    container->removeAllEntryItems();
}

TEST_F(ReportEditorShell, BothSidesOfATableCommandReachOneSlot)
{
    for (const char* key : {"LeftinsertcolumnsButton", "RightinsertcolumnsButton", "UpInsertRowButton",
                            "DownInsertRowButton"}) {
        SCOPED_TRACE(key);
        QAction* action = nullptr;
        for (QAction* candidate : tableMenu()->actions()) {
            if (candidate->text() == ExportReportWidget::editorText(key))
                action = candidate;
        }
        ASSERT_NE(action, nullptr);
        action->trigger();
        // The slot cannot see from its arguments which side was meant. It depends on the sender
        // being recorded, so that must be the very action that was triggered.
        EXPECT_EQ(editor()->lastCommandSender(), action);
    }
}

TEST_F(ReportEditorShell, DestroyingTheEditorTakesItsRegistrationsBack)
{
    // The property model is reached through a hook that lies outside the editor, so it could
    // outlast the editor unless the destructor takes it back.
    EXPECT_EQ(ReportCellHooks::propertyModel(), editor()->cellPropertyModel());
    EntryItem* entry = addContentPage({kPictureKind, kTextKind});
    ASSERT_NE(entry, nullptr);
    ContentPageItemObj* page = contentPageOf(entry);
    ReportCellItem* cell = page->cellAt(0, 0);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->configUI(), nullptr);
    cell->configUI()->page = page;
    // A panel of a cell on a live page is put into the area first, so the editor is torn down
    // while the panel is in use.
    editor()->configArea()->setConfigUI(cell->configUI());
    ASSERT_EQ(editor()->configArea()->configUI(), cell->configUI());
    // A QPointer turns null when its object is deleted. Comparing plain addresses would prove
    // nothing, because the new editor's area may be created at the same address.
    QPointer<ConfigUiContentWidget> area(editor()->configArea());
    rebuildEditor();
    EXPECT_TRUE(area.isNull());
    // The new editor registered itself; once it goes too nothing answers.
    EXPECT_EQ(ReportCellHooks::propertyModel(), editor()->cellPropertyModel());
    destroyEditor();
    EXPECT_EQ(ReportCellHooks::propertyModel(), nullptr);
    // With no editor registered there is nobody to refresh the logos, and the hook reports that by
    // returning false.
    EXPECT_FALSE(ReportCellHooks::refreshLogoItems());
}

TEST_F(ReportEditorShell, ThePanelsPictureRowsOpenTheChooserWhileTheEditorLives)
{
    namespace T = BrixControl::Testing;
    TakedCollectionReport report("ReportCollection");
    const auto opensChooser = [&report] {
        // The record of dialogs is kept between calls. Without clearing it, the chooser opened by
        // the first run would still be found after the editor is destroyed.
        T::clearModalCalls();
        // Rejecting closes the chooser at once. The call is recorded all the same, and the record
        // is all that is examined.
        T::ScopedModalAnswerer no(T::reject());
        ChoosePictureWgt row;
        row.setCollection(&report);
        row.choosePicture(0);
        const std::vector<T::ModalCall> calls = T::modalCalls();
        return std::any_of(calls.begin(), calls.end(), [](const T::ModalCall& call) {
            return call.className == QLatin1String("Tarvik::ChooseHotPicDialog");
        });
    };
    EXPECT_TRUE(opensChooser());
    // The row is created on its own and is no child of the editor, yet its chooser depends on the
    // editor: once that is destroyed the same call opens nothing.
    destroyEditor();
    EXPECT_FALSE(opensChooser());
}

// Under the program's style sheet the side columns stay dark also when the editor is shown
// before it is set up (as its tab shows it) and when it moves to another window: every time
// the widgets are polished again.
TEST(ReportEditorLook, TheSideColumnsStayDarkWhenPolishedAgain)
{
    // The style sheet applies to the whole application. Resetting it in a destructor also covers
    // the early return of a failed ASSERT, so later tests do not run under it.
    struct SheetScope
    {
        SheetScope() { qApp->setStyleSheet(BrixControl::libraryStyleSheet()); }
        ~SheetScope() { qApp->setStyleSheet(QString()); }
    } sheet;
    // The two passes differ in when the widgets are polished again: the first shows the editor
    // before init(), the second moves a finished and visible editor into another window.
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved to another window" : "shown before it is set up");
        auto* made = new ExportReportWidget;
        std::unique_ptr<QWidget> host;
        if (!moved)
            made->show();
        made->init();
        made->resize(1280, 800);
        made->show();
        if (moved) {
            host = std::make_unique<QWidget>();
            // Qt hides a widget when it gets a new parent, so the editor has to be shown again
            // after its host.
            made->setParent(host.get());
            host->show();
            made->show();
        }
        for (const char* name : {"pConfigFrame", "pAttributeSettingFrame", "paramConfigWidgetContents",
                                 "m_pPageThumbnailFrame", "m_pToolBarFrame"}) {
            auto* widget = made->findChild<QWidget*>(QLatin1String(name));
            ASSERT_NE(widget, nullptr) << name;
            const QImage drawn = widget->grab().toImage();
            const QColor colour = drawn.pixelColor(drawn.width() - 6, drawn.height() - 6);
            EXPECT_LT(qGray(colour.rgb()), 0x40) << name << " is drawn " << colour.name().toStdString();
        }
        // The panel column has no frame of its own: its edge pixels are the column's colour.
        auto* column = made->findChild<QWidget*>(QStringLiteral("pAttributeSettingFrame"));
        const QImage drawn = column->grab().toImage();
        const int w = drawn.width();
        const int h = drawn.height();
        // The middle of each side, with w - 1 and h - 1 as the last column and row. For a column
        // of 300 by 800 pixels these are (0, 400), (299, 400), (150, 0) and (150, 799).
        for (const QPoint& edge : {QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, 0), QPoint(w / 2, h - 1)})
            EXPECT_EQ(drawn.pixelColor(edge), QColor(0x28, 0x2D, 0x36))
                << "the panel column's edge at " << edge.x() << "," << edge.y() << " is drawn "
                << drawn.pixelColor(edge).name().toStdString();
        // After the move the editor is a child of the host, which deletes it at the end of this
        // pass. Only the editor without a host has to be deleted here.
        if (!host)
            delete made;
    }
}
