// The player's super-resolution filter over the Upscalix stand-in: what it doubles and what it
// passes through, its set-up calls and failures, its memory, the chain behind the ISP stage,
// and the process-wide model loader.
#include "rvplayModule/rvPlayerControl/AISuperImageFilter.h"
#include "rvplayModule/rvPlayerControl/SuperResolutionModel.h"

#include "ia/ISPProcess.h"
#include "ia/PaletteProcessFilter.h"
#include "platform/upscalix/upscalix.h"
#include "tests/ia/ia_test_frames.h"
#include "tests/platform/upscalix/upscalix_reference.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <QTemporaryDir>

#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace OndraSDK;
namespace Control = Upscalix::TestControl;

namespace {

constexpr int kW = 384, kH = 288;

SharedBlock block(const std::vector<uint8_t>& bytes)
{
    SharedBlock b;
    b.assign(bytes.data(), bytes.size());
    return b;
}

SharedBlock realtimeModel() { return block(Upscalix::encodeModel(Upscalix::kRealtimeKernel, Upscalix::kRealtimeSharpening)); }

// Fills the picture with a repeatable pattern that wraps at 256. With seed 1, byte 26 becomes 26 *
// 7 + 2 = 184. The seed has no effect on the first 13 bytes, because i / 13 is still 0 there.
IRImage picture(int format, int w, int h, int bits, uint8_t seed = 1)
{
    IRImage frame;
    frame.image.format = format;
    frame.image.width = w;
    frame.image.height = h;
    frame.image.bitsPerPixel = bits;
    frame.image.data.allocate(uint64_t(w) * h * uint64_t(bits / 8));
    for (uint64_t i = 0; i < frame.image.data.length; ++i)
        frame.image.data.bytes()[i] = uint8_t(i * 7 + seed * (i / 13));
    return frame;
}

IRImage grey(int w, int h, uint8_t seed = 1) { return picture(1, w, h, 8, seed); }

std::vector<uint8_t> bytesOf(const Image& image)
{
    return std::vector<uint8_t>(image.data.bytes(), image.data.bytes() + image.data.length);
}

std::vector<std::string> callNames()
{
    std::vector<std::string> names;
    for (const auto& call : Control::calls())
        names.push_back(call.function);
    return names;
}

// readlink() writes no terminating zero, so the string is built from the returned length. If the
// call fails, the path and therefore the folder are empty.
std::string executableFolder()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string exe(path, n > 0 ? size_t(n) : 0);
    return exe.substr(0, exe.rfind('/'));
}

// An observer that takes every frame it is offered and hands back a marker picture, keeping
// what it was given.
class TakingObserver : public CustomProcessFilter {
public:
    // The first argument arrives holding the filter's result and leaves holding the observer's, so
    // it has to be saved before it is overwritten. Returning true claims the frame.
    bool processFilter(IRImage& out, IProcessFilter*, const IRImage& in) override
    {
        offeredOut = out;
        offeredIn = in;
        out = IRImage();
        out.image.format = 99;
        return true;
    }
    IRImage offeredOut, offeredIn;
};

// A filter at the end of a chain that records what reaches it.
class Recorder : public CustomProcessFilter {
public:
    // Keeps the frame on both the synchronous and the asynchronous route, so one object can show
    // for either whether the chain was continued.
    IRImage process(const IRImage& in) override
    {
        seen = in;
        return in;
    }
    bool asynProcess(const IRImage& in) override
    {
        seen = in;
        return true;
    }
    IRImage seen;
};

// Gives each test a fresh call record and checks afterwards that nothing leaked. TearDown() runs
// when the locals of the test body are already destroyed, so a filter declared there must have
// returned its memory by then.
class SuperResolutionFilterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Control::reset();
        // The counters cover the whole process, so their values at the start are the reference
        // rather than 0.
        m_blocks = SuperResolutionMemory::liveBlocks();
        m_internal = Control::internalBlocks();
    }
    void TearDown() override
    {
        // Every filter of the test is gone: every block it or the library allocated too.
        EXPECT_EQ(SuperResolutionMemory::liveBlocks(), m_blocks);
        EXPECT_EQ(Control::internalBlocks(), m_internal);
        Control::reset();
        // The folder override outlives a test, so it is taken back here and cannot redirect a
        // later one.
        setModelFolderForTests(std::string());
    }

