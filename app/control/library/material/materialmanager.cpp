/*
 * Keeps the library's materials in memory and in step with their rows and files. m_materials maps
 * ids to Materials, m_names maps file names to ids, and m_firstIds and m_secondIds hold ids with
 * the newest shoot time first. loadMaterialsFromDatabase fills them from the rows, insertMaterials
 * and applyAnalyzedInfo bring in later ones, and forgetMaterials takes them out. A colour tag or
 * an annotation flag goes to the row before the Material, so a refused row leaves the Material as
 * it was. A changed shoot time posts a re-sort to the main thread, and until that has run the
 * lists may be out of order.
 */
#include "app/control/library/material/materialmanager.h"

#include "app/control/library/database/filemgmtdatabase.h"
#include "app/control/material/materialfiles.h"
#include "app/ui/settings/settingmanager.h"
#include "app/ui/settings/pathsettingitem.h"
#include "core/app/programworkerpool.h"
#include "core/app/tserver.h"
#include "core/files/boundedimage.h"
#include "core/paths/locationssetting.h"
#include "core/posting/posting.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <future>

#include <unistd.h>

namespace {

// Set by the constructor, cleared by the destructor and read by instance(). It does not own the
// manager; it is atomic so that a read from another thread gets either null or a whole pointer.
std::atomic<MaterialManager*> g_instance{nullptr};

// The part of a path after its last '/' (empty without one).
std::string nameAfterLastSlash(const std::string& path)
{
    // "/a/b/c.jpg" gives "c.jpg", while "c.jpg" alone and "/a/b/" both give an empty string.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(slash + 1);
}

// One system call on the path as stored (UTF-8), as QFileInfo::exists would answer.
bool fileExists(const std::string& path)
{
    // c_str() ends at the first NUL for the system call, so a path with one inside would be
    // answered for its shorter front part; such a path counts as not existing.
    return !path.empty() && path.find('\0') == std::string::npos && ::access(path.c_str(), F_OK) == 0;
}

} // namespace

// n parts: with at least n paths the first n - 1 take size / n consecutive paths each and
// the last the rest; fewer paths make one part.
std::vector<std::vector<std::string>> splitIntoParts(const std::vector<std::string>& paths, std::size_t n)
{
    std::vector<std::vector<std::string>> parts;
    // Covers n of 0 as well, which would otherwise divide by zero below. The result has at least
    // one part, which may be empty, so a caller may use front() without a check.
    if (n <= 1 || paths.size() < n) {
        parts.push_back(paths);
        return parts;
    }
    // 10 paths in 4 parts: each is 2, the loop makes three parts of 2 and the last takes the
    // remaining 4. The parts keep the order of the paths.
    const std::size_t each = paths.size() / n;
    auto it = paths.begin();
    for (std::size_t i = 0; i + 1 < n; ++i, it += std::ptrdiff_t(each))
        parts.emplace_back(it, it + std::ptrdiff_t(each));
    parts.emplace_back(it, paths.end());
    return parts;
}

// Whether the file lies inside the folder, both with every link resolved: a link in the
// folder that leads out of it does not count.
bool liesInside(const QString& file, const QString& folder)
{
    // canonicalFilePath() is empty for a path that does not exist, so a missing file or folder
    // answers false. The slash added to the folder keeps a neighbour out: "/lib2/a.jpg" starts
    // with "/lib" but not with "/lib/".
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalFile = QFileInfo(file).canonicalFilePath();
    return !canonicalFolder.isEmpty() && !canonicalFile.isEmpty()
        && canonicalFile.startsWith(canonicalFolder + QLatin1Char('/'));
}

