#include "app/control/material/materialtakedmanager.h"

#include "app/control/library/database/filemgmtdatabase.h"
#include "app/control/library/material/material.h"
#include "app/control/library/material/materialmanager.h"
#include "app/control/material/materialparsefactory.h"
#include "app/control/material/takedmaterial.h"
#include "core/app/appcontext.h"
#include "core/app/programworkerpool.h"
#include "core/app/tserver.h"
#include "core/posting/posting.h"
#include "core/settings/basesetting.h"
#include "tasks/backgroundworkgroup.h"
#include "tasks/lasterror.h"

#include <QDebug>

#include <atomic>
#include <exception>
#include <future>
#include <memory>
#include <stdexcept>

namespace Tarvik {

namespace {

constexpr int32_t kModule = 12;
constexpr int32_t kEmptyInput = 12338;
constexpr int32_t kNotMade = 12348;
constexpr int32_t kNoLibraryRecord = 12298;

void fail(const char* text)
{
    qCritical().noquote() << "[FAIL]" << text;
}

void failLibraryId(int libraryId)
{
    qCritical().noquote() << "[FAIL]"
                          << QStringLiteral("addMaterialTaked failed\uFF1Avar = %1.\n").arg(libraryId);
}

void clearLastErrorMessage()
{
    const Quillon::ErrorCode code = Quillon::lastErrorCode();
    Quillon::setLastError(code.module, code.code);
}

Material* libraryRecord(int libraryId)
{
    MaterialManager* manager = findMaterialManager();
    return manager ? manager->getMaterial(libraryId) : nullptr;
}

FileMgmtDatabase* openDatabase()
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    return database && database->isOpened() ? database : nullptr;
}

uint32_t ruleColor()
{
    return AccessibilitySetting().ruleColor();
}

// Every rule of the material coloured by the accessibility setting.
void colourRules(TakedMaterial& material)
{
    const int32_t colour = int32_t(ruleColor());
    for (const auto& entry : material.getRules()) {
        if (!entry.second)
            continue;
        RuleInfo info = entry.second->getRuleInfo();
        info.iColor = colour;
        entry.second->setRuleInfo(info);
    }
}

template <class To, class From>
void copyIds(std::vector<To>& out, const std::vector<From>& in)
{
    out.assign(in.begin(), in.end());
}

// Deletes the materials of a part that could not be completed.
void deleteAll(std::vector<TakedMaterial*>& materials)
{
    for (TakedMaterial* material : materials)
        delete material;
    materials.clear();
}

} // namespace

MaterialTakedManager::MaterialTakedManager()
{
    setObjectName(QStringLiteral("MaterialTakedManager"));
    qRegisterMetaType<takeid>("takeid");
    qRegisterMetaType<takeid>("Tarvik::takeid");
    qRegisterMetaType<TakedMaterial*>("TakedMaterial*");
    qRegisterMetaType<TakedMaterial*>("Tarvik::TakedMaterial*");
    qRegisterMetaType<const QObject*>("const QObject*");
}

MaterialTakedManager::~MaterialTakedManager()
{
    removeAllTakedMaterials();
}

std::vector<CustomFusionMatchParam> MaterialTakedManager::readAlignmentRows() const
{
    std::vector<CustomFusionMatchParam> rows;
    FileMgmtDatabase* database = openDatabase();
    if (!database || !database->getAllFusionMatchCustomParam(rows)) {
        qCritical().noquote() << "getAllFusionMatchCustomParam failed!";
        rows.clear();
    }
    return rows;
}

takeid MaterialTakedManager::getNextId() const
{
    const takeid largest = m_materials.empty() ? 0 : m_materials.rbegin()->first;
    return std::max(largest, m_lastIssued) + 1;
}

takeid MaterialTakedManager::registerMaterial(TakedMaterial* material, bool park)
{
    const takeid id = getNextId();
    material->setMaterialId(int32_t(id));
    if (park)
        material->cacheImages();
    m_materials[id] = {material->getFileType(), material};
    m_lastIssued = id;
    return id;
}

bool MaterialTakedManager::addMaterialTaked(takeid& id, const std::string& path)
{
    if (path.empty()) {
        fail("pathName is empty!\n");
        Quillon::setLastError(kModule, kEmptyInput);
        return false;
    }
    const std::vector<CustomFusionMatchParam> rows = readAlignmentRows();
    TakedMaterial* material = MaterialParseFactory().createMaterial(path, rows);
    if (!material) {
        fail("p_TakedMaterial is nullptr!\n");
        Quillon::setLastError(kModule, kNotMade);
        return false;
    }
    material->keepOriginalState();
    MaterialCapability capability;
    material->getCapability(capability);
    if (capability.byCapability1)
        colourRules(*material);
    TakedMaterialFileInfo info = material->getFileInfo();
    info.iLibraryId = 0;
    info.bySource = MaterialSource_Path;
    material->setFileInfo(info);
    material->setModified(false, false);
    id = registerMaterial(material, true);
    return true;
}

