// The library's files: time-stamped names, the import into the library folder, display
// names and paths, the relocation of the library folder, the repair of incomplete rows and
// the remarks read from the files at start-up.
#include "app/control/library/material/materialmanager.h"

#include "app/control/library/database/filemgmtdatabase.h"
#include "app/control/material/materialfiles.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "core/posting/posting.h"
#include "rimage/OndraJPEG.h"
#include "tasks/backgroundworkgroup.h"
#include "tasks/lasterror.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <future>
#include <memory>
#include <set>
#include <shared_mutex>

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::mutex g_clockMutex;
std::function<QDateTime()> g_clock;

QDateTime now()
{
    std::lock_guard<std::mutex> lock(g_clockMutex);
    return g_clock ? g_clock() : QDateTime::currentDateTime();
}

// Stem and extension of the part after the last '/'; the folder part stays with the stem.
std::pair<std::string, std::string> splitExtension(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {path, std::string()};
    return {path.substr(0, dot), path.substr(dot)};
}

std::string fileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::atomic<bool> g_parallelRepairReads{true};

// Copies source to target, which must not exist yet. The copy is made as an unnamed file in
// the target's folder and given its name only once complete, so a kill never leaves a part
// copy under the name; an existing target is never replaced. durable flushes the copy to
// disk before it is named (for a move, whose source is removed afterwards); a plain copy
// keeps its source, so it skips the flush. Without unnamed files (some file systems)
// QFile::copy does the work.
bool copyNewFile(const std::string& source, const std::string& target, bool durable)
{
    const std::size_t slash = target.rfind('/');
    if (source.empty() || slash == std::string::npos || source.find('\0') != std::string::npos ||
        target.find('\0') != std::string::npos)
        return QFile::copy(QString::fromStdString(source), QString::fromStdString(target));
    const std::string folder = slash == 0 ? std::string("/") : target.substr(0, slash);
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat info = {};
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(in);
        return false;
    }
    const int out = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, info.st_mode & 0777);
    if (out < 0) {
        ::close(in);
        return QFile::copy(QString::fromStdString(source), QString::fromStdString(target));
    }
    bool ok = true;
    off_t offset = 0;
    while (ok && offset < info.st_size) {
        const ssize_t sent = ::sendfile(out, in, &offset, std::size_t(info.st_size - offset));
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent == 0)
            break; // shrunk since fstat: the copy ends where the file ends
        ok = sent > 0;
    }
    ::close(in);
    ok = ok && ::fchmod(out, info.st_mode & 0777) == 0;
    ok = ok && (!durable || ::fdatasync(out) == 0);
    if (ok) {
        char self[64];
        std::snprintf(self, sizeof self, "/proc/self/fd/%d", out);
        if (::linkat(AT_FDCWD, self, AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            // Without /proc the unnamed file cannot be named: the ordinary copy instead.
            const bool taken = errno == EEXIST;
            ::close(out);
            return !taken && QFile::copy(QString::fromStdString(source), QString::fromStdString(target));
        }
    }
    ::close(out);
    return ok;
}

// The file records of the repair entries, in entry order (entries without a path stay
// empty). In parallel every pool worker and the calling thread take the next entry; every
// helper is awaited before the records are read.
std::vector<AnalyzedMaterialInfo> readRepairRecords(const std::vector<MaterialRepairEntry>& entries)
{
    struct Reads
    {
        const std::vector<MaterialRepairEntry>* entries = nullptr;
        std::vector<AnalyzedMaterialInfo> records;
        std::atomic<std::size_t> next{0};
    };
    auto reads = std::make_shared<Reads>();
    reads->entries = &entries;
    reads->records.resize(entries.size());
    auto work = [reads] {
        for (;;) {
            const std::size_t i = reads->next.fetch_add(1);
            if (i >= reads->entries->size())
                return;
            const std::string& path = (*reads->entries)[i].path;
            if (!path.empty())
                Tarvik::readPictureFileInfo(reads->records[i], path);
        }
    };
    std::vector<std::future<void>> helpers;
    Tarvik::TServer* app = Tarvik::applicationPointer();
    AppContext* context = app ? app->context() : nullptr;
    if (g_parallelRepairReads.load() && context && entries.size() > 1) {
        Quillon::BackgroundWorkGroup& pool = context->workerPool;
        const std::size_t helpersWanted = std::min<std::size_t>(pool.workerCount(), entries.size() - 1);
        for (std::size_t k = 0; k < helpersWanted; ++k) {
            try {
                helpers.push_back(pool.enqueueWithWait(work));
            } catch (const std::exception&) {
                break; // the pool is stopping: this thread reads the rest
            }
        }
    }
    work();
    for (auto& helper : helpers) {
        try {
            helper.get();
        } catch (...) {
            // A helper dropped unstarted: the calling thread has read its entries.
        }
    }
    return std::move(reads->records);
}

