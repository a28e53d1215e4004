/*
 * Passes frames from one producer thread to one writer thread through a fixed ring without a lock,
 * and sends progress and the outcome to the GUI thread. push fills a slot and then raises
 * framesPushed; pop empties a slot and then raises framesRead, so each counter's release store
 * hands the slot to the other side. The points of the waiting frames are summed beside the ring to
 * bound its memory.
 */
#include "app/control/analysis/export/TempExportState.h"

#include "app/control/analysis/export/CoverPageHost.h"
#include "app/control/analysis/export/TempMartixInfoCache.h"
#include "core/posting/posting.h"

#include <QMetaObject>

namespace Tarvik {

bool ExportState::push(std::shared_ptr<TempMartixInfo> frame)
{
    if (writerEnded.load(std::memory_order_acquire))
        return true; // released here: nobody writes it any more
    const int32_t pushed = framesPushed.load(std::memory_order_relaxed);
    const int32_t read = framesRead.load(std::memory_order_acquire);
    if (pushed - read >= kCapacity)
        return false;
    const uint64_t points = frame ? frame->pointCount() : 0;
    // An empty ring takes a frame of any size; otherwise a single frame above the limit of
    // 268435456 / 12 = 22369621 points would be refused for ever.
    if (pushed != read && heldPoints.load(std::memory_order_acquire) + points > kMaxHeldPointBytes / 12)
        return false;
    const int32_t slot = writeIndex.load(std::memory_order_relaxed);
    heldPoints.fetch_add(points, std::memory_order_acq_rel);
    ring[slot] = std::move(frame);
    writeIndex.store((slot + 1) % kCapacity, std::memory_order_relaxed);
    empty.store(false, std::memory_order_release);
    // The slot is published before the counter that shows it.
    framesPushed.store(pushed + 1, std::memory_order_release);
    return true;
}

bool ExportState::pop(std::shared_ptr<TempMartixInfo>& frame)
{
    const int32_t read = framesRead.load(std::memory_order_relaxed);
    if (read == framesPushed.load(std::memory_order_acquire))
        return false;
    const int32_t slot = readIndex.load(std::memory_order_relaxed);
    frame = std::move(ring[slot]);
    ring[slot].reset();
    // Subtracts what push added, so a frame's points must not change while it waits in the ring.
    heldPoints.fetch_sub(frame ? frame->pointCount() : 0, std::memory_order_acq_rel);
    readIndex.store((slot + 1) % kCapacity, std::memory_order_relaxed);
    framesRead.store(read + 1, std::memory_order_release);
    return true;
}

bool ExportState::finished() const
{
    // The flag is read before the counters: when the producer marks the end after its last push,
    // seeing the flag means seeing that push too.
    return endReceived.load(std::memory_order_acquire) &&
           framesRead.load(std::memory_order_acquire) == framesPushed.load(std::memory_order_acquire);
}

void ExportState::stepProgress()
{
    const int32_t done = steps.fetch_add(1, std::memory_order_acq_rel) + 1;
    const int percent =
        TempMartixInfoCache::progressPercent(exportKind.load(std::memory_order_relaxed), done,
                                             work.load(std::memory_order_relaxed));
    execOnMainLatest(std::string("TempMartixInfoCache.progress"), [percent] {
        if (CoverPageHost* host = CoverPageHost::current())
            host->setCoverPageProgress(percent);
    });
}

void ExportState::notifyResult(bool ok)
{
    if (!ok)
        qWarning("notifyWriteResult: failed");
    // The report runs on the GUI thread and keeps the state alive until then.
    execOnMain([self = shared_from_this(), ok] {
        // Only the first report gets through; a later one does nothing, even with another outcome.
        if (self->resultPosted.exchange(true))
            return;
        if (QObject* target = self->owner.data())
            QMetaObject::invokeMethod(target, "signalWriteResult", Qt::DirectConnection, Q_ARG(bool, ok));
    });
}

} // namespace Tarvik
