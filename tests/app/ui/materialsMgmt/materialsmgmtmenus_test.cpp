// The library window's context menus and the dispatcher behind its numbered actions, in the
// window's fixture (main frame, library database, temporary local folder, strict modal
// answerer): what each menu lists when its widget opens it, the path box's menus and their own
// edit actions, the numbers the dispatcher ignores or sends on, one action chosen from two
// menus, and the Paste actions following the clipboard.
#include "app/control/library/collection/collection.h"
#include "app/model/collectiondelegates.h"
#include "app/ui/materialsMgmt/cuseditcombobox.h"
#include "app/ui/materialsMgmt/customdialog.h"
#include "app/ui/materialsMgmt/localfiletoolbar.h"
#include "app/ui/materialsMgmt/localfileview.h"
#include "app/ui/materialsMgmt/localtabpreview.h"
#include "app/ui/materialsMgmt/mgmttabpreview.h"
#include "app/ui/materialsMgmt/viewWidget/viewwidget.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixviews.h"
#include "tests/app/ui/materialsMgmt/materialsmgmt_fixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace MgmtMenusTest {

using namespace Tarvik;
using ListFixtures::drainPosts;
using MgmtWindowFixture::MaterialsMgmtTest;
namespace T = BrixControl::Testing;

// What a menu lists: the number of a numbered action, "|" for a separator, "move" and "copy"
// for the collection submenus, otherwise the entry's text.
QStringList layoutOf(MaterialsMgmt* w, QMenu* menu)
{
    QStringList out;
    for (QAction* act : menu->actions()) {
        if (act->isSeparator())
            out << QStringLiteral("|");
        else if (act->menu() && act->menu() == w->moveToMenu())
            out << QStringLiteral("move");
        else if (act->menu() && act->menu() == w->copyToMenu())
            out << QStringLiteral("copy");
        else if (act->data().isValid() && w->action(act->data().toInt()) == act)
            out << QString::number(act->data().toInt());
        else
            out << act->text();
    }
    return out;
}

QStringList ids(std::initializer_list<const char*> entries)
{
    QStringList out;
    for (const char* entry : entries)
        out << QLatin1String(entry);
    return out;
}

class MaterialsMgmtMenus : public MaterialsMgmtTest
{
protected:
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        MaterialsMgmtTest::TearDown();
    }
    // The menu the call opens (null: none), answered with the entry choose picks.
    QMenu* popupOf(const std::function<void()>& open, const std::function<QAction*(QMenu*)>& choose = {})
    {
        QMenu* opened = nullptr;
        T::expectPopup([&](QMenu* menu) -> QAction* {
            opened = menu;
            return choose ? choose(menu) : nullptr;
        });
        open();
        return opened;
    }
    // The entry with that number or text in the menu.
    static QAction* entry(QMenu* menu, const QString& name)
    {
        for (QAction* act : menu->actions())
            if (act->text() == name || (act->data().isValid() && QString::number(act->data().toInt()) == name))
                return act;
        return nullptr;
    }
    QActionGroup* libraryActions() const { return child<QActionGroup>("libraryActions"); }
    void rightClickLocal(const QString& relative)
    {
        QListView* list = m_window->localFileView()->listView();
        QPoint at(list->viewport()->width() - 3, list->viewport()->height() - 3);
        if (!relative.isEmpty()) {
            const QModelIndex index =
                m_window->localFileView()->listModel()->mapFromSource(m_window->fileSystemModel()->index(localPath(relative)));
            ASSERT_TRUE(QTest::qWaitFor([&] { return list->visualRect(index).isValid(); }, 30000)) << relative.toStdString();
            at = list->visualRect(index).center();
        }
        emit list->customContextMenuRequested(at);
    }
    void rightClickTree(const QString& relative)
    {
        QTreeView* tree = m_window->localTree()->treeView();
        const QModelIndex index =
            m_window->localTree()->treeModel()->mapFromSource(m_window->fileSystemModel()->index(localPath(relative)));
        ASSERT_TRUE(index.isValid()) << relative.toStdString();
        tree->scrollTo(index);
        ASSERT_TRUE(QTest::qWaitFor([&] { return tree->visualRect(index).isValid(); }, 30000)) << relative.toStdString();
        emit tree->customContextMenuRequested(tree->visualRect(index).center());
    }
    // The selected rows of the local file view, relative to the local folder, sorted.
    QStringList selectedLocal() const
    {
        LocalFileView* view = m_window->localFileView();
        QStringList out;
        for (const QModelIndex& index : view->selectionModel()->selectedIndexes()) {
            const QString full = m_window->fileSystemModel()->filePath(view->listModel()->mapToSource(index));
            out << QDir(localPath()).relativeFilePath(full);
        }
        out.removeDuplicates();
        out.sort();
        return out;
    }
    void rightClickPathBox()
    {
        QTest::mousePress(m_window->localFileToolBar()->pathLineEdit(), Qt::RightButton, Qt::NoModifier, QPoint(30, 10));
    }
    static std::unique_ptr<QMimeData> fileData(const QStringList& paths)
    {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        data->setUrls(urls);
        return data;
    }
};

