// The local folder tree: the current folder set by the window, clicks and right clicks, the
// tool tip text and folders that disappear on disk.
#include "app/model/localfoldermodels.h"
#include "app/ui/materialsMgmt/localtabpreview.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/brixcontrol/brixviews.h"
#include "platform/os/osdrives.h"
#include "tests/app/model/lists/materiallist_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileSystemModel>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Tarvik;
namespace T = BrixControl::Testing;

namespace {

// Counts what the views read of the folders (a tree's layout reads every row it lays out).
class ReadCountingFileSystemModel : public QFileSystemModel
{
public:
    QVariant data(const QModelIndex& index, int role) const override
    {
        ++reads;
        return QFileSystemModel::data(index, role);
    }
    mutable long reads = 0;
};

class LocalTabPreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_base = QDir(m_root.path()).canonicalPath();
        for (const char* folder : {"a/a1", "a/a2", "b", "c"})
            ASSERT_TRUE(QDir().mkpath(m_base + QLatin1Char('/') + QLatin1String(folder)));
        m_files.setFilter(QDir::AllDirs | QDir::Files | QDir::Drives | QDir::NoSymLinks | QDir::NoDotAndDotDot);
        m_files.setRootPath(m_base);
        // Connected before the panel's proxy: set while the file-system model removes rows.
        QObject::connect(&m_files, &QAbstractItemModel::rowsAboutToBeRemoved, [this] { m_removing = true; });
        QObject::connect(&m_files, &QAbstractItemModel::rowsRemoved, [this] { m_removing = false; });
        m_panel = std::make_unique<LocalTabPreview>();
        m_panel->initWithModel(&m_files);
        m_panel->resize(400, 500);
        m_panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_panel.get()));
        ASSERT_TRUE(ListFixtures::waitFor([this] { return m_files.rowCount(m_files.index(m_base)) == 3; }));
    }
    QModelIndex source(const char* relative) const
    {
        return m_files.index(m_base + QLatin1Char('/') + QLatin1String(relative));
    }
    QString pathOf(const QModelIndex& treeIndex) const
    {
        return m_files.filePath(m_panel->treeModel()->mapToSource(treeIndex));
    }

    QTemporaryDir m_root;
    QString m_base;
    ReadCountingFileSystemModel m_files;
    bool m_removing = false;
    std::unique_ptr<LocalTabPreview> m_panel;
};

TEST_F(LocalTabPreviewTest, CurrentFolderSetByTheWindow)
{
    QTreeView* tree = m_panel->treeView();
    EXPECT_EQ(pathOf(tree->currentIndex()), m_base);
    const QModelIndex same = m_panel->setCurrentSourceIndex(m_files.index(m_base));
    EXPECT_EQ(same, tree->currentIndex());
    const QModelIndex b = m_panel->setCurrentSourceIndex(source("b"));
    EXPECT_EQ(tree->currentIndex(), b);
    EXPECT_EQ(pathOf(b), m_base + QStringLiteral("/b"));
    EXPECT_TRUE(tree->selectionModel()->isSelected(b));
    EXPECT_EQ(m_panel->treeModel()->columnCount(), 1);
}

// A right click on an item reports it before the tree menu opens; on empty space nothing
// happens. The empty space is looked for below the last row with only the top level shown:
// scrolling to an item expands its ancestors, and the temporary folder's parent may list
// enough folders to fill the whole view.
TEST_F(LocalTabPreviewTest, RightClickReportsTheItem)
{
    QTreeView* tree = m_panel->treeView();
    QMenu menu;
    menu.addAction(QStringLiteral("x"));
    m_panel->setTreeMenu(&menu);
    const QModelIndex c = m_panel->treeModel()->mapFromSource(source("c"));
    tree->scrollTo(c);
    QStringList events;
    QObject::connect(m_panel.get(), &LocalTabPreview::signalCurrentIndexClicked,
                     [&](const QModelIndex& index) { events << pathOf(index); });
    T::expectPopup([&](QMenu* shown) -> QAction* {
        events << (shown == &menu ? QStringLiteral("menu") : QStringLiteral("other menu"));
        return nullptr;
    });
    emit tree->customContextMenuRequested(tree->visualRect(c).center());
    // While the menu runs its loop, folders that other programs remove from the temporary
    // folder re-report the current item (c); the report of the click comes first.
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.first(), m_base + QStringLiteral("/c"));
    EXPECT_EQ(events.count(QStringLiteral("menu")), 1);
    EXPECT_GT(events.indexOf(QStringLiteral("menu")), 0);
    for (const QString& path : events.filter(QStringLiteral("/")))
        EXPECT_EQ(path, m_base + QStringLiteral("/c"));

    tree->collapseAll();
    const QModelIndex last = tree->model()->index(tree->model()->rowCount() - 1, 0);
    const QPoint below(5, tree->visualRect(last).bottom() + 4);
    ASSERT_LT(below.y(), tree->viewport()->height());
    ASSERT_FALSE(tree->indexAt(below).isValid());
    m_panel->setTreeMenu(nullptr); // a wrongly opened menu would otherwise wait for a click
    events.clear();
    emit tree->customContextMenuRequested(below);
    EXPECT_TRUE(events.isEmpty()) << events.join(QLatin1Char(',')).toStdString();
}

