#include "app/ui/mainframe/dockheader.h"

#include "platform/brixcontrol/brixcontrols.h"

#include <QAbstractButton>
#include <QDebug>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QState>
#include <QTimer>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initMainframeResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(mainframe);
        return true;
    }();
    Q_UNUSED(done);
}

namespace Tarvik {

DockPosTransition::DockPosTransition(int position, QState* source) : QAbstractTransition(source), m_position(position)
{
}

void DockPosTransition::onTransition(QEvent*) {}

bool DockPosTransition::eventTest(QEvent* event)
{
    return event && event->type() == DockAreaEvent::kType &&
           static_cast<DockAreaEvent*>(event)->position() == m_position;
}

DockHeader::DockHeader(QDockWidget* dock, Qt::WindowFlags flags) : QWidget(dock, flags)
{
    initMainframeResources();
    // The form.
    setObjectName(QStringLiteral("DockHeader"));
    resize(555, 107);
    setMouseTracking(true);
    setAutoFillBackground(true);
    setWindowTitle(QStringLiteral("Form"));
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_marginLabel = new QLabel(this);
    m_marginLabel->setObjectName(QStringLiteral("marginLabel"));
    m_marginLabel->setMinimumSize(10, 0);
    m_marginLabel->setMaximumSize(10, 16777215);
    layout->addWidget(m_marginLabel);
    m_titleLabel = new BrixControl::CLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setMinimumSize(10, 0);
    m_titleLabel->setMaximumSize(16777215, 16777215);
    layout->addWidget(m_titleLabel);
    m_rightMarginLabel = new QLabel(this);
    m_rightMarginLabel->setObjectName(QStringLiteral("rightMarginLabel"));
    m_rightMarginLabel->setMinimumSize(10, 0);
    m_rightMarginLabel->setMaximumSize(10, 16777215);
    layout->addWidget(m_rightMarginLabel);
    m_hideBtn = new BrixControl::CIconPushButton(this);
    m_hideBtn->setObjectName(QStringLiteral("hideBtn"));
    m_hideBtn->setFixedSize(32, 32);
    m_hideBtn->setNormalIcon(QStringLiteral(":/Editor/Button/Images/Button/common_close_sm.svg"));
    layout->addWidget(m_hideBtn);
    QMetaObject::connectSlotsByName(this);

    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(31, 36, 44, 255));
    setPalette(palette);
    m_titleLabel->setText(dock ? dock->windowTitle() : QString());
    if (dock)
        connect(dock, SIGNAL(topLevelChanged(bool)), this, SLOT(onTopLevelChanged(bool)));
    connect(&m_machine, &QStateMachine::stopped, this, [this] { emit manualStoped(); });
    if (dock)
        dock->setTitleBarWidget(this);
}

DockHeader::~DockHeader()
{
    disconnect(m_restartLink);
    // The machine (a member) goes before the header's widgets: nothing of it may call back.
    QObject::disconnect(&m_machine, nullptr, this, nullptr);
    for (QState* state : {m_hiddenState, m_floatingState, m_dockedState})
        if (state)
            QObject::disconnect(state, nullptr, this, nullptr);
    // The states belong to the machine (addState adopts them) and go with it.
}

QDockWidget* DockHeader::dock() const
{
    return qobject_cast<QDockWidget*>(parent());
}

void DockHeader::connectBuddy()
{
    if (m_buddy)
        connect(m_buddy, SIGNAL(toggled(bool)), this, SLOT(onBuddyBtnToggled(bool)), Qt::UniqueConnection);
}

