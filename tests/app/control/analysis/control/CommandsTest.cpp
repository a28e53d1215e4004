// What the commands do on radiometric copies: the analyses each runs, the region-of-interest
// range, rules and temperature differences, files, tags and remarks, the working copies and
// the super-resolution timer.
#include "app/control/analysis/picture/HotPicAnalyzer.h"
#include "app/control/analysis/picture/OfflinePicAnalyzer.h"
#include "core/settings/basesetting.h"
#include "tests/app/control/analysis/control/control_fixtures.h"
#include "tests/app/control/analysis/control/picture_file.h"
#include "tests/app/control/material/material_fixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <thread>

using namespace controltest;

namespace {

// Which analyses a command ran on its copy, seen from the copy and the facade.
struct Ran
{
    // temp means the point rule 3 was measured, img that the display picture was made and the
    // timer started, area4 that rule 4 has an area.
    bool temp = false;
    bool img = false;
    bool area4 = false;
};

// Needs a facade used for this one command only, since the pending id and the timer belong to the
// facade and not to the copy.
Ran ranOn(const TakedMaterial& copy, const TakedMaterialAnalyzControl& control)
{
    Ran r;
    const Rule* point = copy.getRule(3);
    // A copy without rule 3 counts as not measured.
    r.temp = point && point->getRuleResult().iMaxState != RuleValue_NotMeasured;
    // All three must hold: the timer is waiting for this very copy, it is running, and there is a
    // picture to show.
    r.img = control.pendingAisrId() == uint32_t(copy.getMaterialId()) && control.isAisrTimerActive()
        && copy.getDisplayImage().width > 0;
    const Rule* rect = copy.getRule(4);
    // A copy without rule 4 counts as having no area.
    r.area4 = rect && rect->getRuleResult().llObjectArea != 0;
    return r;
}

} // namespace