private:
    int64_t m_blocks = 0;
    int64_t m_internal = 0;
};

// ---------------------------------------------------------------------------------------
// Pictures

TEST_F(SuperResolutionFilterTest, DoublesGreyFramesOfItsSize)
{
    // Two sizes show that the accepted size is the one given to the constructor and not a
    // constant.
    for (auto [w, h] : {std::pair{kW, kH}, std::pair{640, 512}}) {
        AISuperImageFilter filter({w, h}, 0, realtimeModel());
        ASSERT_TRUE(filter.hasNetwork());
        const IRImage in = grey(w, h);
        const IRImage out = filter.process(in);
        EXPECT_EQ(out.image.format, 1);
        EXPECT_EQ(out.image.bitsPerPixel, 8);
        EXPECT_EQ(out.image.width, 2 * w);
        EXPECT_EQ(out.image.height, 2 * h);
        EXPECT_EQ(out.image.data.length, uint64_t(4) * w * h); // 442 368 and 1 310 720 bytes
        EXPECT_EQ(out.entity, nullptr);
    }
    // The frame record's per-pixel class map is doubled with the picture; the rest of the
    // record and the other pictures travel unchanged.
    AISuperImageFilter filter({3, 2}, 0, realtimeModel());
    IRImage in = grey(3, 2);
    // The record is held through a shared pointer and copying a picture copies just that pointer.
    // The filter therefore has to create a new record before it changes the width, height and
    // class map, or the input would change as well.
    in.entity = std::make_shared<IRImageEntity>();
    in.entity->width = 3;
    in.entity->height = 2;
    in.entity->classMap.assign(std::vector<uint8_t>{1, 2, 3, 4, 5, 6}.data(), 6);
    in.entity->barValues = {9, 8, 7, 6};
    in.ispData.allocate(16);
    const IRImage out = filter.process(in);
    ASSERT_NE(out.entity, nullptr);
    EXPECT_EQ(out.entity->width, 6);
    EXPECT_EQ(out.entity->height, 4);
    // Each value is repeated twice in its row and each row is written twice, so 1 2 3 becomes two
    // rows of 1 1 2 2 3 3. Classes are labels, and mixing neighbours would invent ones that do not
    // exist.
    EXPECT_EQ(std::vector<uint8_t>(out.entity->classMap.bytes(), out.entity->classMap.bytes() + out.entity->classMap.length),
              (std::vector<uint8_t>{1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 4, 4, 5, 5, 6, 6}));
    EXPECT_EQ(out.entity->barValues, in.entity->barValues);
    EXPECT_EQ(in.entity->width, 3); // the input's record is not touched
    EXPECT_EQ(out.ispData.data, in.ispData.data);
}

