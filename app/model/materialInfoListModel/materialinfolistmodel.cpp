/*
 * Presents the material ids of one collection as a flat Qt list, where a row is a position in the
 * id list of the collection. Beside the rows it keeps tables by id or group: check states and
 * their order, counts per year, month, day and instrument, ids per colour tag, and section keys.
 * Choosing a collection rebuilds these tables and connects to the collection and its materials;
 * after that, their signals adjust the tables step by step. Each adjustment has to mirror how the
 * entry was counted, so a removal or change needs the old value. Edits from the view arrive
 * through setData, where many roles only pass a click on as a signal.
 */
#include "app/model/materialInfoListModel/materialinfolistmodel.h"

#include "app/control/library/collection/collection.h"
#include "app/control/library/material/materialmanager.h"
#include "app/model/tileicons.h"
#include "core/app/tserver.h"
#include "core/posting/posting.h"

#include <QDebug>
#include <QFileInfo>
#include <QPixmap>

#include <algorithm>

namespace Tarvik {

namespace {

// An invalid time is not "unset": it gives false here, and the key functions then work on an
// invalid date, whose year, month and day are 0.
bool isUnsetTime(const QDateTime& time)
{
    return time.isValid() && time.toSecsSinceEpoch() == kUnsetShootTime;
}

// Reduces the time to unsigned 32 bits, as shootTimeKeys does, so the date shown and the section
// keys agree. A time of -1 becomes 4294967295.
QDateTime shootDateTime(time_t time)
{
    return QDateTime::fromTime_t(uint(uint32_t(int64_t(time))));
}

// Gives ids() something to refer to when no collection is set. It must be static, since a
// reference to a local vector would dangle.
const std::vector<int>& emptyIds()
{
    static const std::vector<int> none;
    return none;
}

} // namespace

// An unset time gets the fixed year 2106, which sorts after the years before it and does not
// depend on the local time zone. monthKey, dayKey and shootTimeKeys use matching fixed values.
int yearKey(const QDateTime& time)
{
    if (isUnsetTime(time))
        return 2106;
    return time.date().year();
}

// Packs year and month into one number whose order is the order of time: March 2024 gives 2024 *
// 100 + 3 = 202403.
int monthKey(const QDateTime& time)
{
    if (isUnsetTime(time))
        return 210601;
    const QDate date = time.date();
    return date.year() * 100 + date.month();
}

// Same packing down to the day: 15 March 2024 gives 20240000 + 300 + 15 = 20240315. Dividing by
// 100 gives the month key.
int dayKey(const QDateTime& time)
{
    if (isUnsetTime(time))
        return 21060101;
    const QDate date = time.date();
    return date.year() * 10000 + date.month() * 100 + date.day();
}

// Yields the same keys as yearKey, monthKey and dayKey from one time value. A change to the
// packing or to the unset values must be made in all of them, or rows and section counts no longer
// match.
ShootTimeKeys shootTimeKeys(time_t time)
{
    const int64_t secs = int64_t(uint32_t(int64_t(time)));
    if (secs == kUnsetShootTime)
        return {secs, 2106, 210601, 21060101};
    // A local date asks the C library for the zone, which with TZ unset looks at /etc/localtime
    // on every call, under a lock the threads reading pictures take as well. Materials come in
    // runs of a few days: the bounds of the last day answer most calls without asking.
    struct Day
    {
        // The range starts out empty (from 1, to 0), so the first call in each thread cannot hit
        // it.
        int64_t from = 1;
        int64_t to = 0;
        QByteArray zone;
        ShootTimeKeys keys;
    };
    // One entry per thread, so no lock is needed to read or replace it.
    thread_local Day last;
    // Part of the match below: if TZ changes while the program runs, the remembered bounds belong
    // to another zone and must not answer.
    const QByteArray zone = qgetenv("TZ");
    if (secs >= last.from && secs < last.to && zone == last.zone) {
        ShootTimeKeys keys = last.keys;
        // The remembered keys came from another moment of the same day, so only the seconds have
        // to be replaced.
        keys.secs = secs;
        return keys;
    }
    const QDate date = QDateTime::fromSecsSinceEpoch(secs).date();
    const ShootTimeKeys keys {secs, date.year(), date.year() * 100 + date.month(),
                              date.year() * 10000 + date.month() * 100 + date.day()};
    // A day whose midnight falls into a clock change is not kept.
    const QDateTime from(date, QTime(0, 0));
    // The end is the next local midnight and not the start plus 86400 seconds, since a day with a
    // clock change can last 23 or 25 hours.
    const QDateTime to(date.addDays(1), QTime(0, 0));
    if (from.isValid() && to.isValid() && from.date() == date && to.date() == date.addDays(1)) {
        const int64_t start = from.toSecsSinceEpoch();
        const int64_t end = to.toSecsSinceEpoch();
        // The end is exclusive, as in the test above, so a picture taken exactly at midnight
        // belongs to the new day.
        if (start <= secs && secs < end)
            last = {start, end, zone, keys};
    }
    return keys;
}

// The types are registered before any collection is set, so they can be carried in a QVariant or a
// queued signal from the start.
MaterialInfoListModel::MaterialInfoListModel(QObject* parent) : QAbstractListModel(parent)
{
    registerMaterialMetaTypes();
    qRegisterMetaType<MaterialType>("MaterialType");
    ensureTileResources();
}

MaterialInfoListModel::~MaterialInfoListModel() = default;

// Found on first use among the direct children of the application and then remembered. A failed
// search is not remembered, so a model created before the manager finds it later; until then
// callers get null and have to cope.
MaterialManager* MaterialInfoListModel::manager() const
{
    if (m_manager)
        return m_manager;
    TServer* app = applicationPointer();
    if (!app)
        return nullptr;
    m_manager = app->findChild<MaterialManager*>(QStringLiteral("MaterialManager"), Qt::FindDirectChildrenOnly);
    return m_manager;
}

// Refers to the list of the collection itself, so it shifts with each insertion or removal. Do not
// hold the reference across a change of collection.
const std::vector<int>& MaterialInfoListModel::ids() const
{
    return m_collection ? m_collection->getMaterialIds() : emptyIds();
}

// Null has three causes here: a row out of range, no manager, or an id the manager has no Material
// for.
Material* MaterialInfoListModel::materialAt(int row) const
{
    const std::vector<int>& list = ids();
    if (row < 0 || std::size_t(row) >= list.size())
        return nullptr;
    MaterialManager* mgr = manager();
    return mgr ? mgr->getMaterial(list[std::size_t(row)]) : nullptr;
}

int MaterialInfoListModel::idAt(int row) const
{
    const std::vector<int>& list = ids();
    return (row < 0 || std::size_t(row) >= list.size()) ? -1 : list[std::size_t(row)];
}

// Turns an id from a material signal back into a row for dataChanged. It answers -1 without a
// collection or manager or when the lookup fails; index means nothing unless the lookup returned
// true.
int MaterialInfoListModel::rowOfId(int id) const
{
    MaterialManager* mgr = manager();
    if (!m_collection || !mgr)
        return -1;
    int index = 0;
    if (!mgr->findIdInTimeSortedList(ids(), id, 0, index))
        return -1;
    return index;
}

// Null for an id that was skipped because it had no Material. The pointer leads into the table, so
// it must not be kept past a removal or rebuild.
const MaterialSectionKeys* MaterialInfoListModel::sectionKeys(int id) const
{
    auto found = m_sectionKeys.find(id);
    return found == m_sectionKeys.end() ? nullptr : &found->second;
}

// Returns true only when another collection was really taken over; null, a missing manager and the
// collection already shown change nothing and give false. The old connections go first, then the
// tables are rebuilt, then the new connections are made, and signalCurrentCollectionChanged comes
// last, when receivers can already query the new state.
bool MaterialInfoListModel::setCurrentCollection(Collection* collection)
{
    MaterialManager* mgr = manager();
    if (!collection || !mgr)
        return false;
    if (m_collection) {
        if (m_collection == collection)
            return false;
        // Drops every connection from the old collection to this model, including the one made to
        // destroyed. Otherwise later changes there would insert or remove rows in a model showing
        // something else.
        disconnect(m_collection, nullptr, this, nullptr);
        for (int id : m_collection->getMaterialIds()) {
            if (Material* material = mgr->getMaterial(id))
                disconnect(material, nullptr, this, nullptr);
            else
                qDebug() << id << "is NULL.";
        }
    }
    m_collection = collection;
    // These ids were collected for the previous collection and would start needless repaints in
    // the new one.
    m_pendingThumbnailIds.clear();
    rebuild();
    connect(collection, &Collection::signalMaterialAboutToBeInserted, this,
            &MaterialInfoListModel::onMaterialAboutToBeAdded);
    connect(collection, &Collection::signalEndMaterialInserted, this, &MaterialInfoListModel::onEndMaterialAdded);
    connect(collection, &Collection::signalMaterialAboutToBeRemoved, this,
            &MaterialInfoListModel::onMaterialAboutToBeRemoved);
    connect(collection, &Collection::signalEndMaterialRemoved, this, &MaterialInfoListModel::onEndMaterialRemoved);
    connect(collection, &Collection::signalMaterialOrderChanged, this, &MaterialInfoListModel::onMaterialOrderChanged);
    // A collection deleted while shown leaves an empty model behind.
    connect(collection, &QObject::destroyed, this, [this](QObject* gone) {
        // The object is already being destroyed at this point, so its address is only compared and
        // nothing is called on it. From the next lines on, ids() gives the empty list.
        if (gone != m_collection)
            return;
        beginResetModel();
        m_collection = nullptr;
        m_checkStates.clear();
        m_checkOrder.clear();
        endResetModel();
    });
    for (int id : collection->getMaterialIds()) {
        if (Material* material = mgr->getMaterial(id))
            connectMaterial(material);
        else
            qDebug() << id << "is NULL.";
    }
    emit signalCurrentCollectionChanged(collection);
    return true;
}

// Fills the tables from nothing inside one model reset, so views read them again as a whole. It
// makes no connections; setCurrentCollection does that afterwards.
void MaterialInfoListModel::rebuild()
{
    m_checkStates.clear();
    m_checkOrder.clear();
    beginResetModel();
    const std::vector<int>& list = ids();
    for (int id : list)
        m_checkStates.emplace(id, 0);
    // Every table is emptied, also for an empty collection, so no section of the previous
    // collection survives; ids without a Material are skipped and the rest still counted.
    m_yearCounts.clear();
    m_monthCounts.clear();
    m_dayCounts.clear();
    for (auto& tagList : m_colorTagIds)
        tagList.clear();
    m_instrumentCounts.clear();
    m_sectionKeys.clear();
    if (MaterialManager* mgr = manager()) {
        for (int id : list) {
            Material* material = mgr->getMaterial(id);
            if (!material) {
                qDebug() << id << "is NULL.";
                continue;
            }
            addTime(material->getShootTime());
            colorList(material->getColorTag()).push_back(id);
            const QString instrument = QString::fromStdString(material->getDeviceSerial());
            // Counted directly and not through addInstrument, so filling the table does not send
            // signalInstrumentAdded for each instrument.
            if (m_instrumentCounts.contains(instrument))
                ++m_instrumentCounts[instrument];
            else
                m_instrumentCounts.insert(instrument, 1);
            updateSectionKeys(id, material);
        }
    }
    endResetModel();
}

// Disconnecting first makes a second call for the same material harmless; without it each slot
// would run twice and the counts would drift. It removes all connections from this material to the
// model, so any new one belongs in this method.
void MaterialInfoListModel::connectMaterial(Material* material)
{
    disconnect(material, nullptr, this, nullptr);
    connect(material, &Material::signalImageScaled, this, &MaterialInfoListModel::onImageScaleFinished);
    connect(material, &Material::signalColorTagChanged, this, &MaterialInfoListModel::onMaterialColorTagChanged);
    connect(material, &Material::signalSSIDChanged, this, &MaterialInfoListModel::onMaterialSSIDChanged);
    connect(material, &Material::signalAnnotationChanged, this, &MaterialInfoListModel::onMaterialAnnotationChanged);
    connect(material, &Material::signalShootTimeChanged, this, &MaterialInfoListModel::onMaterialShootTimeChanged);
    connect(material, &Material::signalRemanentInfoRefreshed, this,
            &MaterialInfoListModel::onMaterialRemanentInfoRefreshed);
}

// Creates the entry or overwrites it. The keys are copies: the shoot time slot, the colour tag
// slot and rename each have to refresh their own part when the material changes.
void MaterialInfoListModel::updateSectionKeys(int id, const Material* material)
{
    MaterialSectionKeys& keys = m_sectionKeys[id];
    const ShootTimeKeys time = shootTimeKeys(material->getShootTime());
    keys.shootSecs = time.secs;
    keys.year = time.year;
    keys.month = time.month;
    keys.day = time.day;
    keys.tagRank = colorTagRank(material->getColorTag());
    keys.name = QString::fromStdString(material->getFileName());
}

// A missing key starts at 0 and becomes 1. Each call needs a later removeTime with the same time,
// or the section never disappears.
void MaterialInfoListModel::addTime(time_t time)
{
    const ShootTimeKeys when = shootTimeKeys(time);
    ++m_yearCounts[when.year];
    ++m_monthCounts[when.month];
    ++m_dayCounts[when.day];
}

void MaterialInfoListModel::removeTime(time_t time)
{
    const ShootTimeKeys when = shootTimeKeys(time);
    // Erases the key with its last picture, so no key stays with a count of 0. With two pictures
    // on 20240315, the first removal leaves 1 and the second takes the day out. A key not found is
    // ignored.
    auto drop = [](std::map<int, int>& counts, int key) {
        auto found = counts.find(key);
        if (found == counts.end())
            return;
        if (found->second < 2)
            counts.erase(found);
        else
            --found->second;
    };
    drop(m_yearCounts, when.year);
    drop(m_monthCounts, when.month);
    drop(m_dayCounts, when.day);
}

// Gives the list itself, to be changed in place. A tag not named here shares slot 5 with untagged
// materials. The slot order has to match the tag array in colorTagsInUse.
std::vector<int>& MaterialInfoListModel::colorList(int tag)
{
    switch (tag) {
    case ColorTag_Red:
        return m_colorTagIds[0];
    case ColorTag_Yellow:
        return m_colorTagIds[1];
    case ColorTag_Green:
        return m_colorTagIds[2];
    case ColorTag_Blue:
        return m_colorTagIds[3];
    case ColorTag_Grey:
        return m_colorTagIds[4];
    default:
        return m_colorTagIds[5];
    }
}

// Signals only the first material of an instrument; further ones just raise the count. The entry
// is stored before the signal, so a receiver finds it in place.
void MaterialInfoListModel::addInstrument(const QString& text)
{
    auto found = m_instrumentCounts.find(text);
    if (found == m_instrumentCounts.end()) {
        m_instrumentCounts.insert(text, 1);
        emit signalInstrumentAdded(text.toStdString());
        return;
    }
    ++found.value();
}

// Counterpart of addInstrument: with a count of 3, two removals pass silently and the third erases
// the entry and sends the signal.
void MaterialInfoListModel::removeInstrument(const QString& text)
{
    auto found = m_instrumentCounts.find(text);
    if (found == m_instrumentCounts.end())
        return;
    if (found.value() >= 2) {
        --found.value();
        return;
    }
    m_instrumentCounts.erase(found);
    emit signalInstrumentRemoved(text.toStdString());
}

// Enters one new material into all groups. onMaterialAboutToBeRemoved undoes each of these steps,
// so a table added here must be cleared there too.
void MaterialInfoListModel::addMaterialData(int id, Material* material)
{
    connectMaterial(material);
    addTime(material->getShootTime());
    colorList(material->getColorTag()).push_back(id);
    addInstrument(QString::fromStdString(material->getDeviceSerial()));
    updateSectionKeys(id, material);
}

int MaterialInfoListModel::rowCount(const QModelIndex& parent) const
{
    // A list: rows only below the root.
    return parent.isValid() ? 0 : int(ids().size());
}

QVariant MaterialInfoListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() != 0)
        return {};
    Material* material = materialAt(index.row());
    if (!material)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
        return QString::fromStdString(material->getFileName());
    case Qt::DecorationRole: {
        const std::string path = material->getFilePath();
        const QString text = QString::fromStdString(path);
        // The comparison is case sensitive, so only lower-case endings get the video picture; a
        // name ending in ".RV" goes on to the thumbnail.
        if (text.endsWith(QLatin1String(".rv")) || text.endsWith(QLatin1String(".hrv")))
            return QPixmap(QStringLiteral(":/Editor/Button/Images/Button/video.png"));
        return material->getThumbnail();
    }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::CheckStateRole: {
        auto found = m_checkStates.find(material->getId());
        // Only state 2 is shown as checked. A stored 1, or an id without an entry, reads as
        // unchecked.
        return (found != m_checkStates.end() && found->second == 2) ? 2 : 0;
    }
    case Qt::SizeHintRole:
        return QSize(80, 100);
    case ShootTimeRole:
        return shootDateTime(material->getShootTime());
    case ColorTagRole:
        return material->getColorTag();
    case MaterialIdRole:
        return material->getId();
    case AnnotationFlagRole:
        return material->getAnnotationFlag();
    case MaterialTypeRole:
        return material->getType();
    case FileStateRole:
        return material->checkFileExists();
    case LeadModeRole:
        return material->getIsReference();
    case InstrumentRole:
        return QString::fromStdString(material->getDeviceSerial());
    case AnnotationTextRole:
        return QString::fromStdString(material->getTextRemark().strText);
    case MarkRole:
        return material->getMaterialFlag();
    case AssetIdRole:
        return QString::fromStdString(material->getAssetId());
    case FilePathRole:
        return QString::fromStdString(material->getFilePath());
    default:
        return {};
    }
}

