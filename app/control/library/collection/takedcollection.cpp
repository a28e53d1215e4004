#include "app/control/library/collection/takedcollection.h"

#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/rule.h"
#include "app/control/material/takedmaterial.h"
#include "core/app/tserver.h"
#include "core/posting/posting.h"
#include "tasks/lasterror.h"

#include <QDebug>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <mutex>
#include <type_traits>

using Tarvik::MaterialTakedManager;
using Tarvik::TakedMaterial;
using Tarvik::IRTakedMaterial;

Tarvik::MaterialTakedManager* findTakedManager()
{
    Tarvik::TServer* app = Tarvik::applicationPointer();
    return app ? app->findChild<MaterialTakedManager*>(QStringLiteral("MaterialTakedManager"),
                                                        Qt::FindDirectChildrenOnly)
               : nullptr;
}

TakedCollection::TakedCollection(int id, const std::string& name) : Collection(id, name, 0, 0, 6)
{
    static std::once_flag once;
    std::call_once(once, [] {
        qRegisterMetaType<std::string>("std::string");
        qRegisterMetaType<QVector<int>>("QVector<int>");
        qRegisterMetaType<muint32>("muint32");
    });
}

TakedCollection::~TakedCollection()
{
    for (auto& entry : m_groups)
        delete entry.second;
    m_groups.clear();
}

const std::vector<int>& TakedCollection::getMaterialIds() const
{
    static const std::vector<int> none;
    return none;
}

bool TakedCollection::releaseMaterial(MaterialTakedManager* registry, unsigned id)
{
    TakedMaterial* material = registry->getTakedMaterial(id);
    if (!material)
        return false;
    const int32_t count = material->getRefCount();
    material->setRefCount(count - 1);
    return count > 1 || registry->removeTakedMaterial(id);
}

std::size_t TakedCollection::takedIdsOf(const std::vector<MaterialGroup*>& groups)
{
    std::size_t sum = 0;
    for (const MaterialGroup* group : groups)
        if (group)
            sum += group->takedIdCount();
    return sum;
}

bool TakedCollection::roomFor(std::size_t count) const
{
    return m_takedIds.size() != std::size_t(kMaxTakedIds) && m_takedIds.size() + count <= std::size_t(kMaxTakedIds);
}

void TakedCollection::appendNew(const std::vector<int>& ids)
{
    m_takedIds.insert(m_takedIds.end(), ids.begin(), ids.end());
}

bool TakedCollection::clearMaterials()
{
    MaterialTakedManager* registry = findTakedManager();
    if (!registry)
        return false;
    bool ok = true;
    while (!m_takedIds.empty()) {
        const unsigned id = unsigned(m_takedIds.back());
        m_takedIds.pop_back();
        if (registry->getTakedMaterial(id) && !releaseMaterial(registry, id))
            ok = false;
    }
    if (m_clearedCallback)
        m_clearedCallback();
    clearMaterialGroups();
    return ok;
}

bool TakedCollection::hasModifiedMaterial() const
{
    MaterialTakedManager* registry = findTakedManager();
    if (!registry)
        return false;
    return std::any_of(m_takedIds.begin(), m_takedIds.end(),
                       [registry](int id) { return registry->isTakedMaterialModified(unsigned(id)); });
}

// ---- synchronous additions ----

bool TakedCollection::addMaterialByPath(unsigned& id, const std::string& path)
{
    MaterialTakedManager* registry = findTakedManager();
    if (!registry || m_takedIds.size() >= std::size_t(kMaxTakedIds))
        return false;
    Tarvik::takeid opened = 0;
    if (!registry->addTakedMaterialByPath(opened, path))
        return false;
    id = opened;
    m_takedIds.push_back(int(opened));
    return true;
}

bool TakedCollection::addMaterialsByPaths(std::vector<int>& ids, const std::vector<std::string>& paths)
{
    ids.clear();
    MaterialTakedManager* registry = findTakedManager();
    if (!registry || !roomFor(paths.size()))
        return false;
    std::vector<int> opened;
    if (!registry->addMaterialsTaked(opened, paths)) {
        // Entries that did open belong to no working set: released again.
        for (int id : opened)
            if (id > 0)
                registry->removeTakedMaterial(unsigned(id));
        return false;
    }
    appendNew(opened);
    ids = opened;
    return true;
}

