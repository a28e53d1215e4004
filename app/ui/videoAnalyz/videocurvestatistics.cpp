// The whole-file statistics that fill the rule curves of the video page: the player's
// statistics job computes each rule's maximum, minimum and average frame by frame on a thread
// of its own; the frames collect in the manager's map under its mutex and reach the curve in
// coalesced hand-overs on the GUI thread (at most one pending, each taking every frame
// collected so far).
#include "app/ui/videoAnalyz/videoanalyzwidgetmag.h"

#include "app/model/paramsettingmodel.h"
#include "app/ui/PublicChart/View/advancedsequencechart.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/videoplayerwidget.h"
#include "rvplayModule/include/ZelRVPlayer.h"

#include <QString>

#include <set>

namespace Tarvik {

void VideoAnalyzWidgetMag::onShowOrHideCurve(bool show)
{
    m_curvesShown = show;
    // Hiding the curves leaves a running job alone.
    if (show && !m_statisticsStarted && player())
        startStatisticsJob();
}

void VideoAnalyzWidgetMag::startStatisticsJob()
{
    OndraSDK::ZelRVPlayer* current = player();
    if (!m_curvesShown || !current)
        return;
    {
        std::lock_guard<std::mutex> lock(m_statisticsMutex);
        m_statistics.clear();
    }
    if (m_paramModel) {
        std::vector<OndraSDK::MeasureRule> rules;
        for (const auto& entry : m_paramModel->getRuleMap()) {
            OndraSDK::MeasureRule rule;
            if (buildMeasureRule(uint32_t(entry.first), rule))
                rules.push_back(rule);
        }
        if (!current->prepareStaticsJOB(rules))
            reportPlayerError();
        current->startStaticsJOB();
        m_statisticsStarted = true;
    }
}

void VideoAnalyzWidgetMag::deliverStatistics()
{
    std::map<int, std::map<std::string, OndraSDK::CurveStatistics>> taken;
    {
        std::lock_guard<std::mutex> lock(m_statisticsMutex);
        taken.swap(m_statistics);
    }
    if (taken.empty() || !m_playerPage)
        return;
    if (m_statisticsProbe)
        m_statisticsProbe(taken.size());
    m_playerPage->appendCurveData(taken);
}

OndraSDK::ZelRVPlayer* VideoAnalyzWidgetMag::restartStatistics()
{
    OndraSDK::ZelRVPlayer* current = player();
    if (!current || !m_videoModel)
        return nullptr;
    {
        std::lock_guard<std::mutex> lock(m_statisticsMutex);
        m_statistics.clear();
    }
    if (m_statisticsStarted && !current->restartStatisticsJOB())
        reportPlayerError();
    return current;
}

void VideoAnalyzWidgetMag::refreshStatisticsAfterRuleChange(const OndraSDK::MeasureRule& rule, bool allRules, int mark)
{
    OndraSDK::ZelRVPlayer* current = restartStatistics();
    if (!current)
        return;
    std::vector<publicchartwork::RuleChange> changes;
    if (allRules) {
        OndraSDK::MeasureRuleInfo known;
        current->tempMeasureRule(known);
        for (const OndraSDK::MeasureRule& each : known.rules)
            changes.push_back(publicchartwork::RuleChange{each.id, each.name, mark});
    } else {
        changes.push_back(publicchartwork::RuleChange{rule.id, rule.name, mark});
    }
    applyChartRuleChanges(changes);
}

void VideoAnalyzWidgetMag::refreshStatisticsAfterRulesAdded(const std::vector<std::pair<uint32_t, std::string>>& rules)
{
    OndraSDK::ZelRVPlayer* current = restartStatistics();
    if (!current)
        return;
    std::vector<publicchartwork::RuleChange> changes;
    for (const auto& [id, name] : rules)
        changes.push_back(publicchartwork::RuleChange{int(id), name, 1});
    applyChartRuleChanges(changes);
}

void VideoAnalyzWidgetMag::onShowRuleChanged()
{
    OndraSDK::ZelRVPlayer* current = player();
    publicchartwork::AdvancedSequenceChart* chart = m_playerPage ? m_playerPage->sequenceChart() : nullptr;
    if (!current || !chart || !m_paramModel)
        return;
    current->stopStatisticsJOB();
    // The chart's shown rows by their order, the rows' rule names, the names' rule ids.
    const std::vector<muint32> orders = chart->shownRuleOrders();
    const std::set<muint32> shownOrders(orders.begin(), orders.end());
    std::set<std::string> names;
    for (const publicchartwork::RulerRowData& row : chart->rows()) {
        if (shownOrders.count(row.order))
            names.insert(row.name.toStdString());
    }
    std::vector<OndraSDK::MeasureRule> rules;
    for (const auto& entry : m_paramModel->getRuleMap()) {
        OndraSDK::MeasureRule rule;
        if (names.count(entry.second.param.strName) && buildMeasureRule(uint32_t(entry.first), rule))
            rules.push_back(rule);
    }
    current->prepareStaticsJOB(rules);
    current->startStaticsJOB();
}

} // namespace Tarvik
