// The report editor: the summary page's rows, made from the chief pictures of the content
// pages. A refresh opens each chief picture in a task of the worker pool (no picture is
// opened on the GUI thread); each task builds the picture's record alone and hands it to the
// GUI thread, where the editor takes it. The records keep the order of their pages, whatever
// the order in which the tasks finish. A task whose picture cannot be read still reports (an
// empty result), so every refresh completes and takes its progress overlay down. The
// overlay's Cancel ends a refresh at once with the rows received so far.
#include "app/ui/ExportReport/editor/exportreportwidget.h"

#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/materialgroup.h"
#include "app/ui/ExportReport/configUI/configuicontentwidget.h"
#include "app/ui/ExportReport/document/clientreportgenerator.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/ExportReport/document/summarypageitemobj.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/summaryitem.h"
#include "app/ui/graphicsItem/entrycontainer.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "core/app/programworkerpool.h"
#include "core/posting/posting.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace Tarvik {

namespace {

// One chief picture to list: its path, where it stands among the chief pictures of the page
// list, and the report collection's reference for it (read on the GUI thread).
// The rows a long summary table grows by first, and the time a step should take.
constexpr int kFirstRowStep = 16;
constexpr qint64 kRowStepMs = 16;

struct ChiefPicture
{
    QString path;
    int position = 0;
    int libraryId = 0;
    QString referenceName;
};

// The content pages' chief pictures in page order. False when a content entry has no content
// page: the refresh then does nothing.
bool collectChiefPictures(EntryContainer* container, TakedCollectionReport* collection,
                          std::vector<ChiefPicture>& pictures)
{
    pictures.clear();
    if (!container)
        return true;
    for (EntryItem* entry : container->entryItems()) {
        if (!entry || entry->type() != ExportReportWidget::ContentEntryType)
            continue;
        auto* page = dynamic_cast<ContentPageItemObj*>(entry->contentItem());
        if (!page)
            return false;
        const RadiometricCellItem* chief = page->chiefCell();
        const QString path = page->chiefPicturePath();
        if (!chief || path.isEmpty())
            continue;
        // A plain picture has no temperature data to list.
        const TakedMaterial* material = chief->material();
        if (material && material->getFileType() == MaterialKind_PlainPicture)
            continue;
        ChiefPicture picture;
        picture.path = path;
        picture.position = int(pictures.size());
        if (collection) {
            const ReportMaterialUrl reference = collection->getReportMaterialUrl(path);
            if (!reference.getFilePath().isEmpty()) {
                picture.libraryId = reference.getLibraryId();
                picture.referenceName = reference.fileName();
            }
        }
        pictures.push_back(picture);
    }
    return true;
}

// The record of one chief picture, opened from its file on the calling (worker) thread;
// null when the file cannot be read as a picture with temperature data. With analyse, the
// picture is analysed before its record is made.
std::unique_ptr<SummaryItemInfo> openChiefRecord(const ChiefPicture& picture, bool analyse)
{
    MaterialTakedManager registry;
    std::vector<TakedMaterial*> made = registry.createTakedMaterialsParallel({picture.path.toStdString()});
    std::unique_ptr<TakedMaterial> material(made.empty() ? nullptr : made.front());
    for (std::size_t i = 1; i < made.size(); ++i)
        delete made[i];
    if (!material || material->getFileType() == MaterialKind_PlainPicture)
        return nullptr;
    if (analyse) {
        TakedMaterialAnalyzControl control(2);
        control.tempAnalyze(material.get());
        if (material->getFileType() == MaterialKind_StandardPicture
            || material->getFileType() == MaterialKind_OfflinePicture)
            control.imgAnalyze(material.get(), false);
        else
            qDebug() << "ExportReportWidget::chiefEntryTask: Material is null!";
    }
    // The name the report shows for the picture is its reference's.
    TakedMaterialFileInfo info = material->getFileInfo();
    info.iLibraryId = picture.libraryId;
    if (!picture.referenceName.isEmpty())
        info.strFileName = picture.referenceName.toStdString();
    material->setFileInfo(info);
    SummaryEntry entry;
    materialEntryFromTakedMaterial(&entry, material.get());
    auto record = std::make_unique<SummaryItemInfo>();
    record->fileName = entry.fileText;
    record->materialKind = material->getFileType();
    record->shootTime = entry.shootTime;
    return record;
}

// The first summary entry of the page list and its page.
SummaryPageItemObj* summaryPageOf(EntryContainer* container, EntryItem** summaryEntry)
{
    *summaryEntry = nullptr;
    const QList<EntryItem*> summaries =
        container ? container->entryItemsOfType(ExportReportWidget::SummaryEntryType) : QList<EntryItem*>();
    if (summaries.isEmpty())
        return nullptr;
    *summaryEntry = summaries.first();
    return dynamic_cast<SummaryPageItemObj*>(summaries.first()->contentItem());
}

} // namespace