bool TakedCollection::addMaterialsByIds(const std::vector<int>& libraryIds)
{
    if (libraryIds.empty())
        return true;
    MaterialTakedManager* registry = findTakedManager();
    if (!registry || !roomFor(libraryIds.size()))
        return false;
    std::vector<int> opened;
    if (!registry->addMaterialsTakedByIds(opened, libraryIds)) {
        for (int id : opened)
            if (id > 0)
                registry->removeTakedMaterial(unsigned(id));
        return false;
    }
    appendNew(opened);
    return true;
}

bool TakedCollection::addMaterialById(unsigned& id, int libraryId)
{
    MaterialTakedManager* registry = findTakedManager();
    if (!registry || m_takedIds.size() >= std::size_t(kMaxTakedIds))
        return false;
    Tarvik::takeid opened = 0;
    std::string path;
    if (!registry->addMaterialTakedById(opened, libraryId, path))
        return false;
    id = opened;
    m_takedIds.push_back(int(opened));
    return true;
}

bool TakedCollection::addMaterialByPathChecked(unsigned& id, const std::string& path)
{
    MaterialTakedManager* registry = findTakedManager();
    if (!registry || m_takedIds.size() >= std::size_t(kMaxTakedIds))
        return false;
    Tarvik::takeid opened = 0;
    if (!registry->addMaterialTaked(opened, path))
        return false;
    id = opened;
    m_takedIds.push_back(int(opened));
    return true;
}

bool TakedCollection::addLibraryMaterial(unsigned& id, int libraryId)
{
    MaterialTakedManager* registry = findTakedManager();
    if (!registry || m_takedIds.size() >= std::size_t(kMaxTakedIds))
        return false;
    TakedMaterial* material = registry->createTakedMaterialFromLibrary(libraryId);
    if (!material)
        return false;
    Tarvik::takeid opened = 0;
    if (!registry->insertTakedMaterial(opened, material))
        return false;
    id = opened;
    m_takedIds.push_back(int(opened));
    return true;
}

bool TakedCollection::assignTakedIds(const std::vector<int>& ids)
{
    MaterialTakedManager* registry = findTakedManager();
    if (!registry || ids.size() > std::size_t(kMaxTakedIds))
        return false;
    for (int id : ids)
        if (!registry->getTakedMaterial(unsigned(id)))
            return false;
    m_takedIds = ids;
    for (int id : ids) {
        TakedMaterial* material = registry->getTakedMaterial(unsigned(id));
        material->setRefCount(material->getRefCount() + 1);
    }
    return true;
}

// ---- groups ----

void TakedCollection::deleteAllGroups()
{
    for (auto& entry : m_groups) {
        groupDeleted(entry.second);
        delete entry.second;
    }
    m_groups.clear();
}

void TakedCollection::clearMaterialGroups()
{
    deleteAllGroups();
    emit signalRemoveAllMaterialGroup();
}

bool TakedCollection::setMaterialGroups(const std::vector<MaterialGroup*>& groups)
{
    clearMaterials();
    int key = 1;
    for (MaterialGroup* group : groups)
        registerGroup(key++, group);
    MaterialTakedManager* registry = findTakedManager();
    if (!registry || takedIdsOf(groups) > std::size_t(kMaxTakedIds))
        return false;
    for (MaterialGroup* group : groups) {
        if (!group)
            continue;
        for (unsigned id : group->getTakedIds()) {
            TakedMaterial* material = registry->getTakedMaterial(id);
            if (!material)
                return false;
            m_takedIds.push_back(int(id));
            material->setRefCount(material->getRefCount() + 1);
        }
    }
    return true;
}

MaterialGroup* TakedCollection::getMaterialGroup(int soleKey) const
{
    auto found = m_groups.find(soleKey);
    return found == m_groups.end() ? nullptr : found->second;
}

int TakedCollection::getSoleKey(const MaterialGroup* group) const
{
    for (const auto& entry : m_groups)
        if (entry.second == group)
            return entry.first;
    return 0;
}

std::vector<MaterialGroup*> TakedCollection::getPictureGroups() const
{
    std::vector<MaterialGroup*> pictures;
    for (const auto& entry : m_groups)
        if (entry.second && entry.second->getKind() == 1)
            pictures.push_back(entry.second);
    return pictures;
}

int TakedCollection::nextSoleKey() const
{
    return m_groups.empty() ? 1 : m_groups.rbegin()->first + 1;
}

