// The breadcrumb and the path combo box.
#include "app/ui/materialsMgmt/customcrumb.h"
#include "app/ui/materialsMgmt/cuseditcombobox.h"

#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixtesting.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QHoverEvent>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

using Tarvik::CusEditComboBox;
using Tarvik::CustomCrumb;
namespace T = BrixControl::Testing;

namespace {

// The crumb's signals in order, as text.
struct CrumbLog
{
    // One list for all three signals keeps their order relative to each other, which a separate
    // QSignalSpy for each would lose.
    QStringList events;
    explicit CrumbLog(CustomCrumb& crumb)
    {
        // The lambdas capture this, so a log must stay where it was built, without being copied or
        // moved, and has to live as long as the crumb can still emit.
        QObject::connect(&crumb, &CustomCrumb::signalDataModified,
                         [this](const QString& path) { events << QStringLiteral("path ") + path; });
        QObject::connect(&crumb, &CustomCrumb::sig_nodeSelected,
                         [this](int n) { events << QStringLiteral("selected %1").arg(n); });
        QObject::connect(&crumb, &CustomCrumb::sig_drawUnderline, [this](bool draw, int n, bool last) {
            // The flags are written as 0 or 1: "underline 0 0 0" means no underline, node 0, not
            // the last node.
            events << QStringLiteral("underline %1 %2 %3").arg(draw).arg(n).arg(last);
        });
    }
};

// Width of the crumb's row for its nodes when nothing folds.
int contentWidth(const CustomCrumb& crumb)
{
    // Each gap between neighbouring nodes takes 24 pixels, so four nodes give 72 plus their size
    // hints. At least one node is needed, as an empty crumb would give -24.
    int width = 24 * (crumb.nodeCount() - 1);
    for (int i = 0; i < crumb.nodeCount(); ++i)
        width += crumb.node(i)->sizeHint().width();
    return width;
}

} // namespace

TEST(CustomCrumbTest, PathsSplitWithTheRootAsANode)
{
    // The root is a node with empty text. A plain split of "/" would give two empty parts, and a
    // plain join of the single empty part would give an empty string, so both directions treat the
    // root specially.
    EXPECT_EQ(CustomCrumb::splitPath(QStringLiteral("/")), QStringList{QString()});
    EXPECT_EQ(CustomCrumb::splitPath(QStringLiteral("/a/b")), QStringList({"", "a", "b"}));
    EXPECT_EQ(CustomCrumb::joinPath({QString()}), QStringLiteral("/"));
    EXPECT_EQ(CustomCrumb::joinPath({"", "a", "b"}), QStringLiteral("/a/b"));
}

