// The program's super-resolution filter over the Upscalix stand-in: the doubled picture and the
// frames it passes, its set-up calls and every failing step, its memory tables and the image
// buffers' alignment.
#include "app/control/analysis/filters/AISuperImageFilter.h"

#include "platform/upscalix/upscalix.h"
#include "tests/fixtures/seeds_corpus.h"
#include "tests/app/control/analysis/filters/analysis_filter_support.h"
#include "tests/app/control/analysis/filters/bare_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace analysistest;
using OndraSDK::IRImage;
using Tarvik::AISuperImageFilter;
namespace Memory = Tarvik::SuperResolutionMemory;
namespace Control = Upscalix::TestControl;

namespace {

std::vector<std::string> callNames()
{
    std::vector<std::string> names;
    for (const auto& call : Control::calls())
        names.push_back(call.function);
    return names;
}

// A direct network on the same model, as a reference.
std::vector<uint8_t> directUpscale(const std::vector<uint8_t>& model, const IRImage& in)
{
    BareNetwork net(model, in.image.width, in.image.height);
    std::vector<uint8_t> out(size_t(4) * in.image.width * in.image.height);
    EXPECT_TRUE(net.ready() && net.process(in.image.data.bytes(), out.data()));
    return out;
}

class AISuperImageFilterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Control::reset();
        m_model = snapshotModel();
        ASSERT_EQ(m_model.size(), size_t(Upscalix::kModelSize)) << "snapshot model beside the test program";
        m_blocks = Memory::liveBlocks();
        m_internal = Control::internalBlocks();
    }
    void TearDown() override
    {
        // Every filter of the test is gone, and with it every block it or the library made.
        EXPECT_EQ(Memory::liveBlocks(), m_blocks);
        EXPECT_EQ(Control::internalBlocks(), m_internal);
        Control::reset();
    }

    std::vector<uint8_t> m_model;

private:
    int64_t m_blocks = 0;
    int64_t m_internal = 0;
};

} // namespace

TEST_F(AISuperImageFilterTest, DoublesFramesOfItsSizeAndPassesTheRest)
{
    AISuperImageFilter filter({640, 512}, m_model);
    ASSERT_TRUE(filter.hasNetwork());
    const IRImage in = greyFrame(640, 512);
    const IRImage out = filter.process(in);
    EXPECT_EQ(out.image.format, 1);
    EXPECT_EQ(out.image.bitsPerPixel, 8);
    EXPECT_EQ(out.image.width, 1280);
    EXPECT_EQ(out.image.height, 1024);
    EXPECT_EQ(out.image.data.length, 1310720u);
    EXPECT_EQ(bytesOf(out.image), directUpscale(m_model, in));

    // Another size, another format, and a block one byte short pass unchanged.
    IRImage rgb = greyFrame(640, 512, uint64_t(640) * 512 * 3);
    rgb.image.format = 2;
    for (const IRImage& pass : {greyFrame(320, 256), rgb, greyFrame(640, 512, uint64_t(640) * 512 - 1)}) {
        Control::reset();
        const IRImage o = filter.process(pass);
        EXPECT_EQ(o.image.data.data, pass.image.data.data);
        EXPECT_EQ(o.image.width, pass.image.width);
        EXPECT_TRUE(Control::calls().empty()); // the network is not asked
    }
}

TEST_F(AISuperImageFilterTest, SetUpCallsInOrderAndReleaseInOrder)
{
    {
        AISuperImageFilter filter({64, 48}, m_model);
        ASSERT_TRUE(filter.hasNetwork());
        const auto calls = Control::calls();
        EXPECT_EQ(callNames(), (std::vector<std::string>{"OrvTSR_GetModelSize", "OrvTSR_CreateModel", "OrvTSR_InitModel",
                                                         "OrvTSR_GetMemSize", "OrvTSR_Create"}));
        // InitModel got the height first.
        EXPECT_EQ(calls[2].key, 48);
        EXPECT_EQ(calls[2].value, 64);
        Control::reset();
    }
    EXPECT_EQ(callNames(), (std::vector<std::string>{"OrvTSR_Net_HandleRelease", "OrvTSR_ReleaseModel"}));

    // No model bytes: not a single call, frames pass.
    Control::reset();
    AISuperImageFilter none({64, 48}, {});
    EXPECT_FALSE(none.hasNetwork());
    const IRImage in = greyFrame(64, 48);
    EXPECT_EQ(none.process(in).image.data.data, in.image.data.data);
    EXPECT_TRUE(Control::calls().empty());
}

