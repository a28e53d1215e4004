// The report editor's document export through its tool-bar slot: the dialog answered by the
// widget set's hook, the progress overlay (one step a page, then its loading animation while
// the file is written, its Cancel button) and the end: the success dialog only for a file that
// is there (its "OpenFolder" shows the file in the file manager), "ExportingFailed" for a write
// that failed or a folder gone after the dialog (an old target keeps its bytes, no temporary
// file stays), and the cancelled notice instead of any dialog after Cancel. A whole report
// (cover, content page, summary) written as ODF text and as PDF is read back by other tools.
#include "app/ui/ExportReport/dialogs/exportdocumentdialog.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/coverpageitemobj.h"
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/ExportReport/document/reportgenerator.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/ExportReport/reportCell/customtableitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "app/ui/ExportReport/writer/reportwriter.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/os/osservices.h"
#include "tests/app/control/material/material_fixtures.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/fixtures/write_lock.h"
#include "tests/support/odf/odf_check.h"
#include "tests/support/report/reporteditorfixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

using namespace Tarvik;
namespace Testing = BrixControl::Testing;

namespace {

QString editorText(const char* key)
{
    return QCoreApplication::translate("ExportReportWidget", key);
}

ProgressWidget* findOverlay()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* overlay = qobject_cast<ProgressWidget*>(top))
            return overlay;
        if (auto* overlay = top->findChild<ProgressWidget*>())
            return overlay;
    }
    return nullptr;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A poppler tool's output on the file; empty when it did not run.
