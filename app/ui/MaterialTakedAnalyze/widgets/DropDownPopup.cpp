/*
 * Lays out the line edit and button of a drop-down control and drives its popup from one
 * application-wide event filter. Presses and application events lead to toggle() or a plain hide,
 * and the popup's own show and hide events refresh the icon, so it stays right however the popup
 * was closed. The widgets are held as guarded pointers, because the helper owns none of them and
 * they may be destroyed first.
 */
#include "app/ui/MaterialTakedAnalyze/widgets/DropDownPopup.h"

#include "platform/brixcontrol/brixcontrols.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>

namespace Tarvik {

DropDownFace buildDropDownFace(QWidget* control, const QString& buttonName)
{
    auto* layout = new QHBoxLayout(control);
    layout->setContentsMargins(0, 0, 0, 0);
    DropDownFace face;
    face.lineEdit = new BrixControl::CLineEdit(control);
    face.lineEdit->setObjectName(QStringLiteral("ComboBoxView_LineEdit"));
    face.lineEdit->setReadOnly(true);
    layout->addWidget(face.lineEdit);
    face.button = new BrixControl::CToolButton(face.lineEdit);
    face.button->setObjectName(buttonName);
    face.button->setAutoRaise(true);
    face.button->setIconSize(QSize(24, 24));
    return face;
}

DropDownPopup::DropDownPopup(QWidget* control, QLineEdit* lineEdit, QAbstractButton* dropButton, QWidget* popup,
                             bool enabledOnly, QObject* parent)
    : QObject(parent), m_control(control), m_lineEdit(lineEdit), m_dropButton(dropButton), m_popup(popup),
      m_enabledOnly(enabledOnly)
{
    qApp->installEventFilter(this);
}

DropDownPopup::~DropDownPopup()
{
    // qApp is null once the application object has gone, for instance during static destruction.
    if (qApp)
        qApp->removeEventFilter(this);
}

void DropDownPopup::setIcons(const QIcon& closed, const QIcon& open)
{
    m_closed = closed;
    m_open = open;
    updateIcon();
}

QPoint DropDownPopup::popupPosition() const
{
    if (!m_control || !m_popup)
        return {};
    // rect().bottomRight() is the last pixel inside the control: a 200 x 30 control at global
    // (100, 50) gives (299, 79), and a popup 150 wide goes to (149, 84).
    const QPoint corner = m_control->mapToGlobal(m_control->rect().bottomRight());
    return corner + QPoint(-m_popup->width(), 5);
}

void DropDownPopup::toggle()
{
    if (!m_popup)
        return;
    m_popup->move(popupPosition());
    m_popup->setVisible(m_popup->isHidden());
    updateIcon();
}

void DropDownPopup::updateIcon()
{
    if (m_dropButton && m_popup)
        m_dropButton->setIcon(m_popup->isVisible() ? m_open : m_closed);
}

// The button must count as part of the control: a press that hid the popup would be followed by
// the click's toggle(), which would open it again.
bool DropDownPopup::pressHitsControl(const QPoint& globalPos) const
{
    for (const QWidget* widget : {static_cast<const QWidget*>(m_dropButton.data()),
                                  static_cast<const QWidget*>(m_lineEdit.data())}) {
        if (widget && QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).contains(globalPos))
            return true;
    }
    return false;
}

bool DropDownPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_control || !m_popup)
        return false;
    const QEvent::Type type = event->type();
    // Handled before the enabledOnly test, so the icon is updated even when the popup closes while
    // the control is disabled.
    if (watched == m_popup && (type == QEvent::Show || type == QEvent::Hide)) {
        updateIcon();
        return false;
    }
    if (m_enabledOnly && !m_control->isEnabled())
        return false;
    if (type == QEvent::MouseButtonPress) {
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPos();
        if (watched == m_lineEdit) {
            toggle();
            return false;
        }
        // A press reaches the application several times (window, then widget and its
        // parents): only widgets count, and only while the popup is open.
        if (m_popup->isVisible() && watched->isWidgetType() && !m_popup->geometry().contains(global) &&
            !pressHitsControl(global))
            m_popup->hide();
    } else if (type == QEvent::NonClientAreaMouseButtonPress || type == QEvent::ApplicationActivate) {
        if (m_popup->isVisible())
            m_popup->hide();
    }
    return false;
}

} // namespace Tarvik