// Moves the file to the user's trash. A trash that cannot be made sends the file into a
// "files" folder of the working directory: such a move is undone and counts as failed.
bool moveToTrash(const QString& path, QString* error)
{
    // The user's trash lives in the data folder, which Qt does not make itself.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    QFile file(path);
    if (!file.moveToTrash()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // After a successful move QFile names the file at its new place, so the check looks at where
    // it really went: "/x/Trash/files/a.jpg" and "/x/.Trash-1000/files/a.jpg" both pass. cdUp()
    // changes the QDir it is called on, which is why trash is a copy and filesFolder still names
    // the "files" folder for the undo below.
    const QFileInfo moved(file.fileName());
    const QDir filesFolder = moved.dir();
    QDir trash = filesFolder;
    const bool inTrash = filesFolder.dirName() == QLatin1String("files") && trash.cdUp()
        && (trash.dirName() == QLatin1String("Trash") || trash.dirName().startsWith(QLatin1String(".Trash")));
    if (inTrash)
        return true;
    const QString info = filesFolder.absoluteFilePath(QStringLiteral("../info"));
    QFile::remove(info + QLatin1Char('/') + moved.fileName() + QStringLiteral(".trashinfo"));
    // Has to come before the rmdir calls, which remove a folder only when it is empty.
    // QFile::rename does not overwrite, so something that has meanwhile appeared at the old path
    // is kept.
    QFile::rename(moved.filePath(), path);
    // The folders made for it go when nothing else is in them.
    QDir().rmdir(filesFolder.absolutePath());
    QDir().rmdir(info);
    if (error)
        *error = QStringLiteral("no trash folder");
    return false;
}

// With an application the manager becomes its direct child under the name "MaterialManager";
// findMaterialManager() depends on both the name and the parent. Without an application, a
// SettingManager or a PathSettingItem the manager still works, and the path setting signals are
// just not connected.
MaterialManager::MaterialManager()
{
    registerMaterialMetaTypes();
    setObjectName(QStringLiteral("MaterialManager"));
    if (Tarvik::TServer* app = Tarvik::applicationPointer())
        setParent(app);
    g_instance.store(this);
    Tarvik::TServer* app = Tarvik::applicationPointer();
    auto* settings =
        app ? app->findChild<Tarvik::SettingManager*>(QStringLiteral("SettingManager"), Qt::FindDirectChildrenOnly) : nullptr;
    if (auto* pathItem = settings ? qobject_cast<Tarvik::PathSettingItem*>(settings->settingItem(1)) : nullptr) {
        connect(this, &MaterialManager::signalPathSettingModifyStart, pathItem,
                &Tarvik::PathSettingItem::onPathSettingModifyStart);
        connect(this, &MaterialManager::signalPathSettingProgressStatic, pathItem,
                &Tarvik::PathSettingItem::onPathSettingProgress);
        connect(this, &MaterialManager::signalPathSettingModifyFinished, pathItem,
                &Tarvik::PathSettingItem::onPathSettingFinished);
    }
}

// The pending annotation flags are written first, while the Materials still exist. The Materials
// are deleted directly and not with deleteLater(), which would need an event loop that still runs,
// and each is disconnected first so that nothing it emits reaches a half-destroyed manager.
MaterialManager::~MaterialManager()
{
    writePendingAnnotationFlags();
    for (auto& entry : m_materials) {
        disconnect(entry.second, nullptr, this, nullptr);
        delete entry.second;
    }
    m_materials.clear();
    m_names.clear();
    MaterialManager* self = this;
    // Clears the pointer only if it still names this manager. If B was made after A, g_instance
    // holds B, and destroying A leaves it there.
    g_instance.compare_exchange_strong(self, nullptr);
}

MaterialManager* MaterialManager::instance()
{
    return g_instance.load();
}

// ---- materials and lists ----

Material* MaterialManager::newMaterial(int id, const std::string& path, int isReference)
{
    auto* material = new Material(id);
    material->setFilePath(path);
    material->setIsReference(isReference);
    auto found = m_materials.find(id);
    if (found != m_materials.end() && found->second) {
        // A second Material for an id replaces the first (rows have unique ids).
        disconnect(found->second, nullptr, this, nullptr);
        found->second->deleteLater();
    }
    m_materials[id] = material;
    // Connected after the path and the reference value are set, so these first values cannot start
    // a re-sort.
    connect(material, &Material::signalShootTimeChanged, this, &MaterialManager::onMaterialShootTimeChanged);
    return material;
}

void MaterialManager::registerMaterial(Material* material)
{
    if (!material)
        return;
    // emplace keeps an entry that is already there: when two Materials share a file name, the name
    // goes on leading to the first. The code that erases names therefore checks the id as well.
    m_names.emplace(material->getFileName(), material->getId());
    insertIdIntoList(m_firstIds, material->getId());
}

// Copies what the order depends on out of the Material, so that a sort needs one lookup per id and
// not two per comparison. An id without a Material gives a key that is not present.
MaterialManager::OrderKey MaterialManager::orderKey(int id) const
{
    OrderKey key;
    key.id = id;
    if (const Material* material = getMaterial(id)) {
        key.present = true;
        key.time = int64_t(material->getShootTime());
    }
    return key;
}

// Newest first, and for equal times the larger id first: (time 20, id 1) comes before (time 10, id
// 9), and (time 10, id 9) before (time 10, id 4). Keys that are not present come after the others,
// and two of them are equal. Because ids differ, two present keys never tie, which gives the
// binary search exactly one place for an id.
bool MaterialManager::keyBefore(const OrderKey& a, const OrderKey& b)
{
    if (!a.present)
        return false;
    if (!b.present)
        return true;
    if (a.time != b.time)
        return a.time > b.time;
    return a.id > b.id;
}

bool MaterialManager::compareByShootTime(int a, int b) const
{
    return keyBefore(orderKey(a), orderKey(b));
}

// Binary search from lo on; a negative lo counts as 0. Returns true with the index of the id, or
// false with the place where it belongs. With ids 3, 2, 1 at times 30, 20, 10 and a new id 4 at
// time 25, the middle 1 (time 20) sends the search left, the middle 0 (time 30) sends it right,
// and index becomes 1. This holds only for a list in the order of keyBefore.
bool MaterialManager::findIdInTimeSortedList(const std::vector<int>& list, int id, int lo, int& index) const
{
    const OrderKey key = orderKey(id);
    if (!key.present) {
        index = -1;
        return false;
    }
    int low = std::max(lo, 0);
    int high = int(list.size()) - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        if (list[std::size_t(middle)] == id) {
            index = middle;
            return true;
        }
        const OrderKey other = orderKey(list[std::size_t(middle)]);
        // An entry without a Material has no place in the order, so the search cannot choose a
        // side. index stays as the caller set it; the callers here start it at -1, which makes
        // insertIdIntoList give up and removeIdFromList search plainly.
        if (!other.present) {
            qWarning() << "id not found.";
            return false;
        }
        if (keyBefore(key, other))
            high = middle - 1;
        else
            low = middle + 1;
    }
    index = std::min(low, int(list.size()));
    return false;
}

