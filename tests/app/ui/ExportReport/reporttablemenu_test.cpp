// The custom table's context menus: which menu a right click on one of its cells shows in the
// report scene.
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/customcellgrid.h"
#include "app/ui/ExportReport/reportCell/customcellitem.h"
#include "app/ui/ExportReport/reportCell/customtableitem.h"
#include "app/ui/ExportReport/reportscene.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/fixtures/posted_waits.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsSceneContextMenuEvent>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

using namespace Tarvik;

namespace {

// The report editor's two menus in a report scene, counting how often each is shown.
struct CustomTableMenus
{
    CustomTableMenus()
    {
        cellAction = cellMenu.addAction(QStringLiteral("Delete"));
        tableAction = tableMenu.addAction(QStringLiteral("Insert row"));
        QObject::connect(&cellMenu, &QMenu::aboutToShow, [this] { ++cellShown; });
        QObject::connect(&tableMenu, &QMenu::aboutToShow, [this] { ++tableShown; });
        scene.cellMenu = &cellMenu;
        scene.customTableMenu = &tableMenu;
    }

    // Right-clicks the middle of the cell through the scene, which hands the event on to the
    // table when the cell passes it; an appearing menu is answered at once.
    void rightClick(CustomCellItem* cell)
    {
        BrixControl::Testing::expectPopup([](QMenu* popup) { return popup->actions().value(0); });
        QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
        event.setScenePos(cell->mapToScene(cell->boundingRect().center()));
        event.setScreenPos(QPoint(10, 10));
        QApplication::sendEvent(&scene, &event);
        // The answerer's timer runs once in every case.
        EXPECT_TRUE(PostedWaits::waitFor([] { return !QApplication::activePopupWidget(); }));
        QApplication::processEvents();
    }

    ReportScene scene;
    QMenu cellMenu;
    QMenu tableMenu;
    QAction* cellAction = nullptr;
    QAction* tableAction = nullptr;
    int cellShown = 0;
    int tableShown = 0;
};

} // namespace

TEST(CustomCellMenu, OnlyASelectedBodyCellShowsTheCustomTableMenu)
{
    CustomTableMenus menus;
    auto page = std::make_unique<ContentPageItemObj>();
    menus.scene.setCurrentPage(page.get());
    auto* table = new CustomTableItem(2, 2, 32, 1);
    ASSERT_TRUE(page->lineAt(0)->insertCell(table));
    CustomCellItem* cell = table->grid()->cellAt(1, 1);
    CustomCellItem* title = table->titleCell();

    // A selected body cell: the custom-table menu.
    table->selectCell(cell);
    ASSERT_TRUE(cell->isCellSelected());
    menus.rightClick(cell);
    EXPECT_EQ(menus.tableShown, 1);
    EXPECT_EQ(menus.cellShown, 0);
    // An unselected cell and the selected title: the table's cell menu.
    menus.rightClick(table->grid()->cellAt(0, 0));
    EXPECT_EQ(menus.tableShown, 1);
    EXPECT_EQ(menus.cellShown, 1);
    table->selectCell(title);
    ASSERT_TRUE(title->isCellSelected());
    menus.rightClick(title);
    EXPECT_EQ(menus.tableShown, 1);
    EXPECT_EQ(menus.cellShown, 2);

    // Without the custom-table menu nothing is shown, not even the cell menu.
    table->selectCell(cell);
    menus.scene.customTableMenu = nullptr;
    menus.rightClick(cell);
    menus.rightClick(table->grid()->cellAt(0, 0));
    EXPECT_EQ(menus.tableShown, 1);
    EXPECT_EQ(menus.cellShown, 2);
    menus.scene.customTableMenu = &menus.tableMenu;

    // On a page that is no content page a selected cell shows no custom-table menu.
    ReportPageItemObj plain;
    plain.appendLine();
    menus.scene.setCurrentPage(&plain);
    auto* other = new CustomTableItem(1, 1, 32, 1);
    ASSERT_TRUE(plain.lineAt(0)->insertCell(other));
    other->selectCell(other->grid()->cellAt(0, 0));
    menus.rightClick(other->grid()->cellAt(0, 0));
    EXPECT_EQ(menus.tableShown, 1);
    menus.scene.setCurrentPage(nullptr);
}
