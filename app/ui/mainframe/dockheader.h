// The title bar of a module's dockable panel: the panel's title and a hide button, and a state
// machine that keeps the panel hidden, floating or docked, with the panel's toggle button in
// the tab window's dock bar (its buddy) always agreeing.
#pragma once

#include <QAbstractTransition>
#include <QEvent>
#include <QPointer>
#include <QStateMachine>
#include <QWidget>

class QAbstractButton;
class QDockWidget;
class QLabel;
class QState;

namespace BrixControl {
class CIconPushButton;
class CLabel;
} // namespace BrixControl

namespace Tarvik {

// Positions of a panel.
enum DockPosition { DockDocked = 0, DockFloating = 1, DockHidden = 2 };

// The wanted position of a panel, posted to its header's machine.
class DockAreaEvent : public QEvent
{
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 1);
    explicit DockAreaEvent(int position) : QEvent(kType), m_position(position) {}
    int position() const { return m_position; }

private:
    int m_position;
};

// Fires for a DockAreaEvent of its position.
class DockPosTransition : public QAbstractTransition
{
    Q_OBJECT
public:
    explicit DockPosTransition(int position, QState* source = nullptr);
    int position() const { return m_position; }

public slots:
    void onTransition(QEvent* event) override;

protected:
    bool eventTest(QEvent* event) override;

private:
    int m_position;
};

class DockHeader : public QWidget
{
    Q_OBJECT
public:
    // A child of the dock, installed as its title bar.
    explicit DockHeader(QDockWidget* dock, Qt::WindowFlags flags = {});
    ~DockHeader() override;

    // Connects the buddy's toggled signal (the tab window sets the buddy first).
    void connectBuddy();
    QAbstractButton* buddyButton() const { return m_buddy; }
    void setBuddyButton(QAbstractButton* button) { m_buddy = button; }
    // Builds the states once and (re)starts the machine in the state the panel is in; false
    // without a dock parent or a buddy. A running machine is stopped first and started again
    // once it has stopped.
    bool startStateMachine();
    void stopStateMachine();
    bool isStateMachineRunning() const { return m_machine.isRunning(); }
    // Clicks the buddy on the next event-loop turn and again on the turn after.
    void clickBuddyLater();

    // The entered state (tests): 0 docked, 1 floating, 2 hidden, -1 none.
    int currentPosition() const;

signals:
    void manualStoped();
    void signalShowDockWidgetAreaTip(bool show);
    void signalResetDockerWidget();

public slots:
    void onWindowTitleChanged(const QString& title);
    void onTopLevelChanged(bool topLevel);
    void onBuddyBtnToggled(bool checked);
    void onDOCKShowFloatEntered();
    void onDOCKShowUnfloatEntered();
    void onDOCKHideEntered();
    void onStopStateMachine();

private:
    QDockWidget* dock() const;
    void buildStates();
    void startInCurrentState();
    void setBuddyChecked(bool checked);

    QLabel* m_marginLabel = nullptr;
    BrixControl::CLabel* m_titleLabel = nullptr;
    QLabel* m_rightMarginLabel = nullptr;
    BrixControl::CIconPushButton* m_hideBtn = nullptr;
    QStateMachine m_machine;
    QPointer<QAbstractButton> m_buddy;
    QState* m_hiddenState = nullptr;
    QState* m_floatingState = nullptr;
    QState* m_dockedState = nullptr;
    QMetaObject::Connection m_restartLink;
};

} // namespace Tarvik