TEST_F(SuperResolutionFilterTest, OutputFollowsTheModelAndIsTheSameOnEveryThread)
{
    // A constant picture stays constant; a ramp matches the real-time model's documented kernel.
    AISuperImageFilter filter({40, 30}, 0, realtimeModel());
    IRImage flat = grey(40, 30);
    std::memset(flat.image.data.bytes(), 77, flat.image.data.length);
    const std::vector<uint8_t> flatOut = bytesOf(filter.process(flat).image);
    EXPECT_EQ(std::count(flatOut.begin(), flatOut.end(), 77), long(flatOut.size()));

    IRImage ramp = grey(40, 30);
    // The values rise by 6 per column and 1 per row. In the last corner they pass 255 and wrap, 39
    // * 6 + 29 = 263 becoming 7, so the comparison also covers a hard edge.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ramp.image.data.bytes()[y * 40 + x] = uint8_t(x * 6 + y);
    const std::vector<uint8_t> in = bytesOf(ramp.image);
    const auto expected = UpscalixReference::upscale(in, 40, 30, Upscalix::kRealtimeKernel, Upscalix::kRealtimeSharpening);
    const std::vector<uint8_t> out = bytesOf(filter.process(ramp).image);
    ASSERT_EQ(out.size(), expected.size());
    // A difference of one grey level from the reference is accepted here, whereas repeated runs of
    // the filter itself must agree exactly.
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_LE(std::abs(int(out[i]) - int(expected[i])), 1) << i;

    // The same bytes again, and from filters on four threads at once.
    EXPECT_EQ(bytesOf(filter.process(ramp).image), out);
    // Sized before the threads start, so each thread writes its own slot and needs no lock.
    std::vector<std::vector<uint8_t>> results(4);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < results.size(); ++t)
        threads.emplace_back([&, t] {
            // Each thread has its own filter and network; just the input picture is shared, and it
            // is only read.
            AISuperImageFilter own({40, 30}, 0, realtimeModel());
            for (int round = 0; round < 3; ++round)
                results[t] = bytesOf(own.process(ramp).image);
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_THAT(results, testing::Each(out));
}

TEST_F(SuperResolutionFilterTest, OtherPicturesPassThroughUnchanged)
{
    AISuperImageFilter filter({kW, kH}, 0, realtimeModel());
    ASSERT_TRUE(filter.hasNetwork());
    IRImage shortData = grey(kW, kH);
    // Shortens the recorded length alone. The size and format still match, so this case is
    // rejected by the length check and by nothing else.
    shortData.image.data.length -= 1;
    struct Case {
        const char* name;
        IRImage in;
    } cases[] = {
        {"RGB", picture(2, kW, kH, 24)},
        {"16-bit grey", picture(1, kW, kH, 16)},
        {"NV16", picture(4, kW, kH, 16)},
        {"640 x 480", grey(640, 480)},
        {"half size", grey(kW / 2, kH / 2)},
        {"data shorter than the frame", shortData},
        {"no data", IRImage()},
    };
    for (const Case& c : cases) {
        // Clears the calls of the set-up and of the previous case, so the empty list below proves
        // that this frame never reached the library.
        Control::reset();
        const IRImage out = filter.process(c.in);
        EXPECT_EQ(out.image.format, c.in.image.format) << c.name;
        EXPECT_EQ(out.image.width, c.in.image.width) << c.name;
        EXPECT_EQ(out.image.height, c.in.image.height) << c.name;
        EXPECT_EQ(out.image.data.data, c.in.image.data.data) << c.name; // a copy of the record
        EXPECT_THAT(callNames(), testing::IsEmpty()) << c.name;
    }
    // A failing OrvTSR_Process passes that frame through; the next one is doubled again.
    Control::failCall("OrvTSR_Process", 1);
    const IRImage in = grey(kW, kH);
    // The same data pointer means that the input itself came back. The failure is armed for one
    // call, so the second frame shows that the network is still usable.
    EXPECT_EQ(filter.process(in).image.data.data, in.image.data.data);
    EXPECT_EQ(filter.process(in).image.width, 2 * kW);
}

// ---------------------------------------------------------------------------------------
// Set-up

TEST_F(SuperResolutionFilterTest, SetUpCallsRunInOrderWithHeightBeforeWidth)
{
    {
        AISuperImageFilter filter({kW, kH}, 0, realtimeModel());
        EXPECT_TRUE(filter.hasNetwork());
        EXPECT_THAT(callNames(), testing::ElementsAre("OrvTSR_GetModelSize", "OrvTSR_CreateModel", "OrvTSR_InitModel",
                                                      "OrvTSR_GetMemSize", "OrvTSR_Create"));
        // The third call is the initialisation, whose recorded key and value carry the height and
        // the width. As 288 and 384 differ, swapped arguments cannot pass.
        const auto init = Control::calls()[2];
        EXPECT_EQ(init.key, kH);
        EXPECT_EQ(init.value, kW);
        // Forgets the set-up calls just before the filter goes out of scope, which leaves the
        // calls of its destructor to be compared below.
        Control::reset();
    }
    // Destruction: the network before the model.
    EXPECT_THAT(callNames(), testing::ElementsAre("OrvTSR_Net_HandleRelease", "OrvTSR_ReleaseModel"));
}

TEST_F(SuperResolutionFilterTest, AnyFailingStepOrUnusableModelLeavesAPassThroughFilter)
{
    // Breaks off the set-up at each step in turn. The counters in TearDown() then also show that
    // whatever the earlier steps had allocated was given back.
    for (const char* step : {"OrvTSR_GetModelSize", "OrvTSR_CreateModel", "OrvTSR_InitModel", "OrvTSR_GetMemSize",
                             "OrvTSR_Create"}) {
        Control::reset();
        Control::failCall(step, 1);
        AISuperImageFilter filter({kW, kH}, 0, realtimeModel());
        EXPECT_FALSE(filter.hasNetwork()) << step;
        const IRImage in = grey(kW, kH);
        EXPECT_EQ(filter.process(in).image.width, kW) << step;
    }
    // No model, a foreign one, or a frame whose doubled picture would not fit 32 bits: no
    // network; without model bytes or with the oversized frame the library is never called.
    auto foreign = Upscalix::encodeModel(Upscalix::Kernel::Bicubic, 0.25f);
    // Changing the first byte is enough to make the model unrecognisable, while its length stays
    // right.
    foreign[0] = 'X';
    struct Case {
        const char* name;
        mResolution size;
        SharedBlock model;
        bool calls;
    } cases[] = {
        {"empty model", {kW, kH}, SharedBlock(), false},
        {"foreign model", {kW, kH}, block(foreign), true},
        {"doubled frame beyond 32 bits", {32768, 16384}, realtimeModel(), false},
        {"zero width", {0, kH}, realtimeModel(), false},
    };
    for (const Case& c : cases) {
        Control::reset();
        AISuperImageFilter filter(c.size, 0, c.model);
        EXPECT_FALSE(filter.hasNetwork()) << c.name;
        EXPECT_EQ(callNames().empty(), !c.calls) << c.name;
        const IRImage in = grey(kW, kH);
        EXPECT_EQ(filter.process(in).image.data.data, in.image.data.data) << c.name;
    }
}

TEST_F(SuperResolutionFilterTest, TablesAllocateOnlyWhatTheLibraryLeavesToTheCaller)
{
    AISuperImageFilter filter({kW, kH}, 0, realtimeModel());
    ASSERT_TRUE(filter.hasNetwork());
    int empty = 0, supplied = 0, allocated = 0;
    for (const ORVTSR_MEM_TAB* table : {filter.modelTable(), filter.networkTable()}) {
        ASSERT_NE(table, nullptr);
        for (int i = 0; i < Upscalix::kTableEntries; ++i) {
            const ORVTSR_MEM_TAB& e = table[i];
            // An entry is empty, supplied by the library or allocated by the filter. The first two
            // must keep a null base, so that the filter never releases memory it does not own.
            if (e.size == 0 || e.noAllocation != 0) {
                EXPECT_EQ(e.base, nullptr) << i;
                (e.size == 0 ? empty : supplied) += 1;
            } else {
                ASSERT_NE(e.base, nullptr) << i;
                EXPECT_EQ(reinterpret_cast<uintptr_t>(e.base) % uint64_t(e.alignment), 0u) << i;
                ++allocated;
            }
        }
    }
    // All three kinds have to occur in the tables, otherwise one branch of the loop above would
    // have checked nothing.
    EXPECT_GT(empty, 0);
    EXPECT_GT(supplied, 0);
    EXPECT_GT(allocated, 0);
    const ORVTSR_IMAGE_BUFFERS* buffers = filter.imageBuffers();
    ASSERT_NE(buffers, nullptr);
    for (void* b : {buffers->buffer0, buffers->buffer1})
        EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % uint64_t(buffers->alignment), 0u);
    // Two tables, their entries, the buffer record and its two buffers.
    EXPECT_EQ(SuperResolutionMemory::liveBlocks(), 2 + allocated + 3);
}

