/*
 * Narrows the material list to one section, a time period or a colour tag, then applies the user's
 * filter and the mark condition, and sorts what is left. The section setters and
 * setFilterCondition store their values and rerun the filter, which calls filterAcceptsRow for the
 * source rows. Sorting always runs in ascending order on column 0; the real direction lies in a
 * separate order value for each sort mode, which lessThan reads. When the source is a
 * MaterialInfoListModel, its cached section keys replace the slower role reads where they are
 * available.
 */
#include "app/model/materialsortfilterproxymodel.h"

#include "app/model/materialInfoListModel/materialinfolistmodel.h"
#include "app/model/materialInfoListModel/materialroles.h"
#include "core/settings/userrecord.h"

namespace Tarvik {

// The enabled switch counts too, so the same criteria switched on and switched off are different
// states.
bool operator==(const FilterStateData& a, const FilterStateData& b)
{
    return a.enabled == b.enabled && a.startTime == b.startTime && a.endTime == b.endTime && a.name == b.name &&
           a.colorTag == b.colorTag && a.annotationFlag == b.annotationFlag && a.annotationText == b.annotationText &&
           a.instrumentModel == b.instrumentModel && a.assetNumber == b.assetNumber;
}

void registerFilterStateData()
{
    // The static local makes the registration run once, however many proxies are constructed.
    static const int id = qRegisterMetaType<FilterStateData>("FilterStateData");
    (void)id;
}

MaterialSortFilterProxyModel::MaterialSortFilterProxyModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    registerFilterStateData();
    UIRecord record;
    m_groupKind = record.groupMode();
    m_timeUnit = record.sortTime();
    m_sortMode = record.sortMode();
    m_timeSortOrder = record.sortOrder(0);
    m_colorTagSortOrder = record.sortOrder(1);
    m_nameSortOrder = record.sortOrder(3);
    // Must agree with the roles chosen in setSortMode; a stored mode other than 1 or 3 starts with
    // the shooting time.
    m_sortRole = m_sortMode == 1 ? ColorTagRole : m_sortMode == 3 ? int(Qt::DisplayRole) : int(ShootTimeRole);
    // The proxy's own row signals also fire when a filter change shows or hides rows, so the count
    // signal covers those changes as well as additions to and removals from the source.
    connect(this, &QAbstractItemModel::rowsInserted, this, &MaterialSortFilterProxyModel::signalMaterialCountChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &MaterialSortFilterProxyModel::signalMaterialCountChanged);
}

int MaterialSortFilterProxyModel::keyOf(const QDateTime& date, int unit) const
{
    switch (unit) {
    case 0:
        return yearKey(date);
    case 1:
        return monthKey(date);
    default:
        return dayKey(date);
    }
}

bool MaterialSortFilterProxyModel::setTimeGroup(const QDateTime& date, int unit, int stateCondition,
                                                const FilterStateData& filter)
{
    // A unit outside 0 (year), 1 (month) and 2 (day) is refused before anything is changed, so the
    // current section stays in place.
    if (unit < 0 || unit > 2)
        return false;
    setTimeKey(keyOf(date, unit), unit, stateCondition, filter);
    return true;
}

// The key must already be in the form of the given unit, since it is compared for equality with
// the key of each material: a month key never matches under unit 2.
void MaterialSortFilterProxyModel::setTimeKey(int key, int unit, int stateCondition, const FilterStateData& filter)
{
    m_groupValue = key;
    m_timeUnit = unit;
    m_groupKind = 0;
    m_stateCondition = stateCondition;
    m_filterCondition = filter;
    invalidateFilter();
}

void MaterialSortFilterProxyModel::setColorTagGroup(int tag, int stateCondition, const FilterStateData& filter)
{
    m_groupColorTag = tag;
    m_groupKind = 1;
    m_stateCondition = stateCondition;
    m_filterCondition = filter;
    invalidateFilter();
}

void MaterialSortFilterProxyModel::setFilterCondition(const FilterStateData& filter)
{
    m_filterCondition = filter;
    invalidateFilter();
}

void MaterialSortFilterProxyModel::setSortMode(int mode, int order)
{
    m_sortMode = mode;
    switch (mode) {
    case 0:
        m_sortRole = ShootTimeRole;
        m_timeSortOrder = order;
        break;
    case 1:
        m_sortRole = ColorTagRole;
        m_colorTagSortOrder = order;
        break;
    case 3:
        m_sortRole = Qt::DisplayRole;
        m_nameSortOrder = order;
        break;
    // An unknown mode keeps the previous role and orders; lessThan then compares by name alone.
    default:
        break;
    }
    // With dynamic sorting on, QSortFilterProxyModel::sort returns at once when column and order
    // are unchanged, and here they always are 0 and ascending. Switching it off first forces the
    // rows to be sorted again with the new mode and direction.
    setDynamicSortFilter(false);
    sort(0, Qt::AscendingOrder);
    setDynamicSortFilter(true);
}