TEST(Commands, EachRunsTheAnalysesItsChangeNeeds)
{
    struct Case
    {
        const char* what;
        bool offline;
        std::function<TakedMaterial*(TakedMaterialAnalyzControl&, TakedMaterial*)> call;
        bool null;
        Ran expected;
    };
    // Rows that expect null leave the flags empty, as these are not read. A missing rule 9 still
    // gives a measured copy on kind 2 but null on kind 3, while a list such as {2, 9, 4} passes
    // over it and handles rule 4. The removeRule row expects no analysis at all, which also shows
    // that a clone of the offline fixture brings no earlier results with it.
    const std::vector<Case> cases = {
        {"updateRule 0 on kind 2", false, [](auto& c, auto* m) { return c.updateRule(m, 0u); }, false, {true, true, false}},
        {"updateRule 3 on kind 2", false, [](auto& c, auto* m) { return c.updateRule(m, 3u); }, false, {true, false, false}},
        {"updateRule 4 on kind 3", true, [](auto& c, auto* m) { return c.updateRule(m, 4u); }, false, {true, false, true}},
        {"updateRule 9 on kind 3", true, [](auto& c, auto* m) { return c.updateRule(m, 9u); }, true, {}},
        {"addRule 9 on kind 2", false, [](auto& c, auto* m) { return c.addRule(m, 9u); }, false, {true, false, false}},
        {"addRule 9 on kind 3", true, [](auto& c, auto* m) { return c.addRule(m, 9u); }, true, {}},
        {"addRule 4 on kind 3", true, [](auto& c, auto* m) { return c.addRule(4, m); }, false, {true, false, true}},
        {"addRule {2, 9, 4} on kind 3", true, [](auto& c, auto* m) { return c.addRule(m, QList<int>{2, 9, 4}); },
         false, {true, false, true}},
        {"addRule {3} on kind 3", true, [](auto& c, auto* m) { return c.addRule(m, QList<int>{3}); }, false,
         {true, false, false}},
        {"setGlobalRuleParamToOther", true, [](auto& c, auto* m) { return c.setGlobalRuleParamToOther(m); }, false,
         {true, false, true}},
        {"setAgcMode", false, [](auto& c, auto* m) { return c.setAgcMode(2, m); }, false, {true, true, false}},
        {"setPseudoColorMode", true, [](auto& c, auto* m) { return c.setPseudoColorMode(m); }, false,
         {false, true, false}},
        {"setGlobalTempParam", true, [](auto& c, auto* m) { return c.setGlobalTempParam({}, m); }, false,
         {true, true, false}},
        {"setFusionParam on kind 2", false, [](auto& c, auto* m) { return c.setFusionParam(1, m); }, true, {}},
        {"setFusionParam on kind 3", true, [](auto& c, auto* m) { return c.setFusionParam(1, m); }, false,
         {false, true, false}},
        {"updateRuleAboutAreaMeasure on kind 2", false, [](auto& c, auto* m) { return c.updateRuleAboutAreaMeasure(m); },
         true, {}},
        {"updateRuleAboutAreaMeasure on kind 3", true, [](auto& c, auto* m) { return c.updateRuleAboutAreaMeasure(m); },
         false, {false, false, true}},
        {"updateRuleAboutAreaMeasure 3 (a point)", true,
         [](auto& c, auto* m) { return c.updateRuleAboutAreaMeasure(3u, m); }, true, {}},
        {"removeRule", true, [](auto& c, auto* m) { return c.removeRule(5u, m); }, false, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TakedMaterial> material;
        if (c.offline)
            material = std::make_unique<OfflineFixture>();
        else
            material = hotFixture();
        // Each row gets its own facade, because ranOn reads the facade's timer and pending id.
        TakedMaterialAnalyzControl control(0);
        std::unique_ptr<TakedMaterial> copy(c.call(control, material.get()));
        // Stops the test on a mismatch, so the code below never works with an unexpected null.
        ASSERT_EQ(copy == nullptr, c.null);
        if (!copy)
            continue;
        const Ran ran = ranOn(*copy, control);
        EXPECT_EQ(ran.temp, c.expected.temp);
        EXPECT_EQ(ran.img, c.expected.img);
        EXPECT_EQ(ran.area4, c.expected.area4);
    }
}

TEST(Commands, AreaOfListedRulesOnlyAndNoneWithoutMatching)
{
    OfflineFixture material;
    // A second rule with a surface. It is left out of the list below and must therefore keep an
    // area of 0.
    material.addRule(makeRule(6, RuleType_Ellipse, {{100, 100}, {100, 900}, {900, 900}, {900, 100}}));
    TakedMaterialAnalyzControl control(0);
    std::unique_ptr<TakedMaterial> copy(control.addRule(&material, QList<int>{2, 9, 4}));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->getRule(4)->getRuleResult().llObjectArea, 0);
    EXPECT_EQ(copy->getRule(6)->getRuleResult().llObjectArea, 0);

    // Built without matching: the command still gives a copy, only without an area.
    OfflineFixture noMatching(false);
    std::unique_ptr<TakedMaterial> plain(control.addRule(&noMatching, 4u));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->getRule(4)->getRuleResult().llObjectArea, 0);
}

TEST(Commands, GlobalRuleParametersGoToEveryOtherRule)
{
    OfflineFixture material;
    // The info is a separate value, so the edits below take effect only through setRuleInfo.
    RuleInfo global = material.getRule(0)->getRuleInfo();
    global.fEmissivity = 0.5f;
    global.fDistance = 3.0f;
    global.fReflectedTemp = 30.0f;
    // Gives the seven options the distinct values 10 to 16, so a skipped or swapped one shows up.
    for (int i = 0; i < 7; ++i)
        global.byOptions[i] = uint8_t(10 + i);
    global.iAlarmType = 2;
    global.fAlarmThreshold = 44.0f;
    global.iColor = 0x123456;
    material.getRule(0)->setRuleInfo(global);
    // Read after the global rule was edited, so the difference counts only what the command does:
    // three, one for each of the rules 3, 4 and 5.
    const int32_t changes = material.getChangeCount();
    TakedMaterialAnalyzControl control(0);
    std::unique_ptr<TakedMaterial> copy(control.setGlobalRuleParamToOther(&material));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getChangeCount(), changes + 3);
    for (uint32_t id : {3u, 4u, 5u}) {
        const RuleInfo info = copy->getRule(id)->getRuleInfo();
        EXPECT_FLOAT_EQ(info.fEmissivity, 0.5f);
        EXPECT_FLOAT_EQ(info.fDistance, 3.0f);
        EXPECT_FLOAT_EQ(info.fReflectedTemp, 30.0f);
        EXPECT_EQ(info.iAlarmType, 2);
        EXPECT_FLOAT_EQ(info.fAlarmThreshold, 44.0f);
        // The colour is not among the parameters handed on, so each rule keeps its own.
        EXPECT_NE(info.iColor, 0x123456);
        // Options 4 and 5 are not handed on: the 14 and 15 of the global rule must not appear, and
        // the rules keep their 0.
        const uint8_t expected[7] = {10, 11, 12, 13, 0, 0, 16};
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(info.byOptions[i], expected[i]) << i;
    }
}

