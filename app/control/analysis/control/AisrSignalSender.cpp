#include "app/control/analysis/control/AisrSignalSender.h"

#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/model/materialgroup.h"
#include "core/posting/threadhandoff.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QThread>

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
    // The rendered copy crosses to the GUI thread through the toolkit's event queue.
    ThreadHandOff::release();
    emit signalAisrFinish(processed, source);
    return true;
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