// One system call on the path as stored (UTF-8), as QFileInfo::exists would answer.
bool exists(const std::string& path)
{
    return !path.empty() && path.find('\0') == std::string::npos && ::access(path.c_str(), F_OK) == 0;
}

bool sameFile(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    const QFileInfo first(QString::fromStdString(a)), second(QString::fromStdString(b));
    return first.exists() && second.exists() && first.canonicalFilePath() == second.canonicalFilePath();
}

// The library folder setting as the settings store holds it now. Each thread keeps one
// settings object open: what any other settings object of this process writes is seen at
// once (they share the store), while opening one per call checks the settings files on
// disk every time, which was the larger part of importing one file. A new one is opened
// when the application's names, and so the store's file, change.
QString managePathSetting()
{
    struct Reader
    {
        QString organisation, application;
        std::unique_ptr<QSettings> settings;
    };
    thread_local Reader reader;
    const QString organisation = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    if (!reader.settings || reader.organisation != organisation || reader.application != application) {
        reader.settings = std::make_unique<QSettings>();
        reader.organisation = organisation;
        reader.application = application;
    }
    return reader.settings->value(LocationsSetting::managePathKey()).toString();
}

// The library folder without a trailing '/'; a missing one is made (LocationsSetting says
// when it cannot be).
QString libraryFolder()
{
    const QString path = managePathSetting();
    if (path.isEmpty() || !QDir(QDir::fromNativeSeparators(path)).exists())
        return LocationsSetting().ensureManagePath();
    return LocationsSetting::libraryFolderForm(path);
}

bool removeAll(const std::vector<std::string>& paths)
{
    bool ok = true;
    for (const std::string& path : paths) {
        const QString file = QString::fromStdString(path);
        if (QFileInfo::exists(file) && !QFile::remove(file))
            ok = false;
    }
    return ok;
}

// Feature-information kind of a material type: 2 -> 4, 3 -> 2, 4 -> 1, else 0.
int featureKind(int type)
{
    switch (type) {
    case 2:
        return 4;
    case 3:
        return 2;
    case 4:
        return 1;
    default:
        return 0;
    }
}

bool readTextRemark(Tarvik::TextRemarkInfo& out, const std::string& text, int type)
{
    if (type != 2 && type != 3)
        return false;
    out.iKind = 7;
    out.strText = text;
    out.iLength = int32_t(text.size());
    return out.iLength != 0;
}

bool readVoiceRemark(FeatureFlags& out, const OndraSDK::ImageFeatureInfo& feature, int type)
{
    if (type != 3)
        return false;
    FeatureFlags flags;
    if (!Tarvik::copyFeatureFlags(flags, feature))
        return false;
    out = std::move(flags);
    return true;
}

// The remarks of r's file by request kind (the annotation flag before the read).
bool readRemanentInfo(MaterialSql& r, int request)
{
    if (r.file_dir.empty())
        return false;
    QFile file(QString::fromStdString(r.file_dir));
    const qint64 size = file.size();
    if (size < 1 || uint64_t(size) > Tarvik::kMaxMaterialFileBytes || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (bytes.size() != size)
        return false;
    OndraSDK::ImageFeatureInfo feature;
    if (!OndraSDK::getImageFeatureInfo(
            feature,
            OndraSDK::BareBlock(reinterpret_cast<const uint8_t*>(bytes.constData()), std::size_t(bytes.size())),
            OndraSDK::FileType(featureKind(r.type)))) {
        Quillon::setLastError(12, OndraSDK::OndraJPEG::lastError());
        return false;
    }
    switch (request) {
    case 0: {
        const bool text = readTextRemark(r.textRemark, feature.textRemark, r.type);
        const bool voice = readVoiceRemark(r.featureFlags, feature, r.type);
        r.annotation_flag = text && voice ? 3 : text ? 1 : voice ? 2 : 4;
        return true;
    }
    case 1:
        return readTextRemark(r.textRemark, feature.textRemark, r.type);
    case 2:
        return readVoiceRemark(r.featureFlags, feature, r.type);
    case 3:
        return readVoiceRemark(r.featureFlags, feature, r.type) && readTextRemark(r.textRemark, feature.textRemark, r.type);
    default:
        return false;
    }
}

} // namespace