QString popplerOutput(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable(tool), arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Clears the writer's hooks however the test ends.
struct WriterHookGuard
{
    ~WriterHookGuard()
    {
        ReportWriter::Testing::setCancelCheckHook({});
        ReportWriter::Testing::setFailPdfPainting(false);
    }
};

// Holds the writer at its first check (on the writing thread) until released, so the GUI
// thread can look at, or cancel, an export while its file is being written.
class WriterHold
{
public:
    WriterHold() : m_released(m_release.get_future().share())
    {
        ReportWriter::Testing::setCancelCheckHook([reached = &m_reached, released = m_released] {
            if (!reached->exchange(true))
                released.wait_for(std::chrono::seconds(60));
        });
    }
    ~WriterHold()
    {
        release();
        ReportWriter::Testing::setCancelCheckHook({});
    }
    bool waitUntilWriting() { return PostedWaits::waitFor([this] { return m_reached.load(); }); }
    void release()
    {
        if (!m_done.exchange(true))
            m_release.set_value();
    }

private:
    std::atomic<bool> m_reached{false};
    std::atomic<bool> m_done{false};
    std::promise<void> m_release;
    std::shared_future<void> m_released;
};

class EditorExportTest : public ReportEditorTest::ReportEditorFixture
{
protected:
    void SetUp() override
    {
        ReportEditorFixture::SetUp();
        ASSERT_TRUE(m_out.isValid());
        Os::TestControl::setFreeBytes(quint64(1) << 32);
        Os::TestControl::recordReveals(true);
        Os::TestControl::clearRevealLog();
        UserDataRecord().setExportReportPath(m_out.path());
        UserDataRecord().setReportFormat(ExportDocumentDialog::OdtFormat);
        Testing::clearModalCalls();
        Testing::clearLogs();
    }
    void TearDown() override
    {
        UserDataRecord().setExportReportPath(QString());
        UserDataRecord().setReportFormat(0);
        Os::TestControl::recordReveals(false);
        Os::TestControl::clearFreeBytes();
        ReportEditorFixture::TearDown();
    }
    void addCoverAndContentPage()
    {
        addPageOfKind(CoverEntryTypeId, false);
        addContentPage({RadiometricCellKind, 5});
    }
    QStringList filesIn(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QStringList filesInOut() const { return filesIn(m_out.path()); }
    // An old file of that name in the folder (the dialog's overwrite question is confirmed).
    static void writeOld(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QTemporaryDir m_out;
};

bool isExportDialog(const Testing::ModalCall& call)
{
    return call.className == QLatin1String("Tarvik::ExportDocumentDialog");
}

// The end dialogs an export showed: how many, and the texts of the last one's labels.
struct EndLog
{
    int count = 0;
    QStringList labels;
};

// Answers the export dialog with the name and the format (the overwrite question confirmed),
// then calls `after`; any later dialog (the end) is logged and closed with `end`.
Testing::Answerer exportAnswerer(const QString& name, int format, EndLog* ends, Testing::Answerer end = Testing::reject(),
                                 std::function<void()> after = {})
{
    return [=](QDialog* dialog, const Testing::ModalCall& call) {
        if (isExportDialog(call)) {
            auto* exportDialog = static_cast<ExportDocumentDialog*>(dialog);
            exportDialog->docNameLineEdit()->setText(name);
            exportDialog->formatComboBox()->setCurrentIndex(format == ExportDocumentDialog::PdfFormat ? 1 : 0);
            const int result = Testing::clickConfirm()(dialog, call);
            if (after)
                after();
            return result;
        }
        if (dialog && dialog->objectName() == QLatin1String("ExportDocumentOverwriteQuestion"))
            return Testing::clickConfirm()(dialog, call);
        ++ends->count;
        ends->labels.clear();
        if (dialog) {
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                ends->labels.append(label->text());
        }
        return end(dialog, call);
    };
}

TEST_F(EditorExportTest, AWrittenFileShowsTheSuccessDialogWhoseOpenFolderShowsTheFile)
{
    addCoverAndContentPage();
    bool ended = false;
    Testing::ScopedModalAnswerer answerer([&](QDialog* dialog, const Testing::ModalCall& call) {
        if (isExportDialog(call))
            return Testing::clickConfirm()(dialog, call);
        ended = true;
        return Testing::clickCustom(0)(dialog, call);
    });
    editor()->onExportDocument();
    ProgressWidget* overlay = findOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->total(), 2);
    EXPECT_TRUE(overlay->isCancelVisible());
    ASSERT_TRUE(PostedWaits::waitFor([&] { return ended; }));
    const auto calls = Testing::modalCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].title, editorText("Succeeded"));
    EXPECT_EQ(calls[1].text, editorText("ExportSuccessful"));
    EXPECT_TRUE(calls[1].buttons.contains(editorText("OpenFolder")));
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_FALSE(overlay->isCancelVisible());
    const QStringList files = filesInOut();
    ASSERT_EQ(files.size(), 1);
    const QString written = m_out.filePath(files.front());
    EXPECT_TRUE(written.endsWith(QLatin1String(".odt")));
    EXPECT_EQ(bytesOf(written).left(2), QByteArray("PK"));
    const auto reveals = Os::TestControl::revealLog();
    ASSERT_EQ(reveals.size(), 1u);
    EXPECT_TRUE(reveals.front().url.contains(files.front())) << reveals.front().url.toStdString();
}

