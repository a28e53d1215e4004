// The Upscalix stand-in driven directly: its model format, the memory it asks for and uses in
// place, its transform against the documented reference, its test control, and separate
// handles on separate threads.
#include "platform/upscalix/upscalix.h"
#include "tests/fixtures/seeds_corpus.h"
#include "tests/platform/upscalix/upscalix_reference.h"
#include "tests/platform/upscalix/upscalix_seeds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Upscalix::Kernel;
namespace Control = Upscalix::TestControl;

// The defaults give a file the library accepts, so a test that only needs a working network can
// leave both arguments out.
std::vector<uint8_t> modelBytes(Kernel kernel = Kernel::Bicubic, float sharpening = 0.25f)
{
    return Upscalix::encodeModel(kernel, sharpening);
}

// The record points into bytes and does not own them, so the vector must outlive each call that
// reads the record. An empty vector gives a null model with length 0. constant30 has to be 30: the
// format test sets 31 and expects a refusal.
ORVTSR_MODEL_PARAM modelParams(const std::vector<uint8_t>& bytes)
{
    ORVTSR_MODEL_PARAM p{};
    p.modelLength = int32_t(bytes.size());
    p.model = bytes.empty() ? nullptr : bytes.data();
    p.constant30 = 30;
    return p;
}

// std::aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up:
// 100 bytes at alignment 64 give 163 / 64 = 2 blocks, or 128 bytes. The alignment is a divisor, so
// callers pass only entries with a non-zero size. The block is released with std::free.
void* allocate(const ORVTSR_MEM_TAB& e)
{
    const size_t bytes = (e.size + size_t(e.alignment) - 1) / size_t(e.alignment) * size_t(e.alignment);
    return std::aligned_alloc(size_t(e.alignment), bytes);
}

// Drives the whole set-up the way the player's filter does, with its own allocations; every
// step's answer is kept.
class Network {
public:
    // Runs the set-up calls in the order the library needs, each one using what the one before
    // filled in. The first non-zero answer ends it: m_status keeps that answer, m_net stays null
    // and the destructor cleans up what exists so far. The model bytes are needed only during the
    // constructor, since tests pass a temporary that is gone before process() runs.
    Network(int w, int h, const std::vector<uint8_t>& model) : m_w(w), m_h(h)
    {
        ORVTSR_MODEL_PARAM mp = modelParams(model);
        if ((m_status = OrvTSR_GetModelSize(&mp, m_modelTable)) != 0)
            return;
        allocateTable(m_modelTable);
        if ((m_status = OrvTSR_CreateModel(&mp, m_modelTable, &m_model)) != 0)
            return;
        m_params.width = w;
        m_params.height = h;
        m_params.scale = 2;
        // InitModel takes the height before the width, unlike the width and height order of the
        // other records here.
        if ((m_status = OrvTSR_InitModel(&m_init, m_model, h, w)) != 0)
            return;
        // GetMemSize refuses an init block without an extension record whose first int32 is 4. The
        // record is a member, so the pointer stored in m_init stays valid as long as the object.
        // It is set after InitModel, which receives the block first.
        std::memcpy(m_extension, &kExtensionKind, sizeof kExtensionKind);
        m_init.extension = m_extension;
        if ((m_status = OrvTSR_GetMemSize(&m_params, &m_init, &m_buffers, m_netTable)) != 0)
            return;
        // GetMemSize has just filled in the table and the sizes and alignment of the two picture
        // buffers, so none of this memory can be allocated earlier.
        allocateTable(m_netTable);
        m_buffers.buffer0 = std::aligned_alloc(size_t(m_buffers.alignment), roundUp(m_buffers.size0));
        m_buffers.buffer1 = std::aligned_alloc(size_t(m_buffers.alignment), roundUp(m_buffers.size1));
        m_status = OrvTSR_Create(&m_params, &m_buffers, &m_init, m_netTable, &m_net);
    }
    // The handles are released before the memory is freed, because the network handle is itself
    // the first block of m_netTable. The network goes before the model it was created from. After
    // a set-up that stopped early the unfilled entries and buffers are still null, which std::free
    // ignores.
    ~Network()
    {
        if (m_net != nullptr)
            OrvTSR_Net_HandleRelease(m_net);
        if (m_model != nullptr)
            OrvTSR_ReleaseModel(m_model);
        for (ORVTSR_MEM_TAB* table : {m_modelTable, m_netTable})
            for (int i = 0; i < Upscalix::kTableEntries; ++i)
                std::free(table[i].base);
        std::free(m_buffers.buffer0);
        std::free(m_buffers.buffer1);
    }
    // A copy would release the same handles and free the same blocks a second time, and its m_init
    // would still point at the other object's m_extension.
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    int status() const { return m_status; }
    void* handle() const { return m_net; }
    const ORVTSR_MEM_TAB* modelTable() const { return m_modelTable; }
    const ORVTSR_MEM_TAB* netTable() const { return m_netTable; }
    const ORVTSR_IMAGE_BUFFERS& buffers() const { return m_buffers; }

