// Corrupt and truncated streams: statuses, decoded percent and what stays untouched.
#include "engine/jpeg/jpeg_internal.h"
#include "tests/engine/jpeg/jpeg_test_support.h"

#include <thread>

using namespace jpegfix;
using jpegtest::Instance;
using jpegtest::infoOf;

namespace {

// Damages encoded pictures in controlled ways and checks the status, the decoded percentage and
// which samples may be relied on. Most tests encode a good stream, cut it or change chosen bytes,
// then decode it on an Instance created from the intact header. Others call the segment compaction
// directly, shrink the creation parameters below the frame, or decode on several threads. Planes
// filled with a known byte beforehand show whether a refused picture wrote anything.
TEST(JpegCorruption, CutBeforeARestartMarker)
{
    EncodeOptions o;
    o.width = 80; // 5 x 3 MCUs of 16 x 16
    o.height = 48;
    o.restartInterval = 1;
    const Bytes full = encode(o);
    const int mcus = 15;
    Instance ref(infoOf(full));
    ASSERT_EQ(ref.decode(full), PLEXA_JPGD_OK);
    for (int k : {1, 4, 7, 14}) {
        SCOPED_TRACE(k);
        // With a restart interval of 1 a marker follows each MCU but the last, so cutting before
        // marker k - 1 keeps MCUs 0 to k - 1 whole.
        const Bytes cut = cutBeforeRestart(full, k - 1);
        ASSERT_LT(cut.size(), full.size());
        Instance d(infoOf(full));
        EXPECT_EQ(d.decode(cut), PLEXA_JPGD_ERR_CORRUPT);
        // The MCU in which the data runs out counts as started, hence k + 1. For k = 4 this is 500
        // / 15 = 33, and for k = 14 it is 100 although the decode failed.
        EXPECT_EQ(d.out.decoded_percent, (k + 1) * 100 / mcus);
        // Only the k complete MCUs are compared; nothing is asserted about the samples of the one
        // that failed.
        for (int m = 0; m < k; ++m) {
            const int mx = m % 5;
            const int my = m / 5;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    ASSERT_EQ(d.at(0, mx * 16 + x, my * 16 + y), ref.at(0, mx * 16 + x, my * 16 + y));
            for (int c = 1; c < 3; ++c)
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 8; ++x)
                        ASSERT_EQ(d.at(c, mx * 8 + x, my * 8 + y), ref.at(c, mx * 8 + x, my * 8 + y));
        }
    }
}

TEST(JpegCorruption, DataEndingInsideTheLastMcu)
{
    EncodeOptions o;
    o.width = 64;
    o.height = 32;
    const Bytes full = encode(o);
    const std::vector<Segment> segs = segments(full);
    // The loop overwrites this for each scan, so it ends up at the end of the last scan's data.
    size_t end = 0;
    for (const Segment& s : segs)
        if (s.code == 0xDA)
            end = s.dataEnd;
    Bytes cut(full.begin(), full.begin() + long(end - 3));
    Instance d(infoOf(full));
    EXPECT_EQ(d.decode(cut), PLEXA_JPGD_ERR_CORRUPT);
    // The last MCU was begun before the data ran out, so the percentage is full and only the
    // status tells of the damage.
    EXPECT_EQ(d.out.decoded_percent, 100);
}

TEST(JpegCorruption, Compaction)
{
    // The rows show the rules: FF 00 becomes a single FF, repeated FF bytes before a marker shrink
    // to one, restart markers stay in the data, and another marker such as FF DA ends the segment
    // and is dropped with what follows it.
    const struct {
        Bytes in;
        Bytes out;
    } cases[] = {
        {{0x12, 0xFF, 0x00, 0xFF, 0x00, 0x34}, {0x12, 0xFF, 0xFF, 0x34}},
        {{0xFF, 0xFF, 0xFF, 0xD3, 0x56}, {0xFF, 0xD3, 0x56}},
        {{0x01, 0xFF, 0xD0, 0x02}, {0x01, 0xFF, 0xD0, 0x02}},
        {{0x01, 0xFF, 0x00, 0x02, 0xFF, 0xDA, 0x77}, {0x01, 0xFF, 0x02}},
        {{0xAA, 0xFF, 0xFF, 0x00, 0xBB}, {0xAA, 0xFF, 0xBB}},
    };
    for (const auto& c : cases) {
        Bytes b = c.in;
        const size_t n = plexa_jpgd::compactSegment(b.data(), b.size());
        ASSERT_EQ(n, c.out.size());
        EXPECT_TRUE(std::equal(c.out.begin(), c.out.end(), b.begin()));
        // In the first row six bytes shrink to four, so the last two must be zero.
        for (size_t i = n; i < b.size(); ++i)
            EXPECT_EQ(b[i], 0) << "freed bytes are cleared";
    }
}

TEST(JpegCorruption, OverfullHuffmanTableFailsAtScanStart)
{
    const Bytes good = encode(EncodeOptions{});
    Bytes payload{0x02}; // DC table 2, never used by the scan
    // Sixteen codes of length 1 are claimed where only two can exist, which makes the table
    // overfull.
    payload.push_back(16);
    for (int i = 1; i < 16; ++i)
        payload.push_back(0);
    // The symbols stay in 0..11, so the code counts are the only thing wrong with the table.
    for (int i = 0; i < 16; ++i)
        payload.push_back(uint8_t(i % 12));
    const Bytes s = insertSegment(good, findSegment(good, 0xDA), 0xC4, payload);
    Instance d(infoOf(good));
    // A value the decode cannot leave by chance, so the zero below proves that the field was
    // written.
    d.out.decoded_percent = 77;
    EXPECT_EQ(d.decode(s), PLEXA_JPGD_ERR_CORRUPT);
    EXPECT_EQ(d.out.decoded_percent, 0) << "no MCU was started";
    // The same table after the last scan is never derived.
    Bytes after(good.begin(), good.end() - 2);
    after = insertSegment(after, after.size(), 0xC4, payload);
    EXPECT_EQ(d.decode(after), PLEXA_JPGD_OK);
}

