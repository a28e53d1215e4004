/*
 * Copies the picture or temperature parameters of one material to a list of others on pool
 * workers. A start takes a private copy of the source and a snapshot of the list, then fills a
 * fixed number of slots with one task each. A finished task posts its result back to the analyser,
 * whose handler frees the slot, hands out the next target and passes the material on. The run
 * state has no lock and belongs to the analyser's thread; workers use captured copies, and the
 * shared guard covers the analyser's lifetime.
 */
#include "app/control/analysis/control/BatchImgAnalyzer.h"

#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/control/material/materialparsefactory.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/takedmaterial.h"
#include "core/posting/postedcall.h"
#include "tasks/backgroundworkgroup.h"

#include <QDebug>
#include <QEvent>
#include <QMetaObject>

namespace Tarvik {

namespace {

constexpr int kImageSlots = 1;
// Slots limit the tasks in flight: with 6 slots and 10 targets, six are posted at once and the
// other four as slots come free.
constexpr int kThermalSlots = 6;

} // namespace

BatchImgAnalyzer::BatchImgAnalyzer(QObject* parent) : QObject(parent), m_guard(std::make_shared<Guard>())
{
    // Connected before anyone else can be, so this handler runs ahead of other directly connected
    // receivers.
    connect(this, &BatchImgAnalyzer::signalPorcessOneTakedMaterialFinished, this,
            &BatchImgAnalyzer::onProcessOneTakedMaterialFinished);
}

BatchImgAnalyzer::~BatchImgAnalyzer()
{
    // Waits for a worker that is just posting its result. Later workers find alive false and leave
    // without touching the analyser; the guard itself lives on in their captures.
    std::lock_guard<std::mutex> lock(m_guard->mutex);
    m_guard->alive = false;
}

BatchImgAnalyzer::CopyOperation BatchImgAnalyzer::copyOperation(bool thermal) const
{
    return [thermal](TakedMaterial* target, const TakedMaterial& source) -> TakedMaterial* {
        // Each call makes its own facade, so parallel tasks share none.
        TakedMaterialAnalyzControl facade(2);
        auto* sourceMaterial = const_cast<TakedMaterial*>(&source); // read only
        return thermal ? facade.synThermParam(target, sourceMaterial) : facade.synImgParam(target, sourceMaterial);
    };
}

bool BatchImgAnalyzer::synImgParamToAll(int sourceId) { return start(sourceId, false, kImageSlots); }

bool BatchImgAnalyzer::synThermParamToAll(int sourceId) { return start(sourceId, true, kThermalSlots); }

bool BatchImgAnalyzer::start(int sourceId, bool thermal, int slotCount)
{
    // A second start is refused without disturbing the current run.
    if (m_running)
        return false;
    MaterialTakedManager* manager = findTakedManager();
    if (manager == nullptr) {
        reset();
        return false;
    }
    m_slots.clear();
    if (m_targetIds.isEmpty()) {
        reset();
        return false;
    }
    for (int slot = 0; slot < slotCount; ++slot)
        m_slots[slot] = false;
    m_sourceId = sourceId;
    TakedMaterial* source = manager->getTakedMaterial(takeid(sourceId));
    // Tasks read this copy, not the live material, and each shares its ownership, so reset cannot
    // take it from a running task.
    std::shared_ptr<const TakedMaterial> sourceCopy(source ? createMaterialCopy(source) : nullptr);
    if (!sourceCopy)
        return false;
    m_sourceCopy = sourceCopy;
    m_task = copyOperation(thermal);
    // The run follows its own snapshot of the target list.
    m_runIds = m_targetIds;
    m_nextIndex = 0;
    m_finishedCount = 0;
    m_dispatched = 0;
    m_running = true;
    dispatch();
    if (m_dispatched == 0) {
        // Only the source is listed: the run is over at once, without a report.
        reset();
        // Queued, so the caller gets its true before the finish is signalled.
        QMetaObject::invokeMethod(this, &BatchImgAnalyzer::signalSynFinished, Qt::QueuedConnection);
    }
    return true;
}

bool BatchImgAnalyzer::allDispatched()
{
    // Not a pure query: it moves the index past entries equal to the source. With ids 4, 7, 7, 9
    // and source 7, index 1 becomes 3. dispatch relies on this before reading the next id.
    while (m_nextIndex < uint32_t(m_runIds.size()) && m_runIds[int(m_nextIndex)] == m_sourceId)
        ++m_nextIndex;
    return m_nextIndex >= uint32_t(m_runIds.size());
}

void BatchImgAnalyzer::dispatch()
{
    if (!m_running)
        return;
    for (auto& slot : m_slots) {
        if (allDispatched())
            return;
        if (!slot.second) {
            postOneMaterial(m_nextIndex, m_runIds[int(m_nextIndex)], slot.first);
            ++m_nextIndex;
        }
    }
}

void BatchImgAnalyzer::postOneMaterial(uint32_t index, int targetId, int slot)
{
    std::shared_ptr<TakedMaterial> target;
    if (MaterialTakedManager* manager = findTakedManager()) {
        const int id = index < uint32_t(m_runIds.size()) ? m_runIds[int(index)] : targetId;
        if (TakedMaterial* live = manager->getTakedMaterial(takeid(id))) {
            live->uncacheImages();
            // The task gets its own copy: the live picture may be replaced or deleted meanwhile.
            target.reset(live->clone());
        }
    }
    // Counted even when the target was not found: its task then reports a failure, which frees the
    // slot and lets the run end.
    ++m_dispatched;
    m_slots[slot] = true;
    Quillon::BackgroundWorkGroup* pool = Quillon::BackgroundWorkGroup::instance();
    std::shared_ptr<const TakedMaterial> source = m_sourceCopy;
    CopyOperation task = m_task;
    std::shared_ptr<Guard> guard = m_guard;
    auto work = [this, guard, task, source, target, targetId, slot] {
        // The result travels in an owning holder: dropped undelivered, it is freed.
        auto result = std::make_shared<std::unique_ptr<TakedMaterial>>();
        // An exception must not escape into the pool; the holder stays empty and the target is
        // reported as failed.
        try {
            if (source && target && task)
                result->reset(task(target.get(), *source));
        } catch (...) {
            qWarning().noquote() << "[FAIL] batch parameter copy of" << targetId;
        }
        // Held across the post, so the analyser cannot be destroyed between the check and the
        // call.
        std::lock_guard<std::mutex> lock(guard->mutex);
        if (!guard->alive)
            return;
        // A posted call is complete before it is posted (the copy's writes are ordered before
        // its delivery, also for ThreadSanitizer); dropped with the analyser, it frees the result.
        PostedCall::post(this, [this, result, targetId, slot] {
            TakedMaterial* material = result->release();
            emit signalPorcessOneTakedMaterialFinished(material, material != nullptr, targetId, slot);
        });
    };
    if (pool != nullptr)
        pool->enqueue(nullptr, work);
    else
        work();
}

bool BatchImgAnalyzer::event(QEvent* event)
{
    return PostedCall::runIf(event) || QObject::event(event);
}

void BatchImgAnalyzer::onProcessOneTakedMaterialFinished(TakedMaterial* pTakedMaterial, bool bRes, int iTargetID,
                                                         int iThreadID)
{
    m_slots[iThreadID] = false;
    ++m_finishedCount;
    if (m_running && m_finishedCount >= m_dispatched && allDispatched()) {
        // Resetting first lets a receiver of signalSynFinished start the next run at once.
        reset();
        emit signalSynFinished();
    }
    if (!bRes)
        qDebug().noquote() << "HOLD";
    dispatch();
    // The last material is therefore signalled after signalSynFinished.
    emit signalSynOneTakedMaterial(iTargetID, pTakedMaterial, bRes);
}

bool BatchImgAnalyzer::reset()
{
    m_nextIndex = 0;
    m_sourceId = 0;
    // The target list goes too, so it has to be filled again before another start.
    m_targetIds.clear();
    m_runIds.clear();
    m_slots.clear();
    m_finishedCount = 0;
    m_dispatched = 0;
    m_sourceCopy.reset();
    m_running = false;
    return true;
}

} // namespace Tarvik