void setTimestampClock(std::function<QDateTime()> clock)
{
    std::lock_guard<std::mutex> lock(g_clockMutex);
    g_clock = std::move(clock);
}

std::string makeTimestampedFileName(const std::string& path)
{
    if (path.empty())
        return std::string();
    const auto [stem, extension] = splitExtension(path);
    return stem + now().toString(QStringLiteral("yyyyMMddhhmmss")).toStdString() + extension;
}

std::string freeTargetName(const std::string& target, const std::string& source)
{
    if (!exists(target) || (!source.empty() && sameFile(target, source)))
        return target;
    const std::string stamped = makeTimestampedFileName(target);
    if (!exists(stamped))
        return stamped;
    const auto [stem, extension] = splitExtension(stamped);
    for (int n = 2; n <= 1000; ++n) {
        const std::string candidate = stem + " (" + std::to_string(n) + ")" + extension;
        if (!exists(candidate))
            return candidate;
    }
    return std::string();
}

// Whether the two files hold the same bytes (both readable, compared a block at a time).
bool sameContent(const std::string& a, const std::string& b)
{
    QFile first(QString::fromStdString(a)), second(QString::fromStdString(b));
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size())
        return false;
    constexpr qint64 block = 1 << 20;
    while (!first.atEnd()) {
        const QByteArray x = first.read(block);
        if (x.isEmpty() || x != second.read(block))
            return false;
    }
    return true;
}

std::shared_mutex& libraryFolderMutex()
{
    static std::shared_mutex mutex;
    return mutex;
}

// ---- import ----

bool MaterialManager::importMaterialFiles(const std::vector<int>& ids, const std::vector<std::string>& paths, int mode)
{
    const std::string folder = libraryFolder().toStdString();
    std::lock_guard<std::mutex> lock(m_mutex);
    for (std::size_t i = 0; i < ids.size() && i < paths.size(); ++i) {
        const std::string& source = paths[i];
        const std::string target = folder.empty() ? std::string() : freeTargetName(folder + "/" + fileNameOf(source));
        if (target.empty())
            continue;
        if (!copyNewFile(source, target, mode == 2))
            continue;
        m_importResults[ids[i]] = ImportResult{target, source, mode};
    }
    QPointer<MaterialManager> self(this);
    execOnMainLatest(
        std::string("MaterialManager::importMaterialFiles"),
        [self]() {
            if (self)
                self->finishImport();
        },
        true);
    return true;
}

void MaterialManager::finishImport()
{
    std::map<int, ImportResult> results;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        results.swap(m_importResults);
    }
    if (results.empty())
        return;
    std::vector<int> ids;
    std::vector<std::string> targets;
    std::vector<std::string> moved;
    for (const auto& entry : results) {
        ids.push_back(entry.first);
        targets.push_back(entry.second.target);
        if (entry.second.mode == 2)
            moved.push_back(entry.second.source);
    }
    if (!modBatchMaterialDir(ids, targets)) {
        qWarning() << "modBatchMaterialDir failed.";
        for (const std::string& source : moved)
            qWarning() << "[FAIL] source kept:" << source.c_str();
        // The rows still name the sources: the copies no row names go.
        removeAll(targets);
        FileMgmtDatabase* database = findFileMgmtDatabase();
        emit signalLibraryWriteFailed(int(WriteKind::ImportedFiles), int(ids.size()),
                                      database ? database->lastWriteError() : QString());
        return;
    }
    // The rows name the copies: the moved sources can go.
    removeAll(moved);
}

