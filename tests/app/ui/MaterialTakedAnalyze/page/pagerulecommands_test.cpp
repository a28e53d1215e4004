// The picture page's rule commands over the real page, registry, material model and analysis
// control, with generated offline pictures: which signals hand a re-analysed copy over, which
// hand the same material back, the rule notices, clearing all rules through the modal hook,
// a rule's span as the AGC range, copying the global rule, the display settings and the
// diagnosis level chosen for the shown group.
#include "tests/app/ui/MaterialTakedAnalyze/page/page_fixture.h"

#include "app/control/material/offlinepictakedmaterial.h"
#include "app/model/chartModel/tempcurvemodel.h"
#include "app/model/chartModel/temphistogrammodel.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/ruleDisplay/setdisplaydialog.h"

using namespace Tarvik;
using namespace pagecommandstest;
namespace Testing = BrixControl::Testing;

namespace {

// What a command did to the current picture: a new object or the same one, the model's
// change kind and the rule notices (ids, in order).
class CommandWatch
{
public:
    // Remembers the registered object and starts listening, so it has to be made after the picture
    // is current and before the command is sent; anything earlier would count as the command's
    // doing. The model has two signals of one name, and the text signatures pick the overload for
    // each spy.
    CommandWatch(MateTakedAnlyzWidgetMag& page, MaterialTakedManager& registry, uint32_t id)
        : m_page(page), m_registry(registry), m_id(id), m_before(registry.getTakedMaterial(id)),
          m_changes(page.materialModel(), SIGNAL(signalModelDataChanged(const QObject*))),
          m_notices(page.materialModel(), SIGNAL(signalModelDataChanged(QVariant)))
    {
    }
    // NewCopy means that another object stands under the id, SameMaterial that the model announced
    // a change while the object stayed.
    enum Outcome { Nothing, SameMaterial, NewCopy };
    // Compares addresses in the registry. Without a model change only a swapped object counts.
    // With one, the model must also hold the object that is registered now; if it does not, the
    // result is Nothing, and a row that expects a change fails.
    Outcome outcome() const
    {
        TakedMaterial* now = m_registry.getTakedMaterial(m_id);
        if (m_changes.isEmpty())
            return now == m_before ? Nothing : NewCopy;
        if (m_page.materialModel()->getTakedMaterial() != now)
            return Nothing;
        return now == m_before ? SameMaterial : NewCopy;
    }
    QList<uint> notices() const
    {
        QList<uint> ids;
        // The signal's argument is itself a QVariant, so the value recorded by the spy is unpacked
        // once more before it is read as a number.
        for (const QList<QVariant>& args : m_notices)
            ids.append(args.at(0).value<QVariant>().toUInt());
        return ids;
    }
    // The kind of the model's latest change. After a command that did nothing it still tells of an
    // earlier change, so the tests read it only when something happened.
    uint32_t kind() const { return m_page.materialModel()->getChangeType(); }
    TakedMaterial* now() const { return m_registry.getTakedMaterial(m_id); }

private:
    MateTakedAnlyzWidgetMag& m_page;
    MaterialTakedManager& m_registry;
    uint32_t m_id;
    // Kept for comparing addresses only. A command may have replaced the object, so it must not be
    // dereferenced.
    TakedMaterial* m_before;
    QSignalSpy m_changes;
    QSignalSpy m_notices;
};

// Takes the description from a real rule, so the other fields are filled as the rule class fills
// them. The rule itself is deleted on return; only the description is handed on.
RuleInfo pointRule(int id, const char* name)
{
    std::unique_ptr<Rule> rule(analysistest::makeRule(id, RuleType_Point, {{200, 200}}));
    RuleInfo info = rule->getRuleInfo();
    info.strName = name;
    return info;
}

// One command with its expected effect. The kind is ignored when the outcome is Nothing, the
// notices are compared in every row, and a null check asks for nothing more.
struct RuleRow
{
    const char* name;
    std::function<void(MateTakedAnlyzWidgetMag&)> send;
    CommandWatch::Outcome outcome;
    uint32_t kind;
    QList<uint> notices;
    std::function<bool(const TakedMaterial&)> check;
};

const std::vector<RuleRow>& ruleRows()
{
    using O = CommandWatch::Outcome;
    // Built once and shared. The senders take the page as an argument and capture nothing, because
    // every test has its own page.
    static const std::vector<RuleRow> rows = {
        {"draw a rule", [](MateTakedAnlyzWidgetMag& p) {
             // Id 7 is free in the generated picture, so finding rule 7 afterwards shows that the
             // command added it to the registered copy.
             emit p.workArea()->signalAddRule(7, pointRule(7, "P7"), RuleType_Point);
         }, O::NewCopy, 5, {7}, [](const TakedMaterial& m) { return m.getRule(7) != nullptr; }},
        {"paste three rules", [](MateTakedAnlyzWidgetMag& p) {
             // Three ids go in, but only one notice is expected, for the last of them.
             emit p.workArea()->signalAddRule(QList<muint32>{3, 4, 5});
         }, O::NewCopy, 5, {5}, nullptr},
        {"paste nothing", [](MateTakedAnlyzWidgetMag& p) { emit p.workArea()->signalAddRule(QList<muint32>{}); },
         O::Nothing, 0, {}, nullptr},
        {"change a rule that is not there", [](MateTakedAnlyzWidgetMag& p) {
             // An unknown id must leave the registered object in place and send neither a change
             // nor a notice.
             emit p.workArea()->signalRuleParamChanged(42, 1, pointRule(42, "X"));
         }, O::Nothing, 0, {}, nullptr},
        {"change a rule and its phase", [](MateTakedAnlyzWidgetMag& p) {
             // The second argument is the phase; the check reads it back as the group tag of rule
             // 3, next to the new name.
             emit p.workArea()->signalRuleParamChanged(3, 2, pointRule(3, "Renamed"));
         }, O::NewCopy, 5, {3}, [](const TakedMaterial& m) {
             return m.getRule(3) && m.getRule(3)->getRuleInfo().strName == "Renamed"
                    && m.getRule(3)->getGroupTag(&m) == 2;
         }},
        {"move a rule", [](MateTakedAnlyzWidgetMag& p) {
             // The two-argument form of this signal moves a rule. The form with an id alone takes
             // the rule's span as the range, as a later test shows.
             emit p.workArea()->signalRoiDeal(3, pointRule(3, "Moved"));
         }, O::NewCopy, 5, {3}, nullptr},
        {"remove a rule a difference uses", [](MateTakedAnlyzWidgetMag& p) {
             // Removal works on the registered object itself, so no copy is handed over and no
             // notice follows.
             emit p.workArea()->signalRemoveRule(QList<int>{4});
         }, O::SameMaterial, 6, {}, [](const TakedMaterial& m) {
             // The difference needs rule 4 and has to go with it, while its other rule, 3, stays.
             return m.getRule(4) == nullptr && m.getRule(3) != nullptr && m.getArithmeticRules().empty();
         }},
        {"delete the difference", [](MateTakedAnlyzWidgetMag& p) { emit p.workArea()->signalRemoveAritRule(1); },
         O::SameMaterial, 5, {}, [](const TakedMaterial& m) { return m.getArithmeticRules().empty(); }},
        {"delete a difference that is not there",
         [](MateTakedAnlyzWidgetMag& p) { emit p.workArea()->signalRemoveAritRule(9); }, O::Nothing, 0, {}, nullptr},
    };
    // Handed out by reference; the rows live until the program ends.
    return rows;
}

} // namespace