// Returns the place of the id in the list. An id that the search finds is not inserted twice, its
// present index is returned, and an id without a Material gives -1 and leaves the list unchanged.
int MaterialManager::insertIdIntoList(std::vector<int>& list, int id) const
{
    int index = -1;
    if (findIdInTimeSortedList(list, id, 0, index))
        return index;
    if (index < 0 || index > int(list.size()))
        return -1;
    list.insert(list.begin() + index, id);
    return index;
}

bool MaterialManager::removeIdFromList(std::vector<int>& list, int id) const
{
    int index = -1;
    if (findIdInTimeSortedList(list, id, 0, index)) {
        list.erase(list.begin() + index);
        return true;
    }
    // A list that lost its order (a shoot time changed and the re-sort is pending) or an
    // id whose Material is gone: look it up plainly.
    auto found = std::find(list.begin(), list.end(), id);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

// Sorts in the order of keyBefore and returns how many single moves an insertion sort would have
// needed. Ids without a Material go to the end in the order they had, so the list keeps its length
// and its ids. Fewer than two ids return 0.
int64_t MaterialManager::sortIdList(std::vector<int>& list) const
{
    if (list.size() < 2)
        return 0;
    std::vector<OrderKey> keys;
    std::vector<int> missing;
    keys.reserve(list.size());
    for (int id : list) {
        OrderKey key = orderKey(id);
        if (key.present)
            keys.push_back(key);
        else
            missing.push_back(id);
    }
    // Bottom-up merge sort; a key taken from the right run moves past every key still
    // waiting in the left run (an insertion sort's single moves).
    int64_t moves = 0;
    std::vector<OrderKey> buffer(keys.size());
    for (std::size_t width = 1; width < keys.size(); width *= 2) {
        for (std::size_t start = 0; start < keys.size(); start += 2 * width) {
            const std::size_t middle = std::min(start + width, keys.size());
            const std::size_t end = std::min(start + 2 * width, keys.size());
            std::size_t left = start, right = middle, out = start;
            while (left < middle && right < end) {
                if (keyBefore(keys[right], keys[left])) {
                    // Times 10, 20, 30 have to become 30, 20, 10. In the first pass 20 passes 10
                    // (1 move), in the second 30 passes both 20 and 10 (2 moves), so the result is
                    // 3.
                    moves += int64_t(middle - left);
                    buffer[out++] = keys[right++];
                } else {
                    buffer[out++] = keys[left++];
                }
            }
            while (left < middle)
                buffer[out++] = keys[left++];
            while (right < end)
                buffer[out++] = keys[right++];
        }
        // The pass has written all of buffer, including a last run without a partner, which the
        // two loops above copy as it is. The swap makes it the input of the next pass without
        // copying.
        keys.swap(buffer);
    }
    std::size_t i = 0;
    for (const OrderKey& key : keys)
        list[i++] = key.id;
    for (int id : missing)
        list[i++] = id;
    return moves;
}

// ---- lookups ----

Material* MaterialManager::getMaterial(int id) const
{
    auto found = m_materials.find(id);
    return found == m_materials.end() ? nullptr : found->second;
}

bool MaterialManager::hasMaterial(int id) const
{
    return getMaterial(id) != nullptr;
}

// Null for an unknown name and also for a name whose id has no Material. getIdByName answers -1
// for an unknown name, but does not check that the Material exists.
Material* MaterialManager::getMaterialByName(const std::string& name) const
{
    auto found = m_names.find(name);
    return found == m_names.end() ? nullptr : getMaterial(found->second);
}

int MaterialManager::getIdByName(const std::string& name) const
{
    auto found = m_names.find(name);
    return found == m_names.end() ? -1 : found->second;
}

bool MaterialManager::containsName(const std::string& name) const
{
    return m_names.count(name) != 0;
}

// Leaves out the Materials whose reference value is 3. The ids come in the order of m_materials,
// not by shoot time.
std::vector<int> MaterialManager::getManagedMaterialIds() const
{
    std::vector<int> ids;
    for (const auto& entry : m_materials)
        if (entry.second && entry.second->getIsReference() != 3)
            ids.push_back(entry.first);
    return ids;
}

std::vector<int> MaterialManager::getIdsByColorTag(int colorTag) const
{
    std::vector<int> ids;
    for (const auto& entry : m_materials)
        if (entry.second && entry.second->getColorTag() == colorTag)
            ids.push_back(entry.first);
    return ids;
}

// ---- changes ----

bool MaterialManager::loadMaterialsFromDatabase()
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    if (!database)
        return false;
    std::vector<MaterialSql> rows;
    if (!database->getAllMaterials(rows))
        return false;
    if (rows.empty())
        return true;
    std::vector<MaterialRepairEntry> repairs;
    std::vector<MaterialSql> remarks;
    // The lists are sorted once at the end: the same order as inserting each id at its place.
    m_loading = true;
    bool ok = true;
    for (const MaterialSql& row : rows) {
        const int id = row.rowid;
        const std::string& path = row.file_dir;
        const int flag = row.material_flag;
        Material* material = newMaterial(id, path, row.is_reference);
        const bool exists = fileExists(path);
        // Flag 0 goes to the repairs in any case, flag 3 only when its file is there again. Such a
        // Material gets just its name here, taken from the path, and the rest is left to
        // analysisMaterialBroken.
        if (flag == 0 || (flag == 3 && exists)) {
            repairs.push_back({id, path, row.is_reference});
            material->setFileName(nameAfterLastSlash(path));
        } else {
            MaterialSql record;
            record.rowid = id;
            record.file_name = row.file_name;
            record.is_reference = row.is_reference;
            record.file_dir = row.file_dir;
            if (flag == 3 || exists) {
                record.type = row.type;
                record.material_flag = row.material_flag;
            } else {
                // The file is gone though the row did not say so: the row gets flag 3 and type 0
                // first, then the record. A row with flag 1 and no file thus becomes 3, and if the
                // file is back at a later load, the test above sends it to the repairs.
                if (!database->isOpened() || !database->setMaterialFlag(id, 3) || !database->setMaterialType(id, 0)) {
                    ok = false;
                    // Leaves the loop and not the method, so that the lists are still sorted and
                    // m_loading is cleared before false is returned.
                    break;
                }
                record.material_flag = 3;
                record.type = 0;
            }
            record.pixel_width = row.pixel_width;
            record.pixel_height = row.pixel_height;
            record.device_serial = row.device_serial;
            record.color = row.color;
            record.annotation_flag = row.annotation_flag;
            record.shoot_time = row.shoot_time;
            record.asset_id = row.asset_id;
            // Flag 3 at this point means that the file is missing, so there is nothing to read
            // remarks from.
            if (record.material_flag != 3 && record.annotation_flag != 4)
                remarks.push_back(record);
            material->setSqlInfo({record, QImage()});
        }
        m_names.emplace(material->getFileName(), id);
        m_firstIds.push_back(id); // row ids are unique
    }
    sortIdLists();
    m_loading = false;
    if (!ok)
        return false;
    if (!repairs.empty() && !analysisMaterialBroken(repairs))
        qWarning() << "analysisMaterialBroken failed. alarm.";
    if (!remarks.empty()) {
        if (Quillon::BackgroundWorkGroup* pool = Tarvik::programWorkerPool()) {
            QPointer<MaterialManager> self(this);
            // Reads files only; its results reach the manager on the GUI thread.
            pool->enqueue(nullptr, [self, remarks]() { readRemarksAndPost(self, remarks); });
        }
    }
    // The repairs above run with m_loading cleared and may have changed shoot times. Sorting here
    // puts the lists in order before the caller sees them, without waiting for a posted sort.
    sortIdLists();
    return true;
}