bool TakedCollection::isPathInGroups(const std::string& path) const
{
    for (const auto& entry : m_groups) {
        if (!entry.second)
            continue;
        const std::vector<std::string> paths = entry.second->getFilePaths();
        if (std::find(paths.begin(), paths.end(), path) != paths.end())
            return true;
    }
    return false;
}

void TakedCollection::onRemoveMaterialGroupToCollection(int iSoleKey)
{
    auto found = m_groups.find(iSoleKey);
    if (found == m_groups.end())
        return;
    MaterialGroup* group = found->second;
    if (group)
        for (unsigned id : group->getTakedIds())
            removeTakedId(id);
    groupDeleted(group);
    delete group;
    m_groups.erase(iSoleKey);
    emit signalRemoveMaterialGroup(iSoleKey);
}

void TakedCollection::onRemoveAllMaterialGroupToCollection()
{
    clearMaterials();
}

// ---- ids and materials ----

bool TakedCollection::removeTakedId(unsigned id)
{
    auto found = std::find(m_takedIds.begin(), m_takedIds.end(), int(id));
    if (found == m_takedIds.end())
        return false;
    m_takedIds.erase(found);
    MaterialTakedManager* registry = findTakedManager();
    return registry && releaseMaterial(registry, id);
}

bool TakedCollection::removeTakedIds(const std::vector<unsigned>& ids)
{
    bool ok = true;
    for (unsigned id : ids)
        ok = removeTakedId(id) && ok;
    return ok;
}

bool TakedCollection::containsTakedId(unsigned id) const
{
    return std::find(m_takedIds.begin(), m_takedIds.end(), int(id)) != m_takedIds.end();
}

TakedMaterial* TakedCollection::getTakedMaterial(int id) const
{
    MaterialTakedManager* registry = findTakedManager();
    return registry && containsTakedId(unsigned(id)) ? registry->getTakedMaterial(unsigned(id)) : nullptr;
}

std::pair<int, TakedMaterial*> TakedCollection::getTakedMaterialEntry(int id) const
{
    MaterialTakedManager* registry = findTakedManager();
    if (!registry || !containsTakedId(unsigned(id)))
        return {1, nullptr};
    const Tarvik::TakedMaterialEntry entry = registry->getTakedMaterialEntry(unsigned(id));
    return {entry.kind, entry.material};
}

int TakedCollection::getTakedMaterialKind(unsigned id) const
{
    MaterialTakedManager* registry = findTakedManager();
    return registry && containsTakedId(id) ? registry->getMaterialKind(id) : 1;
}

unsigned TakedCollection::findTakedIdByPath(int libraryId, const std::string& path) const
{
    MaterialTakedManager* registry = findTakedManager();
    if (!registry)
        return kNoTakedId;
    const QString wanted = QFileInfo(QString::fromStdString(path)).filePath();
    for (int id : m_takedIds) {
        TakedMaterial* material = registry->getTakedMaterial(unsigned(id));
        if (!material || material->getLibraryId() != libraryId)
            continue;
        if (path.empty() || QFileInfo(QString::fromStdString(material->getFilePath())).filePath() == wanted)
            return unsigned(id);
    }
    return kNoTakedId;
}

bool TakedCollection::setMaterialRefreshParam(int libraryId, const std::string& path,
                                              const Tarvik::MateExtendData& change)
{
    const unsigned id = findTakedIdByPath(libraryId, path);
    MaterialTakedManager* registry = findTakedManager();
    TakedMaterial* material = id == kNoTakedId || !registry ? nullptr : registry->getTakedMaterial(id);
    if (!material)
        return false;
    const int kind = change.iRefreshKind;
    if (kind == 0 || kind == 1)
        material->setColorTagByName(change.colorTag.strColorName);
    if (kind == 0 || kind == 2)
        material->setTextRemark(change.textRemark);
    if (kind == 0 || kind == 4)
        material->setThermalJpegData(change.thermalPicture);
    if (!m_refreshedCallback)
        return false;
    m_refreshedCallback(id);
    return true;
}

// ---- the report set ----

TakedCollectionReport::TakedCollectionReport(const std::string& name) : TakedCollection(-7, name) {}

TakedCollectionReport::~TakedCollectionReport() = default;

void TakedCollectionReport::groupDeleted(MaterialGroup* group)
{
    for (auto it = m_appended.begin(); it != m_appended.end();)
        it = it->second == group ? m_appended.erase(it) : std::next(it);
}

