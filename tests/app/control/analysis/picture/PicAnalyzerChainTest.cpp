// The analysers' chains: how a preparation builds and reconfigures them (colouring filter,
// fusion, blending and visible stages, manual gain, failures that stop a pass), what
// processImage and matchAnalyze store, and the super-resolution run beside the display
// thread on one analyser.
#include "app/control/analysis/filters/AISuperImageFilter.h"
#include "app/control/analysis/filters/ProgramFilters.h"
#include "app/control/analysis/picture/HotPicAnalyzer.h"
#include "app/control/analysis/picture/OfflinePicAnalyzer.h"

#include "ia/PaletteProcessFilter.h"
#include "ia/PseudoColorMap.h"
#include "tests/app/control/analysis/filters/analysis_filter_support.h"
#include "tests/app/control/analysis/picture/analysis_materials.h"
#include "tests/fixtures/palette_colours.h"

#include <gtest/gtest.h>

#include <QColor>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

using namespace analysistest;
using OndraSDK::IProcessFilter;

namespace {

constexpr int kChainW = 64, kChainH = 48;

// A kind-3 material with a visible picture registered over its whole frame.
std::unique_ptr<OfflineMaterial> fusedMaterial()
{
    auto material = std::make_unique<OfflineMaterial>(kChainW, kChainH);
    material->setVisible(analysistest::rgbPicture(128, 96));
    material->fusion().matchValues = {0, 0, 128, 96};
    material->fusion().scaleBasis = 128;
    material->fusion().scaleX = 128;
    material->fusion().scaleY = 96;
    material->fusion().matchWords = {32, 24, 8, 8};
    return material;
}

class PicAnalyzerChainTest : public ::testing::Test {
};

} // namespace

TEST_F(PicAnalyzerChainTest, ColouringAndLastStagesAreSwappedInPlace)
{
    auto material = fusedMaterial();
    OfflinePicAnalyzer analyzer(3);
    material->palette().paletteType = 5;
    material->fusion().fusionMode = 1; // fusion
    material->fusion().fusionSubMode = 0;
    ASSERT_TRUE(analyzer.imgAnalyze(material.get()));
    const auto chain = analyzer.displayChain();
    ASSERT_NE(chain, nullptr);
    EXPECT_NE(dynamic_cast<Tarvik::PlaceholderFilter*>(chain->nextProcessFilter()), nullptr);
    EXPECT_NE(dynamic_cast<Tarvik::Scaled8bitImageFilter*>(chain->nextProcessFilter()->nextProcessFilter()), nullptr);
    IProcessFilter* firstColouring = PicAnalyzer::coloringFilter(chain);
    IProcessFilter* fusion = PicAnalyzer::lastStage(chain);
    ASSERT_NE(dynamic_cast<OndraSDK::PaletteProcessFilter*>(firstColouring), nullptr);
    ASSERT_NE(dynamic_cast<OndraSDK::FusionProcessFilter*>(fusion), nullptr);

    // Palette 130: a new colouring filter, the fusion stage behind it.
    material->palette().paletteType = 130;
    ASSERT_TRUE(analyzer.imgAnalyze(material.get()));
    EXPECT_NE(PicAnalyzer::coloringFilter(chain), firstColouring);
    EXPECT_EQ(PicAnalyzer::lastStage(chain), fusion);
    EXPECT_EQ(analyzer.displayState().paletteType, 130);

    // Blending, then the visible picture, then thermal only.
    material->fusion().fusionSubMode = 2;
    analyzer.imgAnalyze(material.get());
    EXPECT_NE(dynamic_cast<OndraSDK::BlendingProcessFilter*>(PicAnalyzer::lastStage(chain)), nullptr);
    material->fusion().fusionMode = 2;
    material->fusion().fusionSubMode = 0;
    analyzer.imgAnalyze(material.get());
    EXPECT_NE(dynamic_cast<Tarvik::VisualProcessFilter*>(PicAnalyzer::lastStage(chain)), nullptr);
    material->fusion().fusionMode = 0;
    analyzer.imgAnalyze(material.get());
    EXPECT_EQ(PicAnalyzer::lastStage(chain), nullptr);
    EXPECT_EQ(analyzer.displayChain(), chain); // never rebuilt
}