    // The doubled picture, or empty when the call fails.
    std::vector<uint8_t> process(const std::vector<uint8_t>& in) const
    {
        // One byte per sample and twice the size both ways, so four times the input: 13x7 gives
        // 364 bytes, which is 26x14. The conversion to size_t comes first, so the product is not
        // computed in int. An empty result can only mean failure, as a side of 0 is already
        // refused in the set-up.
        std::vector<uint8_t> out(size_t(m_w) * m_h * 4);
        const ORVTSR_FRAME_PARAM frame{m_w, m_h, 2};
        return OrvTSR_Process(in.data(), out.data(), &frame, m_net) == 0 ? out : std::vector<uint8_t>();
    }

private:
    static constexpr int32_t kExtensionKind = 4;
    // Rounds up for std::aligned_alloc as allocate() does, but with the alignment of the picture
    // buffers. With an alignment of 64, a size of 4 becomes 64 and 1024 stays 1024.
    size_t roundUp(int32_t size) const
    {
        const size_t a = size_t(m_buffers.alignment);
        return (size_t(size) + a - 1) / a * a;
    }
    // Entries marked noAllocation are left null because the library provides that memory itself.
    // Entries of size 0 are skipped too, which keeps a zero alignment out of the division in
    // allocate().
    static void allocateTable(ORVTSR_MEM_TAB* table)
    {
        for (int i = 0; i < Upscalix::kTableEntries; ++i)
            table[i].base = table[i].size > 0 && table[i].noAllocation == 0 ? allocate(table[i]) : nullptr;
    }

    int m_w, m_h;
    int m_status = -1;
    void* m_model = nullptr;
    void* m_net = nullptr;
    // Both tables start zeroed, so the destructor can walk them whole even when the set-up stopped
    // before filling them.
    ORVTSR_MEM_TAB m_modelTable[Upscalix::kTableEntries] = {};
    ORVTSR_MEM_TAB m_netTable[Upscalix::kTableEntries] = {};
    ORVTSR_NET_PARAM m_params{};
    ORVTSR_INIT_BLOCK m_init{};
    ORVTSR_IMAGE_BUFFERS m_buffers{};
    uint8_t m_extension[60] = {};
};

// Repeatable noise: the same size and seed give the same picture, which lets a test build an input
// again and compare results. The unsigned state wraps by definition, and the sample is its top
// byte because the low bits of such a generator repeat after short periods. Seed 7 gives 61 as its
// first sample.
std::vector<uint8_t> picture(int w, int h, uint32_t seed)
{
    std::vector<uint8_t> p(size_t(w) * h);
    uint32_t state = seed;
    for (auto& v : p) {
        state = state * 1664525u + 1013904223u;
        v = uint8_t(state >> 24);
    }
    return p;
}

// The width must be at least 2, since w - 1 is a divisor. Values wrap at 256, which puts hard
// edges into an otherwise smooth picture: at width 40 the last sample of row 0 is 255, and that of
// row 1 is 258 % 256 = 2.
std::vector<uint8_t> ramp(int w, int h)
{
    std::vector<uint8_t> p(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p[size_t(y) * w + x] = uint8_t((x * 255 / (w - 1) + y * 3) % 256);
    return p;
}

// Pictures of different sizes start at 1000, above the 255 that two bytes can differ by. The empty
// result of a failed process() therefore exceeds a tolerance of one level instead of passing for
// lack of samples.
int largestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    int worst = a.size() == b.size() ? 0 : 1000;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    return worst;
}

