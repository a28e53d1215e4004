// The report generator: the signals of an export and their order, the pages written one
// free-time task each (after a page that was not ready has called back), the summary page
// written again with a record of every content page's chief picture and put in its place,
// the formats by suffix, and the generator destroyed while pages are written or while the
// file is produced (no temporary file left, an existing target keeps its bytes).
#include "app/ui/ExportReport/document/coverpageitemobj.h"
#include "app/ui/ExportReport/document/reportgenerator.h"
#include "app/ui/ExportReport/document/summarypageitemobj.h"
#include "app/ui/ExportReport/reportCell/summaryitem.h"
#include "app/ui/ExportReport/writer/reportwriter.h"
#include "core/posting/taskprocessers.h"
#include "tests/app/ui/ExportReport/generation/generation_fixtures.h"
#include "tests/app/ui/ExportReport/page/page_fixtures.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/support/odf/odf_check.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <future>
#include <memory>

namespace {

using namespace Tarvik;
using namespace GenerationTest;
using PostedWaits::drainPosts;
using PostedWaits::waitFor;

// The generator's signals as texts, in order.
struct Recorder
{
    explicit Recorder(ReportGenerator& generator)
    {
        QObject::connect(&generator, &ReportGenerator::signalBeginGenerateReport, [this] { events << "begin"; });
        QObject::connect(&generator, &ReportGenerator::signalGeneOnePageFinished,
                         [this](bool ok) { events << QStringLiteral("page %1").arg(ok); });
        QObject::connect(&generator, &ReportGenerator::signalEndGenerateReport, [this](bool ok, const QString& path) {
            events << QStringLiteral("end %1 %2").arg(ok).arg(path);
            ended = true;
        });
    }
    bool waitForEnd() { return waitFor([this] { return ended; }); }
    QStringList events;
    bool ended = false;
};

// A page that is not ready to write and keeps the callback it is given; it declines to
// prepare when asked to.
class WaitingPage : public ReportPageItemObj
{
public:
    explicit WaitingPage(bool declines) : declines(declines) { appendLine(); }
    bool isReadyToWrite() override { return false; }
    bool prepareForWrite(std::function<void()> callback) override
    {
        ++asked;
        if (declines)
            return false;
        pending = std::move(callback);
        return true;
    }
    bool writeToDocument(ReportWriter* writer) override
    {
        ++written;
        return ReportPageItemObj::writeToDocument(writer);
    }
    bool declines;
    int asked = 0;
    int written = 0;
    std::function<void()> pending;
};

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString pdfText(const QString& path)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return QString();
    QProcess process;
    process.start(tool, {path, QStringLiteral("-")});
    if (!process.waitForFinished(120000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

// The texts of an ODF text package's body, in document order.
QString odtText(const QString& path)
{
    const QDomDocument content = OdfCheck::content(fileBytes(path));
    return content.documentElement().text().simplified();
}

void keepPackage(const QString& path, const QString& name)
{
    const QString folder = QStringLiteral(CALIDREX_BIN_DIR "/../odf-out");
    QDir().mkpath(folder);
    QFile::remove(folder + QLatin1Char('/') + name);
    QFile::copy(path, folder + QLatin1Char('/') + name);
}

TEST(ReportGenerator, SignalsOfAnExportByItsPagesAndPath)
{
    PageTest::PageKinds kinds;
    QTemporaryDir dir;
    CoverPageItemObj cover;
    struct Case
    {
        const char* name;
        QString path;
        QList<ReportPageItemObj*> pages;
        QStringList events; // %1: the path
        bool odf;
    };
    const QString odt = dir.filePath("cover.odt");
    const QString xyz = dir.filePath("cover.xyz");
    const QString pdf = dir.filePath("cover.pdf");
    const QString unwritable = dir.filePath("missing/folder/cover.odt");
    const Case cases[] = {
        {"cover only", odt, {&cover}, {"begin", "page 1", "end 1 " + odt}, true},
        {"unknown suffix", xyz, {&cover}, {"begin", "page 1", "end 1 " + xyz}, true},
        {"pdf", pdf, {&cover}, {"begin", "page 1", "end 1 " + pdf}, false},
        {"unwritable", unwritable, {&cover}, {"end 0 "}, false},
        {"no pages", dir.filePath("empty.odt"), {}, {"begin", "end 0 "}, false},
        {"null first page", dir.filePath("null.odt"), {nullptr, &cover}, {"begin", "end 0 "}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportGenerator generator;
        Recorder recorder(generator);
        generator.exportDocument(c.path, c.pages);
        ASSERT_TRUE(recorder.waitForEnd());
        ASSERT_TRUE(drainPosts());
        EXPECT_EQ(recorder.events, c.events);
        EXPECT_FALSE(generator.isExporting());
        EXPECT_TRUE(generator.summaryRecords().empty());
        const bool written = c.events.last().startsWith(QLatin1String("end 1"));
        EXPECT_EQ(QFileInfo::exists(c.path), written);
        if (c.odf) {
            const QStringList faults = OdfCheck::checkPackage(c.path);
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
            EXPECT_TRUE(odtText(c.path).contains(QLatin1String("Thermal imaging report")));
        }
        // Nothing but the outputs stays in the folder.
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
            EXPECT_TRUE(name.startsWith(QLatin1String("cover.")) && !name.contains(QLatin1Char('~'))
                        && name.count(QLatin1Char('.')) == 1)
                << name.toStdString();
    }
    EXPECT_TRUE(pdfText(pdf).isEmpty() || pdfText(pdf).contains(QLatin1String("Thermal imaging report")));
}

// Cover, content page A, the summary, content page B: the summary's final version, with a
// row for A and for B, stands where the summary page stands; the first version is dropped.
TEST(ReportGenerator, SummaryPageInTheMiddleIsWrittenAgainInItsPlace)
{
    PageTest::PageKinds kinds;
    QTemporaryDir dir;
    const QString pictureA = dir.filePath("alpha.jpg");
    const QString pictureB = dir.filePath("beta.jpg");
    ASSERT_TRUE(writeV1Picture(pictureA));
    ASSERT_TRUE(writeV1Picture(pictureB));
    CoverPageItemObj cover;
    std::unique_ptr<ContentPageItemObj> pageA(pageShowing(pictureA, QStringLiteral("Words of page A")));
    std::unique_ptr<ContentPageItemObj> pageB(pageShowing(pictureB, QStringLiteral("Words of page B")));
    // A content page without chief picture adds no record.
    std::unique_ptr<ContentPageItemObj> noChief(new ContentPageItemObj(false));
    SummaryPageItemObj summary;
    for (const QString& name : {QStringLiteral("middle.odt"), QStringLiteral("middle.pdf")}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = dir.filePath(name);
        ReportGenerator generator;
        Recorder recorder(generator);
        // A GUI-thread timer ticks between any two page steps.
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start(0);
        QList<int> ticksAtPages;
        QObject::connect(&generator, &ReportGenerator::signalGeneOnePageFinished,
                         [&](bool) { ticksAtPages << ticks; });
        generator.exportDocument(path, {&cover, pageA.get(), &summary, noChief.get(), pageB.get()});
        ASSERT_TRUE(recorder.waitForEnd());
        timer.stop();
        EXPECT_EQ(recorder.events, QStringList({"begin", "page 1", "page 1", "page 1", "page 1", "page 1", "end 1 " + path}));
        ASSERT_EQ(ticksAtPages.size(), 5);
        for (int i = 1; i < ticksAtPages.size(); ++i)
            EXPECT_GT(ticksAtPages[i], ticksAtPages[i - 1]) << i;
        ASSERT_EQ(generator.summaryRecords().size(), 2u);
        EXPECT_EQ(generator.summaryRecords()[0]->fileText, QStringLiteral("alpha.jpg"));
        EXPECT_EQ(generator.summaryRecords()[1]->fileText, QStringLiteral("beta.jpg"));
        EXPECT_EQ(summary.summaryItem->rowCount(), 3);

        const QString text = name.endsWith(QLatin1String(".odt")) ? odtText(path) : pdfText(path);
        if (text.isEmpty() && name.endsWith(QLatin1String(".pdf")))
            continue; // no pdftotext here
        if (name.endsWith(QLatin1String(".odt"))) {
            const QStringList faults = OdfCheck::checkPackage(path);
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
            keepPackage(path, QStringLiteral("report-generator-middle.odt"));
        }
        const int title = text.indexOf(QLatin1String("Thermal imaging report"));
        const int wordsA = text.indexOf(QLatin1String("Words of page A"));
        const int summaryAt = text.indexOf(QLatin1String("Summary"));
        const int wordsB = text.indexOf(QLatin1String("Words of page B"));
        EXPECT_EQ(text.count(QLatin1String("Summary")), 1) << text.toStdString();
        EXPECT_TRUE(title >= 0 && title < wordsA && wordsA < summaryAt && summaryAt < wordsB) << text.toStdString();
        const QString summaryText = text.mid(summaryAt, wordsB - summaryAt);
        EXPECT_TRUE(summaryText.contains(QLatin1String("alpha.jpg"))) << summaryText.toStdString();
        EXPECT_TRUE(summaryText.contains(QLatin1String("beta.jpg"))) << summaryText.toStdString();
    }
}

// Two summary pages: only the first is filled again and moved; the second is written once
// like any page.
TEST(ReportGenerator, OnlyTheFirstOfTwoSummaryPagesIsRefilled)
{
    PageTest::PageKinds kinds;
    QTemporaryDir dir;
    const QString picture = dir.filePath("gamma.jpg");
    ASSERT_TRUE(writeV1Picture(picture));
    SummaryPageItemObj first;
    SummaryPageItemObj second;
    std::unique_ptr<ContentPageItemObj> page(pageShowing(picture, QStringLiteral("Words of the page")));
    const QString path = dir.filePath("two.odt");
    ReportGenerator generator;
    Recorder recorder(generator);
    generator.exportDocument(path, {&first, &second, page.get()});
    ASSERT_TRUE(recorder.waitForEnd());
    EXPECT_EQ(recorder.events.last(), "end 1 " + path);
    ASSERT_EQ(generator.summaryPages().size(), 1);
    EXPECT_EQ(generator.summaryPages().firstKey(), 0);
    EXPECT_EQ(first.summaryItem->rowCount(), 2);
    EXPECT_EQ(second.summaryItem->rowCount(), 1);
    const QString text = odtText(path);
    EXPECT_EQ(text.count(QLatin1String("Summary")), 2) << text.toStdString();
    const int firstAt = text.indexOf(QLatin1String("Summary"));
    const int secondAt = text.indexOf(QLatin1String("Summary"), firstAt + 1);
    EXPECT_TRUE(text.mid(firstAt, secondAt - firstAt).contains(QLatin1String("gamma.jpg"))) << text.toStdString();
    EXPECT_LT(secondAt, text.indexOf(QLatin1String("Words of the page")));
}

// A page that is not ready is written only after it called back; one that declines to
// prepare is written at once.
TEST(ReportGenerator, APageNotReadyIsWrittenAfterItsCallback)
{
    PageTest::PageKinds kinds;
    QTemporaryDir dir;
    CoverPageItemObj cover;
    WaitingPage waiting(false);
    WaitingPage declining(true);
    const QString path = dir.filePath("ready.odt");
    ReportGenerator generator;
    Recorder recorder(generator);
    generator.exportDocument(path, {&cover, &waiting, &declining});
    ASSERT_TRUE(waitFor([&] { return waiting.asked == 1; }));
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(waiting.written, 0);
    EXPECT_EQ(recorder.events, QStringList({"begin", "page 1"}));
    ASSERT_TRUE(waiting.pending);
    waiting.pending();
    // A second call of the same callback posts nothing more.
    waiting.pending();
    ASSERT_TRUE(recorder.waitForEnd());
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(waiting.written, 1);
    EXPECT_EQ(declining.asked, 1);
    EXPECT_EQ(declining.written, 1);
    EXPECT_EQ(recorder.events, QStringList({"begin", "page 1", "page 1", "page 1", "end 1 " + path}));
}

// A second export during a running one changes nothing and emits nothing.
TEST(ReportGenerator, AnExportDuringAnExportIsRefused)
{
    PageTest::PageKinds kinds;
    QTemporaryDir dir;
    WaitingPage waiting(false);
    CoverPageItemObj cover;
    ReportGenerator generator;
    Recorder recorder(generator);
    const QString path = dir.filePath("first.odt");
    generator.exportDocument(path, {&waiting});
    ASSERT_TRUE(waitFor([&] { return waiting.asked == 1; }));
    generator.exportDocument(dir.filePath("second.odt"), {&cover});
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(recorder.events, QStringList({"begin"}));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("second.odt")));
    waiting.pending();
    ASSERT_TRUE(recorder.waitForEnd());
    EXPECT_EQ(recorder.events, QStringList({"begin", "page 1", "end 1 " + path}));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("second.odt")));
}