Qt::ItemFlags MaterialInfoListModel::flags(const QModelIndex& index) const
{
    // The root is no item.
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
}

// The id is fixed before the switch, so signals carry an id that stays valid when rows move. Apart
// from editing and checking, the roles store nothing themselves: they report a click or a hover to
// whoever listens.
bool MaterialInfoListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    const std::vector<int>& list = ids();
    if (index.row() < 0 || std::size_t(index.row()) >= list.size())
        return false;
    const int id = list[std::size_t(index.row())];
    switch (role) {
    case Qt::EditRole:
        return rename(index, value);
    case Qt::CheckStateRole: {
        // Whatever does not equal 2 is stored as 0, so a partial state cannot enter through this
        // path.
        const int state = value == QVariant(2) ? 2 : 0;
        m_checkStates[id] = state;
        emit dataChanged(index, index, {Qt::CheckStateRole});
        if (state == 2) {
            // An id already in the order list keeps its place, so checking it twice neither
            // doubles nor moves it.
            if (std::find(m_checkOrder.begin(), m_checkOrder.end(), id) == m_checkOrder.end())
                m_checkOrder.push_back(id);
        } else {
            // Sent before the id leaves m_checkOrder, so a receiver that calls checkedMaterialIds
            // at this moment still finds it there.
            emit signalMaterialUnchecked(id);
            m_checkOrder.erase(std::remove(m_checkOrder.begin(), m_checkOrder.end(), id), m_checkOrder.end());
        }
        emitCheckSummary();
        return true;
    }
    case AnnotationFlagRole:
        if (value.toInt() == 1)
            emit signalShowTextAnnotation(id);
        else
            emit signalShowAudioAnnotation(id);
        return true;
    case DoubleClickRole:
        emit signalDBClicked(id);
        return true;
    case DeleteClickRole:
        emit signalDeleteClicked(id);
        return true;
    case SingleCheckRole:
        // Replaces the whole selection by this one id, unlike Qt::CheckStateRole, which leaves the
        // other rows alone. setCheckState sends no check summary, so signalChecked is sent here.
        setCheckState(2, {id});
        emit signalSingalMaterialChecked(id);
        emit signalChecked();
        return true;
    case MaterialTypeRole:
        emit signalShowMaterialType(id, value.toRect());
        return true;
    case AnnotationTipRole:
        emit signalIconRectMod(value.toRect());
        return true;
    case HideTipRole:
        emit signalHideToolTip();
        return true;
    case LeadModeTipRole:
        emit signalShowLeadMode(data(index, LeadModeRole).toInt(), value.toRect());
        return true;
    default:
        return true;
    }
}

