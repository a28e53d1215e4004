/*
 * Feeds a folder list and a folder tree from one shared QFileSystemModel, and keeps thumbnail work
 * off the GUI thread. Painting a picture row looks in the pixmap cache; on a miss it gets a
 * placeholder and a worker job is queued. The job's image comes back to the main thread, goes into
 * the cache and is announced to the views in batches. The bookkeeping sets are touched on the main
 * thread only, while a shared generation counter tells workers which jobs have become pointless.
 * Delegates send clicks in through setData, which turns them into signals. The tree half admits
 * folders only and remembers for a short time which of them hold subfolders.
 */
#include "app/model/localfoldermodels.h"

#include "app/model/ItemRoles.h"
#include "app/model/thumbnailworkers.h"
#include "app/model/tileicons.h"
#include "core/app/tserver.h"
#include "core/cache/imagecaches.h"
#include "core/files/boundedimage.h"
#include "core/files/replacedfiles.h"
#include "core/posting/posting.h"
#include "platform/os/osdrives.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIcon>
#include <QPointer>

#include <algorithm>
#include <iterator>

namespace Tarvik {

// The header writes both roles as plain numbers, so a Qt with other values stops the build here
// instead of making data() read the wrong role.
static_assert(kFilePathRole == QFileSystemModel::FilePathRole && kFileNameRole == QFileSystemModel::FileNameRole);

namespace {

// Workers fit images into this box, and onFileImageUpdate tests against the same box to decide
// whether an image still needs scaling. Both must use the same numbers.
constexpr int kThumbWidth = 180;
constexpr int kThumbHeight = 136;
constexpr int kAlignLeftVCenter = Qt::AlignLeft | Qt::AlignVCenter; // 129

// Counted up on worker threads and read by decodeCount() elsewhere, hence atomic. Jobs skipped for
// an old generation are not counted.
std::atomic<int> g_decodes{0};

const char* const kDefaultPicture = ":/Editor/Default/Images/Default/default_picture.svg";
const char* const kErrorPicture = ":/Editor/Default/Images/Default/default_picture_error.svg";

// Finding, storing and removing all build their key here. A key put together differently anywhere
// else would leave stale thumbnails that dropCachedThumbnail cannot reach.
ImageCacheKey thumbnailKey(const QString& path)
{
    return ImageCacheKey(0, path.toUtf8().toStdString(), 1, 0);
}

// Loads each resource picture once and keeps it for the life of the program. The hash compares the
// pointer, not the text, so callers pass literals or constants whose address stays valid. They
// copy the returned reference at once, so none is held across a later insert.
const QPixmap& resourcePixmap(const char* path)
{
    static QHash<const char*, QPixmap> pixmaps;
    auto found = pixmaps.find(path);
    if (found == pixmaps.end()) {
        ensureTileResources();
        found = pixmaps.insert(path, QPixmap(QLatin1String(path)));
    }
    return found.value();
}

// The view picks the second picture by itself when it draws a selected row, so the tree needs no
// selection logic of its own.
QIcon twoModeIcon(const char* normal, const char* selected, int size)
{
    QIcon icon;
    icon.addPixmap(tileIcon(QLatin1String(normal), QSize(size, size)), QIcon::Normal);
    icon.addPixmap(tileIcon(QLatin1String(selected), QSize(size, size)), QIcon::Selected);
    return icon;
}

} // namespace

bool isPictureName(const QString& name)
{
    // Only the end of the text is tested, so callers may pass a bare name or a whole path. "a.JPG"
    // does not match, and filterAcceptsRow therefore hides such a file.
    return name.endsWith(QLatin1String(".jpeg")) || name.endsWith(QLatin1String(".jpg"));
}

bool isVideoName(const QString& name)
{
    return name.endsWith(QLatin1String(".rv")) || name.endsWith(QLatin1String(".hrv"));
}

bool isFolderEntry(const QFileSystemModel* files, const QModelIndex& entry)
{
    if (!files || !entry.isValid())
        return false;
    const QFileInfo info = files->fileInfo(entry);
    // The model returns a QFileInfo with an empty path for an entry whose details it has not
    // gathered. Trusting isDir() there would turn a real folder into a file, so the disk is asked
    // instead.
    if (!info.filePath().isEmpty())
        return info.isDir();
    return QFileInfo(files->filePath(entry)).isDir();
}

bool isMaterialName(const QString& name)
{
    return isPictureName(name) || isVideoName(name);
}

bool containsMaterialFiles(const QString& folder)
{
    // Without the Subdirectories flag only the folder itself is searched, and hidden and system
    // files count too. The search ends at the first match, so it is cheaper than collecting the
    // files and testing for an empty list.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        if (isMaterialName(it.fileName()))
            return true;
    }
    return false;
}