// A report of a titled cover, a content page (a radiometric picture, a custom table, a text
// unit, one a line) and a summary page, written by the editor as ODF text and as PDF. The
// package passes the independent checker and its body holds the two texts; it is kept for
// the LibreOffice conversion of odf_libreoffice, told which texts the conversion must show.
// The PDF has three A4 pages whose text poppler finds.
TEST_F(EditorExportTest, AWholeReportIsWrittenAsOdfTextAndAsPdfThatOtherToolsRead)
{
    const QString title = QStringLiteral("Boiler house survey");
    const QString unitText = QStringLiteral("Bearing housing runs hot");
    EntryItem* coverEntry = addPageOfKind(CoverEntryTypeId, false);
    ASSERT_NE(coverEntry, nullptr);
    auto* cover = dynamic_cast<CoverPageItemObj*>(coverEntry->contentItem());
    ASSERT_NE(cover, nullptr);
    const QList<ReportCellItem*> coverTexts = cover->cellsOfType(TextUnitItem::Type);
    ASSERT_EQ(coverTexts.size(), 1);
    static_cast<TextUnitItem*>(coverTexts.front())->setText(title);

    auto* page = new ContentPageItemObj;
    while (page->lineCount() < 3)
        page->appendLine();
    auto* radiometric = dynamic_cast<RadiometricCellItem*>(createFreeReportCell(RadiometricCellKind));
    auto* table = dynamic_cast<CustomTableItem*>(createFreeReportCell(CustomTableCellKind));
    auto* unit = dynamic_cast<TextUnitItem*>(createFreeReportCell(TextUnitCellKind));
    ASSERT_NE(radiometric, nullptr);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(unit, nullptr);
    unit->setText(unitText);
    ASSERT_TRUE(page->lineAt(0)->insertCell(radiometric));
    ASSERT_TRUE(page->lineAt(1)->insertCell(table));
    ASSERT_TRUE(page->lineAt(2)->insertCell(unit));
    // The export loads the page's pictures from their files: a V1 picture on disk.
    QTemporaryDir pictures;
    ASSERT_TRUE(pictures.isValid());
    const QString picturePath = pictures.filePath(QStringLiteral("furnace.jpg"));
    {
        const std::vector<uint8_t> bytes = MaterialFixtures::savedPicture(*MaterialFixtures::v1Picture());
        QFile file(picturePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())), qint64(bytes.size()));
    }
    radiometric->setTakedMaterial(picture(picturePath.toStdString()));
    page->setChiefCell(radiometric);
    auto* content = new ContentPageEntryItem(page);
    ASSERT_TRUE(editor()->appendEntryItem(editor()->entryContainer(), content));
    ASSERT_NE(addPageOfKind(SummaryPageEntryTypeId, false), nullptr);
    editor()->setCurrentEntry(content);

    struct Row
    {
        const char* name;
        int format;
        const char* suffix;
    };
    const Row rows[] = {{"odt", ExportDocumentDialog::OdtFormat, ".odt"}, {"pdf", ExportDocumentDialog::PdfFormat, ".pdf"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Testing::clearModalCalls();
        Os::TestControl::clearRevealLog();
        EndLog ends;
        Testing::ScopedModalAnswerer answerer(
            exportAnswerer(QStringLiteral("whole"), row.format, &ends, Testing::clickCustom(0)));
        editor()->onExportDocument();
        ASSERT_TRUE(PostedWaits::waitFor([&] { return ends.count > 0; }));
        ASSERT_TRUE(PostedWaits::drainPosts());
        const auto calls = Testing::modalCalls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[1].text, editorText("ExportSuccessful"));
        const QString path = m_out.filePath(QStringLiteral("whole") + QLatin1String(row.suffix));
        ASSERT_TRUE(QFile::exists(path));
        const auto reveals = Os::TestControl::revealLog();
        ASSERT_EQ(reveals.size(), 1u);
        EXPECT_TRUE(reveals.front().url.endsWith(path)) << reveals.front().url.toStdString();

        if (row.format == ExportDocumentDialog::OdtFormat) {
            const QStringList faults = OdfCheck::checkPackage(path);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
            const QString body = OdfCheck::content(bytesOf(path)).documentElement().text().simplified();
            EXPECT_TRUE(body.contains(title)) << body.toStdString();
            EXPECT_TRUE(body.contains(unitText)) << body.toStdString();
            // The cover's logo and the radiometric picture.
            EXPECT_EQ(OdfCheck::elements(OdfCheck::content(bytesOf(path)), QStringLiteral("draw:image")).size(), 2);
            // Kept for odf_libreoffice, with the texts its conversion must show.
            const QString kept = QStringLiteral(CALIDREX_BIN_DIR "/../odf-out");
            QDir().mkpath(kept);
            const QString keptOdt = kept + QStringLiteral("/report-editor-export.odt");
            QFile::remove(keptOdt);
            ASSERT_TRUE(QFile::copy(path, keptOdt));
            QFile expected(kept + QStringLiteral("/report-editor-export.expect"));
            ASSERT_TRUE(expected.open(QIODevice::WriteOnly | QIODevice::Truncate));
            expected.write((title + QLatin1Char('\n') + unitText + QLatin1Char('\n')).toUtf8());
            continue;
        }
        for (const char* tool : {"pdfinfo", "pdftotext"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed (poppler-utils, scripts/setup-test)";
        }
        const QString info = popplerOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                                       QStringLiteral("-l"), QStringLiteral("99"), path});
        ASSERT_FALSE(info.isEmpty());
        const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                                                 QRegularExpression::MultilineOption)
                                                  .match(info);
        ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
        EXPECT_EQ(pages.captured(1).toInt(), 3) << info.toStdString();
        // A4 is 595.28 x 841.89 points.
        QRegularExpressionMatchIterator sizes =
            QRegularExpression(QStringLiteral("^Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                               QRegularExpression::MultilineOption)
                .globalMatch(info);
        int a4Pages = 0;
        while (sizes.hasNext()) {
            const QRegularExpressionMatch size = sizes.next();
            EXPECT_NEAR(size.captured(1).toDouble(), 595.28, 1.0);
            EXPECT_NEAR(size.captured(2).toDouble(), 841.89, 1.0);
            ++a4Pages;
        }
        EXPECT_EQ(a4Pages, 3) << info.toStdString();
        const QString text = popplerOutput(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).simplified();
        EXPECT_TRUE(text.contains(title)) << text.toStdString();
        EXPECT_TRUE(text.contains(unitText)) << text.toStdString();
    }
}

