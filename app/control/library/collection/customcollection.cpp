#include "app/control/library/collection/customcollection.h"

#include "app/control/library/collection/allcollection.h"
#include "app/control/library/database/filemgmtdatabase.h"
#include "app/control/library/material/materialmanager.h"
#include "core/posting/posting.h"

#include <QDebug>

#include <algorithm>

namespace {

QString idListText(const std::vector<int>& ids)
{
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

} // namespace

CustomPowerLossDelegate::CustomPowerLossDelegate(CustomCollection* collection) : ICollectionDelegate(collection) {}

bool CustomPowerLossDelegate::addMaterials(const std::vector<int>& ids)
{
    if (ids.empty())
        return false;
    MaterialManager* manager = materialManagerOrWarn();
    if (!manager)
        return false;
    for (int id : ids) {
        // An id without a Material has no place in the order: never a run key.
        if (!hasMaterialOrWarn(manager, id))
            continue;
        int position = -1;
        if (manager->findIdInTimeSortedList(m_visible, id, 0, position))
            return false;
        if (position < 0)
            continue;
        std::vector<int>& run = m_runs[position];
        if (std::find(run.begin(), run.end(), id) != run.end()) {
            qWarning().noquote() << "addMaterials idList duplicate! " << idListText(ids);
            continue;
        }
        manager->insertIdIntoList(run, id);
    }
    std::weak_ptr<CustomPowerLossDelegate> self = shared_from_this();
    for (const auto& entry : m_runs) {
        if (entry.second.empty())
            continue;
        execOnMain([self]() {
            if (auto delegate = self.lock())
                delegate->mergePendingRun();
        });
    }
    return true;
}

void CustomPowerLossDelegate::mergePendingRun()
{
    if (m_runs.empty())
        return;
    MaterialManager* manager = materialManagerOrWarn();
    if (!manager)
        return;
    int inserted = 0;
    std::map<int, std::vector<int>> later;
    for (auto& entry : m_runs) {
        if (entry.second.empty())
            continue;
        if (inserted > 0) {
            later[entry.first + inserted] = std::move(entry.second);
            continue;
        }
        // Ids whose Material went meanwhile are dropped, so the signals announce real rows.
        std::vector<int> run;
        for (int id : entry.second) {
            if (hasMaterialOrWarn(manager, id))
                run.push_back(id);
        }
        entry.second.clear();
        if (run.empty())
            continue;
        const int key = entry.first;
        const int last = key + int(run.size()) - 1;
        emit m_collection->signalMaterialAboutToBeInserted(key, last);
        for (int id : run) {
            int index = -1;
            if (!manager->findIdInTimeSortedList(m_visible, id, std::min(key + inserted, int(m_visible.size())), index) &&
                index >= 0) {
                m_visible.insert(m_visible.begin() + index, id);
                ++inserted;
            }
            followMaterialRefresh(manager, id, m_collection);
        }
        emit m_collection->signalEndMaterialInserted(key, last);
    }
    m_runs.swap(later);
}

bool CustomPowerLossDelegate::removeMaterials(const std::vector<int>& ids)
{
    if (m_visible.empty() && m_runs.empty())
        return false;
    MaterialManager* manager = findMaterialManager();
    for (int id : ids) {
        if (removeShownId(m_visible, id, m_collection, manager))
            continue;
        // Still waiting in a run: dropped there, as its row goes too.
        for (auto& entry : m_runs) {
            auto found = std::find(entry.second.begin(), entry.second.end(), id);
            if (found != entry.second.end()) {
                entry.second.erase(found);
                break;
            }
        }
    }
    return true;
}

bool CustomPowerLossDelegate::clearMaterials()
{
    m_visible.clear();
    m_runs.clear();
    return true;
}

bool CustomPowerLossDelegate::rename(const std::string& name)
{
    return m_collection && m_collection->Collection::rename(name);
}

void CustomPowerLossDelegate::sort()
{
    sortShownIds(m_visible);
}

bool CustomPermenantDelegate::addMaterials(const std::vector<int>& ids)
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    return database && database->addCollectionMaterials(getId(), ids);
}

bool CustomPermenantDelegate::removeMaterials(const std::vector<int>& ids)
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    return database && database->deleteCollectionMaterials(getId(), ids);
}

bool CustomPermenantDelegate::clearMaterials()
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    return database && database->clearCollectionMaterials(getId());
}

bool CustomPermenantDelegate::rename(const std::string& name)
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    return database && database->renameCollection(name, getName());
}

CustomCollection::CustomCollection(int id, const std::string& name, int64_t createTime, int64_t modifyTime,
                                   const std::vector<int>& memberIds)
    : Collection(id, name, createTime, modifyTime, 5), m_powerLoss(std::make_shared<CustomPowerLossDelegate>(this)),
      m_permanent(std::make_shared<CustomPermenantDelegate>(this))
{
    std::vector<int> visible = memberIds;
    if (MaterialManager* manager = findMaterialManager())
        manager->sortIdList(visible);
    m_powerLoss->setVisibleIds(std::move(visible));
}

CustomCollection::~CustomCollection()
{
    m_permanent.reset();
    m_powerLoss.reset();
}

bool CustomCollection::addMaterials(const std::vector<int>& ids)
{
    return composeDelegates(*m_powerLoss, *m_permanent, [&ids](ICollectionDelegate& d) { return d.addMaterials(ids); });
}

bool CustomCollection::removeMaterials(const std::vector<int>& ids)
{
    return composeDelegates(*m_powerLoss, *m_permanent,
                            [&ids](ICollectionDelegate& d) { return d.removeMaterials(ids); });
}

bool CustomCollection::clearMaterials()
{
    return composeDelegates(*m_powerLoss, *m_permanent, [](ICollectionDelegate& d) { return d.clearMaterials(); });
}

bool CustomCollection::rename(const std::string& name)
{
    // The rule first (a different name, or the own name of a custom collection)...
    if (name == getName() && getType() != 5)
        return false;
    // ...then the row, and the name in memory only when the row took it.
    if (!m_permanent->rename(name))
        return false;
    setName(name);
    return true;
}

void CustomCollection::onRemanentInfoRefreshed()
{
    m_powerLoss->sort();
    emit signalMaterialOrderChanged();
}