// The call log and the planned failures belong to the whole process. Resetting on both sides keeps
// one test's plan from reaching the next, also when an ASSERT leaves the test early, because
// TearDown still runs.
class UpscalixTest : public ::testing::Test {
protected:
    void SetUp() override { Control::reset(); }
    void TearDown() override { Control::reset(); }
};

// ---------------------------------------------------------------------------------------
// Model files

std::vector<uint8_t> withCrc(std::vector<uint8_t> bytes) { return UpscalixSeeds::resealed(std::move(bytes)); }

// A refused case differs from a good file in one respect. Where a field is the point, the checksum
// is computed again, so the refusal has to come from the check of that field.
TEST_F(UpscalixTest, OnlyOurModelFormatIsAccepted)
{
    const auto good = modelBytes();
    // Copies the good file for each case, so changes do not add up. With reseal false the stored
    // checksum no longer fits the content.
    auto patched = [&](size_t at, uint8_t value, bool reseal) {
        auto b = good;
        b[at] = value;
        return reseal ? withCrc(b) : b;
    };
    std::vector<uint8_t> nanSharpening = good;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN compares false with every number, so a check that only asks whether the value is above
    // the limit would let it through. It needs a case of its own.
    std::memcpy(nanSharpening.data() + 12, &nan, 4);
    std::vector<uint8_t> strong = good;
    const float tooStrong = 2.5f;
    std::memcpy(strong.data() + 12, &tooStrong, 4);
    std::vector<uint8_t> longer = good;
    longer.push_back(0);

    // The damaged body case changes a sharpening of 0.25 to about 0.2505 on a little-endian
    // machine. That is still within the limit, so only the checksum can catch it.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool accepted;
    } cases[] = {
        {"bicubic", good, true},
        {"lanczos", modelBytes(Kernel::Lanczos3, 0.35f), true},
        {"no sharpening", modelBytes(Kernel::Bicubic, 0), true},
        {"empty", {}, false},
        {"short", std::vector<uint8_t>(good.begin(), good.end() - 1), false},
        {"longer", longer, false},
        {"foreign magic", patched(0, 'P', true), false},
        {"version 2", patched(4, 2, true), false},
        {"kernel 2", patched(8, 2, true), false},
        {"scale 3", patched(16, 3, true), false},
        {"reserved byte", patched(22, 1, true), false},
        {"checksum", patched(28, uint8_t(good[28] ^ 1), false), false},
        {"damaged body", patched(13, uint8_t(good[13] ^ 0x40), false), false},
        {"NaN sharpening", withCrc(nanSharpening), false},
        {"sharpening above the limit", withCrc(strong), false},
    };
    for (const Case& c : cases) {
        ORVTSR_MODEL_PARAM p = modelParams(c.bytes);
        ORVTSR_MEM_TAB table[Upscalix::kTableEntries] = {};
        // The format is judged by the first call already, and the full set-up below must come to
        // the same verdict.
        EXPECT_EQ(OrvTSR_GetModelSize(&p, table) == 0, c.accepted) << c.name;
        EXPECT_EQ(Network(16, 16, c.bytes).handle() != nullptr, c.accepted) << c.name;
    }
    ORVTSR_MODEL_PARAM wrongConstant = modelParams(good);
    wrongConstant.constant30 = 31;
    ORVTSR_MEM_TAB table[Upscalix::kTableEntries] = {};
    EXPECT_NE(OrvTSR_GetModelSize(&wrongConstant, table), 0);
    EXPECT_NE(OrvTSR_GetModelSize(nullptr, table), 0);
}

// After comparing the committed files with the builder, each seed goes through the whole set-up.
// The count of working networks shows that the foreign files are still refused and the shipped
// ones still load.
TEST(UpscalixSeeds, SeedsMatchTheBuilderAndReachTheNetwork)
{
    const auto seeds = UpscalixSeeds::modelSeeds();
    EXPECT_THAT(SeedCorpus::corpusFaults("upscalix_model", seeds), testing::IsEmpty());
    int working = 0;
    for (const auto& [name, bytes] : seeds)
        working += Network(16, 16, bytes).handle() != nullptr ? 1 : 0;
    EXPECT_EQ(working, 2); // the two shipped models; the rest are refused
}