TEST_F(PageCommandsTest, RuleCommandsHandOverOrGiveTheMaterialBack)
{
    uint32_t previous = 0;
    for (const RuleRow& row : ruleRows()) {
        SCOPED_TRACE(row.name);
        // Each row gets a fresh picture. Without this the removal of rule 4 or of the difference
        // would change what the later rows find.
        const uint32_t id = addOffline();
        makeCurrent(id, previous);
        previous = id;
        CommandWatch watch(*m_page, *m_registry, id);
        row.send(*m_page);
        EXPECT_EQ(watch.outcome(), row.outcome);
        // The rows without an effect write 0 as a kind, which is only a filler and is not
        // compared.
        if (row.outcome != CommandWatch::Nothing) {
            EXPECT_EQ(watch.kind(), row.kind);
        }
        EXPECT_EQ(watch.notices(), row.notices);
        if (row.check) {
            EXPECT_TRUE(row.check(*watch.now()));
        }
    }
}

// The picture is registered but never made current, so the page has no analysis control. Commands
// that add, remove or clear must then return without touching the material.
TEST_F(PageCommandsTest, RuleCommandsWaitForAnAnalysisControl)
{
    const uint32_t id = addOffline();
    ASSERT_EQ(m_page->analyzControl(), nullptr);
    CommandWatch watch(*m_page, *m_registry, id);
    emit m_page->workArea()->signalAddRule(QList<muint32>{3});
    emit m_page->workArea()->signalRemoveRule(QList<int>{4});
    emit m_page->toolBar()->signalClearAllRules();
    EXPECT_EQ(watch.outcome(), CommandWatch::Nothing);
}

