/*
 * Adds a range chooser to the base status bar and turns the user's choice into a signal carrying
 * the entry's integer data. initRangeControls has to run before the chooser exists; until then the
 * clearing paths skip it. A unit change or a newly initialised parameter model empties the box
 * while a camera is current, so it has to be filled again afterwards.
 */
#include "app/ui/uvcAnalyze/uvcanalyzestatusbar.h"

#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/doublesliderruler.h"
#include "app/ui/MaterialTakedAnalyze/hintlabel.h"
#include "app/ui/uvcAnalyze/uvctakedmaterialmodel.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace Tarvik {

UvcAnalyzeStatusBar::UvcAnalyzeStatusBar(QWidget* parent) : StatusBar(parent)
{
    setObjectName(QStringLiteral("UvcAnalyzeStatusBar"));
}

UvcAnalyzeStatusBar::~UvcAnalyzeStatusBar() = default;

void UvcAnalyzeStatusBar::initRangeControls()
{
    if (m_pComboBox)
        return;
    initAgcControls();
    // The range ruler with its automatic-limit switches.
    slider()->enableAutoSwitch();
    auto* row = qobject_cast<QHBoxLayout*>(layout());
    const int at = row ? row->indexOf(agcModeButton()) : -1;

    m_line = new QFrame(this);
    m_line->setObjectName(QStringLiteral("pVLine"));
    m_line->setFrameShape(QFrame::VLine);
    m_line->setFrameShadow(QFrame::Sunken);
    m_line->setLineWidth(1);
    m_line->setFixedSize(1, 32);

    m_pComboBox = new BrixControl::CComboBox(this);
    m_pComboBox->setObjectName(QStringLiteral("m_pComboBox"));
    m_pComboBox->setMinimumWidth(160);
    if (row && at >= 0) {
        // Both widgets go in at the same index, so the later one ends up in front: with the AGC
        // button at 3, the line takes 3, then the box takes 3 and pushes the line to 4 and the
        // button to 5.
        row->insertWidget(at, m_line);
        row->insertWidget(at, m_pComboBox);
    }
    // activated fires for a user's choice but not for clear or setCurrentIndex, so refilling the
    // box from code requests no range.
    connect(m_pComboBox, QOverload<int>::of(&QComboBox::activated), this, &UvcAnalyzeStatusBar::onTempRangeChanged);
}

void UvcAnalyzeStatusBar::resetRangeControls()
{
    deviceModelLabel()->hide();
    hintLabel()->hide();
    if (m_pComboBox)
        m_pComboBox->clear();
}

void UvcAnalyzeStatusBar::setMainTakedMaterialModel(UvcTakedMaterialModel* model)
{
    if (!model)
        return;
    StatusBar::setMainTakedMaterialModel(model);
    m_liveModel = model;
}

void UvcAnalyzeStatusBar::setParamSettingModel(ParamSettingModel* model)
{
    if (!model)
        return;
    StatusBar::setParamSettingModel(model);
    connect(model, &ParamSettingModel::signalModelInited, this, &UvcAnalyzeStatusBar::onParamSettingModelInited);
}

void UvcAnalyzeStatusBar::clearRangesOfCamera()
{
    // With no current camera the entries are left as they are.
    if (m_liveModel && m_liveModel->currentDevice() && m_pComboBox)
        m_pComboBox->clear();
}

void UvcAnalyzeStatusBar::onUpdateTempUnit()
{
    clearRangesOfCamera();
}

void UvcAnalyzeStatusBar::onParamSettingModelInited()
{
    clearRangesOfCamera();
}

void UvcAnalyzeStatusBar::onTempRangeChanged(int index)
{
    if (!m_pComboBox || index < 0 || index >= m_pComboBox->count())
        return;
    emit signalChangeTempRange(m_pComboBox->itemData(index).toInt());
}

} // namespace Tarvik
