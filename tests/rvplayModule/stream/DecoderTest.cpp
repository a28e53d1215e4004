// The frame decoders over generated packets: raw and compressed file frames, the length
// checks, the add-line values, live frames of both camera kinds, and one decoder shared by
// two threads.
#include "rvplayModule/include/RVPlayerLastError.h"
#include "rvplayModule/stream/zelStreamDecoder/OfflineDecoder.h"
#include "rvplayModule/stream/zelStreamDecoder/RealTimeDecoder.h"
#include "rvplayModule/stream/zelStreamDecoder/rawunpack/RawUnpack.h"
#include "tests/rvplayModule/TestRules.h"
#include "tests/support/rawpack_encoder/rawpack_encoder.h"
#include "tests/support/rv_fixture/rv_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

using namespace OndraSDK;

namespace {

// Feeds generated packets to the file and live decoders and checks the samples, the values read
// from the two additional lines, the last error and the log. A packet is built as sample bytes,
// raw or encoded, followed by the add-line block, with the head's raw length covering both. The
// expected output is made again from the same generators, so a test compares decoded bytes with
// samplesOf and addLines for the same size and seed. The decoders take frame size, rules and
// palette from a shared configuration, which must match the packet's size.
struct AddLine {
    int16_t a6 = 0, a13 = 0;
    int32_t b1 = 0, b4 = 0, b5 = 0, b7 = 0, b14 = 0, b15 = 0, b16 = 0;
};

// The two additional lines of a w-wide frame: line A 16-bit words, line B 32-bit words from
// the block's middle.
std::vector<uint8_t> addLines(uint32_t width, const AddLine& v)
{
    // Two lines of 16-bit samples take width * 4 bytes, so the second line starts at width * 2.
    // For a width of 384 the block has 1536 bytes and word 14 of line B lies at 768 + 56 = 824.
    std::vector<uint8_t> block(size_t(width) * 4, 0);
    auto a = [&](int k, int16_t x) { std::memcpy(block.data() + 2 * k, &x, 2); };
    auto b = [&](int k, int32_t x) {
        // With a width of 32 the block has 128 bytes: word 15 ends exactly at 64 + 60 + 4 = 128
        // and is written, word 16 would end at 132 and is left out.
        if (block.size() / 2 + 4 * size_t(k) + 4 <= block.size())   // a narrow frame's lines hold fewer words
            std::memcpy(block.data() + block.size() / 2 + 4 * k, &x, 4);
    };
    // Line A words are written without a bounds check; word 13 ends at byte 28, so the width must
    // be at least 7.
    a(6, v.a6), a(13, v.a13);
    b(1, v.b1), b(4, v.b4), b(5, v.b5), b(7, v.b7), b(14, v.b14), b(15, v.b15), b(16, v.b16);
    return block;
}

std::vector<uint16_t> samplesOf(uint32_t w, uint32_t h, uint32_t seed)
{
    std::vector<uint16_t> s(size_t(w) * h);
    // The mask keeps samples within 14 bits, so the 14-bit and 16-bit encodings can carry them
    // unchanged. The seed shifts the whole pattern by 13 per step, which lets a test tell raw
    // frames (seed 1) from compressed ones (seed 2).
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = uint16_t((i * 7 + seed * 13 + (i / w) * 3) & 0x3FFF);
    return s;
}

std::vector<uint8_t> bytesOf(const std::vector<uint16_t>& s)
{
    std::vector<uint8_t> out(s.size() * 2);
    std::memcpy(out.data(), s.data(), out.size());
    return out;
}

RVPacket rawPacket(uint32_t w, uint32_t h, const AddLine& line, uint32_t timeStamp = 0)
{
    RVPacket p;
    p.rawDataVec = bytesOf(samplesOf(w, h, 1));
    const auto lines = addLines(w, line);
    p.rawDataVec.insert(p.rawDataVec.end(), lines.begin(), lines.end());
    p.headInfo.width = w;
    p.headInfo.height = h;
    // Counts samples and add lines together: for 384 x 288 that is 221184 + 1536 = 222720. The
    // length cases below change this number or the data, so that the two disagree.
    p.headInfo.rawLength = uint32_t(p.rawDataVec.size());
    p.headInfo.timeStamp = timeStamp;
    return p;
}

RVPacket compressedPacket(uint32_t w, uint32_t h, int formatType, const AddLine& line)
{
    rawpack::EncodeSpec spec;
    spec.formatType = formatType;
    spec.width = int(w);
    spec.height = int(h);
    RVPacket p;
    p.rawDataVec = rawpack::encode(spec, samplesOf(w, h, 2));
    const auto lines = addLines(w, line);
    // The add lines follow the encoded payload uncompressed, so the decoder has to split them off
    // before it decompresses.
    p.rawDataVec.insert(p.rawDataVec.end(), lines.begin(), lines.end());
    p.headInfo.width = w;
    p.headInfo.height = h;
    p.headInfo.compressed = 1;
    p.headInfo.rawLength = uint32_t(p.rawDataVec.size());
    return p;
}

std::shared_ptr<ZelRVDataConfig> fileConfig(uint32_t w, uint32_t h)
{
    // The one rule and palette type 3 are there to be found again in the decoded frame, which
    // shows that the decoder copies the settings into it.
    auto config = std::make_shared<ZelRVDataConfig>();
    RawDataInfo raw;
    raw.width = int32_t(w);
    raw.height = int32_t(h);
    config->setRawDataInfo(raw);
    config->addNormalMeasureInfo(testRule(1, "G", 0));
    ImagePaletteParameters palette;
    palette.paletteType = 3;
    config->setPalette(palette);
    return config;
}

std::vector<uint8_t> blockBytes(const SharedBlock& b)
{
    // An empty block gives an empty vector without its byte pointer being used.
    return b.isEmpty() ? std::vector<uint8_t>() : std::vector<uint8_t>(b.bytes(), b.bytes() + b.length);
}

} // namespace

