// The parameter half of the analysis result dock: the boxes of the picture, optics, area and
// rule parameters. The dock's parameter panel fills these bodies; until then the sections
// show the form's boxes and no edit leaves the dock.
#include "app/ui/MaterialTakedAnalyze/DockWidget/AnalysisResult/analysisresultdock.h"

namespace Tarvik {

void AnalysisResultDock::setupParamWidgets() {}
void AnalysisResultDock::resetParamSection() {}
void AnalysisResultDock::fillRuleNames() {}
void AnalysisResultDock::showRuleParams() {}

void AnalysisResultDock::refreshParams() {}
void AnalysisResultDock::refreshUnitRanges() {}
void AnalysisResultDock::refreshRuleDistance() {}
void AnalysisResultDock::refreshRestoreButtons() {}
void AnalysisResultDock::refreshSelectedRule() {}

void AnalysisResultDock::onUpdateDistUnit(InternationalSetting::MetricSystemEnum, InternationalSetting::MetricSystemEnum)
{
    postRefresh(2459, &AnalysisResultDock::refreshParams);
}

void AnalysisResultDock::onNormalRuleAdded() {}
void AnalysisResultDock::onRemovedNormalRule() {}
void AnalysisResultDock::onNorRuleParamChanged() {}
void AnalysisResultDock::onPixelSizeChange() {}
void AnalysisResultDock::onLengthChange() {}
void AnalysisResultDock::onDistanceChange() {}
void AnalysisResultDock::onRestoreBtnClicked() {}
void AnalysisResultDock::onSelectRuleParam(int) {}
void AnalysisResultDock::setChooseEmissivity(int) {}
void AnalysisResultDock::setDistance() {}
void AnalysisResultDock::setReflectTemp() {}
void AnalysisResultDock::setEnvTemp() {}
void AnalysisResultDock::setEnvHumidity() {}
void AnalysisResultDock::setAlarmType(QString) {}
void AnalysisResultDock::setAlarmThreshold() {}
void AnalysisResultDock::resizeRuleNameComboBoxWidth() {}
void AnalysisResultDock::resizeRuleNameDropListWidth() {}
void AnalysisResultDock::onEmissivityTextChanged(QString) {}
void AnalysisResultDock::onEmissivityeditingFinished() {}
void AnalysisResultDock::onOptTransmitParamChanged() {}
void AnalysisResultDock::onOptTempParamChanged() {}

} // namespace Tarvik
