// The compressed raw-frame decompressor: round trips through the test encoder over depths,
// layouts, modes and sizes on every row-unpacker path; its error codes; the sample buffer's
// capacity; and identical answers of the three paths on random bytes.
#include "rvplayModule/stream/zelStreamDecoder/rawunpack/RawUnpack.h"
#include "tests/support/rawpack_encoder/rawpack_encoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

namespace {

struct AlignedFree {
    // Memory from posix_memalign is released with free, and unique_ptr cannot delete a void
    // pointer by itself, so Block needs this deleter.
    void operator()(void* p) const { std::free(p); }
};
using Block = std::unique_ptr<void, AlignedFree>;

// Gives an empty Block when the allocation fails. posix_memalign takes only an alignment that is a
// power of two and a multiple of the pointer size; the 16 and 64 used in these tests are both.
Block aligned(size_t size, size_t alignment)
{
    void* p = nullptr;
    if (posix_memalign(&p, alignment, size) != 0)
        return nullptr;
    return Block(p);
}

// One decompressor instance in memory of its own.
class Unpacker
{
public:
    // The caller owns the instance's memory: GetMemSize fills in size and alignment of two
    // records, the blocks supply the bases, and Create builds the instance there. m_blocks must
    // therefore live as long as m_handle is used. The checks are EXPECT because ASSERT returns
    // from the function and cannot stand in a constructor.
    Unpacker()
    {
        RawUnpackCreateParams params{};
        RawUnpackMemRecord records[2];
        EXPECT_EQ(RawUnpack_GetMemSize(&params, records), 0);
        for (int i = 0; i < 2; ++i) {
            m_blocks[i] = aligned(size_t(records[i].size), records[i].alignment);
            records[i].base = m_blocks[i].get();
        }
        EXPECT_EQ(RawUnpack_Create(&params, records, &m_handle), 0);
    }
    // Decodes into a buffer of `capacity` bytes followed by 64 canary bytes.
    int decode(const std::vector<uint8_t>& frame, std::vector<uint8_t>& samples, uint64_t capacity = 0,
               RawUnpackOutput* record = nullptr)
    {
        // Capacity 0 goes to the decompressor unchanged and stands for the default there, so the
        // buffer has to be sized to that same default.
        const size_t room = capacity != 0 ? size_t(capacity) : size_t(RAWUNPACK_DEFAULT_CAPACITY);
        // The whole buffer is refilled on each call, not just the canary. Callers rely on it: an
        // untouched byte still reads 0xA5, and two runs can be compared over all their bytes.
        samples.assign(room + 64, 0xA5);
        RawUnpackInput in{};
        in.data = frame.data();
        in.length = int64_t(frame.size());
        RawUnpackOutput out{};
        out.samples = samples.data();
        out.capacity = capacity;
        const int code = RawUnpack_Process(m_handle, &in, sizeof in, &out, sizeof out);
        // The record is handed back whatever the code, so a caller must look at the code before
        // trusting its fields.
        if (record)
            *record = out;
        for (size_t i = room; i < samples.size(); ++i)
            if (samples[i] != 0xA5) {
                ADD_FAILURE() << "canary overwritten at " << i;
                break;
            }
        return code;
    }
    void* handle() const { return m_handle; }

private:
    Block m_blocks[2];
    void* m_handle = nullptr;
};

// A smooth scene with noise, below 2^depth.
std::vector<uint16_t> scene(int width, int height, int components, int depth, uint32_t seed)
{
    // The generator's sequence is fixed by the C++ standard, so a seed gives the same samples on
    // each run and a failure can be repeated.
    std::mt19937 rng(seed);
    const int maxValue = (1 << depth) - 1;
    std::vector<uint16_t> s(size_t(width) * height * components);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * components; ++x) {
            // At depth 8, x = 10 and y = 2 give (370 + 22) % 256 = 136. The noise then moves it by
            // -4 to 4, and the clamp keeps results near the ends inside the depth instead of
            // letting them wrap.
            const int base = (x * 37 + y * 11) % (maxValue + 1);
            const int noise = int(rng() % 9) - 4;
            s[size_t(y) * width * components + x] = uint16_t(std::clamp(base + noise, 0, maxValue));
        }
    // A few jumps force raw and wide blocks.
    if (!s.empty())
        s[s.size() / 2] = uint16_t(maxValue);
    return s;
}