// ---------------------------------------------------------------------------------------
// Memory

TEST_F(UpscalixTest, SizesAndAlignmentsAreThoseItUses)
{
    // Besides usual sizes the list has the smallest picture, 1x1, and a narrow one with an odd
    // width, where a rounding slip in the sizes would show.
    for (auto [w, h] : {std::pair{1, 1}, {16, 16}, {384, 288}, {640, 512}, {3, 700}}) {
        // Counted before the network exists, so the checks below look at differences and do not
        // depend on other live handles. The inner block ends the network's life before the count
        // is compared again.
        const int64_t internalBefore = Control::internalBlocks();
        {
            Network net(w, h, modelBytes(Kernel::Lanczos3));
            ASSERT_EQ(net.status(), 0) << w << "x" << h;
            ASSERT_NE(net.handle(), nullptr);
            // Both tables: non-zero entries have power-of-two alignments of at least 16; the
            // library state lives in the caller's first block (used in place).
            int zeroEntries = 0, libraryEntries = 0;
            for (const ORVTSR_MEM_TAB* table : {net.modelTable(), net.netTable()}) {
                for (int i = 0; i < Upscalix::kTableEntries; ++i) {
                    const ORVTSR_MEM_TAB& e = table[i];
                    if (e.size == 0) {
                        ++zeroEntries;
                        continue;
                    }
                    EXPECT_GE(e.alignment, Upscalix::kMinAlignment);
                    // A power of two has a single bit set, so 64 & 63 is 0 while 48 & 47 is 32.
                    EXPECT_EQ(e.alignment & (e.alignment - 1), 0);
                    libraryEntries += e.noAllocation != 0 ? 1 : 0;
                }
            }
            EXPECT_GT(zeroEntries, 0);
            // One such entry per handle over the two tables, which agrees with the two internal
            // blocks counted below.
            EXPECT_EQ(libraryEntries, 2);
            // The handle is the caller's own memory, so that block must stay allocated until the
            // handle has been released.
            EXPECT_EQ(net.handle(), net.netTable()[0].base);
            EXPECT_GE(net.buffers().alignment, Upscalix::kMinAlignment);
            // For 16x16 these are 1024 bytes for the first buffer and 2048 for the second.
            EXPECT_EQ(net.buffers().size0, 4 * w * h); // 2w x h samples of 16 bits
            EXPECT_EQ(net.buffers().size1, 8 * w * h); // 2w x 2h samples of 16 bits
            // The library's own blocks: one per handle.
            EXPECT_EQ(Control::internalBlocks(), internalBefore + 2);
            EXPECT_EQ(net.process(picture(w, h, 7)).size(), size_t(4) * w * h);
        }
        EXPECT_EQ(Control::internalBlocks(), internalBefore);
    }
}

