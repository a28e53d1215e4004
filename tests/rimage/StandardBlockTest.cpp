// Reading the block appended to a standard radiometric picture.
#include "tests/fixtures/rimage_fixtures.h"
#include "tests/fixtures/rimage_standard_fixture.h"

#include "rimage/StandardBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace OndraSDK;
using namespace rimage_fixtures;

namespace {

// Builds standard pictures from a field description, reads the appended block back and compares it
// field by field with that description. sample() supplies the reference values; read() hands the
// reader a heap copy of exactly the file's size. Damaged variants are made by patching a good file
// with setU16 and setU32, or through fixture fields that contradict the content. After a
// successful read the result owns storage, so the tests call standard_block_fields_release before
// the same variable is filled again.
StandardPictureFields sample()
{
    StandardPictureFields f;
    f.width = 3;
    f.height = 2;
    f.dateTime = "20240714140000";
    f.matrix = {20.5f, 21.0f, -3.25f, 100.0f, 36.6f, 0.0f};
    f.emissivity = 0.97f;
    f.ambientTemperature = -5.0f;
    f.lens = 25;
    f.subjectDistance = 12;
    f.relativeHumidity = 61;
    f.reflectedTemperature = 22.5f;
    f.make = "CALIDREX";
    f.model = "CX-640";
    f.serialNumber = "SN0123456789";
    f.longitude = -70.5;
    f.latitude = -33.8688;
    f.altitude = -12;
    f.comment = "kiln door, left hinge";
    return f;
}

// Reads from an exactly sized heap copy so AddressSanitizer sees any overrun.
int read(const std::vector<uint8_t>& file, StandardBlockFields* out)
{
    std::unique_ptr<uint8_t[]> exact(new uint8_t[file.size() ? file.size() : 1]);
    // data() of an empty vector may be null, and memcpy with a null source is undefined even for
    // zero bytes.
    if (!file.empty())
        std::memcpy(exact.get(), file.data(), file.size());
    // The heap copy is freed on return, yet callers look at out->matrix and out->comment
    // afterwards. Those pointers therefore must not lead into the file buffer.
    return standard_block_read(exact.get(), uint32_t(file.size()), out);
}

std::string text(const char* field, size_t n)
{
    return std::string(field, strnlen(field, n));
}

// memcpy writes at an unaligned offset without a misaligned store; the bytes land in host order.
void setU32(std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
void setU16(std::vector<uint8_t>& b, size_t at, uint16_t v) { std::memcpy(b.data() + at, &v, 2); }

} // namespace

TEST(StandardBlock, ParsesEveryField)
{
    const std::vector<uint8_t> jpeg = rimageMarkerJpeg();
    const StandardPictureFields f = sample();
    const std::vector<uint8_t> file = rimageStandardPicture(jpeg, f);
    // The block has 178 fixed bytes, 4 per matrix value and the comment: 178 + 24 + 21 = 223 bytes
    // after the JPEG part.
    ASSERT_EQ(file.size(), jpeg.size() + 178 + 4 * 6 + f.comment.size());
    StandardBlockFields out;
    ASSERT_EQ(read(file, &out), STANDARD_BLOCK_OK);
    EXPECT_EQ(out.version, 0x0100);
    EXPECT_EQ(out.width, 3);
    EXPECT_EQ(out.height, 2);
    // The 14 digits fill the field without a terminator, so the length is given explicitly.
    EXPECT_EQ(std::string(out.dateTime, 14), "20240714140000");
    ASSERT_NE(out.matrix, nullptr);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(out.matrix[i], f.matrix[i]) << i;
    EXPECT_EQ(out.emissivity, 0.97f);
    EXPECT_EQ(out.ambientTemperature, -5.0f);
    EXPECT_EQ(out.lens, 25);
    EXPECT_EQ(out.subjectDistance, 12);
    EXPECT_EQ(out.relativeHumidity, 61);
    EXPECT_EQ(out.reflectedTemperature, 22.5f);
    EXPECT_EQ(text(out.make, 32), "CALIDREX");
    EXPECT_EQ(text(out.model, 32), "CX-640");
    EXPECT_EQ(text(out.serialNumber, 32), "SN0123456789");
    EXPECT_EQ(out.longitude, -70.5);
    EXPECT_EQ(out.latitude, -33.8688);
    EXPECT_EQ(out.altitude, -12);
    ASSERT_EQ(out.commentLength, f.comment.size());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out.comment), out.commentLength), f.comment);
    EXPECT_EQ(out.blockOffset, jpeg.size());
    EXPECT_EQ(std::memcmp(out.magic, STANDARD_MAGIC, 16), 0);
    standard_block_fields_release(&out);
}