std::vector<std::string> collectMaterialFiles(const QString& folder)
{
    std::vector<std::string> paths;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        // next() moves to the entry and returns its path; fileName() then refers to that same
        // entry, so this call has to come first.
        const QString path = it.next();
        if (isMaterialName(it.fileName()))
            paths.push_back(path.toUtf8().toStdString());
    }
    return paths;
}

// ---- ListDataFilterModel ----

int ListDataFilterModel::SelectItemChangedRole()
{
    // The number is requested once and then kept. It is known only at run time, which is why
    // setData compares the roles in an if chain and not in a switch.
    static const int role = customItemRole("SelectItemChangedRole");
    return role;
}

int ListDataFilterModel::SelIntervalItemRole()
{
    static const int role = customItemRole("SelIntervalItemRole");
    return role;
}

int ListDataFilterModel::SelectedWithLeftBtnRole()
{
    static const int role = customItemRole("SelectedWithLeftBtnRole");
    return role;
}

int ListDataFilterModel::SelectedWithRightBtnRole()
{
    static const int role = customItemRole("SelectedWithRightBtnRole");
    return role;
}

int ListDataFilterModel::ItemDbDirClickedRole()
{
    static const int role = customItemRole("ItemDbDirClickedRole");
    return role;
}

int ListDataFilterModel::ItemDbFileClickedRole()
{
    static const int role = customItemRole("ItemDbFileClickedRole");
    return role;
}

ListDataFilterModel::ListDataFilterModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    connect(this, &ListDataFilterModel::signalFileImageUpdate, this, &ListDataFilterModel::onFileImageUpdate);
    // Connected to the signal sent before removal, because onUpDateImageCache reads the paths from
    // rows that must still exist.
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this, &ListDataFilterModel::onUpDateImageCache);
    connect(ReplacedFiles::instance(), &ReplacedFiles::replaced, this, &ListDataFilterModel::forgetThumbnail);
}

// If a load of this path is still on its way, the repaint queues nothing, as queueLoad refuses a
// second one. The row is then repainted once more when the outdated load reports back.
void ListDataFilterModel::forgetThumbnail(const QString& path)
{
    dropCachedThumbnail(path);
    // A shown row asks for the new picture's thumbnail when it is painted again.
    repaintRow(path);
}

// Does not repaint, so it also serves rows that are about to vanish. A path is marked outdated
// only while a load is pending: a mark without a load would stay behind and discard the next good
// result.
void ListDataFilterModel::dropCachedThumbnail(const QString& path)
{
    PixmapCache* cache = TServer::pixmapCache();
    if (cache && cache->contains(thumbnailKey(path)))
        cache->remove(thumbnailKey(path));
    // The load on its way (at most one per path) may have read the file before it changed.
    if (m_pending.contains(path))
        m_outdatedLoads.insert(path);
}

// Does nothing for a path the filter hides, since such a path maps to an invalid index.
void ListDataFilterModel::repaintRow(const QString& path)
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    const QModelIndex row = files ? mapFromSource(files->index(path)) : QModelIndex();
    if (row.isValid())
        emit dataChanged(row, row, {Qt::DecorationRole});
}

// Queued jobs can outlive this object. They share the counter through their own shared_ptr, so it
// can still be read after the model is gone.
ListDataFilterModel::~ListDataFilterModel()
{
    // Loads still queued see a folder that is no longer shown and skip their work.
    m_loadState->generation.fetch_add(1);
}

int ListDataFilterModel::decodeCount()
{
    return g_decodes.load();
}

void ListDataFilterModel::advanceFolderGeneration()
{
    // A job keeps the value it was queued with: one queued at 3 finds 4 after this call and skips
    // its decoding. m_pending is not cleared here, because each skipped job takes out its own
    // path.
    m_loadState->generation.fetch_add(1);
}