// The overlay counts every entry, one step a page, switches to its loading animation once
// the pages are in and stays up while the file is written; it is gone at the end.
TEST_F(EditorExportTest, TheOverlayCountsOneStepAPageThenShowsTheLoadingAnimationUntilTheEnd)
{
    addPageOfKind(CoverEntryTypeId, false);
    for (int i = 0; i < 3; ++i)
        addContentPage({RadiometricCellKind}, false);
    addPageOfKind(SummaryPageEntryTypeId, false);
    auto* generator = editor()->findChild<ReportGenerator*>();
    ASSERT_NE(generator, nullptr);
    struct Step
    {
        int percentage;
        bool busy;
        bool visible;
        QString message;
    };
    QList<Step> steps;
    QList<Step> atFileEnd;
    ProgressWidget* overlay = nullptr;
    // Connected after the editor: each sees the overlay as the editor left it.
    QObject::connect(generator, &ReportGenerator::signalGeneOnePageFinished, [&](bool) {
        overlay = findOverlay();
        if (overlay)
            steps.append({overlay->percentage(), overlay->isBusy(), overlay->isVisible(), overlay->messageText()});
    });
    // The writer waits at its first check until the overlay was looked at.
    WriterHold hold;
    EndLog ends;
    Testing::ScopedModalAnswerer answerer(exportAnswerer(QStringLiteral("progress"), ExportDocumentDialog::OdtFormat, &ends));
    editor()->onExportDocument();
    overlay = findOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->total(), 5);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->messageText(), editorText("GenerateTheDocumentBtpqqgKTQw"));
    ASSERT_TRUE(hold.waitUntilWriting());
    atFileEnd.append({overlay->percentage(), overlay->isBusy(), overlay->isVisible(), overlay->messageText()});
    hold.release();
    ASSERT_TRUE(PostedWaits::waitFor([&] { return ends.count > 0; }));
    ASSERT_EQ(steps.size(), 5);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].percentage, (i + 1) * 100 / 5);
        EXPECT_FALSE(steps[i].busy);
        EXPECT_TRUE(steps[i].visible);
        EXPECT_EQ(steps[i].message, editorText("GenerateTheDocumentBtpqqgKTQw"));
    }
    EXPECT_TRUE(steps[4].busy);
    EXPECT_TRUE(steps[4].visible);
    EXPECT_EQ(steps[4].message, editorText("PagegenerationMsg"));
    ASSERT_EQ(atFileEnd.size(), 1);
    EXPECT_TRUE(atFileEnd[0].busy);
    EXPECT_TRUE(atFileEnd[0].visible);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_FALSE(overlay->isBusy());
    EXPECT_EQ(Testing::modalCalls().back().text, editorText("ExportSuccessful"));
    EXPECT_TRUE(QFile::exists(m_out.filePath(QStringLiteral("progress.odt"))));
}