// Carries over section, filter and sort settings but neither the source model nor a call to
// invalidateFilter, which the other setters make themselves.
void MaterialSortFilterProxyModel::copySettings(const MaterialSortFilterProxyModel& other)
{
    m_groupKind = other.m_groupKind;
    m_timeUnit = other.m_timeUnit;
    m_groupValue = other.m_groupValue;
    m_groupColorTag = other.m_groupColorTag;
    m_filterCondition = other.m_filterCondition;
    m_stateCondition = other.m_stateCondition;
    m_sortMode = other.m_sortMode;
    m_timeSortOrder = other.m_timeSortOrder;
    m_colorTagSortOrder = other.m_colorTagSortOrder;
    m_nameSortOrder = other.m_nameSortOrder;
    m_sortRole = other.m_sortRole;
    setDynamicSortFilter(other.dynamicSortFilter());
}

QString MaterialSortFilterProxyModel::displayText() const
{
    // The slashes go in from the left, so the second position already counts the first slash:
    // 20190503 becomes 2019/0503 and then 2019/05/03. A month key 201905 becomes 2019/05, and a
    // year key stays as it is.
    QString text = QString::number(m_groupValue);
    if (m_timeUnit == 1) {
        text.insert(4, QLatin1Char('/'));
    } else if (m_timeUnit == 2) {
        text.insert(4, QLatin1Char('/'));
        text.insert(7, QLatin1Char('/'));
    }
    return text;
}

int MaterialSortFilterProxyModel::timeKeyDifference(const QDateTime& date) const
{
    // An invalid unit has no key to compare with; the negated day key is nonzero for a real date,
    // so the row counts as outside the section. filterAcceptsRow does the same with the cached
    // keys.
    if (m_timeUnit < 0 || m_timeUnit > 2)
        return -dayKey(date);
    return m_groupValue - keyOf(date, m_timeUnit);
}

int MaterialSortFilterProxyModel::colorTagRankDifference(int tag) const
{
    return colorTagRank(m_groupColorTag) - colorTagRank(tag);
}

bool MaterialSortFilterProxyModel::acceptsAnnotation(const FilterStateData& filter, int state, const QString& text)
{
    // Flag 0 lets everything through. Flag 1 needs state 1 and the wanted text within the
    // annotation, where an empty wanted text matches any annotation. Other flags compare the state
    // only and ignore the text.
    if (filter.annotationFlag == 0)
        return true;
    if (filter.annotationFlag == 1)
        return state == 1 && text.contains(filter.annotationText, Qt::CaseInsensitive);
    return state == filter.annotationFlag;
}

bool MaterialSortFilterProxyModel::acceptsShootTime(const FilterStateData& filter, const QDateTime& time)
{
    const bool hasStart = !filter.startTime.isNull();
    const bool hasEnd = !filter.endTime.isNull();
    if (!hasStart && !hasEnd)
        return true;
    // Compared in whole seconds with both ends included: a picture taken in the same second as the
    // end time still passes.
    const uint32_t t = uint32_t(time.toSecsSinceEpoch());
    const uint32_t start = hasStart ? uint32_t(filter.startTime.toSecsSinceEpoch()) : 0;
    const uint32_t end = hasEnd ? uint32_t(filter.endTime.toSecsSinceEpoch()) : 0;
    if (!hasStart)
        return t <= end;
    if (!hasEnd)
        return t >= start;
    // A reversed range accepts nothing; the ends are not swapped.
    if (end < start)
        return false;
    return start <= t && t <= end;
}

bool MaterialSortFilterProxyModel::acceptsName(const FilterStateData& filter, const QString& name)
{
    return filter.name.isEmpty() || filter.name == name || name.contains(filter.name, Qt::CaseInsensitive);
}

bool MaterialSortFilterProxyModel::acceptsInstrumentModel(const FilterStateData& filter, const QString& instrument)
{
    return filter.instrumentModel.isEmpty() || filter.instrumentModel == instrument ||
           instrument.contains(filter.instrumentModel, Qt::CaseInsensitive);
}

bool MaterialSortFilterProxyModel::acceptsAssetNumber(const FilterStateData& filter, const QString& assetNumber)
{
    const QString wanted = QString::fromStdString(filter.assetNumber);
    // Unlike name and instrument model, the asset number is matched with regard to case.
    return wanted.isEmpty() || assetNumber == wanted || assetNumber.contains(wanted, Qt::CaseSensitive);
}