// The page passes each selection on with the widget it came from as first argument, so that a
// receiver can tell its own selection from another's.
TEST_F(PageCommandsTest, SelectingARuleRelaysTheSenderAndSwitchesTheCharts)
{
    makeCurrent(addOffline());
    QSignalSpy rules(m_page, &MateTakedAnlyzWidgetMag::signalRuleSelected);
    QSignalSpy differences(m_page, &MateTakedAnlyzWidgetMag::signalAritRuleSelected);
    emit m_page->workArea()->signalSelectRule(4);
    emit m_page->analysisResultDock()->signalSelectAritRule(1);
    ASSERT_EQ(rules.count(), 1);
    EXPECT_EQ(rules.at(0).at(0).value<const QObject*>(), m_page->workArea());
    EXPECT_EQ(rules.at(0).at(1).value<muint32>(), 4u);
    ASSERT_EQ(differences.count(), 1);
    EXPECT_EQ(differences.at(0).at(0).value<const QObject*>(), m_page->analysisResultDock());
    // Both charts follow the rule. The difference chosen after it does not move them, so they
    // still stand at 4 and not at 1.
    EXPECT_EQ(m_page->histogramModel()->ruleId(), 4);
    EXPECT_EQ(m_page->curveModel()->ruleId(), 4);
}

TEST_F(PageCommandsTest, ClearingAllRulesAsksUnlessOnlyTheGlobalRuleIsLeft)
{
    struct Row
    {
        const char* name;
        bool onlyGlobal;
        int answer; // 1 yes, 0 no, -1 no question expected
    };
    uint32_t previous = 0;
    for (const Row row : {Row{"only the global rule", true, -1}, Row{"no", false, 0}, Row{"yes", false, 1}}) {
        SCOPED_TRACE(row.name);
        const uint32_t id = addOffline();
        makeCurrent(id, previous);
        previous = id;
        // Takes away the other rules, so that rule 0, the global one, is alone.
        if (row.onlyGlobal)
            emit m_page->workArea()->signalRemoveRule(QList<int>{3, 4, 5});
        // One comparison for all rows: the picture has exactly one rule if and only if the row
        // says so.
        ASSERT_EQ(m_page->materialModel()->getRuleInfos().size() == 1, row.onlyGlobal);
        DiagramScene* scene = m_page->workArea()->workWidget()->infraredDiagram()->scene();
        const int itemsBefore = scene->items().size();
        const std::size_t rulesBefore = registered(id)->getRules().size();
        // Empties the log and starts the watch only now, so the removal above is not counted with
        // the command under test.
        Testing::clearModalCalls();
        CommandWatch watch(*m_page, *m_registry, id);
        {
            // The strict answerer of main() fails the test for an unexpected question.
            std::unique_ptr<Testing::ScopedModalAnswerer> answerer;
            // An answerer is installed only where a question is expected, and it lives just for
            // this block, which encloses the command.
            if (row.answer >= 0)
                answerer = std::make_unique<Testing::ScopedModalAnswerer>(row.answer ? Testing::clickConfirm()
                                                                                      : Testing::reject());
            emit m_page->toolBar()->signalClearAllRules();
        }
        const auto calls = Testing::modalCalls();
        // With only the global rule left there is nothing to clear, so neither a question nor a
        // change may follow.
        if (row.answer < 0) {
            EXPECT_TRUE(calls.empty());
            EXPECT_EQ(watch.outcome(), CommandWatch::Nothing);
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].text, QStringLiteral("Remove all measurement rules from this picture?"));
        EXPECT_EQ(calls[0].size, 1);
        EXPECT_EQ(calls[0].model, 3);
        // A refusal is checked at three places: the registered object, its number of rules and the
        // items in the scene.
        if (row.answer == 0) {
            EXPECT_EQ(watch.outcome(), CommandWatch::Nothing);
            EXPECT_EQ(registered(id)->getRules().size(), rulesBefore);
            EXPECT_EQ(scene->items().size(), itemsBefore);
        } else {
            // Clearing works in place like removing single rules, with the same change kind 6.
            // Rule 0 must be the one that survives, and the scene must have dropped items.
            EXPECT_EQ(watch.outcome(), CommandWatch::SameMaterial);
            EXPECT_EQ(watch.kind(), 6u);
            EXPECT_EQ(registered(id)->getRules().size(), 1u);
            EXPECT_NE(registered(id)->getRule(0), nullptr);
            EXPECT_LT(scene->items().size(), itemsBefore);
        }
    }
}