// Each menu as its widget opens it: the numbered actions and separators in order, and whether
// it shows tool tips.
TEST_F(MaterialsMgmtMenus, EachMenuListsItsActions)
{
    storeMaterials(2);
    storeCollection("Trip", {1});
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    showLocal(localPath(), 3);
    MgmtTabPreview* collections = w->collectionsList();
    struct Case
    {
        const char* name;
        std::function<void()> open;
        QStringList layout;
        bool toolTips;
        bool brixMenu;
    };
    const QStringList folder = ids({"10", "11", "12", "|", "6", "29", "31", "|", "5", "|", "17", "14", "|", "22"});
    const std::vector<Case> cases {
        {"local file", [&] { rightClickLocal(QStringLiteral("a.jpg")); },
         ids({"8", "9", "27", "|", "7", "28", "30", "|", "4", "|", "17", "|", "21"}), true, false},
        {"local folder", [&] { rightClickLocal(QStringLiteral("full")); }, folder, true, false},
        {"local empty area", [&] { rightClickLocal(QString()); }, ids({"12"}), false, false},
        {"folder tree", [&] { rightClickTree(QStringLiteral("empty")); }, folder, true, false},
        {"all materials", [&] { emit collections->allButton()->customContextMenuRequested(QPoint(5, 5)); },
         ids({"12", "|", "View basic information"}), true, false},
        {"custom collection",
         [&] {
             QListView* list = collections->listView();
             emit list->customContextMenuRequested(list->visualRect(collections->collectionModel()->index(0, 0)).center());
         },
         ids({"move", "copy", "12", "|", "6", "29", "31", "|", "26", "24", "17"}), true, false},
        {"material", [&] { w->viewWidget()->pMaterialMenu->exec(QPoint(5, 5)); },
         ids({"move", "copy", "27", "|", "7", "28", "30", "|", "21", "25", "|", "26", "17"}), true, false},
        {"reduced", [&] { w->viewWidget()->pReducedMenu->exec(QPoint(5, 5)); }, ids({"21"}), false, false},
        {"blank", [&] { emit w->viewWidget()->customContextMenuRequested(QPoint(5, 5)); }, ids({"12"}), false, true},
    };
    std::map<std::string, QMenu*> opened;
    for (const Case& c : cases) {
        QMenu* menu = popupOf(c.open);
        ASSERT_NE(menu, nullptr) << c.name;
        opened[c.name] = menu;
        EXPECT_EQ(layoutOf(w, menu), c.layout) << c.name << ": " << layoutOf(w, menu).join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(menu->toolTipsVisible(), c.toolTips) << c.name;
        EXPECT_EQ(qobject_cast<BrixControl::CMenu*>(menu) != nullptr, c.brixMenu) << c.name;
        EXPECT_EQ(menu->parent(), w) << c.name;
    }
    // The file view's folder menu and the tree's menu are two menus with the same actions.
    EXPECT_NE(opened["local folder"], opened["folder tree"]);
    EXPECT_TRUE(T::modalCalls().empty());
}

