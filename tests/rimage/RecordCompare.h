// Field-by-field comparison of the picture records and of whole pictures for tests.
// Every difference is named "<Record>.<field>" (list elements as "[i]"); the first one
// found is reported. Fields can be left out by name; a name with "[]" in place of the
// indices leaves out that field in every element.
#pragma once

#include "rimage/OndraJPEG.h"

#include <optional>
#include <set>
#include <string>

namespace rimage_test {

using Skip = std::set<std::string>;

class RecordDiff
{
public:
    explicit RecordDiff(Skip skip = {}) : m_skip(std::move(skip)) {}

    const std::optional<std::string>& first() const { return m_first; }
    bool skipped(const std::string& name) const;
    void report(const std::string& name);

    void field(const std::string& name, int64_t a, int64_t b);
    void field(const std::string& name, uint64_t a, uint64_t b);
    void field(const std::string& name, int32_t a, int32_t b) { field(name, int64_t(a), int64_t(b)); }
    void field(const std::string& name, uint32_t a, uint32_t b) { field(name, uint64_t(a), uint64_t(b)); }
    void field(const std::string& name, uint16_t a, uint16_t b) { field(name, uint64_t(a), uint64_t(b)); }
    void field(const std::string& name, uint8_t a, uint8_t b) { field(name, uint64_t(a), uint64_t(b)); }
    void field(const std::string& name, float a, float b);
    void field(const std::string& name, const std::string& a, const std::string& b);
    void field(const std::string& name, const OndraSDK::SharedBlock& a, const OndraSDK::SharedBlock& b);
    template <typename T, size_t N>
    void field(const std::string& name, const std::array<T, N>& a, const std::array<T, N>& b)
    {
        if (!skipped(name) && a != b)
            report(name);
    }

private:
    Skip m_skip;
    std::optional<std::string> m_first;
};

void compareRecord(RecordDiff& d, const OndraSDK::RawDataInfo& a, const OndraSDK::RawDataInfo& b);
void compareRecord(RecordDiff& d, const OndraSDK::IRDataInfo& a, const OndraSDK::IRDataInfo& b);
void compareRecord(RecordDiff& d, const OndraSDK::RawAddLineData& a, const OndraSDK::RawAddLineData& b);
void compareRecord(RecordDiff& d, const OndraSDK::TempDeviceConfigParams& a, const OndraSDK::TempDeviceConfigParams& b);
void compareRecord(RecordDiff& d, const OndraSDK::MeasureRuleInfo& a, const OndraSDK::MeasureRuleInfo& b);
void compareRecord(RecordDiff& d, const OndraSDK::ImageISPParameters& a, const OndraSDK::ImageISPParameters& b);
void compareRecord(RecordDiff& d, const OndraSDK::ImagePaletteParameters& a, const OndraSDK::ImagePaletteParameters& b);
void compareRecord(RecordDiff& d, const OndraSDK::ImageFusionParameters& a, const OndraSDK::ImageFusionParameters& b);
void compareRecord(RecordDiff& d, const OndraSDK::DeviceInfo& a, const OndraSDK::DeviceInfo& b);
void compareRecord(RecordDiff& d, const OndraSDK::ProductionInfo& a, const OndraSDK::ProductionInfo& b);
void compareRecord(RecordDiff& d, const OndraSDK::AlarmGearInfo& a, const OndraSDK::AlarmGearInfo& b);
void compareRecord(RecordDiff& d, const OndraSDK::ImageFeatureInfo& a, const OndraSDK::ImageFeatureInfo& b);
void compareRecord(RecordDiff& d, const OndraSDK::OndraRImageV1::OfflineData& a, const OndraSDK::OndraRImageV1::OfflineData& b);
void compareImage(RecordDiff& d, const std::string& prefix, const OndraSDK::Image& a, const OndraSDK::Image& b);

template <typename R>
std::optional<std::string> firstRecordDifference(const R& a, const R& b, const Skip& skip = {})
{
    RecordDiff d(skip);
    compareRecord(d, a, b);
    return d.first();
}

// Type, capability set, both JPEG images, every record the pictures' getters return, and
// the class-specific state (V1 add-info sections, standard temperature matrix).
std::optional<std::string> firstPictureDifference(const OndraSDK::ThermalImage& a,
                                                  const OndraSDK::ThermalImage& b,
                                                  const Skip& skip = {});

} // namespace rimage_test
