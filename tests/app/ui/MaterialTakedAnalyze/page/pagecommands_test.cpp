// The picture page's parameter and image commands over the real page, registry, material
// model and analysis control, with generated radiometric pictures: which signals re-analyse
// and hand a copy over (a new object under the id and the model's change kind), which leave
// everything alone; the coalesced AGC range; the advanced edit through the modal hook; the
// super-resolution merge; the synchronisation results and the switch of the current picture.
#include "tests/app/ui/MaterialTakedAnalyze/page/page_fixture.h"
#include "tests/app/control/material/material_fixtures.h"

#include "core/files/atomicfile.h"

#include <QDir>
#include <QPointer>

using namespace Tarvik;
namespace Testing = BrixControl::Testing;

namespace pagecommandstest {

// One table row drives one signal through the page. The expected kind decides the branch: 0 asks
// for an untouched picture, anything else for a hand-over with exactly that change kind. A null
// check means that the kind alone is compared.
struct ParamRow
{
    const char* name;
    bool hot; // a standard (kind 2) picture instead of an offline one
    // Sends the signal, given the page and the current picture as it is before.
    std::function<void(MateTakedAnlyzWidgetMag&, IRTakedMaterial&)> send;
    uint32_t kind; // 0: nothing happens
    // What the handed-over copy must show.
    std::function<bool(IRTakedMaterial&, MateTakedAnlyzWidgetMag&)> check;
};

// A grey w x h display picture.
OndraSDK::Image greyPicture(int w, int h)
{
    OndraSDK::Image image;
    image.format = 1;
    image.width = w;
    image.height = h;
    image.bitsPerPixel = 8;
    // One byte per pixel matches the 8 bits per pixel above. The sides are widened to 64 bits
    // before the multiplication, so the product is not formed in int. The pixels are not filled
    // here, so tests should look at the size and not at the content.
    image.data.allocate(uint64_t(w) * uint64_t(h));
    return image;
}

// A picture without a global rule yields -1, which no expected emissivity matches, so a check then
// fails instead of dereferencing null.
float globalEmissivity(const TakedMaterial& m)
{
    return m.getGlobalRule() ? m.getGlobalRule()->getRuleInfo().fEmissivity : -1.0f;
}

GlobalTempParam global(const IRTakedMaterial& m)
{
    GlobalTempParam g;
    m.getGlobalTempParam(g);
    return g;
}

// Builds the five-entry gear list from the picture's own alarm levels and shifts only the first
// level by delta. With 0.0005 the list stays within the tolerance of 0.001 and counts as
// unchanged; with 2.0 it is a real edit.
QList<double> gears(const IRTakedMaterial& m, double delta)
{
    const GlobalTempParam g = global(m);
    return {0.0, g.alarmLevel1 + delta, double(g.alarmLevel2), double(g.alarmLevel3), 0.0};
}

const std::vector<ParamRow>& paramRows()
{
    // Built once and shared. The lambdas capture nothing and receive the page and the material
    // when they are called, so the table holds no pointer to a fixture that a later test would
    // have torn down.
    static const std::vector<ParamRow> rows = {
        {"emissivity within 0.001", false,
         [](MateTakedAnlyzWidgetMag& p, IRTakedMaterial& m) {
             // The value is taken relative to the picture's present emissivity, half the tolerance
             // away, so the row does not depend on what the fixture contains.
             emit p.analysisResultDock()->signalEmissivityChanged(globalEmissivity(m) + 0.0005f);
         },
         0, nullptr},
        {"emissivity", false,
         [](MateTakedAnlyzWidgetMag& p, IRTakedMaterial&) { emit p.analysisResultDock()->signalEmissivityChanged(0.952f); },
         5, [](IRTakedMaterial& copy, MateTakedAnlyzWidgetMag&) { return std::fabs(globalEmissivity(copy) - 0.952f) < 1e-5f; }},
        {"ambient temperature", false,
         [](MateTakedAnlyzWidgetMag& p, IRTakedMaterial&) { emit p.analysisResultDock()->signalEnvTempChanged(31.5f); },
         4, [](IRTakedMaterial& copy, MateTakedAnlyzWidgetMag&) { return std::fabs(global(copy).ambientTemp - 31.5f) < 1e-4f; }},
        {"humidity", false,
         [](MateTakedAnlyzWidgetMag& p, IRTakedMaterial&) { emit p.analysisResultDock()->signalEnvHumidityChanged(77.0f); },
         4, [](IRTakedMaterial& copy, MateTakedAnlyzWidgetMag&) { return std::fabs(global(copy).humidity - 77.0f) < 1e-4f; }},
        {"optical transmittance below one step", false,
         [](MateTakedAnlyzWidgetMag& p, IRTakedMaterial& m) {
             // The stored value counts steps of 1/8192, and this sends half a step more. With a
             // stored 8000 the signal carries 8000.5 / 8192, which is still short of the 8001 that
             // would be a change.
             emit p.analysisResultDock()->signalOptTransmitParamChanged(float((global(m).deviceValue1 + 0.5) / 8192.0));
         },
         0, nullptr},
        {"gears within 0.001", false,
         [](MateTakedAnlyzWidgetMag& p, IRTakedMaterial& m) {
             emit p.analysisResultDock()->signalTempDiffGearChanged(gears(m, 0.0005));
         },
         0, nullptr},
        {"gears", false,
         [](MateTakedAnlyzWidgetMag& p, IRTakedMaterial& m) {
             emit p.analysisResultDock()->signalTempDiffGearChanged(gears(m, 2.0));
         },
         5, nullptr},
        {"same pixel size", false,
         [](MateTakedAnlyzWidgetMag& p, IRTakedMaterial& m) {
             ObjectAreaParam area;
             m.getObjectAreaParam(area);
             // Sends back the pitch the picture already has, read from the picture itself, so the
             // row stays a repeat even if the fixture's pitch changes.
             emit p.analysisResultDock()->signalPixelSizeChange(int(area.pixelPitch));
         },
         0, nullptr},
        {"new pixel size", false,
         [](MateTakedAnlyzWidgetMag& p, IRTakedMaterial&) { emit p.analysisResultDock()->signalPixelSizeChange(25); },
         5, [](IRTakedMaterial& copy, MateTakedAnlyzWidgetMag&) {
             // The pitch is read from the handed-over copy, which shows that the new value
             // travelled with the object and not only through the widgets.
             ObjectAreaParam area;
             copy.getObjectAreaParam(area);
             return area.pixelPitch == 25u;
         }},
        {"text remark", false,
         [](MateTakedAnlyzWidgetMag& p, IRTakedMaterial&) {
             emit p.pictureInfoDock()->signalTextRemarkChanged(QStringLiteral("bearing hot"));
         },
         10, [](IRTakedMaterial& copy, MateTakedAnlyzWidgetMag&) { return copy.getTextRemark().strText == "bearing hot"; }},
        {"show mode", false,
         [](MateTakedAnlyzWidgetMag& p, IRTakedMaterial&) { emit p.toolBar()->signalShowModeChanged(3); }, 7, nullptr},
        {"blend alpha on a standard picture", true,
         [](MateTakedAnlyzWidgetMag& p, IRTakedMaterial&) { emit p.toolBar()->signalMixAlphaChanged(40); }, 0, nullptr},
        {"image algorithm", false,
         [](MateTakedAnlyzWidgetMag& p, IRTakedMaterial&) { emit p.toolBar()->signalImageAlgorithmChanged(2); }, 3,
         [](IRTakedMaterial& copy, MateTakedAnlyzWidgetMag&) { return copy.getImageProcessParam().agcFlag == 2; }},
        {"the palette in use with its levels", false,
         [](MateTakedAnlyzWidgetMag& p, IRTakedMaterial& m) {
             // The mode is rebuilt from the picture's own record. The index and both levels have
             // to match for the choice to count as a repeat: maxTemp comes from paletteValue1 and
             // minTemp from paletteValue2, and swapping them would turn this row into a real
             // change.
             Tarvik::PseudoColorMode mode;
             const ImageProcessParam record = m.getImageProcessParam();
             mode.mode = record.paletteIndex;
             mode.maxTemp = record.paletteValue1;
             mode.minTemp = record.paletteValue2;
             emit p.toolBar()->signalPseudoColorChanged(mode);
         },
         0, nullptr},
        {"a palette while a reversed one is in use", false,
         [](MateTakedAnlyzWidgetMag& p, IRTakedMaterial&) {
             // The reversal has to be sent first, so that the palette choice arrives while the
             // direction is already reversed. The check then shows that choosing another palette
             // keeps the direction.
             emit p.workArea()->workWidget()->pseudoColorBarWidget()->signalReversePseudoColor(true);
             Tarvik::PseudoColorMode black;
             black.mode = BLACKHOT;
             emit p.toolBar()->signalPseudoColorChanged(black);
         },
         7, [](IRTakedMaterial& copy, MateTakedAnlyzWidgetMag&) {
             // Black hot in the reversed direction.
             const ImageProcessParam record = copy.getImageProcessParam();
             return record.paletteIndex == BLACKHOT && record.paletteByte == 1;
         }},
        {"AGC mode", false,
         [](MateTakedAnlyzWidgetMag& p, IRTakedMaterial&) {
             emit p.workArea()->workWidget()->pseudoColorBarWidget()->signalChangeAGCMode(AgcSmart);
         },
         7, [](IRTakedMaterial& copy, MateTakedAnlyzWidgetMag& p) {
             // The analysis works out a range of its own in this mode. The parameter model has to
             // show the same range as the analysed copy, otherwise the page would display limits
             // that the picture was not drawn with.
             const ImageProcessParam model = p.paramSettingModel()->getImageProcessParam();
             const ImageProcessParam analysed = copy.getImageProcessConfig();
             return model.agcMode == AgcSmart && model.analysedRangeLow == analysed.analysedRangeLow
                    && model.analysedRangeHigh == analysed.analysedRangeHigh;
         }},
    };
    return rows;
}

} // namespace pagecommandstest