// Failures never show as success: the end is "ExportingFailed" (model 2, no text), the
// overlay is gone, an old target keeps its bytes and no temporary file stays.
TEST_F(EditorExportTest, AFailedWriteEndsWithTheFailureKeepsTheOldFileAndHidesTheOverlay)
{
    addCoverAndContentPage();
    enum Fault { PdfPaintingFails, FolderLockedAfterDialog, FolderGoneAfterDialog };
    struct Row
    {
        const char* name;
        Fault fault;
        int format;
        bool existing;
    };
    const Row rows[] = {
        {"PDF painting fails over an existing file", PdfPaintingFails, ExportDocumentDialog::PdfFormat, true},
        {"folder locked after the dialog, existing ODT", FolderLockedAfterDialog, ExportDocumentDialog::OdtFormat, true},
        {"folder gone after the dialog", FolderGoneAfterDialog, ExportDocumentDialog::OdtFormat, false},
    };
    WriterHookGuard guard;
    const QByteArray old("old document bytes");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString folder = m_out.filePath(QString::number(int(row.fault)));
        ASSERT_TRUE(QDir().mkdir(folder));
        UserDataRecord().setExportReportPath(folder);
        const QString suffix = row.format == ExportDocumentDialog::PdfFormat ? QStringLiteral(".pdf") : QStringLiteral(".odt");
        const QString target = folder + QStringLiteral("/report") + suffix;
        if (row.existing)
            writeOld(target, old);
        ReportWriter::Testing::setFailPdfPainting(row.fault == PdfPaintingFails);
        Testing::clearModalCalls();
        bool locked = false;
        EndLog ends;
        {
            Testing::ScopedModalAnswerer answerer(
                exportAnswerer(QStringLiteral("report"), row.format, &ends, Testing::reject(), [&] {
                    if (row.fault == FolderLockedAfterDialog)
                        locked = WriteLock::lock(folder);
                    if (row.fault == FolderGoneAfterDialog)
                        QDir(folder).removeRecursively();
                }));
            editor()->onExportDocument();
            ASSERT_TRUE(PostedWaits::waitFor([&] { return ends.count > 0; }));
            ASSERT_TRUE(PostedWaits::drainPosts());
        }
        if (locked)
            WriteLock::unlock(folder);
        EXPECT_EQ(row.fault != FolderLockedAfterDialog || locked, true) << "the folder could not be locked";
        ReportWriter::Testing::setFailPdfPainting(false);
        const auto calls = Testing::modalCalls();
        ASSERT_FALSE(calls.empty());
        const Testing::ModalCall& end = calls.back();
        EXPECT_EQ(ends.count, 1);
        EXPECT_TRUE(ends.labels.contains(editorText("ExportingFailed"))) << ends.labels.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(end.text.isEmpty());
        EXPECT_EQ(end.model, 2);
        ProgressWidget* overlay = findOverlay();
        ASSERT_NE(overlay, nullptr);
        EXPECT_FALSE(overlay->isVisible());
        if (row.existing) {
            EXPECT_EQ(filesIn(folder), QStringList{QStringLiteral("report") + suffix});
            EXPECT_EQ(bytesOf(target), old);
        } else {
            EXPECT_FALSE(QFileInfo::exists(folder));
        }
    }
}