// The path box opens one of three menus by its text; their Cut, Copy, Paste and Delete edit the
// typed text (not the shown folder's) and never reach the library's commands (a library Delete
// would ask first). The edit losing its focus to a menu goes on editing: the local selection
// stays.
TEST_F(MaterialsMgmtMenus, PathBoxMenus)
{
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    showLocal(localPath(), 3);
    selectLocal({"a.jpg"});
    CPathLineEdit* edit = w->localFileToolBar()->pathLineEdit();
    QClipboard* clipboard = QGuiApplication::clipboard();
    struct Case
    {
        const char* name;
        QString text;
        int selectionLength; // from the start; 0: none
        QStringList layout;
        QString choice;
        QString textAfter;
        QString clipboardAfter;
    };
    // The edit shows the path box's current folder when it takes the focus. The box may still
    // change to the shown folder while the cases run, so "{path}" stands for the folder it shows
    // when a case begins, "{head}" and "{tail}" for its first four characters and the rest.
    const QString path = QStringLiteral("{path}"), head = QStringLiteral("{head}"), tail = QStringLiteral("{tail}");
    const QString typed = QStringLiteral("{path}/typed"), typedTail = QStringLiteral("{tail}/typed");
    const QStringList selectionLayout = ids({"Cut", "Copy", "Paste", "Delete"});
    const std::vector<Case> cases {
        {"empty, paste", QString(), 0, ids({"Paste"}), QStringLiteral("Paste"), QStringLiteral("/clip"),
         QStringLiteral("/clip")},
        {"selection, copy", typed, 4, selectionLayout, QStringLiteral("Copy"), typed, head},
        {"selection, cut", typed, 4, selectionLayout, QStringLiteral("Cut"), typedTail, head},
        {"selection, delete", typed, 4, selectionLayout, QStringLiteral("Delete"), typedTail,
         QStringLiteral("/clip")},
        {"plain, copy the address", typed, 0, ids({"Copy address", "Edit address"}),
         QStringLiteral("Copy address"), typed, path},
    };
    for (const Case& table : cases) {
        const QString now = w->localFileToolBar()->currentPathText();
        ASSERT_GT(now.size(), 4);
        const auto filled = [&](QString text) {
            return text.replace(path, now).replace(head, now.left(4)).replace(tail, now.mid(4));
        };
        const Case c {table.name,          filled(table.text),      table.selectionLength, table.layout,
                      table.choice,        filled(table.textAfter), filled(table.clipboardAfter)};
        clipboard->setText(QStringLiteral("/clip"));
        // Typing happens in the focused edit (taking the focus shows the current path).
        ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 10000)) << c.name;
        QApplication::setActiveWindow(m_frame.get());
        w->localFileToolBar()->focusPathEdit();
        ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 10000)) << c.name;
        edit->setText(c.text);
        if (c.selectionLength > 0)
            edit->setSelection(0, c.selectionLength);
        else
            edit->deselect();
        QStringList layout;
        bool enabled = false;
        QMenu* menu = popupOf([&] { rightClickPathBox(); },
                              [&](QMenu* shown) {
                                  layout = layoutOf(w, shown);
                                  QAction* chosen = entry(shown, c.choice);
                                  enabled = chosen && chosen->isEnabled();
                                  return chosen;
                              });
        ASSERT_NE(menu, nullptr) << c.name;
        EXPECT_NE(qobject_cast<BrixControl::CMenu*>(menu), nullptr) << c.name;
        EXPECT_EQ(layout, c.layout) << c.name << ": " << layout.join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(enabled) << c.name;
        EXPECT_EQ(edit->text(), c.textAfter) << c.name << ": " << edit->text().toStdString();
        EXPECT_EQ(clipboard->text(), c.clipboardAfter) << c.name << ": " << clipboard->text().toStdString();
    }
    // The path box's Cut and Delete did not reach the selected local file, and the menus left
    // its selection alone.
    EXPECT_TRUE(QFile::exists(localPath(QStringLiteral("a.jpg"))));
    EXPECT_EQ(selectedLocal(), QStringList{QStringLiteral("a.jpg")});
    EXPECT_TRUE(T::modalCalls().empty());
}

