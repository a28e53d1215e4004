#include "app/ui/settings/agctemprangesettingwidget.h"

#include "app/ui/settings/agctemprangesettingitem.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QVBoxLayout>

namespace Tarvik {

namespace {
QString agcFormText(const char* key)
{
    return QCoreApplication::translate("AGCTempRangeSettingWidget", key);
}
} // namespace

AGCTempRangeSettingWidget::AGCTempRangeSettingWidget(AGCTempRangeSettingItem* item)
    : ISettingWidget(item), m_rangeItem(item)
{
    setObjectName(QStringLiteral("AGCTempRangeSettingWidget"));
    QFrame* area = settingArea();
    area->resize(400, 300);
    area->setWindowTitle(agcFormText("AGCTempRangeSettingWidget"));
    auto* layout = new QVBoxLayout(area);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(16);
    int left = 0, top = 0, right = 0, bottom = 0;
    layout->getContentsMargins(&left, &top, &right, &bottom);
    layout->setContentsMargins(24, top, right, bottom);
    auto* label = new BrixControl::CLabel(area);
    label->setObjectName(QStringLiteral("label"));
    label->setText(agcFormText("Please choose Levy AName"));
    layout->addWidget(label);
    auto* camera = new BrixControl::CRadioButton(area);
    camera->setObjectName(QStringLiteral("pCameraTempBtn"));
    camera->setText(agcFormText("CameraTemperatureRanXwElspcM"));
    layout->addWidget(camera);
    auto* target = new BrixControl::CRadioButton(area);
    target->setObjectName(QStringLiteral("pTargetTempBtn"));
    target->setText(agcFormText("TargetHighAndLowTempVMXAkkZx"));
    layout->addWidget(target);
    layout->addItem(new QSpacerItem(20, 187, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_cameraBtn = camera;
    m_targetBtn = target;

    m_group = new QButtonGroup(this);
    m_group->addButton(camera);
    m_group->addButton(target);
    connect(m_group, QOverload<QAbstractButton*, bool>::of(&QButtonGroup::buttonToggled), this, &AGCTempRangeSettingWidget::onTempRangeSwitch);
}

bool AGCTempRangeSettingWidget::loadValues()
{
    if (!m_rangeItem)
        return false;
    const int value = m_rangeItem->tempRangeRelev();
    if (value == 0)
        m_cameraBtn->setChecked(true);
    else if (value == 1)
        m_targetBtn->setChecked(true);
    return true;
}

void AGCTempRangeSettingWidget::onTempRangeSwitch(QAbstractButton* button, bool checked)
{
    Q_UNUSED(checked);
    if (!m_rangeItem)
        return;
    if (button == m_cameraBtn)
        m_rangeItem->setTempRangeRelev(0);
    else if (button == m_targetBtn)
        m_rangeItem->setTempRangeRelev(1);
}

} // namespace Tarvik
