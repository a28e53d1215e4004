// The local file view over a temporary folder of generated pictures and a file-system model
// set up as the library window does: gestures, selection reports, pages, the folder
// functions, context menus and the thumbnail loads of a large folder.
#include "app/model/localfoldermodels.h"
#include "app/ui/materialsMgmt/customheaderview.h"
#include "app/ui/materialsMgmt/localfileview.h"
#include "core/app/tserver.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/app/model/lists/pool_blocker.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <set>
#include <thread>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Tarvik;
namespace T = BrixControl::Testing;

namespace {

void writePicture(const QString& path, QSize size = QSize(64, 48))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(qHash(path) % 360, 180, 200));
    ASSERT_TRUE(image.save(path, "JPEG"));
}

void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

bool poolIdle()
{
    return ListFixtures::thumbnailWorkersIdle();
}

using ListFixtures::PoolBlocker;

class LocalFileViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_base = QDir(m_dir.path()).canonicalPath();
        UIRecord().setSelTabShowMode(true);
        // The root path is set by the view when it enters a folder: a listing of the base
        // folder running while a test makes its folders could drop a folder just entered.
        m_files.setFilter(QDir::AllDirs | QDir::Files | QDir::Drives | QDir::NoSymLinks | QDir::NoDotAndDotDot);
        m_view = std::make_unique<LocalFileView>();
        m_view->initWithModel(&m_files);
        m_view->resize(800, 600);
        m_view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    }
    void TearDown() override
    {
        m_view.reset();
        EXPECT_TRUE(QTest::qWaitFor(poolIdle, 20000)) << "the thumbnail pool did not go idle";
        QCoreApplication::processEvents();
    }

    QString path(const QString& relative) const { return m_base + QLatin1Char('/') + relative; }

    // A folder with pictures and sub-folders.
    void makeFolder(const QString& relative, const QStringList& pictures, const QStringList& folders = {})
    {
        ASSERT_TRUE(QDir().mkpath(path(relative)));
        for (const QString& name : pictures)
            writePicture(path(relative + QLatin1Char('/') + name));
        for (const QString& name : folders)
            ASSERT_TRUE(QDir().mkpath(path(relative + QLatin1Char('/') + name)));
    }

    // Enters the folder and waits until the view shows its rows.
    void enter(const QString& relative, int rows)
    {
        ASSERT_TRUE(m_view->enterFolder(m_files.index(path(relative))));
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_view->rootRowCount() == rows; }, 30000))
            << m_view->rootRowCount() << " source rows " << m_files.rowCount(m_files.index(path(relative)))
            << " can fetch " << m_files.canFetchMore(m_files.index(path(relative))) << " root "
            << m_files.rootPath().toStdString() << " shown "
            << m_view->shownFolder().data(QFileSystemModel::FilePathRole).toString().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_view->pageTabs()->currentIndex() != LocalFileView::EmptyPage; },
                                    30000));
    }

    QModelIndex row(const QString& name) const
    {
        ListDataFilterModel* model = m_view->listModel();
        const QModelIndex folder = m_view->shownFolder();
        for (int r = 0; r < model->rowCount(folder); ++r)
            if (model->index(r, 0, folder).data(QFileSystemModel::FileNameRole).toString() == name)
                return model->index(r, 0, folder);
        return {};
    }

    // The names of the selected items of the shown folder.
    std::set<QString> selectedNames() const
    {
        std::set<QString> names;
        for (const QModelIndex& index : m_view->selectionModel()->selectedIndexes())
            if (index.column() == 0)
                names.insert(index.data(QFileSystemModel::FileNameRole).toString());
        return names;
    }

    void gesture(const QString& name, int role) { m_view->listModel()->setData(row(name), QVariant(), role); }

    QTemporaryDir m_dir;
    QString m_base;
    QFileSystemModel m_files;
    std::unique_ptr<LocalFileView> m_view;
};