// A refresh in progress: the pictures asked for and the positions of the records received
// (parallel to m_summaryItemInfos, which the refresh emptied when it started). Only the
// editor owns it; its tasks hold it weakly and its fields are used on the GUI thread only.
struct ExportReportWidget::ChiefRefresh
{
    int expected = 0;
    int reported = 0;
    std::vector<int> positions;

    // Queues one task per picture on the worker pool.
    static void start(ExportReportWidget* editor, std::vector<ChiefPicture> pictures, bool analyse);
    // A task's result on the GUI thread: taken by the editor while the refresh it belongs to
    // runs, freed otherwise. A null record is an unreadable picture.
    static void deliver(const QPointer<ExportReportWidget>& editor, const std::shared_ptr<ChiefRefresh>& refresh,
                        std::unique_ptr<SummaryItemInfo> record, int position);
    // Ends the editor's refresh: the rows filled with the records received, the overlay taken
    // down once the rows are in.
    static void finish(ExportReportWidget* editor);
    // The summary table sized to the records and filled (one row per free-time task); then,
    // after those fills, the continuation runs as a free-time task (also when the page has
    // gone meanwhile).
    static void fillRows(ExportReportWidget* editor, SummaryPageItemObj* page, std::function<void()> then);
    static void growRows(const QPointer<SummaryPageItemObj>& page, const std::shared_ptr<std::vector<SummaryEntry>>& rows,
                         int step, std::function<void()> then);
    // Gives the summary entry its page's picture.
    static std::function<void()> thumbnailTask(ExportReportWidget* editor);
    static void dropRefresh(ExportReportWidget* editor);
    static bool generating(const ExportReportWidget* editor)
    {
        return editor->m_pClientReportGenerator && editor->m_pClientReportGenerator->isGenerating();
    }
    static void chiefEntryTask(const QPointer<ExportReportWidget>& editor, const std::weak_ptr<ChiefRefresh>& weakRefresh,
                               const ChiefPicture& picture, bool analyse);
};

// The task of one chief picture on the worker pool. It starts nothing once its refresh is
// over, and always reports its result (empty for an unreadable picture) through the GUI
// thread, where the editor takes it only while the editor and the refresh still exist.
void ExportReportWidget::ChiefRefresh::chiefEntryTask(const QPointer<ExportReportWidget>& editor,
                                                      const std::weak_ptr<ChiefRefresh>& weakRefresh,
                                                      const ChiefPicture& picture, bool analyse)
{
    // Held only for the check: a refresh the editor no longer holds is over.
    if (!weakRefresh.lock())
        return;
    std::unique_ptr<SummaryItemInfo> record;
    try {
        record = openChiefRecord(picture, analyse);
    } catch (...) {
        record.reset();
    }
    // The task owns the record until the editor takes it (std::function needs a copyable
    // holder; whoever destroys the last copy frees what was not taken).
    auto holder = std::make_shared<std::unique_ptr<SummaryItemInfo>>(std::move(record));
    const int position = picture.position;
    execOnMain([editor, weakRefresh, holder, position] {
        deliver(editor, weakRefresh.lock(), std::move(*holder), position);
    });
}