TEST_F(PageCommandsTest, ARuleSpanBecomesTheManualRange)
{
    const uint32_t id = addOffline();
    makeCurrent(id);
    Rule* rule = registered(id)->getRule(4);
    ASSERT_NE(rule, nullptr);
    // The span is written by hand, so the expected range does not hang on what the analysis found
    // in the picture.
    RuleResult result = rule->getRuleResult();
    result.fMinTemp = 21.5f;
    result.fMaxTemp = 36.0f;
    rule->setRuleResult(result);
    CommandWatch watch(*m_page, *m_registry, id);
    // The command hands over a copy, so the rule pointer fetched above belongs to the replaced
    // material and is not used again from here on.
    emit m_page->workArea()->signalRoiDeal(4);
    ASSERT_EQ(watch.outcome(), CommandWatch::NewCopy);
    EXPECT_EQ(watch.kind(), 7u);
    const ImageProcessParam model = m_page->paramSettingModel()->getImageProcessParam();
    EXPECT_EQ(int(model.agcMode), 2);
    // The range is kept in steps of 1/8192 degree: 21.5 * 8192 = 176128 and 36 * 8192 = 294912.
    // The manual range and the display range must both take the span.
    EXPECT_EQ(model.manualRangeLow, 176128);
    EXPECT_EQ(model.manualRangeHigh, 294912);
    EXPECT_EQ(model.displayRangeLow, 176128);
    EXPECT_EQ(model.displayRangeHigh, 294912);
    // The registered copy must carry the same mode and range as the settings model, and also the
    // id of the rule the range came from.
    auto* copy = dynamic_cast<IRTakedMaterial*>(watch.now());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getRoiRuleId(), 4);
    EXPECT_EQ(int(copy->getImageProcessParam().agcMode), 2);
    EXPECT_EQ(copy->getImageProcessParam().manualRangeHigh, 294912);

    // A rule the picture does not have changes nothing.
    CommandWatch unknown(*m_page, *m_registry, id);
    // A second watch is needed, since the first has already recorded a change and compares with
    // the object from before it.
    emit m_page->workArea()->signalRoiDeal(42);
    EXPECT_EQ(unknown.outcome(), CommandWatch::Nothing);
}

TEST_F(PageCommandsTest, CopyingTheGlobalRuleNotesTheOutcome)
{
    const uint32_t id = addOffline();
    // Discards any note left by the setup, so the next one read belongs to the command.
    takeNote();
    // The picture is not current yet, so there is nothing to copy from and the note carries the
    // failure code 2.
    emit m_page->analysisResultDock()->signalCopyGlobeRuleChanged();
    EXPECT_EQ(takeNote(), std::make_pair(2, QStringLiteral("The parameters of the global rule could not be copied.")));

    makeCurrent(id);
    CommandWatch watch(*m_page, *m_registry, id);
    emit m_page->analysisResultDock()->signalCopyGlobeRuleChanged();
    EXPECT_EQ(takeNote(), std::make_pair(0, QStringLiteral("The parameters of the global rule were copied to all rules.")));
    EXPECT_EQ(watch.outcome(), CommandWatch::NewCopy);
    EXPECT_EQ(watch.kind(), 5u);
    // Rule 4 must have an entry in the parameter model after the copying.
    RuleInfo param;
    EXPECT_TRUE(m_page->paramSettingModel()->getRuleParam(param, 4));
}