TEST_F(LocalFileViewTest, GesturesSelectAndReport)
{
    makeFolder(QStringLiteral("g"), {"f1.jpg", "f2.jpg", "f3.jpg"}, {"d"});
    enter(QStringLiteral("g"), 4);
    m_view->tableView()->sortByColumn(0, Qt::AscendingOrder); // d, f1, f2, f3
    std::vector<std::string> shown;
    int resets = 0;
    QObject::connect(m_view.get(), &LocalFileView::signalShowMaterialInfo,
                     [&](const std::string& p) { shown.push_back(p); });
    QObject::connect(m_view.get(), &LocalFileView::signalResetMaterialInfoWidget, [&] { ++resets; });

    // Check box or Ctrl+click toggles.
    gesture(QStringLiteral("f1.jpg"), ListDataFilterModel::SelectItemChangedRole());
    gesture(QStringLiteral("f2.jpg"), ListDataFilterModel::SelectItemChangedRole());
    EXPECT_EQ(selectedNames(), (std::set<QString>{"f1.jpg", "f2.jpg"}));
    gesture(QStringLiteral("f1.jpg"), ListDataFilterModel::SelectItemChangedRole());
    EXPECT_EQ(selectedNames(), (std::set<QString>{"f2.jpg"}));

    // Shift+click: from the last selected index, or with nothing selected from the last row.
    gesture(QStringLiteral("d"), ListDataFilterModel::SelIntervalItemRole());
    EXPECT_EQ(selectedNames(), (std::set<QString>{"d", "f1.jpg", "f2.jpg"}));
    m_view->clearSelection();
    gesture(QStringLiteral("f2.jpg"), ListDataFilterModel::SelIntervalItemRole());
    EXPECT_EQ(selectedNames(), (std::set<QString>{"f2.jpg", "f3.jpg"}));

    // Right press: a selected row changes nothing, an unselected one becomes the selection.
    gesture(QStringLiteral("f3.jpg"), ListDataFilterModel::SelectedWithRightBtnRole());
    EXPECT_EQ(selectedNames(), (std::set<QString>{"f2.jpg", "f3.jpg"}));
    gesture(QStringLiteral("d"), ListDataFilterModel::SelectedWithRightBtnRole());
    EXPECT_EQ(selectedNames(), (std::set<QString>{"d"}));

    // Plain left press: a file is shown, a folder resets, the only selected row deselects all.
    resets = 0;
    gesture(QStringLiteral("f1.jpg"), ListDataFilterModel::SelectedWithLeftBtnRole());
    EXPECT_EQ(selectedNames(), (std::set<QString>{"f1.jpg"}));
    EXPECT_EQ(shown, std::vector<std::string>{path(QStringLiteral("g/f1.jpg")).toStdString()});
    EXPECT_EQ(resets, 0);
    gesture(QStringLiteral("d"), ListDataFilterModel::SelectedWithLeftBtnRole());
    EXPECT_EQ(selectedNames(), (std::set<QString>{"d"}));
    EXPECT_EQ(resets, 1);
    gesture(QStringLiteral("d"), ListDataFilterModel::SelectedWithLeftBtnRole());
    EXPECT_TRUE(selectedNames().empty());
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(shown.size(), 1u);

    // Double clicks.
    QSignalSpy folderOpened(m_view.get(), &LocalFileView::signalItemPathChanged);
    QSignalSpy fileOpened(m_view.get(), &LocalFileView::signalItemAnalyseFile);
    gesture(QStringLiteral("d"), ListDataFilterModel::ItemDbDirClickedRole());
    gesture(QStringLiteral("f3.jpg"), ListDataFilterModel::ItemDbFileClickedRole());
    ASSERT_EQ(folderOpened.size(), 1);
    EXPECT_EQ(folderOpened.at(0).at(0).toModelIndex(), row(QStringLiteral("d")));
    ASSERT_EQ(fileOpened.size(), 1);
    EXPECT_EQ(fileOpened.at(0).at(0).toString(), path(QStringLiteral("g/f3.jpg")));
}