// The masks build on each other: the AVX2 entry also asks for SSE2. Mask 0 comes first, which
// makes it the reference path in PathsAgreOnRandomStreams.
const uint32_t kPaths[] = {0, RAWUNPACK_FEATURE_SSE2, RAWUNPACK_FEATURE_SSE2 | RAWUNPACK_FEATURE_AVX2};

// All bits of the mask must be detected. Mask 0 passes on any processor, so at least one path is
// always tested.
bool pathAvailable(uint32_t mask) { return (RawUnpack_DetectedFeatures() & mask) == mask; }

class RawUnpackTest : public ::testing::Test
{
protected:
    // The feature setting takes no handle and so outlives the test that made it. Setting all bits
    // here also covers a test that left early on a failed ASSERT.
    void TearDown() override { RawUnpack_TestSetFeatures(0xFFFFFFFFu); }
};

} // namespace

// Blocks hold 32 samples, so the widths give a short block, an exact one, one sample over, a short
// tail and twenty full blocks. The heights matter too: row 0 is all raw, and a mosaic has no
// reference row before row 2, so height 3 is the first to reach one.
TEST_F(RawUnpackTest, RoundTripsOverDepthsLayoutsModesAndSizes)
{
    // Format types: depth 8 / 10 / 12 / 14 / 16 in layout 1, mosaics of 8 / 10 / 12 bits,
    // and the three-component 8-bit layout.
    const int types[] = {1, 2, 3, 5, 6, 7, 11, 19, 29};
    int cases = 0;
    for (uint32_t path : kPaths) {
        if (!pathAvailable(path)) {
            std::printf("path %#x not available on this processor: skipped\n", path);
            continue;
        }
        RawUnpack_TestSetFeatures(path);
        Unpacker unpacker;
        for (int type : types)
            for (int mode : {0, 2})
                for (int width : {31, 32, 33, 100, 640})
                    for (int height : {1, 2, 3, 17}) {
                        const int layout = RawUnpack_FormatLayout(type);
                        // Layout 2 is tested with even widths only, which drops 31 and 33 for it;
                        // ErrorCodes checks that an odd mosaic width is refused.
                        if (layout == 2 && (width & 1))
                            continue;
                        rawpack::EncodeSpec spec;
                        spec.formatType = type;
                        spec.mode = mode;
                        spec.width = width;
                        spec.height = height;
                        // The seed leaves out mode and path, so each path decodes the same scene
                        // for a given type and size.
                        auto samples = scene(width, height, layout == 3 ? 3 : 1, RawUnpack_FormatDepth(type),
                                             uint32_t(type * 1000 + width + height));
                        // Puts the format type into the low six bits of the first sample and keeps
                        // the top two: for type 7, 0x85 becomes 0x87. It has to happen before
                        // encode and sampleBytes so that the frame and the expected bytes both
                        // carry it.
                        if (mode == 0 && RawUnpack_FormatDepth(type) == 8)
                            samples[0] = uint16_t((samples[0] & 0xC0) | type);
                        const auto frame = rawpack::encode(spec, samples);
                        const auto expected = rawpack::sampleBytes(spec, samples);
                        std::vector<uint8_t> out;
                        RawUnpackOutput record{};
                        // A buffer of exactly the frame's samples: the canary right behind them
                        // catches any write past the frame (and the sanitizers do not have to
                        // fill a buffer of the default capacity for every case).
                        ASSERT_EQ(unpacker.decode(frame, out, expected.size(), &record), 0)
                            << "type " << type << " mode " << mode << " " << width << "x" << height;
                        // Only the expected length is compared, because out is 64 canary bytes
                        // longer.
                        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), out.begin()))
                            << "type " << type << " mode " << mode << " " << width << "x" << height << " path " << path;
                        EXPECT_EQ(record.formatType, type);
                        EXPECT_EQ(record.width, width);
                        EXPECT_EQ(record.height, height);
                        EXPECT_EQ(record.widthAgain, width);
                        ++cases;
                    }
    }
    // Without this, a run in which the skips left no case would pass having decoded nothing.
    EXPECT_GT(cases, 0);
}