bool MaterialManager::copyIntoLibraryFolder(const std::string& source, bool durable, std::string& target)
{
    // The library folder is not moved while files go into it; several copies may go at once.
    std::shared_lock<std::shared_mutex> folderLock(libraryFolderMutex());
    const std::string folder = libraryFolder().toStdString();
    // A copy running beside this one may take the free name first (the copy never replaces a
    // file): then the next free name is tried.
    for (int attempt = 0; attempt < 8 && !folder.empty(); ++attempt) {
        target = freeTargetName(folder + "/" + fileNameOf(source));
        if (target.empty())
            break;
        if (copyNewFile(source, target, durable))
            return true;
        if (!exists(target))
            break;
    }
    target.clear();
    return false;
}

bool MaterialManager::commitImportedMaterials(const std::vector<MaterialSql>& records,
                                              const std::vector<std::string>& movedSources,
                                              const std::function<void()>& afterCommit)
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    if (records.empty() || !database || !database->commitMaterials(records))
        return false;
    for (const MaterialSql& record : records)
        if (Material* material = getMaterial(record.rowid))
            material->setFilePath(record.file_dir);
    if (afterCommit)
        afterCommit();
    // The rows name the copies: the moved sources can go.
    removeAll(movedSources);
    return true;
}

bool MaterialManager::rollbackReservedMaterials(const std::vector<int>& ids)
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    std::vector<int> removed;
    if (ids.empty() || !database || !database->removeReservedMaterials(ids, &removed))
        return false;
    forgetMaterials(removed);
    return true;
}

// ---- names and paths ----

bool MaterialManager::isValidMaterialName(const std::string& name)
{
    const QString trimmed = QString::fromStdString(name).trimmed();
    return !trimmed.isEmpty() && trimmed != QLatin1String(".") && trimmed != QLatin1String("..") &&
           name.find('/') == std::string::npos && name.find('\0') == std::string::npos && name.size() <= 255;
}

bool MaterialManager::renameMaterial(const std::string& oldName, const std::string& newName)
{
    // A display name never leaves the library folder or names no file at all.
    if (!isValidMaterialName(newName) || containsName(newName) || newName == oldName || !containsName(oldName))
        return false;
    const int id = getIdByName(oldName);
    Material* material = getMaterial(id);
    if (!material)
        return false;
    const std::string name = makeUniqueName(newName);
    // The row first: a name the library did not store is not shown either (it would go back
    // at the next start).
    if (!setMaterialFileNameToDB(id, name)) {
        qWarning() << "ID:" << id << " soleNewName:" << name.c_str();
        return false;
    }
    material->setFileName(name);
    m_names.erase(oldName);
    m_names[name] = id;
    return true;
}

bool MaterialManager::setMaterialName(int id, const std::string& name)
{
    Material* material = getMaterial(id);
    if (!material)
        return false;
    if (!setMaterialFileNameToDB(id, name)) {
        qWarning() << "ID:" << id << " soleNewName:" << name.c_str();
        return false;
    }
    material->setFileName(name);
    return true;
}

bool MaterialManager::setMaterialNames(const std::vector<int>& ids, const std::vector<std::string>& names)
{
    if (ids.empty())
        return false;
    // All rows or none, and the Materials only after them.
    if (!upDateBatchMaterialNameToDB(ids, names)) {
        qWarning() << "upDateBatchMaterialNameToDB failed.";
        return false;
    }
    for (std::size_t i = 0; i < ids.size() && i < names.size(); ++i)
        if (Material* material = getMaterial(ids[i]))
            material->setFileName(names[i]);
    return true;
}

bool MaterialManager::setMaterialDir(int id, const std::string& path)
{
    Material* material = getMaterial(id);
    if (!material)
        return false;
    if (!setMaterialDirToDB(id, path)) {
        qWarning() << "ID:" << id << " newDir:" << path.c_str();
        return false;
    }
    material->setFilePath(path);
    return true;
}