// Adds the rows first and makes Materials only when there is one new id for each path, since ids
// and paths are matched by position. The new ids are appended to what ids already holds. Names and
// lists are not touched here: an id enters m_firstIds through registerMaterial, appendIdsToList or
// setMaterialFlag with 1.
bool MaterialManager::insertMaterials(std::vector<int>& ids, const std::vector<std::string>& paths, int isReference,
                                      int collectionId)
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    if (!database)
        return false;
    std::vector<int> newIds;
    if (!database->addMaterialDirs(newIds, paths, isReference, collectionId) || newIds.size() != paths.size())
        return false;
    for (std::size_t i = 0; i < paths.size(); ++i)
        newMaterial(newIds[i], paths[i], isReference);
    ids.insert(ids.end(), newIds.begin(), newIds.end());
    return true;
}

bool MaterialManager::applyAnalyzedInfo(int id, AnalyzedMaterialInfo info)
{
    Material* material = getMaterial(id);
    if (!material)
        return false;
    // A Material that already has a name keeps it, whatever the analysis found, so the entry in
    // m_names stays right. Otherwise the found name is made unique and entered at once, so that
    // the next Material with the same name gets another one.
    const std::string current = material->getFileName();
    if (!current.empty()) {
        info.sqlInfo.file_name = current;
    } else {
        info.sqlInfo.file_name = makeUniqueName(info.sqlInfo.file_name);
        m_names[info.sqlInfo.file_name] = id;
    }
    material->setSqlInfo(info);
    return true;
}

