/*
 * Finds the model file, keeps its bytes in one process-wide store and hands copies to new filters.
 * The folder is either the test override or the one that /proc/self/exe points into. Every access
 * to the store goes through its mutex, and loading holds it during the file read, so simultaneous
 * first callers read the file once. An empty result is not remembered as a failure: the next load
 * tries again and counts another open.
 */
#include "rvplayModule/rvPlayerControl/SuperResolutionModel.h"

#include "platform/upscalix/upscalix.h"
#include "rvplayModule/rvPlayerControl/AISuperImageFilter.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

namespace OndraSDK {

namespace {

struct ModelStore {
    std::mutex mutex;
    std::vector<uint8_t> bytes;
    std::string folderOverride;
    bool overridden = false;
    int opens = 0;
};

ModelStore& store()
{
    // A function-local static is initialised once even when several threads arrive together.
    static ModelStore instance;
    return instance;
}

std::string executableFolder()
{
    std::vector<char> path(4096);
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    // readlink cuts a long path silently, so a result that fills the buffer is treated as unknown.
    if (n <= 0 || size_t(n) >= path.size() - 1)
        return std::string();
    const std::string exe(path.data(), size_t(n));
    const size_t slash = exe.rfind('/');
    // An executable directly under the root keeps "/" as its folder; /opt/app/player gives
    // /opt/app.
    return slash == std::string::npos ? std::string() : exe.substr(0, slash == 0 ? 1 : slash);
}

// Under the store's mutex.
std::string folderLocked(const ModelStore& s) { return s.overridden ? s.folderOverride : executableFolder(); }

std::vector<uint8_t> readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return {};
    return bytes;
}

} // namespace

SharedBlock loadSuperResolutionModel()
{
    ModelStore& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.bytes.empty()) {
        const std::string folder = folderLocked(s);
        ++s.opens;
        if (!folder.empty())
            s.bytes = readWholeFile(folder + "/" + Upscalix::kRealtimeModelFile);
    }
    SharedBlock copy;
    copy.assign(s.bytes.data(), s.bytes.size());
    return copy;
}

AISuperImageFilter* createSuperResolutionFilter(const mResolution& resolution)
{
    return new AISuperImageFilter(resolution, 0, loadSuperResolutionModel());
}

std::string superResolutionModelFolder()
{
    ModelStore& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    return folderLocked(s);
}

void setModelFolderForTests(const std::string& folder)
{
    ModelStore& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.overridden = !folder.empty();
    s.folderOverride = folder;
    s.bytes.clear();
    s.opens = 0;
}

int superResolutionModelOpens()
{
    ModelStore& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.opens;
}

} // namespace OndraSDK