TEST(StandardBlock, RefusalTable)
{
    const std::vector<uint8_t> jpeg = rimageMarkerJpeg();
    const std::vector<uint8_t> good = rimageStandardPicture(jpeg, sample());
    const size_t l = jpeg.size();
    struct Row { const char* what; std::vector<uint8_t> file; };
    std::vector<Row> rows;
    {
        auto b = good;
        // The magic is the last 16 bytes of the file, so this flips one bit inside it.
        b[b.size() - 3] ^= 0x40;
        rows.push_back({"magic off in one byte", b});
    }
    {
        auto b = good;
        // The JPEG length L sits in the 4 bytes before the magic. A value equal to the file size
        // leaves no room for a block.
        setU32(b, b.size() - 20, uint32_t(b.size()));
        rows.push_back({"L = size", b});
    }
    {
        auto b = good;
        // Added to 178 in 32 bits this wraps to 162, which would look like a small valid extent.
        setU32(b, b.size() - 20, 0xFFFFFFF0u);
        rows.push_back({"L huge", b});
    }
    {
        auto b = good;
        // Width is at l + 2 and height, still 2, at l + 4. 40 x 2 floats need 320 bytes, more than
        // the whole 223-byte block.
        setU16(b, l + 2, 40);
        rows.push_back({"w x h larger than the block", b});
    }
    {
        auto b = good;
        // 65535 x 65535 x 4 is about 1.7e10 and does not fit in 32 bits.
        setU16(b, l + 2, 65535);
        setU16(b, l + 4, 65535);
        rows.push_back({"w = h = 65535", b});
    }
    // Sizes below the 178-byte minimum: the magic alone, a partial length word, length word plus
    // magic, and one byte short of the smallest block.
    for (size_t size : {16u, 19u, 20u, 177u}) {
        std::vector<uint8_t> b(size - 16, 0);
        b.insert(b.end(), STANDARD_MAGIC, STANDARD_MAGIC + 16);
        rows.push_back({"tiny file", b});
    }
    rows.push_back({"empty", {}});
    for (const Row& row : rows) {
        StandardBlockFields out;
        EXPECT_EQ(read(row.file, &out), STANDARD_BLOCK_NOT_STANDARD) << row.what << " " << row.file.size();
    }
    StandardBlockFields out;
    // Called directly because read() passes a non-null pointer even for an empty file.
    EXPECT_EQ(standard_block_read(nullptr, 200, &out), STANDARD_BLOCK_NOT_STANDARD);
}

TEST(StandardBlock, SmallestBlockAndExtents)
{
    // 178 bytes: an empty JPEG part (L = 0), w = h = 0.
    StandardPictureFields empty;
    const std::vector<uint8_t> smallest = rimageStandardPicture({}, empty);
    ASSERT_EQ(smallest.size(), 178u);
    StandardBlockFields out;
    ASSERT_EQ(read(smallest, &out), STANDARD_BLOCK_OK);
    EXPECT_EQ(out.matrix, nullptr);
    EXPECT_EQ(out.commentLength, 0u);
    EXPECT_EQ(out.emissivity, 0.95f); // at n = 20
    standard_block_fields_release(&out);

    // The comment length field is ignored: the extent decides.
    StandardPictureFields lying = sample();
    lying.commentLengthField = 3;
    ASSERT_EQ(read(rimageStandardPicture(rimageMarkerJpeg(), lying), &out), STANDARD_BLOCK_OK);
    EXPECT_EQ(out.commentLength, lying.comment.size());
    standard_block_fields_release(&out);
    // Too long this time: trusting 5000 would read past the exactly sized copy.
    lying.commentLengthField = 5000;
    ASSERT_EQ(read(rimageStandardPicture(rimageMarkerJpeg(), lying), &out), STANDARD_BLOCK_OK);
    EXPECT_EQ(out.commentLength, lying.comment.size());
    standard_block_fields_release(&out);

    // w = 0: no matrix, n = 20.
    StandardPictureFields noMatrix = sample();
    noMatrix.width = 0;
    ASSERT_EQ(read(rimageStandardPicture(rimageMarkerJpeg(), noMatrix), &out), STANDARD_BLOCK_OK);
    EXPECT_EQ(out.matrix, nullptr);
    EXPECT_EQ(out.emissivity, 0.97f);
    EXPECT_EQ(out.altitude, -12);
    standard_block_fields_release(&out);

    // Any block version is read.
    StandardPictureFields v2 = sample();
    v2.version = 0x0200;
    ASSERT_EQ(read(rimageStandardPicture(rimageMarkerJpeg(), v2), &out), STANDARD_BLOCK_OK);
    EXPECT_EQ(out.version, 0x0200);
    standard_block_fields_release(&out);
}
