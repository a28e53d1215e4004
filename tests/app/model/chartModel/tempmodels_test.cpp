// The picture chart models over a measured generated picture: rule selection, the reactions
// to the material model's change kinds, the posted colour computation and its failures.
#include "app/model/chartModel/tempcurvemodel.h"
#include "app/model/chartModel/temphistogrammodel.h"
#include "ia/ImageConversions.h"
#include "ia/PseudoColorMap.h"
#include "tests/app/model/chartModel/chartmodel_fixture.h"
#include "tests/app/model/chartModel/drainposts.h"
#include "tests/fixtures/posted_waits.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace Tarvik;
using namespace chartfixture;

namespace {

// Drives a curve model and a histogram model over one material model and checks when they announce
// new data, what they hold afterwards and which inputs they refuse. A test picks a rule, enables a
// model and sends a change kind through the material model's signal. The curve's results are read
// straight after the call, whereas the histogram posts its computation, so those tests run the
// event loop until a signal is counted or the posts are drained. The colour helpers are also
// called directly with hand-made tables.
struct Window
{
    // Declared first so that it is destroyed last, after the two chart models that use it as their
    // source.
    MainTakedMaterialModel materialModel;
    TempCurveModel curve;
    TempHistogramModel histogram;

    explicit Window(std::unique_ptr<HotPicTakedMaterial> material = measuredPicture())
    {
        // release() ends the unique_ptr's ownership, so nothing in this struct deletes the picture
        // afterwards.
        materialModel.setTakedMaterial(material.release(), 1, nullptr, true);
        curve.setSourceModel(&materialModel);
        histogram.setSourceModel(&materialModel);
    }
    void announce(uint32_t kind)
    {
        // The kind must be set before the signal, which carries only a null object; a listener can
        // learn the kind only from the material model.
        materialModel.setChangeType(kind);
        emit materialModel.signalModelDataChanged(static_cast<const QObject*>(nullptr));
    }
};

} // namespace

TEST(TempCurveModel, RuleSelection)
{
    struct Case
    {
        const char* name;
        int id;
        bool enabled;
        int expectedId;
        int emitted;
        bool hasCurve;
    };
    // A fresh curve model has rule id -1, which is why the refused id 77 leaves -1. The line rule
    // case shows that selecting a line computes the curve even while the model is disabled.
    const Case cases[] = {
        {"point rule: stored, silent", PointRule, true, PointRule, 0, false},
        {"rectangle rule: stored, silent", RectangleRule, true, RectangleRule, 0, false},
        {"line rule while disabled: one signal", LineRule, false, LineRule, 1, true},
        {"unknown id: old id kept", 77, true, -1, 0, false},
    };
    for (const Case& c : cases) {
        Window window;
        window.curve.setEnabled(c.enabled);
        // The spy starts after setEnabled, so only signals caused by setRuleId are counted.
        QSignalSpy spy(&window.curve, &TempCurveModel::signalDataChanged);
        window.curve.setRuleId(c.id);
        EXPECT_EQ(window.curve.ruleId(), c.expectedId) << c.name;
        EXPECT_EQ(spy.count(), c.emitted) << c.name;
        EXPECT_EQ(window.curve.curveData() != nullptr, c.hasCurve) << c.name;
        if (c.hasCurve) {
            EXPECT_FALSE(window.curve.curveData()->empty()) << c.name;
        }
    }
}