QImage ListDataFilterModel::loadThumbnail(const QString& path)
{
    // The JPEG decoder scales on its own (1/2, 1/4, 1/8) towards the requested size; a
    // picture above the limits is not decoded.
    QImage image = readBoundedImageFile(path, nullptr, QSize(kThumbWidth, kThumbHeight)).image;
    // The error picture is returned like any thumbnail and so gets cached, which keeps an
    // unreadable file from being decoded again at every paint.
    if (image.isNull())
        image = QImage(QLatin1String(kErrorPicture));
    // Only shrinks: an image of 500 x 375 becomes 180 x 135, while one of 100 x 50 keeps its size
    // here.
    if (image.width() > kThumbWidth || image.height() > kThumbHeight)
        image = image.scaled(kThumbWidth, kThumbHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

// Const because data() reaches it while painting, hence the mutable m_pending and the const_cast
// below. It returns at once; the result arrives later through signalFileImageUpdate.
void ListDataFilterModel::queueLoad(const QString& path) const
{
    if (m_pending.contains(path))
        return;
    // Checked before the path is marked as pending. Without a worker no job would ever take the
    // mark away, and the path could never be loaded later.
    ThumbnailWorkers* workers = ThumbnailWorkers::instance();
    if (!workers || workers->workerCount() == 0)
        return;
    m_pending.insert(path);
    std::shared_ptr<LoadState> state = m_loadState;
    const int generation = state->generation.load();
    QPointer<ListDataFilterModel> self(const_cast<ListDataFilterModel*>(this));
    // On the worker thread the job uses only the state, the path and the image. The model behind
    // self is touched only in the functions posted to the main thread, which test first whether it
    // still exists.
    workers->enqueue([state, generation, self, path]() {
        if (state->generation.load() != generation) {
            // The folder is no longer shown: the row asks again when it is painted.
            postToMainThread([self, path]() {
                if (self) {
                    self->m_pending.remove(path);
                    self->m_outdatedLoads.remove(path);
                }
            });
            return;
        }
        g_decodes.fetch_add(1);
        const QImage image = loadThumbnail(path);
        postToMainThread([self, path, image]() {
            if (!self)
                return;
            // Removed before the outdated test, so that the repaint below can queue a fresh load;
            // with the path still pending, queueLoad would refuse it.
            self->m_pending.remove(path);
            // remove() answers whether the mark was there and uses it up in the same step, so the
            // next load of this path counts again.
            if (self->m_outdatedLoads.remove(path)) {
                // The thumbnail was forgotten after this load was queued: the picture may be
                // the file's old one. The row asks for a new load when it is painted again.
                self->repaintRow(path);
                return;
            }
            emit self->signalFileImageUpdate(image, path, true);
        });
    });
}

QPixmap ListDataFilterModel::thumbnailOf(const QString& path) const
{
    PixmapCache* cache = TServer::pixmapCache();
    QPixmap pixmap;
    if (cache && cache->find(thumbnailKey(path), &pixmap))
        return pixmap;
    // The placeholder is not put into the cache. It would otherwise be taken for the finished
    // thumbnail and no load would be queued for the path again.
    queueLoad(path);
    return resourcePixmap(kDefaultPicture);
}

// Unlike thumbnailOf it only tests for the entry and copies no pixmap. False means "not cached
// now", whether or not a load could be queued.
bool ListDataFilterModel::requestThumbnail(const QString& path)
{
    PixmapCache* cache = TServer::pixmapCache();
    if (cache && cache->contains(thumbnailKey(path)))
        return true;
    queueLoad(path);
    return false;
}

QVariant ListDataFilterModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DecorationRole: {
        if (index.column() != 0)
            return {};
        const QString path = index.data(kFilePathRole).toString();
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Asked before the name is looked at, so a folder called "trip.jpg" gets the folder
        // picture and is not sent to the decoder.
        const bool folder = isFolderEntry(files, mapToSource(index));
        if (!folder && isPictureName(path))
            return thumbnailOf(path);
        if (!folder && isVideoName(path))
            return resourcePixmap(":/Editor/Button/Images/Button/video.png");
        return resourcePixmap(":/Editor/Button/Images/Button/bigFolder.png");
    }
    case Qt::TextAlignmentRole:
        return kAlignLeftVCenter;
    // Column 0 is flagged as checkable, but no check state is given out, so Qt's standard item
    // painting adds no check box beside the one the delegates draw.
    case Qt::CheckStateRole:
        return {};
    default:
        return QSortFilterProxyModel::data(index, role);
    }
}