TEST(SuperResolutionMemory, AlignsAndRefusesTotalsBeyond32Bits)
{
    const int64_t before = SuperResolutionMemory::liveBlocks();
    // 48 is not a power of two, so aligning with a bit mask would not do. A size of 0 must still
    // give a pointer that can be released.
    for (int64_t alignment : {1, 8, 16, 48, 64, 4096}) {
        for (uint64_t size : {0u, 1u, 100u, 65536u}) {
            auto* p = static_cast<uint8_t*>(SuperResolutionMemory::allocate(size, alignment));
            ASSERT_NE(p, nullptr) << size << " @" << alignment;
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % uint64_t(alignment), 0u);
            std::memset(p, 0xEE, size_t(size)); // the whole size is usable (the sanitizer checks)
            SuperResolutionMemory::release(p);
        }
    }
    const uint64_t top = std::numeric_limits<uint32_t>::max();
    struct Case {
        uint64_t size;
        int64_t alignment;
    } refused[] = {{16, 0}, {16, -64}, {top - 64 - 8 + 1, 64}, {top, 16}, {uint64_t(1) << 40, 16},
                   {std::numeric_limits<uint64_t>::max() - 8, 64}, {16, int64_t(top)}};
    for (const Case& c : refused)
        EXPECT_EQ(SuperResolutionMemory::allocate(c.size, c.alignment), nullptr) << c.size << " @" << c.alignment;
    SuperResolutionMemory::release(nullptr);
    // Neither the refused requests nor the release of a null pointer may change the count.
    EXPECT_EQ(SuperResolutionMemory::liveBlocks(), before);
}

