// The shared, locked store of everything a player knows about its open video besides the
// frames: the rules, the settings record (measuring, image and device parameters), the
// user's gain and palette choices, the live camera's device values and the frame counters.
// Every operation holds configMutex for its whole duration; copies handed out are values.
#pragma once

#include "rvplayModule/include/PlayerRecords.h"
#include "rvrecorder/include/AddiInfoQuery.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>

namespace OndraSDK {

// The settings record: the stream's measuring, raw, image and device parameters.
struct RVDataSettings
{
    MeasureModelParameters measureModelParams;
    RawDataInfo rawDataInfo;
    TempInitParameters tempInitParams;
    StreamISPParameters imageISPParams;
    ImagePaletteParameters imagePaletteParams;
    ImageFusionParameters imageFusionParams;
    DeviceInfo deviceInfo;
    CapabilityMap capabilities;
};

class ZelRVDataConfig : public OndraRVR::AddiInfoQuery
{
public:
    // The ordinary rule list holds at most this many rules.
    static constexpr size_t kMaxNormalRules = 33;

    ZelRVDataConfig();
    // Copies every member (taken under the source's lock); the copy has its own mutex.
    ZelRVDataConfig(const ZelRVDataConfig& other);
    ZelRVDataConfig& operator=(const ZelRVDataConfig&) = delete;
    ~ZelRVDataConfig() override;

    // Rules.
    void setMeasureRuleInfo(const MeasureRuleInfo& info);
    bool setNoramlTempMeasureRule(const MeasureRule& rule);
    bool addNormalMeasureInfo(const MeasureRule& rule);
    bool delNormalMeasureInfo(const MeasureRule& rule);
    bool setArithmeticTempMeasureRule(const DeltaMeasureRule& rule);
    bool delArithmeticTempMeasureInfo(const DeltaMeasureRule& rule);
    bool setModAllTempMeasureRule(const ModAllTempMeasureRuleParam& param);
    MeasureRuleInfo measureRuleInfo() const;

    // Settings.
    RVDataSettings settings() const;
    void setSettings(const RVDataSettings& settings);
    void setRawDataInfo(const RawDataInfo& info);
    RawDataInfo rawDataInfo() const;
    ImageISPInitParameters ispArchive() const;
    // Keeps the stored gain block while the user has set the gain.
    void setImageISPParams(const StreamISPParameters& params);
    ImageProcessingParameters imageProcessingParams() const;
    bool setPalette(const ImagePaletteParameters& palette);
    // Degrees; stored truncated in 1/8192 degree. Marks the gain as the user's. A value that
    // does not fit (NaN, or beyond about +-262,143 degrees) is refused: false, and the
    // previous range and mark stay.
    bool setManualAGCRange(double low, double high);
    void setAgcMode(AGCParameters::AGCMode mode);
    void setAGCAlgoType(AGCParameters::AGCAlgoType type);
    void setCapabilities(CapabilityMap capabilities);

    // The live camera's current ambient temperature (1/8192 degree) and humidity (per cent),
    // from its frames: the measuring conditions a recording stores, so that playback measures
    // as the live view did.
    void setCameraConditions(int32_t ambientQ13, uint8_t humidity);

    void setCompressedFlag(int32_t flag);
    int32_t compressedFlag() const;

    void setRulesEdited();
    bool rulesEdited() const { return m_rulesEdited.load(); }
    bool agcByUser() const { return m_agcByUser.load(); }

    mResolution rawResolution() const;
    mResolution unpackedResolution() const;
    void setRawResolution(const mResolution& resolution);
    void setUnpackedResolution(const mResolution& resolution);
    int32_t deviceHandle() const;
    void setDeviceHandle(int32_t handle);
    int32_t deviceVersionType() const;
    void setDeviceVersionType(int32_t type);

    // Counters.
    void addReceivedBytes(uint64_t bytes);   // adds bytes / 1024
    void addDeviceFrame();
    uint64_t takeReceivedKilobytes();        // read and reset in one step
    uint64_t takeDeviceFrames();
    DecoderStatics decoderStatics() const;
    void countDecoded();
    void countDecodeFailed();

    // Answers to the recorder's questions.
    MeasureRuleInfo getMeasureRuleInfo() override;
    MeasureModelParameters getEnvironmentParam() override;
    TempInitParameters getTempInitParam() override;
    AGCParameters getAGCParam() override;
    ImagePaletteParameters getPaletteParam() override;
    DeviceInfo getDeviceParam() override;
    int32_t getMeasureParamMode() override;
    bool getAddiInfo(SharedBlock& block) override;

private:
    using Lock = std::lock_guard<std::mutex>;

    void renumberRules();   // under the lock
    // A copy of `field` taken under the lock.
    template <typename T>
    T lockedCopy(const T& field) const
    {
        Lock lock(m_configMutex);
        return field;
    }
    // `field` = `value` under the lock.
    template <typename T, typename V>
    void lockedAssign(T& field, V&& value)
    {
        Lock lock(m_configMutex);
        field = std::forward<V>(value);
    }

    mutable std::mutex m_configMutex;
    MeasureRuleInfo m_measureRuleInfo;
    RVDataSettings m_settings;
    int32_t m_compressedFlag = 0;
    uint64_t m_receivedKilobytes = 0;
    uint64_t m_deviceFrames = 0;
    DecoderStatics m_decoderStatics;
    std::atomic<bool> m_rulesEdited{false};
    std::atomic<bool> m_agcByUser{false};
    mResolution m_rawResolution;
    mResolution m_unpackedResolution;
    int32_t m_deviceHandle = -1;
    int32_t m_deviceVersionType = -1;
};

} // namespace OndraSDK
