// The report editor's shell: the editor at start and with a content page current, its tool
// bar with an overflow, the page list's guides and pages, and the page view's empty hint.
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/coverpageitemobj.h"
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/ExportReport/editor/reporteditview.h"
#include "app/ui/ExportReport/editor/toolbarwidget.h"
#include "app/ui/ExportReport/reportCell/customtableitem.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "app/ui/ExportReport/reportscene.h"
#include "app/ui/graphicsItem/entrycontainer.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/screens/gallery.h"

#include <QFrame>
#include <QGraphicsLayout>

using namespace Tarvik;

namespace {

// A content page of a title and a two-by-two table.
ContentPageItemObj* contentPage(const QString& titleText = QStringLiteral("Switch room B"))
{
    // This runs on every call, and generatedReport calls contentPage twice, so registering has to
    // bear repetition.
    registerReportCells();
    // The page is returned as a raw pointer, and every caller wraps it in a ContentPageEntryItem
    // at once.
    auto* page = new ContentPageItemObj;
    auto* title = new TextUnitItem(64, 3, 1);
    title->setText(titleText);
    title->updateText();
    page->lineAt(0)->insertCell(title);
    auto* table = new CustomTableItem(2, 2, 64, 1);
    const char* const texts[2][2] = {{"Point", "Temperature"}, {"Fuse F3", "74.2"}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column)
            table->setCellData(row, column, QString::fromLatin1(texts[row][column]), 0);
    }
    page->lineAt(1)->insertCell(table);
    return page;
}

// Without a page the editor is returned just as init left it, which is the "start" screen. With
// one, it gets a cover and a content page, and the content page is made current.
QWidget* editor(bool withPage)
{
    auto* made = new ExportReportWidget;
    made->init();
    made->resize(1280, 800);
    if (withPage) {
        EntryContainer* container = made->entryContainer();
        made->appendEntryItem(container, new CoverEntryItem(new CoverPageItemObj));
        auto* entry = new ContentPageEntryItem(contentPage());
        made->appendEntryItem(container, entry);
        // The entry is selected in the list's container and also made current in the editor. These
        // are two separate calls on two objects, and both name the same entry.
        container->selectEntryItem(entry);
        made->setCurrentEntry(entry);
        // The page list shows while the report has pages.
        made->findChild<QFrame*>(QStringLiteral("m_pPageThumbnailFrame"))->show();
        // The actions and the template panel are refreshed last, once there is a current entry for
        // them to reflect.
        made->resetPageActions();
        made->showPageTemplate();
    }
    return made;
}

// A generated report: a cover, the summary, two content pages and the appendix, the first
// content page current with its table selected and the table's panel shown.
QWidget* generatedReport()
{
    auto* made = new ExportReportWidget;
    made->init();
    made->resize(1280, 800);
    EntryContainer* container = made->entryContainer();
    made->appendEntryItem(container, new CoverEntryItem(new CoverPageItemObj));
    made->appendEntryItem(container, new SummaryPageEntryItem);
    // The page pointer is kept because the table on it has to be found again after the entries are
    // in place.
    ContentPageItemObj* current = contentPage();
    auto* entry = new ContentPageEntryItem(current);
    // The name repeats the default title that contentPage puts on the page, so list and page
    // agree. The second page passes its title explicitly for the same reason.
    entry->setName(QStringLiteral("Switch room B"));
    made->appendEntryItem(container, entry);
    auto* second = new ContentPageEntryItem(contentPage(QStringLiteral("Switch room C")));
    second->setName(QStringLiteral("Switch room C"));
    made->appendEntryItem(container, second);
    made->appendEntryItem(container, new AppendixPageEntryItem(nullptr));
    container->selectEntryItem(entry);
    made->setCurrentEntry(entry);
    // The frame is looked up by object name and type, so renaming it in the editor needs the same
    // change here and in editor().
    made->findChild<QFrame*>(QStringLiteral("m_pPageThumbnailFrame"))->show();
    made->resetPageActions();
    made->showPageTemplate();
    for (ReportCellItem* cell : current->lineAt(1)->cellsOfType(-1)) {
        if (auto* table = dynamic_cast<CustomTableItem*>(cell)) {
            table->setSelected(true);
            // The editor's handler is called directly, after the item itself is marked as
            // selected, so that it sees the final selection state. There is no second item to
            // pass, hence the null.
            made->onCellItemSelectedChanged(table, nullptr);
        }
    }
    return made;
}

