// The library boundary: version, error query, byte blocks, images, constants, exports.
#include "rimage/OndraJPEG.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace OndraSDK;

TEST(Boundary, VersionAndErrorQuery)
{
    const mVersion v = OndraJPEG::version();
    EXPECT_EQ((std::vector<int>{v.major, v.minor, v.revision, v.year, v.month, v.day}),
              (std::vector<int>{1, 0, 0, 24, 9, 26}));
    // Failing calls leave no error state behind.
    OndraRImageV1 picture;
    // Both calls get nothing to work on, an image without data and a block without bytes, and
    // report it by returning false. The error query has to come after them, since it checks what
    // they leave behind.
    EXPECT_FALSE(picture.setThermalJPEG(Image()));
    EXPECT_FALSE(OndraRImageV1::is(BareBlock()));
    EXPECT_EQ(OndraJPEG::lastError(), 0);
}

TEST(Boundary, BareBlockWithDataButNoLengthIsEmpty)
{
    const uint8_t bytes[] = {'R', 'A', 'D'};
    // Either half missing makes a block empty: a valid pointer with length 0 counts the same as a
    // null pointer with length 3.
    EXPECT_TRUE(BareBlock(bytes, 0).isEmpty());
    EXPECT_TRUE(BareBlock(nullptr, 3).isEmpty());
    EXPECT_FALSE(BareBlock(bytes, 3).isEmpty());
    EXPECT_FALSE(OndraRImageV1::is(BareBlock(bytes, 0)));
    EXPECT_FALSE(StandardRImage::is(BareBlock(bytes, 0)));
}

TEST(Boundary, AllocatedBlockIsZeroFilledAndCopiesShare)
{
    SharedBlock block;
    block.allocate(4096);
    ASSERT_EQ(block.length, 4096u);
    for (uint64_t i = 0; i < block.length; ++i)
        ASSERT_EQ(block.bytes()[i], 0) << i;

    SharedBlock copy = block;
    EXPECT_EQ(copy.bytes(), block.bytes()); // shared, not copied
    EXPECT_EQ(block.data.use_count(), 2);

    // The copy still owns the old buffer, so the allocator cannot hand out the same address again.
    // Without that second owner the pointer comparison below could fail by chance.
    uint8_t* old = block.bytes();
    block.allocate(8);                      // releases its share of the old buffer
    EXPECT_NE(block.bytes(), old);
    EXPECT_EQ(copy.data.use_count(), 1);
    // Length 0 drops the buffer and leaves a null pointer, not an allocation of no bytes.
    block.allocate(0);
    EXPECT_TRUE(block.isEmpty());
    EXPECT_EQ(block.data, nullptr);
}

TEST(Boundary, ImageCopyOutlivesOriginal)
{
    Image copy;
    {
        Image original;
        original.format = 6;
        original.width = 4;
        original.height = 2;
        // The length 8 leaves out the literal's terminating zero, so the check below has to build
        // its string with an explicit length. The inner scope destroys the original first, so the
        // copy must keep the bytes alive by itself.
        original.data.assign(reinterpret_cast<const uint8_t*>("JPEGDATA"), 8);
        copy = original;
    }
    ASSERT_EQ(copy.data.length, 8u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(copy.data.bytes()), 8), "JPEGDATA");
}

TEST(Boundary, HeaderConstants)
{
    EXPECT_STREQ(MANUFACTURER_NAME, "CALIDREX");
    EXPECT_STREQ(AGC_MODE_INDUSTRY_LINEAR, "Industry-Linear");
    EXPECT_STREQ(AGC_MODE_INDUSTRY_HISTOGRAM, "Industry-Histogram");
    EXPECT_STREQ(AGC_MODE_MANUAL_TEMP_RANGE, "Manual-TempRange");
    EXPECT_STREQ(GLOBAL_RULE_NAME, "Global");
    EXPECT_STREQ(COLOR_TAG_GREY, "Grey");

    const auto& names = paletteNameTable();
    const auto& reversed = reversedPaletteNameTable();
    ASSERT_EQ(names.size(), 16u);
    ASSERT_EQ(reversed.size(), 16u);
    EXPECT_EQ(names.at("WHITEHOT"), 1u);
    EXPECT_EQ(names.at("DARKBULE"), 12u);
    EXPECT_EQ(names.at("BLUERED"), 16u);
    EXPECT_EQ(reversed.at("REVERSE_WHITEHOT"), 1u);
    EXPECT_EQ(reversed.at("REVERSE_RAIN"), 15u);
    EXPECT_EQ(reversed.at("REVERSE_BLUERED"), 16u);
    // Lookup is by exact, case-sensitive spelling: DARKBULE is a key, DARKBLUE is not. One changed
    // letter or a trailing underscore must miss in both tables.
    for (const char* off : {"DARKBLUE", "DARKBULF", "REVERSE_RAIM", "RAIN_", "WHITEHOt"}) {
        EXPECT_EQ(names.count(off), 0u) << off;
        EXPECT_EQ(reversed.count(off), 0u) << off;
    }
    EXPECT_EQ(names.count("REVERSE_RAIN"), 0u);
    EXPECT_EQ(reversed.count("RAIN"), 0u);
}

// The shared library exports the interface and keeps its helpers to itself.
TEST(Boundary, SharedLibraryExportsOnlyTheInterface)
{
    void* lib = dlopen(ONDRAJPEG_SHARED_FILE, RTLD_NOW | RTLD_LOCAL);
    // Stop here on failure, because dlsym with a null handle may search the whole process instead
    // of this library.
    ASSERT_NE(lib, nullptr) << dlerror();
    // dlsym takes mangled names, so these strings also pin parameter types. The final m in
    // allocateEm is unsigned long; a 32-bit unsigned parameter would end in j and the lookup would
    // return null.
    for (const char* exported : {
             "_ZN8OndraSDK9OndraJPEG7versionEv",
             "_ZN8OndraSDK9OndraJPEG9lastErrorEv",
             "_ZN8OndraSDK13OndraRImageV12isERKNS_9BareBlockE",
             "_ZN8OndraSDK14StandardRImage2isERKNS_9BareBlockE",
             "_ZN8OndraSDK12ImageFactory16createRawAddLineERNS_14RawAddLineDataERKNS_11SharedBlockEj",
             "_ZN8OndraSDK11SharedBlock8allocateEm",
             "_ZN8OndraSDK13OndraRImageV1C1Ev",
             "_ZN8OndraSDK14StandardRImageC1Ev"})
        EXPECT_NE(dlsym(lib, exported), nullptr) << exported;
    for (const char* hidden : {
             "_ZN8OndraSDK16decodeRawAddLineERNS_14RawAddLineDataERKNS_11SharedBlockEj",
             "_ZN8OndraSDK13textFromBytesEPKhm",
             "_ZN8OndraSDK15NormalJPEGImageC1Ev"})
        EXPECT_EQ(dlsym(lib, hidden), nullptr) << hidden;
    dlclose(lib);
}