// A folder deep in a tree, made current by the window as the panel opens (before the model
// has listed anything), is in the tree's view once its ancestors and their many siblings are
// listed, which push it far below the first rows.
TEST(LocalTabPreviewOpening, TheCurrentFolderIsScrolledIntoView)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString base = QDir(root.path()).canonicalPath();
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/f%1").arg(i, 2, 10, QLatin1Char('0'))));
    const QString deep = base + QStringLiteral("/f39/g/h/deep");
    ASSERT_TRUE(QDir().mkpath(deep));
    QFileSystemModel files;
    files.setFilter(QDir::AllDirs | QDir::Files | QDir::Drives | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    files.setRootPath(base);
    LocalTabPreview panel;
    panel.initWithModel(&files);
    const QModelIndex made = panel.setCurrentSourceIndex(files.index(deep));
    ASSERT_TRUE(made.isValid());
    panel.resize(300, 240);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    ASSERT_TRUE(ListFixtures::waitFor([&] {
        return files.rowCount(files.index(base)) == 40 && files.rowCount(files.index(base + QStringLiteral("/f39/g/h"))) == 1;
    }));
    QTreeView* tree = panel.treeView();
    const auto shown = [&] {
        const QModelIndex current = tree->currentIndex();
        return current.isValid() && files.filePath(panel.treeModel()->mapToSource(current)) == deep
               && tree->visualRect(current).intersects(tree->viewport()->rect());
    };
    EXPECT_TRUE(ListFixtures::waitFor(shown)) << tree->visualRect(tree->currentIndex()).y();
    // The folder is listed far below the tree's first rows: it was scrolled to.
    EXPECT_GT(tree->verticalScrollBar()->value(), 0);
}

TEST_F(LocalTabPreviewTest, ToolTipTexts)
{
    EXPECT_EQ(LocalTabPreview::toolTipText(QStringLiteral("/")), QString());
    EXPECT_EQ(LocalTabPreview::toolTipText(QStringLiteral("/tmp/x/abc")), QStringLiteral("abc"));
    EXPECT_EQ(LocalTabPreview::toolTipText(QStringLiteral("/tmp/x/")), QString());
}

// A folder removed on disk: the current folder is reported again; the current folder itself
// removed: its parent becomes current and is reported, never an invalid index. No report
// while the file-system model removes rows: the tree's proxy passes a removal on while the
// file-system model is still about to make it, and a report there made the window enter
// the folder in the file view in the middle of that view's proxy's own handling of the same
// removal (a crash later, on that proxy's stale indexes).
TEST_F(LocalTabPreviewTest, FoldersGoneOnDisk)
{
    m_files.fetchMore(source("a"));
    ASSERT_TRUE(ListFixtures::waitFor([this] { return m_files.rowCount(source("a")) == 2; }));
    m_panel->setCurrentSourceIndex(source("a/a1"));
    QStringList reports;
    bool reportedDuringRemoval = false;
    QObject::connect(m_panel.get(), &LocalTabPreview::signalCurrentIndexClicked, [&](const QModelIndex& index) {
        reportedDuringRemoval = reportedDuringRemoval || m_removing;
        reports << (index.isValid() ? pathOf(index) : QStringLiteral("invalid"));
    });
    ASSERT_TRUE(QDir(m_base + QStringLiteral("/a/a2")).removeRecursively());
    ASSERT_TRUE(ListFixtures::waitFor([&] { return !reports.isEmpty(); }));
    EXPECT_EQ(reports.last(), m_base + QStringLiteral("/a/a1"));

    reports.clear();
    ASSERT_TRUE(QDir(m_base + QStringLiteral("/a/a1")).removeRecursively());
    ASSERT_TRUE(ListFixtures::waitFor([&] { return reports.contains(m_base + QStringLiteral("/a")); }))
        << reports.join(QLatin1Char(' ')).toStdString() << " current: " << pathOf(m_panel->treeView()->currentIndex()).toStdString();
    EXPECT_FALSE(reports.contains(QStringLiteral("invalid")));
    EXPECT_EQ(pathOf(m_panel->treeView()->currentIndex()), m_base + QStringLiteral("/a"));
    EXPECT_TRUE(m_panel->treeView()->selectionModel()->isSelected(m_panel->treeView()->currentIndex()));
    EXPECT_FALSE(reportedDuringRemoval);
}