TEST(OfflineDecoder, RawFramesAndTheirAddLines)
{
    AddLine line;
    line.a6 = 1, line.a13 = 4;
    line.b1 = 777, line.b4 = 23500, line.b5 = 45600, line.b14 = 14, line.b15 = 15, line.b16 = 16;
    OfflineDecoder decoder(fileConfig(384, 288));
    const RVPacket packet = rawPacket(384, 288, line, 40);
    OndraRVFrame frame;
    // Fills the flags with a value the decoder does not write, so the slots it leaves alone can be
    // seen: 8 and 9 still hold 7 in the expected array.
    frame.statusFlags.fill(7);
    ASSERT_TRUE(decoder.decodeFrame(frame, packet));
    EXPECT_EQ(frame.rawDataInfo.width, 384);
    EXPECT_EQ(frame.rawDataInfo.height, 288);
    // The sample block ends where the add lines begin; those are expected separately in tmData,
    // byte for byte.
    EXPECT_EQ(blockBytes(frame.rawDataInfo.data), bytesOf(samplesOf(384, 288, 1)));
    EXPECT_EQ(blockBytes(frame.tempDeviceConfigParams.tmData), addLines(384, line));
    EXPECT_EQ(frame.tempDeviceConfigParams.calibrationWords, (std::array<int32_t, 3>{14, 15, 16}));
    // The code is word A13 plus one, here 4 + 1; the live test below gets 3 from 2 in the same
    // way.
    EXPECT_EQ(frame.addLineCode, 5);
    EXPECT_EQ(frame.freezeFrame, 1);
    EXPECT_EQ(frame.addValue, 777);
    // The word holds thousandths and the result has 13 fraction bits: 23500 / 1000 * 8192 =
    // 192512. The humidity word is in thousandths too, and 45600 gives 45 with the fraction
    // dropped.
    EXPECT_EQ(frame.addTemperatureQ13, 192512);
    EXPECT_EQ(frame.addHumidityByte, 45);
    EXPECT_EQ(frame.timeStamp, 40u);
    const StreamISPParameters& isp = frame.imageProcessingParams.imageISPParams;
    EXPECT_EQ(isp.denoiseMode, 1);
    EXPECT_EQ(isp.temporalDenoise, 50);
    EXPECT_EQ(isp.spatialDenoise, 50);
    EXPECT_EQ(isp.ispFlag, 0);
    EXPECT_EQ(isp.brightness, 50);
    EXPECT_EQ(isp.contrast, 50);
    EXPECT_EQ(isp.sharpness, 50);
    EXPECT_EQ(frame.imageProcessingParams.imagePaletteParams.paletteType, 3u);
    EXPECT_EQ(frame.measureRuleInfo.rules.size(), 1u);
    const std::array<uint8_t, 12> flags{1, 1, 1, 1, 1, 0, 0, 0, 7, 7, 0, 1};
    EXPECT_EQ(frame.statusFlags, flags);

    // Freeze is (A6 | B7) == 1 exactly.
    for (const auto& [a6, b7, freeze] : std::vector<std::tuple<int16_t, int32_t, int>>{
             {0, 1, 1}, {1, 1, 1}, {2, 0, 0}, {0, 3, 0}, {0, 0, 0}}) {
        AddLine l;
        l.a6 = a6, l.b7 = b7;
        OndraRVFrame f;
        ASSERT_TRUE(decoder.decodeFrame(f, rawPacket(384, 288, l)));
        EXPECT_EQ(f.freezeFrame, freeze) << a6 << " " << b7;
    }

    // Temperatures beyond 32 bits saturate; the humidity keeps its integer part's low byte.
    for (const auto& [b4, b5, q13, byte] : std::vector<std::tuple<int32_t, int32_t, int32_t, uint8_t>>{
             {INT32_MAX, 300000, INT32_MAX, uint8_t(300 & 0xFF)}, {INT32_MIN, -1000, INT32_MIN, uint8_t(-1)}}) {
        // INT32_MAX / 1000 * 8192 is about 1.76e10, well past 32 bits, so the result has to be
        // clamped instead of wrapped. For humidity, 300000 gives 300 and its low byte is 44; -1000
        // gives -1 and its low byte is 255.
        AddLine l;
        l.b4 = b4, l.b5 = b5;
        OndraRVFrame f;
        ASSERT_TRUE(decoder.decodeFrame(f, rawPacket(384, 288, l)));
        EXPECT_EQ(f.addTemperatureQ13, q13);
        EXPECT_EQ(f.addHumidityByte, byte);
    }

    // rawLength 0: w x h x 2 samples are assumed.
    RVPacket zero = packet;
    zero.headInfo.rawLength = 0;
    OndraRVFrame f0;
    ASSERT_TRUE(decoder.decodeFrame(f0, zero));
    // The packet still carries its add lines, yet the sample block must hold 221184 bytes and not
    // the full 222720.
    EXPECT_EQ(f0.rawDataInfo.data.length, 384u * 288 * 2);

    // Marked compressed but full-size: decoded as raw.
    RVPacket marked = packet;
    marked.headInfo.compressed = 1;
    OndraRVFrame f1;
    ASSERT_TRUE(decoder.decodeFrame(f1, marked));
    EXPECT_EQ(blockBytes(f1.rawDataInfo.data), bytesOf(samplesOf(384, 288, 1)));
}

