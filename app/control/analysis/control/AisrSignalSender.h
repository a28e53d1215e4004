// The process-wide hand-over of background super-resolution results: a task renders a private
// copy of a material on a pool worker and passes it to the GUI thread through
// signalAisrFinish(processed copy, source material); the receiver owns the copy.
//
// The sender lives on the GUI thread as a child of the application object (whichever caller
// asks first), so it outlives every window; the application stops its worker pool before its
// children go, so no task outlives it. Workers read only the atomic members.
#pragma once

#include <QMutex>
#include <QObject>

#include <atomic>
#include <cstdint>

namespace Tarvik {

class TakedMaterial;

// The picture analysis page as the sender sees it: the item shown now, as the key of its
// material group in the work collection and the index within that group.
class IAisrPage
{
public:
    virtual ~IAisrPage() = default;
    virtual bool currentItem(int& groupKey, int& index) = 0;
};

class AisrSignalSender : public QObject
{
    Q_OBJECT
public:
    static constexpr int kShutdownWaitMs = 3000;

    // Created on the first call, as a child of the application object (the argument is not
    // used: a window would take the process-wide sender with it).
    static AisrSignalSender* getInstance(QObject* parent = nullptr);
    // Waits at most kShutdownWaitMs for the tasks still counted.
    ~AisrSignalSender() override;

    void beginTask();
    void endTask();
    int pendingTaskCount() const { return m_pendingTasks.load(); }

    // While set the receiver ignores results. Clearing it (the work area does so whenever its
    // current file item changes) refreshes the shown material id.
    void setSuspended(bool suspended);
    bool isSuspended() const { return m_suspended.load() != 0; }

    // The page whose current item decides which material is on display (GUI thread).
    void setPage(IAisrPage* page);
    IAisrPage* page() const { return m_page; }

    // The id of the material on display, computed on the GUI thread from the page's current
    // item through the work collection (0 when any link is missing); tasks compare with it.
    void refreshShownMaterialId();
    uint32_t shownMaterialId() const { return m_shownId.load(); }

    // Any thread: hands processed over to be emitted as signalAisrFinish on the sender's
    // thread, where the receiver takes it; freed there instead when nothing receives it by
    // then or the call never runs. False, processed still the caller's, when nothing
    // receives the signal now.
    bool deliver(TakedMaterial* processed, TakedMaterial* source);

    // Runs the calls deliver posts.
    bool event(QEvent* event) override;

signals:
    void signalAisrFinish(TakedMaterial* processed, TakedMaterial* source);

private:
    explicit AisrSignalSender(QObject* parent);

    QMutex m_mutex;                         // guards the count's changes
    std::atomic<int> m_pendingTasks{0};
    std::atomic<uint8_t> m_suspended{0};
    IAisrPage* m_page = nullptr;
    std::atomic<uint32_t> m_shownId{0};
};

} // namespace Tarvik