bool MaterialManager::modBatchMaterialDir(const std::vector<int>& ids, const std::vector<std::string>& paths)
{
    if (ids.empty() || paths.size() < ids.size())
        return false;
    // The rows first; the Materials keep their paths when the rows refused the new ones.
    if (!setMaterialDirsToDB(ids, paths)) {
        qWarning() << "size" << int(ids.size());
        return false;
    }
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (Material* material = getMaterial(ids[i]))
            material->setFilePath(paths[i]);
    return true;
}

// ---- relocation ----

bool MaterialManager::copyOrigMgmtMaterialsToNew(const QString& newFolder)
{
    return copyOrigMgmtMaterialsToNew(newFolder, LocationsSetting().managePath());
}

bool MaterialManager::copyOrigMgmtMaterialsToNew(const QString& newFolder, const QString& formerFolder)
{
    if (newFolder.isEmpty())
        return false;
    QString oldFolder = formerFolder;
    while (oldFolder.size() > 1 && oldFolder.endsWith(QLatin1Char('/')))
        oldFolder.chop(1);
    QString target = newFolder;
    while (target.size() > 1 && target.endsWith(QLatin1Char('/')))
        target.chop(1);
    if (oldFolder.isEmpty())
        return true;
    if (oldFolder == target)
        return false;
    // The (id, path) snapshot comes from the manager's thread; the copy touches only it.
    std::map<int, std::string> oldPaths;
    if (QThread::currentThread() == thread()) {
        oldPaths = managedPathSnapshot();
    } else {
        auto snapshot = std::make_shared<std::promise<std::map<int, std::string>>>();
        std::future<std::map<int, std::string>> taken = snapshot->get_future();
        QPointer<MaterialManager> self(this);
        if (!postToMainThread([self, snapshot]() {
                snapshot->set_value(self ? self->managedPathSnapshot() : std::map<int, std::string>());
            }))
            return false;
        oldPaths = taken.get();
    }
    std::lock_guard<std::shared_mutex> lock(libraryFolderMutex());
    qDebug() << "orig mgmt vec size is: " << int(oldPaths.size());
    if (oldPaths.empty())
        return true;
    std::map<int, std::string> newPaths;
    if (!copyMaterialsToFolder(oldPaths, target.toUtf8().toStdString(), newPaths)) {
        qWarning() << "copyOrigMgmtMaterialsToNew failed. ori: " << oldFolder << " new: " << target;
        return false;
    }
    QPointer<MaterialManager> self(this);
    execOnMain([self, newPaths, oldPaths]() {
        if (self)
            self->finishRelocation(newPaths, oldPaths);
        else
            removeAll([&newPaths] {
                std::vector<std::string> copies;
                for (const auto& entry : newPaths)
                    copies.push_back(entry.second);
                return copies;
            }());
    });
    return true;
}

std::map<int, std::string> MaterialManager::managedPathSnapshot() const
{
    std::map<int, std::string> paths;
    for (int id : getManagedMaterialIds()) {
        if (Material* material = getMaterial(id))
            paths[id] = material->getFilePath();
        else
            qWarning() << "id = " << id << "is NULL.";
    }
    return paths;
}

bool MaterialManager::copyMaterialsToFolder(const std::map<int, std::string>& oldPaths, const std::string& targetFolder,
                                            std::map<int, std::string>& newPaths)
{
    const QString folder = QString::fromStdString(targetFolder);
    QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(dir.absolutePath())) {
        qWarning() << "mkdir targetDir: " << folder << "failed.";
        return false;
    }
    const int total = int(oldPaths.size());
    emit signalPathSettingModifyStart(total);
    emit signalPathSettingProgressStatic(total, 0);
    int completed = 0;
    bool allCopied = true;
    for (const auto& entry : oldPaths) {
        const std::string& source = entry.second;
        const std::string target = freeTargetName(dir.absoluteFilePath(QString::fromStdString(fileNameOf(source))).toStdString());
        ++completed;
        if (!target.empty() && QFile::copy(QString::fromStdString(source), QString::fromStdString(target))) {
            newPaths[entry.first] = target;
            if (completed % 5 == 0)
                emit signalPathSettingProgressStatic(total, completed);
        } else {
            allCopied = false;
            qWarning() << "copy materialDir: " << source.c_str() << "failed.";
        }
    }
    emit signalPathSettingProgressStatic(total, total);
    emit signalPathSettingModifyFinished(allCopied);
    return true;
}