using namespace pagecommandstest;

TEST_F(PageCommandsTest, ParameterSignalsReanalyseOrLeaveThePictureAlone)
{
    for (const ParamRow& row : paramRows()) {
        SCOPED_TRACE(row.name);
        // Each row gets a picture of its own, so an edit made by one row cannot turn a later row's
        // repeat into a change or the other way round.
        const uint32_t id = row.hot ? addHot() : addOffline();
        makeCurrent(id);
        IRTakedMaterial* before = registeredIr(id);
        ASSERT_NE(before, nullptr);
        // The watch is built after the switch and before the signal, so that only what the signal
        // causes is counted.
        HandOverWatch watch(*m_page, *m_registry, id);
        // A hand-over puts a new object under the id, so the old pointer must not be used after
        // this call. The checks below fetch the picture from the registry again.
        row.send(*m_page, *before);
        if (row.kind == 0) {
            EXPECT_TRUE(watch.untouched());
            continue;
        }
        ASSERT_TRUE(watch.handedOver());
        EXPECT_EQ(watch.kind(), row.kind);
        if (row.check) {
            EXPECT_TRUE(row.check(*registeredIr(id), *m_page));
        }
    }
}

TEST_F(PageCommandsTest, CommandsWaitForAnAnalysisControl)
{
    // The picture is registered but not made current, which is why the page has no analysis
    // control yet. The assertion below pins that precondition; without it the test could pass for
    // another reason.
    const uint32_t id = addOffline();
    HandOverWatch watch(*m_page, *m_registry, id);
    ASSERT_EQ(m_page->analyzControl(), nullptr);
    // Both signals come from live widgets and would cause a hand-over for a current picture, as
    // the parameter table shows with kinds 4 and 7. Here they have to return without touching
    // anything.
    emit m_page->analysisResultDock()->signalEnvTempChanged(40.0f);
    emit m_page->toolBar()->signalShowModeChanged(3);
    EXPECT_TRUE(watch.untouched());
}

