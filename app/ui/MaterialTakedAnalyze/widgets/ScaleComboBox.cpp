/*
 * Joins a line edit, a drop button and a zoom slider popup into one control. A click on the button
 * toggles the popup through the DropDownPopup, and a text signalled by the slider lands in the
 * line edit. Text set from outside goes to the line edit and its tool tip alone and does not move
 * the slider.
 */
#include "app/ui/MaterialTakedAnalyze/widgets/ScaleComboBox.h"

#include "app/ui/MaterialTakedAnalyze/widgets/AnalysisWidgetResources.h"
#include "app/ui/MaterialTakedAnalyze/widgets/DropDownPopup.h"
#include "app/ui/MaterialTakedAnalyze/zoomcontrolslider.h"
#include "platform/brixcontrol/brixcontrols.h"

namespace Tarvik {

ScaleComboBox::ScaleComboBox(QWidget* parent) : QWidget(parent)
{
    ensureAnalysisWidgetResources();
    const DropDownFace face = buildDropDownFace(this, QStringLiteral("m_pToolButtonShow"));
    m_lineEdit = face.lineEdit;
    m_dropButton = face.button;
    m_lineEdit->setText(QStringLiteral("100%"));
    // Placed once from the line edit's size now.
    m_dropButton->setGeometry(m_lineEdit->width() - 30, 4, 24, m_lineEdit->height() - 8);

    m_popup = new ZoomControlSlider(this);
    m_popup->setObjectName(QStringLiteral("ZoomControlSlider"));
    // The slider stays a child of the control, but Qt::Tool makes it a window of its own, so it
    // can reach beyond the control's edges.
    m_popup->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    m_popup->initStyle();
    m_popup->setMaxScale(4.0);
    m_popup->hide();

    // Built last, as it is handed the line edit, the button and the popup.
    m_dropDown = new DropDownPopup(this, m_lineEdit, m_dropButton, m_popup, false, this);
    m_dropDown->setIcons(QIcon(QStringLiteral(":/Editor/Button/Images/Button/common_angle_down_sm.svg")),
                         QIcon(QStringLiteral(":/Editor/Button/Images/Button/common_angle_up_sm.svg")));

    connect(m_dropButton, &QToolButton::clicked, this, &ScaleComboBox::onToolBtnClicked);
    connect(m_popup, &ZoomControlSlider::signalTextChanged, this, &ScaleComboBox::onUpdateValue);
}

ScaleComboBox::~ScaleComboBox()
{
    // The filter goes before the popup it watches.
    delete m_dropDown;
}

void ScaleComboBox::setText(const QString& text)
{
    m_lineEdit->setText(text);
    m_lineEdit->setToolTip(text);
}

QString ScaleComboBox::text() const
{
    return m_lineEdit->text();
}

void ScaleComboBox::onToolBtnClicked()
{
    m_dropDown->toggle();
}

void ScaleComboBox::onUpdateValue(QString qstrVal)
{
    m_lineEdit->setText(qstrVal);
}

} // namespace Tarvik
