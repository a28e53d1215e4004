// Carries the per-frame temperature data of a video export from the player to a CSV writer
// task: the window describes the export, pushes each frame into a ring of 100 frames, and a
// writer task on a pooled thread takes them out in order and writes the matrix or curve file.
// The live camera's curve export takes its data complete from the chart instead.
//
// The writer reports its outcome once through the owner's signalWriteResult(bool) on the GUI
// thread, and its progress to the cover page (CoverPageHost). abortExport(), the destructor,
// or a writer that has received no frame for the idle limit (120 s) end it with failure;
// afterwards pushMatrixFrame releases every frame and answers true, so a retrying producer
// never blocks. A cancel handler set before the writer starts goes to the cover page with
// it (its Cancel button); the writer's own last error on failure is kept for the GUI thread.
#pragma once

#include "app/control/analysis/export/TempExportRecords.h"
#include "tasks/lasterror.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace Tarvik {

struct ExportState;

class TempMartixInfoCache : public QObject
{
    Q_OBJECT
public:
    static constexpr int kCapacity = 100;

    TempMartixInfoCache();
    ~TempMartixInfoCache() override;

    void setVideoTempExportInfo(const VideoTempExportInfo& info);
    const VideoTempExportInfo& videoTempExportInfo() const { return m_exportInfo; }
    bool pushMatrixFrame(std::shared_ptr<TempMartixInfo> frame);
    bool popMatrixFrame(std::shared_ptr<TempMartixInfo>& frame);
    bool isLastExportFrame(uint frameIndex) const;
    void markEndReceived();
    bool isEmpty() const;
    bool isExportFinished() const;
    void setOwner(QObject* owner);
    void setMatrixFrameInfo(const MatrixFrameInfo& info);
    void setRuleInfoMap(const RuleInfoMap& map);

    bool startExport(const QString& path);
    bool createMatrixThread(const QString& path);
    bool createCurveThread(const QString& path);
    bool createCurveThread(const QString& path, const LiveCurveData& data);
    void notifyWriteResult(bool ok);
    void stepProgress();
    // Ends the writer at its next poll with failure.
    void abortExport();
    // Handed to the cover page with the writer when it starts (the page's Cancel button).
    void setCancelHandler(std::function<void()> handler);
    // What the writer's thread recorded as its last error before it reported failure;
    // {0, 0} before a result, after success, and after an abort.
    Quillon::ErrorCode writerError() const;

    // Frames in the ring that the writer has not taken yet.
    int32_t framesWaiting() const;
    int32_t work() const;
    int32_t stepsDone() const;
    // The rule body of a frame's rule record as the matrix file holds it.
    QString genericSingleRuleMartixData(const RuleStatistics& rule) const;

    // The cover page's percentage after a number of steps of the work: kind 2 the raw
    // percentage, other kinds at most 100.
    static int progressPercent(int exportKind, int32_t steps, int32_t work);
    // Test control: the writer's idle limit in milliseconds (0 restores 120 s).
    static void setIdleLimitForTests(int milliseconds);
    static int idleLimitMs();
    // Test control: every writer first runs the function on its thread (empty: none).
    static void setWriterHoldForTests(std::function<void()> hold);

private:
    bool startWriter(std::function<void()> job);

    std::shared_ptr<ExportState> m_state;
    RuleInfoMap m_ruleInfoMap;
    MatrixFrameInfo m_frameInfo;
    VideoTempExportInfo m_exportInfo;
    std::function<void()> m_cancelHandler;
};

} // namespace Tarvik