// The user edits the name without its ending, and the ending is put back here. True means the edit
// was taken up, not that the file was renamed; a failure is told through signalRenameFailed.
bool MaterialInfoListModel::rename(const QModelIndex& index, const QVariant& value)
{
    const QString old = data(index, Qt::DisplayRole).toString();
    const QString raw = value.toString();
    const QString text = raw.trimmed();
    const int type = data(index, MaterialTypeRole).toInt();
    QString suffix;
    const QStringList sections = old.split(QLatin1Char('.'));
    // Keeps a double ending together: for type 2, "pump.thm.jpg" splits into pump, thm and jpg, so
    // the suffix is ".thm.jpg" and typing "valve" gives "valve.thm.jpg". Types other than 2, 3 and
    // 4 get no suffix, so there the typed text is the full name.
    if (type == 2 && sections.size() >= 2 && sections.at(sections.size() - 2) == QLatin1String("thm"))
        suffix = QLatin1Char('.') + sections.at(sections.size() - 2) + QLatin1Char('.') + sections.last();
    else if (type == 2 || type == 3 || type == 4)
        suffix = QLatin1Char('.') + sections.last();
    if (text == old || text.isEmpty())
        return false;
    // Catches an unchanged stem: with "pump.jpg" and the suffix ".jpg", typing "pump" asks for
    // nothing new, so the manager is not called.
    if (!suffix.isEmpty() && old.endsWith(suffix) && text == old.left(old.size() - suffix.size()))
        return false;
    const QString wanted = text + suffix;
    if (MaterialManager* mgr = manager()) {
        std::string oldName = old.toStdString();
        std::string newName = wanted.toStdString();
        if (!mgr->renameMaterial(oldName, newName))
            emit signalRenameFailed(oldName, newName);
        else if (const int id = data(index, MaterialIdRole).toInt(); mgr->getMaterial(id))
            m_sectionKeys[id].name = QString::fromStdString(mgr->getMaterial(id)->getFileName());
    }
    emit dataChanged(index, index, {Qt::DisplayRole});
    return true;
}