QStringList filesIn(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
}

// Destroyed while the pages are written: the output goes at once, the target keeps its
// bytes, and a page's later callback does nothing.
TEST(ReportGenerator, DestroyedWhilePagesAreWritten)
{
    PageTest::PageKinds kinds;
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.odt");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the bytes of before");
    }
    CoverPageItemObj cover;
    WaitingPage waiting(false);
    auto generator = std::make_unique<ReportGenerator>();
    Recorder recorder(*generator);
    generator->exportDocument(path, {&cover, &waiting});
    ASSERT_TRUE(waitFor([&] { return waiting.asked == 1; }));
    generator.reset();
    waiting.pending();
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(waiting.written, 0);
    EXPECT_EQ(filesIn(dir), QStringList({QStringLiteral("kept.odt")}));
    EXPECT_EQ(fileBytes(path), QByteArray("the bytes of before"));
}

// Destroyed while the file task waits for the pictures: the task drops the output and
// deletes the writer; the target keeps its bytes.
TEST(ReportGenerator, DestroyedWhileTheFileIsProduced)
{
    PageTest::PageKinds kinds;
    QTemporaryDir dir;
    const QString picture = dir.filePath("delta.jpg");
    ASSERT_TRUE(writeV1Picture(picture));
    const QString path = dir.filePath("kept.odt");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the bytes of before");
    }
    std::unique_ptr<ContentPageItemObj> page(pageShowing(picture, QStringLiteral("Words")));
    // The package thread waits: the pictures of the document stay pending.
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    ASSERT_TRUE(DelayedProcesser::post([gate] { gate.wait(); }));
    bool released = false;
    auto open = [&] {
        if (!released)
            release.set_value();
        released = true;
    };
    auto generator = std::make_unique<ReportGenerator>();
    Recorder recorder(*generator);
    generator->exportDocument(path, {page.get()});
    const bool writing = waitFor([&] { return generator->isWritingFile(); });
    generator.reset();
    open();
    ASSERT_TRUE(writing);
    // The package thread has done everything posted so far, then the file task has ended.
    std::atomic<bool> idle{false};
    ASSERT_TRUE(DelayedProcesser::post([&idle] { idle = true; }));
    ASSERT_TRUE(waitFor([&] { return idle.load(); }));
    ASSERT_TRUE(waitFor([] { return ReportGenerator::runningFileTasks() == 0; }));
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(filesIn(dir), QStringList({QStringLiteral("delta.jpg"), QStringLiteral("kept.odt")}));
    EXPECT_EQ(fileBytes(path), QByteArray("the bytes of before"));
    EXPECT_FALSE(recorder.ended);
}

} // namespace