TEST_F(UpscalixTest, RefusesBadSizesRecordsAndMemory)
{
    // Sides beyond the limit, zero or negative.
    for (auto [w, h] : {std::pair{0, 16}, {16, -1}, {Upscalix::kMaxSide + 1, 4}, {4, Upscalix::kMaxSide + 1}})
        EXPECT_EQ(Network(w, h, modelBytes()).handle(), nullptr) << w << "x" << h;

    // The set-up records by hand: a missing or wrong extension record, mismatched sizes,
    // unaligned buffers.
    const auto bytes = modelBytes();
    ORVTSR_MODEL_PARAM mp = modelParams(bytes);
    ORVTSR_MEM_TAB modelTable[Upscalix::kTableEntries] = {};
    ASSERT_EQ(OrvTSR_GetModelSize(&mp, modelTable), 0);
    // Collects the blocks from both tables. They are freed at the very end, after the last call
    // that is given a handle living in them.
    std::vector<void*> blocks;
    for (auto& e : modelTable)
        if (e.size > 0 && e.noAllocation == 0)
            blocks.push_back(e.base = allocate(e));
    void* model = nullptr;
    ASSERT_EQ(OrvTSR_CreateModel(&mp, modelTable, &model), 0);
    ORVTSR_INIT_BLOCK init{};
    EXPECT_NE(OrvTSR_InitModel(&init, nullptr, 8, 8), 0);
    ASSERT_EQ(OrvTSR_InitModel(&init, model, 8, 8), 0);
    ORVTSR_NET_PARAM params{};
    params.width = 8;
    params.height = 8;
    params.scale = 2;
    ORVTSR_IMAGE_BUFFERS buffers{};
    ORVTSR_MEM_TAB netTable[Upscalix::kTableEntries] = {};
    EXPECT_NE(OrvTSR_GetMemSize(&params, &init, &buffers, netTable), 0); // no extension record
    // Fifteen int32 values take the same 60 bytes as the record in Network. The init block keeps
    // only the pointer, so changing extension[0] further down is enough to correct the record.
    int32_t extension[15] = {3};
    init.extension = extension;
    EXPECT_NE(OrvTSR_GetMemSize(&params, &init, &buffers, netTable), 0); // first int32 not 4
    extension[0] = 4;
    // Each wrong value is put back before the next is tried, so every refusal has a single cause.
    params.width = 9;
    EXPECT_NE(OrvTSR_GetMemSize(&params, &init, &buffers, netTable), 0); // not the InitModel size
    params.width = 8;
    params.scale = 3;
    EXPECT_NE(OrvTSR_GetMemSize(&params, &init, &buffers, netTable), 0);
    params.scale = 2;
    ASSERT_EQ(OrvTSR_GetMemSize(&params, &init, &buffers, netTable), 0);
    for (auto& e : netTable)
        if (e.size > 0 && e.noAllocation == 0)
            blocks.push_back(e.base = allocate(e));
    // The extra 256 bytes cover both shifts below: up to 64 to reach an aligned start and up to 63
    // to round size0. For 8x8 the buffers need 256 and 512 bytes.
    std::vector<uint8_t> storage(size_t(buffers.size0 + buffers.size1) + 256);
    // An address that is already a multiple of 64 moves on by a full 64, so the shift is 1 to 64
    // bytes and stays inside the storage.
    uint8_t* aligned = storage.data() + (64 - reinterpret_cast<uintptr_t>(storage.data()) % 64);
    buffers.buffer0 = aligned + 1; // not aligned
    buffers.buffer1 = aligned + ((buffers.size0 + 63) / 64 * 64);
    // Starts as a non-null value, so the null check after the refused call proves that Create
    // itself cleared the handle.
    void* net = reinterpret_cast<void*>(1);
    EXPECT_NE(OrvTSR_Create(&params, &buffers, &init, netTable, &net), 0);
    EXPECT_EQ(net, nullptr);
    buffers.buffer0 = aligned;
    // The same table and init block are used again, so a refused Create must leave them fit for
    // another try.
    ASSERT_EQ(OrvTSR_Create(&params, &buffers, &init, netTable, &net), 0);
    // Frames of another size or scale, null pictures and released handles are refused.
    std::vector<uint8_t> in(64, 9), out(256);
    ORVTSR_FRAME_PARAM frame{8, 8, 2};
    EXPECT_EQ(OrvTSR_Process(in.data(), out.data(), &frame, net), 0);
    for (ORVTSR_FRAME_PARAM bad : {ORVTSR_FRAME_PARAM{8, 9, 2}, ORVTSR_FRAME_PARAM{8, 8, 4}})
        EXPECT_NE(OrvTSR_Process(in.data(), out.data(), &bad, net), 0);
    EXPECT_NE(OrvTSR_Process(nullptr, out.data(), &frame, net), 0);
    // The calls after this one pass a handle that has been released but whose memory is still
    // allocated. The library has to recognise it and answer with an error, for the network and for
    // the model.
    EXPECT_EQ(OrvTSR_Net_HandleRelease(net), 0);
    EXPECT_NE(OrvTSR_Process(in.data(), out.data(), &frame, net), 0);
    EXPECT_NE(OrvTSR_Net_HandleRelease(net), 0);
    EXPECT_EQ(OrvTSR_ReleaseModel(model), 0);
    EXPECT_NE(OrvTSR_ReleaseModel(model), 0);
    for (void* b : blocks)
        std::free(b);
}

// ---------------------------------------------------------------------------------------
// Output