// Leaving the path box checks its text; the folder shown already is not entered again, so the
// files chosen in it stay selected. Another folder is shown with nothing selected.
TEST_F(MaterialsMgmtMenus, LeavingThePathBoxWithTheShownFolderKeepsTheSelection)
{
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    CPathLineEdit* edit = w->localFileToolBar()->pathLineEdit();
    struct Case
    {
        const char* name;
        QString text;
        int rows; // of the folder shown after
        QStringList selected;
    };
    const Case cases[] {
        {"the shown folder", localPath(), 3, {QStringLiteral("a.jpg")}},
        {"the shown folder with a final slash", localPath() + QLatin1Char('/'), 3, {QStringLiteral("a.jpg")}},
        {"another folder", localPath(QStringLiteral("full")), 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showLocal(localPath(), 3);
        selectLocal({"a.jpg"});
        QApplication::setActiveWindow(m_frame.get());
        w->localFileToolBar()->focusPathEdit();
        ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 10000));
        edit->setText(c.text);
        w->localFileView()->listView()->setFocus();
        ASSERT_FALSE(edit->hasFocus());
        EXPECT_TRUE(edit->text().isEmpty());
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->localFileView()->rootRowCount() == c.rows; }, 30000));
        EXPECT_EQ(selectedLocal(), c.selected);
    }
}

// The folder tree reports its current folder again whenever folders under those it lists are
// removed (other programs' folders come and go in the temporary folder all the time): the
// folder shown already keeps its selection and the path being typed; another folder is entered.
TEST_F(MaterialsMgmtMenus, TheTreeReportingTheShownFolderAgainKeepsTheSelection)
{
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    CPathLineEdit* edit = w->localFileToolBar()->pathLineEdit();
    LocalTabPreview* tree = w->localTree();
    const struct
    {
        const char* name;
        QString reported;
        int rows; // of the folder shown after
        QStringList selected;
        bool typedKept;
    } cases[] {
        {"the shown folder", localPath(), 3, {QStringLiteral("a.jpg")}, true},
        {"another folder", localPath(QStringLiteral("full")), 1, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showLocal(localPath(), 3);
        selectLocal({"a.jpg"});
        edit->setText(QStringLiteral("typed"));
        // As the tree reports: its current folder.
        const QModelIndex reported = tree->setCurrentSourceIndex(w->fileSystemModel()->index(c.reported));
        ASSERT_TRUE(reported.isValid());
        emit tree->signalCurrentIndexClicked(reported);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->localFileView()->rootRowCount() == c.rows; }, 30000));
        EXPECT_EQ(selectedLocal(), c.selected);
        EXPECT_EQ(edit->text() == QLatin1String("typed"), c.typedKept);
    }
}

// Hiding the window hides the path box and its (closed) list: an edited path is no choice
// from the list and goes nowhere.
TEST_F(MaterialsMgmtMenus, HidingThePathBoxWithEditedTextGoesNowhere)
{
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    showLocal(localPath(), 3);
    QSignalSpy finished(w->localFileToolBar(), &LocalFileToolBar::signalEditingFinished);
    QSignalSpy chosen(w->localFileToolBar()->pathComboBox(), &CusEditComboBox::signalDropSelItemChanged);
    w->localFileToolBar()->pathLineEdit()->setText(localPath(QStringLiteral("full")));
    m_frame->hide();
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(finished.count(), 0);
}

// The group's handler ignores numbers no case serves and those outside 0..31 (a mask or a
// signed comparison would turn 32 into 0, a new collection, and -1 into 31, the report).
TEST_F(MaterialsMgmtMenus, DispatcherIgnoresNumbersWithoutACase)
{
    storeMaterials(2);
    storeCollection("Trip", {1, 2});
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    showLocal(localPath(), 3);
    selectLocal({"a.jpg"});
    QClipboard* clipboard = QGuiApplication::clipboard();
    auto state = [&] {
        QStringList out;
        out << QString::number(w->collectionsList()->collectionModel()->rowCount()) << QString::number(w->currentTab())
            << clipboard->text() << clipboard->mimeData()->formats().join(QLatin1Char(','))
            << QString::number(Os::TestControl::revealLog().size()) << QString::number(T::messageCalls().size())
            << QString::number(T::modalCalls().size());
        // The local selection is not compared: on a busy machine the shown folder is entered
        // again late, which clears it whatever the dispatcher does.
        return out;
    };
    for (int data : {13, 15, 16, 18, 19, 27, 32, -1, 1 << 16}) {
        clipboard->setText(QStringLiteral("kept"));
        const QStringList before = state();
        QAction probe(nullptr);
        probe.setData(data);
        QAction* act = data == 27 ? w->action(27) : &probe;
        emit libraryActions()->triggered(act);
        ASSERT_TRUE(drainPosts());
        EXPECT_EQ(state(), before) << data;
    }
    EXPECT_TRUE(T::modalCalls().empty());
}