bool MaterialManager::deleteMaterials(const std::vector<int>& ids)
{
    forgetMaterials(ids);
    FileMgmtDatabase* database = findFileMgmtDatabase();
    return database && database->deleteMaterials(ids);
}

// Takes the ids out of memory only; rows and files stay. The lists come first because their binary
// search reads the shoot time from the Material, which has to be in m_materials still.
// deleteLater() leaves the object alive until control is back in the event loop, so a caller
// further up that still holds the pointer does not lose it under its hands.
void MaterialManager::forgetMaterials(const std::vector<int>& ids)
{
    for (int id : ids) {
        removeIdFromList(m_firstIds, id);
        removeIdFromList(m_secondIds, id);
        auto found = m_materials.find(id);
        if (found == m_materials.end())
            continue;
        if (Material* material = found->second) {
            auto name = m_names.find(material->getFileName());
            // The name may belong to another Material with the same file name, and that one must
            // still be found by it.
            if (name != m_names.end() && name->second == id)
                m_names.erase(name);
            disconnect(material, nullptr, this, nullptr);
            material->deleteLater();
        }
        m_materials.erase(found);
    }
}

// Needs the Materials for their paths, so it has to run before deleteMaterials or forgetMaterials.
// All paths are collected first: one unknown id returns false before any file has moved. After
// that a failed move does not stop the others; its id goes into failed, if given.
bool MaterialManager::deleteMaterialFiles(const std::vector<int>& ids, std::vector<int>* failed)
{
    if (ids.empty())
        return false;
    std::vector<std::pair<int, QString>> files;
    for (int id : ids) {
        Material* material = getMaterial(id);
        if (!material)
            return false;
        files.emplace_back(id, QString::fromStdString(material->getFilePath()));
    }
    const QString library = LocationsSetting().managePath();
    bool all = true;
    for (const auto& [id, path] : files) {
        // A file that is already gone or lies outside the library folder is left alone and does
        // not count as a failure. Such a file stays on disk even when true is returned.
        if (!QFileInfo::exists(path) || !liesInside(path, library))
            continue;
        if (!moveToTrash(path)) {
            all = false;
            if (failed)
                failed->push_back(id);
        }
    }
    return all;
}

// Changes memory only; the rows are written by modBatchMaterialFlagInDb. Flag 1 puts the id into
// m_firstIds and makes its name known, flag 5 takes it out of both lists and frees the name while
// the Material stays reachable by id, and other flags change nothing but the Material. Unknown ids
// are skipped.
bool MaterialManager::setMaterialFlag(const std::vector<int>& ids, int flag)
{
    if (ids.empty())
        return false;
    for (int id : ids) {
        Material* material = getMaterial(id);
        if (!material)
            continue;
        if (flag == 1) {
            material->setMaterialFlag(1);
            m_names.emplace(material->getFileName(), id);
            removeIdFromList(m_secondIds, id);
            insertIdIntoList(m_firstIds, id);
        } else if (flag == 5) {
            material->setMaterialFlag(5);
            removeIdFromList(m_firstIds, id);
            auto name = m_names.find(material->getFileName());
            if (name != m_names.end() && name->second == id)
                m_names.erase(name);
            removeIdFromList(m_secondIds, id);
        } else {
            material->setMaterialFlag(flag);
        }
    }
    return true;
}

