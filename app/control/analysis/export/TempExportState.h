// The state a temperature export's cache shares with its writer task: the frame ring
// (single producer, single consumer), the flags, the progress counters and the owner.
// Held by shared pointer from both sides, so deleting the cache mid-export only aborts the
// writer.
#pragma once

#include "app/control/analysis/export/TempExportRecords.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <atomic>
#include <memory>

namespace Tarvik {

// The descriptions of an export, copied when the writer starts and read only afterwards.
struct ExportSetup
{
    RuleInfoMap ruleInfoMap;
    MatrixFrameInfo frameInfo;
    VideoTempExportInfo exportInfo;
};

struct ExportState : std::enable_shared_from_this<ExportState>
{
    static constexpr int kCapacity = 100;
    // Points held by the ring (12 bytes each) above which a push is refused.
    static constexpr uint64_t kMaxHeldPointBytes = uint64_t(256) << 20;

    std::array<std::shared_ptr<TempMartixInfo>, kCapacity> ring;
    std::atomic<int32_t> readIndex{0};
    std::atomic<int32_t> writeIndex{0};
    std::atomic<int32_t> framesRead{0};
    std::atomic<int32_t> framesPushed{0};
    std::atomic<uint64_t> heldPoints{0};
    std::atomic<bool> empty{true};
    std::atomic<bool> endReceived{false};
    std::atomic<bool> aborted{false};
    std::atomic<bool> writerEnded{false};
    std::atomic<bool> resultPosted{false};
    std::atomic<int32_t> steps{0};
    std::atomic<int32_t> work{0};
    std::atomic<int32_t> exportKind{0};
    // The writer thread's last error (packed module and code) when it failed; set before the
    // result is posted.
    std::atomic<int64_t> writerError{0};
    // GUI thread only.
    QPointer<QObject> owner;

    // Producer side. A full ring (or one holding too many points) refuses the frame and
    // releases it; after the writer has ended every frame is released and taken as done.
    bool push(std::shared_ptr<TempMartixInfo> frame);
    // Consumer side: the oldest frame, false when none is waiting.
    bool pop(std::shared_ptr<TempMartixInfo>& frame);
    bool finished() const;
    // One unit of work done: the progress goes to the cover page on the GUI thread.
    void stepProgress();
    // Reports the outcome once, on the GUI thread, through the owner's signalWriteResult.
    void notifyResult(bool ok);
};

} // namespace Tarvik