TEST_F(AISuperImageFilterTest, EveryFailingSetUpStepGivesAPassThroughFilter)
{
    // LeakSanitizer and the block counters of TearDown check that nothing stays behind.
    for (const char* step : {"OrvTSR_GetModelSize", "OrvTSR_CreateModel", "OrvTSR_InitModel", "OrvTSR_GetMemSize",
                             "OrvTSR_Create"}) {
        SCOPED_TRACE(step);
        Control::reset();
        Control::failCall(step, 1);
        AISuperImageFilter filter({32, 16}, m_model);
        EXPECT_FALSE(filter.hasNetwork());
        const IRImage in = greyFrame(32, 16);
        EXPECT_EQ(filter.process(in).image.data.data, in.image.data.data);
    }
    // A network whose doubled picture would not fit 32 bits is never set up.
    Control::reset();
    AISuperImageFilter huge({40000, 30000}, m_model);
    EXPECT_FALSE(huge.hasNetwork());
    EXPECT_TRUE(Control::calls().empty());
    // A failing frame passes unchanged.
    AISuperImageFilter filter({32, 16}, m_model);
    Control::failCall("OrvTSR_Process", 1);
    const IRImage in = greyFrame(32, 16);
    EXPECT_EQ(filter.process(in).image.data.data, in.image.data.data);
}

TEST_F(AISuperImageFilterTest, TableEntriesOfSizeZeroOrSuppliedByTheLibraryStayNull)
{
    AISuperImageFilter filter({32, 16}, m_model);
    ASSERT_TRUE(filter.hasNetwork());
    int empty = 0, supplied = 0;
    for (const ORVTSR_MEM_TAB* table : {filter.modelTable(), filter.instanceTable()})
        for (int i = 0; i < Upscalix::kTableEntries; ++i) {
            const ORVTSR_MEM_TAB& e = table[i];
            if (e.size == 0 || e.noAllocation != 0) {
                EXPECT_EQ(e.base, nullptr) << i;
                empty += e.size == 0;
                supplied += e.noAllocation != 0;
            } else {
                EXPECT_NE(e.base, nullptr);
                EXPECT_EQ(reinterpret_cast<uintptr_t>(e.base) % uint64_t(e.alignment), 0u);
            }
        }
    EXPECT_GT(empty, 0);
    EXPECT_EQ(supplied, 2);
    // Only the caller's blocks are counted (and freed): entries plus two image buffers.
}

TEST_F(AISuperImageFilterTest, ImageBuffersFollowTheNormalisedAlignment)
{
    struct Case {
        int32_t reported;
        int64_t used;
    } cases[] = {{16, 16}, {64, 64}, {4096, 4096}, {0, 16}, {-8, 16}, {24, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported);
        EXPECT_EQ(Memory::effectiveAlignment(c.reported), c.used);
        Control::reset();
        Control::setBufferAlignment(c.reported);
        AISuperImageFilter filter({32, 16}, m_model);
        const ORVTSR_IMAGE_BUFFERS* buffers = filter.imageBuffers();
        ASSERT_NE(buffers, nullptr);
        for (void* buffer : {buffers->buffer0, buffers->buffer1}) {
            ASSERT_NE(buffer, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer) % uint64_t(c.used), 0u);
            uintptr_t start;
            std::memcpy(&start, static_cast<uint8_t*>(buffer) - 8, sizeof start);
            EXPECT_GE(reinterpret_cast<uintptr_t>(buffer), start + 8);
            EXPECT_LE(reinterpret_cast<uintptr_t>(buffer), start + 8 + uint64_t(c.used));
        }
        EXPECT_TRUE(filter.hasNetwork());
    }
    EXPECT_EQ(Memory::effectiveAlignment(1), int64_t(sizeof(void*)));
    EXPECT_EQ(Memory::effectiveAlignment(4097), 8192);
    // A negative size is refused, never allocated.
    EXPECT_EQ(Memory::allocateBuffer(-1, 16), nullptr);
}

// The seed corpus of fuzz/aisr_filter: a length byte, the model bytes, then the frame.
TEST(AisrFilterSeeds, SeedsMatchTheBuilder)
{
    auto seed = [](const std::vector<uint8_t>& model, size_t frameBytes) {
        std::vector<uint8_t> bytes{uint8_t(model.size())};
        bytes.insert(bytes.end(), model.begin(), model.end());
        for (size_t i = 0; i < frameBytes; ++i)
            bytes.push_back(uint8_t(i * 11));
        return bytes;
    };
    const auto snapshot = Upscalix::encodeModel(Upscalix::kSnapshotKernel, Upscalix::kSnapshotSharpening);
    const auto realtime = Upscalix::encodeModel(Upscalix::kRealtimeKernel, Upscalix::kRealtimeSharpening);
    auto foreign = snapshot;
    foreign[0] = 'X';
    const SeedCorpus::Seeds seeds = {
        {"snapshot_frame.bin", seed(snapshot, 256)},
        {"realtime_short_frame.bin", seed(realtime, 100)},
        {"foreign_model.bin", seed(foreign, 256)},
        {"no_model.bin", seed({}, 256)},
    };
    EXPECT_TRUE(SeedCorpus::corpusFaults("aisr_filter", seeds).empty());
}