namespace {

// Fails the running test at any warning of a timer started on a thread the toolkit cannot
// run timers on (from any thread).
void failOnForeignThreadTimers(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg && (text.contains(QLatin1String("QBasicTimer")) || text.contains(QLatin1String("Timers can"))))
        ADD_FAILURE() << "a timer on a thread without its own event dispatcher: " << text.toStdString();
}

} // namespace

// The export lays out and paints its document (pictures, tables, header) on a thread of the
// toolkit's own: no object of it starts a timer where timers cannot run.
TEST(ReportGenerator, TheFileIsLaidOutAndPaintedWhereItsTimersCanRun)
{
    PageTest::PageKinds kinds;
    QTemporaryDir dir;
    const QString picture = dir.filePath("delta.jpg");
    ASSERT_TRUE(writeV1Picture(picture));
    CoverPageItemObj cover;
    // A document long enough to be laid out in steps, as a report of several pages is.
    std::vector<std::unique_ptr<ContentPageItemObj>> pages;
    QList<ReportPageItemObj*> all{&cover};
    for (int i = 0; i < 6; ++i) {
        pages.emplace_back(pageShowing(picture, QStringLiteral("Words of page %1. ").arg(i).repeated(60)));
        all.append(pages.back().get());
    }
    for (const char* name : {"report.pdf", "report.odt"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QLatin1String(name));
        const QtMessageHandler previous = qInstallMessageHandler(failOnForeignThreadTimers);
        ReportGenerator generator;
        Recorder recorder(generator);
        generator.exportDocument(path, all);
        const bool ended = recorder.waitForEnd() && drainPosts();
        qInstallMessageHandler(previous);
        ASSERT_TRUE(ended);
        EXPECT_EQ(recorder.events.last(), QStringLiteral("end 1 ") + path);
        EXPECT_TRUE(QFileInfo(path).size() > 0);
    }
    ASSERT_TRUE(waitFor([] { return ReportGenerator::runningFileTasks() == 0; }));
}