TEST(Commands, RegionOfInterestTakesTheRuleRangeAsManualRange)
{
    // One coldest point of 20.5 and one hottest of 35.25 are meant to lie inside the rule, over a
    // background of 30. The 50-degree strip at x below 5 lies outside and would raise the upper
    // end if the whole picture were used.
    const auto matrix = analysistest::matrixOf(kW, kH, [](int x, int y) {
        if (x == 10 && y == 15)
            return 20.5f;
        if (x == 12 && y == 16)
            return 35.25f;
        return x < 5 ? 50.0f : 30.0f;
    });
    auto material = analysistest::hotMaterial(matrix);
    material->addRule(makeRule(4, RuleType_Rectangle, {{200, 400}, {500, 700}}));
    TakedMaterialAnalyzControl control(0);
    std::unique_ptr<TakedMaterial> copy(control.roiChanged(material.get(), 4u));
    ASSERT_TRUE(copy);
    // The cast to a reference throws if the copy is not radiometric, which fails the test.
    const ImageProcessParam p = dynamic_cast<IRTakedMaterial&>(*copy).getImageProcessParam();
    EXPECT_EQ(p.agcMode, 2);
    // The range is stored as the temperature times 8192: 20.5 gives 167936 and 35.25 gives 288768.
    // The strip of 50 would have given 409600.
    EXPECT_EQ(p.manualRangeLow, 167936);
    EXPECT_EQ(p.manualRangeHigh, 288768);
    // The display range has to follow the manual range at once, or the picture would be drawn with
    // the old limits.
    EXPECT_EQ(p.displayRangeLow, 167936);
    EXPECT_EQ(p.displayRangeHigh, 288768);
    EXPECT_TRUE(ranOn(*copy, control).img);
    // The new mode belongs to the copy, and the given material keeps its own.
    EXPECT_NE(material->getImageProcessParam().agcMode, 2);

    // A missing rule: a measured copy on kind 2, null on kind 3.
    std::unique_ptr<TakedMaterial> without(control.roiChanged(material.get(), 9u));
    ASSERT_TRUE(without);
    EXPECT_EQ(dynamic_cast<IRTakedMaterial&>(*without).getImageProcessParam().agcMode, material->getImageProcessParam().agcMode);
    OfflineFixture offline;
    // A facade keeps the analyser it made first, and the one above already served a kind 2
    // picture. The kind 3 picture therefore gets a facade of its own.
    TakedMaterialAnalyzControl other(0);
    EXPECT_EQ(other.roiChanged(&offline, 9u), nullptr);
}

