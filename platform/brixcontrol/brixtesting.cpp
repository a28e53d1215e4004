#include "platform/brixcontrol/brixtesting.h"

#include "platform/brixcontrol/brixdialogs.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace BrixControl {
namespace Testing {

namespace {

struct State
{
    Answerer answerer;
    std::vector<ModalCall> calls;
    std::vector<ToolTipCall> toolTips;
    std::vector<MessageCall> messages;
    std::vector<quint64> messageEntries; // the number of each entry of messages
    quint64 lastMessageEntry = 0;
    bool recordAlways = false;
    bool recording() const { return answerer || recordAlways; }
};

QMutex& stateMutex()
{
    static QMutex mutex;
    return mutex;
}

State& state()
{
    static State instance;
    return instance;
}

// Runs the click and answers the dialog's result; a dialog still open after the click has
// refused it and is rejected.
int clickAndSettle(QDialog* dialog, QPushButton* button)
{
    if (!dialog)
        return 0;
    QPointer<QDialog> guard(dialog);
    if (button && button->isVisible() && button->isEnabled())
        button->click();
    if (!guard)
        return 0;
    if (dialog->isVisible()) {
        setAnswerText(QStringLiteral("refused"));
        dialog->reject();
    }
    return dialog->result();
}

} // namespace

void setModalAnswerer(Answerer answerer)
{
    QMutexLocker lock(&stateMutex());
    state().answerer = std::move(answerer);
}

void clearModalAnswerer()
{
    setModalAnswerer({});
}

bool hasModalAnswerer()
{
    QMutexLocker lock(&stateMutex());
    return static_cast<bool>(state().answerer);
}

ScopedModalAnswerer::ScopedModalAnswerer(Answerer answerer)
{
    QMutexLocker lock(&stateMutex());
    m_previous = std::move(state().answerer);
    state().answerer = std::move(answerer);
}

ScopedModalAnswerer::~ScopedModalAnswerer()
{
    QMutexLocker lock(&stateMutex());
    state().answerer = std::move(m_previous);
}

Answerer accept()
{
    return [](QDialog* dialog, const ModalCall&) {
        if (!dialog)
            return 1;
        QPointer<QDialog> guard(dialog);
        dialog->accept();
        if (!guard)
            return 1;
        if (dialog->isVisible()) {
            setAnswerText(QStringLiteral("refused"));
            dialog->reject();
        }
        return dialog->result();
    };
}

Answerer reject()
{
    return [](QDialog* dialog, const ModalCall&) {
        if (dialog)
            dialog->reject();
        return 0;
    };
}

Answerer clickConfirm()
{
    return [](QDialog* dialog, const ModalCall&) {
        auto* withBottom = qobject_cast<CBaseDialogWithBottom*>(dialog);
        return clickAndSettle(dialog, withBottom ? withBottom->GetConfirmBtn() : nullptr);
    };
}

Answerer clickCustom(int index)
{
    return [index](QDialog* dialog, const ModalCall&) {
        auto* withBottom = qobject_cast<CBaseDialogWithBottom*>(dialog);
        return clickAndSettle(dialog, withBottom ? withBottom->GetNewCustomBtn(index) : nullptr);
    };
}

Answerer chooseFolder(const QString& folder)
{
    return [folder](QDialog* dialog, const ModalCall&) {
        setAnswerText(folder);
        if (dialog)
            dialog->accept();
        return 1;
    };
}

Answerer chooseFile(const QString& path)
{
    return chooseFolder(path);
}

void installStrictAnswerer(std::function<void(const std::string&)> fail)
{
    setModalAnswerer([fail](QDialog* dialog, const ModalCall& call) {
        const QString message = QStringLiteral("Unexpected modal window: class %1, title \"%2\", text \"%3\"")
                                    .arg(call.className, call.title, call.text);
        if (fail)
            fail(message.toStdString());
        else
            qWarning("%s", qPrintable(message));
        setAnswerText(QStringLiteral("unexpected"));
        if (dialog)
            dialog->reject();
        return 0;
    });
}

void setAnswerText(const QString& text)
{
    QMutexLocker lock(&stateMutex());
    if (!state().calls.empty())
        state().calls.back().answer = text;
}

std::vector<ModalCall> modalCalls()
{
    QMutexLocker lock(&stateMutex());
    return state().calls;
}

void clearModalCalls()
{
    QMutexLocker lock(&stateMutex());
    state().calls.clear();
}

namespace {

struct PopupWaiter
{
    std::function<QAction*(QMenu*)> choose;
    QDeadlineTimer deadline{10000};
};

void answerPopup(const std::shared_ptr<PopupWaiter>& waiter)
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
        if (!waiter->deadline.hasExpired())
            QTimer::singleShot(5, [waiter] { answerPopup(waiter); });
        return;
    }
    QPointer<QMenu> guard(menu);
    QAction* action = waiter->choose ? waiter->choose(menu) : nullptr;
    if (guard && action && action->isVisible() && action->isEnabled() && menu->actions().contains(action)) {
        // Through the menu's own activation, so that exec returns the action.
        menu->setActiveAction(action);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(menu, &press);
    }
    if (guard && menu->isVisible())
        menu->close();
}

} // namespace

void expectPopup(std::function<QAction*(QMenu*)> choose)
{
    auto waiter = std::make_shared<PopupWaiter>();
    waiter->choose = std::move(choose);
    QTimer::singleShot(0, [waiter] { answerPopup(waiter); });
}

void recordLogs(bool always)
{
    QMutexLocker lock(&stateMutex());
    state().recordAlways = always;
}

std::vector<ToolTipCall> toolTipCalls()
{
    QMutexLocker lock(&stateMutex());
    return state().toolTips;
}

std::vector<MessageCall> messageCalls()
{
    QMutexLocker lock(&stateMutex());
    return state().messages;
}

void clearLogs()
{
    QMutexLocker lock(&stateMutex());
    state().calls.clear();
    state().toolTips.clear();
    state().messages.clear();
    state().messageEntries.clear();
}

namespace Internal {

bool answer(QDialog* dialog, ModalCall call, int* result)
{
    Answerer answerer;
    {
        QMutexLocker lock(&stateMutex());
        answerer = state().answerer;
        if (!answerer)
            return false;
        state().calls.push_back(std::move(call));
    }
    const ModalCall recorded = modalCalls().back();
    const int answerValue = answerer(dialog, recorded);
    if (result)
        *result = answerValue;
    return true;
}

// The logs record only while a test answers (or asked for them): the running program shows
// notices and tips for as long as it lives.
void logToolTip(const ToolTipCall& call)
{
    QMutexLocker lock(&stateMutex());
    if (state().recording())
        state().toolTips.push_back(call);
}

quint64 logMessage(int state, const QString& text)
{
    QMutexLocker lock(&stateMutex());
    State& log = Testing::state();
    if (!log.recording())
        return 0;
    log.messages.push_back({state, text});
    log.messageEntries.push_back(++log.lastMessageEntry);
    return log.lastMessageEntry;
}

void restateMessage(quint64 entry, int state)
{
    QMutexLocker lock(&stateMutex());
    State& log = Testing::state();
    for (std::size_t i = log.messageEntries.size(); i-- > 0;) {
        if (log.messageEntries[i] == entry) {
            log.messages[i].state = state;
            return;
        }
    }
}

} // namespace Internal

} // namespace Testing
} // namespace BrixControl