// Returns true when every known id has the new tag in row, file and Material, and also when none
// of the ids is known. On false, the ids that did not get the tag are added to notSaved, and the
// others may well have it.
bool MaterialManager::setColorTag(const std::vector<int>& ids, int colorTag, std::vector<int>* notSaved)
{
    if (ids.empty())
        return false;
    std::vector<int> known;
    std::vector<std::string> paths;
    std::map<int, int> previous;
    for (int id : ids) {
        Material* material = getMaterial(id);
        if (!material)
            continue;
        known.push_back(id);
        paths.push_back(material->getFilePath());
        previous[id] = material->getColorTag();
    }
    if (known.empty())
        return true;
    // The rows first, in one transaction: when the library refuses them no file and no
    // Material changes, so file, row and view keep agreeing.
    if (!upDateBatchMterialColorTagToDB(known, colorTag)) {
        qWarning() << "upDateBatchMterialColorTagToDB failed.";
        if (notSaved)
            notSaved->insert(notSaved->end(), known.begin(), known.end());
        return false;
    }
    // Then the files, on the workers and this thread; the call returns once every file is
    // written.
    Quillon::BackgroundWorkGroup* pool = Tarvik::programWorkerPool();
    // One part more than there are workers, because this thread writes parts.front() itself: 3
    // workers and 10 paths give parts of 2, 2, 2 and 4, and the first stays here. Without a pool
    // there is a single part, so the loop below does not run and pool is not used.
    const std::size_t workers = pool ? pool->workerCount() : 0;
    std::vector<std::vector<std::string>> parts = splitIntoParts(paths, workers + 1);
    std::vector<std::future<std::vector<std::string>>> written;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        std::vector<std::string> part = std::move(parts[i]);
        try {
            // The lambda holds a copy of the part, so the catch below still has the paths when the
            // pool refuses the work.
            written.push_back(pool->enqueueWithWait([part, colorTag]() { return writeFileColorTags(part, colorTag); }));
        } catch (const std::exception&) {
            // A stopped pool (or a call from one of its workers): this thread writes the part.
            std::promise<std::vector<std::string>> here;
            here.set_value(writeFileColorTags(part, colorTag));
            written.push_back(here.get_future());
        }
    }
    std::vector<std::string> failedFiles = writeFileColorTags(parts.front(), colorTag);
    for (std::future<std::vector<std::string>>& part : written) {
        try {
            const std::vector<std::string> failed = part.get();
            failedFiles.insert(failedFiles.end(), failed.begin(), failed.end());
        } catch (const std::exception& error) {
            qWarning() << "[FAIL]" << "colour tag files:" << error.what();
        }
    }
    // A file that kept its old tag gets its old row back (and its Material is not changed).
    std::map<int, std::vector<int>> putBack;
    for (std::size_t i = 0; i < known.size(); ++i)
        if (std::find(failedFiles.begin(), failedFiles.end(), paths[i]) != failedFiles.end())
            putBack[previous[known[i]]].push_back(known[i]);
    for (const auto& [tag, back] : putBack) {
        if (!upDateBatchMterialColorTagToDB(back, tag))
            qWarning() << "[FAIL]" << "the colour tag rows of files that kept their tag were not put back";
        if (notSaved)
            notSaved->insert(notSaved->end(), back.begin(), back.end());
    }
    for (int id : known) {
        const bool back = std::any_of(putBack.begin(), putBack.end(), [id](const auto& entry) {
            return std::find(entry.second.begin(), entry.second.end(), id) != entry.second.end();
        });
        if (!back)
            if (Material* material = getMaterial(id))
                material->setColorTag(colorTag);
    }
    return putBack.empty();
}

// Runs on workers as well as on the calling thread, so it works on paths and touches no Material.
// Returns the paths whose file should carry the tag but could not be changed.
std::vector<std::string> MaterialManager::writeFileColorTags(const std::vector<std::string>& paths, int colorTag)
{
    const std::string name = colorTagName(colorTag);
    std::vector<std::string> failed;
    for (const std::string& path : paths) {
        // Only radiometric pictures carry a tag in their file; the tag of any other file (or
        // of a file that is gone) is the row's alone.
        const int kind = Tarvik::materialFileType(path);
        if ((kind == 2 || kind == 3) && !Tarvik::modifyFileColorTag(path, name))
            failed.push_back(path);
    }
    return failed;
}

void MaterialManager::sortIdLists()
{
    ++m_sortRuns;
    sortIdList(m_firstIds);
    sortIdList(m_secondIds);
}

// Despite the name each id goes to its place by shoot time, not to the end. Ids already in the
// list or without a Material are skipped.
void MaterialManager::appendIdsToList(const std::vector<int>& ids, bool first)
{
    std::vector<int>& list = first ? m_firstIds : m_secondIds;
    for (int id : ids)
        insertIdIntoList(list, id);
}