TEST_F(PageCommandsTest, DisplaySettingsApplyOnlyWhenAccepted)
{
    const uint32_t id = addOffline();
    makeCurrent(id);
    const int positionBefore = registeredIr(id)->getTextShowPos();
    // Picks whichever position is not set now; otherwise an accepted dialog could leave the value
    // as it was and the test would show nothing.
    const int wanted = positionBefore == AlongRule ? UpperLeftCorner : AlongRule;
    {
        // The block ends the rejecting answerer and its watch before the accepting ones are made.
        CommandWatch watch(*m_page, *m_registry, id);
        Testing::ScopedModalAnswerer answerer(Testing::reject());
        emit m_page->toolBar()->signalSetDisplay();
        EXPECT_EQ(watch.outcome(), CommandWatch::Nothing);
        EXPECT_EQ(registeredIr(id)->getTextShowPos(), positionBefore);
    }
    CommandWatch watch(*m_page, *m_registry, id);
    // Runs in place of the user while the dialog is open. Any other dialog is rejected, which then
    // shows as a missing new copy below.
    Testing::ScopedModalAnswerer answerer([wanted](QDialog* dialog, const Testing::ModalCall&) {
        auto* settings = qobject_cast<SetDisplayDialog*>(dialog);
        if (!settings)
            return int(QDialog::Rejected);
        settings->displaySwitch()->setChecked(true);
        settings->onOpenDisplaySwitchBtn(true);
        settings->setDisplayPosition(wanted);
        RuleInfoDisplaySummary summary;
        summary.maximum = SummaryAll;
        summary.centre = SummarySome;
        settings->setDisplaySummary(summary);
        // Accepting sets the dialog's result, which is returned as the answer to the modal call.
        settings->accept();
        return int(settings->result());
    });
    emit m_page->toolBar()->signalSetDisplay();
    ASSERT_EQ(watch.outcome(), CommandWatch::NewCopy);
    EXPECT_EQ(watch.kind(), 7u);
    EXPECT_EQ(registeredIr(id)->getTextShowPos(), wanted);
}

// The command works on the shown group and not just on the current picture: both offline pictures
// get the level, while the one without a diagnosis must be left as the very same object.
TEST_F(StripTest, ADiagnosisFromTheDockKeepsPicturesWithoutOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const uint32_t first = addSavedOffline(dir.filePath(QStringLiteral("a.jpg")));
    const uint32_t second = addSavedOffline(dir.filePath(QStringLiteral("b.jpg")));
    // A hot picture in the same group has no diagnosis.
    const uint32_t hot = addHot();
    makeCurrentGroup({first, second, hot});
    makeCurrent(first);

    // Addresses from before the command, for comparison only; the first object is replaced.
    TakedMaterial* hotBefore = registered(hot);
    TakedMaterial* firstBefore = registered(first);
    emit m_page->analysisResultDock()->signalDiagnosisResultChanged(DIAGNOSE_SERIOUS);
    EXPECT_EQ(registered(hot), hotBefore);
    EXPECT_NE(registered(first), firstBefore);
    for (uint32_t id : {first, second}) {
        auto* offline = registeredIr(id);
        // The level is read back from the registered object, for the picture that is not shown as
        // well.
        ASSERT_NE(offline, nullptr);
        EXPECT_EQ(offline->getOfflineData().diagnosisLevel, 5);
    }
    // The model must have moved on to the replacement and not keep the object that was registered
    // before.
    EXPECT_EQ(m_page->materialModel()->getTakedMaterial(), registered(first));
    EXPECT_EQ(m_page->materialModel()->getChangeType(), 3u);
}