TEST_F(LocalFileViewTest, SelectionReportsAndHeaderBox)
{
    makeFolder(QStringLiteral("s"), {"a.jpg", "b.jpg", "c.jpg"}, {"d1", "d2"});
    enter(QStringLiteral("s"), 5);
    QSignalSpy state(m_view.get(), &LocalFileView::signalSelectionChanged);
    QSignalSpy number(m_view.get(), &LocalFileView::signalSelNumModified);
    QSignalSpy oneFolder(m_view.get(), &LocalFileView::signalSelFolderNumModified);

    m_view->selectAllItems();
    ASSERT_FALSE(state.isEmpty());
    EXPECT_EQ(state.last().at(0).toInt(), 2);
    EXPECT_EQ(number.last().at(0).toInt(), 5);
    EXPECT_EQ(m_view->header()->checkState(), int(Qt::Checked));

    struct Case
    {
        QStringList names;
        int items;
        bool oneFolderOrNone;
        int state;
    };
    for (const Case& c : {Case{{"d1"}, 1, true, 1}, Case{{"a.jpg", "b.jpg"}, 2, false, 1},
                          Case{{"d1", "d2"}, 2, false, 1}, Case{{}, 0, true, 0}}) {
        m_view->clearSelection();
        for (const QString& name : c.names)
            m_view->selectionModel()->select(row(name), QItemSelectionModel::Select);
        EXPECT_EQ(number.last().at(0).toInt(), c.items) << c.names.join(',').toStdString();
        EXPECT_EQ(oneFolder.last().at(0).toBool(), c.oneFolderOrNone) << c.names.join(',').toStdString();
        EXPECT_EQ(state.last().at(0).toInt(), c.state) << c.names.join(',').toStdString();
    }

    // A table row selected in all its columns counts once.
    // Two whole rows: more selected indexes than rows.
    QItemSelection rows(row(QStringLiteral("a.jpg")), row(QStringLiteral("a.jpg")));
    rows.select(row(QStringLiteral("b.jpg")), row(QStringLiteral("b.jpg")));
    m_view->selectionModel()->select(rows, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(number.last().at(0).toInt(), 2);
    int items = 0, folders = 0;
    m_view->countSelection(items, folders);
    EXPECT_EQ(items, 2);
    EXPECT_EQ(folders, 0);

    // The header box: partly checked → all selected; checked → all deselected.
    m_view->onPreviewDetailPic();
    ASSERT_EQ(m_view->pageTabs()->currentIndex(), int(LocalFileView::TablePage));
    QCoreApplication::processEvents();
    CustomHeaderView* header = m_view->header();
    ASSERT_EQ(header->checkState(), int(Qt::PartiallyChecked));
    const QPoint box(header->sectionViewportPosition(0) + 10, 10);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    EXPECT_EQ(selectedNames().size(), 5u);
    EXPECT_EQ(header->checkState(), int(Qt::Checked));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    EXPECT_TRUE(selectedNames().empty());
    EXPECT_EQ(header->checkState(), int(Qt::Unchecked));
    m_view->onPreViewBigPic();
}

TEST_F(LocalFileViewTest, PagesFollowTheShownFolder)
{
    makeFolder(QStringLiteral("full"), {"a.jpg", "b.jpg"});
    makeFolder(QStringLiteral("empty"), {});
    enter(QStringLiteral("full"), 2);
    EXPECT_EQ(m_view->pageTabs()->currentIndex(), int(LocalFileView::ThumbnailPage));
    EXPECT_TRUE(m_view->pageTabs()->tabBar()->isHidden());

    QSignalSpy hideBox(m_view.get(), &LocalFileView::signalHideCheckedAllBox);
    QSignalSpy hideSelected(m_view.get(), &LocalFileView::signalHideSelectedAllBox);
    QSignalSpy loadedCount(m_view.get(), &LocalFileView::signalUpdateSelectedCount);

    // The shown folder again: only the selection is cleared.
    m_view->selectAllItems();
    EXPECT_TRUE(m_view->enterFolder(m_files.index(path(QStringLiteral("full")))));
    EXPECT_TRUE(selectedNames().empty());
    EXPECT_TRUE(hideBox.isEmpty());
    EXPECT_FALSE(m_view->enterFolder(QModelIndex()));

    // An empty folder: page 2; a mode switch there is only remembered.
    EXPECT_TRUE(m_view->enterFolder(m_files.index(path(QStringLiteral("empty")))));
    EXPECT_EQ(m_view->pageTabs()->currentIndex(), int(LocalFileView::EmptyPage));
    ASSERT_EQ(hideBox.size(), 1);
    EXPECT_TRUE(hideBox.at(0).at(0).toBool());
    m_view->onPreviewDetailPic();
    m_view->onPreViewBigPic();
    m_view->onPreviewDetailPic();
    EXPECT_TRUE(hideSelected.isEmpty());
    EXPECT_FALSE(m_view->thumbnailMode());
    EXPECT_EQ(m_view->pageTabs()->currentIndex(), int(LocalFileView::EmptyPage));

    // A folder not loaded yet: page 2 until its rows arrive, then the table (the mode chosen).
    makeFolder(QStringLiteral("late"), {"x.jpg", "y.jpg", "z.jpg"});
    hideBox.clear();
    EXPECT_TRUE(m_view->enterFolder(m_files.index(path(QStringLiteral("late")))));
    EXPECT_EQ(m_view->pageTabs()->currentIndex(), int(LocalFileView::EmptyPage));
    ASSERT_EQ(hideBox.size(), 1);
    EXPECT_TRUE(hideBox.at(0).at(0).toBool());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loadedCount.isEmpty(); }, 30000));
    EXPECT_EQ(loadedCount.last().at(0).toInt(), 0);
    EXPECT_EQ(m_view->rootRowCount(), 3);
    EXPECT_EQ(m_view->pageTabs()->currentIndex(), int(LocalFileView::TablePage));
    EXPECT_FALSE(hideBox.last().at(0).toBool());

    // With rows shown a mode switch changes the page and reports it.
    m_view->onPreViewBigPic();
    EXPECT_EQ(m_view->pageTabs()->currentIndex(), int(LocalFileView::ThumbnailPage));
    ASSERT_EQ(hideSelected.size(), 1);
    EXPECT_TRUE(hideSelected.at(0).at(0).toBool());

    // The mode survives a new view through the user record.
    m_view->onPreviewDetailPic();
    m_view.reset();
    LocalFileView next;
    EXPECT_FALSE(next.thumbnailMode());
    next.onPreViewBigPic();
}