TEST(CustomCrumbTest, PressingANodeCutsThePathBack)
{
    QWidget window;
    CustomCrumb crumb(&window);
    crumb.resize(600, 24);
    window.show();
    crumb.appendNodes({"", "home", "user", "shots", "roof"});
    ASSERT_EQ(crumb.nodeCount(), 5);
    // The root shows "/" although its stored text is empty, as nodeTexts() confirms.
    EXPECT_EQ(crumb.node(0)->text(), QStringLiteral("/"));
    EXPECT_EQ(crumb.nodeTexts(), QStringList({"", "home", "user", "shots", "roof"}));
    EXPECT_EQ(crumb.foldedCount(), 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(crumb.node(i)->isElided()) << i;

    CrumbLog log(crumb);
    // A real click: the nodes after it go while the press is being delivered.
    QTest::mouseClick(crumb.node(1), Qt::LeftButton, Qt::NoModifier, QPoint(2, 5));
    EXPECT_EQ(crumb.nodeCount(), 2);
    // The path is reported before the selection, so whoever handles the selection already has the
    // shortened path. Only the first two events are compared, because the rest of the click may
    // add more.
    EXPECT_EQ(log.events.mid(0, 2), QStringList({"path /home", "selected 1"}));
    // Deletions made with deleteLater are carried out here; without this, findChildren could still
    // find separators of removed nodes. Two nodes leave one separator.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(crumb.findChildren<Tarvik::CustomCrumbSeparator*>().size(), 1);

    log.events.clear();
    crumb.on_PressNode(0);
    EXPECT_EQ(log.events, QStringList({"path /", "underline 0 0 0", "selected 0"}));

    // A resize reports the unchanged path again.
    crumb.appendNodes({"tmp", "x"});
    // Drops what appending reported, so that only the resize is left in the log.
    log.events.clear();
    crumb.resize(500, 24);
    EXPECT_EQ(log.events, QStringList({"path /tmp/x"}));
}

TEST(CustomCrumbTest, NodesFoldIntoThePopover)
{
    QWidget window;
    CustomCrumb crumb(&window);
    // Wide enough that nothing folds, which lets the size hints be measured with all nodes in the
    // bar.
    crumb.resize(2000, 24);
    window.show();
    crumb.enablePopover();
    crumb.appendNodes({"", "a-rather-long-folder", "another-long-folder", "c"});
    ASSERT_EQ(crumb.foldedCount(), 0);

    // One node too wide for the bar: node 1 folds.
    const int fitsWithoutNode1 = contentWidth(crumb) + 24 - 1;
    // With a content width of 400 this gives 423, one pixel less than the content plus another 24.
    // Node 1 folds there although the nodes and gaps alone would still fit.
    crumb.resize(fitsWithoutNode1, 24);
    ASSERT_EQ(crumb.foldedCount(), 1);
    ASSERT_NE(crumb.ellipsis(), nullptr);
    EXPECT_TRUE(crumb.ellipsis()->isVisible());
    // The parent tells where a node is: folding moves it out of the crumb into another parent,
    // while nodes left in the bar keep the crumb as theirs.
    EXPECT_EQ(crumb.node(0)->parentWidget(), &crumb);
    EXPECT_NE(crumb.node(1)->parentWidget(), &crumb);
    EXPECT_EQ(crumb.node(2)->parentWidget(), &crumb);
    EXPECT_EQ(crumb.node(3)->parentWidget(), &crumb);
    ASSERT_NE(crumb.popover(), nullptr);
    // The popover is never narrower than 120 pixels, and a wider folded node widens it.
    EXPECT_GE(crumb.popover()->width(), 120);
    EXPECT_GE(crumb.popover()->width(), crumb.node(1)->sizeHint().width());
    // Each folded node takes a row of 32 pixels, so one gives 32 and the three further down give
    // 96.
    EXPECT_EQ(crumb.popover()->height(), 32);

    // Too narrow for anything: every node but the first folds, the last one included.
    crumb.resize(40, 24);
    EXPECT_EQ(crumb.foldedCount(), 3);
    EXPECT_EQ(crumb.popover()->height(), 96);
    EXPECT_EQ(crumb.node(0)->parentWidget(), &crumb);

    // Folded nodes ignore hovering.
    CrumbLog log(crumb);
    crumb.on_EnterNode(2);
    crumb.on_LeaveNode(1);
    crumb.on_ReleaseNode(3);
    EXPECT_TRUE(log.events.isEmpty());

    // The ellipsis opens the popover, except right after the popover hid.
    crumb.on_pressEllipse();
    ASSERT_TRUE(crumb.popover()->isVisible());
    // Timed from before the hiding, so that the test's time since then is never less than
    // the crumb's (a thread set aside between the two on a busy machine made it so); the
    // crumb reads the wall clock in whole milliseconds, which may add up to one.
    QElapsedTimer sinceHidden;
    sinceHidden.start();
    crumb.popover()->hide();
    crumb.on_pressEllipse();
    // The popover must still be closed only if little time has passed. On a slow machine the pause
    // may already be over, and an open popover would then be right.
    if (sinceHidden.elapsed() < 9)
        EXPECT_FALSE(crumb.popover()->isVisible());
    // Presses during the pause do nothing, so the test repeats them until one opens the popover.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        crumb.on_pressEllipse();
        return crumb.popover()->isVisible();
    }, 5000));
    EXPECT_GE(sinceHidden.elapsed(), 9);

    // A folded node pressed in the popover: cut back to it, popover closed.
    QTest::mouseClick(crumb.node(2), Qt::LeftButton, Qt::NoModifier, QPoint(2, 5));
    EXPECT_EQ(crumb.nodeCount(), 3);
    EXPECT_TRUE(log.events.contains(QStringLiteral("selected 2")));
    EXPECT_FALSE(crumb.popover()->isVisible());

    // Clearing drops everything; the next fold builds a new ellipsis and popover.
    crumb.clearNodes();
    EXPECT_EQ(crumb.nodeCount(), 0);
    EXPECT_EQ(crumb.ellipsis(), nullptr);
    EXPECT_EQ(crumb.popover(), nullptr);
    crumb.appendNodes({"", "a-rather-long-folder", "another-long-folder", "c"});
    // The crumb is still 40 pixels wide, so the same four nodes again leave only the first in the
    // bar.
    EXPECT_EQ(crumb.foldedCount(), 3);
    crumb.enablePopover();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        crumb.on_pressEllipse();
        return crumb.popover()->isVisible();
    }, 5000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(CustomCrumbTest, EditingOperations)
{
    CustomCrumb crumb;
    crumb.resize(800, 24);
    crumb.appendNode(QStringLiteral("b"));
    // Positions out of range are clamped: -3 inserts at the front and 99 at the end. The list
    // grows from b to "", b, then "", a, a2, b, and c comes last.
    crumb.insertNode(-3, QString());
    crumb.insertNodes(1, {"a", "a2"});
    crumb.insertNode(99, QStringLiteral("c"));
    EXPECT_EQ(crumb.nodeTexts(), QStringList({"", "a", "a2", "b", "c"}));
    // Inserting in the middle has to renumber the nodes behind it, since presses are handled by
    // index and an old number would cut the path at the wrong node.
    for (int i = 0; i < crumb.nodeCount(); ++i)
        EXPECT_EQ(crumb.node(i)->index(), i);
    // Six texts for five nodes are refused as a whole; not even the first five are applied.
    crumb.setNodeTexts({"", "x", "y", "z", "w", "too many"});
    EXPECT_EQ(crumb.nodeTexts(), QStringList({"", "a", "a2", "b", "c"}));
    // With fewer texts than nodes the first two are set. The remaining nodes keep their texts and
    // are hidden, not removed.
    crumb.setNodeTexts({"", "x"});
    EXPECT_EQ(crumb.nodeTexts(), QStringList({"", "x", "a2", "b", "c"}));
    // This crumb is never shown, so isVisible() would be false for every node; isHidden() reports
    // only the explicit hiding.
    EXPECT_TRUE(crumb.node(2)->isHidden());
    // An index past the end changes nothing, whereas -1 below shows all nodes again.
    crumb.showNodesUpTo(9);
    EXPECT_TRUE(crumb.node(2)->isHidden());
    crumb.showNodesUpTo(-1);
    EXPECT_FALSE(crumb.node(4)->isHidden());
}