void MaterialManager::finishRelocation(const std::map<int, std::string>& newPaths,
                                       const std::map<int, std::string>& oldPaths)
{
    std::vector<int> ids;
    std::vector<std::string> targets, formers, orphans;
    for (const auto& entry : newPaths) {
        auto former = oldPaths.find(entry.first);
        if (!hasMaterial(entry.first) || former == oldPaths.end()) {
            orphans.push_back(entry.second); // deleted meanwhile: its copy goes
            continue;
        }
        ids.push_back(entry.first);
        targets.push_back(entry.second);
        formers.push_back(former->second);
    }
    removeAll(orphans);
    if (!ids.empty()) {
        if (modBatchMaterialDir(ids, targets)) {
            removeAll(formers);
        } else {
            // Memory follows the rows back to the old files before the copies go.
            for (std::size_t i = 0; i < ids.size(); ++i)
                if (Material* material = getMaterial(ids[i]))
                    material->setFilePath(formers[i]);
            removeAll(targets);
        }
    }
    std::lock_guard<std::shared_mutex> lock(libraryFolderMutex());
}

// ---- repair ----

void MaterialManager::setParallelRepairReads(bool parallel)
{
    g_parallelRepairReads.store(parallel);
}

bool MaterialManager::analysisMaterialBroken(const std::vector<MaterialRepairEntry>& entries)
{
    std::vector<MaterialSql> written;
    std::vector<std::string> moved;
    const QString folder = libraryFolder();
    std::vector<AnalyzedMaterialInfo> records = readRepairRecords(entries);
    // The files of the library folder that a material names (a repaired one included).
    std::set<std::string> named;
    for (const auto& [id, material] : m_materials)
        if (material)
            named.insert(material->getFilePath());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MaterialRepairEntry& entry = entries[i];
        if (entry.path.empty())
            continue;
        AnalyzedMaterialInfo& r = records[i];
        r.sqlInfo.rowid = entry.id;
        r.sqlInfo.is_reference = entry.is_reference;
        if (entry.is_reference != 3 && !folder.isEmpty()) {
            std::lock_guard<std::shared_mutex> lock(libraryFolderMutex());
            const std::string wanted = folder.toStdString() + "/" + r.sqlInfo.file_name;
            if (!sameFile(entry.path, wanted)) {
                std::string target;
                if (exists(wanted) && !named.count(wanted) && sameContent(wanted, entry.path)) {
                    // The process ended between the file's copy and its row: the copy (named
                    // only once whole) is this file's and is taken as it is.
                    target = wanted;
                } else {
                    // Another file of that name stays; the copy takes a free name.
                    target = freeTargetName(wanted, entry.path);
                    if (target.empty() ||
                        !QFile::copy(QString::fromStdString(entry.path), QString::fromStdString(target)))
                        continue;
                }
                named.insert(target);
                r.sqlInfo.file_dir = target;
                if (entry.is_reference == 2)
                    moved.push_back(entry.path);
            }
        }
        Material* material = getMaterial(entry.id);
        if (!material)
            return false;
        material->setSqlInfo(r);
        written.push_back(material->sqlInfo());
        written.back().rowid = entry.id;
    }
    if (!written.empty()) {
        QPointer<MaterialManager> self(this);
        postFreeTimeTask([self, written, moved]() {
            if (self)
                self->writeRepairedRecords(written, moved);
        });
    }
    return true;
}

void MaterialManager::writeRepairedRecords(const std::vector<MaterialSql>& records,
                                           const std::vector<std::string>& movedSources)
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    std::vector<int> ids;
    std::vector<std::string> paths;
    for (const MaterialSql& record : records) {
        ids.push_back(record.rowid);
        paths.push_back(record.file_dir);
    }
    // The paths first (the record update leaves them), then the records.
    if (!database || !database->setMaterialDirs(ids, paths) || !database->updateMaterials(records)) {
        qWarning() << "updateBatchRemanentInfoToDB failed." << int(records.size());
        for (const std::string& source : movedSources)
            qWarning() << "[FAIL] source kept:" << source.c_str();
        emit signalLibraryWriteFailed(int(WriteKind::RepairedRecords), int(records.size()),
                                      database ? database->lastWriteError() : QString());
        return;
    }
    removeAll(movedSources);
}