// ---------------------------------------------------------------------------------------
// Chain

TEST_F(SuperResolutionFilterTest, IspStageThenFilterThenColouringGivesADoubledNv16Picture)
{
    const int w = 64, h = 48;
    TempRange range;
    range.rangeFlag = 1;
    range.low = -163840;
    range.high = 1228800;
    ISPProcess stage({w, h}, range, ImageISPInitParameters());
    auto* filter = new AISuperImageFilter({w, h}, 0, realtimeModel());
    // The colouring filter stands behind the doubling, so it is created for the doubled size and
    // not for the size of the input frame.
    IProcessFilter* colouring = createOndraColoringFilter(ImagePaletteParameters::IronRed1, {2 * w, 2 * h}, TempModeParamters());
    ASSERT_NE(colouring, nullptr);
    ASSERT_TRUE(filter->setNextProcessFilter(colouring));
    // From here the filter belongs to the chain: the test does not delete it, and the block count
    // in TearDown() shows that it goes when the stage does.
    ASSERT_TRUE(stage.setNextProcessFilter(filter));
    const IRImage out = stage.process(iatest::rampFrame(w, h, 1000, 9000));
    EXPECT_EQ(out.image.format, 4);
    EXPECT_EQ(out.image.width, 2 * w);
    EXPECT_EQ(out.image.height, 2 * h);
    // NV16 takes two bytes per pixel, so 128 x 96 pixels give 24576 bytes.
    EXPECT_EQ(out.image.data.length, uint64_t(2 * w) * (2 * h) * 2);
}

TEST_F(SuperResolutionFilterTest, ObserversSeeTheDoubledPictureAndTheInput)
{
    // The filter keeps plain pointers to its observers. They are declared after it and therefore
    // destroyed before it, which is why the test removes both of them by hand.
    AISuperImageFilter filter({kW, kH}, 0, realtimeModel());
    auto* end = new Recorder;
    filter.setNextProcessFilter(end);
    const IRImage in = grey(kW, kH);

    // An observer that declines (the base hook writes the input into its output) leaves the
    // doubled picture to the rest of the chain.
    CustomProcessFilter declining;
    filter.installProcessFilter(&declining);
    EXPECT_EQ(filter.process(in).image.width, 2 * kW);
    EXPECT_EQ(end->seen.image.width, 2 * kW);

    // One that takes (output, input) gives the result; the chain behind is not asked.
    TakingObserver taking;
    // The declining observer remains installed, so this also shows that it does not keep a second
    // observer from being asked.
    filter.installProcessFilter(&taking);
    // Wipes the picture recorded by the previous step. A format of 0 afterwards then means that
    // nothing arrived.
    end->seen = IRImage();
    EXPECT_EQ(filter.process(in).image.format, 99);
    EXPECT_EQ(taking.offeredOut.image.width, 2 * kW);
    EXPECT_EQ(taking.offeredIn.image.data.data, in.image.data.data);
    EXPECT_EQ(end->seen.image.format, 0);

    // Asynchronously the post callback gets the doubled picture either way.
    std::vector<int> posted;
    filter.setPostCallBack([&](IRImage& frame) { posted.push_back(frame.image.width); });
    EXPECT_TRUE(filter.asynProcess(in));
    // The observer has claimed the frame, so the end of the chain is still untouched although the
    // callback has already been given the picture.
    EXPECT_EQ(end->seen.image.format, 0);
    filter.removeProcessFilter(&taking);
    EXPECT_TRUE(filter.asynProcess(in));
    EXPECT_EQ(end->seen.image.width, 2 * kW);
    // One entry per asynchronous call, both with the doubled width: neither the marker picture nor
    // the input is posted.
    EXPECT_THAT(posted, testing::ElementsAre(2 * kW, 2 * kW));
    filter.removeProcessFilter(&declining);
}

