#include "app/control/library/collection/allcollection.h"

#include "app/control/library/material/materialmanager.h"
#include "core/posting/posting.h"

#include <QDebug>

#include <algorithm>

void followMaterialRefresh(MaterialManager* manager, int id, Collection* collection)
{
    if (Material* material = manager ? manager->getMaterial(id) : nullptr)
        QObject::connect(material, &Material::signalRemanentInfoRefreshed, collection,
                         &Collection::onRemanentInfoRefreshed, Qt::UniqueConnection);
}

bool removeShownId(std::vector<int>& shown, int id, Collection* collection, MaterialManager* manager)
{
    if (std::find(shown.begin(), shown.end(), id) == shown.end())
        return false;
    emit collection->signalMaterialAboutToBeRemoved(id);
    if (!manager || !manager->removeIdFromList(shown, id))
        shown.erase(std::find(shown.begin(), shown.end(), id));
    emit collection->signalEndMaterialRemoved(id);
    return true;
}

MaterialManager* materialManagerOrWarn()
{
    MaterialManager* manager = findMaterialManager();
    if (!manager)
        qWarning() << "material manager nullptr! :";
    return manager;
}

bool hasMaterialOrWarn(MaterialManager* manager, int id)
{
    if (manager->hasMaterial(id))
        return true;
    qWarning() << "material nullptr! :" << id;
    return false;
}

void sortShownIds(std::vector<int>& shown)
{
    if (MaterialManager* manager = findMaterialManager())
        manager->sortIdList(shown);
}

AllPowerLossDelegate::AllPowerLossDelegate(AllCollection* collection) : ICollectionDelegate(collection) {}

bool AllPowerLossDelegate::addMaterials(const std::vector<int>& ids)
{
    if (ids.empty())
        return false;
    MaterialManager* manager = materialManagerOrWarn();
    if (!manager)
        return false;
    for (int id : ids) {
        // An id without a Material has no place in the order: never staged.
        if (!hasMaterialOrWarn(manager, id))
            continue;
        int index = -1;
        if (manager->findIdInTimeSortedList(m_visible, id, 0, index) ||
            manager->findIdInTimeSortedList(m_pending, id, 0, index))
            return false;
        manager->insertIdIntoList(m_pending, id);
    }
    std::weak_ptr<AllPowerLossDelegate> self = shared_from_this();
    execOnMainLatest("AllPowerLossDelegate::mergePendingIds:" + std::to_string(reinterpret_cast<uintptr_t>(this)),
                     [self]() {
                         if (auto delegate = self.lock())
                             delegate->mergePendingIds();
                     });
    return true;
}

void AllPowerLossDelegate::mergePendingIds()
{
    if (m_pending.empty())
        return;
    MaterialManager* manager = materialManagerOrWarn();
    if (!manager)
        return;
    // Ids whose Material went meanwhile are dropped, so the runs announce only real rows.
    std::vector<int> pending;
    pending.reserve(m_pending.size());
    for (int id : m_pending) {
        if (hasMaterialOrWarn(manager, id))
            pending.push_back(id);
    }
    m_pending.clear();
    manager->sortIdList(pending);
    std::vector<int> run;
    int position = 0;
    for (int id : pending) {
        int index = -1;
        if (manager->findIdInTimeSortedList(m_visible, id, position, index))
            continue;
        if (index < 0)
            continue;
        if (index != position) {
            insertRun(run, position, manager);
            position = index + int(run.size());
            run.clear();
        }
        run.push_back(id);
    }
    insertRun(run, position, manager);
}

void AllPowerLossDelegate::insertRun(const std::vector<int>& run, int position, MaterialManager* manager)
{
    if (run.empty())
        return;
    const int last = position + int(run.size()) - 1;
    emit m_collection->signalMaterialAboutToBeInserted(position, last);
    int from = position;
    for (int id : run) {
        int index = -1;
        if (!manager->findIdInTimeSortedList(m_visible, id, from, index) && index >= 0) {
            m_visible.insert(m_visible.begin() + index, id);
            from = index + 1;
        }
        followMaterialRefresh(manager, id, m_collection);
    }
    emit m_collection->signalEndMaterialInserted(position, last);
}

bool AllPowerLossDelegate::removeMaterials(const std::vector<int>& ids)
{
    if (ids.empty() || (m_visible.empty() && m_pending.empty()))
        return false;
    MaterialManager* manager = findMaterialManager();
    for (int id : ids) {
        if (removeShownId(m_visible, id, m_collection, manager))
            continue;
        auto pending = std::find(m_pending.begin(), m_pending.end(), id);
        if (pending != m_pending.end())
            m_pending.erase(pending);
    }
    return true;
}

bool AllPowerLossDelegate::clearMaterials()
{
    m_visible.clear();
    m_pending.clear();
    return true;
}

void AllPowerLossDelegate::sort()
{
    sortShownIds(m_visible);
}

AllCollection::AllCollection(const std::string& name, const std::vector<int>& ids)
    : Collection(-2, name, 0, 0, 1), m_powerLoss(std::make_shared<AllPowerLossDelegate>(this)),
      m_permanent(std::make_shared<AllPermenantDelegate>(this))
{
    MaterialManager* manager = findMaterialManager();
    std::vector<int> visible = ids;
    if (manager)
        manager->sortIdList(visible);
    m_powerLoss->setVisibleIds(std::move(visible));
    for (int id : ids)
        followMaterialRefresh(manager, id, this);
}

AllCollection::~AllCollection()
{
    m_permanent.reset();
    m_powerLoss.reset();
}

bool AllCollection::clearMaterials()
{
    return composeDelegates(*m_powerLoss, *m_permanent, [](ICollectionDelegate& d) { return d.clearMaterials(); });
}

void AllCollection::onRemanentInfoRefreshed()
{
    m_powerLoss->sort();
    emit signalMaterialOrderChanged();
}