TEST(JpegCorruption, FrameHeaderFields)
{
    const Bytes good = encode(EncodeOptions{});
    // Field numbers count from the precision byte: 0 is the precision, 5 the component count, 7
    // and 8 the factors and table of the first component, and 10 the factors of the second.
    const struct {
        const char* name;
        size_t field;
        uint8_t value;
        int32_t status;
    } cases[] = {
        {"precision 12", 0, 12, PLEXA_JPGD_ERR_UNSUPPORTED},
        {"Tq 4", 8, 4, PLEXA_JPGD_ERR_CORRUPT},
        {"H 0", 7, 0x02, PLEXA_JPGD_ERR_CORRUPT},
        {"V 5", 10, 0x15, PLEXA_JPGD_ERR_CORRUPT},
        {"factor 3", 10, 0x13, PLEXA_JPGD_ERR_UNSUPPORTED},
        {"chroma above luma", 10, 0x24, PLEXA_JPGD_ERR_UNSUPPORTED},
        {"count 5", 5, 5, PLEXA_JPGD_ERR_CORRUPT},
        {"count 0", 5, 0, PLEXA_JPGD_ERR_CORRUPT},
    };
    for (const auto& c : cases) {
        Bytes s = good;
        s[sofField(s, c.field)] = c.value;
        PlexaJpegImageInfo info = infoOf(good);
        // Creating the handle for 4x4 sampling leaves room for the changed factors, so a bad field
        // is not reported as a frame that does not fit.
        info.sampling_code = 0x44444400u;
        Instance d(info);
        EXPECT_EQ(d.decode(s), c.status) << c.name;
    }
}

TEST(JpegCorruption, FrameLargerThanTheCreationParameters)
{
    EncodeOptions big;
    big.width = 72;
    big.height = 40;
    const Bytes jpeg = encode(big);
    for (int grow : {0, 1}) {
        PlexaJpegImageInfo info = infoOf(jpeg);
        (grow ? info.height : info.width) -= 1;
        Instance d(info, 96 * 64, 0x5A);
        EXPECT_EQ(d.decode(jpeg), PLEXA_JPGD_ERR_NOT_FIT);
        for (int c = 0; c < 4; ++c)
            for (uint8_t b : d.plane(c))
                ASSERT_EQ(b, 0x5A);
    }
    // More blocks per MCU than the creation sampling gives is refused the same way.
    PlexaJpegImageInfo grey = infoOf(jpeg);
    grey.sampling_code = 0x11111100u;
    Instance d(grey, 96 * 64, 0x5A);
    EXPECT_EQ(d.decode(jpeg), PLEXA_JPGD_ERR_NOT_FIT);
}

TEST(JpegCorruption, BadEntropyDataNeverEscapesThePlanes)
{
    // Flip bytes all over the entropy-coded data; whatever the status, the planes (sized
    // exactly as the layout requires) are never overrun (ASan watches).
    EncodeOptions o;
    o.width = 50;
    o.height = 30;
    o.restartInterval = 2;
    const Bytes good = encode(o);
    size_t start = 0, end = 0;
    for (const Segment& s : segments(good))
        if (s.code == 0xDA) {
            start = s.offset + s.length;
            end = s.dataEnd;
        }
    for (size_t i = start; i < end; i += 3) {
        // Each round starts from the intact stream, so just one byte is wrong at a time.
        Bytes s = good;
        s[i] ^= 0xA5;
        Instance d(infoOf(good));
        const int32_t st = d.decode(s);
        // Success is allowed too, because a changed byte can still form valid codes that decode to
        // other samples.
        EXPECT_TRUE(st == PLEXA_JPGD_OK || st == PLEXA_JPGD_ERR_CORRUPT) << i << " " << st;
    }
}

TEST(JpegThreads, SeparateHandlesDecodeConcurrently)
{
    std::vector<Bytes> inputs;
    // The four pictures differ in width, seed and restart interval, and the last is grey, so data
    // mixed up between handles would change the planes.
    for (int i = 0; i < 4; ++i) {
        EncodeOptions o;
        o.width = 160 + 16 * i;
        o.height = 120;
        o.seed = uint32_t(i + 3);
        o.restartInterval = i;
        o.color = i == 3 ? Color::Grey : Color::YCbCr;
        inputs.push_back(encode(o));
    }
    // Both outer vectors get their full size up front, so each thread fills its own element and
    // nothing is reallocated while they run.
    std::vector<std::vector<std::vector<uint8_t>>> serial(4), parallel(4);
    auto run = [&](int i, std::vector<std::vector<uint8_t>>& dst) {
        Instance d(infoOf(inputs[size_t(i)]));
        for (int rep = 0; rep < 3; ++rep)
            if (d.decode(inputs[size_t(i)]) != PLEXA_JPGD_OK)
                return;
        for (int c = 0; c < 4; ++c)
            dst.push_back(d.plane(c));
    };
    for (int i = 0; i < 4; ++i)
        run(i, serial[size_t(i)]);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back(run, i, std::ref(parallel[size_t(i)]));
    for (auto& t : threads)
        t.join();
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(serial[size_t(i)].size(), 4u);
        EXPECT_EQ(serial[size_t(i)], parallel[size_t(i)]);
    }
}

} // namespace