TEST_F(RawUnpackTest, BlocksOfARow)
{
    for (const auto& [width, expected] : std::vector<std::pair<int, std::vector<int>>>{
             {640, std::vector<int>(20, 32)}, {100, {32, 32, 32, 4}}}) {
        rawpack::EncodeSpec spec;
        spec.formatType = 6;
        spec.width = width;
        spec.height = 2;
        std::vector<rawpack::BlockLog> log;
        rawpack::encode(spec, scene(width, 2, 1, 16, 1), &log);
        std::vector<int> row1;
        // Row 1 is the one checked for block sizes: 640 samples make 20 blocks of 32, and 100 make
        // three of 32 and a last one of 4.
        for (const auto& b : log)
            if (b.row == 1)
                row1.push_back(b.samples);
        EXPECT_EQ(row1, expected) << width;
        // Row 0 has no row above it to predict from, so each of its blocks must be stored raw.
        for (const auto& b : log)
            if (b.row == 0)
                EXPECT_TRUE(b.raw);
    }
}

TEST_F(RawUnpackTest, ErrorCodes)
{
    Unpacker unpacker;
    rawpack::EncodeSpec spec;
    spec.width = 64;
    spec.height = 4;
    const std::vector<uint16_t> samples = scene(64, 4, 1, 14, 3);
    const std::vector<uint8_t> good = rawpack::encode(spec, samples);
    std::vector<uint8_t> out;
    // The unchanged frame has to decode first; only then can the codes below be put down to the
    // bytes each step changes.
    ASSERT_EQ(unpacker.decode(good, out), 0);

    // Replaces the payload length, which is the last four bytes of a frame, high byte first:
    // 0x0102 is stored as 00 00 01 02.
    auto withLength = [&](uint32_t length) {
        std::vector<uint8_t> f = good;
        for (int b = 0; b < 4; ++b)
            f[f.size() - 4 + size_t(b)] = uint8_t(length >> (8 * (3 - b)));
        return f;
    };
    EXPECT_EQ(unpacker.decode(withLength(0), out), -26);
    // The payload length leaves out the 10 header bytes and the 4 length bytes, so the full frame
    // size is 14 too many.
    EXPECT_EQ(unpacker.decode(withLength(uint32_t(good.size())), out), -26);
    std::vector<uint8_t> f = good;
    f[4] = 0x40 | 2;
    EXPECT_EQ(unpacker.decode(f, out), -19);
    f = good;
    f[6] = 4;
    EXPECT_EQ(unpacker.decode(f, out), -19);
    f = good;
    f[10] = 0x0C;   // first block of row 0 claims 12-bit predicted values
    EXPECT_EQ(unpacker.decode(f, out), -27);
    // A truncated payload: the same frame without its last blocks.
    f.assign(good.begin(), good.end() - 40);
    // Cutting 40 bytes removes the old length and 36 bytes of blocks. The length is computed again
    // to match what is left, so the frame gets past the -26 check and fails with -27 when the
    // blocks run out.
    const uint32_t shortPayload = uint32_t(f.size() - 10);
    for (int b = 0; b < 4; ++b)
        f.push_back(uint8_t(shortPayload >> (8 * (3 - b))));
    EXPECT_EQ(unpacker.decode(f, out), -27);

    rawpack::EncodeSpec mosaic;
    mosaic.formatType = 7;
    mosaic.width = 640;
    mosaic.height = 3;
    std::vector<uint8_t> m = rawpack::encode(mosaic, scene(640, 3, 1, 8, 4));
    // The width is stored high byte first at offset 0, so 641 becomes 02 81. The frame is encoded
    // at 640 and only its header is made odd.
    m[0] = uint8_t(641 >> 8), m[1] = uint8_t(641 & 0xFF);
    EXPECT_EQ(unpacker.decode(m, out), -27);
    // Mosaic row 1 has no reference row: a predicted block there is refused.
    mosaic.height = 2;
    std::vector<rawpack::BlockLog> log;
    m = rawpack::encode(mosaic, scene(640, 2, 1, 8, 5), &log);
    // Each raw block is one head byte and 32 sample bytes, so row 1 starts at 10 + 33 * 20 = 670.
    const size_t row1 = 10 + (1 + 32) * 20;   // row 0: 20 raw 8-bit blocks of 32
    m[row1] = uint8_t((16 << 3) | 3);
    EXPECT_EQ(unpacker.decode(m, out), -27);

    // More samples than the buffer holds: refused before anything is written.
    rawpack::EncodeSpec big;
    big.formatType = 6;
    big.width = 2000;
    big.height = 2000;
    // One encoded row is enough: the height at offsets 8 and 9 is then raised to 2000 (07 D0), so
    // the header claims 2000 * 2000 * 2 = 8,000,000 bytes of samples.
    std::vector<uint8_t> header = rawpack::encode(rawpack::EncodeSpec{6, 2, 2000, 1, true}, std::vector<uint16_t>(2000, 1));
    header[8] = uint8_t(2000 >> 8), header[9] = uint8_t(2000 & 0xFF);
    EXPECT_EQ(unpacker.decode(header, out), -19);
    EXPECT_EQ(out[0], 0xA5);
    // The frame needs 64 * 4 * 2 = 512 bytes. One byte less is refused and exactly 512 is
    // accepted, which pins the limit on both sides.
    EXPECT_EQ(unpacker.decode(good, out, 64 * 4 * 2 - 1), -19);
    EXPECT_EQ(unpacker.decode(good, out, 64 * 4 * 2), 0);

    // Records and arguments.
    RawUnpackInput in{};
    in.data = good.data();
    in.length = int64_t(good.size());
    RawUnpackOutput rec{};
    EXPECT_EQ(RawUnpack_Process(unpacker.handle(), &in, sizeof in, &rec, sizeof rec), -11);
    // The record still has capacity 0, the default, while out holds only 512 + 64 bytes from the
    // last decode. Use it only for calls that must stop with an error before they write.
    rec.samples = out.data();
    EXPECT_EQ(RawUnpack_Process(unpacker.handle(), &in, 40, &rec, sizeof rec), -15);
    EXPECT_EQ(RawUnpack_Process(nullptr, &in, sizeof in, &rec, sizeof rec), -21);
    in.length = 0;
    EXPECT_EQ(RawUnpack_Process(unpacker.handle(), &in, sizeof in, &rec, sizeof rec), -26);

    uint32_t version = 0;
    uint64_t wide = 0;
    // Item 3 is answered without an instance but only into 4 bytes, item 4 needs a handle, and
    // item 5 is unknown; each refusal has its own code.
    EXPECT_EQ(RawUnpack_GetConfig(nullptr, 3, &version, 4), 0);
    EXPECT_EQ(version, 0xA02D63u);
    EXPECT_EQ(RawUnpack_GetConfig(unpacker.handle(), 3, &wide, 8), -13);
    EXPECT_EQ(RawUnpack_GetConfig(unpacker.handle(), 5, &wide, 8), -12);
    RawUnpackCreateParams params{};
    EXPECT_EQ(RawUnpack_GetConfig(unpacker.handle(), 4, &params, 32), 0);
    EXPECT_EQ(RawUnpack_GetConfig(nullptr, 4, &params, 32), -21);
}

