// The summary page's rows over the editor fixture: the chief pictures of the content pages are
// opened from picture files on the worker pool and listed in page order; an unreadable picture
// still completes the refresh; the overlay's Cancel keeps the rows received; an editor
// destroyed while the tasks run frees their results (checked under the leak sanitizer).
#include "app/control/library/collection/takedcollection.h"
#include "app/ui/ExportReport/document/clientreportgenerator.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/summarypageitemobj.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/summaryitem.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "app/ui/ExportReport/reportCell/tabletextcellitem.h"
#include "app/ui/graphicsItem/entrycontainer.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "core/app/programworkerpool.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/support/report/reporteditorfixture.h"
#include "tests/support/report/reporttemplatefixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace Tarvik;
using ReportEditorTest::ReportEditorFixture;

class ReportEditorSummary : public ReportEditorFixture
{
protected:
    // A content page whose chief picture cell shows the file at the path (the cell's material
    // made in memory; the refresh opens the file itself).
    EntryItem* addChiefPage(const QString& path)
    {
        auto* page = new ContentPageItemObj;
        if (page->lineCount() == 0)
            page->appendLine();
        auto* cell = new RadiometricCellItem(30, 20);
        page->lineAt(0)->insertCell(cell);
        cell->setTakedMaterial(picture(path.toStdString(), false));
        page->setChiefCell(cell);
        auto* entry = new ContentPageEntryItem(page);
        if (!editor()->appendEntryItem(editor()->entryContainer(), entry)) {
            delete entry;
            return nullptr;
        }
        return entry;
    }
    // count radiometric picture files "p<i>.jpg"; the indexes in unreadable get bytes that are
    // no picture. Each gets a content page, in order.
    QStringList addChiefPages(int count, const QList<int>& unreadable = {})
    {
        QStringList names;
        for (int i = 0; i < count; ++i) {
            const QString name = QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
            const QString path = m_files.filePath(name);
            if (unreadable.contains(i)) {
                QFile file(path);
                EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("no picture at all, only words");
            } else {
                EXPECT_TRUE(ReportEditorTest::writeRadiometricPicture(path, i + 1));
                names << name;
            }
            EXPECT_NE(addChiefPage(path), nullptr);
        }
        return names;
    }
    SummaryPageItemObj* summaryPage()
    {
        const QList<EntryItem*> summaries =
            editor()->entryContainer()->entryItemsOfType(ExportReportWidget::SummaryEntryType);
        return summaries.isEmpty() ? nullptr : dynamic_cast<SummaryPageItemObj*>(summaries.first()->contentItem());
    }
    // The file column of the summary table below its header row.
    QStringList rowNames()
    {
        QStringList names;
        SummaryItem* table = summaryPage() ? summaryPage()->summaryItem : nullptr;
        for (int row = 1; table && row < table->rowCount(); ++row) {
            const TableTextCellItem* cell = table->grid()->cellAt(row, 0);
            names << (cell ? cell->shownText() : QString());
        }
        return names;
    }
    // Handles the posted events one round at a time until the first results have come in
    // (a wait that processes events for a while could take every result at once).
    bool firstResultsIn()
    {
        QElapsedTimer timer;
        timer.start();
        while (overlay()->done() < 1 && overlayShown()) {
            if (timer.elapsed() > 30000)
                return false;
            QThread::msleep(2);
            QCoreApplication::processEvents();
        }
        return overlay()->done() >= 1;
    }
    ProgressWidget* overlay() const { return ReportEditorTest::progressOf(editor()); }
    bool overlayShown() const { return overlay() && overlay()->isVisible(); }
    // Every task of the worker pool ended and everything posted so far run.
    static bool poolDone()
    {
        Quillon::BackgroundWorkGroup* pool = programWorkerPool();
        return PostedWaits::waitFor([pool] { return !pool || (pool->pendingTaskCount() == 0 && pool->busyWorkerCount() == 0); })
            && PostedWaits::drainPosts();
    }

    QTemporaryDir m_files;
};

namespace {

using Refresh = void (ExportReportWidget::*)();

struct RefreshCase
{
    const char* name;
    Refresh refresh;
};

// The refresh of a new summary page (pictures analysed) and the page menu's update.
const RefreshCase kRefreshes[] = {
    {"new summary page", &ExportReportWidget::refreshChiefEntries},
    {"update command", &ExportReportWidget::onUpdateSummaryPageItem},
};

} // namespace

TEST_F(ReportEditorSummary, WithoutChiefPicturesTheTableIsFilledAtOnceAndNoOverlayShows)
{
    for (const RefreshCase& c : kRefreshes) {
        SCOPED_TRACE(c.name);
        rebuildEditor();
        addContentPage({5}, false);
        addPageOfKind(ExportReportWidget::SummaryEntryType, false);
        ASSERT_TRUE(poolDone());
        // Rows left from before.
        SummaryEntry stale{QStringLiteral("stale.jpg"), 0};
        summaryPage()->fitRowCount({&stale, &stale});
        ASSERT_EQ(summaryPage()->summaryItem->rowCount(), 3);

        (editor()->*c.refresh)();
        EXPECT_EQ(summaryPage()->summaryItem->rowCount(), 1);
        EXPECT_FALSE(overlayShown());
    }
}