TEST(Commands, RulesAndTemperatureDifferences)
{
    OfflineFixture material; // difference 1 = rule 4 - rule 3
    TakedMaterialAnalyzControl control(0);

    // Every command here starts from the same unchanged material, so the results do not build on
    // each other.
    std::unique_ptr<TakedMaterial> removed(control.removeRule(3u, &material));
    ASSERT_TRUE(removed);
    EXPECT_FALSE(removed->getRule(3));
    // Difference 1 refers to rule 3 and cannot remain without it. Removing rule 5 below leaves it
    // alone.
    EXPECT_TRUE(removed->getArithmeticRules().empty());
    std::unique_ptr<TakedMaterial> other(control.removeRule(5u, &material));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->getArithmeticRules().size(), 1u);
    std::unique_ptr<TakedMaterial> all(control.removeAllRule(&material));
    ASSERT_TRUE(all);
    // One rule survives the removal of all, and the differences go with the rules they refer to.
    EXPECT_EQ(all->getRules().size(), 1u);
    EXPECT_TRUE(all->getArithmeticRules().empty());

    ArithmeticRuleInfo info;
    info.strName = "D7";
    info.iFirstRuleId = 5;
    info.iSecondRuleId = 4;
    // No difference has the id 7, and an update does not create one.
    EXPECT_EQ(control.updateAritRule(info, 7, &material), nullptr);
    const int32_t changes = material.getChangeCount();
    std::unique_ptr<TakedMaterial> updated(control.updateAritRule(info, 1, &material));
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->getArithmeticRules().at(1)->getInfo().iFirstRuleId, 5);
    EXPECT_TRUE(updated->isModified());
    EXPECT_EQ(updated->getChangeCount(), changes + 1);

    // The two calls differ only in the third argument: with 2 nothing is added, with 1 the second
    // difference appears. A refusal still gives a copy, so a null check does not reveal it; the
    // number of differences does.
    std::unique_ptr<TakedMaterial> refused(control.addAritRule(info, 2, 2, &material));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->getArithmeticRules().size(), 1u);
    std::unique_ptr<TakedMaterial> added(control.addAritRule(info, 2, 1, &material));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->getArithmeticRules().size(), 2u);

    std::unique_ptr<TakedMaterial> textPos(control.setTextShowPos(7, &material));
    ASSERT_TRUE(textPos);
    EXPECT_EQ(dynamic_cast<IRTakedMaterial&>(*textPos).getTextShowPos(), 7);
    // Moving the text is a matter of display and does not mark the picture as changed.
    EXPECT_FALSE(textPos->isModified());
}

TEST(Commands, ReplacedRuleIsOwnedByTheCopyAndMeasured)
{
    OfflineFixture material;
    // The tag is set on the old rule 4 and is expected on its replacement at the end.
    material.getRule(4)->setGroupTag(2, &material);
    TakedMaterialAnalyzControl control(0);
    Rule* rule = makeRule(4, RuleType_Rectangle, {{0, 0}, {500, 500}});
    std::unique_ptr<TakedMaterial> copy(control.updateRuleAboutAreaMeasure(rule, &material));
    ASSERT_TRUE(copy);
    // The copy holds the very object that was passed in, not a clone, and frees it. The test must
    // not delete the rule.
    EXPECT_EQ(copy->getRule(4), rule);
    EXPECT_EQ(rule->owner(), copy.get());
    EXPECT_NE(rule->getRuleResult().llObjectArea, 0);
    // The tag is asked for with the copy as the material, since the rule now belongs to it.
    EXPECT_EQ(rule->getGroupTag(copy.get()), 2);
}

TEST(Commands, SaveSaveAsAndRemark)
{
    auto material = hotFixture();
    // Marked as changed first, so that the cleared flag on the saved copy means something.
    material->setModified(true, true);
    TakedMaterialAnalyzControl control(0);
    std::unique_ptr<TakedMaterial> saved(control.save(material.get()));
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->isModified());

    std::unique_ptr<TakedMaterial> savedAs(control.saveAs(material.get(), QStringLiteral("/out/a.jpg")));
    ASSERT_TRUE(savedAs);
    const TakedMaterialFileInfo info = savedAs->getFileInfo();
    // The path is split into a file name and a folder without a trailing slash.
    EXPECT_EQ(info.strFileName, "a.jpg");
    EXPECT_EQ(info.strFilePath, "/out");
    EXPECT_EQ(info.iLibraryId, 0);
    EXPECT_EQ(info.bySource, MaterialSource_Path);
    // Unlike save, saveAs leaves the flag of the copy as it was.
    EXPECT_TRUE(savedAs->isModified());

    // Cleared again, so that a set flag on the next copy can only come from the remark.
    material->setModified(false, false);
    const int32_t changes = material->getChangeCount();
    // Text outside ASCII must come back as the same UTF-8 bytes. A hex escape swallows following
    // hex digits; here a space and an "r" end them, which matters when the text is edited.
    const QString text = QString::fromUtf8("\xce\x94 temp\xc3\xa9rature");
    std::unique_ptr<TakedMaterial> remarked(control.setTextRemark(text, material.get()));
    ASSERT_TRUE(remarked);
    EXPECT_EQ(remarked->getTextRemark().strText, "\xce\x94 temp\xc3\xa9rature");
    EXPECT_TRUE(remarked->isModified());
    // A remark sets the modified flag but does not raise the change count, unlike the update of a
    // difference above.
    EXPECT_EQ(remarked->getChangeCount(), changes);
}

