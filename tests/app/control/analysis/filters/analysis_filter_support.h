// Helpers of the analysis filter tests: generated grey frames, the shipped snapshot model read
// from beside the test program, a counting next filter and a recording observer.
#pragma once

#include "ia/IRImage.h"
#include "ia/ProcessFilter.h"
#include "platform/upscalix/upscalix.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <vector>

namespace analysistest {

using OndraSDK::Image;
using OndraSDK::mResolution;
using OndraSDK::SharedBlock;

inline OndraSDK::IRImage greyFrame(int w, int h, uint64_t bytes, uint8_t seed = 3)
{
    OndraSDK::IRImage frame;
    frame.image.format = 1;
    frame.image.width = w;
    frame.image.height = h;
    frame.image.bitsPerPixel = 8;
    frame.image.data.allocate(bytes);
    for (uint64_t i = 0; i < bytes; ++i)
        frame.image.data.bytes()[i] = uint8_t((i * 7) ^ (i / 5 * seed));
    return frame;
}

inline OndraSDK::IRImage greyFrame(int w, int h, uint8_t seed = 3)
{
    return greyFrame(w, h, uint64_t(w) * uint64_t(h), seed);
}

// An RGB24 picture with a repeatable pattern.
inline Image rgbPicture(int w, int h)
{
    Image rgb;
    rgb.format = 2;
    rgb.width = w;
    rgb.height = h;
    rgb.bitsPerPixel = 24;
    rgb.data.allocate(uint64_t(w) * h * 3);
    for (uint64_t i = 0; i < rgb.data.length; ++i)
        rgb.data.bytes()[i] = uint8_t(i * 13 / 7);
    return rgb;
}

inline std::vector<uint8_t> bytesOf(const Image& image)
{
    if (image.data.isEmpty())
        return {};
    return std::vector<uint8_t>(image.data.bytes(), image.data.bytes() + image.data.length);
}

inline std::string executableFolder()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    const std::string exe(path, n > 0 ? size_t(n) : 0);
    return exe.substr(0, exe.rfind('/'));
}

// The snapshot model file the build writes beside the test programs.
inline std::vector<uint8_t> snapshotModel()
{
    std::ifstream file(executableFolder() + "/" + Upscalix::kSnapshotModelFile, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The end of a chain: counts what reaches it, and tries the previous filter's lock when told.
class CountingNext : public OndraSDK::CustomProcessFilter {
public:
    OndraSDK::IRImage process(const OndraSDK::IRImage& in) override
    {
        ++processCalls;
        seen = in;
        return in;
    }
    bool asynProcess(const OndraSDK::IRImage& in) override
    {
        ++asynCalls;
        seen = in;
        if (probe) {
            // Another thread takes the previous filter's lock; it gets it at once when the
            // previous filter released it before calling us.
            pending = std::async(std::launch::async, probe);
            previousLockFree = pending.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        }
        return true;
    }
    int processCalls = 0;
    int asynCalls = 0;
    OndraSDK::IRImage seen;
    std::function<void()> probe;
    std::future<void> pending; // joined at destruction, when no lock is held any more
    bool previousLockFree = false;
};

// An observer that records what it is offered and takes it (or not): the result it gives is
// the offered frame.
class RecordingObserver : public OndraSDK::CustomProcessFilter {
public:
    explicit RecordingObserver(bool takes) : m_takes(takes) {}
    bool processFilter(OndraSDK::IRImage& out, OndraSDK::IProcessFilter*, const OndraSDK::IRImage& in) override
    {
        ++offers;
        offered = in;
        out = in;
        return m_takes;
    }
    int offers = 0;
    OndraSDK::IRImage offered;

private:
    bool m_takes;
};

// A filter with its lock reachable from outside.
template <class Filter>
class LockProbe : public Filter {
public:
    using Filter::Filter;
    void takeLock() const { OndraSDK::Locker held = this->lock(); }
};

} // namespace analysistest
