// The picture page's restores from the analysis panel (area measure, base values, optical
// window, selected rule), the quarter turn of the picture and the zoom slots that keep the
// zoom slider and the picture view in step.
#include "app/ui/MaterialTakedAnalyze/matetakedanlyzwidgetmag.h"

#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/toolbar.h"
#include "app/ui/MaterialTakedAnalyze/workareawidget.h"
#include "app/ui/MaterialTakedAnalyze/workwidget.h"
#include "app/ui/MaterialTakedAnalyze/zoomcontrolslider.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QSignalBlocker>

namespace Tarvik {

namespace {

// A null material counts as kind 0 and so gives false.
bool radiometricKind(const TakedMaterial* material)
{
    const int32_t kind = material ? material->getFileType() : 0;
    return kind == 2 || kind == 3;
}

} // namespace

// Null when the work area, the work widget or the diagram is missing, so callers test the result
// before they use it.
InfraredDiagram* MateTakedAnlyzWidgetMag::pictureView() const
{
    WorkWidget* work = m_workArea ? m_workArea->workWidget() : nullptr;
    return work ? work->infraredDiagram() : nullptr;
}

void MateTakedAnlyzWidgetMag::onRestoreArea(muint32 distance, muint32 pixelSize, muint32 focusDistance)
{
    TakedMaterial* material = m_materialModel ? m_materialModel->getTakedMaterial() : nullptr;
    // The cast of a null pointer is null too, so the one test of ir covers a missing model, an
    // empty model and a picture without radiometric data.
    auto* ir = dynamic_cast<IRTakedMaterial*>(material);
    if (!m_analyzControl || !ir)
        return;
    ObjectAreaParam area;
    // Only the low byte is kept: 300 becomes 44.
    area.pixelPitch = pixelSize % 256;
    // Single precision, as the panel computes it: the lengths come in 1/8192.
    area.focalLength = uint32_t(float(focusDistance) / 8192.0f * 64.0f);
    // The result is cut to a whole number, not rounded. A distance of 12288 is 1.5 and gives 768;
    // by the same steps a focusDistance of 4096 is 0.5 and gives 32 as focal length.
    area.objectDistance = uint32_t(float(uint32_t(distance)) / 8192.0f * 512.0f);
    // The area goes into the picture before the update, because updateRuleAboutAreaMeasure gets
    // the picture alone and no values.
    ir->setObjectAreaParam(area);
    ir->setModified();
    handOverCopy(m_analyzControl->updateRuleAboutAreaMeasure(ir), 5);
}

void MateTakedAnlyzWidgetMag::onRestoreBase(float envTemp, float humidity)
{
    TakedMaterial* material = m_paramModel ? m_paramModel->getTakedMaterial() : nullptr;
    if (!m_analyzControl || !material)
        return;
    GlobalTempParam global = m_paramModel->getGlobalTempParam();
    // For other kinds global stays as the model gave it, and the recalculation below still runs
    // with those unchanged values.
    if (radiometricKind(material)) {
        global.ambientTemp = envTemp;
        global.humidity = humidity;
        m_paramModel->setGlobalTempParam(global);
    }
    handOverCopy(m_analyzControl->setGlobalTempParam(global, material), 4);
}

void MateTakedAnlyzWidgetMag::onRestoreIR(muint32 transmittance, mint32 opticalTemp)
{
    TakedMaterial* material = m_paramModel ? m_paramModel->getTakedMaterial() : nullptr;
    MaterialCapability capability;
    if (!m_analyzControl || !material)
        return;
    material->getCapability(capability); // the answer tells about a voice remark only
    // Without radiometric capability nothing is stored or recalculated, unlike onRestoreBase,
    // which recalculates for every material.
    if (!capability.byRadiometric)
        return;
    GlobalTempParam global = m_paramModel->getGlobalTempParam();
    if (radiometricKind(material)) {
        global.deviceValue1 = int32_t(transmittance);
        global.deviceValue2 = opticalTemp;
        m_paramModel->setGlobalTempParam(global);
    }
    handOverCopy(m_analyzControl->setGlobalTempParam(global, material), 4);
}

void MateTakedAnlyzWidgetMag::onRestoreRule(float emissivity, float distance, float reflectedTemp, int alarmType,
                                            float threshold)
{
    TakedMaterial* material = m_paramModel ? m_paramModel->getTakedMaterial() : nullptr;
    if (!m_analyzControl || !material)
        return;
    const uint32_t ruleId = selectedRuleId();
    RuleInfo rule;
    // The rule is read first and five fields are replaced, so its remaining fields keep their
    // stored values. An id the model does not know, such as when no rule is selected, ends the
    // restore here.
    if (!m_paramModel->getRuleParam(rule, ruleId))
        return;
    rule.fEmissivity = emissivity;
    rule.fDistance = distance;
    rule.fReflectedTemp = reflectedTemp;
    rule.iAlarmType = alarmType;
    rule.fAlarmThreshold = threshold;
    // The model must hold the new values before updateRule, which is told only the id.
    m_paramModel->setRuleParam(ruleId, rule);
    handOverCopy(m_analyzControl->updateRule(material, ruleId), 5);
}

void MateTakedAnlyzWidgetMag::onRotatePic()
{
    InfraredDiagram* view = pictureView();
    if (view)
        view->clearMeasureItems();
    if (!m_paramModel)
        return;
    // The turn adds to the stored angle, so 90 becomes 180. The sum is not wrapped here: 270 is
    // passed on as 360.
    const float angle = m_paramModel->getRotation() + 90.0f;
    if (!m_paramModel->setRotation(angle))
        return;
    // The rules go only after the model has accepted the angle; a refused turn returns above and
    // keeps them, though the measure items are already cleared by then.
    m_paramModel->clearAllRules();
    if (!m_analyzControl)
        return;
    TakedMaterial* material = m_paramModel->getTakedMaterial();
    const OndraSDK::mResolution size = m_analyzControl->getDisplayResolution(material);
    m_materialModel->setTakedMaterial(material, 6, nullptr);
    if (view && view->scene()) {
        view->rotateAndFit(angle);
        view->scene()->fitSceneRect(angle, size.width, size.height);
    }
}

void MateTakedAnlyzWidgetMag::onZoomControlSliderChanged(double scale)
{
    InfraredDiagram* view = pictureView();
    if (!view)
        return;
    // The zoom comes first, since the pen widths are then updated for the new scale.
    view->setZoom(scale);
    if (view->scene())
        view->scene()->updateItemPenWidths();
}

void MateTakedAnlyzWidgetMag::onWorkWidgetZoomChanged(double scale)
{
    ZoomControlSlider* zoom = m_toolBar ? m_toolBar->zoomSlider() : nullptr;
    if (!zoom)
        return;
    // The zoom widget's own signals are blocked while its inner slider moves, so following the
    // view is not announced as a zoom chosen by the user.
    const QSignalBlocker blocker(zoom);
    zoom->slider()->setValue(zoom->scaleToSliderValue(scale));
}

void MateTakedAnlyzWidgetMag::onZoomControlSliderClicked()
{
    InfraredDiagram* view = pictureView();
    if (view && view->scene()) {
        view->fitPicture();
        view->scene()->updateItemPenWidths();
    }
    ZoomControlSlider* zoom = m_toolBar ? m_toolBar->zoomSlider() : nullptr;
    if (!zoom)
        return;
    const QSignalBlocker blocker(zoom);
    // The slider is put at a fixed position instead of one worked out by scaleToSliderValue, and
    // it moves even when there is no picture view to fit.
    zoom->slider()->setValue(5000);
}

} // namespace Tarvik