TEST_F(LocalFileViewTest, FolderFunctions)
{
    makeFolder(QStringLiteral("u"), {"a.b.jpg", "c.jpg", "c (2).jpg", "e.jpg", "h.jpg"}, {"d", "g"});
    makeFolder(QStringLiteral("u/d"), {"in1.jpg", "in2.jpeg"});
    touch(path(QStringLiteral("u/d/note.txt")));
    makeFolder(QStringLiteral("unloaded"), {"x.jpg"});
    enter(QStringLiteral("u"), 7);
    m_view->tableView()->sortByColumn(0, Qt::AscendingOrder); // a.b c (2) c d e g h

    struct NameCase
    {
        const char* wanted;
        const char* folder;
        const char* expected;
    };
    for (const NameCase& c : {NameCase{"a.b.jpg", "u", "a (2).b.jpg"}, NameCase{"c.jpg", "u", "c (3).jpg"},
                              NameCase{"new.jpg", "u", "new.jpg"}, NameCase{"x.jpg", "unloaded", "x (2).jpg"},
                              NameCase{"d", "u", "d"}})
        EXPECT_EQ(m_view->uniqueFileName(c.wanted, m_files.index(path(QLatin1String(c.folder)))), c.expected)
            << c.wanted;

    // childPaths: the shown folder's rows, or a selected unloaded folder's pictures on disk.
    EXPECT_EQ(m_view->childPaths().size(), 7u);
    m_view->selectionModel()->select(row(QStringLiteral("d")), QItemSelectionModel::Select);
    std::vector<std::string> inside = m_view->childPaths();
    std::sort(inside.begin(), inside.end());
    EXPECT_EQ(inside, (std::vector<std::string>{path(QStringLiteral("u/d/in1.jpg")).toStdString(),
                                                path(QStringLiteral("u/d/in2.jpeg")).toStdString()}));
    m_view->clearSelection();

    EXPECT_TRUE(m_view->folderHasFiles(path(QStringLiteral("u"))));
    EXPECT_TRUE(m_view->folderHasFiles(path(QStringLiteral("unloaded"))));
    EXPECT_FALSE(m_view->folderHasFiles(path(QStringLiteral("u/g"))));
    EXPECT_EQ(m_view->folderRowCount(path(QStringLiteral("u"))), 7);

    // selectFilesIn: each run of files between folders is one range.
    QSignalSpy selections(m_view->selectionModel(), &QItemSelectionModel::selectionChanged);
    EXPECT_TRUE(m_view->selectFilesIn(m_files.index(path(QStringLiteral("u")))));
    EXPECT_EQ(selectedNames(), (std::set<QString>{"a.b.jpg", "c (2).jpg", "c.jpg", "e.jpg", "h.jpg"}));
    ASSERT_FALSE(selections.isEmpty());
    EXPECT_EQ(selections.first().at(0).value<QItemSelection>().size(), 3);
    EXPECT_FALSE(m_view->selectFilesIn(m_files.index(path(QStringLiteral("u/g")))));

    // Videos: the suffix is compared case-sensitively.
    makeFolder(QStringLiteral("v1"), {});
    makeFolder(QStringLiteral("v2"), {});
    touch(path(QStringLiteral("v1/x.rv")));
    touch(path(QStringLiteral("v2/x.RV")));
    for (const char* folder : {"v1", "v2"}) {
        m_files.fetchMore(m_files.index(path(QLatin1String(folder))));
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_files.rowCount(m_files.index(path(QLatin1String(folder)))) == 1; },
                                    30000));
    }
    EXPECT_TRUE(m_view->folderHasVideos(path(QStringLiteral("v1"))));
    EXPECT_FALSE(m_view->folderHasVideos(path(QStringLiteral("v2"))));
}