TEST_F(RawUnpackTest, CreateChecksItsMemory)
{
    RawUnpackCreateParams params{};
    RawUnpackMemRecord records[2];
    ASSERT_EQ(RawUnpack_GetMemSize(&params, records), 0);
    EXPECT_EQ(records[0].size, 416u);
    EXPECT_EQ(records[1].size, 192u);
    EXPECT_EQ(records[0].alignment, 16u);
    EXPECT_EQ(RawUnpack_GetMemSize(nullptr, records), -21);
    // Both blocks are larger and more strictly aligned than required, so the refusals below come
    // from the records alone.
    Block one = aligned(512, 64), two = aligned(256, 64);
    void* handle = nullptr;
    RawUnpackMemRecord r[2] = {records[0], records[1]};
    EXPECT_EQ(RawUnpack_Create(&params, r, &handle), -3);
    // Four bytes past a 64-byte boundary breaks the required alignment of 16.
    r[0].base = static_cast<char*>(one.get()) + 4;
    r[1].base = two.get();
    EXPECT_EQ(RawUnpack_Create(&params, r, &handle), -7);
    r[0].base = one.get();
    // 400 is below the 416 bytes the first record asks for, although the block behind it is big
    // enough: Create goes by the record's size.
    r[0].size = 400;
    EXPECT_EQ(RawUnpack_Create(&params, r, &handle), -5);
    r[0].size = 416;
    EXPECT_EQ(RawUnpack_Create(&params, r, &handle), 0);
    // The handle is the base of the first block, so that block may not be moved or freed while the
    // handle is in use.
    EXPECT_EQ(handle, one.get());
}

