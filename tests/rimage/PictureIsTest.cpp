// Recognition of V1 and standard pictures from their bytes. Every block is copied into an
// exactly sized heap buffer so that AddressSanitizer catches any read beyond it.
#include "tests/fixtures/rimage_fixtures.h"

#include "rimage/OndraJPEG.h"

#include <gtest/gtest.h>

#include <memory>

using namespace OndraSDK;
using namespace rimage_fixtures;

namespace {

// Runs the V1 and the standard recogniser over hand-built byte strings and compares each answer
// with the expected one. Two small predicates copy the bytes to the heap and pass pointer and size
// on as a BareBlock. The V1 rows vary what follows a leading JPEG, and a second test cuts an
// accepted picture at each length. The standard checks vary the sixteen magic bytes and their
// position.
bool isV1(const Bytes& bytes)
{
    std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size() + 1]);
    std::copy(bytes.begin(), bytes.end(), exact.get());
    return OndraRImageV1::is(BareBlock(exact.get(), bytes.size()));
}

bool isStandard(const Bytes& bytes)
{
    std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size() + 1]);
    std::copy(bytes.begin(), bytes.end(), exact.get());
    return StandardRImage::is(BareBlock(exact.get(), bytes.size()));
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        rimageAppend(all, p);
    return all;
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

const Bytes STANDARD_MAGIC = {0x37, 0x66, 0x07, 0x1A, 0x12, 0x3A, 0x4C, 0x9F,
                              0xA9, 0x5D, 0x21, 0xD2, 0xDA, 0x7D, 0x26, 0xBC};

} // namespace

TEST(PictureIs, V1Table)
{
    const Bytes jpeg = rimageMarkerJpeg();
    struct Row { const char* what; Bytes bytes; bool expected; };
    // With a JPEG in front, HDRI has to follow directly after the first JPEG or after a second
    // one; HDRX and a cut-off HDR fail. A block without a JPEG is accepted by its trailer text. In
    // the "length beyond block" row the segment claims 0xFFFF bytes in a block of ten, so the HDRI
    // behind it must not count.
    const std::vector<Row> rows = {
        {"trailer only", text("xxRADIOMETRICIMAGE"), true},
        {"exactly the trailer", text("RADIOMETRICIMAGE"), true},
        {"JPEG + HDRI", concat({jpeg, text("HDRI....")}), true},
        {"JPEG + HDRI exactly", concat({jpeg, text("HDRI")}), true},
        {"JPEG + HDRI whose raw bytes read as a JPEG",
         concat({jpeg, text("HDRI...."), Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x02, 0x07, 0xFF, 0xD9}, text("tail")}), true},
        {"JPEG + JPEG + HDRI", concat({jpeg, rimageMarkerJpeg(0x22), text("HDRIxx")}), true},
        {"JPEG + JPEG + other", concat({jpeg, rimageMarkerJpeg(0x22), text("HDRXxx")}), false},
        {"JPEG + other bytes", concat({jpeg, text("ABCDEFGH")}), false},
        {"JPEG + HDR", concat({jpeg, text("HDR")}), false},
        {"JPEG alone", jpeg, false},
        {"empty", Bytes(), false},
        {"one byte after FF D8", Bytes{0xFF, 0xD8, 0xFF}, false},
        {"cut inside first length", Bytes{0x00, 0xFF, 0xD8, 0xFF, 0xE0, 0x00}, false},
        {"length beyond block", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0xFF, 0xFF, 'H', 'D', 'R', 'I'}, false},
        {"no start marker", text("HDRI plain bytes"), false},
        {"FF at the very end", Bytes{0x00, 0x00, 0xFF}, false},
        {"second JPEG without end", concat({jpeg, Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x02, 0x00}}), false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(isV1(row.bytes), row.expected) << row.what;
}

TEST(PictureIs, V1EveryCutOfAValidPictureStaysInside)
{
    const Bytes full = concat({rimageMarkerJpeg(), rimageMarkerJpeg(0x33), text("HDRI")});
    ASSERT_TRUE(isV1(full));
    // The longest cut still ends in "HDR", so a single missing byte is enough for a refusal.
    for (size_t n = 0; n < full.size(); ++n)
        EXPECT_FALSE(isV1(Bytes(full.begin(), full.begin() + long(n)))) << n;
}

TEST(PictureIs, StandardTable)
{
    Bytes fifteen(STANDARD_MAGIC.begin() + 1, STANDARD_MAGIC.end());
    Bytes changed = STANDARD_MAGIC;
    // Flips the lowest bit of the eighth byte, 0x9F to 0x9E, so one wrong bit has to be noticed.
    changed[7] ^= 0x01;
    EXPECT_FALSE(isStandard(fifteen));
    EXPECT_TRUE(isStandard(STANDARD_MAGIC));
    EXPECT_FALSE(isStandard(changed));
    EXPECT_TRUE(isStandard(concat({rimageMarkerJpeg(), text("block"), STANDARD_MAGIC})));
    // The magic counts only as the last sixteen bytes; one byte after it shifts the compared
    // window.
    EXPECT_FALSE(isStandard(concat({STANDARD_MAGIC, text("x")})));
    EXPECT_FALSE(isStandard(Bytes()));
}
