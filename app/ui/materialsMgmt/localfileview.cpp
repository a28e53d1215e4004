/*
 * Shows the entries of one folder as a thumbnail grid, a table or an "empty" page, stacked as tabs
 * whose bar is hidden. Both views sit on one filter proxy over the caller's file-system model and
 * share one selection model, so rows and selection stay the same when the page changes. Until
 * initWithModel has built these parts, the methods that need the proxy mostly return early.
 * enterFolder moves both views to a new root and choosePage picks the tab. Folders are read in the
 * background, so onDirectoryLoaded makes that choice again once the rows are there. Selection
 * changes end in onSelectionChanged, which updates the table header's check box and tells the
 * window.
 */
#include "app/ui/materialsMgmt/localfileview.h"

#include "app/model/localfiledelegates.h"
#include "app/model/localfoldermodels.h"
#include "app/ui/materialsMgmt/customheaderview.h"
#include "app/ui/materialsMgmt/materialsmgmtresources.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixviews.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QListView>
#include <QMenu>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <set>

#include <dirent.h>

namespace Tarvik {

namespace {

// The context string is part of the lookup key: with another spelling the translations are not
// found and the keys themselves are shown.
QString tr_(const char* key)
{
    return QCoreApplication::translate("Tarvik::LocalFileView", key);
}

// Whether the folder's entries can be listed with the program's own rights (the file-system
// model shows an unreadable folder as an empty one).
bool folderReadable(const QString& path)
{
    // Only a refused permission counts as unreadable. Any other failure, such as a folder that no
    // longer exists, returns true, and choosePage then shows the plain "empty" text.
    DIR* dir = ::opendir(QFile::encodeName(path).constData());
    if (!dir)
        return errno != EACCES && errno != EPERM;
    ::closedir(dir);
    return true;
}

// A row holding one label between two stretches.
QWidget* centredRow(QWidget* parent, QWidget* label)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    label->setParent(row);
    layout->addWidget(label);
    layout->addStretch();
    return row;
}

} // namespace

// The tab widget and both views are created without a parent. They belong to this object until
// initWithModel puts them into the form, which is why the destructor has a separate path for a
// view that was never initialised.
LocalFileView::LocalFileView(QWidget* parent) : QWidget(parent)
{
    ensureMaterialsMgmtResources();
    setObjectName(QStringLiteral("LocalFileView"));
    m_pageTabs = new QTabWidget;
    m_pageTabs->setObjectName(QStringLiteral("pageTabs"));
    m_listView = new QListView;
    m_listView->setObjectName(QStringLiteral("listView"));
    m_tableView = new QTableView;
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_thumbnailMode = UIRecord().selTabShowMode();
}

LocalFileView::~LocalFileView()
{
    // Saved on both paths, so the last chosen mode is kept even when no model was ever set.
    UIRecord().setSelTabShowMode(m_thumbnailMode);
    if (!m_listModel) {
        // Never initialised: the pages were not handed to a parent.
        delete m_pageTabs;
        delete m_listView;
        delete m_tableView;
        return;
    }
    // The proxy goes before the base class deletes the child widgets. The pointer is cleared
    // because the other methods take a null proxy as "not initialised" and return early.
    delete m_listModel;
    m_listModel = nullptr;
}

// Lays out the outer form only. The content widget put into the scroll area is a placeholder that
// initWithModel deletes and replaces with the page container.
void LocalFileView::buildForm()
{
    setWindowTitle(tr_("LocalFileView"));
    resize(487, 300);
    auto* outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QGridLayout();
    inner->setObjectName(QStringLiteral("gridLayout"));
    inner->setSpacing(0);
    m_scrollArea = new BrixControl::CScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setWidgetResizable(true);
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("scrollArea_2"));
    m_scrollArea->setWidget(content);
    inner->addWidget(m_scrollArea, 0, 0);
    outer->addLayout(inner, 0, 0);
}