void ExportReportWidget::ChiefRefresh::start(ExportReportWidget* editor, std::vector<ChiefPicture> pictures,
                                             bool analyse)
{
    // A running generation owns the overlay and the records, and fills the summary itself
    // when it ends.
    if (generating(editor))
        return;
    dropRefresh(editor);
    for (SummaryItemInfo* info : editor->m_summaryItemInfos)
        delete info;
    editor->m_summaryItemInfos.clear();

    Quillon::BackgroundWorkGroup* pool = programWorkerPool();
    if (pictures.empty() || !pool) {
        if (!pictures.empty())
            qWarning("ExportReportWidget: no worker pool for the summary's pictures");
        EntryItem* summaryEntry = nullptr;
        if (SummaryPageItemObj* page = summaryPageOf(editor->entryContainer(), &summaryEntry))
            fillRows(editor, page, thumbnailTask(editor));
        return;
    }

    auto refresh = std::make_shared<ChiefRefresh>();
    refresh->expected = int(pictures.size());
    editor->m_chiefRefresh = refresh;

    ProgressWidget* overlay = editor->progressOverlay();
    overlay->resetProgress();
    overlay->setTotal(refresh->expected);
    overlay->setMessageText(editorText("RenewingMsg"));
    overlay->setCancelVisible(true);
    overlay->showOverParent();

    const QPointer<ExportReportWidget> guarded(editor);
    const std::weak_ptr<ChiefRefresh> weakRefresh = refresh;
    for (const ChiefPicture& picture : pictures)
        pool->enqueue(nullptr, [guarded, weakRefresh, picture, analyse] {
            chiefEntryTask(guarded, weakRefresh, picture, analyse);
        });
}

void ExportReportWidget::ChiefRefresh::deliver(const QPointer<ExportReportWidget>& editor,
                                               const std::shared_ptr<ChiefRefresh>& refresh,
                                               std::unique_ptr<SummaryItemInfo> record, int position)
{
    // The editor has gone, or the refresh ended (cancelled or replaced): nobody takes it.
    if (!editor || !refresh || editor->m_chiefRefresh != refresh)
        return;
    // A generation started meanwhile: its records replace the refresh's.
    if (generating(editor)) {
        dropRefresh(editor);
        return;
    }
    if (record) {
        // Kept in page order; the list owns the record from here on.
        const auto at = std::upper_bound(refresh->positions.begin(), refresh->positions.end(), position);
        const std::ptrdiff_t index = at - refresh->positions.begin();
        refresh->positions.insert(at, position);
        editor->m_summaryItemInfos.insert(editor->m_summaryItemInfos.begin() + index, record.release());
    }
    // The step is counted by the editor's own slot.
    emit editor->signalOneChiefFinished(nullptr);
}

void ExportReportWidget::cancelChiefRefresh()
{
    if (m_chiefRefresh)
        ChiefRefresh::finish(this);
}

void ExportReportWidget::ChiefRefresh::dropRefresh(ExportReportWidget* editor)
{
    if (!editor->m_chiefRefresh)
        return;
    editor->m_chiefRefresh.reset();
}

void ExportReportWidget::ChiefRefresh::finish(ExportReportWidget* editor)
{
    dropRefresh(editor);
    EntryItem* summaryEntry = nullptr;
    SummaryPageItemObj* page = summaryPageOf(editor->entryContainer(), &summaryEntry);
    if (ProgressWidget* overlay = editor->m_pProgressWidget) {
        overlay->setMessageText(editorText("GenerateTheDocumentBtpqqgKTQw"));
        overlay->showBusy();
    }
    const QPointer<ExportReportWidget> guarded(editor);
    const std::function<void()> thumbnail = thumbnailTask(editor);
    const std::function<void()> done = [guarded, thumbnail] {
        if (!guarded)
            return;
        if (ProgressWidget* overlay = guarded->m_pProgressWidget) {
            overlay->setCancelVisible(false);
            overlay->finish();
        }
        thumbnail();
    };
    if (page)
        fillRows(editor, page, done);
    else
        execOnIdle(done);
}

std::function<void()> ExportReportWidget::ChiefRefresh::thumbnailTask(ExportReportWidget* editor)
{
    const QPointer<ExportReportWidget> guarded(editor);
    return [guarded] {
        EntryItem* entry = nullptr;
        SummaryPageItemObj* summary = guarded ? summaryPageOf(guarded->entryContainer(), &entry) : nullptr;
        if (summary)
            entry->setPagePixmap(summary->thumbnailPixmap());
    };
}

void ExportReportWidget::ChiefRefresh::fillRows(ExportReportWidget* editor, SummaryPageItemObj* page,
                                                std::function<void()> then)
{
    auto rows = std::make_shared<std::vector<SummaryEntry>>();
    rows->reserve(editor->m_summaryItemInfos.size());
    for (const SummaryItemInfo* info : editor->m_summaryItemInfos) {
        SummaryEntry row;
        if (info) {
            row.fileText = info->fileName;
            row.shootTime = info->shootTime;
        }
        rows->push_back(row);
    }
    growRows(QPointer<SummaryPageItemObj>(page), rows, kFirstRowStep, std::move(then));
}