// The ids come in the order they were checked one by one, or in row order after setCheckState.
std::vector<int> MaterialInfoListModel::checkedMaterialIds() const
{
    if (m_checkStates.empty())
        return {};
    return m_checkOrder;
}

// Sets the state of the whole collection: chosen ids get the given state and all others 0. With
// ids 5, 6, 7 and a call for 6 with state 2, the states become 0, 2, 0 and the order list holds 6.
// An empty collection ends with empty tables and no signal.
void MaterialInfoListModel::setCheckState(int state, const std::vector<int>& given)
{
    m_checkStates.clear();
    m_checkOrder.clear();
    const std::vector<int>& list = ids();
    if (list.empty())
        return;
    // A list as long as the row list is taken to mean all rows, without comparing ids. Callers
    // must therefore pass ids of this collection, each once.
    const bool everyRow = given.size() == list.size();
    std::set<int> chosen(given.begin(), given.end());
    for (int id : list) {
        if (m_checkStates.count(id))
            continue;
        const int value = (everyRow || chosen.count(id)) ? state : 0;
        m_checkStates.emplace(id, value);
        if (value == 2)
            m_checkOrder.push_back(id);
    }
    const int n = int(m_checkStates.size());
    // n counts distinct ids and may be smaller than the number of rows, so the last index is held
    // within both limits.
    if (n > 0)
        emit dataChanged(index(0), index(std::min(n, rowCount()) - 1), {Qt::CheckStateRole});
}