// Builds the page for a folder without rows. It needs a context menu of its own because neither
// view is visible then. The label is kept in m_emptyText so that choosePage can switch its
// wording, and the page has no parent until addTab takes it over.
QWidget* LocalFileView::buildEmptyPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("emptyPage"));
    page->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(4);
    layout->addStretch();
    auto* picture = new BrixControl::CLabel;
    picture->setObjectName(QStringLiteral("emptyPicture"));
    picture->setPixmap(QIcon(QStringLiteral(":/Editor/Default/Images/Default/default_picture104.svg")).pixmap(104, 104));
    layout->addWidget(centredRow(page, picture));
    auto* text = new BrixControl::CLabel;
    text->setObjectName(QStringLiteral("emptyText"));
    text->setAlignment(Qt::AlignCenter);
    text->setText(tr_("TheFolderIsEmptyDpaAiDuQu"));
    m_emptyText = text;
    layout->addWidget(centredRow(page, text));
    layout->addStretch();
    connect(page, &QWidget::customContextMenuRequested, this, &LocalFileView::onEmptyViewContextMenu);
    return page;
}

// Runs once: a second call or a null model changes nothing. The model is not reparented, so it
// stays with the caller. The order of the steps matters, because setModel resets a view's root and
// gives it a new selection model; root and shared selection therefore follow it.
void LocalFileView::initWithModel(QFileSystemModel* model)
{
    if (m_listModel || !model)
        return;
    // 1. The list proxy over the window's model.
    m_fileSystemModel = model;
    m_listModel = new ListDataFilterModel(this);
    m_listModel->setSourceModel(model);
    // 2. The form and the root.
    buildForm();
    // Kept across the table's first sort below, which the file-system model may do itself
    // (the proxy then maps its rows anew).
    const QPersistentModelIndex root = m_listModel->mapFromSource(model->index(model->rootPath()));

    // 3. The thumbnail grid and the table.
    m_listView->setModel(m_listModel);
    // A view does not take ownership of its delegate; the parent passed here deletes it.
    m_listView->setItemDelegate(new LocalFilesDelegate(this));
    m_listView->setViewMode(QListView::IconMode);
    m_listView->setResizeMode(QListView::Adjust);
    m_listView->setMovement(QListView::Static);
    m_listView->setSpacing(16);
    m_listView->setLayoutMode(QListView::Batched);
    m_listView->setContextMenuPolicy(Qt::CustomContextMenu);
    m_listView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_listView->setRootIndex(root);

    m_tableView->setModel(m_listModel);
    m_header = new CustomHeaderView(m_tableView);
    m_header->setObjectName(QStringLiteral("header"));
    // Hidden sections, widths and resize modes are stored in the header, so the header is replaced
    // before they are set. It also needs the table's model by then, since setting the mode of a
    // single section requires that section to exist.
    m_tableView->setHorizontalHeader(m_header);
    m_tableView->setSortingEnabled(true);
    // Column 1 is the one titled "Size" below. Column 2, the file-system model's type column,
    // stays in the model but is hidden, so code that handles whole rows still meets it.
    m_tableView->sortByColumn(1, Qt::AscendingOrder);
    m_tableView->setColumnHidden(2, true);
    m_tableView->verticalHeader()->hide();
    m_tableView->verticalHeader()->setDefaultSectionSize(48);
    m_header->setSectionResizeMode(0, QHeaderView::Stretch);
    m_header->setSortIndicatorShown(true);
    m_tableView->setColumnWidth(1, 150);
    m_tableView->setColumnWidth(3, 150);
    m_tableView->setItemDelegate(new LocalDetailInfoDelegate(m_tableView));
    m_tableView->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setAlternatingRowColors(false);
    m_tableView->setShowGrid(false);
    m_tableView->setRootIndex(root);
    m_listModel->setHeaderData(0, Qt::Horizontal, tr_("Name"), Qt::DisplayRole);
    m_listModel->setHeaderData(1, Qt::Horizontal, tr_("Size"), Qt::DisplayRole);
    m_listModel->setHeaderData(3, Qt::Horizontal, tr_("TheDateOf"), Qt::DisplayRole);

    // 4. One selection for both views.
    m_selectionModel = new QItemSelectionModel(m_listModel, this);
    m_listView->setSelectionModel(m_selectionModel);
    m_tableView->setSelectionModel(m_selectionModel);

    // 5. The container in the scroll area, holding the page stack: in place before the pages
    // go in, since moving built pages into a window styles each of them anew.
    auto* container = new QWidget;
    container->setObjectName(QStringLiteral("container"));
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pageTabs);
    // takeWidget hands the placeholder from buildForm back to the caller, so it has to be deleted
    // here.
    delete m_scrollArea->takeWidget();
    m_scrollArea->setWidget(container);

    // 6. and 7. The pages; the views' own scroll bars.
    m_emptyPage = buildEmptyPage();
    // The order of the three addTab calls must match ThumbnailPage, TablePage and EmptyPage, which
    // are used as tab indexes. choosePage can run only after all three are in.
    m_pageTabs->addTab(m_listView, QString());
    m_pageTabs->addTab(m_tableView, QString());
    m_pageTabs->addTab(m_emptyPage, QString());
    choosePage();
    m_pageTabs->tabBar()->hide();
    (new BrixControl::CScrollBarDelegate(m_listView))->hideScrollBar(Qt::Horizontal);
    (new BrixControl::CScrollBarDelegate(m_tableView))->hideScrollBar(Qt::Horizontal);

    // 8. Connections.
    connect(m_listView, &QWidget::customContextMenuRequested, this, &LocalFileView::onListViewContextMenu);
    connect(m_tableView, &QWidget::customContextMenuRequested, this, &LocalFileView::onTableViewContextMenu);
    // Any state other than unchecked selects everything, so a partly checked box also leads to a
    // full selection.
    connect(m_header, &CustomHeaderView::signalCheckStateChanged, this, [this](int state) {
        if (state != Qt::Unchecked)
            selectAllItems();
        else
            deselectAllItems();
    });
    // Clicks on items arrive as signals of the proxy, whichever view they were made in, so one set
    // of slots serves the grid and the table.
    connect(m_listModel, &ListDataFilterModel::signalSelectItemChanged, this, &LocalFileView::onUpdateSelectedItem);
    connect(m_listModel, &ListDataFilterModel::signalSelIntervalItem, this, &LocalFileView::onSelIntervalItem);
    connect(m_listModel, &ListDataFilterModel::signalSetItemSelectedWithLeftBtn, this,
            &LocalFileView::onLeftBtnClickedItemSeleced);
    connect(m_listModel, &ListDataFilterModel::signalSetItemSelectedWithRightBtn, this,
            &LocalFileView::onRigntBtnClickedItemSeleced);
    connect(m_listModel, &ListDataFilterModel::signalItemDbDirClicked, this, &LocalFileView::onItemDbDirClicked);
    connect(m_listModel, &ListDataFilterModel::signalItemDbFileClicked, this, &LocalFileView::onItemDbFileClicked);
    // The model reads folders in the background and may report no rows at first; this signal is
    // what corrects the page afterwards.
    connect(model, &QFileSystemModel::directoryLoaded, this, &LocalFileView::onDirectoryLoaded);
    connect(m_selectionModel, &QItemSelectionModel::selectionChanged, this, &LocalFileView::onSelectionChanged);
}