TEST_F(PageCommandsTest, ManyRangeMovesApplyOnlyTheLastPair)
{
    const uint32_t id = addOffline();
    makeCurrent(id);
    PseudoColorBarWidget* bar = m_page->workArea()->workWidget()->pseudoColorBarWidget();
    // Manual mode is set before the watch and the spy exist, so the hand-over caused by the mode
    // change is not mistaken for one caused by the range.
    emit bar->signalChangeAGCMode(AgcManual);
    HandOverWatch watch(*m_page, *m_registry, id);
    QSignalSpy announcements(m_page->materialModel(), SIGNAL(signalModelDataChanged(const QObject*)));
    // The fifty pairs are emitted without returning to the event loop, so they can be merged into
    // one. The last one, with i = 49, is 24.9 to 64.9.
    for (int i = 0; i < 50; ++i)
        emit bar->signalAGCValueChange(20.0 + i * 0.1, 60.0 + i * 0.1);
    // Nothing may have happened yet: the range is applied from the event loop and not inside the
    // signal. An immediate hand-over per move would fail here.
    EXPECT_TRUE(watch.untouched());
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.handedOver(); }));
    EXPECT_EQ(watch.kind(), 8u);
    // Nothing else is waiting: a further event loop pass brings no second hand-over.
    QCoreApplication::processEvents();
    EXPECT_EQ(announcements.count(), 1);
    const ImageProcessParam record = registeredIr(id)->getImageProcessParam();
    // Temperatures are stored as whole steps of 1/8192 degree, with the fraction cut off. 24.9 *
    // 8192 is 203980.8 and becomes 203980; the upper end, 64.9 * 8192 = 531660.8, becomes 531660.
    // The expression repeats the arithmetic of the loop so that both sides round alike.
    EXPECT_EQ(record.displayRangeLow, int32_t((20.0 + 49 * 0.1) * 8192));
    EXPECT_EQ(record.displayRangeHigh, int32_t((60.0 + 49 * 0.1) * 8192));
}

TEST_F(PageCommandsTest, ARangeNarrowerThanOneHundredthIsIgnored)
{
    const uint32_t id = addOffline();
    makeCurrent(id);
    HandOverWatch watch(*m_page, *m_registry, id);
    // The pair is 0.005 apart, half of the smallest accepted width.
    emit m_page->workArea()->workWidget()->pseudoColorBarWidget()->signalAGCValueChange(20.0, 20.005);
    // An accepted range is applied only from the event loop, so the loop has to run before an
    // untouched picture proves that the pair was dropped.
    QCoreApplication::processEvents();
    EXPECT_TRUE(watch.untouched());
}

