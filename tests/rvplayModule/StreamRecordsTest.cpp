/*
 * Tests the records that describe a recorded stream: its numbered capability entries, the heads of
 * its payloads and frames, and the AGC part of the ISP settings. Capabilities are either set to
 * fixed values or completed from the picture size and lens factor. A payload head is loaded from
 * raw bytes and then read through accessor functions. Its bytes are written one by one at literal
 * offsets, so a shifted field in the struct cannot go unnoticed.
 */
#include "rvplayModule/include/StreamRecords.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace OndraSDK;

namespace {

CapabilityEntry entry(uint8_t enabled, int32_t low, int32_t high, int32_t fourth)
{
    return CapabilityEntry{enabled, low, high, fourth};
}

} // namespace

TEST(StreamCapabilities, FixedFileEntriesReplaceExistingOnes)
{
    StreamDataInfo info;
    info.capabilities[3] = entry(1, 1, 2, 3);
    info.capabilities[25] = entry(1, 7, 7, 7);
    info.capabilities[5] = entry(1, 9, 9, 9);   // not one of the fixed numbers: untouched
    applyFixedFileCapabilities(info);

    const struct { int32_t number; CapabilityEntry expected; } table[] = {
        {2, entry(0, 0, 0, 8)},        {3, entry(0, -17481, 6400, 2)}, {4, entry(0, 0, 100, 1)},
        {10, entry(0, 0, 0, 0)},       {23, entry(0, 512, 512, 0)},    {24, entry(0, 0, 1000, 1)},
        {25, entry(0, 0, 64000, 2)},   {26, entry(0, 0, 512000, 3)},   {27, entry(0, 512, 512, 0)},
    };
    for (const auto& row : table) {
        // The presence check has to come before the [] access, which inserts a default entry for a
        // missing number. For number 10, whose expected entry is all zeros, such an insertion
        // could hide that the entry was never set.
        ASSERT_EQ(info.capabilities.count(row.number), 1u) << row.number;
        EXPECT_EQ(info.capabilities[row.number], row.expected) << row.number;
    }
    EXPECT_EQ(info.capabilities[5], entry(1, 9, 9, 9));
    // Nine fixed numbers plus the untouched entry 5.
    EXPECT_EQ(info.capabilities.size(), 10u);
}

// Entry 11 is enabled up to 49152 pixels, which is 256 x 192, and disabled from 49153 on. The last
// row multiplies to 2^32, which would wrap to 0 in 32 bits and wrongly enable the entry, so the
// product needs a wider type.
TEST(StreamCapabilities, Entry11FollowsThePixelCount)
{
    const struct { uint32_t w, h; uint8_t enabled; } table[] = {
        {256, 192, 1}, {320, 240, 0}, {49152, 1, 1}, {49153, 1, 0}, {0x10000, 0x10000, 0},
    };
    for (const auto& row : table) {
        StreamDataInfo info;
        info.basicInfo.width = row.w;
        info.basicInfo.height = row.h;
        completeCapabilities(info);
        EXPECT_EQ(info.capabilities[11], entry(row.enabled, 512, 512, 0)) << row.w << "x" << row.h;
    }
}

// Counting 512 as a factor of 1.0, 0.85 is 435.2, so both neighbours 435 and 436 match. The values
// 432 and 438 are already too far away, and 0 leaves the entries as they were.
TEST(StreamCapabilities, LensFactorOf085DisablesEntries6And8)
{
    const struct { int32_t factor; bool disables; } table[] = {
        {435, true}, {436, true}, {512, false}, {0, false}, {432, false}, {438, false},
    };
    for (const auto& row : table) {
        StreamDataInfo info;
        info.basicInfo.width = 384;
        info.basicInfo.height = 288;
        info.capabilities[6] = entry(1, 1, 2, 3);
        info.capabilities[8] = entry(1, 1, 2, 3);
        info.deviceInfo.digitalZoom = row.factor;
        completeCapabilities(info);
        const CapabilityEntry expected = row.disables ? entry(0, 512, 512, 0) : entry(1, 1, 2, 3);
        EXPECT_EQ(info.capabilities[6], expected) << row.factor;
        EXPECT_EQ(info.capabilities[8], expected) << row.factor;
    }
}