bool MaterialSortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QAbstractItemModel* source = sourceModel();
    if (!source)
        return false;
    const QModelIndex index = source->index(sourceRow, 0, sourceParent);
    if (!index.isValid())
        return false;
    // The section test from the list model's key cache, before any role is read.
    const MaterialSectionKeys* keys = nullptr;
    // Keys stay null for another source model or when the cache has no entry for the id; the tests
    // below then read the roles instead.
    if (const auto* list = qobject_cast<const MaterialInfoListModel*>(source))
        keys = list->sectionKeys(list->idAt(sourceRow));
    if (m_groupKind == 0) {
        int difference = 0;
        if (!keys)
            difference = timeKeyDifference(index.data(ShootTimeRole).toDateTime());
        else if (m_timeUnit < 0 || m_timeUnit > 2)
            difference = -keys->day;
        else
            difference = m_groupValue - (m_timeUnit == 0 ? keys->year : m_timeUnit == 1 ? keys->month : keys->day);
        if (difference != 0)
            return false;
    } else if (m_groupKind == 1) {
        const int rank = keys ? keys->tagRank : colorTagRank(index.data(ColorTagRole).toInt());
        // Ranks are compared rather than tags, because the cache holds the rank.
        if (colorTagRank(m_groupColorTag) != rank)
            return false;
    }
    const FilterStateData& f = m_filterCondition;
    // These criteria are joined by AND, and an unset one passes every row. With the switch off
    // they are all skipped, while the section test above and the mark test below still apply.
    if (f.enabled) {
        if (f.colorTag != 0 && f.colorTag != index.data(ColorTagRole).toInt())
            return false;
        if (!acceptsAnnotation(f, index.data(AnnotationFlagRole).toInt(), index.data(AnnotationTextRole).toString()))
            return false;
        if (!acceptsShootTime(f, index.data(ShootTimeRole).toDateTime()))
            return false;
        if (!acceptsName(f, index.data(Qt::DisplayRole).toString()))
            return false;
        if (!acceptsInstrumentModel(f, index.data(InstrumentRole).toString()))
            return false;
        if (!acceptsAssetNumber(f, index.data(AssetIdRole).toString()))
            return false;
    }
    // Condition 1 keeps the marked materials, 2 the unmarked ones; other values do not look at the
    // mark.
    if (m_stateCondition == 1 || m_stateCondition == 2) {
        const bool marked = index.data(MarkRole).toInt() != 0;
        if (m_stateCondition == 1 ? !marked : marked)
            return false;
    }
    return true;
}

bool MaterialSortFilterProxyModel::namesLess(const QModelIndex& left, const QModelIndex& right) const
{
    const int c =
        QString::localeAwareCompare(left.data(Qt::DisplayRole).toString(), right.data(Qt::DisplayRole).toString());
    // Follows the name order even when it only breaks a tie, so materials with equal times can run
    // from Z to A while the times themselves ascend.
    return m_nameSortOrder == 0 ? c < 0 : c > 0;
}

bool MaterialSortFilterProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    if (!sourceModel())
        return false;
    if (m_sortMode == 0) {
        // The list model's key cache holds the shooting times: no date object per comparison
        // (a local date costs a time-zone lookup, and a sort makes n log n of them).
        if (const auto* list = qobject_cast<const MaterialInfoListModel*>(sourceModel())) {
            const MaterialSectionKeys* ka = list->sectionKeys(list->idAt(left.row()));
            const MaterialSectionKeys* kb = list->sectionKeys(list->idAt(right.row()));
            if (ka && kb) {
                // Both directions use a strict comparison, as sorting requires: equal times must
                // not count as less either way, so they are left to the names.
                if (ka->shootSecs != kb->shootSecs)
                    return m_timeSortOrder == 0 ? ka->shootSecs < kb->shootSecs : kb->shootSecs < ka->shootSecs;
                return namesLess(left, right);
            }
        }
    }
    // Reached in time mode only when the cache could not supply keys for both rows; the result
    // follows the same rules, just with date objects.
    const QVariant a = left.data(m_sortRole);
    const QVariant b = right.data(m_sortRole);
    if (m_sortMode == 0) {
        const QDateTime ta = a.toDateTime();
        const QDateTime tb = b.toDateTime();
        if (ta != tb)
            return m_timeSortOrder == 0 ? ta < tb : tb < ta;
    } else if (m_sortMode == 1) {
        const int ra = colorTagRank(a.toInt());
        const int rb = colorTagRank(b.toInt());
        // Different tags are ordered by rank, not by their number; the same tag on both sides
        // falls through to the name.
        if (a.toInt() != b.toInt())
            return m_colorTagSortOrder == 0 ? ra < rb : ra > rb;
    } else if (m_sortMode == 3) {
        // Identical names are settled here without the locale comparison; different ones go on to
        // namesLess, which applies the direction.
        if (a.toString() == b.toString())
            return false;
    }
    return namesLess(left, right);
}

} // namespace Tarvik
