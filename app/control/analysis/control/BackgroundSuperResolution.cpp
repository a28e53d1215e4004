// The delayed super-resolution of the facade: when the timer of the last image analysis
// fires, a private copy of the material is rendered through the analyser's super-resolution
// chain on a pool worker and handed to the GUI thread through the AisrSignalSender.
#include "app/control/analysis/control/AisrSignalSender.h"
#include "app/control/analysis/control/AnalyzControlFrame.h"
#include "app/control/analysis/picture/PicAnalyzer.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/control/material/materialtakedmanager.h"
#include "tasks/backgroundworkgroup.h"

#include <memory>

namespace Tarvik {

namespace {

// One posted run. Whatever happens to the task (run, or dropped with the queue), the copy
// it still owns is destroyed and the sender's count goes down exactly once.
struct AisrJob
{
    TakedMaterial* copy = nullptr;     // owned until handed to the receiver
    TakedMaterial* source = nullptr;   // compared only, never used on the worker
    std::shared_ptr<PicAnalyzer> analyzer;
    uint32_t id = 0;
    AisrSignalSender* sender = nullptr;

    ~AisrJob()
    {
        delete copy;
        analyzer.reset();
        if (sender != nullptr)
            sender->endTask();
    }
};

void aisrTask(const std::shared_ptr<AisrJob>& job)
{
    if (job->id == 0 || job->copy == nullptr)
        return;
    const int32_t kind = job->copy->getFileType();
    const bool shown = job->sender->shownMaterialId() == job->id;
    if (shown && isRadiometricKind(kind) && job->analyzer && job->analyzer->aisrAnalyze(job->copy)) {
        // Without a receiver nobody would own the copy: the job keeps and frees it.
        if (job->sender->deliver(job->copy, job->source))
            job->copy = nullptr;
    }
}

} // namespace

void TakedMaterialAnalyzControl::onAisrTimer()
{
    if (m_pendingAisrId == 0)
        return;
    MaterialTakedManager* manager = findTakedManager();
    if (manager == nullptr)
        return;
    TakedMaterial* source = manager->getTakedMaterial(m_pendingAisrId);
    if (source == nullptr)
        return; // the id stays pending
    std::unique_ptr<TakedMaterial> copy(source->clone());
    if (!copy)
        return;
    ensureAnalyzer(source); // a timer started without an analysis yet makes it here
    Quillon::BackgroundWorkGroup* pool = Quillon::BackgroundWorkGroup::instance();
    if (pool == nullptr)
        return;
    AisrSignalSender* sender = AisrSignalSender::getInstance(parent());
    sender->beginTask();
    auto job = std::make_shared<AisrJob>();
    job->copy = copy.release();
    job->source = source;
    job->analyzer = m_analyzer;
    job->id = m_pendingAisrId;
    job->sender = sender;
    sender->refreshShownMaterialId();
    // The task holds the only reference, so the copy goes (and the count drops) on the worker
    // when the task ends there, even when the task ends before this call returns.
    pool->enqueue(nullptr, [job = std::move(job)] { aisrTask(job); });
    m_pendingAisrId = 0;
}

} // namespace Tarvik