// Writes the records as the Materials hold them now. Ids without a Material are left out of both
// vectors, which keeps present and records matched by position, and the rowid is set from the id
// so that a record cannot name another row.
bool MaterialManager::saveMaterialRows(const std::vector<int>& ids)
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    if (!database)
        return false;
    std::vector<int> present;
    std::vector<MaterialSql> records;
    for (int id : ids)
        if (Material* material = getMaterial(id)) {
            present.push_back(id);
            records.push_back(material->sqlInfo());
            records.back().rowid = id;
        }
    return database->updateMaterialsOneByOne(present, records);
}

// If "a.jpg" is taken, tries "a (2).jpg", "a (3).jpg" and so on. The number goes before the last
// dot, so "a.b.jpg" becomes "a.b (2).jpg", and a name without a dot gets it at the end. The name
// is not reserved: the caller has to enter it in m_names before asking for the next.
std::string MaterialManager::makeUniqueName(const std::string& name) const
{
    if (!containsName(name))
        return name;
    const std::size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    for (uint64_t n = 2;; ++n) {
        std::string candidate = stem + " (" + std::to_string(n) + ")" + extension;
        if (!containsName(candidate))
            return candidate;
    }
}

// ---- database forwarders ----

bool MaterialManager::setMaterialFileNameToDB(int id, const std::string& name)
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    return database && database->setMaterialFileName(id, name);
}

bool MaterialManager::upDateBatchMaterialNameToDB(const std::vector<int>& ids, const std::vector<std::string>& names)
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    return database && database->setMaterialFileNames(ids, names);
}

bool MaterialManager::upDateBatchMterialColorTagToDB(const std::vector<int>& ids, int colorTag)
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    return database && database->setMaterialsColor(ids, colorTag);
}

bool MaterialManager::modBatchMaterialFlagInDb(const std::vector<int>& ids, int flag)
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    return database && database->modBatchMaterialFlag(ids, flag);
}

bool MaterialManager::setIsReferenceBatchToDB(const std::vector<int>& ids, bool value)
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    return database && database->setIsReferenceBatch(ids, value);
}

bool MaterialManager::setMaterialDirToDB(int id, const std::string& path)
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    return database && database->setMaterialDir(id, path);
}

bool MaterialManager::setMaterialDirsToDB(const std::vector<int>& ids, const std::vector<std::string>& paths)
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    return database && database->setMaterialDirs(ids, paths);
}

bool MaterialManager::setAnnotationFlagToDB(int id, int flag)
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    return database && database->setAnnotationFlag(id, flag);
}

// ---- shoot-time order ----

void MaterialManager::onMaterialShootTimeChanged(time_t, time_t)
{
    if (m_loading)
        return; // the load sorts once at its end
    QPointer<MaterialManager> self(this);
    execOnMainLatest(std::string("MaterialManager::onMaterialShootTimeChanged"), [self]() {
        if (self)
            self->sortIdLists();
    });
}

// ---- refresh after save ----

int MaterialManager::annotationFlagOf(const Tarvik::MateExtendData& data)
{
    const bool text = !data.textRemark.strText.empty();
    const bool voice = !data.audioRemark.data.empty();
    if (text && voice)
        return AnnotationFlag_TextAndVoice;
    if (text)
        return AnnotationFlag_Text;
    if (voice)
        return AnnotationFlag_Voice;
    return AnnotationFlag_None;
}

// Brings the library up to date after a picture was saved; iRefreshKind tells what changed. Kind 0
// takes over everything, 1 the colour tag, 2 the text remark, 3 the voice remark and 4 the
// thumbnail, and any other kind counts as done. rules is used by kind 0 alone. False means that a
// step failed and the later steps were not tried.
bool MaterialManager::refreshMaterialAfterSave(const std::string& name, const Tarvik::MateExtendData& data,
                                               const std::vector<MaterialExtendData>* rules)
{
    Material* material = getMaterialByName(name);
    if (!material)
        return true; // not a library material (any more): nothing to record
    switch (data.iRefreshKind) {
    case 0:
        if (!refereshAllData(material, data, rules)) {
            qWarning() << "refereshAllData failed.";
            return false;
        }
        return true;
    case 1:
        if (!refreshColorTag(material, colorTagFromName(data.colorTag.strColorName))) {
            qWarning() << "refreshColorTag failed.";
            return false;
        }
        return true;
    case 2:
        if (!refreshTextRemarkInfo(material, data.textRemark)) {
            qWarning() << "refreshTextRemarkInfo failed.";
            return false;
        }
        // The flag is worked out from both remarks in data, not just the one that changed. With a
        // voice remark missing from data, a picture that has both would be recorded as having text
        // only.
        if (!refreshAnnotationFlag(material, data)) {
            qWarning() << "refreshAnnotationFlag failed.";
            return false;
        }
        return true;
    case 3:
        if (!refreshAudioRemarkInfo(material, data.audioRemark)) {
            qWarning() << "refreshAudioRemarkInfo failed.";
            return false;
        }
        if (!refreshAnnotationFlag(material, data)) {
            qWarning() << "refreshAnnotationFlag failed.";
            return false;
        }
        return true;
    case 4: {
        QImage image;
        const std::vector<uint8_t>& bytes = data.thermalPicture.vecData;
        if (!bytes.empty())
            Tarvik::loadBoundedImage(image, bytes.data(), bytes.size());
        return refreshThumbnail(material, image);
    }
    default:
        return true;
    }
}

