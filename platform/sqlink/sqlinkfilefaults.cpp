// The file layer under every connection: a thin layer over the engine's default file system
// that passes each call through, unless a test planned a fault of the file layer
// (TestControl::setFileFault). It becomes the engine's default before the first connection
// opens, so the connections of the toolkit's driver go through it too.
#include "platform/sqlink/sqlinkfilefaults.h"

#include "platform/sqlink/sqlink.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace Sqlink {

namespace {

// Each call the engine makes on a file or on the file system is handed on to the default file
// system that was found at installation, and test plans can make some of them fail. Installation
// registers a table of forwarding functions; opening a file then builds a wrapper in the engine's
// memory, with the real file right behind it, and gives it a method table whose functions step
// from the wrapper to the real file. Plans live in one process-wide state, which opens and writes
// consult on every call. Installation therefore has to come before the connections that a plan is
// meant to reach.
struct FaultPlan
{
    TestControl::FileFault fault;
    std::string pathContains;
};

// The mutex guards the plans. The flag is changed under the same mutex but read without it, so it
// has to be brought up to date after every change of the list.
struct FaultState
{
    std::mutex mutex;
    std::vector<FaultPlan> plans;
    // Whether any plan is active: while it is false no call takes the lock.
    std::atomic<bool> active{false};
};

FaultState& faultState()
{
    static FaultState* state = new FaultState; // never destroyed: connections may close after static teardown
    return *state;
}

// The text may lie anywhere in the path and its case counts: "a.db" matches "/tmp/a.db" and also
// "/tmp/a.db-journal", so a DiskFull plan for it stops writes to both. An empty text matches a
// null path too.
bool planned(TestControl::FileFault fault, const char* path)
{
    FaultState& state = faultState();
    if (!state.active.load(std::memory_order_acquire))
        return false;
    std::lock_guard<std::mutex> lock(state.mutex);
    for (const FaultPlan& plan : state.plans)
        if (plan.fault == fault && (plan.pathContains.empty() || (path && std::strstr(path, plan.pathContains.c_str()))))
            return true;
    return false;
}

// Both are filled once, during installation. The engine keeps the address of the registered layer,
// so it needs static storage.
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_layer;

// A file of the layer: its own methods first, the real file's memory after it.
struct LayerFile
{
    // Must stay the first member: the engine knows just this part, and its pointer is cast back to
    // the whole LayerFile.
    sqlite3_file base;
    // Owned by the open file: made in layerOpen, deleted in layerClose. It is a plain pointer
    // because the engine supplies raw memory, in which no constructor or destructor of LayerFile
    // runs.
    std::string* path; // the name the file was opened under (empty for a nameless temporary)
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

LayerFile* layer(sqlite3_file* file)
{
    return reinterpret_cast<LayerFile*>(file);
}

sqlite3_file* realOf(sqlite3_file* file)
{
    return layer(file)->real();
}

// The name is freed whatever the real close returns, since the engine does not use the file again
// afterwards; the real result is still reported.
int layerClose(sqlite3_file* file)
{
    LayerFile* f = layer(file);
    const int rc = f->real()->pMethods ? f->real()->pMethods->xClose(f->real()) : SQLITE_OK;
    delete f->path;
    f->path = nullptr;
    return rc;
}

int layerRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
}

int layerWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    // Asked at each write, so a plan also reaches files that were open before it was set. The
    // refusal comes before the real write, which leaves the file's content unchanged.
    if (planned(TestControl::FileFault::DiskFull, layer(file)->path->c_str()))
        return SQLITE_FULL;
    return realOf(file)->pMethods->xWrite(realOf(file), buffer, amount, offset);
}

int layerTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    return realOf(file)->pMethods->xTruncate(realOf(file), size);
}

int layerSync(sqlite3_file* file, int flags)
{
    return realOf(file)->pMethods->xSync(realOf(file), flags);
}

int layerFileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return realOf(file)->pMethods->xFileSize(realOf(file), size);
}

int layerLock(sqlite3_file* file, int level)
{
    return realOf(file)->pMethods->xLock(realOf(file), level);
}

int layerUnlock(sqlite3_file* file, int level)
{
    return realOf(file)->pMethods->xUnlock(realOf(file), level);
}

int layerCheckReservedLock(sqlite3_file* file, int* out)
{
    return realOf(file)->pMethods->xCheckReservedLock(realOf(file), out);
}

int layerFileControl(sqlite3_file* file, int op, void* argument)
{
    return realOf(file)->pMethods->xFileControl(realOf(file), op, argument);
}

int layerSectorSize(sqlite3_file* file)
{
    return realOf(file)->pMethods->xSectorSize(realOf(file));
}