TEST_F(UpscalixTest, ConstantPicturesStayConstant)
{
    // On a flat picture the kernel weights must add up to one and sharpening must add nothing. The
    // strongest sharpening makes an error largest, and levels 0 and 255 show rounding or clamping
    // slips at the ends of the range.
    for (Kernel kernel : {Kernel::Bicubic, Kernel::Lanczos3}) {
        Network net(13, 7, modelBytes(kernel, Upscalix::kMaxSharpening));
        for (int level : {0, 1, 128, 254, 255}) {
            const auto out = net.process(std::vector<uint8_t>(13 * 7, uint8_t(level)));
            ASSERT_EQ(out.size(), size_t(26 * 14));
            EXPECT_EQ(std::count(out.begin(), out.end(), uint8_t(level)), long(out.size())) << level;
        }
    }
}

// The tolerance of one level leaves room for rounding differences between the library and the
// reference, but not for another kernel.
TEST_F(UpscalixTest, MatchesTheDocumentedKernelsWithinOneLevel)
{
    struct Case {
        Kernel kernel;
        float sharpening;
        int w, h;
        std::vector<uint8_t> in;
    };
    // Ramps give slopes with wrapped edges and noise gives large steps. The 1x5 and 2x1 pictures
    // are smaller than either kernel's reach, so nearly all of their output depends on how samples
    // beyond the border are treated.
    const Case cases[] = {
        {Kernel::Bicubic, 0.25f, 40, 24, ramp(40, 24)},
        {Kernel::Lanczos3, 0.35f, 40, 24, ramp(40, 24)},
        {Kernel::Bicubic, 0.0f, 17, 11, picture(17, 11, 3)},
        {Kernel::Lanczos3, Upscalix::kMaxSharpening, 17, 11, picture(17, 11, 4)},
        {Kernel::Lanczos3, 0.35f, 1, 5, picture(1, 5, 5)},
        {Kernel::Bicubic, 0.25f, 2, 1, picture(2, 1, 6)},
    };
    for (const Case& c : cases) {
        Network net(c.w, c.h, modelBytes(c.kernel, c.sharpening));
        const auto expected = UpscalixReference::upscale(c.in, c.w, c.h, c.kernel, c.sharpening);
        EXPECT_LE(largestDifference(net.process(c.in), expected), 1)
            << "kernel " << int(c.kernel) << " s " << c.sharpening << " " << c.w << "x" << c.h;
    }
    // The comparison tells the kernels apart.
    const auto random = picture(17, 11, 3);
    // Sharpening is 0 on both sides, so the kernel is the only difference. Without this check a
    // reference that ignored its kernel argument could go unnoticed.
    EXPECT_GT(largestDifference(Network(17, 11, modelBytes(Kernel::Bicubic, 0)).process(random),
                                UpscalixReference::upscale(random, 17, 11, Kernel::Lanczos3, 0)),
              1);
    // The ramp keeps its slope: interior outputs of a horizontal ramp rise monotonically.
    std::vector<uint8_t> horizontal(32 * 4);
    // Four equal rows running from 0 to 248 in steps of 8.
    for (int i = 0; i < 32 * 4; ++i)
        horizontal[size_t(i)] = uint8_t((i % 32) * 8);
    const auto out = Network(32, 4, modelBytes(Kernel::Bicubic, 0)).process(horizontal);
    // Looks at output row 3, which is 64 samples wide, and leaves out the columns near both ends,
    // where the border affects the result. Equal neighbours are allowed because of rounding.
    for (int x = 4; x < 60; ++x)
        EXPECT_LE(out[size_t(64 * 3 + x)], out[size_t(64 * 3 + x + 1)]) << x;
}