namespace {

// A last stage that counts its destruction.
class CountedStage : public OndraSDK::CustomProcessFilter {
public:
    explicit CountedStage(int& destroyed) : m_destroyed(destroyed) {}
    ~CountedStage() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

} // namespace

TEST_F(PicAnalyzerChainTest, LastStagesSurviveAPaletteChangeAndDieWithTheirShowMode)
{
    auto material = fusedMaterial();
    OfflinePicAnalyzer analyzer(3);
    material->palette().paletteType = 5;
    material->fusion().fusionMode = 2;
    ASSERT_TRUE(analyzer.imgAnalyze(material.get()));
    const auto chain = analyzer.displayChain();
    int destroyed = 0;
    auto* stage = new CountedStage(destroyed);
    PicAnalyzer::coloringFilter(chain)->setNextProcessFilter(stage); // in place of the visible stage

    material->palette().paletteType = 130; // a new colouring filter keeps the stage behind it
    ASSERT_TRUE(analyzer.imgAnalyze(material.get()));
    EXPECT_EQ(PicAnalyzer::lastStage(chain), stage);
    EXPECT_EQ(destroyed, 0);

    material->fusion().fusionMode = 0; // thermal only: the stage is taken out and deleted
    analyzer.imgAnalyze(material.get());
    EXPECT_EQ(PicAnalyzer::lastStage(chain), nullptr);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(PicAnalyzerChainTest, ManualGainRangesAndAFailingPassStops)
{
    auto material = fusedMaterial();
    OfflinePicAnalyzer analyzer(3);
    material->isp().agcMode = 2;
    material->isp().agcLowTemperature = -250 * 8192; // far below the camera's counts: grey 0
    material->isp().agcHighTemperature = -240 * 8192;
    EXPECT_TRUE(analyzer.imgAnalyze(material.get()));
    using Greys = std::pair<uint16_t, uint16_t>;
    EXPECT_EQ(analyzer.manualAgcGreys(material->isp()), (Greys{0, 16384}));

    material->isp().agcLowTemperature = 30 * 8192;
    material->isp().agcHighTemperature = 30 * 8192;
    EXPECT_TRUE(analyzer.imgAnalyze(material.get()));
    const uint16_t low = analyzer.tempToGray(30 * 8192);
    ASSERT_GT(low, 0);
    EXPECT_EQ(analyzer.manualAgcGreys(material->isp()), (Greys{low, uint16_t(low + 1)}));

    // An inverted range: the ISP refuses it and the palette of that pass is not applied.
    IProcessFilter* colouring = PicAnalyzer::coloringFilter(analyzer.displayChain());
    const int32_t palette = analyzer.displayState().paletteType;
    material->isp().agcLowTemperature = 60 * 8192;
    material->isp().agcHighTemperature = 30 * 8192;
    material->palette().paletteType = 5;
    ChainState state = analyzer.displayState();
    EXPECT_FALSE(analyzer.configureChain(analyzer.displayChain(), state, material->isp(), material->palette(),
                                         chainFusionOf(*material), material->getVisibleImage()));
    analyzer.prepareIspProcess(material.get());
    EXPECT_EQ(PicAnalyzer::coloringFilter(analyzer.displayChain()), colouring);
    EXPECT_EQ(analyzer.displayState().paletteType, palette);
}

TEST_F(PicAnalyzerChainTest, OnlyRadiometricPicturesArePrepared)
{
    for (int32_t kind : {MaterialKind_PlainPicture, MaterialKind_Video}) {
        OfflineMaterial material(kChainW, kChainH);
        material.setFileType(kind);
        OfflinePicAnalyzer analyzer(3);
        analyzer.prepareIspProcess(&material);
        analyzer.prepareAisrIspProcess(&material);
        EXPECT_EQ(analyzer.displayChain(), nullptr) << kind;
        EXPECT_EQ(analyzer.aisrChain(), nullptr) << kind;
        EXPECT_EQ(analyzer.displayState().width, 0) << kind;
    }
}

TEST_F(PicAnalyzerChainTest, ProcessImageStoresThePictureTableAndRange)
{
    auto material = fusedMaterial();
    OfflinePicAnalyzer analyzer(1);
    ASSERT_TRUE(analyzer.tempAnalyze(material.get()));
    ASSERT_TRUE(analyzer.imgAnalyze(material.get()));
    const ChainState state = analyzer.displayState();
    EXPECT_EQ(state.width, 96);
    EXPECT_EQ(state.height, 72);
    const OndraSDK::Image display = material->getDisplayImage();
    EXPECT_EQ(display.format, 2);
    EXPECT_EQ(display.width, 96);
    EXPECT_EQ(display.height, 72);
    const AnalyzeResult result = material->getAnalyzeResult();
    EXPECT_NE(std::count(result.colorTable.begin(), result.colorTable.end(), 0u), 256);
    uint16_t low = 0, high = 0;
    ASSERT_TRUE(analyzer.displayChain()->autoAGCRange(low, high));
    if (low != 0 && high != 0) {
        EXPECT_EQ(result.iTempRangeLow, analyzer.grayToTemp(low));
        EXPECT_EQ(result.iTempRangeHigh, analyzer.grayToTemp(high));
    } else {
        EXPECT_EQ(result.iTempRangeLow, analyzer.globalTempRange(material.get()).first);
    }

    // A palette without a colouring filter: false, the stored result unchanged.
    OfflinePicAnalyzer bare(1);
    auto other = fusedMaterial();
    other->palette().paletteType = 999;
    const AnalyzeResult before = other->getAnalyzeResult();
    EXPECT_FALSE(bare.imgAnalyze(other.get()));
    EXPECT_EQ(other->getAnalyzeResult().iTempRangeHigh, before.iTempRangeHigh);
    EXPECT_EQ(other->getAnalyzeResult().colorTable, before.colorTable);

    // Registration: the visible picture in RGB of the display size; none without a picture.
    ASSERT_TRUE(analyzer.matchAnalyze(material.get()));
    EXPECT_EQ(material->getAnalyzeResult().analysedImage.format, 2);
    EXPECT_EQ(material->getAnalyzeResult().analysedImage.width, 96);
    OfflineMaterial noVisible(kChainW, kChainH);
    const AnalyzeResult unchanged = noVisible.getAnalyzeResult();
    EXPECT_FALSE(analyzer.matchAnalyze(&noVisible));
    EXPECT_TRUE(noVisible.getAnalyzeResult().analysedImage.data.isEmpty());
    EXPECT_EQ(noVisible.getAnalyzeResult().iTempRangeLow, unchanged.iTempRangeLow);
}

namespace {

std::vector<RuleResult> resultsOf(const TakedMaterial& material)
{
    std::vector<RuleResult> results;
    for (const auto& [id, rule] : material.getRules())
        results.push_back(rule->getRuleResult());
    return results;
}

void expectSameResults(const std::vector<RuleResult>& a, const std::vector<RuleResult>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].fMaxTemp, b[i].fMaxTemp) << i;
        EXPECT_EQ(a[i].fMinTemp, b[i].fMinTemp) << i;
        EXPECT_EQ(a[i].fAvgTemp, b[i].fAvgTemp) << i;
        EXPECT_EQ(a[i].iMaxState, b[i].iMaxState) << i;
        EXPECT_EQ(*a[i].spPointTemps, *b[i].spPointTemps) << i;
    }
}