// The list view's root stands for both views. Code that moves one root has to move the other too,
// as enterFolder does.
QModelIndex LocalFileView::shownFolder() const
{
    return m_listView->rootIndex();
}

// Gives the first-column proxy index for a path, or an invalid one before initialisation and for
// an empty path. Although const, it may make the proxy drop its mapping, so plain proxy indexes
// taken before the call may no longer be usable after it.
QModelIndex LocalFileView::proxyIndexOf(const QString& path) const
{
    if (!m_listModel || path.isEmpty())
        return {};
    const QModelIndex source = m_fileSystemModel->index(path);
    QModelIndex proxy = m_listModel->mapFromSource(source);
    if (!proxy.isValid() && isFolderEntry(m_fileSystemModel, source)) {
        // A folder that appeared while its parent was being read can be missing from the
        // proxy's rows (every folder is accepted): the proxy reads its rows again.
        m_listModel->invalidate();
        proxy = m_listModel->mapFromSource(source);
    }
    return proxy;
}

// Accepts an index of either model. One from the proxy is moved to column 0, because children hang
// below the first column only: row 4, column 1 becomes row 4, column 0. An index from another
// model is looked up again by its file path.
QModelIndex LocalFileView::proxyIndexOf(const QModelIndex& index) const
{
    if (!m_listModel || !index.isValid())
        return {};
    if (index.model() == m_listModel)
        return index.sibling(index.row(), 0);
    return proxyIndexOf(index.data(kFilePathRole).toString());
}