bool TakedCollectionReport::resetMaterialGroups(const std::vector<MaterialGroup*>& groups)
{
    clearMaterialGroups();
    m_appended.clear();
    m_totalMaterials = 0;
    const std::size_t sum = takedIdsOf(groups);
    if (sum > std::size_t(kMaxTakedIds))
        return false;
    m_totalMaterials = int(sum);
    int key = 1;
    for (MaterialGroup* group : groups)
        registerGroup(key++, group);
    for (MaterialGroup* group : groups)
        if (group)
            for (const std::string& path : group->getFilePaths())
                addPathReference(path);
    return true;
}

bool TakedCollectionReport::appendMaterialGroups(const std::vector<MaterialGroup*>& groups)
{
    const std::size_t total = std::size_t(m_totalMaterials) + takedIdsOf(groups);
    if (total > std::size_t(kMaxTakedIds))
        return false;
    m_totalMaterials = int(total);
    const int next = nextSoleKey();
    for (std::size_t j = 0; j < groups.size(); ++j) {
        registerGroup(next + 1 + 2 * int(j), groups[j]);
        m_appended[next + 2 + 2 * int(j)] = groups[j];
    }
    for (MaterialGroup* group : groups)
        if (group)
            for (const std::string& path : group->getFilePaths())
                addPathReference(path);
    return true;
}

void TakedCollectionReport::addPathReference(const std::string& path)
{
    if (path.empty())
        return;
    auto found = m_pathUses.find(path);
    if (found == m_pathUses.end())
        m_pathUses[path] = 0;
    else
        ++found->second;
}

std::vector<MaterialGroup*> TakedCollectionReport::getAllMaterialGroups() const
{
    std::vector<MaterialGroup*> groups;
    for (const auto& entry : m_appended)
        if (entry.second)
            groups.push_back(entry.second);
    return groups;
}

ReportMaterialUrl TakedCollectionReport::getReportMaterialUrl(const QString& path) const
{
    const std::string wanted = path.toUtf8().toStdString();
    for (const auto& entry : materialGroups()) {
        const MaterialGroup* group = entry.second;
        if (!group)
            continue;
        const std::vector<std::string> paths = group->getFilePaths();
        if (paths.empty() || paths.front() != wanted)
            continue;
        const std::vector<ReportMaterialUrl> urls = group->getMaterialUrls();
        if (!urls.empty())
            return urls.front();
        break;
    }
    return ReportMaterialUrl();
}

bool TakedCollectionReport::clearMaterials()
{
    m_appended.clear();
    deleteAllGroups();
    m_pathUses.clear();
    m_totalMaterials = 0;
    return true;
}

// ---- background batches ----

struct TakedCollection::Batch
{
    int success = 0;
    int processed = 0;
    int total = 0;
};

namespace {

std::string entryPath(Tarvik::MaterialTakedManager* registry, const std::string& path)
{
    (void)registry;
    return path;
}

std::string entryPath(Tarvik::MaterialTakedManager* registry, int libraryId)
{
    return registry ? registry->getLibraryMaterialPath(libraryId) : std::string();
}

} // namespace

void TakedCollection::reportFailure(const std::string& what, const char* suffix)
{
    const std::string message = "addMaterials() error : " + what + suffix;
    qWarning().noquote() << QString::fromStdString(message);
    Quillon::setLastErrorMessage(message);
}

bool TakedCollection::batchRefused() const
{
    return !findTakedManager() || isFull();
}

std::shared_ptr<TakedCollection::Batch> TakedCollection::startBatch(std::size_t count)
{
    ++m_activeBatches;
    auto batch = std::make_shared<Batch>();
    batch->total = int(count);
    m_successCount = 0;
    m_processedCount = 0;
    return batch;
}

void TakedCollection::postStep(std::function<void(TakedCollection*)> step)
{
    QPointer<TakedCollection> self(this);
    postFreeTimeTask([self, step]() {
        if (self)
            step(self.data());
    });
}

void TakedCollection::postEndStep(const std::shared_ptr<Batch>& batch)
{
    postStep([batch](TakedCollection* set) {
        emit set->signalMaterialsBatchParseEnd(muint32(batch->success));
        emit set->signalSingleMaterialParse(muint32(batch->success));
        if (--set->m_activeBatches <= 0) {
            set->m_activeBatches = 0;
            set->m_parsing = 0;
        }
    });
}

