/*
 * Shows the current mode's name in a line edit and leaves the choice itself to a tile popup. A
 * click on a tile comes back through onShowModeSelect, which writes the name and reports the mode;
 * the popup's other signals are passed on unchanged. The popup holds the current mode, so the
 * getter and setters here work through it.
 */
#include "app/ui/MaterialTakedAnalyze/widgets/ShowModeComboBox.h"

#include "app/ui/MaterialTakedAnalyze/widgets/AnalysisWidgetResources.h"
#include "app/ui/MaterialTakedAnalyze/widgets/DropDownPopup.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ShowModeSelectWidget.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QHBoxLayout>

namespace Tarvik {

ShowModeComboBox::ShowModeComboBox(QWidget* parent) : QWidget(parent)
{
    ensureAnalysisWidgetResources();
    // Registers the type under the name used in the signals, which queued connections need to
    // carry such an argument.
    qRegisterMetaType<mint32>("mint32");
    const DropDownFace face = buildDropDownFace(this, QStringLiteral("m_pToolButtonShow"));
    m_lineEdit = face.lineEdit;
    m_dropButton = face.button;
    // Placed once from the line edit's size now (a new child widget is 100 x 30).
    m_dropButton->setGeometry(m_lineEdit->width() - 10, 4, 24, m_lineEdit->height() - 8);

    m_popup = new ShowModeSelectWidget(parent);
    m_popup->setObjectName(QStringLiteral("m_pShowModelSelectWidget"));
    m_popup->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // 449 less the popup's side margins of 4 leaves about 441 for the list, enough for five tiles
    // of 86 (430) in one row.
    m_popup->resize(449, 217);
    m_popup->hide();

    m_dropDown = new DropDownPopup(this, m_lineEdit, m_dropButton, m_popup, false, this);
    m_dropDown->setIcons(QIcon(QStringLiteral(":/Editor/Button/Images/Button/common_angle_down_sm.svg")),
                         QIcon(QStringLiteral(":/Editor/Button/Images/Button/common_angle_up_sm.svg")));

    connect(m_dropButton, &QToolButton::clicked, this, &ShowModeComboBox::onToolBtnClicked);
    connect(m_popup, &ShowModeSelectWidget::signalShowModeSetting, this, &ShowModeComboBox::onShowModeSelect);
    connect(m_popup, &ShowModeSelectWidget::signalOpticalComponentSetting, this,
            &ShowModeComboBox::signalOpticalComponentSetting);
    connect(m_popup, &ShowModeSelectWidget::signalFuseAlignOpend, this, &ShowModeComboBox::signalFuseAlignOpend);
    connect(m_popup, &ShowModeSelectWidget::signalPipDlgShow, this, &ShowModeComboBox::signalPipDlgShow);
}

ShowModeComboBox::~ShowModeComboBox()
{
    // The popup is a window of its own: it goes with the control.
    delete m_dropDown;
    // Null if the popup's parent has already deleted it, and deleting null does nothing.
    delete m_popup.data();
}

// For a mode without a tile the text goes empty and the option rows hide, while the popup keeps
// its current tile.
void ShowModeComboBox::setShowMode(int mode)
{
    m_popup->selectMode(mode);
    m_popup->showModeRow(mode);
    const QString text = m_popup->modeText(mode);
    m_lineEdit->setText(text);
    m_lineEdit->setToolTip(text);
}

int ShowModeComboBox::showMode() const
{
    return m_popup->showMode();
}

void ShowModeComboBox::setModeEnabled(int mode, bool enabled)
{
    m_popup->setModeEnabled(mode, enabled);
}

void ShowModeComboBox::setMixAlpha(int value)
{
    m_popup->setMixAlpha(value);
}

void ShowModeComboBox::onToolBtnClicked()
{
    m_dropDown->toggle();
}

void ShowModeComboBox::onShowModeSelect(mint32 iShowMode, QString strModeText)
{
    m_lineEdit->setText(strModeText);
    m_lineEdit->setToolTip(strModeText);
    emit signalShowModeChanged(iShowMode);
}

} // namespace Tarvik
