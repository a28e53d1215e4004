// Carries the per-frame temperature data of a video export from the player to a CSV writer
// task: the window describes the export, pushes each frame into a ring of 100 frames, and a
// writer task on a pooled thread takes them out in order and writes the matrix or curve file.
// The live camera's curve export takes its data complete from the chart instead.
//
// The writer reports its outcome once through the owner's signalWriteResult(bool) on the GUI
// thread, and its progress to the cover page (CoverPageHost). abortExport(), the destructor,
// or a writer that has received no frame for the idle limit (120 s) end it with failure;
// afterwards pushMatrixFrame releases every frame and answers true, so a retrying producer
// never blocks.
#pragma once

#include "app/control/analysis/export/TempExportRecords.h"

#include <QObject>
#include <QString>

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

private:
    bool startWriter(std::function<void()> job);

    std::shared_ptr<ExportState> m_state;
    RuleInfoMap m_ruleInfoMap;
    MatrixFrameInfo m_frameInfo;
    VideoTempExportInfo m_exportInfo;
};

} // namespace Tarvik
