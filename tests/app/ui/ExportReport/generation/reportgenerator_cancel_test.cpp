// Cancelling an export of the report generator: before the first page step, after two of
// eight pages, and while the file task writes (the writer stopped at a check of its own),
// each with and without an existing target. The end comes once with false and the generator
// tells it was cancelled; no further page step runs; the target keeps its bytes or is not
// made, and no temporary file stays in the folder.
#include "app/ui/ExportReport/document/coverpageitemobj.h"
#include "app/ui/ExportReport/document/reportgenerator.h"
#include "app/ui/ExportReport/writer/reportwriter.h"
#include "tests/fixtures/posted_waits.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <vector>

namespace {

using namespace Tarvik;
using PostedWaits::drainPosts;
using PostedWaits::waitFor;

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Clears the writer's hook however the test ends.
struct HookGuard
{
    ~HookGuard() { ReportWriter::Testing::setCancelCheckHook({}); }
};

TEST(ReportGeneratorCancel, ACancelledExportEndsOnceWithFalseAndLeavesTheFolderAsItWas)
{
    enum When { BeforeFirstPage, AfterTwoPages, DuringFileTask };
    struct Case
    {
        const char* name;
        When when;
        bool existing;
        int pageSignals;
    };
    const Case cases[] = {
        {"before the first page, new target", BeforeFirstPage, false, 0},
        {"before the first page, existing target", BeforeFirstPage, true, 0},
        {"after 2 of 8 pages, new target", AfterTwoPages, false, 2},
        {"after 2 of 8 pages, existing target", AfterTwoPages, true, 2},
        {"during the file task, new target", DuringFileTask, false, 8},
        {"during the file task, existing target", DuringFileTask, true, 8},
    };
    HookGuard guard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString target = dir.filePath(QStringLiteral("report.odt"));
        const QByteArray old("old document bytes");
        if (c.existing) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        std::vector<std::unique_ptr<CoverPageItemObj>> covers;
        QList<ReportPageItemObj*> pages;
        for (int i = 0; i < 8; ++i) {
            covers.push_back(std::make_unique<CoverPageItemObj>());
            pages << covers.back().get();
        }

        ReportGenerator generator;
        int pageSignals = 0;
        int ends = 0;
        bool endResult = true;
        QObject::connect(&generator, &ReportGenerator::signalGeneOnePageFinished, [&](bool) {
            ++pageSignals;
            if (c.when == AfterTwoPages && pageSignals == 2)
                generator.cancelExport();
        });
        QObject::connect(&generator, &ReportGenerator::signalEndGenerateReport, [&](bool ok, const QString&) {
            ++ends;
            endResult = ok;
        });

        // During the file task the writer's first check waits until the GUI thread has
        // cancelled, so the cancel lands while the file is being written.
        std::atomic<bool> reached{false};
        std::promise<void> cancelled;
        std::shared_future<void> cancelDone = cancelled.get_future().share();
        if (c.when == DuringFileTask) {
            ReportWriter::Testing::setCancelCheckHook([&reached, cancelDone] {
                if (!reached.exchange(true))
                    cancelDone.wait_for(std::chrono::seconds(60));
            });
        } else {
            ReportWriter::Testing::setCancelCheckHook({});
        }

        generator.exportDocument(target, pages);
        if (c.when == BeforeFirstPage)
            generator.cancelExport();
        if (c.when == DuringFileTask) {
            ASSERT_TRUE(waitFor([&] { return reached.load(); }));
            EXPECT_TRUE(generator.isWritingFile());
            generator.cancelExport();
            cancelled.set_value();
        }
        ASSERT_TRUE(waitFor([&] { return ends > 0; }));
        ASSERT_TRUE(drainPosts());
        ReportWriter::Testing::setCancelCheckHook({});

        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(endResult);
        EXPECT_TRUE(generator.wasCancelled());
        EXPECT_FALSE(generator.isExporting());
        EXPECT_EQ(pageSignals, c.pageSignals);
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        if (c.existing) {
            EXPECT_EQ(left, QStringList{QStringLiteral("report.odt")});
            EXPECT_EQ(bytesOf(target), old);
        } else {
            EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
        }
    }
}

TEST(ReportGeneratorCancel, TheNextExportIsNotCancelledAndACancelWithoutExportDoesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CoverPageItemObj cover;
    ReportGenerator generator;
    int ends = 0;
    bool endResult = false;
    QObject::connect(&generator, &ReportGenerator::signalEndGenerateReport, [&](bool ok, const QString&) {
        ++ends;
        endResult = ok;
    });
    generator.cancelExport();
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(generator.wasCancelled());

    generator.exportDocument(dir.filePath(QStringLiteral("a.odt")), {&cover});
    generator.cancelExport();
    ASSERT_EQ(ends, 1);
    EXPECT_TRUE(generator.wasCancelled());

    generator.exportDocument(dir.filePath(QStringLiteral("b.odt")), {&cover});
    EXPECT_FALSE(generator.wasCancelled());
    ASSERT_TRUE(waitFor([&] { return ends == 2; }));
    EXPECT_TRUE(endResult);
    EXPECT_FALSE(generator.wasCancelled());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("b.odt"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("a.odt"))));
    ASSERT_TRUE(drainPosts());
}

} // namespace