// The size and date columns order their entries by value, although they show texts whose
// text order differs: "10.00 KiB" sorts before "9.47 KiB" as text, and in the short date
// form "12/1/25" before "2/1/25". Folders, with empty size cells, lead the size column.
TEST_F(LocalFileViewTest, SizeAndDateColumnsSortByValue)
{
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("s/d"))));
    const auto file = [&](const char* name, int bytes, const QDate& modified) {
        QFile out(path(QStringLiteral("s/") + QLatin1String(name)));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(bytes, 'x'));
        ASSERT_TRUE(out.flush()); // a write at close would set the time again
        ASSERT_TRUE(out.setFileTime(QDateTime(modified, QTime(12, 0)), QFileDevice::FileModificationTime));
    };
    file("big.jpg", 10240, QDate(2025, 12, 1));
    file("small.jpg", 9700, QDate(2025, 2, 1));
    enter(QStringLiteral("s"), 3);

    const auto order = [&] {
        QStringList names;
        ListDataFilterModel* model = m_view->listModel();
        const QModelIndex folder = m_view->shownFolder();
        for (int r = 0; r < model->rowCount(folder); ++r)
            names << model->index(r, 0, folder).data(QFileSystemModel::FileNameRole).toString();
        return names.join(QLatin1Char(' '));
    };
    struct Case
    {
        int column;
        Qt::SortOrder sortOrder;
        const char* expected;
    };
    for (const Case& c : {Case{1, Qt::AscendingOrder, "d small.jpg big.jpg"},
                          Case{1, Qt::DescendingOrder, "big.jpg small.jpg d"},
                          Case{3, Qt::AscendingOrder, "small.jpg big.jpg d"},
                          Case{3, Qt::DescendingOrder, "d big.jpg small.jpg"}}) {
        m_view->tableView()->sortByColumn(c.column, c.sortOrder);
        // The model may still be reading the files' details, and sorts again when it has them.
        EXPECT_TRUE(QTest::qWaitFor([&] { return order() == QLatin1String(c.expected); }, 10000))
            << "column " << c.column << " order " << c.sortOrder << ": " << order().toStdString();
    }
}