// Changes only the given ids and leaves the rest as they are, where setCheckState overwrites every
// row. The partial state 1 is ignored, as is a call before any states exist.
void MaterialInfoListModel::setGroupCheckState(int state, const std::vector<int>& given)
{
    if (given.empty() || m_checkStates.empty() || state == 1)
        return;
    for (int id : given) {
        m_checkStates[id] = state;
        const auto place = std::find(m_checkOrder.begin(), m_checkOrder.end(), id);
        if (state == 2) {
            if (place == m_checkOrder.end())
                m_checkOrder.push_back(id);
        } else if (place != m_checkOrder.end()) {
            m_checkOrder.erase(place);
        }
    }
    emitCheckSummary();
}

// Tells whether at least one material is checked. It is sent on each call, even if the answer has
// not changed, so receivers must accept repeats.
void MaterialInfoListModel::emitCheckSummary()
{
    const bool any =
        std::any_of(m_checkStates.begin(), m_checkStates.end(), [](const auto& entry) { return entry.second == 2; });
    if (any)
        emit signalChecked();
    else
        emit signalUnChecked();
}

namespace {

// The keys come out in ascending order because std::map is sorted, which for packed dates means
// oldest first.
QVector<int> positiveKeys(const std::map<int, int>& counts)
{
    QVector<int> keys;
    for (const auto& entry : counts)
        if (entry.second > 0)
            keys.push_back(entry.first);
    return keys;
}

} // namespace