bool TakedCollection::addMaterialFiles(const std::vector<std::string>& paths)
{
    if (batchRefused())
        return false;
    emit signalMaterialsBatchParseBegin(muint32(paths.size()));
    const std::shared_ptr<Batch> batch = startBatch(paths.size());
    const int room = std::max(0, kMaxTakedIds - int(m_takedIds.size()) - m_promised);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string path = paths[i];
        const int index = int(i);
        if (index < room) {
            ++m_promised;
            postStep([batch, index, path](TakedCollection* set) { set->runSingleStep(batch, index, path, -1); });
        } else {
            postStep([batch, index, path](TakedCollection* set) {
                set->refuseSingleStep(index, "path=" + path);
                if (++batch->processed == batch->total)
                    emit set->signalAddEnd(muint32(batch->success));
            });
        }
    }
    postEndStep(batch);
    return true;
}

bool TakedCollection::addMaterials(const std::vector<int>& libraryIds)
{
    if (batchRefused())
        return false;
    emit signalMaterialsBatchParseBegin(muint32(libraryIds.size()));
    const std::shared_ptr<Batch> batch = startBatch(libraryIds.size());
    const int room = std::max(0, kMaxTakedIds - int(m_takedIds.size()) - m_promised);
    for (std::size_t i = 0; i < libraryIds.size(); ++i) {
        const int libraryId = libraryIds[i];
        const int index = int(i);
        if (index < room) {
            ++m_promised;
            postStep([batch, index, libraryId](TakedCollection* set) {
                set->runSingleStep(batch, index, std::string(), libraryId);
            });
        } else {
            postStep([index, libraryId](TakedCollection* set) {
                set->refuseSingleStep(index, "id=" + std::to_string(libraryId));
            });
        }
    }
    postEndStep(batch);
    return true;
}

void TakedCollection::refuseSingleStep(int index, const std::string& what)
{
    m_parsing = 1;
    emit signalMaterialParseStart(muint32(index));
    reportFailure(what, " (working set full)");
    emit signalMaterialParseFinish(0, true);
}

void TakedCollection::runSingleStep(const std::shared_ptr<Batch>& batch, int index, const std::string& path,
                                   int libraryId)
{
    m_parsing = 1;
    --m_promised;
    emit signalMaterialParseStart(muint32(index));
    MaterialTakedManager* registry = findTakedManager();
    const bool byPath = libraryId < 0;
    Tarvik::takeid id = 0;
    std::string libraryPath;
    const bool ok = registry && (byPath ? registry->addMaterialTaked(id, path)
                                        : registry->addMaterialTakedById(id, libraryId, libraryPath));
    if (ok) {
        m_successCount = ++batch->success;
        m_takedIds.push_back(int(id));
        emit signalMaterialParseFinish(muint32(id), false);
    } else {
        reportFailure(byPath ? "path=" + path : "id=" + std::to_string(libraryId));
        emit signalMaterialParseFinish(0, true);
    }
    if (byPath) {
        m_processedCount = ++batch->processed;
        if (batch->processed == batch->total)
            emit signalAddEnd(muint32(batch->success));
    }
}

void TakedCollection::askRepeated(std::vector<std::string> repeated)
{
    if (!m_repeatedFileHandler)
        return;
    while (!repeated.empty()) {
        if (m_repeatedFileHandler(repeated))
            return;
        repeated.erase(repeated.begin());
    }
}

bool TakedCollection::filterRepeatedPaths(MaterialGroup* group, const std::vector<std::string>& paths)
{
    std::vector<std::string> repeated, fresh;
    for (const std::string& path : paths)
        (isPathInGroups(path) ? repeated : fresh).push_back(path);
    bool result = true;
    if (fresh.empty() && group) {
        delete group;
        result = false;
    }
    askRepeated(repeated);
    return result;
}