TEST_F(LocalFileViewTest, ContextMenus)
{
    makeFolder(QStringLiteral("m"), {"p.jpg"}, {"sub"});
    makeFolder(QStringLiteral("none"), {});
    enter(QStringLiteral("m"), 2);
    QMenu fileMenu, folderMenu, emptyMenu;
    for (QMenu* menu : {&fileMenu, &folderMenu, &emptyMenu})
        menu->addAction(QStringLiteral("x"));
    m_view->setFileMenu(&fileMenu);
    m_view->setFolderMenu(&folderMenu);
    m_view->setEmptyAreaMenu(&emptyMenu);
    QListView* list = m_view->listView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->visualRect(row(QStringLiteral("sub"))).isValid(); }, 30000));

    struct Case
    {
        QString item; // empty: empty space
        QMenu* menu;
    };
    for (const Case& c : {Case{QStringLiteral("p.jpg"), &fileMenu}, Case{QStringLiteral("sub"), &folderMenu},
                          Case{QString(), &emptyMenu}}) {
        m_view->selectAllItems();
        QMenu* opened = nullptr;
        T::expectPopup([&](QMenu* menu) -> QAction* {
            opened = menu;
            return nullptr;
        });
        const QPoint at = c.item.isEmpty() ? QPoint(list->viewport()->width() - 5, list->viewport()->height() - 5)
                                           : list->visualRect(row(c.item)).center();
        ASSERT_EQ(list->indexAt(at).isValid(), !c.item.isEmpty());
        emit list->customContextMenuRequested(at);
        EXPECT_EQ(opened, c.menu) << c.item.toStdString();
        EXPECT_EQ(selectedNames().empty(), c.item.isEmpty()) << c.item.toStdString();
    }

    // The empty page.
    ASSERT_TRUE(m_view->enterFolder(m_files.index(path(QStringLiteral("none")))));
    ASSERT_EQ(m_view->pageTabs()->currentIndex(), int(LocalFileView::EmptyPage));
    QMenu* opened = nullptr;
    T::expectPopup([&](QMenu* menu) -> QAction* {
        opened = menu;
        return nullptr;
    });
    emit m_view->pageTabs()->widget(LocalFileView::EmptyPage)->customContextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(opened, &emptyMenu);
}

