// The translucent page that covers the main window while a long task runs on a worker thread,
// with a ring showing the task's progress. Tasks that arrive while one runs wait in a queue
// and run one after the other behind the same cover; each task has a future of its own.
// A task started with a cancel handler gets a Cancel button under the ring while it runs; a
// click disables the button and runs the handler once on the GUI thread (the task itself
// ends as the handler makes it end).
#pragma once

#include <QFuture>
#include <QFutureInterface>
#include <QFutureWatcher>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace BrixControl {
class CPushButton;
class CRoundProgressBar;
}

namespace Tarvik {

class CoverPage : public QWidget
{
    Q_OBJECT
public:
    explicit CoverPage(QWidget* parent = nullptr);
    // Tasks still waiting are cancelled and never run; a running task finishes on its worker.
    ~CoverPage() override;

    // Starts the task on the program's worker group behind the cover, or queues it while
    // another task runs. The future finishes when the task has ended (or reported more than
    // 100), or is cancelled when the page goes before the task could start.
    QFuture<void> runTask(std::function<void()> task);
    // The same with a cancel handler, offered through the Cancel button while the task runs.
    QFuture<void> runTask(std::function<void()> task, std::function<void()> onCancel);
    // True while a task runs or waits.
    bool isBusy() const;
    // On a task's worker they act on that task's future, elsewhere on the running task's;
    // nothing when that future has finished.
    void reportStarted();
    void reportFinished();
    // Up to 100 sets the progress (values below the current one change nothing); above 100
    // the task counts as finished and the cover goes.
    void setProgress(quint64 progress);
    // Adds delta, capped at 100.
    void addProgress(int delta);
    // The running task's progress; 0 when none runs.
    int progress() const;

    BrixControl::CRoundProgressBar* progressBar() const { return m_progressBar; }
    BrixControl::CPushButton* cancelButton() const { return m_cancelBtn; }
    // Tasks waiting behind the running one (tests).
    int queuedCount() const { return int(m_queue.size()); }

protected:
    // The page is made with the main frame, before start-up installs the program's texts:
    // the button takes its text again when they arrive.
    void changeEvent(QEvent* event) override;

private:
    struct Job
    {
        std::shared_ptr<QFutureInterface<void>> future;
        std::function<void()> task;
        std::function<void()> onCancel;
    };
    void setupUi();
    void retranslateUi();
    void start(Job job);
    void onWatcherFinished();
    void onCancelClicked();
    std::shared_ptr<QFutureInterface<void>> target() const;
    // Runs op on the interface a progress call acts on: the calling task's own, else the
    // running task's; nothing when neither is there or it has finished.
    void withTaskFuture(const std::function<void(QFutureInterface<void>&)>& op) const;

    BrixControl::CRoundProgressBar* m_progressBar = nullptr;
    BrixControl::CPushButton* m_cancelBtn = nullptr;
    // The running task's cancel handler; emptied by the first click and at the task's end.
    std::function<void()> m_cancelHandler;
    QFutureWatcher<void> m_watcher;
    mutable std::mutex m_mutex;
    std::shared_ptr<QFutureInterface<void>> m_running; // under m_mutex
    std::deque<Job> m_queue;
    bool m_busy = false;
    quint64 m_generation = 0;
};

} // namespace Tarvik