bool MaterialTakedManager::addMaterialTakedById(takeid& id, int libraryId, std::string& path)
{
    Material* record = libraryRecord(libraryId);
    if (!record) {
        Quillon::setLastError(kModule, kNoLibraryRecord);
        return false;
    }
    path = record->getFilePath();
    const std::vector<CustomFusionMatchParam> rows = readAlignmentRows();
    TakedMaterial* material = path.empty() ? nullptr : MaterialParseFactory().createMaterial(path, rows);
    if (!material) {
        fail("p_TakedMaterial is nullptr!\n");
        Quillon::setLastError(kModule, kNotMade);
        return false;
    }
    material->keepOriginalState();
    material->setLibraryId(libraryId);
    material->setFileName(record->getFileName());
    material->setModified(false, false);
    const int type = record->getType();
    FileMgmtDatabase* database = openDatabase();
    std::vector<MaterialExtendData> summaries;
    if ((type == MaterialKind_StandardPicture || type == MaterialKind_OfflinePicture) && database &&
        database->getMaterialExtendData(summaries, libraryId)) {
        const int32_t colour = int32_t(ruleColor());
        for (const auto& entry : material->getRules()) {
            if (!entry.second)
                continue;
            RuleInfo info = entry.second->getRuleInfo();
            const auto row = std::find_if(summaries.begin(), summaries.end(),
                                          [&info](const MaterialExtendData& r) { return r.rule_name == info.strName; });
            if (row != summaries.end()) {
                info.iColor = int32_t(row->rule_color);
                info.iAlarmType = row->alarm_type;
                info.fAlarmThreshold = float(row->alarm_upper_threshold / 100.0);
            } else {
                info.iColor = colour;
            }
            entry.second->setRuleInfo(info);
        }
        material->setModified(false, false);
    }
    id = registerMaterial(material, true);
    return true;
}

bool MaterialTakedManager::addMaterialsTaked(std::vector<takeid>& ids, const std::vector<std::string>& paths)
{
    ids.clear();
    if (paths.empty()) {
        fail("pathNameList is empty!\n");
        Quillon::setLastError(kModule, kEmptyInput);
        return false;
    }
    bool all = true;
    for (TakedMaterial* material : createTakedMaterialsParallel(paths)) {
        if (!material) {
            fail("addMaterialTaked failed.");
            clearLastErrorMessage();
            all = false;
            continue;
        }
        if (material->getMaterialId() != 0) {
            delete material;
            all = false;
            continue;
        }
        ids.push_back(registerMaterial(material));
    }
    return all;
}

bool MaterialTakedManager::addMaterialsTaked(std::vector<int>& ids, const std::vector<std::string>& paths)
{
    std::vector<takeid> made;
    const bool all = addMaterialsTaked(made, paths);
    copyIds(ids, made);
    return all;
}

bool MaterialTakedManager::addMaterialsTakedByIds(std::vector<takeid>& ids, const std::vector<int>& libraryIds)
{
    if (libraryIds.empty()) {
        fail("idList is empty!\n");
        Quillon::setLastError(kModule, kEmptyInput);
        return false;
    }
    bool all = true;
    for (int libraryId : libraryIds) {
        TakedMaterial* material = createTakedMaterialFromLibrary(libraryId);
        if (!material) {
            clearLastErrorMessage();
            failLibraryId(libraryId);
            all = false;
            continue;
        }
        ids.push_back(registerMaterial(material));
    }
    return all;
}

bool MaterialTakedManager::addMaterialsTakedByIds(std::vector<int>& ids, const std::vector<int>& libraryIds)
{
    std::vector<takeid> made(ids.begin(), ids.end());
    const bool all = addMaterialsTakedByIds(made, libraryIds);
    copyIds(ids, made);
    return all;
}

bool MaterialTakedManager::addMaterialsTakedSerial(std::vector<takeid>& ids, const std::vector<std::string>& paths)
{
    if (paths.empty()) {
        fail("pathNameList is empty!\n");
        Quillon::setLastError(kModule, kEmptyInput);
        return false;
    }
    bool all = true;
    for (const std::string& path : paths) {
        takeid id = 0;
        if (addMaterialTaked(id, path)) {
            ids.push_back(id);
        } else {
            fail("addMaterialTaked failed.");
            all = false;
        }
    }
    return all;
}

bool MaterialTakedManager::addMaterialsTakedSerial(std::vector<int>& ids, const std::vector<std::string>& paths)
{
    std::vector<takeid> made(ids.begin(), ids.end());
    const bool all = addMaterialsTakedSerial(made, paths);
    copyIds(ids, made);
    return all;
}

