// Exports the report editor's pages into one document file. Each page writes its lines and
// cells into the report writer's page model in a free-time task of its own on the GUI thread
// (content pages load and analyse their pictures first and release them after); the summary
// page is written again at the end with a record of every content page's chief picture and
// takes its place in the document; a worker of the pool then produces the file and closes
// the writer, so the GUI thread never waits for the writer's pictures. Progress and the end
// are reported by signals. GUI thread only.
//
// Lifetime: the posted page steps do nothing once the generator is gone; the file task
// shares the writer and, when the generator has gone meanwhile, still closes and deletes
// it (an unfinished output is dropped, the target keeps its bytes).
#pragma once

#include "core/settings/reportdocumentheaderinfo.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <mutex>
#include <vector>

namespace Tarvik {

class ReportPageItemObj;
class ReportWriter;
struct SummaryEntry;

class ReportGenerator : public QObject
{
    Q_OBJECT
public:
    enum {
        SummaryPageType = 66081,
        ContentPageType = 66082,
    };

    explicit ReportGenerator(QObject* parent = nullptr);
    // A writer not handed to the file task is closed (its output dropped) and deleted here;
    // one the file task holds is closed and deleted by that task: without a file when the
    // task had not started writing it, else after waiting for the file to be in place.
    ~ReportGenerator() override;

    // Starts an export of the pages into the file at the path, in the format of its suffix.
    // During a running export: a warning, no signal, the running export left alone.
    void exportDocument(const QString& path, const QList<ReportPageItemObj*>& pages);

    // Copied into the writer by the next export.
    void setHeaderInfo(const ReportDocumentHeaderInfo& header) { m_header = header; }
    const ReportDocumentHeaderInfo& headerInfo() const { return m_header; }
    void setBatchMode(bool batch) { m_batchMode = batch; }
    bool batchMode() const { return m_batchMode; }

    // Stops the running export: no further page step runs and the writer is closed without
    // putting a file in place; during the file task the writer is asked to stop at its next
    // check. The end signal follows with false (at once during the page steps, from the file
    // task otherwise). A cancel that comes after the file was put in place changes nothing.
    void cancelExport();
    // The last export ended through cancelExport (until the next export starts).
    bool wasCancelled() const { return m_cancelled; }

    // From the start of an export until its end signal.
    bool isExporting() const { return m_exporting; }
    // The file task of the running export is queued or running.
    bool isWritingFile() const { return m_fileTaskRunning; }
    // The file tasks of every generator that have not ended (a destroyed generator's task
    // goes on until the writer is closed).
    static int runningFileTasks();
    // The summary records of the last export, one per content page with a chief picture.
    const std::vector<std::unique_ptr<SummaryEntry>>& summaryRecords() const { return m_records; }
    // The summary page that is written again at the end, by its index in the page list.
    const QMap<int, QPointer<ReportPageItemObj>>& summaryPages() const { return m_summaryPages; }

signals:
    void signalBeginGenerateReport();
    void signalGeneOnePageFinished(bool bIsGeneSuccessed);
    void signalEndGenerateReport(bool bIsGeneSuccessed, QString strFilePath);
    // The file task's result, delivered on the GUI thread.
    void signalWriteToFileFinished(bool bIsSuccessed);

public slots:
    // Ends the export with the file's result and the output path.
    void onWriteToFileFinished(bool bIsSuccessed);

private:
    void scheduleCurrentPage();
    void pageStep(quint64 run);
    void nextPageOrFinish();
    void writeSummaryPageAgain();
    void startFileTask();
    // Clears the run, hands the writer's deletion to the delayed thread and emits the end.
    void finish(bool success, QString path);
    void dropRecords();

    // What the file task shares with the generator: set when the generator goes, so the
    // task drops the output instead of putting it in place.
    struct FileTaskState
    {
        std::mutex mutex;
        bool abandoned = false;
    };

    std::shared_ptr<ReportWriter> m_writer;
    std::shared_ptr<FileTaskState> m_fileState;
    QList<QPointer<ReportPageItemObj>> m_pages;
    QPointer<ReportPageItemObj> m_currentPage;
    QString m_path;
    ReportDocumentHeaderInfo m_header;
    bool m_batchMode = false;
    std::vector<std::unique_ptr<SummaryEntry>> m_records;
    QMap<int, QPointer<ReportPageItemObj>> m_summaryPages;
    bool m_exporting = false;
    bool m_fileTaskRunning = false;
    bool m_cancelled = false;
    // Told to every posted step: a step of an earlier export does nothing.
    quint64 m_run = 0;
};

} // namespace Tarvik