TEST_F(UpscalixTest, SeparateHandlesOnSeparateThreadsGiveTheSameOutput)
{
    const int w = 64, h = 48;
    std::vector<std::vector<uint8_t>> inputs;
    std::vector<std::vector<uint8_t>> expected;
    // The expected pictures are made one after another on this thread, before others start. Odd
    // numbers use Lanczos3, and the threads below must choose by the same rule.
    for (uint32_t i = 0; i < 4; ++i) {
        inputs.push_back(picture(w, h, 100 + i));
        expected.push_back(Network(w, h, modelBytes(i % 2 ? Kernel::Lanczos3 : Kernel::Bicubic)).process(inputs.back()));
        ASSERT_FALSE(expected.back().empty());
    }
    // Each thread writes only its own element, so no lock is needed. With vector<bool>, neighbours
    // would share a byte and the writes would race.
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // The network is built inside the thread, so the set-up calls of different handles
            // overlap as well, not just the processing.
            Network net(w, h, modelBytes(t % 2 ? Kernel::Lanczos3 : Kernel::Bicubic));
            for (int round = 0; round < 5; ++round)
                mismatches[size_t(t)] += net.process(inputs[size_t(t)]) == expected[size_t(t)] ? 0 : 1;
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_THAT(mismatches, testing::Each(0));
}

// ---------------------------------------------------------------------------------------
// Test control

TEST_F(UpscalixTest, LogsEveryCallAndFailsThePlannedOne)
{
    // In the order in which Network makes the calls, since the lists below depend on it.
    const char* steps[] = {"OrvTSR_GetModelSize", "OrvTSR_CreateModel", "OrvTSR_InitModel", "OrvTSR_GetMemSize",
                           "OrvTSR_Create"};
    {
        // The block destroys the network before the log is read, so the two release calls are in
        // it.
        Network net(20, 10, modelBytes());
        ASSERT_NE(net.handle(), nullptr);
        net.process(picture(20, 10, 1));
    }
    std::vector<std::string> names;
    for (const auto& call : Control::calls())
        names.push_back(call.function);
    EXPECT_THAT(names, testing::ElementsAre(steps[0], steps[1], steps[2], steps[3], steps[4], "OrvTSR_Process",
                                            "OrvTSR_Net_HandleRelease", "OrvTSR_ReleaseModel"));
    // InitModel logs its two sides as given: height, then width.
    EXPECT_EQ(Control::calls()[2].key, 10);
    EXPECT_EQ(Control::calls()[2].value, 20);

    const int64_t internalBefore = Control::internalBlocks();
    // Fails each set-up step in turn. The network must end up without a handle, and cleaning up
    // after the partial set-up must leave no internal block behind.
    for (const char* step : steps) {
        Control::reset();
        Control::failCall(step, 1);
        {
            Network net(20, 10, modelBytes());
            EXPECT_EQ(net.handle(), nullptr) << step;
            // Checked while the network is alive, because its destructor may add a release call to
            // the log and the failed step would no longer be the last entry.
            EXPECT_EQ(Control::calls().back().function, step);
            EXPECT_EQ(Control::calls().back().result, Upscalix::kFailure);
        }
        EXPECT_EQ(Control::internalBlocks(), internalBefore) << step;
    }
    // The n-th call, counted from the plan: the third Process fails, the others work.
    Control::reset();
    Network net(20, 10, modelBytes());
    // The plan is used up by the call it fails, so the fourth call works again.
    Control::failCall("OrvTSR_Process", 3);
    const auto in = picture(20, 10, 2);
    std::vector<bool> worked;
    for (int i = 0; i < 4; ++i)
        worked.push_back(!net.process(in).empty());
    EXPECT_THAT(worked, testing::ElementsAre(true, true, false, true));
}

} // namespace

// Super resolution runs every frame of a live session: in a process where no test has taken
// the control the stand-in keeps no call log (the first part runs in a fresh process); after
// a reset its calls are logged again.
TEST(UpscalixControlDeathTest, CallsAreLoggedOnlyOnceATestTakesTheControl)
{
    // In this style the child process runs the test binary again from the start, so no earlier
    // test can have taken the control there. The test also avoids the fixture, whose SetUp would
    // reset it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // _Exit ends the child without running destructors or exit handlers, and the exit code carries
    // the result back: 0 when the log is empty.
    EXPECT_EXIT(
        {
            for (int i = 0; i < 100; ++i)
                OrvTSR_GetMemSize(nullptr, nullptr, nullptr, nullptr);
            std::_Exit(Upscalix::TestControl::calls().empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // The reset switches logging on in this process. Even a call refused for its null arguments is
    // logged.
    Upscalix::TestControl::reset();
    OrvTSR_GetMemSize(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(Upscalix::TestControl::calls().size(), 1u);
    Upscalix::TestControl::reset();
}