// Folders made on the disk under a shown folder while the user aims: the row under the
// pointer stays under it, and, with the pointer elsewhere, the selected row stays where it is
// drawn; folders listed below a row move nothing above them.
// Folders listed between the shown ones come into the sorted tree as one insertion each: the
// tree is laid out a few times for them, not once or twice for every one (each layout reads
// every row, so a folder of many entries was listed in quadratic time).
TEST_F(LocalTabPreviewTest, AListingBetweenShownFoldersIsLaidOutAFewTimes)
{
    QTreeView* tree = m_panel->treeView();
    const QModelIndex base = m_files.index(m_base);
    const auto make = [&](int first) {
        for (int i = first; i < 600; i += 2)
            EXPECT_TRUE(QDir().mkpath(m_base + QStringLiteral("/d%1").arg(i, 4, 10, QLatin1Char('0'))));
    };
    const auto listed = [&](int rows) {
        return ListFixtures::waitFor([&] {
            return m_files.rowCount(base) == rows &&
                   m_panel->treeModel()->rowCount(m_panel->treeModel()->mapFromSource(base)) == rows;
        });
    };
    make(0);
    ASSERT_TRUE(listed(3 + 300));
    tree->expand(m_panel->treeModel()->mapFromSource(base));
    QApplication::processEvents();
    QTest::qWait(0);
    QApplication::processEvents();
    ASSERT_GT(tree->visualRect(m_panel->treeModel()->mapFromSource(source("c"))).height(), 0);

    m_files.reads = 0;
    make(1);
    ASSERT_TRUE(listed(3 + 600));
    QApplication::processEvents();
    QTest::qWait(0);
    QApplication::processEvents();
    // The rows are read about a hundred times each in all (text, icon, font... at every
    // layout and paint); laid out at every insertion, they were read some 5,800 times each.
    EXPECT_LT(m_files.reads / 600, 1000) << m_files.reads << " reads";
}

