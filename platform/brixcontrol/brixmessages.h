// Non-modal notices of the widget library: the notice bar raised over a window, the
// notification panel and the library's own tool tip.
//
// Fixed object names: "NomalMessage" ("MsgIcon", "MsgText", "MsgCloseBtn"),
// "NotificationDlg" ("NoteCloseBtn"), the tool tip window "BrixToolTip".
#pragma once

#include <QFrame>
#include <QPoint>
#include <QTimer>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace BrixControl {

namespace Internal {
// What both notices share: floating over the parent window (a tool window without parent),
// a time-out, and closing by hiding first and reporting last.
class NoticeFrame : public QFrame
{
protected:
    NoticeFrame(QWidget* parent, const char* name);
    // Restarts the time-out (0: none).
    void armTimeOut(int ms);
    // Stops the timer, hides, and calls reportClosed as the very last action (once).
    void closeNotice();
    virtual void reportClosed() = 0;
    void showEvent(QShowEvent* event) override;
    QPushButton* addCloseButton(const char* name);

private:
    QTimer m_timer;
    bool m_closing = false;
};
} // namespace Internal

// A notice over its parent window (a tool window without parent).
//   state: 0 success, 1 warning, 2 failure (other values: success)
// It closes on its close button or after the time-out: it stops its timer, hides itself and
// emits nomalMessageClose as its very last action; the owner deletes it then. It never
// deletes itself.
class CNomalMessage : public Internal::NoticeFrame
{
    Q_OBJECT
public:
    enum State { Success = 0, Warning = 1, Failure = 2 };

    explicit CNomalMessage(QWidget* parent = nullptr);

    void setState(int state);
    int state() const { return m_state; }
    void setMsgText(const QString& text);
    QString msgText() const;
    void setCloseEable(bool enable);
    // Milliseconds until it closes by itself after being shown; 0: never.
    void setTimeOut(int ms);
    void setShadowIsShow(bool show);
    // Puts the top-left corner at the global point.
    void customMove(const QPoint& globalPoint);

signals:
    void nomalMessageClose();
    // A link in the text was clicked (the text's links are not opened by the message).
    void linkActivated(const QString& link);

protected:
    void showEvent(QShowEvent* event) override;
    void reportClosed() override;

private:
    QLabel* m_icon = nullptr;
    QLabel* m_text = nullptr;
    QPushButton* m_closeBtn = nullptr;
    int m_state = Success;
    int m_timeOut = 3000;
    bool m_placed = false;
    quint64 m_retextEntry = 0; // the log entry of a new text set while shown, until a kind follows
};

// A panel of note widgets over its parent window (a tool window without parent). Closes on
// its close button or, with automatic disappearing, after five seconds; it hides itself and
// emits notificationDlgClose as its last action, like CNomalMessage.
class CNotificationDlg : public Internal::NoticeFrame
{
    Q_OBJECT
public:
    explicit CNotificationDlg(QWidget* parent = nullptr);

    // Adds a note below the others (the panel takes ownership).
    void addNoteWidget(QWidget* note);
    void setAutoDisapear(bool automatic);
    void setShadowIsShow(bool show);

signals:
    void notificationDlgClose();

protected:
    void showEvent(QShowEvent* event) override;
    void reportClosed() override;

private:
    QVBoxLayout* m_notes = nullptr;
    bool m_autoDisappear = false;
};

// The library's tool tip: one frameless label window.
//   direction of the widget form: 0 below, 1 above, 2 left, 3 right (other values: below);
//   the int after it is the gap to the widget in pixels.
class CToolTip
{
public:
    // Shows the text at the global point; an empty text hides the tip.
    static void showText(const QPoint& globalPoint, const QString& text, QWidget* widget = nullptr);
    static void showText(const QString& text, QWidget* widget, int direction, int gap);
    static void hideTipImmediately();
    // The tip window while it exists (tests).
    static QWidget* tipWindow();
};

} // namespace BrixControl