// Expects an index of the proxy and an initialised view; it checks neither.
bool LocalFileView::isFolder(const QModelIndex& proxyIndex) const
{
    return isFolderEntry(m_fileSystemModel, m_listModel->mapToSource(proxyIndex));
}

// Picks the page from the current row count. A folder still being read has no rows yet and gets
// the empty page until onDirectoryLoaded calls this again. The disk is asked about permissions
// only when there are no rows, and an empty path keeps the plain text.
void LocalFileView::choosePage()
{
    if (!m_listModel)
        return;
    const QModelIndex folder = shownFolder();
    if (m_listModel->rowCount(folder) > 0) {
        m_pageTabs->setCurrentIndex(m_thumbnailMode ? ThumbnailPage : TablePage);
        return;
    }
    if (m_emptyText) {
        const QString path = folder.data(kFilePathRole).toString();
        m_emptyText->setText(path.isEmpty() || folderReadable(path) ? tr_("TheFolderIsEmptyDpaAiDuQu")
                                                                    : tr_("FolderCannotBeRead"));
    }
    m_pageTabs->setCurrentIndex(EmptyPage);
}

// Accepts an index of either model and returns true also when the folder is already shown; false
// means an invalid index or no initialisation.
bool LocalFileView::enterFolder(const QModelIndex& index)
{
    if (!index.isValid() || !m_listModel)
        return false;
    // Done before the root moves, because deselectAllItems works on the rows of the folder shown
    // at that moment.
    if (m_selectionModel->hasSelection())
        deselectAllItems();
    const QString path = index.data(kFilePathRole).toString();
    const QModelIndex folder = proxyIndexOf(path);
    if (folder != shownFolder()) {
        // Thumbnail loads queued for the folder left skip their decoding.
        m_listModel->advanceFolderGeneration();
        // No rows can mean "empty" or "not read yet". Setting the root path makes the model read
        // the folder, and onDirectoryLoaded then corrects the page and the signal sent below. A
        // folder that already has rows needs no such request.
        const int rows = m_listModel->rowCount(folder);
        if (rows == 0)
            m_fileSystemModel->setRootPath(path);
        m_listView->setRootIndex(folder);
        m_tableView->setRootIndex(folder);
        choosePage();
        emit signalHideCheckedAllBox(rows == 0);
    }
    return true;
}

void LocalFileView::scrollToTop()
{
    if (m_pageTabs->currentIndex() == TablePage)
        m_tableView->scrollToTop();
    else
        m_listView->scrollToTop();
}

// Requests thumbnails for the pictures directly in the folder, without going into subfolders. A
// folder with no rows yields true with nothing requested.
bool LocalFileView::loadFolderThumbnails(const QString& folderPath)
{
    const QModelIndex folder = proxyIndexOf(folderPath);
    if (!m_listModel)
        return false;
    const int rows = m_listModel->rowCount(folder);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = m_listModel->index(row, 0, folder);
        if (!child.isValid())
            return false;
        // A video shows the video picture: it has no thumbnail to load.
        if (!isFolder(child) && isPictureName(child.data(kFilePathRole).toString()))
            m_listModel->requestThumbnail(child.data(kFilePathRole).toString());
    }
    return true;
}