int layerDeviceCharacteristics(sqlite3_file* file)
{
    return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file));
}

// This and the other shared-memory calls stand just in the tables for version 2 and up, which are
// chosen when the real file offers them, so the real pointers need no check here.
int layerShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out)
{
    return realOf(file)->pMethods->xShmMap(realOf(file), region, size, extend, out);
}

int layerShmLock(sqlite3_file* file, int offset, int n, int flags)
{
    return realOf(file)->pMethods->xShmLock(realOf(file), offset, n, flags);
}

void layerShmBarrier(sqlite3_file* file)
{
    realOf(file)->pMethods->xShmBarrier(realOf(file));
}

int layerShmUnmap(sqlite3_file* file, int deleteFlag)
{
    return realOf(file)->pMethods->xShmUnmap(realOf(file), deleteFlag);
}

int layerFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out)
{
    return realOf(file)->pMethods->xFetch(realOf(file), offset, amount, out);
}

int layerUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page)
{
    return realOf(file)->pMethods->xUnfetch(realOf(file), offset, page);
}

// The methods of a layer file whose real file offers methods of that version.
const sqlite3_io_methods* methodsOfVersion(int version)
{
    // Static because open files keep pointers to these tables. Entries above a table's version
    // stay null, and the engine looks at iVersion before using them.
    static sqlite3_io_methods methods[3];
    static std::once_flag once;
    std::call_once(once, [] {
        for (int v = 1; v <= 3; ++v) {
            sqlite3_io_methods& m = methods[v - 1];
            m.iVersion = v;
            m.xClose = layerClose;
            m.xRead = layerRead;
            m.xWrite = layerWrite;
            m.xTruncate = layerTruncate;
            m.xSync = layerSync;
            m.xFileSize = layerFileSize;
            m.xLock = layerLock;
            m.xUnlock = layerUnlock;
            m.xCheckReservedLock = layerCheckReservedLock;
            m.xFileControl = layerFileControl;
            m.xSectorSize = layerSectorSize;
            m.xDeviceCharacteristics = layerDeviceCharacteristics;
            if (v >= 2) {
                m.xShmMap = layerShmMap;
                m.xShmLock = layerShmLock;
                m.xShmBarrier = layerShmBarrier;
                m.xShmUnmap = layerShmUnmap;
            }
            if (v >= 3) {
                m.xFetch = layerFetch;
                m.xUnfetch = layerUnfetch;
            }
        }
    });
    // Versions outside 1 to 3 are clamped: a real file of version 4 gets the third table (index
    // 2), version 0 the first (index 0).
    return &methods[std::max(1, std::min(version, 3)) - 1];
}

constexpr int kJournalKinds = SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL | SQLITE_OPEN_SUPER_JOURNAL;

int layerOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    LayerFile* f = layer(file);
    // The engine calls xClose after a failed open if the methods are set. Clearing them first lets
    // the early refusal below return with nothing to close.
    f->base.pMethods = nullptr;
    f->path = nullptr;
    const char* path = name ? static_cast<const char*>(name) : "";
    // A folder that cannot be written: no journal can be made in it.
    if ((flags & kJournalKinds) != 0 && planned(TestControl::FileFault::RefuseJournal, path))
        return SQLITE_CANTOPEN;
    // A database file without write permission: the engine opens it for reading.
    if ((flags & SQLITE_OPEN_MAIN_DB) != 0 && (flags & SQLITE_OPEN_READWRITE) != 0 &&
        planned(TestControl::FileFault::ReadOnlyDatabase, path))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    // Zeroed so that the test after xOpen finds null methods when the real open fails without
    // setting them.
    std::memset(f->real(), 0, static_cast<size_t>(g_real->szOsFile));
    const int rc = g_real->xOpen(g_real, name, f->real(), flags, outFlags);
    // Decided by the methods, not by rc: a failed open that did set methods still needs its close,
    // so it is wrapped like a successful one and the engine's xClose reaches the real file.
    if (!f->real()->pMethods)
        return rc;
    // Set before the methods are published, as layerWrite reads the name without a null check.
    f->path = new std::string(path);
    f->base.pMethods = methodsOfVersion(f->real()->pMethods->iVersion);
    return rc;
}

// As in the functions after it, the engine passes the layer as first argument; g_real is handed on
// instead, because the real file system expects its own object there.
int layerDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    return g_real->xDelete(g_real, name, syncDir);
}

int layerAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return g_real->xAccess(g_real, name, flags, out);
}

int layerFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return g_real->xFullPathname(g_real, name, size, out);
}

void* layerDlOpen(sqlite3_vfs*, const char* name)
{
    return g_real->xDlOpen(g_real, name);
}