TEST(OfflineDecoder, LengthChecksAndCompressedFrames)
{
    OfflineDecoder decoder(fileConfig(384, 288));
    rvfix::LogCapture log;
    struct Case {
        const char* name;
        std::function<void(RVPacket&)> change;
        int32_t error;
        const char* logged;
    } cases[] = {
        {"short_data", [](RVPacket& p) { p.rawDataVec.resize(384 * 288 * 2 - 1); }, 0xA034,
         "[FAIL]rawData.rawDataVec.size() < need raw data size "},
        {"no_room_for_add_lines", [](RVPacket& p) { p.rawDataVec.resize(384 * 288 * 2 + 100); }, 0xA034,
         "[FAIL]raw_data_length error .\n"},
        {"samples_below_the_frame", [](RVPacket& p) { p.headInfo.rawLength -= 2; }, 0xA034,
         "[FAIL]raw_data_length error .\n"},
        {"raw_length_only_add_lines", [](RVPacket& p) { p.headInfo.rawLength = 384 * 4; }, 0xA034,
         "[FAIL]raw_data_length error .\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RVPacket p = rawPacket(384, 288, AddLine{});
        c.change(p);
        log.clear();
        // Cleared for each case, as otherwise the code set by the case before would satisfy the
        // check.
        OndraRVP::setLastError(0);
        OndraRVFrame frame;
        EXPECT_FALSE(decoder.decodeFrame(frame, p));
        EXPECT_EQ(OndraRVP::lastError(), c.error);
        EXPECT_TRUE(log.contains(c.logged));
    }

    // A real compressed payload gives the source samples.
    AddLine line;
    line.b4 = -5250;
    OndraRVFrame frame;
    ASSERT_TRUE(decoder.decodeFrame(frame, compressedPacket(384, 288, 5, line)));
    EXPECT_EQ(blockBytes(frame.rawDataInfo.data), bytesOf(samplesOf(384, 288, 2)));
    EXPECT_EQ(frame.rawDataInfo.width, 384);
    EXPECT_EQ(blockBytes(frame.tempDeviceConfigParams.tmData), addLines(384, line));
    // The sign survives the scaling: -5.25 * 8192 is exactly -43008, so the comparison needs no
    // tolerance.
    EXPECT_EQ(frame.addTemperatureQ13, int32_t(-5.25f * 8192));

    // Corrupt payloads, and a format the frame cannot take (8-bit samples).
    RVPacket corrupt = compressedPacket(384, 288, 5, line);
    // Overwrites one byte near the start of the payload. The lengths stay right, so the failure
    // has to come from the decompressor and not from the length checks.
    corrupt.rawDataVec[4] = 0x40;
    log.clear();
    OndraRVP::setLastError(0);
    EXPECT_FALSE(decoder.decodeFrame(frame, corrupt));
    EXPECT_EQ(OndraRVP::lastError(), 0xA033);
    EXPECT_TRUE(log.contains("[FAIL]decodeFrame failed：deCompressData failed = "));
    EXPECT_TRUE(log.contains("deCompressData failed errcode-19"));
    OndraRVP::setLastError(0);
    EXPECT_FALSE(decoder.decodeFrame(frame, compressedPacket(384, 288, 1, line)));
    EXPECT_EQ(OndraRVP::lastError(), 0xA033);

    // An add-line block under 136 bytes (a 32-sample-wide frame has 128).
    OfflineDecoder narrow(fileConfig(32, 8));
    OndraRVP::setLastError(0);
    log.clear();
    EXPECT_FALSE(narrow.decodeFrame(frame, rawPacket(32, 8, AddLine{})));
    EXPECT_EQ(OndraRVP::lastError(), 0xA035);
    EXPECT_TRUE(log.contains("decodeAddlineParam false, struAddLinesBin.uSize:128"));
}

TEST(OfflineDecoder, FrameNumbering)
{
    for (const auto& [fps, expected] : std::vector<std::pair<uint32_t, std::vector<uint32_t>>>{
             {25, {0, 1, 2}}, {0, {1, 2, 3}}}) {
        // A fresh decoder for each rate, since without a frame rate the numbers come from a
        // counter that the decoder keeps between frames.
        OfflineDecoder decoder(fileConfig(384, 288));
        StreamBasicInfo info;
        info.frameRate = fps;
        info.width = 384;
        info.height = 288;
        decoder.setStreamBasicInfo(info);
        std::vector<uint32_t> got;
        // With a frame rate the index is stamp * rate / 1000: 40 * 25 / 1000 = 1 and 80 * 25 /
        // 1000 = 2. With rate 0 the stamps are ignored and counting starts at 1.
        for (uint32_t stamp : {0u, 40u, 80u}) {
            OndraRVFrame frame;
            ASSERT_TRUE(decoder.decodeFrame(frame, rawPacket(384, 288, AddLine{}, stamp)));
            got.push_back(frame.frameIndex);
        }
        EXPECT_EQ(got, expected) << fps;
    }
    // Large stamps do not overflow the intermediate.
    OfflineDecoder decoder(fileConfig(384, 288));
    StreamBasicInfo info;
    info.frameRate = 60;
    decoder.setStreamBasicInfo(info);
    OndraRVFrame frame;
    frame.timeStamp = 4000000000u;
    // 4000000000 * 60 is 2.4e11 and needs 64 bits before the division by 1000 brings it back to
    // 240000000. The method is called directly, as the stamp in the frame and the rate are enough
    // for it.
    decoder.nextFrameIndex(frame);
    EXPECT_EQ(frame.frameIndex, 240000000u);
}

TEST(RealTimeDecoder, LiveFramesOfBothCameraKinds)
{
    auto config = std::make_shared<ZelRVDataConfig>();
    config->setRawResolution(mResolution{384, 288});
    config->setDeviceVersionType(1);
    config->addNormalMeasureInfo(testRule(1, "G", 0));
    RealTimeDecoder decoder(config);
    rvfix::LogCapture log;

    AddLine line;
    line.a13 = 2;
    line.b4 = 21250;
    line.b5 = 63900;
    line.b14 = 9;
    RVPacket packet = rawPacket(384, 288, line, 120);
    OndraRVFrame frame;
    ASSERT_TRUE(decoder.decodeFrame(frame, packet));
    // The same thousandths as in a file frame, but stored in the device parameters: 21250 gives
    // 21.25 * 8192 = 174080.
    EXPECT_EQ(frame.tempDeviceConfigParams.ambientTemperature, int32_t(21.25f * 8192));
    EXPECT_EQ(frame.tempDeviceConfigParams.humidity, 63);
    EXPECT_EQ(frame.addLineCode, 3);
    EXPECT_EQ(frame.imageProcessingParams.imageISPParams.ispReserved[0], 3);
    EXPECT_EQ(frame.tempDeviceConfigParams.calibrationWords[0], 9);
    EXPECT_EQ(frame.timeStamp, 120u);
    // Slot 3 is 0 here while the file decoder sets it to 1, and slots 8 and 9 read 1.
    const std::array<uint8_t, 12> flags{1, 1, 1, 0, 1, 0, 0, 0, 1, 1, 0, 1};
    EXPECT_EQ(frame.statusFlags, flags);
    EXPECT_EQ(frame.measureRuleInfo.rules.size(), 1u);
    EXPECT_EQ(blockBytes(frame.rawDataInfo.data), bytesOf(samplesOf(384, 288, 1)));

    // One byte under the 222720 needed. The packet stays short from here on and is used again with
    // the decoder that has no configuration.
    packet.rawDataVec.pop_back();
    EXPECT_FALSE(decoder.decodeFrame(frame, packet));
    EXPECT_TRUE(log.contains("rawVec.size:" + std::to_string(packet.rawDataVec.size()) + " < need size : "
                             + std::to_string(384 * 288 * 2 + 384 * 4)));
    EXPECT_TRUE(log.contains("fillRadiometricsInfo failed"));

    // FPGA camera: samples, and whatever follows as the add lines.
    config->setDeviceVersionType(0);
    RVPacket fpga;
    fpga.rawDataVec = bytesOf(samplesOf(384, 288, 3));
    log.clear();
    EXPECT_FALSE(decoder.decodeFrame(frame, fpga));   // an empty add-line block
    EXPECT_TRUE(log.contains("decodeAddlineParam false"));
    EXPECT_TRUE(frame.tempDeviceConfigParams.tmData.isEmpty());
    // 100 bytes against the 221184 that the samples take.
    fpga.rawDataVec.resize(100);
    EXPECT_FALSE(decoder.decodeFrame(frame, fpga));   // shorter than its samples: no over-read
    fpga = rawPacket(384, 288, line);
    ASSERT_TRUE(decoder.decodeFrame(frame, fpga));
    EXPECT_EQ(frame.addLineCode, 3);

    // Compressed live frames.
    ASSERT_TRUE(decoder.decodeFrame(frame, compressedPacket(384, 288, 6, line)));
    EXPECT_EQ(blockBytes(frame.rawDataInfo.data), bytesOf(samplesOf(384, 288, 2)));
    RVPacket broken = compressedPacket(384, 288, 6, line);
    // Damages the encoded payload while its length stays right; the log line expected below is the
    // live decoder's own, not the file decoder's.
    broken.rawDataVec[6] = 4;
    log.clear();
    EXPECT_FALSE(decoder.decodeFrame(frame, broken));
    EXPECT_TRUE(log.contains("fillRadiometricsInfoFromCompressData deCompressData failed"));

    // Without a configuration each step logs and answers false.
    RealTimeDecoder bare(nullptr);
    log.clear();
    EXPECT_FALSE(bare.decodeFrame(frame, packet));
    EXPECT_TRUE(log.contains("fillTempDeviceConfigParam failed m_pDataConfigPtr is null"));
    EXPECT_TRUE(log.contains("decodeFrame failed fillTempDeviceConfigParam failed"));
    // decodeFrame reports the device-parameter step, so the rule and image steps are called
    // directly to reach their own messages.
    EXPECT_FALSE(bare.fillTempMeasureParam(frame));
    EXPECT_TRUE(log.contains("fillTempMeasureParam failed m_pDataConfigPtr is null"));
    EXPECT_FALSE(bare.fillImageParam(frame));
    EXPECT_TRUE(log.contains("fillImageParam failed m_pDataConfigPtr is null"));
    BaseDecoder& base = bare;
    // The qualified name switches off virtual dispatch; a plain call through the reference would
    // run the live decoder's override.
    EXPECT_FALSE(base.BaseDecoder::decodeFrame(frame, packet));
    EXPECT_TRUE(log.contains("!!!!!! warning!!!! BaseDecoder::decodeFrame failed !!!!!!"));
}

// Two threads decode through one decoder: the decompressor and the counter are shared under
// the decoder mutex (run under ThreadSanitizer by scripts/tsan).
TEST(OfflineDecoder, TwoThreadsShareOneDecoder)
{
    OfflineDecoder decoder(fileConfig(64, 16));
    StreamBasicInfo info;
    // Rate 0 selects the shared counter. With a rate, the constant stamp would give the same index
    // for every frame and the numbering check would mean nothing.
    info.frameRate = 0;
    decoder.setStreamBasicInfo(info);
    const RVPacket packet = compressedPacket(64, 16, 5, AddLine{});
    const auto expected = bytesOf(samplesOf(64, 16, 2));
    // Atomic because both threads count into it; the index vectors need no lock, as each thread
    // appends to its own and they are read after the join.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    std::vector<uint32_t> indexes[2];
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i) {
                OndraRVFrame frame;
                // Comparing whole frames shows a mix-up in the shared decompressor's working data,
                // which a plain success result could hide.
                if (!decoder.decodeFrame(frame, packet) || blockBytes(frame.rawDataInfo.data) != expected)
                    ++wrong;
                indexes[t].push_back(frame.frameIndex);
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(wrong.load(), 0);
    std::vector<uint32_t> all = indexes[0];
    all.insert(all.end(), indexes[1].begin(), indexes[1].end());
    std::sort(all.begin(), all.end());
    // Two threads with 300 frames each must give 1 to 600 once sorted. A lost update would show as
    // a repeated number and a skipped one as a gap.
    for (size_t i = 0; i < all.size(); ++i)
        ASSERT_EQ(all[i], i + 1);   // every number once
}