// Paste (12) from the empty area's menu copies the files on the clipboard into the shown
// folder; a URL list without a cut mark is a copy, so the source stays.
TEST_F(MaterialsMgmtMenus, PasteActionCopiesIntoTheShownFolder)
{
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    showLocal(localPath(QStringLiteral("empty")), 0);
    QGuiApplication::clipboard()->setMimeData(fileData({localPath(QStringLiteral("a.jpg"))}).release());
    ASSERT_TRUE(w->action(12)->isEnabled());
    QMenu* menu = popupOf([&] { rightClickLocal(QString()); }, [](QMenu* shown) { return entry(shown, QStringLiteral("12")); });
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(localPath(QStringLiteral("empty/a.jpg"))); }, 30000));
    EXPECT_TRUE(QFile::exists(localPath(QStringLiteral("a.jpg"))));
    EXPECT_TRUE(T::modalCalls().empty());
}

// Import (4) and Import all (5) ask for a collection, then import the selected file or every
// file of the folder into it.
TEST_F(MaterialsMgmtMenus, ImportActionsAskForACollection)
{
    // Indexed where they are: no copy into the library folder.
    LocationsSetting locations;
    locations.setPictureLeadMode(3);
    locations.setVideoLeadMode(3);
    // A folder of two pictures for each action, so no name repeats in the library.
    for (int id : {4, 5}) {
        ASSERT_TRUE(QDir().mkpath(localPath(QStringLiteral("pics%1").arg(id))));
        for (int i = 1; i <= 2; ++i) {
            QImage picture(20 + i, 16 + id, QImage::Format_RGB32);
            picture.fill(qRgb(40 * i, 90, 10 * id));
            ASSERT_TRUE(picture.save(localPath(QStringLiteral("pics%1/p%1-%2.jpg").arg(id).arg(i)), "JPG", 80));
        }
    }
    storeCollection("One", {});
    storeCollection("All", {});
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    struct Case
    {
        int id;
        const char* collection;
        std::size_t imported;
    };
    // Import all takes what the selected folder holds (its menu opens on a folder).
    for (const Case& c : {Case{4, "One", 1}, Case{5, "All", 2}}) {
        if (c.id == 4) {
            showLocal(localPath(QStringLiteral("pics4")), 2);
            selectLocal({QStringLiteral("pics4/p4-1.jpg")});
        } else {
            showLocal(localPath(), 5);
            selectLocal({QStringLiteral("pics5")});
        }
        QStringList asked;
        T::ScopedModalAnswerer answerer([&](QDialog* dialog, const T::ModalCall& call) {
            asked << call.className;
            auto* choose = qobject_cast<CustomDialog*>(dialog);
            if (!choose)
                return 0;
            QAbstractItemModel* model = choose->tableView()->model();
            for (int row = 0; row < model->rowCount(); ++row)
                if (model->index(row, 0).data(collectionNameRole()).toString() == QLatin1String(c.collection))
                    choose->tableView()->setCurrentIndex(model->index(row, 0));
            return T::accept()(dialog, call);
        });
        // Through the action the menus show.
        ASSERT_TRUE(w->action(c.id)->isEnabled()) << c.id;
        w->action(c.id)->trigger();
        EXPECT_EQ(asked, QStringList {QStringLiteral("Tarvik::CustomDialog")}) << c.id;
        Collection* target = m_collections->getCollection(5, c.collection);
        ASSERT_NE(target, nullptr) << c.id;
        EXPECT_TRUE(QTest::qWaitFor([&] { return target->getMaterialCount() >= c.imported && !w->importRunning(); },
                                    60000))
            << c.id << " " << target->getMaterialCount();
        ASSERT_TRUE(drainPosts());
        EXPECT_EQ(target->getMaterialCount(), c.imported) << c.id;
    }
}