void layerDlError(sqlite3_vfs*, int size, char* out)
{
    g_real->xDlError(g_real, size, out);
}

// Returns a pointer to a function that takes no arguments, the address of the symbol in the loaded
// library.
void (*layerDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void)
{
    return g_real->xDlSym(g_real, handle, symbol);
}

void layerDlClose(sqlite3_vfs*, void* handle)
{
    g_real->xDlClose(g_real, handle);
}

int layerRandomness(sqlite3_vfs*, int size, char* out)
{
    return g_real->xRandomness(g_real, size, out);
}

int layerSleep(sqlite3_vfs*, int microseconds)
{
    return g_real->xSleep(g_real, microseconds);
}

int layerCurrentTime(sqlite3_vfs*, double* out)
{
    return g_real->xCurrentTime(g_real, out);
}

int layerGetLastError(sqlite3_vfs*, int size, char* out)
{
    return g_real->xGetLastError ? g_real->xGetLastError(g_real, size, out) : 0;
}

int layerCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out)
{
    return g_real->xCurrentTimeInt64(g_real, out);
}

int layerSetSystemCall(sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call)
{
    return g_real->xSetSystemCall(g_real, name, call);
}

sqlite3_syscall_ptr layerGetSystemCall(sqlite3_vfs*, const char* name)
{
    return g_real->xGetSystemCall(g_real, name);
}

const char* layerNextSystemCall(sqlite3_vfs*, const char* name)
{
    return g_real->xNextSystemCall(g_real, name);
}

} // namespace

void installFileLayer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Has to run before the registration below: afterwards the default would be the layer
        // itself, and each call would forward to itself without end. Without a default nothing is
        // registered, and later calls do not try again.
        g_real = sqlite3_vfs_find(nullptr);
        if (!g_real)
            return;
        g_layer = sqlite3_vfs();
        // The engine reads the members belonging to the stated version, so the layer claims no
        // more than the real one has, and at most the 3 it can forward.
        g_layer.iVersion = std::min(g_real->iVersion, 3);
        // The engine allocates this many bytes per file. With a 16-byte LayerFile and a real file
        // of 120 bytes it is 136, the real file starting at byte 16.
        g_layer.szOsFile = static_cast<int>(sizeof(LayerFile)) + g_real->szOsFile;
        g_layer.mxPathname = g_real->mxPathname;
        g_layer.zName = "sqlink-layer";
        g_layer.xOpen = layerOpen;
        g_layer.xDelete = layerDelete;
        g_layer.xAccess = layerAccess;
        g_layer.xFullPathname = layerFullPathname;
        g_layer.xDlOpen = layerDlOpen;
        g_layer.xDlError = layerDlError;
        g_layer.xDlSym = layerDlSym;
        g_layer.xDlClose = layerDlClose;
        g_layer.xRandomness = layerRandomness;
        g_layer.xSleep = layerSleep;
        g_layer.xCurrentTime = layerCurrentTime;
        g_layer.xGetLastError = layerGetLastError;
        if (g_layer.iVersion >= 2)
            g_layer.xCurrentTimeInt64 = layerCurrentTimeInt64;
        if (g_layer.iVersion >= 3) {
            g_layer.xSetSystemCall = layerSetSystemCall;
            g_layer.xGetSystemCall = layerGetSystemCall;
            g_layer.xNextSystemCall = layerNextSystemCall;
        }
        // The 1 makes the layer the default for connections that name no file system. All members
        // must be filled by now, as another thread may open a file at once.
        sqlite3_vfs_register(&g_layer, 1);
    });
}

namespace TestControl {

void setFileFault(FileFault fault, bool on, const std::string& pathContains)
{
    installFileLayer();
    FaultState& state = faultState();
    std::lock_guard<std::mutex> lock(state.mutex);
    // An equal plan is removed first, so switching a fault on twice leaves one plan and one
    // switch-off ends it. The text must be the same: switching off with an empty text leaves a
    // plan for "a.db" active.
    for (auto it = state.plans.begin(); it != state.plans.end();) {
        if (it->fault == fault && it->pathContains == pathContains)
            it = state.plans.erase(it);
        else
            ++it;
    }
    if (on)
        state.plans.push_back({fault, pathContains});
    state.active.store(!state.plans.empty(), std::memory_order_release);
}

// The layer stays registered and simply forwards again. A database file opened for reading under a
// plan stays so until it is closed, since that fault acts at the open.
void clearFileFaults()
{
    FaultState& state = faultState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.plans.clear();
    state.active.store(false, std::memory_order_release);
}

} // namespace TestControl

} // namespace Sqlink