TEST_F(PictureFile, ColourTagIsWrittenIntoTheFile)
{
    auto material = openFile(m_path);
    ASSERT_TRUE(material);
    ASSERT_EQ(material->getFileType(), MaterialKind_OfflinePicture);
    TakedMaterialAnalyzControl control(0);
    std::unique_ptr<TakedMaterial> blue(control.setColorTag(5, material.get()));
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->getColorTagName(), "Blue");
    // Opening the file again shows that the tag reached the disk and not just the copy in memory.
    EXPECT_EQ(openFile(m_path)->getColorTagName(), "Blue");
    // The given material keeps its old tag although its file on disk now carries the new one.
    EXPECT_NE(material->getColorTagName(), "Blue");

    // Tag 1 takes the colour away again, and the file then reads "NONE".
    std::unique_ptr<TakedMaterial> none(control.setColorTag(1, blue.get()));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->getColorTagName(), "NONE");
    EXPECT_EQ(openFile(m_path)->getColorTagName(), "NONE");

    // A file that cannot be rewritten: null, the caller keeps its material.
    ASSERT_TRUE(QFile::remove(m_path));
    MessageLog log;
    EXPECT_EQ(control.setColorTag(2, material.get()), nullptr);
}

TEST_F(PictureFile, OpenedFileIsAnalysedAndTakesTheRuleColour)
{
    AccessibilitySetting settings;
    // The setting reaches beyond this test, so its old value is kept for restoring.
    const uint previous = settings.ruleColor();
    ASSERT_TRUE(settings.setRuleColor(0x00FF00));
    TakedMaterialAnalyzControl control(0);
    std::unique_ptr<TakedMaterial> material(control.openAndAnalyzeFile(m_path.toStdString()));
    // Restored before the first assertion on the material, because a failing ASSERT leaves the
    // function and would leave green set for later tests.
    settings.setRuleColor(previous);
    ASSERT_TRUE(material);
    ASSERT_FALSE(material->getRules().empty());
    for (const auto& entry : material->getRules())
        EXPECT_EQ(entry.second->getRuleInfo().iColor, 0x00FF00) << entry.first;
    // A file that was just opened already counts as modified after the analysis.
    EXPECT_TRUE(material->isModified());
    EXPECT_GT(material->getDisplayImage().width, 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<OfflinePicAnalyzer>(control.analyzer()));

    // A path without a file gives null.
    EXPECT_EQ(control.openAndAnalyzeFile(m_dir.filePath(QStringLiteral("missing.jpg")).toStdString()), nullptr);
}

TEST(WorkingCopies, CopyKeepsTheModifiedFlagAndIsAnalysed)
{
    // Both values are tried, since an analysis that set or cleared the flag would pass with one of
    // them.
    for (bool modified : {true, false}) {
        OfflineFixture material;
        material.setModified(modified, false);
        TakedMaterialAnalyzControl control(0);
        std::unique_ptr<TakedMaterial> copy(control.analyzeMaterialCopy(&material));
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->isModified(), modified);
        const Ran ran = ranOn(*copy, control);
        EXPECT_TRUE(ran.temp && ran.img && ran.area4);
    }
    auto plain = plainFixture();
    TakedMaterialAnalyzControl control(0);
    std::unique_ptr<TakedMaterial> copy(control.analyzeMaterialCopy(plain.get()));
    ASSERT_TRUE(copy);
    // A plain picture is copied without creating an analyser, while the video and the null
    // material below give no copy at all.
    EXPECT_FALSE(control.analyzer());
    auto video = otherKindFixture(MaterialKind_Video);
    EXPECT_EQ(control.analyzeMaterialCopy(video.get()), nullptr);
    EXPECT_EQ(control.analyzeMaterialCopy(nullptr), nullptr);
}

