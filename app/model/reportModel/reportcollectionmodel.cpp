/*
 * Copies a report collection into rows and filters them for a chooser. setCollection() and the
 * collection's group signals rebuild m_rows through readRows(), and data() and rowCount() answer
 * from that copy. Pictures are decoded later, when a view first asks for Qt::DecorationRole, and
 * cached by path. The proxy sees the rows through their roles alone.
 */
#include "app/model/reportModel/reportcollectionmodel.h"

#include "app/control/library/collection/takedcollection.h"
#include "app/model/materialgroup.h"
#include "app/model/reportModel/boundedpicture.h"

#include <QDateTime>
#include <QSize>

#include <vector>

namespace Tarvik {

namespace {

// Null groups are skipped, so a row number need not match a position in materialGroups(). A null
// collection or one of another type fails the cast and gives an empty list.
std::vector<const MaterialGroup*> reportGroups(QObject* collection)
{
    std::vector<const MaterialGroup*> groups;
    auto* report = qobject_cast<TakedCollectionReport*>(collection);
    if (!report)
        return groups;
    for (const auto& entry : report->materialGroups())
        if (entry.second)
            groups.push_back(entry.second);
    return groups;
}

} // namespace

ReportCollectionModel::ReportCollectionModel(QObject* parent) : QAbstractListModel(parent) {}

bool ReportCollectionModel::setCollection(QObject* collection)
{
    if (!collection)
        return false;
    beginResetModel();
    // Otherwise the previous collection would go on triggering rereads, and setting the same one
    // twice would double its connections. For entries not yet connected, disconnect() just returns
    // false.
    for (QMetaObject::Connection& connection : m_changes)
        disconnect(connection);
    m_collection = collection;
    // Only this call empties the cache; the signal-driven rereads below keep thumbnails already
    // decoded.
    m_thumbnails.clear();
    readRows();
    endResetModel();
    if (auto* report = qobject_cast<TakedCollectionReport*>(collection)) {
        const auto reread = [this] {
            beginResetModel();
            readRows();
            endResetModel();
        };
        m_changes[0] = connect(report, &TakedCollection::signalMaterialGroupParseFinish, this, reread);
        m_changes[1] = connect(report, &TakedCollection::signalRemoveMaterialGroup, this, reread);
        m_changes[2] = connect(report, &TakedCollection::signalRemoveAllMaterialGroup, this, reread);
        m_changes[3] = connect(report, &TakedCollection::signalMaterialGroupchanged, this, reread);
    }
    return true;
}

// Must run between beginResetModel() and endResetModel(), since it replaces the rows without
// telling the views. A group without URLs still gets a row, with an empty name and type 1.
void ReportCollectionModel::readRows()
{
    m_rows.clear();
    for (const MaterialGroup* group : reportGroups(m_collection.data())) {
        Row row;
        const std::vector<std::string> paths = group->getFilePaths();
        if (!paths.empty())
            row.path = QString::fromStdString(paths.front());
        const std::vector<ReportMaterialUrl> urls = group->getMaterialUrls();
        if (!urls.empty()) {
            row.name = urls.front().fileName();
            row.materialType = urls.front().getMaterialType();
        }
        m_rows.push_back(row);
    }
}

int ReportCollectionModel::rowCount(const QModelIndex& parent) const
{
    // m_collection is a QPointer and turns null when the collection is destroyed; from then on the
    // rows still held are not reported.
    if (parent.isValid() || !m_collection)
        return 0;
    return int(m_rows.size());
}

QPixmap ReportCollectionModel::thumbnail(const QString& path) const
{
    auto found = m_thumbnails.constFind(path);
    if (found != m_thumbnails.constEnd())
        return found.value();
    const QImage image = decodeBoundedPicture(path, QSize(kThumbnailWidth, kThumbnailHeight));
    const QPixmap pixmap = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    // A failed decode is stored too, as a null pixmap, so it is not repeated at each paint.
    m_thumbnails.insert(path, pixmap);
    return pixmap;
}

QVariant ReportCollectionModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() != 0 || !m_collection)
        return QVariant();
    if (index.row() < 0 || std::size_t(index.row()) >= m_rows.size())
        return QVariant();
    const Row& row = m_rows[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
        return row.name;
    case Qt::DecorationRole:
        return row.path.isEmpty() ? QPixmap() : thumbnail(row.path);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::SizeHintRole:
        return QSize(80, 100);
    case TimeRole:
        return QDateTime::currentDateTime();
    case ColorTagRole:
        return 1;
    case IdRole:
        return 0;
    case PathRole:
        return row.path;
    case MaterialTypeRole:
        return row.materialType;
    default:
        return QVariant();
    }
}

Qt::ItemFlags ReportCollectionModel::flags(const QModelIndex&) const
{
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

HotpicSelectFilterProxyModel::HotpicSelectFilterProxyModel() : QSortFilterProxyModel(nullptr)
{
    setFilterRole(Qt::DisplayRole);
    setFilterKeyColumn(0);
}

// The fixed conditions come before the search text: a named row of type 2 goes on to the base
// class, which matches its name against the filter, while type 1 is rejected whatever the text.
bool HotpicSelectFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QAbstractItemModel* source = sourceModel();
    if (!source)
        return false;
    const QModelIndex index = source->index(sourceRow, 0, sourceParent);
    if (!index.isValid() || index.data(Qt::DisplayRole).toString().isEmpty())
        return false;
    const int type = index.data(ReportCollectionModel::MaterialTypeRole).toInt();
    if (type != 2 && type != 3)
        return false;
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

} // namespace Tarvik