QVector<int> MaterialInfoListModel::yearKeys() const
{
    return positiveKeys(m_yearCounts);
}

QVector<int> MaterialInfoListModel::monthKeys() const
{
    return positiveKeys(m_monthCounts);
}

QVector<int> MaterialInfoListModel::dayKeys() const
{
    return positiveKeys(m_dayCounts);
}

// Position i must name the same tag as slot i in colorList. The result follows this fixed order
// and not the order in which tags were given.
QVector<int> MaterialInfoListModel::colorTagsInUse() const
{
    static const int tags[6] = {ColorTag_Red, ColorTag_Yellow, ColorTag_Green, ColorTag_Blue, ColorTag_Grey, ColorTag_None};
    QVector<int> used;
    for (int i = 0; i < 6; ++i)
        if (!m_colorTagIds[i].empty())
            used.push_back(tags[i]);
    return used;
}

// Runs before the collection changes its list, as beginInsertRows requires. onEndMaterialAdded
// must follow with the same positions to close the insertion.
void MaterialInfoListModel::onMaterialAboutToBeAdded(int startPos, int lastPos)
{
    beginInsertRows(QModelIndex(), startPos, lastPos);
}

void MaterialInfoListModel::onEndMaterialAdded(int startPos, int lastPos)
{
    MaterialManager* mgr = manager();
    const std::vector<int>& list = ids();
    if (mgr) {
        for (int p = startPos; p <= lastPos; ++p) {
            if (p < 0 || std::size_t(p) >= list.size())
                continue;
            const int id = list[std::size_t(p)];
            // A row without a Material gets a check entry and no group data.
            m_checkStates.emplace(id, 0);
            if (Material* material = mgr->getMaterial(id))
                addMaterialData(id, material);
        }
    }
    // The tables are filled before the insertion closes, so a view that reads the new rows in
    // response finds their check states and keys. signalMaterialAdded follows once the rows are
    // official.
    endInsertRows();
    emit signalMaterialAdded(startPos, lastPos);
}