// A blank template being made: the template's page with a custom table selected and its panel
// shown.
QWidget* blankTemplate()
{
    // Goes through the editor's own handlers instead of building a page by hand, so the screen
    // shows what those handlers produce.
    auto* made = new ExportReportWidget;
    made->init();
    made->resize(1280, 800);
    made->onAddBlankTemplate();
    // The template comes first because the table needs a current page to land on.
    made->onAddCustomTableItem();
    // If the current page is not a content page, the cast gives null and the editor is returned
    // with nothing selected.
    if (auto* page = dynamic_cast<ContentPageItemObj*>(made->currentPage())) {
        // The whole page is searched here, since the handler and not this function chose the line
        // for the table.
        for (ReportCellItem* cell : page->cellsOfType(-1)) {
            if (auto* table = dynamic_cast<CustomTableItem*>(cell)) {
                table->setSelected(true);
                made->onCellItemSelectedChanged(table, nullptr);
            }
        }
    }
    return made;
}

// Puts more into the bar than it can show at once. Only the bar's width and the buttons' fixed
// size decide this, so they have to be changed together.
QWidget* overflowingToolBar()
{
    auto* bar = new ToolBarWidget;
    // The name is set by hand because a widget made alone has none, and style sheet selectors of
    // the #name form match on it.
    bar->setObjectName(QStringLiteral("ToolBarWidget"));
    const char* const icons[] = {"icon_text_unit_nor.svg", "icon_customTable_nor.svg", "icon_pic_nor.svg",
                                 "icon_preset_unit_nor.svg", "header_nor.svg", "document_nor.svg"};
    for (const char* icon : icons) {
        auto* button = new BrixControl::CToolButton;
        button->setFixedSize(32, 32);
        // addWidget returns the action that stands for the button in the bar. The icon is put on
        // that action and not on the button itself.
        QAction* action = bar->addWidget(button);
        action->setIcon(QIcon(QStringLiteral(":/Editor/ExportReportWidget/Images/ExportReportWidget/toolBar/") +
                              QString::fromLatin1(icon)));
    }
    bar->resize(250, 48);
    return bar;
}

// Shows the list without the editor around it. Without pages, the mode (0 or 2) tells the two
// guide screens apart; with pages, the container is filled directly.
QWidget* pageList(int mode, bool withPages)
{
    auto* view = new EntryView;
    view->setObjectName(QStringLiteral("EntryView"));
    view->setFrameShape(QFrame::NoFrame);
    view->resize(176, 560);
    view->setMode(mode);
    if (withPages) {
        EntryContainer* container = view->container();
        container->appendEntryItem(new CoverEntryItem(new CoverPageItemObj));
        container->appendEntryItem(new ContentPageEntryItem(contentPage()));
        container->appendEntryItem(new SummaryPageEntryItem);
        // The entries were appended straight to the container, so numbering them is an explicit
        // step, taken once after the last one.
        container->renumberEntries();
        // A graphics layout otherwise waits for a later event to place its items. Activating it
        // here gives the entries their positions before one is selected.
        container->layout()->activate();
        // Counted from zero, index 1 is the content page, between the cover and the summary.
        container->selectEntryItem(container->layoutEntryAt(1));
    }
    return view;
}

QWidget* emptyReportView()
{
    auto* view = new ReportEditView;
    view->setObjectName(QStringLiteral("ReportEditView"));
    // The scene is new and gets no page, which is the state the hint is for.
    view->setReportScene(new ReportScene);
    view->setFrameShape(QFrame::NoFrame);
    view->resize(700, 500);
    return view;
}

// Each lambda fixes the arguments of a shared builder, so editor() and pageList() serve several
// screens. The "folded" screen of the header dialogs is registered under ExportReportWidget as
// well, so a new state needs a name not used there.
const bool reporteditorRegistered = [] {
    Screens::registerScreen(QStringLiteral("ExportReportWidget"), QStringLiteral("start"),
                            [](Screens::GalleryContext&) { return editor(false); });
    Screens::registerScreen(QStringLiteral("ExportReportWidget"), QStringLiteral("content-page"),
                            [](Screens::GalleryContext&) { return editor(true); });
    Screens::registerScreen(QStringLiteral("ExportReportWidget"), QStringLiteral("generated"),
                            [](Screens::GalleryContext&) { return generatedReport(); });
    Screens::registerScreen(QStringLiteral("ExportReportWidget"), QStringLiteral("blank-template"),
                            [](Screens::GalleryContext&) { return blankTemplate(); });
    Screens::registerScreen(QStringLiteral("ToolBarWidget"), QStringLiteral("overflow"),
                            [](Screens::GalleryContext&) { return overflowingToolBar(); });
    Screens::registerScreen(QStringLiteral("EntryView"), QStringLiteral("guide-mode0"),
                            [](Screens::GalleryContext&) { return pageList(0, false); });
    Screens::registerScreen(QStringLiteral("EntryView"), QStringLiteral("guide-mode2"),
                            [](Screens::GalleryContext&) { return pageList(2, false); });
    Screens::registerScreen(QStringLiteral("EntryView"), QStringLiteral("pages"),
                            [](Screens::GalleryContext&) { return pageList(0, true); });
    Screens::registerScreen(QStringLiteral("ReportEditView"), QStringLiteral("empty-hint"),
                            [](Screens::GalleryContext&) { return emptyReportView(); });
    return true;
}();

} // namespace
