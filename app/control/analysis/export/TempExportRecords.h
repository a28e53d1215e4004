// The records of a video's temperature export: what to export, one frame's rule data as the
// player delivers it, and the rule descriptions the writers look up.
#pragma once

#include "core/records/rulerecords.h"
#include "rvplayModule/include/PlayerRecords.h"

#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tarvik {

// Rule records of the picture records; other parts of the program call it RuleParam.
using RuleParam = RuleInfo;

// What a temperature export writes. First and last frame are 1-based and inclusive.
struct VideoTempExportInfo
{
    QString folder;
    QString fileName;
    int32_t exportKind = 0; // 0 temperature matrices, 1 curves of a video, 2 curves of the live camera
    std::map<int, bool> ruleFlags; // kept for the dialog, not read by the cache
    bool allFrames = false;
    int32_t firstFrame = 0;
    int32_t lastFrame = 0;
    std::vector<int> ruleIdVec; // rules whose matrices are exported, in export order
    int32_t totalFrameCount = 1;
    std::map<int, std::vector<int>> selectedCurveIDMap; // rule id -> statistics (0 max, 1 min, 2 avg)
};

// One point of a rule in a frame as the player measures it: position and temperature
// (1/8192 degree Celsius).
using TempPoint = OndraSDK::RuleTemperaturePoint;

// One rule's statistics in one frame (temperatures in 1/8192 degree Celsius).
struct RuleStatistics
{
    int32_t ruleId = 0;
    int32_t maximum = 0;
    int32_t minimum = 0;
    int32_t average = 0;
    std::vector<TempPoint> points;
};

// One frame of the export.
struct TempMartixInfo
{
    std::string timeText;
    std::map<int, std::shared_ptr<RuleStatistics>> mapRuleID2Staticstics;
    uint8_t freeze = 0; // a frozen frame

    // The points the frame holds over all rules.
    uint64_t pointCount() const;
};

// A rule as the export writers need it.
struct RuleDescription
{
    RuleTypeEnum type = RuleType_None;
    RuleParam param;
};
using RuleInfoMap = std::map<int, RuleDescription>;

// The player's matrix information (52 bytes); the export reads the first two words, the
// frame width and height in temperature pixels.
struct MatrixFrameInfo
{
    std::array<uint8_t, 52> bytes{};

    static MatrixFrameInfo fromSize(int32_t width, int32_t height);
    int32_t width() const;
    int32_t height() const;
};

// The chart's data for the live camera's curve export.
struct LiveCurveData
{
    std::map<std::string, std::vector<double>> series; // by series key
    std::vector<int64_t> timeStamps;                   // milliseconds since 1970
    int32_t sampleCount = 0;
};

} // namespace Tarvik
