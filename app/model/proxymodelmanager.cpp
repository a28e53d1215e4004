/*
 * Splits one material list into sections, a sort and filter proxy per group key, and keeps the
 * vector of them in display order. Grouping rekeys the sections it already has, adds what it lacks
 * and unbinds the surplus; later changes of the list arrive through the model's signals, which add
 * or drop single sections. Sections added that way take the time unit, state condition and filter
 * kept in the members, so these must match what the existing sections were given. For the
 * sections, order 0 means ascending and other values descending.
 */
#include "app/model/proxymodelmanager.h"

#include "app/control/library/collection/collection.h"
#include "app/control/library/material/materialmanager.h"
#include "app/model/materialInfoListModel/materialinfolistmodel.h"
#include "app/model/materialInfoListModel/materialroles.h"
#include "core/app/tserver.h"
#include "core/settings/userrecord.h"

#include <algorithm>

namespace Tarvik {

namespace {

// Looks the manager up by object name among the application's direct children. The result is null
// without an application or such a child, so callers test it before they read a material.
MaterialManager* findMaterialManager()
{
    TServer* app = applicationPointer();
    return app ? app->findChild<MaterialManager*>(QStringLiteral("MaterialManager"), Qt::FindDirectChildrenOnly)
               : nullptr;
}

QDateTime timeOf(const Material* material)
{
    // fromTime_t takes an unsigned 32-bit count, so the time is cut to its low 32 bits first. A
    // time before 1970 wraps to a late date: -1 becomes 4294967295, in the year 2106.
    return QDateTime::fromTime_t(uint(uint32_t(int64_t(material->getShootTime()))));
}

} // namespace

ProxyModelManager::ProxyModelManager(MaterialInfoListModel* materialModel, QObject* parent)
    : QObject(parent), m_materialModel(materialModel)
{
    registerFilterStateData();
    // The recorded sort and group settings replace the member defaults. No section is built here:
    // the vector stays empty until a grouping call or the first insertion.
    UIRecord record;
    m_timeSortOrder = record.sortOrder(0);
    m_colorTagSortOrder = record.sortOrder(1);
    m_nameSortOrder = record.sortOrder(3);
    m_timeUnit = record.sortTime();
    m_groupMode = record.groupMode();
    m_sortMode = record.sortMode();
    if (materialModel) {
        connect(materialModel, &MaterialInfoListModel::signalMaterialAboutToRemove, this,
                &ProxyModelManager::onMaterialAboutToDeleted);
        connect(materialModel, &MaterialInfoListModel::signalMaterialAdded, this,
                &ProxyModelManager::onInsertMaterials);
        connect(materialModel, &MaterialInfoListModel::signalMaterialTimeChanged, this,
                &ProxyModelManager::onMaterialsDateChanged);
        connect(materialModel, &MaterialInfoListModel::signalMaterialColorTagChanged, this,
                &ProxyModelManager::onMaterialColorTagChanged);
    }
}

// Modes 0, 1 and 3 have a remembered order of their own; any other mode answers 0.
int ProxyModelManager::currentOrder() const
{
    switch (m_sortMode) {
    case 0:
        return m_timeSortOrder;
    case 1:
        return m_colorTagSortOrder;
    case 3:
        return m_nameSortOrder;
    default:
        return 0;
    }
}

void ProxyModelManager::bindSource(MaterialSortFilterProxyModel* section)
{
    // Binding again to the same model would drop and remake every connection to it (a search
    // through the connections of all sections) for nothing: the new key refilters anyway.
    if (section->sourceModel() != m_materialModel)
        section->setSourceModel(m_materialModel);
}

void ProxyModelManager::unbindSurplus(std::size_t i)
{
    // A section beyond the groups is left without a source. Qt keeps an unbound proxy
    // connected to its shared empty model, and every later binding of any section searches
    // those connections: a surplus section becomes a fresh unbound proxy with the same
    // settings instead, so regrouping back and forth costs no more each time.
    MaterialSortFilterProxyModel* section = m_sectionProxies[i];
    if (!section->sourceModel())
        return;
    auto* unbound = new MaterialSortFilterProxyModel(this);
    unbound->copySettings(*section);
    // The replacement takes the slot before the old section is deleted, so the vector holds no
    // dangling pointer. The other sections keep their index, which the grouping loops rely on
    // while they walk the vector.
    m_sectionProxies[i] = unbound;
    delete section;
}

// Makes a section that is bound from the start, for a single insertion. The grouping methods add
// unbound proxies instead and let bindSource attach them in their loop.
MaterialSortFilterProxyModel* ProxyModelManager::newSection()
{
    auto* section = new MaterialSortFilterProxyModel(this);
    section->setSourceModel(m_materialModel);
    return section;
}

bool ProxyModelManager::groupByTime(int unit, int stateCondition)
{
    // A missing model or an unknown unit changes nothing, not even the stored condition.
    if (!m_materialModel || unit < 0 || unit > 2)
        return false;
    QVector<int> keys = unit == 0 ? m_materialModel->yearKeys()
                                  : unit == 1 ? m_materialModel->monthKeys() : m_materialModel->dayKeys();
    if (m_timeSortOrder == 0)
        std::sort(keys.begin(), keys.end());
    else
        std::sort(keys.begin(), keys.end(), std::greater<int>());
    // With nothing to group, the condition is still stored for sections that insertions add later;
    // the sections, the unit and the group mode stay as they were.
    if (keys.isEmpty()) {
        m_stateCondition = stateCondition;
        return false;
    }
    // Grouping reuses sections and does not shrink the vector. With five sections and three keys,
    // sections 0 to 2 get the keys while 3 and 4 are unbound.
    while (m_sectionProxies.size() < std::size_t(keys.size()))
        m_sectionProxies.push_back(new MaterialSortFilterProxyModel(this));
    for (std::size_t i = 0; i < m_sectionProxies.size(); ++i) {
        MaterialSortFilterProxyModel* section = m_sectionProxies[i];
        if (i < std::size_t(keys.size())) {
            bindSource(section);
            section->setTimeKey(keys[int(i)], unit, stateCondition, m_filterCondition);
            // Leaves the section sorted with dynamic sorting on.
            section->setSortMode(m_sortMode, currentOrder());
        } else {
            unbindSurplus(i);
        }
    }
    // addTimeSection reads the unit and the condition when a material of a new period arrives, and
    // the group mode decides which kind of section the slots work on.
    m_timeUnit = unit;
    m_groupMode = 0;
    m_stateCondition = stateCondition;
    return true;
}

bool ProxyModelManager::groupByColorTag(int stateCondition)
{
    if (!m_materialModel)
        return false;
    QVector<int> tags = m_materialModel->colorTagsInUse();
    if (tags.isEmpty())
        return false;
    const bool ascending = m_colorTagSortOrder == 0;
    // Tags go by colorTagRank, not by their numeric value. addColorTagSection places a later tag
    // by rank too, so both have to agree on the direction.
    std::stable_sort(tags.begin(), tags.end(), [ascending](int a, int b) {
        return ascending ? colorTagRank(a) < colorTagRank(b) : colorTagRank(a) > colorTagRank(b);
    });
    while (m_sectionProxies.size() < std::size_t(tags.size()))
        m_sectionProxies.push_back(new MaterialSortFilterProxyModel(this));
    for (std::size_t i = 0; i < m_sectionProxies.size(); ++i) {
        MaterialSortFilterProxyModel* section = m_sectionProxies[i];
        if (i < std::size_t(tags.size())) {
            bindSource(section);
            section->setColorTagGroup(tags[int(i)], stateCondition, m_filterCondition);
            // Leaves the section sorted with dynamic sorting on.
            section->setSortMode(m_sortMode, currentOrder());
        } else {
            unbindSurplus(i);
        }
    }
    // From here on insertions, removals and tag changes work on colour sections, and
    // onMaterialsDateChanged returns at once.
    m_groupMode = 1;
    m_stateCondition = stateCondition;
    return true;
}

void ProxyModelManager::setFilterCondition(const FilterStateData& filter)
{
    // Kept as well as passed on, because sections created later are given this copy.
    m_filterCondition = filter;
    for (MaterialSortFilterProxyModel* section : m_sectionProxies)
        section->setFilterCondition(filter);
}

void ProxyModelManager::setSortMode(int mode, int order)
{
    m_sortMode = mode;
    // Modes 0, 1 and 3 store the order in a member of their own, which currentOrder reads back
    // when sections are regrouped or sorted again.
    if (mode == 0)
        m_timeSortOrder = order;
    else if (mode == 1)
        m_colorTagSortOrder = order;
    else if (mode == 3)
        m_nameSortOrder = order;
    for (MaterialSortFilterProxyModel* section : m_sectionProxies)
        section->setSortMode(mode, order);
}

void ProxyModelManager::applySortMode()
{
    for (MaterialSortFilterProxyModel* section : m_sectionProxies)
        section->setSortMode(m_sortMode, currentOrder());
}

void ProxyModelManager::setSortOrder(int order)
{
    // Moves whole sections; the rows inside them keep their order. The sort is stable, so sections
    // that compare equal keep their places.
    const bool ascending = order == 0;
    if (m_groupMode == 1) {
        std::stable_sort(m_sectionProxies.begin(), m_sectionProxies.end(),
                         [ascending](const MaterialSortFilterProxyModel* a, const MaterialSortFilterProxyModel* b) {
                             const int ra = colorTagRank(a->groupColorTag());
                             const int rb = colorTagRank(b->groupColorTag());
                             return ascending ? ra < rb : ra > rb;
                         });
    } else {
        std::stable_sort(m_sectionProxies.begin(), m_sectionProxies.end(),
                         [ascending](const MaterialSortFilterProxyModel* a, const MaterialSortFilterProxyModel* b) {
                             const QString ta = a->displayText();
                             const QString tb = b->displayText();
                             return ascending ? ta < tb : ta > tb;
                         });
    }
}

int ProxyModelManager::totalRowCount() const
{
    // Counts rows after filtering; a surplus section has no source and adds 0.
    int total = 0;
    for (const MaterialSortFilterProxyModel* section : m_sectionProxies)
        total += section->rowCount();
    return total;
}

bool ProxyModelManager::isEmpty() const
{
    // Also true without any section, since all_of accepts an empty range.
    return std::all_of(m_sectionProxies.begin(), m_sectionProxies.end(),
                       [](const MaterialSortFilterProxyModel* section) { return section->rowCount() == 0; });
}

int ProxyModelManager::addTimeSection(const QDateTime& date)
{
    auto make = [this, &date]() {
        MaterialSortFilterProxyModel* section = newSection();
        section->setTimeGroup(date, m_timeUnit, m_stateCondition, m_filterCondition);
        section->setDynamicSortFilter(true);
        return section;
    };
    // The factor lets one test serve both directions. It needs timeKeyDifference to be positive
    // for a section later than the date: ascending, with year sections 2019 and 2021 and a date in
    // 2020, the first difference is negative and the second positive, so the new section goes in
    // before 2021.
    const int s = m_timeSortOrder == 0 ? 1 : -1;
    for (auto it = m_sectionProxies.begin(); it != m_sectionProxies.end(); ++it) {
        const int d = (*it)->timeKeyDifference(date);
        if (d == 0)
            return 0;
        if (d * s > 0) {
            // The insertion invalidates the iterator, so the loop has to be left at once.
            m_sectionProxies.insert(it, make());
            return 1;
        }
    }
    // No section belongs after the new one, so it goes last; an empty vector ends up here too.
    m_sectionProxies.push_back(make());
    return 1;
}

void ProxyModelManager::refreshColorSection(MaterialSortFilterProxyModel* section, int tag)
{
    // Setting the same tag again makes the proxy refilter, so a re-tagged material enters or
    // leaves the section.
    section->setColorTagGroup(tag, m_stateCondition, m_filterCondition);
}

int ProxyModelManager::addColorTagSection(int tag)
{
    auto make = [this, tag]() {
        MaterialSortFilterProxyModel* section = newSection();
        section->setColorTagGroup(tag, m_stateCondition, m_filterCondition);
        section->setDynamicSortFilter(true);
        return section;
    };
    const int s = m_colorTagSortOrder == 0 ? 1 : -1;
    for (auto it = m_sectionProxies.begin(); it != m_sectionProxies.end(); ++it) {
        const int d = (*it)->colorTagRankDifference(tag);
        if (d == 0) {
            refreshColorSection(*it, tag);
            return 0;
        }
        if (d * s > 0) {
            m_sectionProxies.insert(it, make());
            return 1;
        }
    }
    m_sectionProxies.push_back(make());
    return 1;
}

int ProxyModelManager::dropFirstEmpty(const std::function<bool(const MaterialSortFilterProxyModel*)>& ofKey)
{
    // The section leaves the vector at once but is destroyed through deleteLater: the call can
    // come from a signal of the material model, and the proxy may still be taking part in the same
    // change.
    auto it = std::find_if(m_sectionProxies.begin(), m_sectionProxies.end(), ofKey);
    if (it == m_sectionProxies.end() || (*it)->rowCount() > 0)
        return 0;
    (*it)->deleteLater();
    m_sectionProxies.erase(it);
    return 1;
}

int ProxyModelManager::dropEmptyTimeSection(const QDateTime& date)
{
    return dropFirstEmpty([&date](const MaterialSortFilterProxyModel* s) { return s->timeKeyDifference(date) == 0; });
}

int ProxyModelManager::dropEmptyColorTagSection(int tag)
{
    return dropFirstEmpty([tag](const MaterialSortFilterProxyModel* s) { return s->colorTagRankDifference(tag) == 0; });
}

void ProxyModelManager::onInsertMaterials(int startID, int endID)
{
    MaterialManager* manager = findMaterialManager();
    if (!manager || !m_materialModel || !m_materialModel->currentCollection())
        return;
    int added = 0;
    int lastDay = -1; // the day whose section the previous material found or made
    for (int row = startID; row <= endID; ++row) {
        // The range includes endID. A row without an id, or whose material the manager does not
        // know, is passed over.
        const int id = m_materialModel->idAt(row);
        const Material* material = id < 0 ? nullptr : manager->getMaterial(id);
        if (!material)
            continue;
        if (m_groupMode == 1) {
            added += addColorTagSection(material->getColorTag());
            continue;
        }
        // Materials come in runs of one day: a day's section is looked for once per run.
        const int day = shootTimeKeys(material->getShootTime()).day;
        // The day key also serves the year and month units, because materials of one day share
        // their month and year.
        if (day == lastDay)
            continue;
        lastDay = day;
        added += addTimeSection(timeOf(material));
    }
    emit signalMaterialChanged();
    // The sections there sort the new rows in as they come (dynamic sorting): only new
    // sections take their first sort. Sorting every section again cost n log n comparisons
    // per batch, and an import brings its materials in many batches.
    if (added > 0)
        applySortMode();
}

void ProxyModelManager::onMaterialAboutToDeleted(int materilID)
{
    MaterialManager* manager = findMaterialManager();
    const Material* material = manager ? manager->getMaterial(materilID) : nullptr;
    if (!material)
        return;
    // The key is read from the material itself, so the manager must still hold it when the signal
    // arrives. A section that still shows rows stays.
    const int dropped = m_groupMode == 1 ? dropEmptyColorTagSection(material->getColorTag())
                                         : dropEmptyTimeSection(timeOf(material));
    if (dropped)
        emit signalMaterialChanged();
}

void ProxyModelManager::onMaterialsDateChanged(int, time_t preTime, time_t aftTime)
{
    if (m_groupMode != 0)
        return;
    // The old period is tidied before the new one is looked up. A move from 10:00 to 11:00 on one
    // day finds its day section, as long as that shows rows, and adds none.
    dropEmptyTimeSection(QDateTime::fromTime_t(uint(uint32_t(int64_t(preTime)))));
    if (addTimeSection(QDateTime::fromTime_t(uint(uint32_t(int64_t(aftTime))))))
        emit signalMaterialChanged();
}

void ProxyModelManager::onMaterialColorTagChanged(int, ColorTag oldTag, ColorTag newTag)
{
    if (m_groupMode != 1)
        return;
    auto it = std::find_if(m_sectionProxies.begin(), m_sectionProxies.end(), [oldTag](const MaterialSortFilterProxyModel* s) {
        return s->colorTagRankDifference(oldTag) == 0;
    });
    if (it == m_sectionProxies.end())
        return;
    // The old section refilters first, so the material leaves it; then the new tag's section is
    // refreshed or made.
    refreshColorSection(*it, oldTag);
    addColorTagSection(newTag);
    emit signalMaterialChanged();
}

} // namespace Tarvik
