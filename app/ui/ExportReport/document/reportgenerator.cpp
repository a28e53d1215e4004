#include "app/ui/ExportReport/document/reportgenerator.h"

#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/document/summarypageitemobj.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/summaryitem.h"
#include "app/ui/ExportReport/writer/reportwriter.h"
#include "core/posting/posting.h"
#include "core/posting/taskprocessers.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

#include <atomic>

namespace Tarvik {

ReportGenerator::ReportGenerator(QObject* parent) : QObject(parent)
{
    connect(this, &ReportGenerator::signalWriteToFileFinished, this, &ReportGenerator::onWriteToFileFinished);
}

ReportGenerator::~ReportGenerator()
{
    ++m_run;
    if (m_fileTaskRunning && m_fileState) {
        std::lock_guard<std::mutex> lock(m_fileState->mutex);
        m_fileState->abandoned = true;
    }
    if (m_writer && !m_fileTaskRunning) {
        // Not handed to the file task: nothing else uses it; the unfinished output goes.
        m_writer->close();
    }
    m_writer.reset();
    dropRecords();
}

void ReportGenerator::dropRecords()
{
    m_records.clear();
}

void ReportGenerator::exportDocument(const QString& path, const QList<ReportPageItemObj*>& pages)
{
    if (m_exporting) {
        qWarning() << "ReportGenerator::exportDocument: an export is running; the new one is not started";
        return;
    }
    m_exporting = true;
    m_cancelled = false;
    ++m_run;

    // 1. The writer for the path, open for writing.
    m_writer = std::make_shared<ReportWriter>(path);
    if (!m_writer->write()) {
        finish(false, QString());
        return;
    }
    // 2. Header, package and batch mode.
    m_writer->setHeaderInfo(m_header);
    m_writer->startPackage();
    m_writer->setBatchMode(m_batchMode);

    // 3. The run's path and pages, the first summary page, no records of an earlier export.
    m_path = path;
    m_pages.clear();
    for (ReportPageItemObj* page : pages)
        m_pages.append(QPointer<ReportPageItemObj>(page));
    m_summaryPages.clear();
    for (int i = 0; i < pages.size(); ++i) {
        if (pages.at(i) && pages.at(i)->type() == SummaryPageType) {
            m_summaryPages.insert(i, QPointer<ReportPageItemObj>(pages.at(i)));
            break;
        }
    }
    dropRecords();

    // 4.
    emit signalBeginGenerateReport();

    // 5.
    if (m_pages.isEmpty() || !m_pages.first()) {
        finish(false, QString());
        return;
    }
    m_currentPage = m_pages.takeFirst();
    scheduleCurrentPage();
}

void ReportGenerator::scheduleCurrentPage()
{
    const QPointer<ReportGenerator> self(this);
    const quint64 run = m_run;
    // The step is posted once, whether the page answers at once or through its callback.
    auto posted = std::make_shared<std::atomic<bool>>(false);
    auto postStep = [self, run, posted] {
        if (posted->exchange(true))
            return;
        execOnIdle([self, run] {
            if (self)
                self->pageStep(run);
        });
    };
    ReportPageItemObj* page = m_currentPage.data();
    if (!page || page->isReadyToWrite()) {
        postStep();
        return;
    }
    if (!page->prepareForWrite(postStep))
        postStep();
}

void ReportGenerator::pageStep(quint64 run)
{
    if (run != m_run || !m_exporting || m_fileTaskRunning || !m_writer)
        return;
    // 6. The page into the page model.
    bool written = false;
    if (ReportPageItemObj* page = m_currentPage.data()) {
        ContentPageItemObj* content = nullptr;
        if (page->type() == ContentPageType)
            content = static_cast<ContentPageItemObj*>(page);
        if (content) {
            content->loadPictureMaterials();
            content->analyzePictureMaterials();
            RadiometricCellItem* chief = content->chiefCell();
            if (chief && !m_summaryPages.isEmpty()) {
                if (TakedMaterial* material = chief->findPageMaterial(chief->materialPath())) {
                    auto record = std::make_unique<SummaryEntry>();
                    materialEntryFromTakedMaterial(record.get(), material);
                    m_records.push_back(std::move(record));
                }
            }
        }
        written = page->writeToDocument(m_writer.get());
        if (content)
            content->clearPictureMaterials();
    }
    const QPointer<ReportGenerator> self(this);
    emit signalGeneOnePageFinished(written);
    // A slot of the signal may have destroyed the generator; nothing more then.
    if (!self || run != m_run)
        return;
    nextPageOrFinish();
}

void ReportGenerator::nextPageOrFinish()
{
    // 7.
    if (!m_pages.isEmpty()) {
        m_currentPage = m_pages.takeFirst();
        scheduleCurrentPage();
        return;
    }
    m_currentPage.clear();
    writeSummaryPageAgain();
    // 8.
    startFileTask();
}

void ReportGenerator::writeSummaryPageAgain()
{
    if (m_summaryPages.isEmpty())
        return;
    const int index = m_summaryPages.firstKey();
    ReportPageItemObj* page = m_summaryPages.first().data();
    if (!page || page->type() != SummaryPageType)
        return;
    auto* summary = static_cast<SummaryPageItemObj*>(page);
    QList<SummaryEntry*> entries;
    for (const std::unique_ptr<SummaryEntry>& record : m_records)
        entries.append(record.get());
    summary->fitRowCount(entries);
    summary->setSummaryRows(entries, false);
    const int before = m_writer->pageCount();
    summary->writeToDocument(m_writer.get());
    if (m_writer->pageCount() > before)
        m_writer->moveLastPageTo(index);
}

namespace {

// File tasks that have not ended yet (of every generator).
std::atomic<int> g_fileTasks{0};

} // namespace

int ReportGenerator::runningFileTasks()
{
    return g_fileTasks.load();
}

void ReportGenerator::startFileTask()
{
    if (!m_writer) {
        finish(false, QString());
        return;
    }
    m_fileTaskRunning = true;
    const QPointer<ReportGenerator> self(this);
    const quint64 run = m_run;
    std::shared_ptr<ReportWriter> writer = m_writer;
    m_fileState = std::make_shared<FileTaskState>();
    std::shared_ptr<FileTaskState> state = m_fileState;
    auto task = [writer, state, self, run]() mutable {
        // The pictures are done before the decision, so that deciding never waits for them.
        writer->waitForGenerateFinished();
        bool success = false;
        {
            // The generator's destructor waits here while the file is written and put in
            // place; once it has gone, the writer is closed without a written file, which
            // drops the output and leaves the target as it was. (The writer is always closed
            // before it is deleted.)
            std::lock_guard<std::mutex> lock(state->mutex);
            if (state->abandoned) {
                writer->close();
            } else {
                const bool written = writer->writeToFile();
                success = writer->close() && written;
            }
            writer->releaseDocument();
        }
        // The task's share goes here; without the generator it was the last one and the
        // writer is deleted on this thread.
        writer.reset();
        execOnMain([self, run, success] {
            if (self && self->m_run == run)
                emit self->signalWriteToFileFinished(success);
        });
    };
    // The document is laid out and painted by toolkit objects that start timers: they run on
    // a thread of the toolkit's own (the worker pool's threads are not), one per file task.
    ++g_fileTasks;
    QThread* thread = QThread::create([task = std::move(task)]() mutable {
        task();
        --g_fileTasks;
    });
    thread->setObjectName(QStringLiteral("ReportFileTask"));
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // The program does not end under a file that is being written.
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, thread, [thread] { thread->wait(); });
    thread->start();
}