// One thread runs the super-resolution analysis on copies (made beforehand) while another measures and analyses
// the original with the same analyser; the rule results equal a single-thread run.
void runBesideSuperResolution(PicAnalyzer& analyzer, PicAnalyzer& alone, TakedMaterial& material,
                              TakedMaterial& reference, int rounds)
{
    ASSERT_TRUE(alone.tempAnalyze(&reference));
    const std::vector<RuleResult> expected = resultsOf(reference);
    // The copies are made on the display thread, as the super-resolution task gets them.
    std::vector<std::unique_ptr<TakedMaterial>> copies;
    for (int i = 0; i < rounds; ++i)
        copies.emplace_back(material.clone());
    std::atomic<int> aisrDone{0};
    std::thread worker([&] {
        for (const auto& copy : copies)
            if (copy && analyzer.aisrAnalyze(copy.get()))
                aisrDone.fetch_add(1);
    });
    int measured = 0;
    for (int i = 0; i < rounds; ++i) {
        measured += analyzer.tempAnalyze(&material) ? 1 : 0;
        analyzer.imgAnalyze(&material);
    }
    worker.join();
    EXPECT_EQ(measured, rounds);
    EXPECT_EQ(aisrDone.load(), rounds);
    expectSameResults(resultsOf(material), expected);
    const ChainState aisr = analyzer.aisrState();
    ASSERT_NE(analyzer.aisrChain(), nullptr);
    EXPECT_NE(dynamic_cast<Tarvik::AISuperImageFilter*>(analyzer.aisrChain()->nextProcessFilter()), nullptr);
    EXPECT_GT(aisr.width, 0);
}

} // namespace