bool MaterialManager::refereshAllData(Material* material, const Tarvik::MateExtendData& data,
                                      const std::vector<MaterialExtendData>* rules)
{
    if (!material)
        return false;
    AnalyzedMaterialInfo q;
    q.sqlInfo = material->sqlInfo();
    q.sqlInfo.color = colorTagFromName(data.colorTag.strColorName);
    q.sqlInfo.annotation_flag = annotationFlagOf(data);
    if (q.sqlInfo.annotation_flag == AnnotationFlag_Text || q.sqlInfo.annotation_flag == AnnotationFlag_TextAndVoice)
        q.sqlInfo.textRemark = data.textRemark;
    if (q.sqlInfo.annotation_flag == AnnotationFlag_Voice || q.sqlInfo.annotation_flag == AnnotationFlag_TextAndVoice)
        q.sqlInfo.featureFlags = data.audioRemark;
    const std::vector<uint8_t>& bytes = data.thermalPicture.vecData;
    if (!bytes.empty())
        Tarvik::loadBoundedImage(q.thumbnail, bytes.data(), bytes.size());
    // A picture that is empty or did not decode has width and height 0. With 640 x 480 stored, q
    // then carries 0 x 0 while the record for the row is set back to 640 x 480 below.
    q.sqlInfo.pixel_width = q.thumbnail.width();
    q.sqlInfo.pixel_height = q.thumbnail.height();
    // The row gets the record as the Material will hold it (a picture that did not decode
    // keeps the stored size), before the Material takes it: a row the library refused leaves
    // the Material as the row is, and the caller puts the saved file back.
    MaterialSql record = q.sqlInfo;
    if (record.pixel_width == 0 || record.pixel_height == 0) {
        record.pixel_width = material->sqlInfo().pixel_width;
        record.pixel_height = material->sqlInfo().pixel_height;
    }
    record.rowid = material->getId();
    FileMgmtDatabase* database = findFileMgmtDatabase();
    // With rules, the record and the rules are handed to the database in one call, so a single
    // result decides whether the Material changes.
    const bool written = database && (rules ? database->updateSavedMaterial(record, *rules) : database->updateMaterials({record}));
    if (!written)
        return false;
    material->setSqlInfo(q);
    return true;
}

bool MaterialManager::refreshColorTag(Material* material, int colorTag)
{
    if (!material)
        return false;
    // An unchanged tag ends here, which spares the saved file another write: setColorTag would
    // write the row and the file again.
    if (material->getColorTag() == colorTag)
        return true;
    return setColorTag({material->getId()}, colorTag);
}

bool MaterialManager::refreshTextRemarkInfo(Material* material, const Tarvik::TextRemarkInfo& remark)
{
    if (!material)
        return false;
    material->setTextRemark(remark);
    return true;
}

bool MaterialManager::refreshAudioRemarkInfo(Material* material, const FeatureFlags& flags)
{
    if (!material)
        return false;
    material->setVoiceRemark(flags);
    return true;
}

bool MaterialManager::refreshAnnotationFlag(Material* material, const Tarvik::MateExtendData& data)
{
    if (!material)
        return false;
    const int flag = annotationFlagOf(data);
    if (material->getAnnotationFlag() == flag)
        return true;
    return setAnnotationFlag(material->getId(), flag);
}

bool MaterialManager::setAnnotationFlag(int id, int flag)
{
    Material* material = getMaterial(id);
    if (!material)
        return false;
    // The row first: the Material shows what the library holds.
    if (!setAnnotationFlagToDB(id, flag)) {
        qWarning() << "id:" << id << "anotationFlag:" << flag;
        return false;
    }
    material->setAnnotationFlag(flag);
    return true;
}

bool MaterialManager::refreshThumbnail(Material* material, const QImage& image)
{
    if (material)
        material->setThumbnailImage(image);
    return true;
}

// Finds the manager by object name among the direct children of the application, where instance()
// reads the stored pointer. Null without an application, or when the manager was made before there
// was one and so has no parent.
MaterialManager* findMaterialManager()
{
    Tarvik::TServer* app = Tarvik::applicationPointer();
    return app ? app->findChild<MaterialManager*>(QStringLiteral("MaterialManager"), Qt::FindDirectChildrenOnly)
               : nullptr;
}