void DockHeader::buildStates()
{
    if (m_hiddenState)
        return;
    m_hiddenState = new QState;
    m_floatingState = new QState;
    m_dockedState = new QState;
    connect(m_hiddenState, SIGNAL(entered()), this, SLOT(onDOCKHideEntered()));
    connect(m_floatingState, SIGNAL(entered()), this, SLOT(onDOCKShowFloatEntered()));
    connect(m_dockedState, SIGNAL(entered()), this, SLOT(onDOCKShowUnfloatEntered()));
    const auto position = [](QState* from, int pos, QState* to) {
        auto* transition = new DockPosTransition(pos, from);
        transition->setTargetState(to);
    };
    position(m_hiddenState, DockDocked, m_dockedState);
    position(m_hiddenState, DockFloating, m_floatingState);
    m_dockedState->addTransition(m_hideBtn, &QAbstractButton::clicked, m_hiddenState);
    position(m_dockedState, DockHidden, m_hiddenState);
    position(m_dockedState, DockFloating, m_floatingState);
    m_floatingState->addTransition(m_hideBtn, &QAbstractButton::clicked, m_hiddenState);
    position(m_floatingState, DockHidden, m_hiddenState);
    position(m_floatingState, DockDocked, m_dockedState);
    m_machine.addState(m_hiddenState);
    m_machine.addState(m_floatingState);
    m_machine.addState(m_dockedState);
}

bool DockHeader::startStateMachine()
{
    if (!dock() || !m_buddy) {
        qCritical() << "parent or buddy btn is nullptr!!";
        return false;
    }
    buildStates();
    if (m_machine.isRunning()) {
        // A running machine ignores a start: restart it once the stop has been handled.
        if (!m_restartLink) {
            m_restartLink = connect(&m_machine, &QStateMachine::stopped, this, [this] {
                disconnect(m_restartLink);
                m_restartLink = {};
                startInCurrentState();
            });
        }
        m_machine.stop();
        return true;
    }
    startInCurrentState();
    return true;
}

void DockHeader::startInCurrentState()
{
    QDockWidget* d = dock();
    if (!d)
        return;
    const bool visible = d->isVisibleTo(d->parentWidget());
    QState* initial = !visible ? m_hiddenState : d->isFloating() ? m_floatingState : m_dockedState;
    m_machine.setInitialState(initial);
    m_machine.start();
}

void DockHeader::stopStateMachine()
{
    disconnect(m_restartLink);
    m_restartLink = {};
    if (m_machine.isRunning())
        m_machine.stop();
}

void DockHeader::clickBuddyLater()
{
    QTimer::singleShot(0, this, [this] {
        if (m_buddy)
            m_buddy->click();
        QTimer::singleShot(0, this, [this] {
            if (m_buddy)
                m_buddy->click();
        });
    });
}

int DockHeader::currentPosition() const
{
    const QSet<QAbstractState*> states = m_machine.configuration();
    if (m_dockedState && states.contains(m_dockedState))
        return DockDocked;
    if (m_floatingState && states.contains(m_floatingState))
        return DockFloating;
    if (m_hiddenState && states.contains(m_hiddenState))
        return DockHidden;
    return -1;
}

void DockHeader::onWindowTitleChanged(const QString& title)
{
    m_titleLabel->setText(title);
}

void DockHeader::onTopLevelChanged(bool topLevel)
{
    if (m_machine.isRunning())
        m_machine.postEvent(new DockAreaEvent(topLevel ? DockFloating : DockDocked));
}

void DockHeader::onBuddyBtnToggled(bool checked)
{
    if (dock() && m_machine.isRunning())
        m_machine.postEvent(new DockAreaEvent(checked ? DockDocked : DockHidden));
}

void DockHeader::setBuddyChecked(bool checked)
{
    if (!m_buddy)
        return;
    const QSignalBlocker blocker(m_buddy.data());
    m_buddy->setChecked(checked);
}

void DockHeader::onDOCKShowFloatEntered()
{
    qDebug() << "dock enter show floating unstick.";
    QDockWidget* d = dock();
    if (!d)
        return;
    d->show();
    if (!d->isFloating())
        d->setFloating(true);
    setBuddyChecked(true);
}

void DockHeader::onDOCKShowUnfloatEntered()
{
    QDockWidget* d = dock();
    if (!d)
        return;
    d->show();
    if (d->isFloating())
        d->setFloating(false);
    d->raise();
    setBuddyChecked(true);
}

void DockHeader::onDOCKHideEntered()
{
    QDockWidget* d = dock();
    if (!d)
        return;
    d->hide();
    setBuddyChecked(false);
    emit signalResetDockerWidget();
}

void DockHeader::onStopStateMachine()
{
    emit manualStoped();
}

} // namespace Tarvik