TEST_F(PicAnalyzerChainTest, SuperResolutionBesideTheDisplayThread)
{
    {
        OfflineMaterial material(kChainW, kChainH), reference(kChainW, kChainH);
        for (TakedMaterial* m : {static_cast<TakedMaterial*>(&material), static_cast<TakedMaterial*>(&reference)}) {
            static_cast<IRTakedMaterial*>(m)->addRule(makeRule(1, 4, {{100, 100}, {600, 600}}));
            static_cast<IRTakedMaterial*>(m)->addRule(makeRule(2, 3, {{0, 500}, {1000, 500}}));
        }
        OfflinePicAnalyzer analyzer(0), alone(0);
        runBesideSuperResolution(analyzer, alone, material, reference, 200);
    }
    {
        const auto matrix = matrixOf(kChainW, kChainH, [](int x, int y) { return gradientWithBlocks(x, y, kChainW, kChainH); });
        auto material = hotMaterial(matrix), reference = hotMaterial(matrix);
        for (HotPicTakedMaterial* m : {material.get(), reference.get()})
            m->addRule(makeRule(1, 4, {{100, 100}, {600, 600}}));
        HotPicAnalyzer analyzer(0), alone(0);
        runBesideSuperResolution(analyzer, alone, *material, *reference, 200);
    }
}

namespace {

// The index of the table entry nearest to a colour and how far it is (largest channel difference).
std::pair<int, int> nearest(const std::vector<QColor>& table, const QColor& c)
{
    std::pair<int, int> best{-1, 1000};
    for (size_t i = 0; i < table.size(); ++i) {
        const int d = PaletteColours::difference(table[i], c);
        if (d < best.second)
            best = {int(i), d};
    }
    return best;
}

QColor pixelOf(const OndraSDK::Image& rgb, int x, int y)
{
    const uint8_t* p = rgb.data.bytes() + (uint64_t(y) * uint64_t(rgb.width) + uint64_t(x)) * 3;
    return QColor(p[0], p[1], p[2]);
}

} // namespace

// Every palette colours the analysed picture of an offline scene and its palette strip: the
// 130-degree disk is drawn at the hot end of the palette's table, the far left of the gradient
// (10 degrees, the coldest) at its cold end; the strip runs from one end to the other.
TEST_F(PicAnalyzerChainTest, EveryPaletteColoursThePictureAndItsStrip)
{
    constexpr int w = 64, h = 48;
    for (uint32_t code = 1; code <= 16; ++code) {
        SCOPED_TRACE(code);
        OfflineMaterial material(w, h);
        material.palette().paletteType = code;
        // As the pictures of cameras without a visible lens report it: matching available,
        // no fusion frame.
        material.capability()[23].enabled = 1;
        OfflinePicAnalyzer analyzer(2);
        ASSERT_TRUE(analyzer.tempAnalyze(&material));
        ASSERT_TRUE(analyzer.imgAnalyze(&material));
        const OndraSDK::Image display = material.getDisplayImage();
        ASSERT_EQ(display.format, 2);
        ASSERT_EQ(display.width, w);
        ASSERT_EQ(display.height, h);
        const std::vector<QColor> table = PaletteColours::table(code);
        ASSERT_EQ(table.size(), 256u);
        const auto hot = nearest(table, pixelOf(display, int(w * 0.75), h / 2));
        EXPECT_GE(hot.first, 224) << "the disk";
        EXPECT_LE(hot.second, 12) << "the disk";
        const auto cold = nearest(table, pixelOf(display, 0, 0));
        EXPECT_LE(cold.first, 31) << "the coldest pixel";
        EXPECT_LE(cold.second, 12) << "the coldest pixel";
        const OndraSDK::Image strip = material.getAnalyzeResult().pseudoColorImage;
        ASSERT_EQ(strip.format, 2);
        ASSERT_GT(strip.height, 16);
        const auto top = nearest(table, pixelOf(strip, strip.width / 2, 0));
        const auto bottom = nearest(table, pixelOf(strip, strip.width / 2, strip.height - 1));
        EXPECT_GE(std::max(top.first, bottom.first), 240) << "the strip's hot end";
        EXPECT_LE(std::min(top.first, bottom.first), 15) << "the strip's cold end";
    }
}
