#include "app/control/analysis/control/AisrSignalSender.h"

#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/materialgroup.h"
#include "core/posting/postedcall.h"
#include "core/posting/threadhandoff.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QThread>

#include <memory>
#include <mutex>

namespace Tarvik {

namespace {

std::mutex& instanceMutex()
{
    static std::mutex m;
    return m;
}

AisrSignalSender*& instanceSlot()
{
    static AisrSignalSender* instance = nullptr;
    return instance;
}

// A copy on its way to the GUI thread. When it goes without being handed over (its call
// dropped with the sender), the worker's writes to it are taken over first.
struct HandedCopy
{
    std::unique_ptr<TakedMaterial> copy;
    ~HandedCopy()
    {
        if (copy)
            ThreadHandOff::acquire();
    }
};

} // namespace

AisrSignalSender::AisrSignalSender(QObject* parent) : QObject(parent) {}

AisrSignalSender* AisrSignalSender::getInstance(QObject* /*parent*/)
{
    std::lock_guard<std::mutex> lock(instanceMutex());
    AisrSignalSender*& instance = instanceSlot();
    if (instance == nullptr) {
        QCoreApplication* app = QCoreApplication::instance();
        if (app != nullptr && QThread::currentThread() != app->thread()) {
            instance = new AisrSignalSender(nullptr);
            instance->moveToThread(app->thread());
            instance->setParent(app);
        } else {
            instance = new AisrSignalSender(app);
        }
        instance->setObjectName(QStringLiteral("AisrSignalSender"));
    }
    return instance;
}

AisrSignalSender::~AisrSignalSender()
{
    {
        std::lock_guard<std::mutex> lock(instanceMutex());
        if (instanceSlot() == this)
            instanceSlot() = nullptr;
    }
    QElapsedTimer clock; // monotonic
    clock.start();
    while (m_pendingTasks.load() > 0 && clock.elapsed() < kShutdownWaitMs)
        QThread::msleep(1);
}

void AisrSignalSender::beginTask()
{
    QMutexLocker lock(&m_mutex);
    m_pendingTasks.fetch_add(1);
}

void AisrSignalSender::endTask()
{
    QMutexLocker lock(&m_mutex);
    m_pendingTasks.fetch_sub(1);
}

bool AisrSignalSender::deliver(TakedMaterial* processed, TakedMaterial* source)
{
    if (receivers(SIGNAL(signalAisrFinish(TakedMaterial*, TakedMaterial*))) <= 0)
        return false;
    // The rendered copy crosses to the GUI thread owned by the posted call, and is handed to
    // the receivers there. A call that never runs (the sender, or the application's event
    // loop, gone first) frees the copy with it, as does one that finds no receiver left: a
    // queued signal would have dropped the bare pointer with its event.
    auto owned = std::make_shared<HandedCopy>();
    owned->copy.reset(processed);
    PostedCall::post(this, [this, owned, source] {
        if (receivers(SIGNAL(signalAisrFinish(TakedMaterial*, TakedMaterial*))) > 0)
            emit signalAisrFinish(owned->copy.release(), source);
    });
    return true;
}

bool AisrSignalSender::event(QEvent* event)
{
    return PostedCall::runIf(event) || QObject::event(event);
}

void AisrSignalSender::setSuspended(bool suspended)
{
    m_suspended.store(suspended ? 1 : 0);
    if (!suspended)
        refreshShownMaterialId();
}

void AisrSignalSender::setPage(IAisrPage* page)
{
    m_page = page;
    refreshShownMaterialId();
}

void AisrSignalSender::refreshShownMaterialId()
{
    uint32_t id = 0;
    int groupKey = 0;
    int index = 0;
    if (m_page != nullptr && m_page->currentItem(groupKey, index)) {
        if (CollectionManager* collections = findCollectionManager()) {
            if (TakedCollection* work = collections->getWorkCollection()) {
                if (MaterialGroup* group = work->getMaterialGroup(groupKey))
                    id = group->materialIdAt(index);
            }
        }
    }
    m_shownId.store(id);
}

} // namespace Tarvik
