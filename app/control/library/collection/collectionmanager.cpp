#include "app/control/library/collection/collectionmanager.h"

#include "app/control/library/database/filemgmtdatabase.h"
#include "app/control/library/material/materialmanager.h"
#include "core/app/tserver.h"

#include <QDebug>

#include <algorithm>

CollectionManager::CollectionManager()
{
    if (Tarvik::TServer* app = Tarvik::applicationPointer())
        setParent(app);
    setObjectName(QStringLiteral("CollectionManager"));
}

CollectionManager::~CollectionManager()
{
    m_systemCollections.clear();
    m_customCollections.clear();
    // The newest first, so nothing made later outlives what it may refer to.
    while (!m_owned.empty())
        m_owned.pop_back();
}

template <class T>
T* CollectionManager::own(std::unique_ptr<T> collection)
{
    T* raw = collection.get();
    m_owned.push_back(std::move(collection));
    return raw;
}

bool CollectionManager::init()
{
    bool ok = true;
    FileMgmtDatabase* database = findFileMgmtDatabase();
    std::vector<CollectionSql> rows;
    if (!database || !database->getAllCollections(rows)) {
        qWarning() << "getAllCollections failed.";
        rows.clear();
        ok = false;
    }
    for (const CollectionSql& row : rows) {
        if (m_customCollections.count(row.name))
            continue; // the first of a name stays
        m_customCollections[row.name] = own(std::make_unique<CustomCollection>(
            row.rowid, row.name, row.create_time, row.modify_time, row.materialIds));
    }
    MaterialManager* materials = findMaterialManager();
    if (!materials) {
        qWarning() << "materialMgr is null!";
        return false;
    }
    m_systemCollections["AllCollection"] =
        own(std::make_unique<AllCollection>("AllCollection", materials->firstIdList()));
    return initTakedCollections() && ok;
}

bool CollectionManager::initTakedCollections()
{
    m_systemCollections["WorkCollection"] = own(std::make_unique<TakedCollection>(-6, "WorkCollection"));
    m_systemCollections["ReportCollection"] = own(std::make_unique<TakedCollectionReport>("ReportCollection"));
    m_systemCollections["BasicReportCollection"] = own(std::make_unique<TakedCollection>(-8, "BasicReportCollection"));
    return true;
}

Collection* CollectionManager::system(const std::string& name) const
{
    auto found = m_systemCollections.find(name);
    return found == m_systemCollections.end() ? nullptr : found->second;
}

Collection* CollectionManager::getAllCollection() const
{
    return system("AllCollection");
}

TakedCollection* CollectionManager::getWorkCollection() const
{
    return dynamic_cast<TakedCollection*>(system("WorkCollection"));
}

TakedCollection* CollectionManager::getReportCollection() const
{
    return dynamic_cast<TakedCollection*>(system("ReportCollection"));
}

TakedCollection* CollectionManager::getBasicReportCollection() const
{
    return dynamic_cast<TakedCollection*>(system("BasicReportCollection"));
}

Collection* CollectionManager::getCollection(int type, const std::string& name) const
{
    const std::map<std::string, Collection*>* map =
        type == 6 ? &m_systemCollections : type == 5 ? &m_customCollections : nullptr;
    if (!map)
        return nullptr;
    auto found = map->find(name);
    return found == map->end() ? nullptr : found->second;
}

std::vector<std::string> CollectionManager::getCustomCollectionNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : m_customCollections)
        names.push_back(entry.first);
    return names;
}

std::vector<Collection*> CollectionManager::getSystemCollectionList() const
{
    std::vector<Collection*> list;
    for (const auto& entry : m_systemCollections)
        list.push_back(entry.second);
    return list;
}

bool CollectionManager::createCustomCollection(int& id, const std::string& name)
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    if (m_customCollections.count(name) || !database)
        return false;
    if (!database->addCollection(id, name))
        return false;
    int64_t createTime = 0;
    database->getCollectionCreateTime(createTime, name);
    m_customCollections[name] = own(std::make_unique<CustomCollection>(id, name, createTime, 0, std::vector<int>()));
    return true;
}

bool CollectionManager::removeCustomCollection(const std::string& name)
{
    auto found = m_customCollections.find(name);
    if (found == m_customCollections.end())
        return false;
    // The rows first: a collection the library keeps stays in the list.
    FileMgmtDatabase* database = findFileMgmtDatabase();
    if (!database || !database->deleteCollection(name))
        return false;
    m_customCollections.erase(found);
    return true;
}

bool CollectionManager::renameCustomCollection(const std::string& newName, const std::string& currentName)
{
    auto found = m_customCollections.find(currentName);
    if (found == m_customCollections.end())
        return false;
    if (newName != currentName && m_customCollections.count(newName))
        return false;
    Collection* collection = found->second;
    if (!collection->rename(newName))
        return false;
    m_customCollections.erase(currentName);
    m_customCollections[newName] = collection;
    return true;
}

bool CollectionManager::addMaterialsToCustomCollection(const std::vector<int>& ids, const std::string& name)
{
    auto found = m_customCollections.find(name);
    return found != m_customCollections.end() && found->second->addMaterials(ids);
}

bool CollectionManager::removeFromCustomCollections(const std::vector<int>& ids)
{
    for (const auto& entry : m_customCollections) {
        const std::vector<int>& members = entry.second->getMaterialIds();
        std::vector<int> own;
        for (int id : ids)
            if (std::find(members.begin(), members.end(), id) != members.end())
                own.push_back(id);
        if (!own.empty() && !entry.second->removeMaterials(own))
            return false;
    }
    return true;
}

bool CollectionManager::removeMaterialsFromCustomCollections(const std::vector<int>& ids)
{
    return !ids.empty() && removeFromCustomCollections(ids);
}

bool CollectionManager::deleteMaterials(const std::vector<int>& ids)
{
    if (ids.empty() || !removeFromCustomCollections(ids))
        return false;
    Collection* all = getAllCollection();
    if (!all) {
        qWarning() << "allCollection is nullptr!";
        return false;
    }
    if (!all->removeMaterials(ids))
        return false;
    MaterialManager* materials = findMaterialManager();
    return materials && materials->deleteMaterials(ids);
}

CollectionManager* findCollectionManager()
{
    Tarvik::TServer* app = Tarvik::applicationPointer();
    return app ? app->findChild<CollectionManager*>(QStringLiteral("CollectionManager"), Qt::FindDirectChildrenOnly)
               : nullptr;
}