void ExportReportWidget::ChiefRefresh::growRows(const QPointer<SummaryPageItemObj>& page,
                                                const std::shared_ptr<std::vector<SummaryEntry>>& rows, int step,
                                                std::function<void()> then)
{
    if (!page) {
        if (then)
            execOnIdle(then);
        return;
    }
    QList<SummaryEntry*> entries;
    for (SummaryEntry& row : *rows)
        entries.append(&row);
    const int present = page->summaryItem ? page->summaryItem->rowCount() - 1 : 0;
    const int wanted = entries.size();
    // Every added row lays the table out again: a long table grows by steps, one free-time
    // task each, each step sized to take a few milliseconds.
    if (present < wanted - step) {
        QElapsedTimer clock;
        clock.start();
        page->fitRowCount(entries.mid(0, present + step));
        const qint64 took = clock.elapsed();
        const int next = took > kRowStepMs * 2 ? std::max(1, step / 2) : (took < kRowStepMs / 2 ? step * 2 : step);
        const QPointer<SummaryPageItemObj> guarded = page;
        execOnIdle([guarded, rows, next, then] { growRows(guarded, rows, next, then); });
        return;
    }
    page->fitRowCount(entries);
    // Each queued fill takes a copy of its row; the continuation comes after them.
    page->setSummaryRows(entries, true);
    if (then)
        execOnIdle(then);
}

void ExportReportWidget::refreshChiefEntries()
{
    std::vector<ChiefPicture> pictures;
    if (!collectChiefPictures(entryContainer(), paramConfigWidgetContents ? paramConfigWidgetContents->reportCollection() : nullptr,
                              pictures))
        return;
    ChiefRefresh::start(this, std::move(pictures), true);
}

void ExportReportWidget::fillSummaryPage()
{
    EntryItem* summaryEntry = nullptr;
    SummaryPageItemObj* page = summaryPageOf(entryContainer(), &summaryEntry);
    progressOverlay();
    m_pProgressWidget->resetProgress();
    m_pProgressWidget->setTotal(int(m_summaryItemInfos.size()));
    m_pProgressWidget->setMessageText(editorText("GenerateTheDocumentBtpqqgKTQw"));
    m_pProgressWidget->showOverParent();
    m_pProgressWidget->showBusy();
    if (!page) {
        m_pProgressWidget->finish();
        return;
    }
    // After the rows' own free-time fills: the summary shown once for its thumbnail, then the
    // entry current at that time selected again.
    const QPointer<ExportReportWidget> guarded(this);
    ChiefRefresh::fillRows(this, page, [guarded] {
        if (!guarded)
            return;
        EntryContainer* container = guarded->entryContainer();
        EntryItem* entry = nullptr;
        SummaryPageItemObj* summary = summaryPageOf(container, &entry);
        if (container && summary) {
            EntryItem* current = guarded->m_pCurrentEntry;
            container->selectEntryItem(entry);
            entry->setPagePixmap(summary->thumbnailPixmap());
            if (current && current != entry && container->indexOfEntryItem(current) >= 0)
                container->selectEntryItem(current);
        }
        if (ProgressWidget* overlay = guarded->m_pProgressWidget)
            overlay->finish();
    });
}

void ExportReportWidget::onUpdateSummaryPageItem()
{
    EntryContainer* container = entryContainer();
    if (!container || container->entryCount() == 0)
        return;
    std::vector<ChiefPicture> pictures;
    if (!collectChiefPictures(container, paramConfigWidgetContents ? paramConfigWidgetContents->reportCollection() : nullptr,
                              pictures))
        return;
    ChiefRefresh::start(this, std::move(pictures), false);
}

void ExportReportWidget::onGenerateOneChiefFinished(SummaryItemInfo* pSummaryItemInfo)
{
    const std::shared_ptr<ChiefRefresh> refresh = m_chiefRefresh;
    // A record handed in directly is appended (the chief tasks place theirs in page order
    // and pass none).
    if (pSummaryItemInfo) {
        m_summaryItemInfos.push_back(pSummaryItemInfo);
        if (refresh)
            refresh->positions.push_back(std::numeric_limits<int>::max());
    }
    if (!refresh)
        return;
    ++refresh->reported;
    if (m_pProgressWidget) {
        m_pProgressWidget->setDone(std::min(refresh->reported, refresh->expected));
        m_pProgressWidget->updateProgress();
    }
    if (refresh->reported < refresh->expected)
        return;
    ChiefRefresh::finish(this);
}

} // namespace Tarvik