bool ListDataFilterModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    // A click may land in any column. Reports carry column 0 of the row, so receivers see one
    // index per entry.
    const QModelIndex first = index.sibling(index.row(), 0);
    // These roles are messages, not data: the value is ignored, nothing is stored and no
    // dataChanged follows. True tells the delegate that the report was taken; other roles go on to
    // the source model.
    if (role == SelectItemChangedRole())
        emit signalSelectItemChanged(first);
    else if (role == SelIntervalItemRole())
        emit signalSelIntervalItem(first);
    else if (role == SelectedWithLeftBtnRole())
        emit signalSetItemSelectedWithLeftBtn(first);
    else if (role == SelectedWithRightBtnRole())
        emit signalSetItemSelectedWithRightBtn(first);
    else if (role == ItemDbDirClickedRole())
        emit signalItemDbDirClicked(first);
    else if (role == ItemDbFileClickedRole())
        emit signalItemDbFileClicked(first.data(kFilePathRole).toString());
    else
        return QSortFilterProxyModel::setData(index, value, role);
    return true;
}

Qt::ItemFlags ListDataFilterModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The flags are built here and not taken from the source model, so its drag, drop and edit
    // flags do not reach the view.
    if (index.column() == 0)
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

QVariant ListDataFilterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::TextAlignmentRole)) {
        // A section without a title set through setHeaderData answers empty for text and alignment
        // alike; the file-system model's own title is not used instead.
        auto found = m_headers.find(section);
        if (found == m_headers.end())
            return {};
        return role == Qt::DisplayRole ? QVariant(found->second) : QVariant(kAlignLeftVCenter);
    }
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

bool ListDataFilterModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        // Kept in this proxy, since the base class would hand the title to the source model, which
        // the tree shares.
        m_headers[section] = value.toString();
        return true;
    }
    return QSortFilterProxyModel::setHeaderData(section, orientation, value, role);
}

bool ListDataFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files)
        return false;
    const QModelIndex entry = files->index(sourceRow, 0, sourceParent);
    if (!entry.isValid())
        return false;
    // Folders pass whatever their name. This is also needed for the way down to the shown folder:
    // a rejected parent would hide everything below it.
    if (isFolderEntry(files, entry))
        return true;
    // Pictures and videos, the files the library takes.
    return isMaterialName(files->filePath(entry));
}

// The size and date columns show formatted texts ("9.5 KiB", a local date) whose text order is
// not their order ("10 KiB" before "9.5 KiB"). The file-system model sorts these columns by
// value itself (in the size column folders first; equal values in the names' natural order),
// and this proxy keeps the model's order for them. Sorting them here as well made every batch
// of file details the model reads sort a folder of thousands of pictures twice on the GUI
// thread: once in the model, then again in this proxy. The name column keeps this proxy's
// text order, with the model back in its name order so that it sorts again only when rows
// arrive.
void ListDataFilterModel::sort(int column, Qt::SortOrder order)
{
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (files && (column == 1 || column == 3)) {
        // Column -1 puts the proxy back into source order. It comes before the model's own sort,
        // so that the new order is taken over and not sorted a second time here.
        QSortFilterProxyModel::sort(-1, order);
        files->sort(column, order);
        return;
    }
    // Ascending whatever order was asked for, as the proxy applies the requested direction
    // afterwards. Every column other than 1 and 3 comes this way, the type column 2 included.
    if (files)
        files->sort(0, Qt::AscendingOrder);
    QSortFilterProxyModel::sort(column, order);
}

// Runs on the GUI thread, where a QPixmap may be made. Workers' results come with bInsert true;
// false replaces an entry instead of inserting it.
void ListDataFilterModel::onFileImageUpdate(const QImage& image, const QString& strFilePath, bool bInsert)
{
    if (image.isNull() || strFilePath.isEmpty() || !qobject_cast<QFileSystemModel*>(sourceModel()))
        return;
    PixmapCache* cache = TServer::pixmapCache();
    if (!cache)
        return;
    const QPixmap pixmap = QPixmap::fromImage(image);
    // A thumbnail a worker fitted into the cache's size already (180 x 135 for a 4:3 picture) is
    // stored as it is, without a second smooth scaling on the GUI thread.
    const bool fits = image.size() == image.size().scaled(kThumbWidth, kThumbHeight, Qt::KeepAspectRatio);
    // An image fits if scaling it into the box would leave its size unchanged: 180 x 135 stays 180
    // x 135. One of 100 x 50 would become 180 x 90, so it takes the cache's thumbnail call
    // instead.
    if (bInsert)
        fits ? cache->insert(thumbnailKey(strFilePath), pixmap) : cache->insertThumbnail(thumbnailKey(strFilePath), pixmap);
    else
        fits ? cache->replace(thumbnailKey(strFilePath), pixmap) : cache->replaceThumbnail(thumbnailKey(strFilePath), pixmap);
    m_arrived.insert(strFilePath);
    // The first arrival posts the flush and later ones in the same turn only join m_arrived, so a
    // burst of thumbnails costs the views one round of updates.
    if (!m_flushPosted) {
        m_flushPosted = true;
        QMetaObject::invokeMethod(this, &ListDataFilterModel::flushArrived, Qt::QueuedConnection);
    }
}

