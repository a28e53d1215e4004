// The program's own chain filters: the grey-picture scaler (pass-through cases, padded rows),
// the shared work-first contract of all four filters, the visible-picture stage and the
// name-to-creator registry.
#include "app/control/analysis/filters/AISuperImageFilter.h"
#include "app/control/analysis/filters/CellObject.h"
#include "app/control/analysis/filters/ProgramFilters.h"

#include "ia/FusionProcess.h"
#include "ia/ImageConversions.h"
#include "tests/app/control/analysis/filters/analysis_filter_support.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <functional>
#include <memory>

using namespace analysistest;
using OndraSDK::IRImage;
using Tarvik::AISuperImageFilter;
using Tarvik::PlaceholderFilter;
using Tarvik::Scaled8bitImageFilter;
using Tarvik::VisualProcessFilter;

namespace {

// The scaled rows a toolkit picture with explicit line length gives.
std::vector<uint8_t> referenceScale(const IRImage& in, int tw, int th)
{
    // The line length is given because the block is packed without gaps, whereas QImage would
    // otherwise assume rows padded to 4 bytes. The image only refers to the block, so the frame
    // must outlive it.
    const QImage source(in.image.data.bytes(), in.image.width, in.image.height, in.image.width,
                        QImage::Format_Grayscale8);
    // Smooth scaling may hand back another pixel format, so the result is turned into one byte per
    // pixel again before rows are copied.
    const QImage scaled =
        source.scaled(tw, th, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_Grayscale8);
    std::vector<uint8_t> rows;
    // Rows of a QImage are padded to 4 bytes; only the first tw bytes of each are kept. With tw =
    // 5, a row takes 8 bytes and 3 are dropped.
    for (int y = 0; y < th; ++y)
        rows.insert(rows.end(), scaled.constScanLine(y), scaled.constScanLine(y) + tw);
    return rows;
}

// The area starts at the default offset and spans the whole picture. Tests that move or shrink it
// change x, y, width and height and leave the fusion size at the full picture.
OndraSDK::MatchParameters fullArea(int w, int h)
{
    OndraSDK::MatchParameters p;
    p.width = w;
    p.height = h;
    p.scale = 128;
    p.fusionWidth = w;
    p.fusionHeight = h;
    return p;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Scaling

TEST(Scaled8bitImageFilterTest, ScalesGreyPicturesAndPassesTheRest)
{
    // When the target equals the frame size, the very same block comes back; comparing pointers
    // proves that nothing was copied or recalculated.
    Scaled8bitImageFilter same({384, 288});
    const IRImage in = greyFrame(384, 288);
    EXPECT_EQ(same.process(in).image.data.data, in.image.data.data);

    Scaled8bitImageFilter doubling({768, 576});
    const IRImage out = doubling.process(in);
    EXPECT_EQ(out.image.format, 1);
    EXPECT_EQ(out.image.width, 768);
    EXPECT_EQ(out.image.height, 576);
    // 768 x 576 = 442368, one byte per pixel with no padding between rows.
    EXPECT_EQ(out.image.data.length, 442368u);
    EXPECT_EQ(bytesOf(out.image), referenceScale(in, 768, 576));

    // The block is large enough for three bytes per pixel, so it is the format alone that keeps
    // this frame from being scaled.
    const IRImage rgb0 = greyFrame(384, 288, uint64_t(384) * 288 * 3);
    IRImage rgb = rgb0;
    rgb.image.format = 2;
    IRImage empty = greyFrame(0, 0);
    IRImage noBlock = greyFrame(384, 288, uint64_t(0));
    // 384 x 288 needs 110592 bytes and the block has 110591; a check of width and height alone
    // would let the scaler read past its end.
    const IRImage short1 = greyFrame(384, 288, uint64_t(384) * 288 - 1);
    for (const IRImage* pass : std::vector<const IRImage*>{&rgb, &empty, &noBlock, &short1}) {
        const IRImage o = doubling.process(*pass);
        EXPECT_EQ(o.image.data.data, pass->image.data.data);
        // Width and height are compared as well, since a frame passed on with the target size
        // written into it would no longer describe its block.
        EXPECT_EQ(o.image.width, pass->image.width);
        EXPECT_EQ(o.image.height, pass->image.height);
    }
}

TEST(Scaled8bitImageFilterTest, WidthsThatAreNotMultiplesOfFourScaleRowByRow)
{
    // Under ASan: the exact-size block is never read past.
    for (int w : {382, 383, 1}) {
        // At width 382 the block holds 382 x 7 = 2674 bytes. Reading it with rows padded to 384
        // would shift each following row and run past the end.
        const IRImage in = greyFrame(w, 7);
        // The first target doubles both axes; the second widens the picture while cutting 7 rows
        // down to 3, so both directions meet in one call.
        for (auto [tw, th] : {std::pair{2 * w, 14}, std::pair{w + 5, 3}}) {
            Scaled8bitImageFilter filter({tw, th});
            const IRImage out = filter.process(in);
            ASSERT_EQ(out.image.data.length, uint64_t(tw) * th) << w;
            EXPECT_EQ(bytesOf(out.image), referenceScale(in, tw, th)) << w << " -> " << tw;
        }
    }
}

TEST(Scaled8bitImageFilterTest, EveryEnlargementAndReductionEqualsTheToolkitsSmoothScaling)
{
    // Enlargements take their own path; the table covers both axes, one axis only, ratios
    // that are not whole, single rows and columns, and reductions (the toolkit's own path).
    struct Case { int w, h, tw, th; };
    // 100 x 80 to 99 x 160 and 7 x 5 to 3 x 11 shrink one axis while the other grows, so choosing
    // a path by one axis alone would show up here.
    const Case cases[] = {
        {384, 288, 768, 576}, {640, 512, 960, 768}, {640, 512, 1280, 1024}, {17, 9, 17, 40},
        {17, 9, 53, 9},       {1, 1, 5, 3},         {1, 6, 9, 13},         {6, 1, 13, 2},
        {2, 2, 255, 257},     {31, 23, 32, 24},     {100, 80, 99, 160},    {100, 80, 50, 40},
        {7, 5, 3, 11},
    };
    for (const Case& c : cases) {
        for (uint8_t seed : {uint8_t(3), uint8_t(101)}) {
            const IRImage in = greyFrame(c.w, c.h, seed);
            Scaled8bitImageFilter filter({c.tw, c.th});
            const IRImage out = filter.process(in);
            // The length is asserted before the bytes are compared, so a wrong size is reported as
            // such and not as a long list of differing bytes.
            ASSERT_EQ(out.image.data.length, uint64_t(c.tw) * uint64_t(c.th)) << c.w << "x" << c.h;
            EXPECT_EQ(bytesOf(out.image), referenceScale(in, c.tw, c.th))
                << c.w << "x" << c.h << " -> " << c.tw << "x" << c.th << " seed " << int(seed);
        }
    }
}

TEST(Scaled8bitImageFilterTest, TheFrameRecordIsScaledWithThePicture)
{
    // The colouring filter behind needs a class map of the display size.
    IRImage in = greyFrame(4, 2);
    // The record has to have the size of the picture, here 4 x 2, for its class map to be scaled
    // along.
    in.entity = std::make_shared<OndraSDK::IRImageEntity>();
    in.entity->width = 4;
    in.entity->height = 2;
    const std::vector<uint8_t> map{1, 2, 3, 4, 5, 6, 7, 8};
    in.entity->classMap.assign(map.data(), map.size());
    in.entity->barValues = {9, 8, 7, 6};
    Scaled8bitImageFilter filter({8, 3});
    const IRImage out = filter.process(in);
    ASSERT_NE(out.entity, nullptr);
    EXPECT_EQ(out.entity->width, 8);
    EXPECT_EQ(out.entity->height, 3);
    // Classes are labels, so the nearest one is taken and none are blended: a mean of 1 and 5
    // would name an unrelated class 3. Columns double from 4 to 8; output rows 0, 1 and 2 come
    // from input rows 0, 0 and 1.
    EXPECT_EQ(std::vector<uint8_t>(out.entity->classMap.bytes(), out.entity->classMap.bytes() + out.entity->classMap.length),
              (std::vector<uint8_t>{1, 1, 2, 2, 3, 3, 4, 4, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8}));
    EXPECT_EQ(out.entity->barValues, in.entity->barValues);
    EXPECT_EQ(in.entity->width, 4); // the input's record is untouched

    // A record of another size travels unchanged.
    in.entity->width = 3;
    // With 3 columns against the picture's 4, the map cannot be matched to the pixels. The pointer
    // comparison shows that the same record is handed on, not a changed copy.
    EXPECT_EQ(filter.process(in).entity, in.entity);
}

// ---------------------------------------------------------------------------------------
// The shared contract

namespace {

// A factory instead of a finished filter lets each part of the test start with a new one, free of
// earlier observers, callbacks and next filters. The caller owns what it returns.
struct FilterCase {
    const char* name;
    std::function<OndraSDK::IProcessFilter*()> make;
    IRImage in;
    bool transforms; // out differs from in
};

template <class F, class... Args>
std::function<OndraSDK::IProcessFilter*()> maker(Args... args)
{
    // The arguments are captured by value, so the factory can run many times and after the locals
    // of filterCases(), such as the model, are gone.
    return [=] { return new LockProbe<F>(args...); };
}

// The static_cast is valid only for a filter that maker<F>() built with the same F. The probe
// keeps a bare pointer, so the filter must be alive whenever the next filter runs it.
template <class F>
void probeLockOf(OndraSDK::IProcessFilter* filter, CountingNext* next)
{
    auto* probed = static_cast<LockProbe<F>*>(filter);
    next->probe = [probed] { probed->takeLock(); };
}

std::vector<FilterCase> filterCases()
{
    const auto model = snapshotModel();
    // Sizes are chosen so that the flag holds: the scaler's target differs from its 16 x 16 input,
    // while the super-resolution filter is set to exactly that size, because it passes other sizes
    // unchanged.
    return {
        {"placeholder", maker<PlaceholderFilter>(), greyFrame(16, 16), false},
        {"scaler", maker<Scaled8bitImageFilter>(mResolution{32, 24}), greyFrame(16, 16), true},
        {"visual", maker<VisualProcessFilter>(fullArea(16, 16), rgbPicture(16, 16), mResolution{16, 16}),
         greyFrame(16, 16), true},
        {"superres", maker<AISuperImageFilter>(mResolution{16, 16}, model), greyFrame(16, 16), true},
    };
}

// The names must agree with those in filterCases(). Any name not listed ends in the last branch,
// so a new kind of filter needs a branch of its own here, or the cast goes to the wrong type.
void attachProbe(const std::string& name, OndraSDK::IProcessFilter* filter, CountingNext* next)
{
    if (name == "placeholder")
        probeLockOf<PlaceholderFilter>(filter, next);
    else if (name == "scaler")
        probeLockOf<Scaled8bitImageFilter>(filter, next);
    else if (name == "visual")
        probeLockOf<VisualProcessFilter>(filter, next);
    else
        probeLockOf<AISuperImageFilter>(filter, next);
}

} // namespace

TEST(ProgramFilterContractTest, WorkFirstThenObserversThenNextFilter)
{
    // Without the model the super-resolution filter would only pass frames on, and its case would
    // fail for a reason unrelated to the contract.
    ASSERT_FALSE(snapshotModel().empty());
    for (const FilterCase& c : filterCases()) {
        SCOPED_TRACE(c.name);
        // The visible stage differs only in process(), where it asks no observer and calls no next
        // filter. Its asynProcess() follows the common path, so the checks on that call need no
        // exception.
        const bool visual = std::string(c.name) == "visual";
        // The unchained result of the filter's own step.
        std::unique_ptr<OndraSDK::IProcessFilter> alone(c.make());
        const IRImage own = alone->process(c.in);
        EXPECT_EQ(own.image.data.data != c.in.image.data.data, c.transforms);

        // An observer that takes the result: it was offered out, out comes back, the next
        // filter is not called.
        {
            std::unique_ptr<OndraSDK::IProcessFilter> filter(c.make());
            auto* next = new CountingNext;
            filter->setNextProcessFilter(next);
            RecordingObserver taker(true);
            filter->installProcessFilter(&taker);
            const IRImage out = filter->process(c.in);
            EXPECT_EQ(next->processCalls, 0);
            EXPECT_EQ(taker.offers, visual ? 0 : 1); // the visible stage asks no observer
            EXPECT_EQ(bytesOf(out.image), bytesOf(own.image));
            if (!visual)
                EXPECT_EQ(bytesOf(taker.offered.image), bytesOf(own.image));

            int posted = 0;
            IRImage postedFrame;
            filter->setPostCallBack([&](IRImage& frame) {
                ++posted;
                postedFrame = frame;
            });
            EXPECT_TRUE(filter->asynProcess(c.in));
            // The count is right as soon as asynProcess() returns, so the callback has run within
            // the call. The result is posted even though the observer takes it; only the step to
            // the next filter is left out.
            EXPECT_EQ(posted, 1);
            EXPECT_EQ(bytesOf(postedFrame.image), bytesOf(own.image));
            EXPECT_EQ(next->asynCalls, 0);
            // Locals are destroyed in reverse order, the observer before the filter, so it is
            // taken out first and the filter is not left with a pointer to a dead object.
            filter->removeProcessFilter(&taker);
        }
        // No observer: the next filter receives out; its asynchronous step finds the lock free.
        {
            std::unique_ptr<OndraSDK::IProcessFilter> filter(c.make());
            auto* next = new CountingNext;
            filter->setNextProcessFilter(next);
            // This observer is asked but declines, which must have the same effect on the chain as
            // having none.
            RecordingObserver decliner(false);
            filter->installProcessFilter(&decliner);
            const IRImage out = filter->process(c.in);
            EXPECT_EQ(next->processCalls, visual ? 0 : 1);
            EXPECT_EQ(bytesOf(out.image), bytesOf(own.image));
            if (!visual)
                EXPECT_EQ(bytesOf(next->seen.image), bytesOf(own.image));

            // The probe is attached after the synchronous call, so it tests the lock only during
            // asynProcess(). A filter that still held its lock while calling the next one could
            // block a chain that reaches back to it.
            attachProbe(c.name, filter.get(), next);
            int posted = 0;
            filter->setPostCallBack([&](IRImage&) { ++posted; });
            EXPECT_TRUE(filter->asynProcess(c.in));
            EXPECT_EQ(posted, 1);
            EXPECT_EQ(next->asynCalls, 1);
            EXPECT_TRUE(next->previousLockFree);
            EXPECT_EQ(bytesOf(next->seen.image), bytesOf(own.image));
            filter->removeProcessFilter(&decliner);
        }
    }
}

// ---------------------------------------------------------------------------------------
// The visible-picture stage

TEST(VisualProcessFilterTest, ShowsTheRegisteredVisiblePictureOrPassesTheThermalOne)
{
    const Image visible = rgbPicture(64, 48);
    const IRImage thermal = greyFrame(32, 24);

    OndraSDK::MatchParameters outside = fullArea(64, 48);
    // With x = 80 on a picture 64 wide, the area has no pixel in common with it, so no registered
    // image is made and the thermal block itself is returned.
    outside.x = 80; // the area starts beyond the visible frame
    VisualProcessFilter refused(outside, visible, {32, 24});
    EXPECT_FALSE(refused.hasRegisteredImage());
    EXPECT_EQ(refused.process(thermal).image.data.data, thermal.image.data.data);

    // The area runs from 8 to 48 across and from 4 to 34 down, which lies within 64 x 48.
    OndraSDK::MatchParameters area = fullArea(64, 48);
    area.x = 8;
    area.y = 4;
    area.width = 40;
    area.height = 30;
    VisualProcessFilter shown(area, visible, {32, 24});
    // The expected picture comes from the matching class used directly, with the visible picture
    // converted to NV16 first and the thermal size as output.
    OndraSDK::MatchProcess match({64, 48}, {32, 24});
    ASSERT_TRUE(match.setMatchConfig(area));
    const Image expected = match.process(OndraSDK::toNV16(visible));
    // Without this check, two empty pictures would compare as equal.
    ASSERT_FALSE(expected.data.isEmpty());
    const IRImage out = shown.process(thermal);
    EXPECT_EQ(out.image.format, 4);
    EXPECT_EQ(out.image.width, 32);
    EXPECT_EQ(out.image.height, 24);
    EXPECT_EQ(bytesOf(out.image), bytesOf(expected));
}

// ---------------------------------------------------------------------------------------
// Registry

TEST(ObjectRegistryTest, CellObjectIsRegisteredAtStartUpOnce)
{
    EXPECT_TRUE(Tarvik::ObjectRegistry::contains("CellObject"));
    // Put together at run time so that its characters lie elsewhere than the literal's: the
    // registry has to compare names by content, and answers 0 for one it already holds.
    const std::string sameName = std::string("Cell") + "Object"; // another string, same name
    EXPECT_EQ(Tarvik::ObjectRegistry::registerCreator(sameName, [] { return new Tarvik::CellObject(); }), 0);
    // create() hands over a new object that the caller must delete; for an unknown name it returns
    // null.
    std::unique_ptr<Tarvik::CellObject> object(Tarvik::ObjectRegistry::create("CellObject"));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->value, -1);
    EXPECT_EQ(Tarvik::ObjectRegistry::create("NoSuchObject"), nullptr);
    const int before = Tarvik::ObjectRegistry::registerCreator("TestOnlyObject", [] { return new Tarvik::CellObject(); });
    // CellObject is already registered, so a further name gives at least 2. The exact number is
    // left open because other creators may be registered as well.
    EXPECT_GE(before, 2);
}