TEST_F(PageCommandsTest, ARangeSetBeforeASwitchIsNotAppliedToTheNextPicture)
{
    const uint32_t first = addOffline();
    const uint32_t second = addOffline();
    makeCurrent(first);
    // This range is left waiting for the first picture. The switch follows directly, without an
    // explicit event loop pass in between.
    emit m_page->workArea()->workWidget()->pseudoColorBarWidget()->signalAGCValueChange(22.0, 48.0);
    makeCurrent(second, first);
    // Built only after the switch, because the switch itself analyses the second picture and would
    // otherwise be counted.
    HandOverWatch watch(*m_page, *m_registry, second);
    QCoreApplication::processEvents();
    // A second pass also catches work that the first pass may have queued.
    QCoreApplication::processEvents();
    EXPECT_TRUE(watch.untouched());
    // Looks for the value itself as well: 48.0 * 8192 = 393216 would be the upper end if the
    // waiting range had reached the wrong picture.
    EXPECT_NE(registeredIr(second)->getImageProcessParam().displayRangeHigh, int32_t(48.0 * 8192));
}

TEST_F(PageCommandsTest, AdvancedEditPreviewAcceptAndReject)
{
    struct Case
    {
        const char* name;
        bool accept;
        uint32_t kind;
    };
    const Case cases[] = {{"accepted", true, 7}, {"rejected after a preview", false, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t id = addOffline();
        makeCurrent(id);
        const ImageProcessParam starting = registeredIr(id)->getImageProcessConfig();
        // Guards the test value. If the fixture already had 73, a preview without effect and a
        // rejection that restores nothing would both look correct.
        ASSERT_NE(starting.ispValue5, 73);
        // Accepting keeps the previewed 73, while rejecting has to bring back the value from
        // before the dialog.
        const int32_t brightness = c.accept ? 73 : starting.ispValue5;
        HandOverWatch watch(*m_page, *m_registry, id);
        // The two -1 values survive if the answerer is never called or meets another kind of
        // dialog, so the expectations after the signal fail instead of passing unnoticed.
        int previewKind = -1;
        int32_t previewBrightness = -1;
        // Runs while the dialog is open, which is the only time the preview can be seen apart from
        // the final result. Its return value becomes the dialog's answer.
        Testing::ScopedModalAnswerer answerer([&](QDialog* dialog, const Testing::ModalCall&) {
            auto* edit = qobject_cast<AdvancedEditDialog*>(dialog);
            if (!edit)
                return int(QDialog::Rejected);
            AdvancedEditParam p = edit->advancedEditParam();
            p.brightness = 73;
            edit->setAdvancedEditParam(p);
            edit->previewButton()->click();
            // Read directly after the click, so the preview has to be complete when the click
            // returns. The registry is asked again for the brightness because the picture under
            // the id may be a new object.
            previewKind = int(m_page->materialModel()->getChangeType());
            previewBrightness = registeredIr(id)->getImageProcessConfig().ispValue5;
            return int(c.accept ? QDialog::Accepted : QDialog::Rejected);
        });
        emit m_page->toolBar()->signalAdvanceEdit();
        EXPECT_EQ(previewKind, 3);
        EXPECT_EQ(previewBrightness, 73);
        ASSERT_TRUE(watch.handedOver());
        // Accepting ends with kind 7. After a rejection the kind stays 3, the same as for a
        // preview, because undoing is one more image-process change that puts the starting values
        // back.
        EXPECT_EQ(watch.kind(), c.kind);
        EXPECT_EQ(registeredIr(id)->getImageProcessConfig().ispValue5, brightness);
        // The parameter model has to agree with the registered picture. A stale 73 here after a
        // rejection would be the starting point of the next edit.
        EXPECT_EQ(m_page->paramSettingModel()->getImageProcessParam().ispValue5, brightness);
    }
}

// ---- super-resolution results ----

struct AisrRow
{
    const char* name;
    bool current;   // the result is for the shown picture
    bool suspended; // the page handed its pictures away
    bool lookChanged;
    bool merged;
};

TEST_F(PageCommandsTest, SuperResolutionResultsMergeOnlyWhenTheyStillFit)
{
    const AisrRow rows[] = {
        {"not the current picture", false, false, false, false},
        {"suppressed", true, true, false, false},
        {"the look changed meanwhile", true, false, true, false},
        {"fits, with other rules", true, false, false, true},
    };
    for (const AisrRow& row : rows) {
        SCOPED_TRACE(row.name);
        const uint32_t other = addOffline();
        const uint32_t id = addOffline();
        makeCurrent(id);
        // The first row aims the result at a picture that is registered but not shown; the other
        // rows use the shown one.
        TakedMaterial* source = registered(row.current ? id : other);
        const std::size_t ownRules = source->getRules().size();
        // The clone goes out with the finish signal and is not used again by the test after that,
        // neither in the merged row nor in the refused ones.
        auto* result = static_cast<IRTakedMaterial*>(source->clone());
        ASSERT_NE(result, nullptr);
        result->setMaterialId(source->getMaterialId());
        // The sharper copy lost a rule and carries its own matrix and picture.
        result->removeRule(3);
        // The result record is taken out, changed and set back. A new vector is assigned instead
        // of writing into the existing one, so a matrix that the clone may share with its source
        // stays as it was.
        RuleResult sharp = result->getGlobalRule()->getRuleResult();
        sharp.spValues = std::make_shared<std::vector<double>>(std::vector<double>{1.5, 2.5, 3.5});
        result->getGlobalRule()->setRuleResult(sharp);
        // The size of 7 x 5 serves as a marker: finding a width of 7 on the source afterwards
        // shows that the picture came from the result.
        result->setDisplayImage(greyPicture(7, 5));
        if (row.lookChanged) {
            ImageProcessParam record = result->getImageProcessParam();
            // One differing image parameter is enough to make the result belong to an older look,
            // and such a result must not be merged.
            record.ispValue6 += 5;
            result->setImageProcessParam(record);
        }
        AisrSignalSender::getInstance()->setSuspended(row.suspended);
        HandOverWatch watch(*m_page, *m_registry, id);
        QSignalSpy announcements(m_page->materialModel(), SIGNAL(signalModelDataChanged(const QObject*)));
        emit AisrSignalSender::getInstance()->signalAisrFinish(result, source);
        // The sender is a single shared instance, so the flag has to be cleared here. If it stayed
        // set, the rows after the suppressed one, and later tests, would run suspended too.
        AisrSignalSender::getInstance()->setSuspended(false);
        if (!row.merged) {
            EXPECT_TRUE(announcements.isEmpty());
            continue;
        }
        ASSERT_EQ(announcements.count(), 1);
        EXPECT_EQ(m_page->materialModel()->getChangeType(), 7u);
        // A merge updates the existing object in place. The model still points to the source,
        // unlike the parameter commands, which put a new object under the id.
        EXPECT_EQ(m_page->materialModel()->getTakedMaterial(), source);
        // The result came back with a rule missing, yet the source keeps its own count: the merge
        // carries values over to the rules and does not replace the set of rules.
        EXPECT_EQ(source->getRules().size(), ownRules);
        ASSERT_TRUE(source->getGlobalRule()->getRuleResult().spValues);
        EXPECT_EQ(*source->getGlobalRule()->getRuleResult().spValues, (std::vector<double>{1.5, 2.5, 3.5}));
        EXPECT_EQ(source->getDisplayImage().width, 7);
        // A rule without a counterpart in the result must not leave an empty entry behind.
        for (const auto& entry : source->getRules())
            EXPECT_NE(entry.second, nullptr);
    }
}

// ---- synchronisation results ----

TEST_F(PageCommandsTest, ASynchronisedCopyForAClosedPictureIsDeleted)
{
    const uint32_t id = addOffline();
    // The copy has to be made while the picture is still registered; after the removal there is
    // nothing left to clone.
    TakedMaterial* copy = registered(id)->clone();
    ASSERT_TRUE(m_registry->removeTakedMaterial(id));
    emit m_page->batchAnalyzer()->signalSynOneTakedMaterial(int(id), copy, true);
    // LeakSanitizer reports the copy when it is kept by nobody.
    EXPECT_FALSE(m_registry->hasTakedMaterial(id));
}

TEST_F(PageCommandsTest, ASynchronisedCopyReplacesItsPicture)
{
    const uint32_t id = addOffline();
    TakedMaterial* copy = registered(id)->clone();
    emit m_page->batchAnalyzer()->signalSynOneTakedMaterial(int(id), copy, true);
    // Compares addresses: the registry holds the delivered object itself, so the copy now belongs
    // to the registry and the test must not delete it.
    EXPECT_EQ(registered(id), copy);
}

// ---- switching ----

TEST_F(PageCommandsTest, SwitchingAnalysesTheNewPictureAndParksTheLeftOne)
{
    const uint32_t first = addOffline();
    const uint32_t second = addHot();
    makeCurrent(first);
    TakedMaterial* shown = registered(first);
    EXPECT_EQ(m_page->materialModel()->getTakedMaterial(), shown);
    EXPECT_EQ(m_page->paramSettingModel()->getTakedMaterial(), shown);
    EXPECT_FALSE(shown->getDisplayImage().data.isEmpty());

    // The control is renewed: the old one is gone (an address alone may be handed out again).
    const QPointer<TakedMaterialAnalyzControl> control = m_page->analyzControl();
    ASSERT_FALSE(control.isNull());
    // The second argument names the picture being left. It is the one whose display picture is
    // given up, as checked below.
    makeCurrent(second, first);
    EXPECT_TRUE(control.isNull()) << "the analysis control is renewed";
    EXPECT_NE(m_page->analyzControl(), nullptr);
    EXPECT_EQ(m_page->currentMaterialId(), second);
    EXPECT_EQ(m_page->materialModel()->getTakedMaterial(), registered(second));
    // The left picture gave up its display picture.
    EXPECT_TRUE(registered(first)->getDisplayImage().data.isEmpty());

    // A material that could not be opened (kind 1): the left picture is parked, nothing else.
    const uint32_t unopened = add(controltest::otherKindFixture(1));
    const QPointer<TakedMaterialAnalyzControl> kept = m_page->analyzControl();
    TakedMaterial* shownBefore = m_page->materialModel()->getTakedMaterial();
    m_page->switchCurrentMaterial(second, unopened);
    // Contrasts with the switch above: an unopened picture does not renew the control, so the
    // guarded pointer must still be alive and be the very control the page reports.
    EXPECT_FALSE(kept.isNull()) << "the analysis control is kept";
    EXPECT_EQ(m_page->analyzControl(), kept.data());
    // The model goes on pointing at the earlier picture, although that picture has been parked and
    // has lost its display data.
    EXPECT_EQ(m_page->materialModel()->getTakedMaterial(), shownBefore);
    EXPECT_TRUE(registered(second)->getDisplayImage().data.isEmpty());

    // Id 0 stands for no picture here. A control still exists afterwards, but it has no analyzer
    // and its timer is not running.
    m_page->switchCurrentMaterial(unopened, 0);
    ASSERT_NE(m_page->analyzControl(), nullptr);
    EXPECT_EQ(m_page->analyzControl()->analyzer(), nullptr);
    EXPECT_FALSE(m_page->analyzControl()->isAisrTimerActive());
}

// ---- the strip ----

TEST_F(StripTest, AnEntryIsRenewedFromItsGroup)
{
    // One group with three pictures. The ids are indexed by group and then by picture, while the
    // group keys used by the strip start at 1, so ids[0] belongs to key 1.
    const auto ids = setGroups({3});
    EXPECT_EQ(m_page->groupKeyOfMaterial(ids[0][2]), 1);
    EXPECT_EQ(m_page->groupKeyOfMaterial(999), -1);
    // -1 is also what an unknown picture yields as its group key, so a refresh with it has to be
    // harmless and must leave the entry's name empty.
    m_page->refreshGroupItem(-1);
    EXPECT_TRUE(item(1)->name().isEmpty());

    m_page->refreshGroupItem(1);
    // The entry takes its name from the last of the three pictures, not from the first.
    EXPECT_EQ(item(1)->name(), QStringLiteral("pic3"));
    EXPECT_EQ(item(1)->data(361).toString(), colorTagIconPath(int(colorTagFromName("Red"))));
    // Thumbnails arrive later than the name and the colour tag, so they need a wait while the
    // other two are checked at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return item(1)->thumbnails().size() == 3; }, 30000));
}

TEST_F(StripTest, LeavingAnEditedPictureStoresItsLook)
{
    const auto ids = setGroups({2});
    const uint32_t first = ids[0][0];
    const uint32_t second = ids[0][1];
    struct Row
    {
        const char* name;
        bool modified;
    };
    // The order matters because both rows use the same two pictures. The unmodified row runs
    // first, while the first picture has not been edited yet.
    for (const Row row : {Row{"unmodified", false}, Row{"modified", true}}) {
        SCOPED_TRACE(row.name);
        makeCurrent(first);
        TakedMaterial* left = registered(first);
        // The bytes are copied out, because the edit below replaces the object and the old pointer
        // can no longer be asked.
        const std::vector<uint8_t> before = left->getThermalJpegData().vecData;
        if (row.modified) {
            emit m_page->analysisResultDock()->signalEnvTempChanged(35.0f);
            // The temperature change hands over a new object, so the pointer has to be fetched
            // again before the modified flag is read.
            left = registered(first);
            ASSERT_TRUE(left->isModified());
        }
        makeCurrent(second, first);
        const PictureInfo edited = registered(first)->getThermalJpegData();
        EXPECT_TRUE(registered(first)->getDisplayImage().data.isEmpty());
        if (!row.modified) {
            // Without an edit the stored JPEG must stay byte for byte the same; encoding it again
            // would show up here.
            EXPECT_EQ(edited.vecData, before);
            continue;
        }
        EXPECT_NE(edited.vecData, before);
        EXPECT_EQ(edited.iPictureType, 3);
        QImage decoded;
        ASSERT_TRUE(decoded.loadFromData(edited.vecData.data(), int(edited.vecData.size()), "JPEG"));
        EXPECT_LE(decoded.width(), 32);
        EXPECT_LE(decoded.height(), 24);
        // Together with the two limits above this means fitted into 32 x 24: at least one side
        // fills the box. A 4:3 picture gives 32 x 24 and a 16:9 one 32 x 18.
        EXPECT_TRUE(decoded.width() == 32 || decoded.height() == 24);
        EXPECT_EQ(item(1)->name(), QStringLiteral("pic2"));
    }
}

TEST_F(StripTest, DroppedFilesAreCheckedFirst)
{
    setGroups({1});
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString text = folder.filePath(QStringLiteral("notes.txt"));
    const QString picture = folder.filePath(QStringLiteral("plain.jpg"));
    const QString picture2 = folder.filePath(QStringLiteral("plain2.jpg"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    const QString picture3 = folder.filePath(QStringLiteral("plain3.jpg"));
    const QString picture4 = folder.filePath(QStringLiteral("plain4.jpg"));
    for (const QString& path : {picture, picture2, picture3, picture4}) {
        QImage image(16, 12, QImage::Format_RGB32);
        image.fill(Qt::gray);
        ASSERT_TRUE(image.save(path, "JPEG"));
    }
    // A radiometric picture cut in half: its raw frame is gone.
    const QString damaged = folder.filePath(QStringLiteral("IR_cut.jpg"));
    {
        const std::vector<uint8_t> whole = MaterialFixtures::savedPicture(*MaterialFixtures::v1Picture());
        ASSERT_FALSE(whole.empty());
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Half of the bytes still begin like a radiometric picture, so the file is reported as
        // damaged, while the text file is reported as not a picture.
        file.write(reinterpret_cast<const char*>(whole.data()), qint64(whole.size() / 2));
    }
    struct Row
    {
        const char* name;
        QStringList paths;
        QString message; // empty: no note
        // Counts the whole working set, which the rows share, so their order is part of the
        // expectation. It starts with 1 group; the readable files bring it to 2, 4 and 5, and rows
        // without one leave it as it is.
        std::size_t groupsAfter;
    };
    // Each file that cannot be read is named with its reason and left out; the others are added.
    const Row rows[] = {
        {"one text file", {text}, QStringLiteral("The picture cannot be read: %1 (not a picture).").arg(text), 1},
        {"a text file and a picture", {text, picture4}, QStringLiteral("The picture cannot be read: %1 (not a picture).").arg(text), 2},
        {"two pictures", {picture, picture2}, QString(), 4},
        {"one damaged picture", {damaged}, QStringLiteral("The picture cannot be read: %1 (damaged).").arg(damaged), 4},
        {"a damaged picture and a picture", {damaged, picture3}, QStringLiteral("The picture cannot be read: %1 (damaged).").arg(damaged), 5},
        {"two unreadable files", {text, damaged},
         QStringLiteral("The picture cannot be read: %1 (not a picture).\nThe picture cannot be read: %2 (damaged).").arg(text, damaged), 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Testing::clearLogs();
        QList<QUrl> urls;
        for (const QString& path : row.paths)
            urls.append(QUrl::fromLocalFile(path));
        m_page->onFilesBeDragIn(urls);
        // Files are added in the background. For rows that add nothing the condition is already
        // true and the wait ends at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return workingSet()->materialGroups().size() == row.groupsAfter; }, 30000));
        const auto note = takeNote();
        if (row.message.isEmpty()) {
            EXPECT_TRUE(note.second.isEmpty());
            continue;
        }
        EXPECT_EQ(note.first, 2);
        // Only the start is compared, so the note may carry further text after the reasons.
        EXPECT_TRUE(note.second.startsWith(row.message)) << note.second.toStdString();
    }
}

TEST_F(StripTest, RemovalAsksFirst)
{
    struct Row
    {
        const char* name;
        bool modified;
        // Stands for the button pressed. The question about a modified picture has three ways out:
        // accept saves and removes, the custom button removes without saving, and reject keeps the
        // entry.
        Testing::Answerer answer;
        bool failWrite;
        bool removed;
        QString note; // empty: none
        bool written; // the picture's file was rewritten
    };
    const Row rows[] = {
        {"modified, No", true, Testing::clickCustom(0), false, true, QString(), false},
        {"modified, UndoMerge", true, Testing::reject(), false, false, QString(), false},
        {"modified, Yes", true, Testing::accept(), false, true, QStringLiteral("Saved."), true},
        {"modified, Yes, the write fails", true, Testing::accept(), true, false, QStringLiteral("Saving failed."),
         false},
        {"unmodified, Yes", false, Testing::accept(), false, true, QString(), false},
        {"unmodified, No", false, Testing::reject(), false, false, QString(), false},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Deliberately not a JPEG, so any rewrite of the file changes its bytes and the decoding check
    // below cannot pass on the old content.
    const QByteArray original("an earlier version of the picture");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows reuse the same group keys and the same file name, so the strip is emptied and
        // the file is written afresh each time.
        m_scene.clearItems();
        const auto ids = setGroups({1, 1});
        TakedMaterial* material = registered(ids[0][0]);
        const QString path = folder.filePath(QStringLiteral("pic1.jpg"));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(original);
        }
        TakedMaterialFileInfo info = material->getFileInfo();
        info.strFilePath = path.toStdString();
        material->setFileInfo(info);
        material->setModified(row.modified, row.modified);
        Testing::clearLogs();
        Testing::clearModalCalls();
        // Makes the first write fail. The picture must then stay in the strip and its file must
        // keep the old bytes, so a failed save loses nothing.
        if (row.failWrite)
            AtomicFile::TestControl::failNthWrite(1);
        {
            Testing::ScopedModalAnswerer answerer(row.answer);
            emit m_scene.signalWillRemovedItem(qMakePair(1, 0));
        }
        // The injected failure is a global switch. It is cleared right after the command, so that
        // it cannot reach the next row or another test.
        AtomicFile::TestControl::reset();
        const auto calls = Testing::modalCalls();
        // Exactly one question per removal; a second dialog, for instance after the failed write,
        // would be counted here.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls.front().model, row.modified ? 2 : 3);
        EXPECT_EQ(item(1) == nullptr, row.removed);
        EXPECT_EQ(workingSet()->getMaterialGroup(1) == nullptr, row.removed);
        const auto note = takeNote();
        EXPECT_EQ(note.second, row.note);
        if (!row.note.isEmpty()) {
            // A note of kind 0 goes with a successful save and kind 2 with a failed one.
            EXPECT_EQ(note.first, row.written ? 0 : 2);
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(bytes != original, row.written);
        if (row.written) {
            // The saved file is the material's own format with the painted picture.
            const QImage shown = QImage::fromData(bytes, "JPEG");
            EXPECT_FALSE(shown.isNull());
        }
        // The saving goes through a helper file. Whether the write succeeded or failed, only the
        // picture itself may remain in the folder.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("pic1.jpg")})
            << "no temporary file left";
    }
}

TEST_F(StripTest, RemovingTheLastEntryEmptiesTheModel)
{
    const auto ids = setGroups({1});
    makeCurrent(ids[0][0]);
    QSignalSpy announcements(m_page->materialModel(), SIGNAL(signalModelDataChanged(const QObject*)));
    m_scene.removeGroupItem(1);
    EXPECT_TRUE(workingSet()->isEmpty());
    EXPECT_EQ(m_page->materialModel()->getTakedMaterial(), nullptr);
    // Emptying has a change kind of its own, 2, and comes with a null picture, so listeners have
    // to accept a model without a material.
    EXPECT_EQ(m_page->materialModel()->getChangeType(), 2u);
    EXPECT_GE(announcements.count(), 1);
}

TEST_F(StripTest, ThermalSynchronisationStepsThroughTheGroup)
{
    {
        SCOPED_TRACE("a group of two alone");
        const auto ids = setGroups({2});
        makeCurrent(ids[0][0]);
        emit m_scene.signalSynchThermParam(qMakePair(1, 0));
        // One target (the source itself): the step does not start.
        EXPECT_EQ(m_page->progressOverlay(), nullptr);
    }
    // The first block leaves its group of two in the strip; it has to go so that the next block
    // counts only its own three groups.
    m_scene.clearItems();
    {
        SCOPED_TRACE("three groups");
        const auto ids = setGroups({1, 1, 1});
        makeCurrent(ids[0][0]);
        QSignalSpy finished(m_page->batchAnalyzer(), SIGNAL(signalSynFinished()));
        QSignalSpy delivered(m_page->batchAnalyzer(), SIGNAL(signalSynOneTakedMaterial(int,TakedMaterial*,bool)));
        // The old addresses are kept only for comparison. The objects may be gone once their
        // copies are delivered, so they must not be dereferenced later.
        const std::vector<TakedMaterial*> before = {registered(ids[1][0]), registered(ids[2][0])};
        emit m_scene.signalSynchThermParam(qMakePair(1, 0));
        ASSERT_NE(m_page->progressOverlay(), nullptr);
        // Three groups make two steps, since the group of the source is not a target of its own.
        EXPECT_EQ(m_page->progressOverlay()->total(), 2);
        // The copies are delivered one by one from the event loop; the replacement checks make
        // sense only after the final signal.
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 20000));
        EXPECT_GE(delivered.count(), 2);
        // Both other pictures were replaced by their synchronised copies; the overlay closed.
        EXPECT_NE(registered(ids[1][0]), before[0]);
        EXPECT_NE(registered(ids[2][0]), before[1]);
        EXPECT_EQ(m_page->progressOverlay()->done(), 0);
        EXPECT_FALSE(m_page->progressOverlay()->isVisible());
    }
}

TEST_F(PageCommandsTest, APlainPictureGetsANoteInTheFileAnalysisModuleOnly)
{
    EditorMainFrame frame;
    // Two tabs are enough, because the page's behaviour depends only on which module is in front.
    for (const char* key : {"MATERIAL_MGMT", "FILE_ANALYSIS"})
        frame.addModuleTab(new ModuleTabDouble(QLatin1String(key)), QLatin1String(key), QIcon());
    struct Row
    {
        const char* module;
        bool note;
    };
    for (const Row row : {Row{"MATERIAL_MGMT", false}, Row{"FILE_ANALYSIS", true}}) {
        SCOPED_TRACE(row.module);
        frame.switchToTab(QLatin1String(row.module));
        ASSERT_EQ(frame.currentTabName(), QLatin1String(row.module));
        // Discards a note left from setting up or from the previous row, so the one read after the
        // switch belongs to this switch.
        takeNote();
        const uint32_t id = add(controltest::plainFixture());
        m_page->switchCurrentMaterial(m_page->currentMaterialId(), id);
        const auto note = takeNote();
        // The same picture is opened the same way in both modules; only the active tab differs. In
        // material management the switch must stay silent, which shows as an empty text.
        EXPECT_EQ(note.second, row.note ? QStringLiteral("Plain pictures carry no temperatures: measuring is not available for this picture.") : QString());
        if (row.note) {
            EXPECT_EQ(note.first, 2);
        }
    }
}
