// Memory request and instance creation.
#include "tests/engine/aac/aac_test_util.h"

#include <gtest/gtest.h>

// Pins down the contract a caller meets before the first frame: ask for the block size, hand over
// an aligned block, get back an instance that lives inside it. Exact status codes are checked
// because they tell a null argument from missing or short memory. Cases that need a working
// instance take one from the shared test helper, while the creation cases supply their own block
// so that the bytes in and around it can be inspected.
TEST(AacMemory, GetMemSizeFillsTheRequest)
{
    int params = 0;
    // Starts with a junk base, size and alignment, so the checks prove that all three are
    // overwritten.
    AacMemTab tab{reinterpret_cast<void*>(0x1234), 1, 2};
    EXPECT_EQ(aacGetMemSize(&params, &tab), 1);
    EXPECT_EQ(tab.base, nullptr);
    EXPECT_EQ(tab.size, 20680u);
    EXPECT_EQ(tab.alignment, 128u);
    EXPECT_EQ(aacGetMemSize(nullptr, &tab), int32_t(0x80000000u));
    EXPECT_EQ(aacGetMemSize(&params, nullptr), int32_t(0x80000000u));
}

TEST(AacMemory, InstanceAndStateFitTheBlock)
{
    EXPECT_LE(sizeof(AacDecoder) + sizeof(AacState), size_t(AAC_MEMORY_SIZE));
}

TEST(AacMemory, CreateRefusesMissingOrShortMemory)
{
    int params = 0;
    void* h = reinterpret_cast<void*>(0x1);
    alignas(128) static uint8_t block[AAC_MEMORY_SIZE];
    AacMemTab nullBase{nullptr, AAC_MEMORY_SIZE, 128};
    EXPECT_EQ(aacCreate(&params, &nullBase, &h), int32_t(0x80000002u));
    EXPECT_EQ(aacCreate(&params, nullptr, &h), int32_t(0x80000002u));
    // One byte too few must already be refused, even though the base is aligned and usable.
    AacMemTab shortTab{block, AAC_MEMORY_SIZE - 1, 128};
    EXPECT_EQ(aacCreate(&params, &shortTab, &h), int32_t(0x80000002u));
    AacMemTab ok{block, AAC_MEMORY_SIZE, 128};
    EXPECT_EQ(aacCreate(nullptr, &ok, &h), int32_t(0x80000000u));
    EXPECT_EQ(h, reinterpret_cast<void*>(0x1)); // untouched on failure
}

TEST(AacMemory, CreateClearsExactlyTheBlockAndReturnsItsBase)
{
    const size_t guard = 256;
    std::vector<uint8_t> raw(AAC_MEMORY_SIZE + 2 * guard + 128, 0xA5);
    uint8_t* p = raw.data() + guard;
    // Rounds up to 128: a remainder of 40 moves p by 88, and the outer modulo leaves an aligned
    // address alone. The 128 spare bytes keep at least 256 guard bytes on both sides.
    p += (128 - reinterpret_cast<uintptr_t>(p) % 128) % 128;
    int params = 0;
    AacMemTab tab{p, AAC_MEMORY_SIZE, 128};
    void* h = nullptr;
    ASSERT_EQ(aacCreate(&params, &tab, &h), 1);
    EXPECT_EQ(h, static_cast<void*>(p));
    auto* dec = static_cast<AacDecoder*>(h);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(dec->state), p + sizeof(AacDecoder));
    for (size_t i = 0; i < AAC_MEMORY_SIZE; ++i) {
        if (i < sizeof(void*)) // the state pointer
            continue;
        ASSERT_EQ(p[i], 0) << "byte " << i;
    }
    for (uint8_t* q = raw.data(); q < p; ++q)
        ASSERT_EQ(*q, 0xA5);
    for (uint8_t* q = p + AAC_MEMORY_SIZE; q < raw.data() + raw.size(); ++q)
        ASSERT_EQ(*q, 0xA5);
}

TEST(AacMemory, FrameInfoOfNullAndFreshInstances)
{
    int32_t info[3] = {7, 7, 7};
    EXPECT_EQ(aacGetFrameInfo(nullptr, info), 1);
    EXPECT_EQ(info[0], 0);
    EXPECT_EQ(info[1], 0);
    EXPECT_EQ(info[2], 0);
    aactest::Decoder d;
    ASSERT_EQ(d.createStatus(), 1);
    d.dec()->channels = 2;
    d.dec()->sampleRate = 22050;
    d.dec()->profile = 1;
    EXPECT_EQ(aacGetFrameInfo(d.handle(), info), 1);
    EXPECT_EQ(info[0], 2);
    EXPECT_EQ(info[1], 22050);
    EXPECT_EQ(info[2], 1);
    // Band replication doubles the reported rate, 22050 to 44100, with sampleRate itself left as
    // set.
    d.dec()->bandReplication = 1;
    EXPECT_EQ(aacGetFrameInfo(d.handle(), info), 1);
    EXPECT_EQ(info[1], 44100);
}

TEST(AacMemory, DecodeRefusesNullInstanceOrFrame)
{
    AacFrameParam fp{};
    EXPECT_EQ(aacDecodeFrame(nullptr, &fp), int32_t(0x81000001u));
    aactest::Decoder d;
    EXPECT_EQ(aacDecodeFrame(d.handle(), nullptr), int32_t(0x80000000u));
}