// The argument is a material id, not a row. This has to run while the id is still in the list and
// the Material still exists, since its time, tag and serial say which counts to lower.
void MaterialInfoListModel::onMaterialAboutToBeRemoved(int startID)
{
    MaterialManager* mgr = manager();
    if (!m_collection || !mgr)
        return;
    const std::vector<int>& list = ids();
    const auto place = std::find(list.begin(), list.end(), startID);
    if (place == list.end())
        return;
    const int row = int(place - list.begin());
    beginRemoveRows(QModelIndex(), row, row);
    // Remembers that beginRemoveRows was called. An unknown id returns above without setting it,
    // so the end slot then does not call endRemoveRows without a begin.
    m_removing = true;
    Material* material = mgr->getMaterial(startID);
    if (!material)
        return;
    removeTime(material->getShootTime());
    std::vector<int>& tagList = colorList(material->getColorTag());
    const auto inList = std::find(tagList.begin(), tagList.end(), startID);
    if (inList != tagList.end())
        tagList.erase(inList);
    removeInstrument(QString::fromStdString(material->getDeviceSerial()));
    disconnect(material, nullptr, this, nullptr);
    m_checkStates.erase(startID);
    m_checkOrder.erase(std::remove(m_checkOrder.begin(), m_checkOrder.end(), startID), m_checkOrder.end());
    m_sectionKeys.erase(startID);
    emit signalMaterialAboutToRemove(startID);
}

void MaterialInfoListModel::onEndMaterialRemoved()
{
    // Only a removal that began here ends here.
    if (!m_removing)
        return;
    m_removing = false;
    endRemoveRows();
}

