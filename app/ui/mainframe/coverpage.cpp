#include "app/ui/mainframe/coverpage.h"

#include "platform/brixcontrol/brixcontrols.h"
#include "core/app/appcontext.h"
#include "core/app/tserver.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QGridLayout>
#include <QPalette>
#include <QSpacerItem>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

namespace Tarvik {

namespace {

// The future of the cover task running on this thread (null elsewhere).
thread_local QFutureInterface<void>* t_taskFuture = nullptr;

constexpr int kHideDelayMs = 500;

} // namespace

// The page's form: the ring centred between four spacers.
class Ui_CoverPageClass
{
public:
    QGridLayout* gridLayout = nullptr;
    BrixControl::CRoundProgressBar* progressBar = nullptr;
    BrixControl::CPushButton* cancelButton = nullptr;

    void setupUi(QWidget* page)
    {
        if (page->objectName().isEmpty())
            page->setObjectName(QStringLiteral("CoverPageClass"));
        page->resize(592, 601);
        gridLayout = new QGridLayout(page);
        gridLayout->setSpacing(6);
        gridLayout->setContentsMargins(11, 11, 11, 11);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->addItem(new QSpacerItem(20, 155, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
        gridLayout->addItem(new QSpacerItem(150, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
        progressBar = new BrixControl::CRoundProgressBar(page);
        progressBar->setObjectName(QStringLiteral("progressBar"));
        progressBar->setFixedSize(256, 256);
        gridLayout->addWidget(progressBar, 1, 1);
        gridLayout->addItem(new QSpacerItem(150, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
        // Under the ring, shown only while the running task can be cancelled.
        cancelButton = new BrixControl::CPushButton(page);
        cancelButton->setObjectName(QStringLiteral("CoverPageCancelBtn"));
        cancelButton->setMinimumWidth(96);
        cancelButton->hide();
        gridLayout->addWidget(cancelButton, 2, 1, Qt::AlignHCenter | Qt::AlignTop);
        gridLayout->addItem(new QSpacerItem(20, 154, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 1);
        QMetaObject::connectSlotsByName(page);
    }
};

CoverPage::CoverPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CoverPage"));
    setupUi();
    connect(&m_watcher, &QFutureWatcherBase::started, this, [this] { m_progressBar->setPercentage(0); },
            Qt::DirectConnection);
    connect(&m_watcher, &QFutureWatcherBase::progressValueChanged, this,
            [this](int value) { m_progressBar->setPercentage(value); }, Qt::DirectConnection);
    connect(&m_watcher, &QFutureWatcherBase::finished, this, &CoverPage::onWatcherFinished, Qt::DirectConnection);
    connect(m_cancelBtn, &QPushButton::clicked, this, &CoverPage::onCancelClicked);
    QPalette shade = palette();
    shade.setColor(QPalette::Window, QColor(0, 0, 0, 180));
    setPalette(shade);
    setAutoFillBackground(true);
    setWindowModality(Qt::ApplicationModal);
    hide();
}

CoverPage::~CoverPage()
{
    m_watcher.disconnect(this);
    for (Job& job : m_queue) {
        qWarning().noquote() << "[FAIL]" << "a task waiting behind the cover page was cancelled: the window closed.";
        job.future->reportStarted();
        job.future->cancel();
        job.future->reportFinished();
    }
    m_queue.clear();
}

void CoverPage::setupUi()
{
    auto* form = new Ui_CoverPageClass;
    form->setupUi(this);
    m_progressBar = form->progressBar;
    m_cancelBtn = form->cancelButton;
    delete form;
    retranslateUi();
}

void CoverPage::retranslateUi()
{
    m_cancelBtn->setText(QCoreApplication::translate("Tarvik::CoverPage", "CancelButton"));
}

void CoverPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

QFuture<void> CoverPage::runTask(std::function<void()> task)
{
    return runTask(std::move(task), {});
}

QFuture<void> CoverPage::runTask(std::function<void()> task, std::function<void()> onCancel)
{
    Job job{std::make_shared<QFutureInterface<void>>(QFutureInterfaceBase::NoState), std::move(task),
            std::move(onCancel)};
    job.future->setProgressRange(0, 100);
    QFuture<void> future = job.future->future();
    if (m_busy)
        m_queue.push_back(std::move(job));
    else
        start(std::move(job));
    return future;
}

void CoverPage::start(Job job)
{
    m_busy = true;
    ++m_generation;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running = job.future;
    }
    // The worker owns a reference of the future and the task, never the page.
    std::shared_ptr<QFutureInterface<void>> future = job.future;
    m_cancelHandler = std::move(job.onCancel);
    m_cancelBtn->setEnabled(true);
    m_cancelBtn->setVisible(bool(m_cancelHandler));
    auto run = [future, task = std::move(job.task)] {
        t_taskFuture = future.get();
        if (!future->isFinished())
            future->reportStarted();
        try {
            if (task)
                task();
        } catch (...) {
            qWarning().noquote() << "[FAIL]" << "a task behind the cover page ended with an exception.";
        }
        t_taskFuture = nullptr;
        if (!future->isFinished())
            future->reportFinished();
    };
    m_watcher.setFuture(future->future());
    if (parentWidget())
        setFixedSize(parentWidget()->size());
    raise();
    show();
    TServer* app = applicationPointer();
    if (AppContext* context = app ? app->context() : nullptr)
        context->workerPool.enqueue(nullptr, std::move(run));
    else
        QThreadPool::globalInstance()->start(std::move(run));
}

void CoverPage::onWatcherFinished()
{
    m_progressBar->setPercentage(100);
    m_cancelHandler = nullptr;
    m_cancelBtn->hide();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running.reset();
    }
    if (!m_queue.empty()) {
        Job next = std::move(m_queue.front());
        m_queue.pop_front();
        start(std::move(next));
        return;
    }
    m_busy = false;
    const quint64 generation = m_generation;
    QTimer::singleShot(kHideDelayMs, this, [this, generation] {
        if (generation == m_generation && !m_busy)
            hide();
    });
}

void CoverPage::onCancelClicked()
{
    if (!m_cancelHandler)
        return;
    m_cancelBtn->setEnabled(false);
    // Taken before the call: a second click, or a click from inside the handler, finds none.
    std::function<void()> handler = std::move(m_cancelHandler);
    m_cancelHandler = nullptr;
    handler();
}

std::shared_ptr<QFutureInterface<void>> CoverPage::target() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running;
}

void CoverPage::withTaskFuture(const std::function<void(QFutureInterface<void>&)>& op) const
{
    if (QFutureInterface<void>* own = t_taskFuture) {
        if (!own->isFinished())
            op(*own);
        return;
    }
    if (auto running = target())
        if (!running->isFinished())
            op(*running);
}

void CoverPage::reportStarted()
{
    withTaskFuture([](QFutureInterface<void>& future) { future.reportStarted(); });
}

void CoverPage::reportFinished()
{
    withTaskFuture([](QFutureInterface<void>& future) { future.reportFinished(); });
}

void CoverPage::setProgress(quint64 progress)
{
    // Up to 100 the ring's value; above it the task counts as done and the cover goes.
    withTaskFuture([progress](QFutureInterface<void>& future) {
        if (progress <= 100)
            future.setProgressValue(int(progress));
        else
            future.reportFinished();
    });
}

void CoverPage::addProgress(int delta)
{
    withTaskFuture([delta](QFutureInterface<void>& future) {
        future.setProgressValue(qBound(0, future.progressValue() + delta, 100));
    });
}

bool CoverPage::isBusy() const
{
    return m_busy;
}

int CoverPage::progress() const
{
    auto running = target();
    return running && !running->isFinished() ? running->progressValue() : 0;
}

} // namespace Tarvik