TEST_F(ReportEditorSummary, AnUnreadablePictureStillCompletesAndTheRowsKeepThePageOrder)
{
    for (const RefreshCase& c : kRefreshes) {
        SCOPED_TRACE(c.name);
        rebuildEditor();
        // Many pictures on several workers finish out of order; the third cannot be read.
        const QStringList names = addChiefPages(12, {2});
        ASSERT_EQ(names.size(), 11);
        addContentPage({5}, false);
        addPageOfKind(ExportReportWidget::SummaryEntryType, false);
        ASSERT_TRUE(PostedWaits::waitFor([this] { return !overlayShown(); }));
        ASSERT_TRUE(poolDone());

        (editor()->*c.refresh)();
        ASSERT_TRUE(overlayShown());
        EXPECT_TRUE(overlay()->isCancelVisible());
        EXPECT_EQ(overlay()->total(), 12);
        ASSERT_TRUE(PostedWaits::waitFor([this] { return !overlayShown(); }));
        ASSERT_TRUE(poolDone());
        EXPECT_FALSE(overlay()->isCancelVisible());
        EXPECT_EQ(rowNames(), names);
    }
}

TEST_F(ReportEditorSummary, CancelKeepsTheRowsReceived)
{
    const QStringList names = addChiefPages(40);
    ASSERT_NE(editor()->addSummaryPage(), nullptr);
    // The new summary page started a refresh: the first pictures come in, then Cancel. On a
    // busy machine every picture can be opened while this thread waits, so that one round of
    // events takes all the results and leaves nothing to cancel: that refresh must have listed
    // every picture, and the refresh is asked again until a round catches it part way.
    ASSERT_TRUE(overlayShown());
    bool partWay = false;
    for (int attempt = 0; attempt < 10 && !partWay; ++attempt) {
        if (attempt > 0) {
            ASSERT_TRUE(poolDone());
            ASSERT_EQ(rowNames(), names) << "a refresh that took every result at once";
            editor()->refreshChiefEntries();
            ASSERT_TRUE(overlayShown());
        }
        partWay = firstResultsIn() && overlayShown();
        if (!partWay)
            ASSERT_FALSE(overlayShown()) << "no result came in";
    }
    ASSERT_TRUE(partWay) << "every refresh took all its results in one round of events";
    const int received = overlay()->done();
    ASSERT_LT(received, 40);
    auto* cancel = overlay()->findChild<QPushButton*>(QStringLiteral("CancelButton"));
    ASSERT_NE(cancel, nullptr);
    ASSERT_TRUE(cancel->isVisible());
    cancel->click();
    ASSERT_TRUE(poolDone());
    EXPECT_FALSE(overlayShown());
    // Exactly what had arrived, in page order; later results are dropped.
    const QStringList rows = rowNames();
    ASSERT_EQ(rows.size(), received);
    int last = -1;
    for (const QString& row : rows) {
        const int index = names.indexOf(row);
        EXPECT_GT(index, last) << row.toStdString();
        last = index;
    }
}

TEST_F(ReportEditorSummary, AnEditorDestroyedWhileTheTasksRunFreesTheirResults)
{
    addChiefPages(24);
    ASSERT_NE(editor()->addSummaryPage(), nullptr);
    ASSERT_TRUE(overlayShown());
    // Destroyed while pictures are being opened (no result has reached it yet).
    Quillon::BackgroundWorkGroup* pool = programWorkerPool();
    ASSERT_NE(pool, nullptr);
    QElapsedTimer timer;
    timer.start();
    while (pool->busyWorkerCount() == 0 && timer.elapsed() < 30000)
        QThread::msleep(1);
    EXPECT_GT(pool->busyWorkerCount(), 0u);
    destroyEditor();
    // The results still on their way reach no editor; the leak sanitizer checks that they
    // are freed at the end of the program.
    EXPECT_TRUE(poolDone());
}

TEST_F(ReportEditorSummary, AfterAGenerationTheSummaryIsFilledFromTheRecordsKept)
{
    EntryItem* first = addContentPage({5});
    addPageOfKind(ExportReportWidget::SummaryEntryType, false);
    ASSERT_EQ(editor()->currentEntry(), first);
    // Records handed over outside a refresh are kept in the order they come.
    const char* files[] = {"north.jpg", "east.jpg", "south.jpg"};
    for (const char* file : files) {
        auto* record = new SummaryItemInfo;
        record->fileName = QString::fromLatin1(file);
        record->shootTime = 1700000000;
        editor()->onGenerateOneChiefFinished(record);
    }
    EXPECT_FALSE(overlayShown());

    editor()->fillSummaryPage();
    EXPECT_TRUE(overlayShown());
    ASSERT_TRUE(PostedWaits::waitFor([this] { return !overlayShown(); }));
    ASSERT_TRUE(PostedWaits::drainPosts());
    EXPECT_EQ(rowNames(), QStringList({"north.jpg", "east.jpg", "south.jpg"}));
    const TableTextCellItem* date = summaryPage()->summaryItem->grid()->cellAt(1, 1);
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->shownText(), SummaryItem::dateText(1700000000));
    // The entry current before is current again.
    EXPECT_EQ(editor()->currentEntry(), first);
}

TEST_F(ReportEditorSummary, NoRefreshStartsWhileAGenerationRuns)
{
    addChiefPages(3);
    addPageOfKind(ExportReportWidget::SummaryEntryType, false);
    ClientReportGenerator* generator = ReportEditorTest::generatorOf(editor());
    ASSERT_NE(generator, nullptr);
    // A run without groups: generating until its first step.
    ::TakedCollection collection{1, "basket"};
    ClientReportGenerateParam param;
    param.collection = &collection;
    ASSERT_TRUE(generator->startGenerate(param));
    ASSERT_TRUE(generator->isGenerating());
    editor()->onUpdateSummaryPageItem();
    EXPECT_FALSE(overlayShown());
    ASSERT_TRUE(PostedWaits::waitFor([generator] { return !generator->isGenerating(); }));
    ASSERT_TRUE(poolDone());
}