template <class Entry>
bool TakedCollection::addGroups(const std::vector<MaterialGroup*>& groups, const std::vector<std::vector<Entry>>& lists)
{
    if (batchRefused() || groups.empty() || groups.size() != lists.size())
        return false;
    MaterialTakedManager* registry = findTakedManager();
    int room = std::max(0, kMaxTakedIds - int(m_takedIds.size()) - m_promised);
    std::vector<std::pair<MaterialGroup*, std::vector<Entry>>> kept;
    std::vector<std::string> repeated;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        std::vector<Entry> fresh;
        for (const Entry& entry : lists[i]) {
            const std::string path = entryPath(registry, entry);
            if (isPathInGroups(path))
                repeated.push_back(path);
            else
                fresh.push_back(entry);
        }
        if (fresh.empty()) {
            delete groups[i];
            continue;
        }
        if (int(fresh.size()) > room) {
            qWarning() << "addMaterials() error : group" << int(i) << "(working set full)";
            delete groups[i];
            continue;
        }
        room -= int(fresh.size());
        kept.emplace_back(groups[i], std::move(fresh));
    }
    askRepeated(repeated);
    if (kept.empty())
        return true;
    emit signalMaterialsBatchParseBegin(muint32(kept.size()));
    const std::shared_ptr<Batch> batch = startBatch(kept.size());
    for (std::size_t j = 0; j < kept.size(); ++j) {
        const int index = int(j);
        if (!kept[j].first) {
            emit signalMaterialParseStart(muint32(index));
            continue;
        }
        m_promised += int(kept[j].second.size());
        // The group is owned by the pending step until it runs (or by nobody once the
        // working set is gone, when the holder deletes it).
        auto holder = std::make_shared<std::unique_ptr<MaterialGroup>>(kept[j].first);
        const std::vector<Entry> entries = kept[j].second;
        postStep([batch, holder, index, entries](TakedCollection* set) {
            std::vector<std::string> paths;
            std::vector<int> ids;
            if constexpr (std::is_same_v<Entry, int>)
                ids = entries;
            else
                paths = entries;
            set->runGroupStep(batch, holder->release(), index, paths, ids);
        });
    }
    postEndStep(batch);
    return true;
}

bool TakedCollection::addMaterialGroupsByPaths(const std::vector<MaterialGroup*>& groups,
                                               const std::vector<std::vector<std::string>>& paths)
{
    return addGroups(groups, paths);
}

bool TakedCollection::addMaterialGroupsByIds(const std::vector<MaterialGroup*>& groups,
                                             const std::vector<std::vector<int>>& libraryIds)
{
    return addGroups(groups, libraryIds);
}

void TakedCollection::runGroupStep(const std::shared_ptr<Batch>& batch, MaterialGroup* group, int index,
                                   const std::vector<std::string>& paths, const std::vector<int>& libraryIds)
{
    m_parsing = 1;
    MaterialTakedManager* registry = findTakedManager();
    const bool byIds = !libraryIds.empty();
    const std::size_t count = byIds ? libraryIds.size() : paths.size();
    bool ok = true;
    std::vector<unsigned> opened;
    std::vector<std::string> openedPaths;
    if (byIds)
        emit signalMaterialParseStart(muint32(index));
    for (std::size_t k = 0; k < count; ++k) {
        --m_promised;
        if (!byIds)
            emit signalMaterialParseStart(muint32(index));
        Tarvik::takeid id = 0;
        std::string path = byIds ? std::string() : paths[k];
        const bool done = registry && (byIds ? registry->addMaterialTakedById(id, libraryIds[k], path)
                                             : registry->addMaterialTaked(id, path));
        if (done) {
            m_takedIds.push_back(int(id));
            opened.push_back(id);
            openedPaths.push_back(byIds ? registry->getLibraryMaterialPath(libraryIds[k]) : path);
            if (byIds) {
                m_successCount = ++batch->success;
                emit signalMaterialParseFinish(muint32(id), false);
            }
        } else {
            ok = false;
            reportFailure(byIds ? "id=" + std::to_string(libraryIds[k]) : "path=" + path);
            if (byIds)
                emit signalMaterialParseFinish(0, true);
        }
    }
    if (!ok) {
        // The group stays out of the registry: it goes, and so do the materials it opened.
        delete group;
        for (unsigned id : opened)
            removeTakedId(id);
        return;
    }
    if (group) {
        group->setFilePaths(openedPaths);
        group->setTakedIds(opened);
    }
    if (filterRepeatedPaths(group, openedPaths)) {
        const int key = nextSoleKey();
        registerGroup(key, group);
        emit signalMaterialGroupParseFinish(key);
        if (!byIds)
            m_successCount = ++batch->success;
    }
}

// ---- parameter copies ----