// ---------------------------------------------------------------------------------------
// Model loading

TEST_F(SuperResolutionFilterTest, ModelComesFromTheExecutablesFolder)
{
    setModelFolderForTests(std::string());
    EXPECT_EQ(superResolutionModelFolder(), executableFolder());
    // The build put the real-time model beside this program.
    const SharedBlock model = loadSuperResolutionModel();
    // The length is asserted first, so the comparison of the bytes starts from a complete model.
    ASSERT_EQ(model.length, uint64_t(Upscalix::kModelSize));
    EXPECT_EQ(std::vector<uint8_t>(model.bytes(), model.bytes() + model.length),
              Upscalix::encodeModel(Upscalix::kRealtimeKernel, Upscalix::kRealtimeSharpening));
    std::unique_ptr<AISuperImageFilter> filter(createSuperResolutionFilter({kW, kH}));
    EXPECT_TRUE(filter->hasNetwork());
    // Each caller gets its own copy.
    EXPECT_NE(loadSuperResolutionModel().bytes(), model.bytes());
    // Two direct loads and one made for the filter share a single opening of the file, so the
    // bytes are kept in memory and copied out for each caller.
    EXPECT_EQ(superResolutionModelOpens(), 1);
}

TEST_F(SuperResolutionFilterTest, WithoutAModelFileFramesPassThrough)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    setModelFolderForTests(empty.path().toStdString());
    std::unique_ptr<AISuperImageFilter> filter(createSuperResolutionFilter({kW, kH}));
    // A missing model is no error for the caller: a filter is still created, and it hands frames
    // on in their original size.
    EXPECT_FALSE(filter->hasNetwork());
    const IRImage in = grey(kW, kH);
    EXPECT_EQ(filter->process(in).image.width, kW);
    EXPECT_TRUE(loadSuperResolutionModel().isEmpty());
    EXPECT_EQ(superResolutionModelOpens(), 2); // an empty buffer tries the file again

    // A foreign file in its place: read, refused by the library, pictures pass through.
    std::ofstream(empty.filePath(Upscalix::kRealtimeModelFile).toStdString(), std::ios::binary) << "not a model";
    std::unique_ptr<AISuperImageFilter> foreign(createSuperResolutionFilter({kW, kH}));
    // The loader returns whatever the file holds, here the 11 characters of the text, and does not
    // judge it. The refusal comes from the library during the filter's set-up.
    EXPECT_FALSE(foreign->hasNetwork());
    EXPECT_EQ(loadSuperResolutionModel().length, 11u);
}

TEST_F(SuperResolutionFilterTest, FiltersOnFourThreadsOpenTheModelOnce)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto bytes = Upscalix::encodeModel(Upscalix::kRealtimeKernel, Upscalix::kRealtimeSharpening);
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the first thread can load it.
    std::ofstream(folder.filePath(Upscalix::kRealtimeModelFile).toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    setModelFolderForTests(folder.path().toStdString());

    std::mutex lock;
    std::vector<std::unique_ptr<AISuperImageFilter>> filters;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // Splits ten filters over four threads without a shared counter: thread 0 makes
            // numbers 0, 4 and 8, thread 3 makes 3 and 7.
            for (int i = t; i < 10; i += 4) {
                // Created before the lock is taken, so the threads really compete for the model.
                // The lock protects just the list.
                std::unique_ptr<AISuperImageFilter> f(createSuperResolutionFilter({32, 24}));
                std::lock_guard<std::mutex> guard(lock);
                filters.push_back(std::move(f));
            }
        });
    for (auto& thread : threads)
        thread.join();
    ASSERT_EQ(filters.size(), 10u);
    for (const auto& f : filters)
        EXPECT_TRUE(f->hasNetwork());
    // The count stays at 1 even when several threads ask before the model is in memory, so the
    // first load has to make the others wait.
    EXPECT_EQ(superResolutionModelOpens(), 1);
}

} // namespace
