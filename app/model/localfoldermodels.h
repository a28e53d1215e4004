// The proxies of the library window's local-folder browser over a QFileSystemModel:
// ListDataFilterModel (the folders and JPEG pictures of the shown folder, with thumbnails
// from the program's thumbnail cache and the click reports of the delegates) and
// TreeDataFilterModel (folders only, with folder and removable-drive icons). Paths are the
// file-system model's file-path role, "/"-separated.
//
// Thumbnails: a missing one answers the default picture and queues one load on the
// thumbnail workers, which run below the GUI thread's priority (at most one load per path,
// however often the view asks). The worker
// decodes at reduced size into a QImage; the GUI thread makes the pixmap, caches it and
// reports all thumbnails that arrived in one turn of the event loop as one dataChanged per run
// of rows. A load whose folder is no longer shown when a worker reaches it is skipped; a
// result arriving after the model is gone is dropped, and so is one of a path whose thumbnail
// was forgotten (its file saved anew, its row removed) after the load was queued: that load
// may have read the file before it was replaced, and its row asks again.
#pragma once

#include <QCollator>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QSortFilterProxyModel>

class QFileSystemModel;

#include <atomic>
#include <map>
#include <memory>

namespace Tarvik {

// The file-system model's roles of an entry's path and name (QFileSystemModel::FilePathRole
// and FileNameRole, which the header of that model would bring along).
constexpr int kFilePathRole = Qt::UserRole + 1;
constexpr int kFileNameRole = Qt::UserRole + 2;

// Whether the folder holds a file (not a directory) that is a picture or a video by its name.
bool containsMaterialFiles(const QString& folder);
// The paths of those files as UTF-8, in the order the folder lists them.
std::vector<std::string> collectMaterialFiles(const QString& folder);
// Whether a file name is a picture (".jpeg", ".jpg") or a video (".rv", ".hrv"), or either;
// case-sensitive.
bool isPictureName(const QString& name);
bool isVideoName(const QString& name);
bool isMaterialName(const QString& name);
// Whether an entry of a file-system model is a folder. An entry the model has not read yet
// (the model answers "no folder" for it) is asked on disk.
bool isFolderEntry(const QFileSystemModel* files, const QModelIndex& entry);

class ListDataFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    // The click reports of the delegates (private roles, allocated by name on first use).
    static int SelectItemChangedRole();
    static int SelIntervalItemRole();
    static int SelectedWithLeftBtnRole();
    static int SelectedWithRightBtnRole();
    static int ItemDbDirClickedRole();
    static int ItemDbFileClickedRole();

    explicit ListDataFilterModel(QObject* parent = nullptr);
    ~ListDataFilterModel() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    // The name column is sorted here; the size and date columns by the file-system model,
    // whose order this proxy then keeps (see the definition).
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // A new folder is shown: loads queued for the earlier one skip their decoding.
    void advanceFolderGeneration();
    // Queues the thumbnail load of a picture unless its thumbnail is cached or already
    // queued; whether it is cached now.
    bool requestThumbnail(const QString& path);
    // The path's file was saved anew: its cached thumbnail is dropped and its row repainted.
    void forgetThumbnail(const QString& path);
    // Thumbnail loads queued or running.
    int pendingLoadCount() const { return m_pending.size(); }
    // Pictures decoded by all models so far (tests).
    static int decodeCount();

    // The thumbnail a worker makes of a file: decoded at reduced size, fitted into 180 x 136;
    // the error picture when the file cannot be read.
    static QImage loadThumbnail(const QString& path);

signals:
    void signalFileImageUpdate(QImage image, QString strFilePath, bool bInsert);
    void signalSelectItemChanged(QModelIndex index);
    void signalSelIntervalItem(QModelIndex index);
    void signalSetItemSelectedWithLeftBtn(QModelIndex index);
    void signalSetItemSelectedWithRightBtn(QModelIndex index);
    void signalItemDbDirClicked(QModelIndex index);
    void signalItemDbFileClicked(QString qstrFilePath);

public slots:
    void onFileImageUpdate(const QImage& image, const QString& strFilePath, bool bInsert);
    void onUpDateImageCache(const QModelIndex& parentIndex, int first, int last);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    struct LoadState
    {
        std::atomic<int> generation{0};
    };

    QPixmap thumbnailOf(const QString& path) const;
    void queueLoad(const QString& path) const;
    void flushArrived();
    // Drops the cached thumbnail of a path and outdates the loads of it on their way.
    void dropCachedThumbnail(const QString& path);
    void repaintRow(const QString& path);

    std::map<int, QString> m_headers;
    std::shared_ptr<LoadState> m_loadState = std::make_shared<LoadState>();
    mutable QSet<QString> m_pending;
    // Paths whose thumbnail was forgotten while their load was queued or running: that load's
    // result is dropped.
    QSet<QString> m_outdatedLoads;
    QSet<QString> m_arrived;
    bool m_flushPosted = false;
};

// The folder tree sorts its folders by name itself: the file-system model it shares with the
// list may be sorted by size or date.
class TreeDataFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit TreeDataFilterModel(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* sourceModel) override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Whether a folder holds folders, read from the disk. The tree asks it for every shown
    // folder at each layout, and layouts follow one another while files arrive, so an answer
    // is kept until the file-system model reports rows added to or removed from that folder
    // (or a reset), and at most kFolderAnswerMs, for folders that the model does not watch.
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;

    static constexpr qint64 kFolderAnswerMs = 2000;
    // How long an answer may be kept (tests lengthen it to see the model's reports alone).
    void setFolderAnswerLimit(qint64 ms) { m_folderAnswerMs = ms; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& sourceLeft, const QModelIndex& sourceRight) const override;

private:
    void forgetFolder(const QString& path, bool withEverythingBelow);

    QCollator m_names;
    struct FolderAnswer
    {
        bool holdsFolders = false;
        qint64 readAtMs = 0;
    };
    mutable QHash<QString, FolderAnswer> m_folderAnswers;
    qint64 m_folderAnswerMs = kFolderAnswerMs;
    QElapsedTimer m_clock;
    QList<QMetaObject::Connection> m_sourceConnections;
};

} // namespace Tarvik