TEST(CusEditComboBoxTest, LongPathsAreElidedWithTheFullPathAsTip)
{
    QStandardItemModel model;
    const QString longPath = QStringLiteral("/home/user/Pictures/inspections/2024/substation-north/transformers");
    model.appendRow(new QStandardItem(longPath));
    model.appendRow(new QStandardItem(QStringLiteral("/tmp")));
    CusEditComboBox box;
    box.setModel(&model);
    EXPECT_TRUE(box.lineEdit()->isReadOnly());
    EXPECT_EQ(box.lineEdit()->objectName(), QStringLiteral("lineEdit"));
    box.setCurrentIndex(0);
    box.resize(220, 32);
    box.show();
    // The line edit fills the whole box, so the arrow and clear buttons lie over it and not beside
    // it.
    EXPECT_EQ(box.lineEdit()->geometry(), box.rect());
    // The end of the path is cut and replaced by the single ellipsis character, and the tooltip
    // keeps the full text.
    EXPECT_TRUE(box.lineEdit()->text().endsWith(QChar(0x2026)));
    EXPECT_LT(box.lineEdit()->text().size(), longPath.size());
    EXPECT_EQ(box.lineEdit()->toolTip(), longPath);
    box.setCurrentIndex(1);
    // The width has to differ from 220, because setting the same size again would cause no resize.
    box.resize(230, 32);
    EXPECT_EQ(box.lineEdit()->text(), QStringLiteral("/tmp"));
    box.setPlaceholder(QStringLiteral("Path"));
    EXPECT_EQ(box.placeholder(), QStringLiteral("Path"));
}