// Cancel through the overlay's button: before the first page, after two of eight pages and
// while the file is written (the writer held at its first check until the cancel), with and
// without an existing target. Each ends with the cancelled notice and no dialog, the overlay
// gone, the old target's bytes kept or no file made, and no temporary file.
TEST_F(EditorExportTest, CancelShowsTheNoticeNoDialogAndWritesNothing)
{
    enum When { BeforeFirstPage, AfterTwoPages, DuringFileTask };
    struct Row
    {
        const char* name;
        When when;
        bool existing;
        // The overlay was made by another run of the editor first (the summary fill).
        bool overlayMadeBefore = false;
    };
    const Row rows[] = {
        {"before the first page, new target", BeforeFirstPage, false},
        {"before the first page, existing target", BeforeFirstPage, true},
        {"after 2 of 8 pages, new target", AfterTwoPages, false},
        {"after 2 of 8 pages, existing target", AfterTwoPages, true},
        {"during the file task, new target", DuringFileTask, false},
        {"during the file task, existing target", DuringFileTask, true},
        {"after 2 of 8 pages, the overlay made by the summary before", AfterTwoPages, true, true},
    };
    const QByteArray old("old bytes");
    int row = 0;
    for (const Row& c : rows) {
        SCOPED_TRACE(c.name);
        // A fresh editor each time: the notice of the row before would still be up.
        rebuildEditor();
        addPageOfKind(CoverEntryTypeId, false);
        for (int i = 0; i < 7; ++i)
            addContentPage({RadiometricCellKind}, false);
        if (c.overlayMadeBefore) {
            editor()->fillSummaryPage();
            ASSERT_NE(findOverlay(), nullptr);
        }
        auto* generator = editor()->findChild<ReportGenerator*>();
        ASSERT_NE(generator, nullptr);
        const QString folder = m_out.filePath(QStringLiteral("cancel") + QString::number(row++));
        ASSERT_TRUE(QDir().mkdir(folder));
        UserDataRecord().setExportReportPath(folder);
        const QString target = folder + QStringLiteral("/old.odt");
        if (c.existing)
            writeOld(target, old);
        Testing::clearModalCalls();
        Testing::clearLogs();
        ProgressWidget* overlay = findOverlay();
        int pages = 0;
        const QMetaObject::Connection counting =
            QObject::connect(generator, &ReportGenerator::signalGeneOnePageFinished, [&](bool) {
                if (++pages == 2 && c.when == AfterTwoPages && overlay)
                    emit overlay->signalCancelRequested();
            });
        std::unique_ptr<WriterHold> hold;
        if (c.when == DuringFileTask)
            hold = std::make_unique<WriterHold>();
        EndLog ends;
        {
            Testing::ScopedModalAnswerer answerer(exportAnswerer(QStringLiteral("old"), ExportDocumentDialog::OdtFormat, &ends));
            editor()->onExportDocument();
            overlay = findOverlay();
            ASSERT_NE(overlay, nullptr);
            ASSERT_TRUE(overlay->isCancelVisible());
            if (c.when == BeforeFirstPage)
                emit overlay->signalCancelRequested();
            if (c.when == DuringFileTask) {
                ASSERT_TRUE(hold->waitUntilWriting());
                emit overlay->signalCancelRequested();
                hold->release();
            }
            ASSERT_TRUE(PostedWaits::waitFor([&] { return !Testing::messageCalls().empty() || ends.count > 0; }));
            ASSERT_TRUE(PostedWaits::drainPosts());
        }
        QObject::disconnect(counting);
        hold.reset();
        EXPECT_EQ(Testing::messageCalls().back().text, editorText("ExportCancelledMsg"));
        EXPECT_EQ(ends.count, 0);
        EXPECT_FALSE(overlay->isVisible());
        EXPECT_FALSE(overlay->isCancelVisible());
        if (c.when == AfterTwoPages)
            EXPECT_EQ(pages, 2);
        if (c.existing) {
            EXPECT_EQ(filesIn(folder), QStringList{QStringLiteral("old.odt")});
            EXPECT_EQ(bytesOf(target), old);
        } else {
            EXPECT_TRUE(filesIn(folder).isEmpty()) << filesIn(folder).join(QLatin1Char(' ')).toStdString();
        }
    }
}

} // namespace