void ReportGenerator::cancelExport()
{
    if (!m_exporting)
        return;
    m_cancelled = true;
    if (m_fileTaskRunning) {
        // The file task ends the export; the writer stops at its next check.
        if (m_writer)
            m_writer->requestCancel();
        return;
    }
    // Posted page steps of this run do nothing from here on.
    ++m_run;
    finish(false, QString());
}

void ReportGenerator::onWriteToFileFinished(bool bIsSuccessed)
{
    if (!m_exporting || !m_fileTaskRunning)
        return;
    // A file put in place before the cancel reached the writer is a finished export.
    if (bIsSuccessed)
        m_cancelled = false;
    finish(bIsSuccessed, m_path);
}

void ReportGenerator::finish(bool success, QString path)
{
    // 9.
    m_pages.clear();
    m_currentPage.clear();
    m_path.clear();
    if (m_writer) {
        if (!m_fileTaskRunning)
            m_writer->close();
        // The last waits of the writer happen on the delayed thread, not here.
        // (Moved into the task: the delayed thread holds the last share. Without that thread
        // the task is dropped here and the writer deleted with it.)
        DelayedProcesser::post([writer = std::move(m_writer)]() mutable { writer.reset(); });
        m_writer.reset();
    }
    m_fileTaskRunning = false;
    m_exporting = false;
    emit signalEndGenerateReport(success, path);
}

} // namespace Tarvik