TEST(CusEditComboBoxTest, PressesMenusAndTheClearButton)
{
    QWidget window;
    auto* box = new CusEditComboBox(&window);
    box->setGeometry(0, 0, 300, 32);
    box->setLineEditWritable();
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* edit = box->lineEdit();
    edit->setText(QStringLiteral("/home/u"));
    // Starts without a selection so that the first press that counts is known to select
    // everything.
    edit->deselect();

    // A left press toggles select-all, unless the press is to be let through.
    box->setIgnoreNextPress(true);
    QTest::mousePress(edit, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    EXPECT_FALSE(edit->hasSelectedText());
    // The request is used up by one press, so the next press toggles the selection again.
    EXPECT_FALSE(box->ignoreNextPress());
    QTest::mouseRelease(edit, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    QTest::mousePress(edit, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("/home/u"));
    QTest::mousePress(edit, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    EXPECT_FALSE(edit->hasSelectedText());

    // Each menu opens between signalShowContextMenu(true) and (false).
    BrixControl::CMenu plain, selection, empty;
    box->setPlainMenu(&plain);
    box->setSelectionMenu(&selection);
    box->setEmptyMenu(&empty);
    QSignalSpy shown(box, &CusEditComboBox::signalShowContextMenu);
    // The edit's state decides which menu opens: empty text the empty menu, a selection the
    // selection menu, and text without a selection the plain one.
    struct Case {
        const char* name;
        QString text;
        bool selectPart;
        QMenu* expected;
    };
    const Case cases[] = {
        {"plain", QStringLiteral("/home/u"), false, &plain},
        {"selection", QStringLiteral("/home/u"), true, &selection},
        {"empty", QString(), false, &empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        edit->setText(c.text);
        if (c.selectPart)
            edit->setSelection(1, 4);
        else
            edit->deselect();
        QMenu* opened = nullptr;
        QString selectedWhileOpen;
        // Has to be set up before the press, because the menu opens and closes within it. Inside
        // the callback only the opening signal has been counted; the closing one brings the count
        // to 2 after the press.
        T::expectPopup([&](QMenu* menu) {
            opened = menu;
            selectedWhileOpen = edit->selectedText();
            EXPECT_EQ(shown.count(), 1);
            return nullptr;
        });
        QTest::mousePress(edit, Qt::RightButton, Qt::NoModifier, QPoint(20, 10));
        EXPECT_EQ(opened, c.expected);
        ASSERT_EQ(shown.count(), 2);
        EXPECT_TRUE(shown.at(0).at(0).toBool());
        EXPECT_FALSE(shown.at(1).at(0).toBool());
        if (c.selectPart) {
            // The right press must not clear the selection, and the box also keeps the text and
            // its start position for use after the menu has closed.
            EXPECT_EQ(selectedWhileOpen, QStringLiteral("home"));
            EXPECT_EQ(box->savedSelection(), QStringLiteral("home"));
            EXPECT_EQ(box->savedSelectionStart(), 1);
        }
    }

    // With text, the arrow gives way to the clear button under the pointer.
    edit->setText(QStringLiteral("/home/u"));
    // Five pixels inside the right edge, which puts the pointer over the arrow.
    const QPoint onArrow(box->width() - 5, 10);
    QHoverEvent hover(QEvent::HoverMove, onArrow, QPoint(10, 10));
    QCoreApplication::sendEvent(box, &hover);
    EXPECT_TRUE(box->clearButton()->isVisible());
    EXPECT_FALSE(box->arrowButton()->isVisible());
    QHoverEvent away(QEvent::HoverMove, QPoint(10, 10), onArrow);
    QCoreApplication::sendEvent(box, &away);
    EXPECT_TRUE(box->arrowButton()->isVisible());
    // Brings the clear button back first, as the Leave event would otherwise have nothing to undo.
    QCoreApplication::sendEvent(box, &hover);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(box, &leave);
    EXPECT_TRUE(box->arrowButton()->isVisible());
    EXPECT_FALSE(box->clearButton()->isVisible());
}

TEST(CusEditComboBoxTest, ClosingTheListReportsTheChoice)
{
    QStandardItemModel model;
    for (const char* path : {"/a", "/b", "/c"})
        model.appendRow(new QStandardItem(QLatin1String(path)));
    QWidget window;
    auto* box = new CusEditComboBox(&window);
    box->setGeometry(0, 0, 300, 32);
    box->setModel(&model);
    box->setLineEditWritable();
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy chosen(box, &CusEditComboBox::signalDropSelItemChanged);

    // A typed path no row holds.
    box->lineEdit()->setText(QStringLiteral("/typed"));
    box->showPopup();
    EXPECT_EQ(box->lineEdit()->selectedText(), QStringLiteral("/typed"));
    box->hidePopup();
    // Closing the list reports the edit's text even though no row matches it. takeFirst also
    // empties the spy, so the next part counts from zero.
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toString(), QStringLiteral("/typed"));

    // An empty edit: the row clicked in the list.
    box->lineEdit()->clear();
    box->showPopup();
    ASSERT_TRUE(box->view()->isVisible());
    // No row is current before the click, so "/b" can only come from the click itself.
    EXPECT_EQ(box->currentIndex(), -1);
    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
    // view.
    const QRect row = box->view()->visualRect(model.index(1, 0));
    EXPECT_EQ(row.height(), CusEditComboBox::ItemHeight);
    QTest::mouseClick(box->view()->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !box->view()->isVisible(); }, 5000));
    // Closing may report more than once; the first report has to carry the clicked row.
    ASSERT_GE(chosen.count(), 1);
    EXPECT_EQ(chosen.first().at(0).toString(), QStringLiteral("/b"));
}