void ListDataFilterModel::flushArrived()
{
    // Cleared before the early return below; if it stayed set, no later thumbnail would post a
    // flush.
    m_flushPosted = false;
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    // Takes the set and leaves an empty one, so a thumbnail that arrives while the signals below
    // are handled belongs to the next flush.
    const QSet<QString> arrived = std::exchange(m_arrived, {});
    if (!files)
        return;
    // Grouped by parent because both corners of a dataChanged must have the same parent.
    std::map<QModelIndex, std::vector<int>> rowsByParent;
    for (const QString& path : arrived) {
        const QModelIndex row = mapFromSource(files->index(path, 0));
        if (row.isValid())
            rowsByParent[row.parent()].push_back(row.row());
    }
    for (auto& [parent, rows] : rowsByParent) {
        std::sort(rows.begin(), rows.end());
        size_t start = 0;
        // Runs one step past the end to close the last run; the size test comes first and guards
        // rows[i]. Rows 2, 3, 4, 7 give the ranges 2 to 4 and 7 to 7.
        for (size_t i = 1; i <= rows.size(); ++i) {
            if (i == rows.size() || rows[i] != rows[i - 1] + 1) {
                emit dataChanged(index(rows[start], 0, parent), index(rows[i - 1], 0, parent), {Qt::DecorationRole});
                start = i;
            }
        }
    }
}

void ListDataFilterModel::onUpDateImageCache(const QModelIndex& parentIndex, int first, int last)
{
    // Rows without a parent are the roots of the file system, which have no thumbnail.
    if (!parentIndex.isValid())
        return;
    PixmapCache* cache = TServer::pixmapCache();
    if (!cache)
        return;
    // Every removed row loses its thumbnail: a later file of the same name must not show it.
    for (int row = first; row <= last; ++row) {
        const QString path = index(row, 0, parentIndex).data(kFilePathRole).toString();
        if (!path.isEmpty())
            dropCachedThumbnail(path);
    }
}

// ---- TreeDataFilterModel ----

TreeDataFilterModel::TreeDataFilterModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    m_names.setNumericMode(true);
    m_names.setCaseSensitivity(Qt::CaseInsensitive);
    // Started before any use, since hasChildren measures the age of its answers with this clock.
    m_clock.start();
    sort(0, Qt::AscendingOrder);
}

void TreeDataFilterModel::setSourceModel(QAbstractItemModel* model)
{
    // Cuts just the connections made below. The base class looks after its own when it takes the
    // new model.
    for (const QMetaObject::Connection& connection : qAsConst(m_sourceConnections))
        disconnect(connection);
    m_sourceConnections.clear();
    m_folderAnswers.clear();
    if (auto* files = qobject_cast<QFileSystemModel*>(model)) {
        // Rows added to or removed from a folder change its answer; a removed folder takes the
        // answers of the folders below it along (a new folder of the same name is read again).
        auto changed = [this, files](const QModelIndex& parent, int first, int last, bool removed) {
            forgetFolder(files->filePath(parent), false);
            if (!removed)
                return;
            for (int row = first; row <= last; ++row) {
                const QModelIndex child = files->index(row, 0, parent);
                // Only folders can have answers, so removed files skip the walk over all kept
                // answers.
                if (files->isDir(child))
                    forgetFolder(files->filePath(child), true);
            }
        };
        m_sourceConnections << connect(files, &QAbstractItemModel::rowsInserted, this,
            [changed](const QModelIndex& parent, int first, int last) {
                changed(parent, first, last, false);
            });
        // Sent while the rows still exist, which the lookup of the children's paths depends on.
        m_sourceConnections << connect(files, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [changed](const QModelIndex& parent, int first, int last) {
                changed(parent, first, last, true);
            });
        m_sourceConnections << connect(files, &QFileSystemModel::fileRenamed, this,
            [this](const QString& folder, const QString& before, const QString& after) {
                // Both names are forgotten with everything below them: the old one is gone, and
                // the new one may still have answers from an earlier folder so called.
                forgetFolder(folder, false);
                forgetFolder(folder + QLatin1Char('/') + before, true);
                forgetFolder(folder + QLatin1Char('/') + after, true);
            });
        m_sourceConnections << connect(
            files, &QAbstractItemModel::modelReset, this, [this] { m_folderAnswers.clear(); });
    }
    // Called after the connections above. Slots run in the order they were connected, so outdated
    // answers are gone before the base class passes a change on to the views.
    QSortFilterProxyModel::setSourceModel(model);
}