TEST(TempCurveModel, ChangeKinds)
{
    struct Case
    {
        uint32_t kind;
        bool enabled;
        int emitted;
    };
    // Only kinds 2, 5 and 7 make the curve announce, and the same three are silent while it is
    // disabled.
    const Case cases[] = {{2, true, 1}, {5, true, 1}, {7, true, 1}, {3, true, 0}, {6, true, 0}, {9, true, 0},
                          {10, true, 0}, {2, false, 0}, {5, false, 0}, {7, false, 0}};
    for (const Case& c : cases) {
        Window window;
        // Selecting the line rule emits a signal of its own, so it has to come before the spy.
        window.curve.setRuleId(LineRule);
        window.curve.setEnabled(c.enabled);
        QSignalSpy spy(&window.curve, &TempCurveModel::signalDataChanged);
        window.announce(c.kind);
        EXPECT_EQ(spy.count(), c.emitted) << "kind " << c.kind << " enabled " << c.enabled;
        // The condition covers both tests before the "?": {2, true} expects rule 0, while {2,
        // false} and {5, true} expect the line rule to stay.
        EXPECT_EQ(window.curve.ruleId(), c.kind == 2 && c.enabled ? 0 : int(LineRule)) << c.kind;
        if (c.kind == 2 && c.enabled) {
            EXPECT_EQ(window.curve.curveData(), nullptr); // the whole picture is not a line
        }
    }
    // A change of another material model is not listened to.
    Window window;
    Window other;
    window.curve.setEnabled(true);
    window.curve.setSourceModel(&other.materialModel); // the first one stays connected
    QSignalSpy spy(&window.curve, &TempCurveModel::signalDataChanged);
    // Kind 5 would announce if it came from the current source. The zero shows that the sender is
    // checked, and the next announcement, from the new source, brings the count to 1.
    window.announce(5);
    EXPECT_EQ(spy.count(), 0);
    other.announce(5);
    EXPECT_EQ(spy.count(), 1);
}

TEST(TempHistogramModel, EnablingPostsOneComputationWithPaletteColours)
{
    Window window;
    window.histogram.setRuleId(RectangleRule); // disabled: nothing posted
    QSignalSpy spy(&window.histogram, &TempHistogramModel::signalDataChanged);
    // The computation is posted, so a zero count means something only once the posted calls have
    // run.
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(spy.count(), 0);
    window.histogram.setEnabled(true);
    window.histogram.setEnabled(true);
    ASSERT_TRUE(PostedWaits::waitFor([&] { return spy.count() == 1; }, 20000)) << spy.count();
    // The wait ends at the first signal. Draining once more lets a second computation, from the
    // repeated setEnabled, show up in the count.
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(spy.count(), 1);

    const std::vector<uint32_t>& colours = window.histogram.colours();
    // An assertion that stops the test, because front() and back() below need a filled vector.
    ASSERT_EQ(colours.size(), 250u);
    // The first colour is the palette colour the material's mapping gives the rule minimum.
    float maximum = 0, minimum = 0;
    window.histogram.ruleRange(maximum, minimum);
    EXPECT_LT(minimum, maximum);
    HotPicAnalyzer analyzer(2);
    TakedMaterial* material = window.histogram.material();
    analyzer.setAnalyzeParam(material);
    const uint16_t grey = analyzer.tempToGray(int(minimum * 8192));
    const AnalyzeResult& result = material->getAnalyzeResult();
    // The expected colour is rebuilt step by step: rule minimum to grey, grey to an index through
    // the mapping table, index to a colour through the palette.
    const uint8_t index = result.tempData.data.bytes()[grey];
    OndraSDK::PseudoColorMap palette(OndraSDK::ImageProcessModeInfo::GrayMode, OndraSDK::PseudoColorMap::YCbYCrFormat);
    ASSERT_TRUE(palette.add(result.colorTable.data(), 1024));
    std::vector<uint32_t> expected;
    ASSERT_TRUE(OndraSDK::grayToRGB(expected, {index}, palette));
    EXPECT_EQ(colours.front(), expected.front());
    EXPECT_NE(colours.front(), colours.back()); // the ramp spans the palette

    QList<float> steps;
    window.histogram.stepTemperatures(steps);
    ASSERT_EQ(steps.size(), 250);
    EXPECT_FLOAT_EQ(steps.front(), minimum);
    // The 250 steps start at the minimum and stop one step short of the maximum, so the last one
    // is strictly below it.
    EXPECT_LT(steps.back(), maximum);
    QList<int> data;
    EXPECT_TRUE(window.histogram.copyRuleData(data));
    EXPECT_FALSE(data.isEmpty());
}

