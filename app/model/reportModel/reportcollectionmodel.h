// The pictures of a report's material collection for the report-picture chooser: one row per
// material group of a report collection (file name, thumbnail, first file path and material
// type of its first material), and the proxy that keeps only named radiometric pictures and
// applies the chooser's search text.
#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QSortFilterProxyModel>

#include <vector>

namespace Tarvik {

class ReportCollectionModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles {
        TimeRole = Qt::UserRole,          // 256: the current date and time
        ColorTagRole = Qt::UserRole + 1,  // 257: 1, no tag
        IdRole = Qt::UserRole + 2,        // 258: 0
        PathRole = Qt::UserRole + 3,      // 259: the group's first file path
        MaterialTypeRole = Qt::UserRole + 15, // 271: the first reference's material type
    };
    // Thumbnails are fitted into this size.
    static constexpr int kThumbnailWidth = 177;
    static constexpr int kThumbnailHeight = 165;

    explicit ReportCollectionModel(QObject* parent = nullptr);

    // A null collection is refused (false); the model resets.
    bool setCollection(QObject* collection);
    QObject* collection() const { return m_collection.data(); }

    // The report collection's material groups, one row each; 0 for anything else. The rows
    // follow the collection's group signals (a group parsed, removed, all removed, changed).
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Pictures decoded so far (tests).
    int decodedCount() const { return m_thumbnails.size(); }

private:
    struct Row
    {
        QString path;
        QString name;
        int materialType = 1;
    };
    QPixmap thumbnail(const QString& path) const;
    // Reads the collection's groups into the rows (a view asks for every role of every row on
    // each paint; the groups are read once per change of the collection).
    void readRows();

    QPointer<QObject> m_collection;
    std::vector<Row> m_rows;
    QMetaObject::Connection m_changes[4];
    // Kept until the model resets: a picture is decoded once per path.
    mutable QHash<QString, QPixmap> m_thumbnails;
};

class HotpicSelectFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    HotpicSelectFilterProxyModel();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};

} // namespace Tarvik