bool MaterialManager::reanalyseMaterial(AnalyzedMaterialInfo& info, int id)
{
    Material* material = getMaterial(id);
    if (!material || material->getFilePath().empty())
        return false;
    Tarvik::readPictureFileInfo(info, material->getFilePath());
    info.sqlInfo.rowid = id;
    info.sqlInfo.file_name = makeUniqueName(info.sqlInfo.file_name);
    return true;
}

bool analyseMaterialFile(AnalyzedMaterialInfo& info, const std::string& path)
{
    if (path.empty())
        return false;
    Tarvik::readPictureFileInfo(info, path);
    return true;
}

// ---- remarks ----

bool MaterialManager::loadRemanentInfo(const std::vector<MaterialSql>& records)
{
    return readRemarksAndPost(QPointer<MaterialManager>(this), records);
}

// The remarks reach the GUI thread in groups of kRemarkGroup pictures: one post per group,
// and the flags a group changed are written in one batch, however slowly the files are read.
bool MaterialManager::readRemarksAndPost(QPointer<MaterialManager> self, const std::vector<MaterialSql>& records)
{
    constexpr std::size_t kRemarkGroup = 64;
    using Read = std::pair<std::shared_ptr<MaterialSql>, bool>;
    auto group = std::make_shared<std::vector<Read>>();
    auto post = [&self, &group]() {
        if (group->empty())
            return;
        execOnMain([self, group]() {
            if (!self)
                return;
            for (const Read& read : *group)
                self->applyRemanentInfo(read.first, read.second);
        });
        group = std::make_shared<std::vector<Read>>();
    };
    for (const MaterialSql& record : records) {
        auto r = std::make_shared<MaterialSql>(record);
        const int before = r->annotation_flag;
        // Only pictures carry remarks: other kinds are never read (a video may be huge).
        if (r->type != 2 && r->type != 3 && r->type != 4)
            r->annotation_flag = 4;
        else if (!readRemanentInfo(*r, before))
            continue;
        group->emplace_back(r, r->annotation_flag != before);
        if (group->size() == kRemarkGroup)
            post();
    }
    post();
    return !records.empty();
}

bool MaterialManager::applyRemanentInfo(std::shared_ptr<MaterialSql> record, bool changed)
{
    Material* material = record ? getMaterial(record->rowid) : nullptr;
    if (!material)
        return false;
    if (changed) {
        material->setAnnotationFlag(record->annotation_flag);
        m_pendingAnnotationIds.push_back(record->rowid);
        QPointer<MaterialManager> self(this);
        execOnMainLatest(
            std::string("MaterialManager::applyRemanentInfo"),
            [self]() {
                if (self)
                    self->writePendingAnnotationFlags();
            },
            true);
    }
    switch (record->annotation_flag) {
    case 1:
        material->setTextRemark(record->textRemark);
        break;
    case 2:
        material->setVoiceRemark(record->featureFlags);
        break;
    case 3:
        material->setVoiceRemark(record->featureFlags);
        material->setTextRemark(record->textRemark);
        break;
    default:
        break;
    }
    return true;
}

void MaterialManager::writePendingAnnotationFlags()
{
    if (m_pendingAnnotationIds.empty())
        return;
    FileMgmtDatabase* database = findFileMgmtDatabase();
    if (!database || !database->isOpened())
        return;
    // Ids whose Material went leave the list; the others are written together.
    std::vector<int> ids;
    std::vector<int> flags;
    for (int id : m_pendingAnnotationIds) {
        if (Material* material = getMaterial(id)) {
            ids.push_back(id);
            flags.push_back(material->getAnnotationFlag());
        }
    }
    if (ids.empty() || database->setAnnotationFlags(ids, flags)) {
        m_pendingAnnotationIds.clear();
        return;
    }
    // Tried again at the end; the files keep the remarks either way, and the next start reads
    // them again.
    m_pendingAnnotationIds = ids;
    emit signalLibraryWriteFailed(int(WriteKind::RemarkMarks), int(ids.size()), database->lastWriteError());
}