TEST(WorkingCopies, FirstAnalyserServesEveryLaterKind)
{
    TakedMaterialAnalyzControl control(0);
    auto hot = hotFixture();
    EXPECT_TRUE(control.imgMatchAnalyze(hot.get()));
    // Matching alone does not create the analyser.
    EXPECT_FALSE(control.analyzer());

    OfflineFixture offline;
    std::unique_ptr<TakedMaterial> first(control.analyzeMaterialCopy(&offline));
    ASSERT_TRUE(first);
    // Holding the pointer keeps the object alive, so the comparison below cannot succeed through a
    // new analyser at a reused address.
    const std::shared_ptr<PicAnalyzer> analyzer = control.analyzer();
    EXPECT_TRUE(std::dynamic_pointer_cast<OfflinePicAnalyzer>(analyzer));
    std::unique_ptr<TakedMaterial> second(control.analyzeMaterialCopy(hot.get()));
    ASSERT_TRUE(second);
    // The kind of the first picture decides the analyser. The hot picture is then served by the
    // offline one instead of getting its own.
    EXPECT_EQ(control.analyzer(), analyzer);

    TakedMaterialAnalyzControl standard(0);
    // For a radiometric picture isIR gives back the same object, not a copy, and creates the
    // analyser on the way.
    EXPECT_EQ(standard.isIR(hot.get()), hot.get());
    EXPECT_TRUE(std::dynamic_pointer_cast<HotPicAnalyzer>(standard.analyzer()));
    auto plain = plainFixture();
    EXPECT_EQ(standard.isIR(plain.get()), nullptr);
}

TEST(AisrTimer, LastMaterialOfAQuickSequenceIsPending)
{
    TakedMaterialAnalyzControl control(0);
    auto hot = hotFixture();
    auto other = hotFixture();
    // An id of its own, so that the pending id tells the two pictures apart.
    other->setMaterialId(21);
    EXPECT_TRUE(control.imgAnalyze(hot.get(), true));
    EXPECT_TRUE(control.imgAnalyze(other.get(), true));
    // The second call takes over the waiting timer, so only the last picture of a quick sequence
    // remains pending.
    EXPECT_EQ(control.pendingAisrId(), 21u);
    EXPECT_TRUE(control.isAisrTimerActive());
    // With false the picture is analysed but the timer is left as it is, still waiting for 21.
    EXPECT_TRUE(control.imgAnalyze(hot.get(), false));
    EXPECT_EQ(control.pendingAisrId(), 21u);
    control.stopAisrTimer();
    EXPECT_FALSE(control.isAisrTimerActive());

    auto plain = plainFixture();
    MessageLog log;
    // A plain picture is refused with the message for a null material, though it is not null. The
    // timer was stopped above, so the last check shows that this call did not start it.
    EXPECT_FALSE(control.imgAnalyze(plain.get(), true));
    EXPECT_TRUE(log.contains(QStringLiteral("Tarvik::TakedMaterialAnalyzControl::imgAnalyze: Material is null!")));
    EXPECT_FALSE(control.isAisrTimerActive());
}

TEST(AisrTimer, FacadeOnAThreadWithoutEventLoopLeavesTheTimerAlone)
{
    // Created before the thread starts, so that messages from the worker fall within its lifetime.
    MessageLog log;
    // Starts as true, so the test passes only if the worker really read a pending id of 0.
    bool pendingLeft = true;
    bool copied = false;
    std::thread worker([&] {
        // The facade is created, used and destroyed on the worker, which is a plain std::thread
        // without a Qt event loop. A Qt timer cannot run there.
        TakedMaterialAnalyzControl control(2);
        auto hot = hotFixture();
        auto source = hotFixture();
        std::unique_ptr<TakedMaterial> copy(control.synImgParam(hot.get(), source.get()));
        copied = copy != nullptr;
        // Both ways to the timer are tried, through an analysis and by a direct start. Neither may
        // leave a picture pending.
        control.imgAnalyze(hot.get(), true);
        control.startAisrTimer(hot.get(), 0);
        pendingLeft = control.pendingAisrId() != 0;
    });
    // The results are read only after the join, so the plain bool variables need no lock.
    worker.join();
    EXPECT_TRUE(copied);
    EXPECT_FALSE(pendingLeft);
    // Qt warns in such words when a timer is started or stopped on the wrong kind of thread. No
    // such message shows that the facade did not touch the timer, including in its destructor.
    EXPECT_EQ(log.count(QStringLiteral("Timers")), 0);
    EXPECT_EQ(log.count(QStringLiteral("QObject")), 0);
}