TEST_F(LocalTabPreviewTest, RowsStayInPlaceWhileFoldersAreMade)
{
    QTreeView* tree = m_panel->treeView();
    const QPoint cursorBefore = QCursor::pos();
    // Rows below "c" to scroll by: a tree scrolled to its end moves every row down when a row
    // goes anywhere (its scroll range shrinks), and what lies beside the test's folder, in a
    // temporary folder other programs use too, may be little and come and go.
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(QDir().mkpath(m_base + QStringLiteral("/d%1").arg(i, 2, 10, QLatin1Char('0'))));
    ASSERT_TRUE(ListFixtures::waitFor([this] {
        const QModelIndex base = m_files.index(m_base);
        return m_files.rowCount(base) == 43 && m_panel->treeModel()->rowCount(m_panel->treeModel()->mapFromSource(base)) == 43;
    }));
    m_files.fetchMore(source("a"));
    ASSERT_TRUE(ListFixtures::waitFor([this] { return m_files.rowCount(source("a")) == 2; }));
    const QModelIndex a = m_panel->treeModel()->mapFromSource(source("a"));
    tree->expand(m_panel->treeModel()->mapFromSource(m_files.index(m_base)));
    tree->expand(a);
    // Kept through the sorts of the listings that still arrive (the folders above the test's
    // own, in the same temporary folder as other programs').
    const QPersistentModelIndex c = m_panel->treeModel()->mapFromSource(source("c"));
    ASSERT_TRUE(c.isValid());
    // Other programs make and remove folders in the temporary folder above the test's own at
    // any time: the rows are read where they are drawn between rounds of events, once the row
    // kept in place has been put back after the round's changes.
    const auto settled = [&] { return ListFixtures::waitFor([&] { return !m_panel->rowKeptInPlacePending(); }); };
    // "c" in the middle of the view, with rows above and below it to scroll by.
    ASSERT_TRUE(ListFixtures::waitFor([&] {
        tree->scrollTo(c, QAbstractItemView::PositionAtCenter);
        if (m_panel->rowKeptInPlacePending())
            return false;
        const QRect drawn = tree->visualRect(c);
        return drawn.isValid() && tree->viewport()->rect().contains(drawn.center());
    })) << "\"c\" is not shown";
    // Folders made in a listed folder (its path relative to the base, "" for the base) and
    // listed by the tree.
    const auto makeFolders = [&](const QString& under, const QStringList& names) {
        const QModelIndex folder = m_files.index(under.isEmpty() ? m_base : m_base + QLatin1Char('/') + under);
        const int before = m_files.rowCount(folder);
        for (const QString& name : names)
            EXPECT_TRUE(QDir().mkpath(m_files.filePath(folder) + QLatin1Char('/') + name));
        EXPECT_TRUE(ListFixtures::waitFor([&] {
            return m_files.rowCount(folder) == before + names.size() &&
                   m_panel->treeModel()->rowCount(m_panel->treeModel()->mapFromSource(folder)) == before + names.size();
        })) << "the folders in \"" << under.toStdString() << "\" were not listed";
        // The view's pending layout and the model's sort after the listing.
        QApplication::processEvents();
        QTest::qWait(0);
        QApplication::processEvents();
        EXPECT_TRUE(settled());
    };

    // The pointer on "c"; three folders appear in "a", above it.
    const QPoint aim = tree->visualRect(c).center();
    ASSERT_TRUE(tree->visualRect(c).isValid());
    QCursor::setPos(tree->viewport()->mapToGlobal(aim));
    makeFolders(QStringLiteral("a"), {QStringLiteral("a3"), QStringLiteral("a4"), QStringLiteral("a5")});
    EXPECT_EQ(pathOf(tree->indexAt(aim)), m_base + QStringLiteral("/c"))
        << "under the pointer: " << pathOf(tree->indexAt(aim)).toStdString();

    // The pointer away from the tree, "c" selected: more folders in "a" leave it in place.
    m_panel->setCurrentSourceIndex(source("c"));
    QApplication::processEvents();
    QCursor::setPos(m_panel->mapToGlobal(QPoint(m_panel->width() + 50, m_panel->height() + 50)));
    ASSERT_TRUE(settled());
    const QRect selected = tree->visualRect(tree->currentIndex());
    ASSERT_TRUE(tree->viewport()->rect().contains(selected.center()));
    makeFolders(QStringLiteral("a"), {QStringLiteral("a6"), QStringLiteral("a7"), QStringLiteral("a8")});
    EXPECT_EQ(tree->visualRect(tree->currentIndex()), selected)
        << "the selected row moved from " << selected.top() << " to " << tree->visualRect(tree->currentIndex()).top();
    EXPECT_EQ(pathOf(tree->currentIndex()), m_base + QStringLiteral("/c"));

    // Folders sorted after "c" (below its row): its row stays too.
    makeFolders(QString(), {QStringLiteral("z1"), QStringLiteral("z2")});
    EXPECT_EQ(tree->visualRect(tree->currentIndex()), selected);
    QCursor::setPos(cursorBefore);
}

// A mounted optical image (as the drive-type stand-in reports it) is not listed.
TEST_F(LocalTabPreviewTest, OpticalMountsAreHidden)
{
    const QModelIndex base = m_panel->treeModel()->mapFromSource(m_files.index(m_base));
    EXPECT_EQ(m_panel->treeModel()->rowCount(base), 3);
    Os::TestControl::setDriveType(m_base + QStringLiteral("/c"), Os::DriveCdRom);
    m_panel->treeModel()->invalidate();
    const QModelIndex after = m_panel->treeModel()->mapFromSource(m_files.index(m_base));
    EXPECT_EQ(m_panel->treeModel()->rowCount(after), 2);
    EXPECT_FALSE(m_panel->treeModel()->mapFromSource(source("c")).isValid());
    Os::TestControl::clearDriveTypes();
    m_panel->treeModel()->invalidate();
}

} // namespace