// Random bytes (with a valid-looking header now and then) decode alike on the three paths:
// the same code and the same bytes.
TEST_F(RawUnpackTest, PathsAgreeOnRandomStreams)
{
    // With only mask 0 available the list has one entry, and the rounds then compare nothing.
    std::vector<uint32_t> paths;
    for (uint32_t p : kPaths)
        if (pathAvailable(p))
            paths.push_back(p);
    Unpacker unpacker;
    std::mt19937 rng(99);
    for (int round = 0; round < 10000; ++round) {
        std::vector<uint8_t> frame(size_t(12 + rng() % 600));
        for (auto& b : frame)
            b = uint8_t(rng());
        const int types[] = {1, 2, 3, 5, 6, 7, 11, 19, 29, 30};
        frame[0] = 0, frame[1] = uint8_t(1 + rng() % 70);
        frame[4] = uint8_t(0xC0 | (rng() % 3));
        frame[6] = uint8_t(types[rng() % 10]);
        frame[7] = uint8_t(rng() % 3);
        frame[8] = 0, frame[9] = uint8_t(1 + rng() % 6);
        // The right value is the frame size less 14; adding 0 to 7 makes about one in eight
        // correct and the others slightly too long. For frames of 12 or 13 bytes the subtraction
        // wraps, which gives lengths near 2^32 as well, and the length bytes then overwrite part
        // of the height.
        const uint32_t payload = uint32_t(frame.size() - 14 + rng() % 8);
        for (int b = 0; b < 4; ++b)
            frame[frame.size() - 4 + size_t(b)] = uint8_t(payload >> (8 * (3 - b)));
        std::vector<uint8_t> first;
        int firstCode = 0;
        for (size_t k = 0; k < paths.size(); ++k) {
            RawUnpack_TestSetFeatures(paths[k]);
            std::vector<uint8_t> out;
            const int code = unpacker.decode(frame, out, 4096);
            if (k == 0) {
                first = out, firstCode = code;
            } else {
                ASSERT_EQ(code, firstCode) << "round " << round;
                // The whole buffer is compared, including bytes never written, so the paths must
                // also leave the same partial output when a frame fails.
                ASSERT_EQ(out, first) << "round " << round;
            }
        }
    }
}