void TreeDataFilterModel::forgetFolder(const QString& path, bool withEverythingBelow)
{
    m_folderAnswers.remove(path);
    if (!withEverythingBelow || path.isEmpty())
        return;
    // The closing slash keeps neighbours apart: forgetting "/a/b" takes "/a/b/c" along but leaves
    // "/a/bc". A root such as "C:/" already ends with one and gets no second.
    const QString below = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
    for (auto it = m_folderAnswers.begin(); it != m_folderAnswers.end();)
        it = it.key().startsWith(below) ? m_folderAnswers.erase(it) : std::next(it);
}

int TreeDataFilterModel::columnCount(const QModelIndex&) const
{
    // The tree shows names only; the source's size, type and date columns are cut off here.
    return 1;
}

QVariant TreeDataFilterModel::data(const QModelIndex& index, int role) const
{
    if (!sourceModel() || !index.isValid())
        return {};
    if (index.column() == 0 && role == Qt::DecorationRole) {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        const QModelIndex entry = mapToSource(index);
        if (isFolderEntry(files, entry)) {
            if (Os::driveType(files->filePath(entry)) == Os::DriveRemovable)
                return twoModeIcon(":/Editor/Button/Images/Button/tree_UDesk.svg",
                                   ":/Editor/Button/Images/Button/tree_UDesksel.svg", 24);
            return twoModeIcon(":/Editor/Button/Images/Button/tree_folder_f.svg",
                               ":/Editor/Button/Images/Button/tree_folder_f_sel.svg", 18);
        }
        return QSortFilterProxyModel::data(index, role);
    }
    // An empty text for every column, so the source's tooltips do not show in the tree.
    if (role == Qt::ToolTipRole)
        return QString();
    return QSortFilterProxyModel::data(index, role);
}

bool TreeDataFilterModel::hasChildren(const QModelIndex& parent) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    const QModelIndex entry = mapToSource(parent);
    if (isFolderEntry(files, entry)) {
        const QString path = files->filePath(entry);
        const qint64 now = m_clock.elapsed();
        const auto known = m_folderAnswers.constFind(path);
        // With the limit of 2000 ms, an answer read at 5000 is used up to 6999 and read again at
        // 7000.
        if (known != m_folderAnswers.constEnd() && now - known->readAtMs < m_folderAnswerMs)
            return known->holdsFolders;
        // Links and hidden folders are not counted, so a folder holding nothing else gets no
        // expand arrow. One hit is enough, so the listing is not walked through.
        QDirIterator it(path, QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot);
        const bool holdsFolders = it.hasNext();
        m_folderAnswers.insert(path, FolderAnswer { holdsFolders, now });
        return holdsFolders;
    }
    return QSortFilterProxyModel::hasChildren(parent);
}

bool TreeDataFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files)
        return false;
    const QModelIndex entry = files->index(sourceRow, 0, sourceParent);
    // isFolderEntry asks the disk about entries the model has not read yet; going by the model
    // alone would drop folders until their details arrive.
    if (!isFolderEntry(files, entry))
        return false;
    // A mounted volume's root that is unknown or an optical disc (an ISO image) is hidden.
    const int type = Os::driveType(files->filePath(entry));
    return type != Os::DriveUnknown && type != Os::DriveCdRom;
}

// Folders in their names' natural order (case ignored; "2" before "10" where the locale's
// collation has a numeric mode), the order the file-system model gives them by name.
bool TreeDataFilterModel::lessThan(const QModelIndex& sourceLeft, const QModelIndex& sourceRight) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files)
        return QSortFilterProxyModel::lessThan(sourceLeft, sourceRight);
    const int order = m_names.compare(files->fileName(sourceLeft), files->fileName(sourceRight));
    // Names that differ only in case compare as equal, such as "Foo" and "foo". Their source rows
    // then decide, so the order stays definite and neither counts as less than the other both
    // ways.
    return order != 0 ? order < 0 : sourceLeft.row() < sourceRight.row();
}

} // namespace Tarvik