TEST(StreamHeads, PayloadHeadFieldsAtTheirOffsets)
{
    uint8_t bytes[140] = {};
    // Writes the lowest byte first, independent of the byte order of the machine that runs the
    // test.
    auto put32 = [&](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(v >> (8 * i)); };
    auto put16 = [&](size_t at, uint16_t v) { bytes[at] = uint8_t(v); bytes[at + 1] = uint8_t(v >> 8); };
    put32(0, 0x70827773);
    put32(12, 98304);
    put32(16, 1);
    put32(20, 77);
    put32(24, 123456);
    const uint16_t when[8] = {2026, 12, 1, 14, 6, 5, 4, 3};
    for (int i = 0; i < 8; ++i)
        put16(28 + 2 * i, when[i]);
    put32(44, 384);
    put32(48, 290);
    put32(52, 222720);
    put32(56, 25);
    put32(64, 1);
    put32(80, 1);

    STREAM_FARME_INFO_TEMP head{};
    // A head needs 132 bytes: 131 are refused, and so is a null pointer whatever length comes with
    // it. The magic of 0 afterwards shows that a refused load leaves the target as it was.
    EXPECT_FALSE(loadPayloadHead(bytes, 131, head));
    EXPECT_FALSE(loadPayloadHead(nullptr, 140, head));
    EXPECT_EQ(payloadMagic(head), 0u);
    ASSERT_TRUE(loadPayloadHead(bytes, 132, head));

    EXPECT_EQ(payloadMagic(head), 0x70827773u);
    EXPECT_EQ(payloadStreamLength(head), 98304u);
    EXPECT_EQ(payloadLiveWord(head), 1u);
    EXPECT_EQ(payloadFrameCounter(head), 77u);
    EXPECT_EQ(payloadTimeStamp(head), 123456u);
    EXPECT_EQ(payloadCaptureTime(head)[0], 2026);
    EXPECT_EQ(payloadCaptureTime(head)[7], 3);
    EXPECT_EQ(payloadWidth(head), 384u);
    EXPECT_EQ(payloadHeightWithAddLines(head), 290u);
    EXPECT_EQ(payloadDataLength(head), 222720u);
    EXPECT_EQ(payloadFrameRate(head), 25u);
    EXPECT_EQ(payloadSampleFormatCode(head), 1u);
    EXPECT_EQ(payloadCompressionFlag(head), 1u);
    // The text leaves out the third captured value, here 1, so the day is the fourth value, 14.
    // The milliseconds are padded to three digits.
    EXPECT_EQ(captureTimeText(head), "2026/12/14 06:05:04.003");
}

// The offset is split into two 32-bit halves, and the high one has to be widened before it is
// shifted: 0x1 and 0x89ABCDEF give 0x189ABCDEF.
TEST(StreamHeads, FrameHeadOffsetJoinsBothHalves)
{
    FRAME_ONE_RAW_INFO frame{};
    frame.frame_header.magic = OFFLINE_VIDEO_FRAME_MAGIC;
    frame.frame_header.extend_info_offset_low = 0x89ABCDEF;
    frame.frame_header.extend_info_offset_high = 0x1;
    frame.frame_header.extend_info_length = 4096;
    frame.frame_header.time_stamp = 40;
    EXPECT_EQ(frameHeadMagic(frame), 0x46484D48u);
    EXPECT_EQ(extendInfoOffset(frame), 0x189ABCDEFull);
    EXPECT_EQ(extendInfoLength(frame), 4096u);
    EXPECT_EQ(frameTimeStamp(frame), 40u);
}

TEST(StreamHeads, SampleFormatAndCaptureTextLimits)
{
    EXPECT_EQ(sampleFormatBits(0), 32u);
    EXPECT_EQ(sampleFormatBits(1), 16u);
    // An unknown format code gives 0 bits, so a caller that divides by this value has to check it
    // first.
    EXPECT_EQ(sampleFormatBits(2), 0u);

    STREAM_FARME_INFO_TEMP head{};
    for (auto& v : head.AbsTime)
        v = 65535;
    // An ordinary text has 23 characters. Seven values of five digits with six separators would
    // need 41, so the result is cut at 24 instead of growing with the input.
    EXPECT_EQ(captureTimeText(head).size(), 24u);
}

TEST(StreamRecords, DefaultsOfTheRecords)
{
    AddLineParams add;
    EXPECT_FLOAT_EQ(add.addHumidity, 0.01f);
    EXPECT_EQ(add.addTemperature, 0.0f);
    EXPECT_FALSE(add.freezeFrame);

    OndraRVFrame frame;
    for (uint8_t flag : frame.statusFlags)
        EXPECT_EQ(flag, 0);
    EXPECT_EQ(frame.statusFlags.size(), 12u);

    RVFrameHeadInfo head;
    EXPECT_EQ(head.payloadHead.MagicNo, 0u);
    StreamOpenParam open;
    EXPECT_TRUE(open.path.empty());
    EXPECT_EQ(open.userId, 0);
}

// The AGC values travel to the ISP settings and back without loss. The two reserved slots carry
// the low and high temperature, and unrelated settings such as ispLevel must stay as they were.
TEST(StreamRecords, AgcBlockMovesBetweenRecordAndIspSettings)
{
    ImageISPParameters isp;
    isp.ispLevel = 7;
    AGCParameters agc;
    agc.algoType = AGCParameters::PlateauAlgo;
    agc.mode = AGCParameters::ManualLowMode;
    agc.reserved[0] = -8192;
    agc.reserved[1] = 819200;
    setAgc(isp, agc);
    EXPECT_EQ(isp.agcFlag, 1);
    EXPECT_EQ(isp.agcMode, 3);
    EXPECT_EQ(isp.agcLowTemperature, -8192);
    EXPECT_EQ(isp.agcHighTemperature, 819200);
    EXPECT_EQ(isp.ispLevel, 7);
    const AGCParameters back = agcOf(isp);
    EXPECT_EQ(back.algoType, agc.algoType);
    EXPECT_EQ(back.mode, agc.mode);
    EXPECT_EQ(back.reserved[0], agc.reserved[0]);
    EXPECT_EQ(back.reserved[1], agc.reserved[1]);
}