bool MaterialTakedManager::addMaterialsTakedByIdSerial(std::vector<takeid>& ids, const std::vector<int>& libraryIds)
{
    if (libraryIds.empty()) {
        fail("idList is empty!\n");
        Quillon::setLastError(kModule, kEmptyInput);
        return false;
    }
    bool all = true;
    for (int libraryId : libraryIds) {
        takeid id = 0;
        std::string path;
        if (addMaterialTakedById(id, libraryId, path)) {
            ids.push_back(id);
        } else {
            failLibraryId(libraryId);
            all = false;
        }
    }
    return all;
}

bool MaterialTakedManager::addMaterialsTakedByIdSerial(std::vector<int>& ids, const std::vector<int>& libraryIds)
{
    std::vector<takeid> made(ids.begin(), ids.end());
    const bool all = addMaterialsTakedByIdSerial(made, libraryIds);
    copyIds(ids, made);
    return all;
}

bool MaterialTakedManager::addTakedMaterialByPath(takeid& id, const std::string& path)
{
    id = takeid(-1);
    TakedMaterial* material = createTakedMaterial(path, {});
    if (!material)
        return false;
    id = registerMaterial(material);
    return true;
}

bool MaterialTakedManager::addLibraryMaterial(takeid& id, int libraryId)
{
    TakedMaterial* material = createTakedMaterialFromLibrary(libraryId);
    if (!material)
        return false;
    id = takeid(-1);
    if (insertTakedMaterial(id, material))
        return true;
    delete material;
    return false;
}

bool MaterialTakedManager::insertTakedMaterial(takeid& id, TakedMaterial* material)
{
    if (!material || material->getMaterialId() != 0)
        return false;
    id = registerMaterial(material);
    return true;
}

TakedMaterial* MaterialTakedManager::createTakedMaterial(const std::string& path,
                                                         const std::vector<CustomFusionMatchParam>& rows)
{
    if (path.empty()) {
        fail("pathName is empty!\n");
        Quillon::setLastError(kModule, kEmptyInput);
        return nullptr;
    }
    TakedMaterial* material = MaterialParseFactory().createPictureMaterial(path, rows);
    if (!material) {
        fail("p_TakedMaterial is nullptr!\n");
        Quillon::setLastError(kModule, kNotMade);
    }
    return material;
}

TakedMaterial* MaterialTakedManager::createTakedMaterialFromLibrary(int libraryId)
{
    Material* record = libraryRecord(libraryId);
    if (!record) {
        Quillon::setLastError(kModule, kNoLibraryRecord);
        return nullptr;
    }
    const std::string path = record->getFilePath();
    MaterialParseFactory factory;
    TakedMaterial* material = nullptr;
    switch (record->getType()) {
    case MaterialKind_StandardPicture:
    case MaterialKind_OfflinePicture:
    case MaterialKind_PlainPicture:
        material = factory.createMaterialOfKind(record->getType(), path, {});
        break;
    default:
        break;
    }
    if (!material)
        return nullptr;
    material->setLibraryId(libraryId);
    material->setFileName(record->getFileName());
    return material;
}

std::vector<TakedMaterial*> MaterialTakedManager::createTakedMaterialsPart(
    const std::vector<std::string>& paths, const std::vector<CustomFusionMatchParam>& rows)
{
    std::vector<TakedMaterial*> made;
    made.reserve(paths.size());
    try {
        for (const std::string& path : paths)
            made.push_back(createTakedMaterial(path, rows));
    } catch (...) {
        deleteAll(made);
        throw;
    }
    return made;
}

std::vector<TakedMaterial*> MaterialTakedManager::createTakedMaterialsParallel(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return {};
    Quillon::BackgroundWorkGroup* pool = programWorkerPool();
    const std::size_t partCount = (pool ? pool->workerCount() : 0) + 1;
    const std::vector<CustomFusionMatchParam> rows = readAlignmentRows();
    // Fewer paths than parts: one part, on the calling thread.
    if (paths.size() < partCount || !pool) {
        std::vector<TakedMaterial*> made(paths.size(), nullptr);
        for (std::size_t i = 0; i < paths.size(); ++i)
            made[i] = createGuarded(paths[i], rows);
        return made;
    }
    // Files of mixed sizes balance badly in fixed parts: every worker and the calling thread
    // take the next path until none is left; each result keeps its path's place.
    struct Batch
    {
        std::vector<std::string> paths;
        std::vector<CustomFusionMatchParam> rows;
        std::vector<TakedMaterial*> made;
        std::atomic<std::size_t> next{0};
    };
    auto batch = std::make_shared<Batch>();
    batch->paths = paths;
    batch->rows = rows;
    batch->made.assign(paths.size(), nullptr);
    auto work = [this, batch] {
        for (;;) {
            const std::size_t i = batch->next.fetch_add(1);
            if (i >= batch->paths.size())
                return;
            batch->made[i] = createGuarded(batch->paths[i], batch->rows);
        }
    };
    std::vector<std::future<void>> helpers;
    for (std::size_t k = 0; k + 1 < partCount; ++k) {
        try {
            helpers.push_back(pool->enqueueWithWait(work));
        } catch (const std::exception&) {
            break; // the group is stopping or this thread is one of its workers
        }
    }
    work();
    // Every helper is awaited before the results are read.
    for (auto& helper : helpers) {
        try {
            helper.get();
        } catch (...) {
            // A helper dropped unstarted: the calling thread has made its paths.
        }
    }
    return batch->made;
}