// Without rows the answer comes from containsMaterialFiles, since the folder may simply not have
// been read yet. With rows, the first entry that is not a folder decides.
bool LocalFileView::folderHasFiles(const QString& folderPath) const
{
    const QModelIndex folder = proxyIndexOf(folderPath);
    const int rows = m_listModel ? m_listModel->rowCount(folder) : 0;
    if (rows == 0)
        return containsMaterialFiles(folderPath);
    for (int row = 0; row < rows; ++row)
        if (!isFolder(m_listModel->index(row, 0, folder)))
            return true;
    return false;
}

bool LocalFileView::folderHasVideos(const QString& folderPath) const
{
    // The file-system model's rows are asked: it knows a folder's files before the list
    // proxy has filtered them.
    if (!m_fileSystemModel)
        return false;
    const QModelIndex folder = m_fileSystemModel->index(folderPath);
    if (!folder.isValid())
        return false;
    // Counting rows does not make the model read the folder, so false means no video among the
    // entries known so far.
    const int rows = m_fileSystemModel->rowCount(folder);
    for (int row = 0; row < rows; ++row)
        if (isVideoName(m_fileSystemModel->index(row, 0, folder).data(kFilePathRole).toString()))
            return true;
    return false;
}

// Selects column 0 only, so each entry adds one index: 3 rows give the range (0,0) to (2,0). What
// was selected before stays selected.
void LocalFileView::selectAllItems()
{
    if (!m_listModel)
        return;
    const QModelIndex folder = shownFolder();
    const int rows = m_listModel->rowCount(folder);
    if (rows == 0)
        return;
    m_selectionModel->select(QItemSelection(m_listModel->index(0, 0, folder), m_listModel->index(rows - 1, 0, folder)),
                             QItemSelectionModel::Select);
}

// Takes only column 0 of the shown folder out of the selection. Entries selected in other folders
// stay; clearSelection is the call that drops everything.
void LocalFileView::deselectAllItems()
{
    if (!m_listModel || !m_selectionModel->hasSelection())
        return;
    const QModelIndex folder = shownFolder();
    const int rows = m_listModel->rowCount(folder);
    if (rows == 0)
        return;
    m_selectionModel->select(QItemSelection(m_listModel->index(0, 0, folder), m_listModel->index(rows - 1, 0, folder)),
                             QItemSelectionModel::Deselect);
}

// Adds the folder's files to the selection and skips its subfolders. Returns false when there are
// no rows, but true when all rows are folders and nothing was selected. The files are gathered
// first and selected in one call, so selectionChanged is sent at most once.
bool LocalFileView::selectFilesIn(const QModelIndex& folderIndex)
{
    const QModelIndex folder = proxyIndexOf(folderIndex);
    const int rows = m_listModel ? m_listModel->rowCount(folder) : 0;
    if (rows == 0)
        return false;
    QItemSelection selection;
    int runStart = -1;
    // Joins neighbouring files into ranges and makes one pass beyond the last row to close an open
    // range. With folder, file, file, folder, file the ranges are 1 to 2 and 4 to 4; the second is
    // closed in the pass with row 5, where file stays false.
    for (int row = 0; row <= rows; ++row) {
        bool file = false;
        if (row < rows) {
            const QModelIndex child = m_listModel->index(row, 0, folder);
            if (!child.isValid())
                return false;
            file = !isFolder(child);
        }
        if (file && runStart < 0)
            runStart = row;
        if (!file && runStart >= 0) {
            selection.select(m_listModel->index(runStart, 0, folder), m_listModel->index(row - 1, 0, folder));
            runStart = -1;
        }
    }
    if (!selection.isEmpty())
        m_selectionModel->select(selection, QItemSelectionModel::Select);
    return true;
}