// Check states, counts and section keys are held by id or by group, so a new order leaves them
// valid and only the views have to lay out again.
void MaterialInfoListModel::onMaterialOrderChanged()
{
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

// Works only inside a slot run by a signal of a material. Called directly, or with another kind of
// sender, it gives -1, which the callers treat as nothing to do.
int MaterialInfoListModel::senderId() const
{
    const auto* material = qobject_cast<const Material*>(sender());
    return material ? material->getId() : -1;
}

// Scaled pictures can arrive in large numbers, so the id is only noted here and the repaint is
// posted. Ids that arrive before it runs are served by the same pass.
void MaterialInfoListModel::onImageScaleFinished()
{
    const int id = senderId();
    if (id < 0)
        return;
    m_pendingThumbnailIds.insert(id);
    // Either object may be gone when the posted call runs; a guarded pointer is then null and the
    // call does nothing. The raw pointer serves only for comparison with the current collection.
    QPointer<MaterialInfoListModel> self(this);
    QPointer<Collection> postedFor(m_collection);
    Collection* raw = m_collection;
    const QString key =
        QStringLiteral("MaterialInfoListModel::onImageScaleFinished %1").arg(quintptr(this), 0, 16);
    execOnMainLatest(
        key,
        [self, postedFor, raw]() {
            if (self && postedFor)
                self->repaintPendingThumbnails(raw);
        },
        true);
}

void MaterialInfoListModel::repaintPendingThumbnails(Collection* postedFor)
{
    // The user may have changed the collection since the call was posted; its ids then no longer
    // concern this model.
    if (postedFor != m_collection)
        return;
    std::set<int> rows;
    for (int id : m_pendingThumbnailIds) {
        const int row = rowOfId(id);
        if (row >= 0)
            rows.insert(row);
    }
    m_pendingThumbnailIds.clear();
    auto run = rows.begin();
    // Joins neighbouring rows into one signal, relying on the sorted set: rows 3, 4, 5 and 9 give
    // dataChanged for 3 to 5 and for 9.
    while (run != rows.end()) {
        int first = *run;
        int last = first;
        auto next = std::next(run);
        while (next != rows.end() && *next == last + 1) {
            last = *next;
            ++next;
        }
        emit dataChanged(index(first), index(last), {Qt::DecorationRole});
        run = next;
    }
}

// An empty role list tells views that any role may have changed.
void MaterialInfoListModel::onMaterialRemanentInfoRefreshed()
{
    const int row = rowOfId(senderId());
    if (row >= 0)
        emit dataChanged(index(row), index(row), {});
}

// The old list is searched by oldTag, since the id was filed under that tag. Lists and rank are
// updated before the signals, so receivers see the new grouping. If both tags are equal, the id
// just moves to the end of its list.
void MaterialInfoListModel::onMaterialColorTagChanged(ColorTag newTag, ColorTag oldTag)
{
    const int id = senderId();
    if (id < 0)
        return;
    std::vector<int>& oldList = colorList(oldTag);
    const auto place = std::find(oldList.begin(), oldList.end(), id);
    if (place != oldList.end())
        oldList.erase(place);
    colorList(newTag).push_back(id);
    auto keys = m_sectionKeys.find(id);
    if (keys != m_sectionKeys.end())
        keys->second.tagRank = colorTagRank(newTag);
    // The outgoing signal names the old value first, while the slot receives the new one first.
    // The SSID and shoot time slots swap in the same way.
    emit signalMaterialColorTagChanged(id, oldTag, newTag);
    const int row = rowOfId(id);
    if (row >= 0)
        emit dataChanged(index(row), index(row), {ColorTagRole});
}

void MaterialInfoListModel::onMaterialSSIDChanged(std::string newSSID, std::string oldSSID)
{
    const int id = senderId();
    if (id < 0)
        return;
    emit signalMaterialSSIDChanged(id, oldSSID, newSSID);
    const int row = rowOfId(id);
    if (row >= 0)
        emit dataChanged(index(row), index(row), {AssetIdRole});
}

// The flag values are not needed: the view asks data() again, and that reads the flag from the
// material.
void MaterialInfoListModel::onMaterialAnnotationChanged(AnnotationFlag, AnnotationFlag)
{
    const int row = rowOfId(senderId());
    if (row >= 0)
        emit dataChanged(index(row), index(row), {AnnotationFlagRole});
}

// The counts must be lowered with the time they were raised with, so oldTime is used and not the
// present time of the material. A move within one day lowers and raises the same keys and leaves
// the counts equal.
void MaterialInfoListModel::onMaterialShootTimeChanged(time_t newTime, time_t oldTime)
{
    const int id = senderId();
    if (id < 0)
        return;
    removeTime(oldTime);
    addTime(newTime);
    auto keys = m_sectionKeys.find(id);
    if (keys != m_sectionKeys.end()) {
        // Only the time part of the keys is renewed; name and tag rank have their own paths.
        const ShootTimeKeys when = shootTimeKeys(newTime);
        keys->second.shootSecs = when.secs;
        keys->second.year = when.year;
        keys->second.month = when.month;
        keys->second.day = when.day;
    }
    emit signalMaterialTimeChanged(id, oldTime, newTime);
    const int row = rowOfId(id);
    if (row >= 0)
        emit dataChanged(index(row), index(row), {ShootTimeRole});
}

} // namespace Tarvik