namespace {

constexpr int kStandardPictureKind = 2;
constexpr int kOfflinePictureKind = 3;

IRTakedMaterial* radiometricMember(MaterialTakedManager* registry, unsigned id)
{
    TakedMaterial* material = registry ? registry->getTakedMaterial(id) : nullptr;
    if (!material)
        return nullptr;
    const int kind = material->getFileType();
    if (kind != kStandardPictureKind && kind != kOfflinePictureKind)
        return nullptr;
    return dynamic_cast<IRTakedMaterial*>(material);
}

float bounded(float value, float low, float high)
{
    if (!(value >= low)) // NaN goes to the lower bound too
        return low;
    return value > high ? high : value;
}

void boundThermalValues(Tarvik::GlobalTempParam& param)
{
    param.emissivity = bounded(param.emissivity, 0.01f, 100.0f);
    param.distance = bounded(param.distance, 0.0f, 10000.0f);
    param.ambientTemp = bounded(param.ambientTemp, -273.0f, 10000.0f);
    param.reflectedTemp = bounded(param.reflectedTemp, -273.0f, 10000.0f);
    param.humidity = bounded(param.humidity, 0.0f, 100.0f);
}

void copyThermalParams(const IRTakedMaterial& source, IRTakedMaterial& target)
{
    Tarvik::GlobalTempParam param;
    source.getGlobalTempParam(param);
    boundThermalValues(param);
    target.setGlobalTempParam(param);

    for (const auto& entry : source.getRules()) {
        if (!entry.second)
            continue;
        std::unique_ptr<Tarvik::Rule> copy(entry.second->clone());
        RuleInfo info = copy->getRuleInfo();
        info.fEmissivity = bounded(info.fEmissivity, 0.01f, 100.0f);
        info.fDistance = bounded(info.fDistance, 0.0f, 10000.0f);
        info.fReflectedTemp = bounded(info.fReflectedTemp, -273.0f, 10000.0f);
        copy->setRuleInfo(info);
        if (copy->getType() == RuleType_Global)
            target.removeRule(uint32_t(copy->getId()));
        if (target.addRule(copy.get()))
            copy.release();
    }

    target.removeAllArithmeticRules();
    if (source.getFileType() == kStandardPictureKind || target.getFileType() == kStandardPictureKind)
        return;
    for (const auto& entry : source.getArithmeticRules()) {
        if (!entry.second)
            continue;
        std::unique_ptr<Tarvik::ArithmeticRule> copy(new Tarvik::ArithmeticRule(*entry.second));
        if (target.addArithmeticRule(copy.get()))
            copy.release();
    }
}

} // namespace

bool TakedCollection::forOtherRadiometricMembers(
    unsigned sourceId, const std::function<void(const IRTakedMaterial&, IRTakedMaterial&)>& apply)
{
    if (!containsTakedId(sourceId))
        return false;
    MaterialTakedManager* registry = findTakedManager();
    IRTakedMaterial* source = radiometricMember(registry, sourceId);
    if (!source)
        return false;
    for (int id : m_takedIds) {
        IRTakedMaterial* target = unsigned(id) == sourceId ? nullptr : radiometricMember(registry, unsigned(id));
        if (target)
            apply(*source, *target);
    }
    return true;
}

bool TakedCollection::synchThermParamToAll(unsigned sourceId)
{
    return forOtherRadiometricMembers(sourceId, copyThermalParams);
}

bool TakedCollection::synchThermParam(unsigned sourceId, unsigned targetId)
{
    if (!containsTakedId(sourceId))
        return false;
    MaterialTakedManager* registry = findTakedManager();
    IRTakedMaterial* source = radiometricMember(registry, sourceId);
    IRTakedMaterial* target = radiometricMember(registry, targetId);
    if (!source || !target || source == target)
        return false;
    copyThermalParams(*source, *target);
    return true;
}

bool TakedCollection::synchImgParamToAll(unsigned sourceId)
{
    return forOtherRadiometricMembers(sourceId, [](const IRTakedMaterial& source, IRTakedMaterial& target) {
        target.setImageProcessParam(source.getImageProcessParam());
    });
}

bool TakedCollection::synchImgParam(unsigned sourceId, unsigned targetId)
{
    if (!containsTakedId(sourceId) || !containsTakedId(targetId))
        return false;
    MaterialTakedManager* registry = findTakedManager();
    IRTakedMaterial* source = radiometricMember(registry, sourceId);
    IRTakedMaterial* target = radiometricMember(registry, targetId);
    if (!source || !target || source == target)
        return false;
    target->setImageProcessParam(source->getImageProcessParam());
    return true;
}