bool LocalFileView::selectFolderFiles(bool selectedFoldersOnly)
{
    if (!m_listModel)
        return false;
    if (!selectedFoldersOnly)
        return selectFilesIn(shownFolder());
    // The folders are collected before anything is selected, so files added on the way do not
    // affect the loop. Persistent indexes stay usable while selecting runs the connected slots.
    QList<QPersistentModelIndex> folders;
    for (const QModelIndex& index : m_selectionModel->selectedIndexes())
        if (index.column() == 0 && isFolder(index))
            folders << QPersistentModelIndex(index);
    // Stops at the first folder without rows; files already selected in earlier folders stay
    // selected. With no folder selected the result is true.
    for (const QPersistentModelIndex& folder : folders)
        if (!selectFilesIn(folder))
            return false;
    return true;
}

// Returns the name unchanged if no file in the folder has it, otherwise with the first free number
// from 2 up. Names are compared exactly, including upper and lower case.
std::string LocalFileView::uniqueFileName(const std::string& name, const QModelIndex& folderIndex) const
{
    std::set<std::string> used;
    const QModelIndex folder = proxyIndexOf(folderIndex);
    const int rows = m_listModel ? m_listModel->rowCount(folder) : 0;
    if (rows > 0) {
        for (int row = 0; row < rows; ++row) {
            const QModelIndex child = m_listModel->index(row, 0, folder);
            if (!isFolder(child))
                used.insert(child.data(kFileNameRole).toString().toStdString());
        }
    } else {
        // Used when the proxy has no rows for the folder. A path without "/" is taken whole,
        // because npos + 1 wraps to 0.
        for (const std::string& path : collectMaterialFiles(folderIndex.data(kFilePathRole).toString()))
            used.insert(path.substr(path.rfind('/') + 1));
    }
    if (!used.count(name))
        return name;
    // Splits at the first dot, so the number goes before a compound extension: if "a.tar.gz" is
    // taken the result is "a (2).tar.gz", and if that is taken too, "a (3).tar.gz". Without a dot
    // the number goes at the end.
    const size_t dot = name.find('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    for (int n = 2;; ++n) {
        std::string candidate = stem + " (" + std::to_string(n) + ")" + extension;
        if (!used.count(candidate))
            return candidate;
    }
}

// Lists the children of the first selected item, or of the shown folder when nothing is selected.
// Rows of the proxy are returned with subfolders included; without rows collectMaterialFiles
// supplies the list.
std::vector<std::string> LocalFileView::childPaths() const
{
    std::vector<std::string> paths;
    if (!m_listModel)
        return paths;
    const QModelIndexList selected = m_selectionModel->selectedIndexes();
    // Moved to column 0 because the first selected index may be another cell of a table row, and
    // such a cell has no children.
    const QModelIndex item = selected.isEmpty() ? shownFolder() : selected.first().sibling(selected.first().row(), 0);
    const int rows = m_listModel->rowCount(item);
    if (rows == 0)
        return collectMaterialFiles(item.data(kFilePathRole).toString());
    for (int row = 0; row < rows; ++row)
        paths.push_back(m_listModel->index(row, 0, item).data(kFilePathRole).toString().toUtf8().toStdString());
    return paths;
}

int LocalFileView::rootRowCount() const
{
    return m_listModel ? m_listModel->rowCount(shownFolder()) : 0;
}

int LocalFileView::folderRowCount(const QString& folderPath) const
{
    const QModelIndex folder = proxyIndexOf(folderPath);
    // The validity check matters: the row count of an invalid index is that of the proxy's top
    // level, not 0.
    return m_listModel && folder.isValid() ? m_listModel->rowCount(folder) : 0;
}