// One action shown in two menus does the same from each: Copy path from the file view's
// folder menu and from the tree's menu copies the same folder.
TEST_F(MaterialsMgmtMenus, ActionInTwoMenusBehavesTheSame)
{
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    showLocal(localPath(), 3);
    QClipboard* clipboard = QGuiApplication::clipboard();
    auto choose14 = [](QMenu* menu) { return entry(menu, QStringLiteral("14")); };
    // The right button's press selects the folder in the file view, and makes it current in
    // the tree.
    clipboard->setText(QStringLiteral("before"));
    selectLocal({"full"});
    QMenu* folderMenu = popupOf([&] { rightClickLocal(QStringLiteral("full")); }, choose14);
    ASSERT_NE(folderMenu, nullptr);
    EXPECT_EQ(clipboard->text(), localPath(QStringLiteral("full")));
    clipboard->setText(QStringLiteral("before"));
    w->localFileView()->selectionModel()->clearSelection();
    w->localTree()->setCurrentSourceIndex(w->fileSystemModel()->index(localPath(QStringLiteral("full"))));
    QMenu* treeMenu = popupOf([&] { rightClickTree(QStringLiteral("full")); }, choose14);
    ASSERT_NE(treeMenu, nullptr);
    EXPECT_NE(treeMenu, folderMenu);
    EXPECT_EQ(clipboard->text(), localPath(QStringLiteral("full")));
    EXPECT_EQ(entry(folderMenu, QStringLiteral("14")), entry(treeMenu, QStringLiteral("14")));
}

// Paste (12) follows files on the clipboard, the path box's Paste follows text; a clipboard
// without data changes neither.
TEST_F(MaterialsMgmtMenus, PasteFollowsTheClipboard)
{
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    QAction* pathPaste = nullptr;
    for (QAction* act : child<QActionGroup>("pathEditActions")->actions())
        if (act->data().toInt() == 12)
            pathPaste = act;
    ASSERT_NE(pathPaste, nullptr);
    EXPECT_FALSE(pathPaste->isEnabled());
    QClipboard* clipboard = QGuiApplication::clipboard();
    struct Case
    {
        const char* name;
        std::function<void()> fill;
        bool paste;
        bool pathPaste;
    };
    const QString file = localPath(QStringLiteral("a.jpg"));
    // A URL list reads as text too (its addresses), so files keep the path box's Paste.
    const std::vector<Case> cases {
        {"plain text", [&] { clipboard->setText(QStringLiteral("some text")); }, false, true},
        {"files", [&] { clipboard->setMimeData(fileData({file}).release()); }, true, true},
        {"plain text again", [&] { clipboard->setText(QStringLiteral("/a/path")); }, false, true},
        {"an empty file list", [&] { clipboard->setMimeData(fileData({}).release()); }, false, true},
        {"files again", [&] { clipboard->setMimeData(fileData({file, localPath(QStringLiteral("b.txt"))}).release()); },
         true, true},
        {"no format at all", [&] { clipboard->setMimeData(new QMimeData); }, false, false},
        {"files and their names as text",
         [&] {
             auto data = fileData({file});
             data->setText(file);
             clipboard->setMimeData(data.release());
         },
         true, true},
        // No data at all: both keep their state.
        {"cleared", [&] { clipboard->clear(); }, true, true},
    };
    for (const Case& c : cases) {
        c.fill();
        EXPECT_EQ(w->action(12)->isEnabled(), c.paste) << c.name;
        EXPECT_EQ(pathPaste->isEnabled(), c.pathPaste) << c.name;
    }
    // A web address is no file to paste.
    {
        auto data = std::make_unique<QMimeData>();
        data->setUrls({QUrl(QStringLiteral("http://example.invalid/a.jpg"))});
        clipboard->setMimeData(data.release());
        EXPECT_FALSE(w->action(12)->isEnabled());
    }
}

} // namespace MgmtMenusTest
