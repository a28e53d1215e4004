// The drop-down mechanics shared by the selector controls of the tool bars: a read-only line
// edit with a drop button inside it, and a frameless popup window that hangs below the
// control, right-aligned with it.
//
// Installed as an application-wide event filter, the helper
//  - toggles the popup on a mouse press on the line edit (and on toggle(), which the drop
//    button's click calls), after moving its top-left corner to the control's bottom-right
//    pixel shifted left by the popup's width and down by 5;
//  - while the popup is visible, hides it on a mouse press outside the popup, the drop button
//    and the line edit, on a press in a window's non-client area and on the
//    application-activate event;
//  - puts the open-state icon on the drop button while the popup is shown and the
//    closed-state icon while it is hidden.
// It never consumes an event. With enabledOnly set it does nothing while the control is
// disabled.
#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace BrixControl {
class CLineEdit;
class CToolButton;
} // namespace BrixControl

namespace Tarvik {

// The face of a drop-down control: the read-only line edit "ComboBoxView_LineEdit" filling
// the control (a layout without margins) and the auto-raised drop button inside it with
// 24 x 24 icons, under the given name and still to be placed.
struct DropDownFace
{
    BrixControl::CLineEdit* lineEdit = nullptr;
    BrixControl::CToolButton* button = nullptr;
};
DropDownFace buildDropDownFace(QWidget* control, const QString& buttonName);

class DropDownPopup : public QObject
{
    Q_OBJECT
public:
    DropDownPopup(QWidget* control, QLineEdit* lineEdit, QAbstractButton* dropButton, QWidget* popup,
                  bool enabledOnly, QObject* parent = nullptr);
    ~DropDownPopup() override;

    void setIcons(const QIcon& closed, const QIcon& open);
    QIcon closedIcon() const { return m_closed; }
    QIcon openIcon() const { return m_open; }
    // Where the popup's top-left corner goes (global coordinates).
    QPoint popupPosition() const;
    // Moves the popup below the control and shows it when hidden, hides it when shown.
    void toggle();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool pressHitsControl(const QPoint& globalPos) const;
    void updateIcon();

    QPointer<QWidget> m_control;
    QPointer<QLineEdit> m_lineEdit;
    QPointer<QAbstractButton> m_dropButton;
    QPointer<QWidget> m_popup;
    bool m_enabledOnly = false;
    QIcon m_closed;
    QIcon m_open;
};

} // namespace Tarvik