// Counts the selected entries of the shown folder and how many of them are folders. It may also
// change the selection, which is why it is not const.
void LocalFileView::countSelection(int& items, int& folders)
{
    items = 0;
    folders = 0;
    if (!m_listModel)
        return;
    const QModelIndex folder = shownFolder();
    const int rows = m_listModel->rowCount(folder);
    // The table selects whole rows of four columns. With 2 of 5 rows selected there are 8 indexes,
    // more than 5, so columns 1 to 3 are removed and 2 remain. This sends selectionChanged and
    // runs onSelectionChanged nested; that ends by itself, as a second removal finds nothing to
    // change.
    if (rows > 0 && m_selectionModel->selectedIndexes().size() > rows) {
        // Rows selected in the table keep only their first column.
        m_selectionModel->select(QItemSelection(m_listModel->index(0, 1, folder), m_listModel->index(rows - 1, 3, folder)),
                                 QItemSelectionModel::Deselect);
    }
    for (const QModelIndex& index : m_selectionModel->selectedIndexes()) {
        // Needed even after the trimming: 1 selected row in a folder of 10 gives 4 indexes and is
        // left untrimmed. selectFolderFiles can also select files inside subfolders, and those are
        // not counted here.
        if (index.column() != 0 || index.parent() != folder)
            continue;
        ++items;
        if (isFolder(index))
            ++folders;
    }
}

void LocalFileView::clearSelection()
{
    if (m_selectionModel)
        m_selectionModel->clearSelection();
}

// The list view exists from construction, so an early call is possible, but initWithModel sets the
// spacing to 16 again.
void LocalFileView::setCompactSpacing(bool compact)
{
    m_listView->setSpacing(compact ? 4 : 16);
}

void LocalFileView::onPreViewBigPic()
{
    // Stored before the page check, so a choice made while the empty page is up takes effect the
    // next time choosePage finds rows.
    m_thumbnailMode = true;
    if (m_pageTabs->currentIndex() == EmptyPage)
        return;
    m_pageTabs->setCurrentIndex(ThumbnailPage);
    emit signalHideSelectedAllBox(m_thumbnailMode);
}

void LocalFileView::onPreviewDetailPic()
{
    // As in onPreViewBigPic, the mode is remembered even if the empty page stays in front and no
    // signal is sent.
    m_thumbnailMode = false;
    if (m_pageTabs->currentIndex() == EmptyPage)
        return;
    m_pageTabs->setCurrentIndex(TablePage);
    emit signalHideSelectedAllBox(m_thumbnailMode);
}

void LocalFileView::openMenu(QMenu* menu)
{
    // The window sets its menus while it initialises; before that there is nothing to open.
    if (menu)
        menu->exec(QCursor::pos());
}

// The position is in viewport coordinates, as both the signal and indexAt use them. Beside the
// items the selection is cleared before the menu opens, since exec returns only after the menu has
// closed.
void LocalFileView::contextMenuAt(QAbstractItemView* view, const QPoint& pos)
{
    const QModelIndex index = view->indexAt(pos);
    if (!index.isValid()) {
        view->clearSelection();
        openMenu(m_emptyAreaMenu);
        return;
    }
    openMenu(isFolder(index.sibling(index.row(), 0)) ? m_folderMenu : m_fileMenu);
}

void LocalFileView::onListViewContextMenu(QPoint pos)
{
    contextMenuAt(m_listView, pos);
}

void LocalFileView::onTableViewContextMenu(QPoint pos)
{
    contextMenuAt(m_tableView, pos);
}

void LocalFileView::onEmptyViewContextMenu(QPoint)
{
    openMenu(m_emptyAreaMenu);
}

void LocalFileView::onUpdateSelectedItem(QModelIndex index)
{
    if (index.isValid())
        m_selectionModel->select(index, QItemSelectionModel::Toggle);
}