// The folder rights of the test's thread without root's power to read every folder (tests run
// as root): the capabilities to pass over read rights leave the effective set until the end of
// the scope. A process without them loses nothing.
class WithoutReadOverride
{
public:
    WithoutReadOverride()
    {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        m_ok = syscall(SYS_capget, &m_header, m_saved) == 0;
        if (!m_ok)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_ok = syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~WithoutReadOverride()
    {
        if (m_ok)
            syscall(SYS_capset, &m_header, m_saved);
    }
    bool ok() const { return m_ok; }

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_ok = false;
};

// An empty folder and one that cannot be listed both show the empty page, each with its text.
TEST_F(LocalFileViewTest, EmptyPageTellsAnUnreadableFolderFromAnEmptyOne)
{
    makeFolder(QStringLiteral("nothing"), {});
    makeFolder(QStringLiteral("locked"), {});
    ASSERT_EQ(::chmod(QFile::encodeName(path(QStringLiteral("locked"))).constData(), 0), 0);
    struct Case
    {
        const char* folder;
        const char* key;
    };
    const Case cases[] = {{"nothing", "This folder holds no pictures"},
                          {"locked", "This folder cannot be read"},
                          {"nothing", "This folder holds no pictures"}};
    auto* text = m_view->findChild<QLabel*>(QStringLiteral("emptyText"));
    ASSERT_NE(text, nullptr);
    {
        WithoutReadOverride rights;
        ASSERT_TRUE(rights.ok());
        for (const Case& c : cases) {
            ASSERT_TRUE(m_view->enterFolder(m_files.index(path(QLatin1String(c.folder))))) << c.folder;
            EXPECT_EQ(m_view->pageTabs()->currentIndex(), int(LocalFileView::EmptyPage)) << c.folder;
            EXPECT_EQ(text->text(), QLatin1String(c.key)) << c.folder;
        }
    }
    ASSERT_EQ(::chmod(QFile::encodeName(path(QStringLiteral("locked"))).constData(), 0700), 0);
}

// Thumbnails come from workers, once per picture while the folder is scrolled, and never
// after the folder was left or the view is gone.
TEST_F(LocalFileViewTest, ThumbnailsOfALargeFolder)
{
    QStringList many;
    for (int i = 0; i < 300; ++i)
        many << QStringLiteral("p%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
    makeFolder(QStringLiteral("big"), many);
    QStringList other;
    for (int i = 0; i < 200; ++i)
        other << QStringLiteral("q%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
    makeFolder(QStringLiteral("other"), other);
    makeFolder(QStringLiteral("small"), {"s.jpg"});

    // Scrolling down and up twice decodes each picture at most once.
    const int before = ListDataFilterModel::decodeCount();
    enter(QStringLiteral("big"), 300);
    QListView* list = m_view->listView();
    QScrollBar* bar = list->verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 0; }, 30000));
    for (int round = 0; round < 2; ++round) {
        for (int value = 0; value <= bar->maximum(); value += bar->pageStep()) {
            bar->setValue(value);
            list->viewport()->repaint();
            QCoreApplication::processEvents();
        }
        for (int value = bar->maximum(); value >= 0; value -= bar->pageStep()) {
            bar->setValue(value);
            list->viewport()->repaint();
            QCoreApplication::processEvents();
        }
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_view->listModel()->pendingLoadCount() == 0 && poolIdle(); }, 30000));
    const int decoded = ListDataFilterModel::decodeCount() - before;
    EXPECT_GT(decoded, 0);
    EXPECT_LE(decoded, 300);
    // Every picture queued once more is cached already: nothing new is decoded.
    EXPECT_TRUE(m_view->loadFolderThumbnails(path(QStringLiteral("big"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_view->listModel()->pendingLoadCount() == 0 && poolIdle(); }, 30000));
    EXPECT_EQ(ListDataFilterModel::decodeCount() - before, 300);

    // Leaving a folder while its loads wait makes them skip their decoding (the view hidden,
    // so that no painting asks for thumbnails).
    m_view->hide();
    enter(QStringLiteral("other"), 200);
    const int beforeOther = ListDataFilterModel::decodeCount();
    {
        PoolBlocker blocker;
        EXPECT_TRUE(m_view->loadFolderThumbnails(path(QStringLiteral("other"))));
        EXPECT_EQ(m_view->listModel()->pendingLoadCount(), 200);
        ASSERT_TRUE(m_view->enterFolder(m_files.index(path(QStringLiteral("small")))));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_view->listModel()->pendingLoadCount() == 0 && poolIdle(); }, 30000));
    EXPECT_EQ(ListDataFilterModel::decodeCount(), beforeOther);

    // The view destroyed with loads in flight: nothing arrives at the dead model.
    {
        PoolBlocker blocker;
        EXPECT_TRUE(m_view->loadFolderThumbnails(path(QStringLiteral("other"))));
        m_view.reset();
    }
    ASSERT_TRUE(QTest::qWaitFor(poolIdle, 30000));
    QCoreApplication::processEvents();
}

// Results arriving in one turn of the event loop become one change per run of rows.
TEST_F(LocalFileViewTest, ResultsOfOneTurnAreBatched)
{
    QStringList names;
    for (int i = 0; i < 60; ++i)
        names << QStringLiteral("r%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
    makeFolder(QStringLiteral("batch"), names);
    m_view->hide(); // no painting asks for real thumbnails
    enter(QStringLiteral("batch"), 60);
    m_view->tableView()->sortByColumn(0, Qt::AscendingOrder);
    ListDataFilterModel* model = m_view->listModel();
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    // 50 rows in five runs of ten.
    for (int run = 0; run < 5; ++run)
        for (int i = 0; i < 10; ++i) {
            const QString file = path(QStringLiteral("batch/") + names.at(run * 12 + i));
            emit model->signalFileImageUpdate(QImage(8, 8, QImage::Format_RGB32), file, true);
        }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QList<QVariant>& args : changed)
                if (args.at(2).value<QVector<int>>() == QVector<int>({Qt::DecorationRole}))
                    return true;
            return false;
        },
        30000));
    QCoreApplication::processEvents();
    int thumbnailChanges = 0;
    for (const QList<QVariant>& args : changed)
        if (args.at(2).value<QVector<int>>() == QVector<int>({Qt::DecorationRole}))
            ++thumbnailChanges;
    EXPECT_GE(thumbnailChanges, 1);
    EXPECT_LE(thumbnailChanges, 5);
}

} // namespace