TEST(TempHistogramModel, ChangeKindsAndMissingData)
{
    struct Case
    {
        uint32_t kind;
        int emitted;
    };
    // Unlike the curve, the histogram also reacts to kinds 3, 4 and 8.
    const Case cases[] = {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {7, 1}, {8, 1}, {6, 0}, {9, 0}, {10, 0}, {1, 0}};
    for (const Case& c : cases) {
        Window window;
        window.histogram.setRuleId(RectangleRule);
        window.histogram.setEnabled(true);
        QSignalSpy spy(&window.histogram, &TempHistogramModel::signalDataChanged);
        // The computation posted by enabling has to finish and be cleared first, or it would mix
        // with the one the burst causes.
        ASSERT_TRUE(PostedWaits::waitFor([&] { return spy.count() == 1; }, 20000)) << spy.count();
        spy.clear();
        for (int i = 0; i < 10; ++i) // a burst: one computation
            window.announce(c.kind);
        ASSERT_TRUE(drainPosts());
        EXPECT_EQ(spy.count(), c.emitted) << "kind " << c.kind;
        // Kind 2 puts the rule back to 0 and still announces, since rule 0 has a histogram though
        // it has no curve.
        EXPECT_EQ(window.histogram.ruleId(), c.kind == 2 ? 0 : int(RectangleRule)) << c.kind;
    }

    // An unknown rule id is stored; its computation finds no rule and stays silent.
    Window window;
    window.histogram.setEnabled(true);
    QSignalSpy spy(&window.histogram, &TempHistogramModel::signalDataChanged);
    window.histogram.setRuleId(4711);
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(window.histogram.ruleId(), 4711);
    EXPECT_EQ(spy.count(), 0);
    // Filled beforehand to show that a failed copy leaves the list alone and does not clear it.
    QList<int> untouched{1, 2};
    EXPECT_FALSE(window.histogram.copyRuleData(untouched));
    EXPECT_EQ(untouched, (QList<int>{1, 2}));
}

TEST(TempHistogramModel, APlainPictureHasNoData)
{
    auto plain = measuredPicture();
    plain->setFileType(MaterialKind_PlainPicture);
    MainTakedMaterialModel materialModel;
    // A plain picture is not radiometric: built through the plain kind's capability.
    materialModel.setTakedMaterial(plain.release(), 1, nullptr, true);
    // The precondition of the test: without it the silence below could have another cause.
    ASSERT_EQ(radiometricMaterialOf(&materialModel), nullptr) << "a plain picture is not radiometric";
    TempHistogramModel histogram;
    TempCurveModel curve;
    histogram.setSourceModel(&materialModel);
    curve.setSourceModel(&materialModel);
    QSignalSpy spy(&histogram, &TempHistogramModel::signalDataChanged);
    histogram.setEnabled(true);
    histogram.setRuleId(0);
    ASSERT_TRUE(drainPosts());
    // With no radiometric material there is no signal at all, unlike a failed colouring, which
    // still announces.
    EXPECT_EQ(spy.count(), 0);
    QList<int> data;
    EXPECT_FALSE(histogram.copyRuleData(data));
    EXPECT_EQ(curve.curveData(), nullptr);
}

// A failed colouring keeps the previous colours and still announces.
TEST(TempHistogramModel, FailedColouringKeepsTheColoursAndSignals)
{
    // The third argument sets the length of the mapping table.
    Window window(measuredPicture(160, 120, 0)); // no mapping table
    window.histogram.setRuleId(RectangleRule);
    QSignalSpy spy(&window.histogram, &TempHistogramModel::signalDataChanged);
    window.histogram.setEnabled(true);
    ASSERT_TRUE(PostedWaits::waitFor([&] { return spy.count() == 1; }, 20000)) << spy.count();
    EXPECT_TRUE(window.histogram.colours().empty());

    // A table too short for the greys: nothing read past its end.
    Window shortTable(measuredPicture(160, 120, 16));
    // 16 entries serve greys 0 to 15 only. One grey beyond them fails the whole colouring, so the
    // list stays empty and is not partly filled.
    shortTable.histogram.setRuleId(RectangleRule);
    QSignalSpy shortSpy(&shortTable.histogram, &TempHistogramModel::signalDataChanged);
    shortTable.histogram.setEnabled(true);
    ASSERT_TRUE(PostedWaits::waitFor([&] { return shortSpy.count() == 1; }, 20000)) << shortSpy.count();
    EXPECT_TRUE(shortTable.histogram.colours().empty());
}