// Extends the selection from an anchor to the given row, in either direction: anchor 6 and row 2
// select rows 2 to 6 of column 0. The anchor is the last index the selection model lists, or the
// folder's last row when nothing is selected. If both lie in different folders nothing happens.
void LocalFileView::onSelIntervalItem(QModelIndex index)
{
    if (!index.isValid())
        return;
    const QModelIndexList selected = m_selectionModel->selectedIndexes();
    QModelIndex anchor;
    if (!selected.isEmpty()) {
        anchor = selected.last();
    } else {
        const int rows = m_listModel->rowCount(shownFolder());
        if (rows == 0)
            return;
        anchor = m_listModel->index(rows - 1, 0, shownFolder());
    }
    if (anchor.parent() != index.parent())
        return;
    const int first = std::min(anchor.row(), index.row());
    const int last = std::max(anchor.row(), index.row());
    m_selectionModel->select(QItemSelection(m_listModel->index(first, 0, index.parent()),
                                            m_listModel->index(last, 0, index.parent())),
                             QItemSelectionModel::Select);
}

// An entry that is already selected leaves the selection alone, so the menu can apply to several
// entries; any other entry replaces the selection.
void LocalFileView::onRigntBtnClickedItemSeleced(QModelIndex index)
{
    if (!index.isValid() || m_selectionModel->isSelected(index))
        return;
    m_selectionModel->select(index, QItemSelectionModel::ClearAndSelect);
}

void LocalFileView::onLeftBtnClickedItemSeleced(QModelIndex index)
{
    if (!index.isValid())
        return;
    // Read before the clearing, which would lose it. A click on a selected entry therefore ends
    // with nothing selected, even if several entries were.
    const bool wasSelected = m_selectionModel->isSelected(index);
    // Runs onSelectionChanged at once, so a reset of the material info sent from there comes
    // before the new file's info is shown below.
    m_selectionModel->clearSelection();
    if (wasSelected) {
        emit signalResetMaterialInfoWidget();
        return;
    }
    m_selectionModel->select(index, QItemSelectionModel::Select);
    if (isFolder(index))
        emit signalResetMaterialInfoWidget();
    else
        emit signalShowMaterialInfo(index.data(kFilePathRole).toString().toStdString());
}

void LocalFileView::onSelectionChanged(QItemSelection, QItemSelection deselected)
{
    for (const QModelIndex& index : deselected.indexes()) {
        if (index.data(kFilePathRole).toString().toStdString() == m_currentMaterialPath) {
            emit signalResetMaterialInfoWidget();
        }
    }
    int items = 0;
    int folders = 0;
    // Comes before the signals because it may trim the selection they describe.
    countSelection(items, folders);
    emit signalSelNumModified(items);
    // True for exactly one selected folder, with or without files beside it, and also when nothing
    // at all is selected.
    emit signalSelFolderNumModified(folders == 1 || m_selectionModel->selectedIndexes().isEmpty());
    const int rows = m_listModel->rowCount(shownFolder());
    // Zero is tested first, so an empty folder gives unchecked although 0 equals its row count.
    // With 5 rows, 3 selected entries give partly checked and 5 give checked.
    const int state = items == 0 ? Qt::Unchecked : items == rows ? Qt::Checked : Qt::PartiallyChecked;
    m_header->setCheckState(state);
    m_header->viewport()->update();
    emit signalSelectionChanged(state);
}

// Only passes the request on; the shown folder changes when enterFolder is called.
void LocalFileView::onItemDbDirClicked(QModelIndex index)
{
    emit signalItemPathChanged(index);
}

void LocalFileView::onItemDbFileClicked(QString qstrFilePath)
{
    emit signalItemAnalyseFile(qstrFilePath);
}

// The model reports every folder it has read, so the others are ignored. For the shown one the
// page, the check box signal and the count are refreshed, as new rows alone do not send
// selectionChanged.
void LocalFileView::onDirectoryLoaded(QString qstrPath)
{
    if (proxyIndexOf(qstrPath) != shownFolder())
        return;
    choosePage();
    emit signalHideCheckedAllBox(rootRowCount() == 0);
    int items = 0;
    int folders = 0;
    countSelection(items, folders);
    emit signalUpdateSelectedCount(items);
}

} // namespace Tarvik