TakedMaterial* MaterialTakedManager::createGuarded(const std::string& path, const std::vector<CustomFusionMatchParam>& rows)
{
    try {
        return createTakedMaterial(path, rows);
    } catch (const std::exception& error) {
        qCritical().noquote() << "[FAIL]" << "material creation failed:" << error.what();
    } catch (...) {
        qCritical().noquote() << "[FAIL]" << "material creation failed.";
    }
    return nullptr;
}

std::vector<TakedMaterial*> MaterialTakedManager::createTakedMaterialsFromLibrary(const std::vector<int>& libraryIds)
{
    std::vector<TakedMaterial*> made;
    for (int libraryId : libraryIds)
        made.push_back(createTakedMaterialFromLibrary(libraryId));
    return made;
}

bool MaterialTakedManager::replaceTakedMaterial(takeid id, TakedMaterial* material)
{
    const auto it = m_materials.find(id);
    if (it == m_materials.end())
        return false;
    TakedMaterial* held = it->second.material;
    if (held) {
        held->uncacheImages();
        held->releaseImageData(1);
    }
    if (!material || material == held)
        return false;
    if (held) {
        // The task owns the old material: run or dropped, it is deleted exactly once.
        struct Pending
        {
            std::atomic<TakedMaterial*> material;
            explicit Pending(TakedMaterial* m) : material(m) {}
            ~Pending() { delete material.exchange(nullptr); }
        };
        auto pending = std::make_shared<Pending>(held);
        postDelayedTask([pending] { delete pending->material.exchange(nullptr); });
    }
    it->second.material = material;
    material->setMaterialId(int32_t(id));
    material->cacheImages();
    return true;
}

bool MaterialTakedManager::replaceTakedMaterialAndNotify(takeid id, TakedMaterial* material, const QObject* sender)
{
    if (!replaceTakedMaterial(id, material))
        return false;
    emit signalReplaceTakeMaterial(id, material, sender);
    return true;
}

bool MaterialTakedManager::setTakedMaterial(takeid id, TakedMaterial* material)
{
    const auto it = m_materials.find(id);
    if (it == m_materials.end() || !material || material == it->second.material)
        return false;
    delete it->second.material;
    it->second.material = material;
    material->setMaterialId(int32_t(id));
    return true;
}

bool MaterialTakedManager::removeTakedMaterial(takeid id)
{
    const auto it = m_materials.find(id);
    if (it == m_materials.end())
        return false;
    TakedMaterial* material = it->second.material;
    m_materials.erase(it);
    delete material;
    return true;
}

bool MaterialTakedManager::removeAllTakedMaterials()
{
    std::map<takeid, TakedMaterialEntry> held;
    held.swap(m_materials);
    for (auto& entry : held)
        delete entry.second.material;
    return true;
}

TakedMaterial* MaterialTakedManager::getTakedMaterial(takeid id) const
{
    const auto it = m_materials.find(id);
    return it == m_materials.end() ? nullptr : it->second.material;
}

TakedMaterialEntry MaterialTakedManager::getTakedMaterialEntry(takeid id) const
{
    const auto it = m_materials.find(id);
    return it == m_materials.end() ? TakedMaterialEntry{} : it->second;
}

int32_t MaterialTakedManager::getMaterialKind(takeid id) const
{
    return getTakedMaterialEntry(id).kind;
}

bool MaterialTakedManager::hasTakedMaterial(takeid id) const
{
    return m_materials.count(id) != 0;
}

bool MaterialTakedManager::isTakedMaterialModified(takeid id) const
{
    const TakedMaterial* material = getTakedMaterial(id);
    return material && material->isModified();
}

takeid MaterialTakedManager::getTakedMaterialId(const TakedMaterial* material) const
{
    if (!material)
        return 0;
    for (const auto& entry : m_materials)
        if (entry.second.material == material)
            return entry.first;
    return 0;
}

std::string MaterialTakedManager::getLibraryMaterialPath(int libraryId) const
{
    Material* record = libraryRecord(libraryId);
    if (!record) {
        Quillon::setLastError(kModule, kNoLibraryRecord);
        return {};
    }
    return record->getFilePath();
}

} // namespace Tarvik