TEST(HistogramColours, PaletteChecksBeforeColouring)
{
    const std::array<uint32_t, 256> palette = ironColourTable();
    const std::vector<uint8_t> table(1024, 7);
    // 1023 is the last index of the 1024-entry table; the refused case uses 1024, one past it.
    const std::vector<uint16_t> greys{0, 10, 1023};
    struct Case
    {
        const char* name;
        std::vector<uint16_t> greys;
        std::vector<uint8_t> table;
        size_t colourBytes;
        bool ok;
    };
    const Case cases[] = {
        {"valid", greys, table, 1024, true},
        {"no greys", {}, table, 1024, false},
        {"empty mapping table", greys, {}, 1024, false},
        {"grey at the table's end", {0, 1024}, table, 1024, false},
        {"empty colour table", greys, table, 0, false},
        {"1020-byte colour table", greys, table, 1020, false},
    };
    for (const Case& c : cases) {
        // The marker value proves that a refused call does not touch the output. On success it is
        // replaced, not appended to: three greys give three colours, not four.
        std::vector<uint32_t> out{0xDEADBEEF};
        // The size is in bytes: 256 colours of 4 bytes make 1024, so 1020 is one colour short and
        // refused.
        EXPECT_EQ(HistogramColours::coloursFromGreys(out, c.greys, c.table, palette.data(), c.colourBytes), c.ok)
            << c.name;
        if (c.ok) {
            EXPECT_EQ(out.size(), c.greys.size()) << c.name;
        }
        else
            EXPECT_EQ(out, (std::vector<uint32_t>{0xDEADBEEF})) << c.name;
    }
}

TEST(HistogramColours, StepsAndGreyRamp)
{
    // The maximum comes first, then the minimum.
    const std::vector<float> steps = HistogramColours::steps(40.0f, 20.0f, 25);
    ASSERT_EQ(steps.size(), 250u);
    EXPECT_FLOAT_EQ(steps.front(), 20.0f);
    // One step is 20 / 250 = 0.08 degrees, so the last is 20 + 249 * 0.08 = 39.92 and not 40.
    EXPECT_FLOAT_EQ(steps.back(), float(20.0 + 20.0 / 250 * 249));
    auto material = measuredPicture();
    std::vector<uint16_t> greys;
    ASSERT_TRUE(HistogramColours::greyRamp(greys, material.get(), steps));
    ASSERT_EQ(greys.size(), 250u);
    // Neighbouring steps may share a grey, so the ramp need only not fall; the next check makes
    // sure it rises overall.
    EXPECT_TRUE(std::is_sorted(greys.begin(), greys.end()));
    EXPECT_LT(greys.front(), greys.back());
    material->setFileType(MaterialKind_PlainPicture);
    EXPECT_FALSE(HistogramColours::greyRamp(greys, material.get(), steps));
}

// Two windows signalled in the same busy period: both models compute (keys per instance).
TEST(TempHistogramModel, ModelsOfTwoWindowsDoNotDropEachOther)
{
    Window a, b;
    // Equal object names on purpose: a key built from the name alone would be the same for both
    // models.
    a.histogram.setObjectName(QStringLiteral("histogram"));
    b.histogram.setObjectName(QStringLiteral("histogram"));
    for (Window* w : {&a, &b}) {
        w->histogram.setRuleId(RectangleRule);
        w->histogram.setEnabled(true);
    }
    // Attaching the spies after enabling loses nothing, since the posted computations cannot run
    // before the event loop does.
    QSignalSpy spyA(&a.histogram, &TempHistogramModel::signalDataChanged);
    QSignalSpy spyB(&b.histogram, &TempHistogramModel::signalDataChanged);
    ASSERT_TRUE(PostedWaits::waitFor([&] { return spyA.count() == 1 && spyB.count() == 1; }, 20000));
    EXPECT_NE(a.histogram.refreshKey(), b.histogram.refreshKey());
}

// A model deleted with its computation pending: nothing runs.
TEST(TempHistogramModel, AComputationOfADeletedModelDoesNothing)
{
    Window window;
    auto* histogram = new TempHistogramModel;
    histogram->setSourceModel(&window.materialModel);
    histogram->setRuleId(RectangleRule);
    QPointer<TempHistogramModel> watch(histogram);
    histogram->setEnabled(true); // posted
    delete histogram;
    // The loop runs only after the deletion, so a call still queued for the model would run here
    // on a dead object.
    ASSERT_TRUE(drainPosts());
    EXPECT_TRUE(watch.isNull());
}
