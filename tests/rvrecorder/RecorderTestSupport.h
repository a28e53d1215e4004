// Shared pieces of the recorder tests: a query with settable answers, a log collector and
// generated raw frames.
#pragma once

#include "rvrecorder/include/AddiInfoQuery.h"
#include "rvrecorder/include/RecorderRecords.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace rvrtest {

// A query whose answers the test sets. The additional-information block defaults to 64
// counted bytes; an empty `addiInfo` makes finishing fail.
class FakeQuery : public OndraRVR::AddiInfoQuery
{
public:
    FakeQuery();

    OndraSDK::MeasureRuleInfo getMeasureRuleInfo() override { return rules; }
    OndraSDK::MeasureModelParameters getEnvironmentParam() override { return environment; }
    OndraSDK::TempInitParameters getTempInitParam() override { return tempInit; }
    OndraSDK::AGCParameters getAGCParam() override { return agc; }
    OndraSDK::ImagePaletteParameters getPaletteParam() override { return palette; }
    OndraSDK::DeviceInfo getDeviceParam() override { return device; }
    int32_t getMeasureParamMode() override { return measureParamMode; }
    bool getAddiInfo(OndraSDK::SharedBlock& block) override;
    OndraSDK::mResolution getRawResolution() const override { return resolution; }

    OndraSDK::MeasureRuleInfo rules;
    OndraSDK::MeasureModelParameters environment;
    OndraSDK::TempInitParameters tempInit;
    OndraSDK::AGCParameters agc;
    OndraSDK::ImagePaletteParameters palette;
    OndraSDK::DeviceInfo device;
    int32_t measureParamMode = 0;
    std::vector<uint8_t> addiInfo;
    std::atomic<bool> throwOnAddiInfo{false};
    OndraSDK::mResolution resolution{320, 258};
};

// Results of one callback: code, text, size, in order, from any thread.
class CallbackLog
{
public:
    struct Entry
    {
        int32_t code;
        std::string text;
        uint32_t size;
    };

    // The callback to put into a request, with this log as its user pointer.
    static int32_t callback(int32_t code, const char* text, uint32_t size, void* user);

    std::vector<Entry> entries() const;
    std::vector<int32_t> codes() const;
    // Waits (generously) until `count` results have arrived.
    bool waitForCount(size_t count, int timeoutMs = 60000) const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_cv;
    std::vector<Entry> m_entries;
};

// Collects every Qt message of the process while it lives.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    QStringList lines() const;
    bool contains(const QString& text) const;
    // Waits (generously) until a line contains `text`.
    bool waitFor(const QString& text, int timeoutMs = 30000) const;
};

// A frame of `width` x `height` samples (height counting the camera's two extra lines),
// sample i = (seed + i) & 0x3FFF, with its payload head filled as a camera fills it.
OndraRVR::STREAM_FRAME_INFO makeFrame(uint32_t width, uint32_t height, uint32_t rate, uint32_t stamp,
                                      uint16_t seed = 0);

// Seconds since 1970 of a local date and time (month 1 to 12).
std::time_t localTime(int year, int month, int day, int hour, int minute, int second);

// Whole file, or an empty vector when it cannot be read.
std::vector<uint8_t> readFile(const std::string& path);
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace rvrtest
