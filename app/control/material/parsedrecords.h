// The larger parsed-record forms from which a radiometric or offline-picture material is
// built without a picture parsed by the picture library, the code guards applied when
// filling them, and the conversion of a decomposed container picture (FRAME_LOAD_INFO)
// into an offline-picture material.
//
// A record owns the rules in its maps: copies deep-copy them, moves exchange them and the
// destructor deletes them.
#pragma once

#include "app/control/material/containerrecords.h"
#include "app/control/material/materialrecords.h"
#include "app/control/material/materialviews.h"
#include "app/control/material/offlinepictakedmaterial.h"
#include "app/control/material/rule.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct FRAME_LOAD_INFO;

namespace Tarvik {

// Raw thermal frame of a record.
struct RawFrameRecord
{
    uint16_t width = 0;
    uint16_t height = 0;
    std::vector<uint8_t> bytes;
};

struct ParsedRadiometricRecord
{
    ParsedMaterialRecord base;
    PictureSize rawSize;
    PictureSize visibleSize;
    PictureSize displaySize;
    PictureSize displaySizeB;
    int32_t recordWord = 0; // the show-mode word of the engine record
    GlobalTempParam globalParam;
    ImageProcessConfig processConfig;
    std::array<std::array<uint8_t, 16>, 20> extraEntries{};
    std::shared_ptr<std::array<uint8_t, 2708>> extraBlock = std::make_shared<std::array<uint8_t, 2708>>();
    // Lens words of the object-area measurement: pixel pitch, focal length and object
    // distance (the last two in 1/8192).
    uint32_t pixelPitch = 0;
    uint32_t focalLength = 0;
    uint32_t objectDistance = 0;
    std::shared_ptr<RawFrameRecord> rawData = std::make_shared<RawFrameRecord>();
    std::array<std::shared_ptr<PictureInfo>, 5> pictures{
        std::make_shared<PictureInfo>(), std::make_shared<PictureInfo>(), std::make_shared<PictureInfo>(),
        std::make_shared<PictureInfo>(), std::make_shared<PictureInfo>()};
    std::map<uint32_t, Rule*> rules;
    std::map<uint32_t, ArithmeticRule*> arithmeticRules;

    ParsedRadiometricRecord() = default;
    ParsedRadiometricRecord(const ParsedRadiometricRecord& other);
    ParsedRadiometricRecord(ParsedRadiometricRecord&& other) noexcept;
    ParsedRadiometricRecord& operator=(const ParsedRadiometricRecord& other);
    ParsedRadiometricRecord& operator=(ParsedRadiometricRecord&& other) noexcept;
    ~ParsedRadiometricRecord();

private:
    void copyRulesFrom(const ParsedRadiometricRecord& other);
};

// The voice remark of a record: the 16-byte remark head and the voice bytes.
struct VoiceRemarkRecord
{
    std::array<uint8_t, 16> head{};
    std::vector<uint8_t> data;
};

constexpr int32_t kOfflineRecordHeaderWord = 1052200;

struct ParsedOfflineRecord
{
    ParsedRadiometricRecord radiometric;
    int32_t headerWord = kOfflineRecordHeaderWord;
    uint8_t headerByte = 0;
    // Total bytes of the raw frame and of one extra block (twice), then the raw size.
    uint32_t rawByteCount = 0;
    uint32_t rawByteCount2 = 0;
    uint16_t rawWidth = 0;
    uint16_t rawHeight = 0;
    // The temperature-parameter data blocks (calibration data, then the add lines and
    // temperature data that follow the raw samples).
    std::vector<uint8_t> dataBlock1;
    std::vector<uint8_t> dataBlock2;
    VoiceRemarkRecord voiceRemark;
    OfflineExtraData offlineExtra;
};

// Code guards: each keeps its known values and maps every other to a default.
int32_t guardPictureKind(int32_t kind);        // 2, 3, 4; else 1
int32_t guardArithmeticKind(int32_t kind);     // 1, 2; else 0
int32_t guardArithmeticStatistic(int32_t stat); // 1, 2, 3, 100; else 0
int32_t guardAlarmType(int32_t type);          // 1..9; else 0
uint32_t guardRuleType(int64_t type);          // 1..10; else 0

// The add-line word that the second data block carries 4 bytes past its middle; 0 when
// the block holds fewer than middle + 8 bytes.
int32_t addLineWordOfBlock(const std::vector<uint8_t>& block);

// A stored measurement of one rule, temperatures in 1/8192 degree, points in per-mille.
struct ContainerRuleResult
{
    int32_t maxTemp = 0;
    RulePoint maxPoint;
    int32_t minTemp = 0;
    RulePoint minPoint;
    int32_t centreTemp = 0;
    RulePoint centrePoint;
    int32_t avgTemp = 0;
    std::vector<int32_t> pointTemps;
    int64_t objectArea = 0;
};
// Stored measurements by rule id (the running ids of the record's rule entries, from 1).
using ContainerRuleResults = std::map<uint32_t, ContainerRuleResult>;

// The parsed offline record of a decomposed container picture; display sizes doubled when
// asked.
ParsedOfflineRecord parsedRecordFromContainer(const FRAME_LOAD_INFO& record, bool doubleSize);

// A new offline-picture material (the caller owns it) from a decomposed container picture:
// the record's rules with their stored measurements (none: every value 0, judged against
// the camera range) and its arithmetic rules.
OfflinePicTakedMaterial* offlinePicFromContainerRecord(const FRAME_LOAD_INFO& record, bool doubleSize,
                                                       const ContainerRuleResults& results = {});

} // namespace Tarvik
