// Failures of the writers: unwritable targets, failing writes, short drives, a producer that
// stops, and a cache or owner that goes away mid-export.
#include "app/control/analysis/export/TempMartixInfoCache.h"
#include "core/files/atomicfile.h"
#include "core/paths/locationssetting.h"
#include "platform/os/osservices.h"
#include "tests/app/control/analysis/export/export_fixture.h"
#include "tests/fixtures/posted_waits.h"

#include <QDir>
#include <QTest>

#include <chrono>

using namespace Tarvik;
using namespace ExportFixtures;

namespace {

// Describes rules 1 and 2 whatever ids holds, so a test can ask for a rule that has no
// description. The frame count of 3 matches threeFrames.
std::unique_ptr<TempMartixInfoCache> matrixCache(std::vector<int> ids = {1, 2})
{
    auto cache = std::make_unique<TempMartixInfoCache>();
    cache->setRuleInfoMap({{1, rule(RuleType_Point, "One")}, {2, rule(RuleType_Point, "Two")}});
    cache->setMatrixFrameInfo(MatrixFrameInfo::fromSize(4, 3));
    VideoTempExportInfo info;
    info.allFrames = true;
    info.totalFrameCount = 3;
    info.ruleIdVec = std::move(ids);
    cache->setVideoTempExportInfo(info);
    return cache;
}

// Frame i carries one point of i degrees for each of rules 1 and 2, which are the ids matrixCache
// exports by default.
std::vector<std::shared_ptr<TempMartixInfo>> threeFrames()
{
    std::vector<std::shared_ptr<TempMartixInfo>> frames;
    for (int i = 0; i < 3; ++i)
        frames.push_back(frame(std::to_string(i), {ruleRecord(1, 1, i, 0), ruleRecord(2, 1, i, 0)}));
    return frames;
}

QStringList leftovers(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
}

} // namespace

class TempExportFailures : public TempExportTest
{
protected:
    // The write failure and the free-space figure are set through static calls and outlive a test
    // that stops at a failed assertion, so they are undone here for the next one.
    void TearDown() override
    {
        AtomicFile::TestControl::reset();
        Os::TestControl::clearFreeBytes();
        TempExportTest::TearDown();
    }
};

TEST_F(TempExportFailures, UnwritableTargetOrFailingWriteKeepsTheOldFileAndLeavesNothing)
{
    const QString target = outPath("kept.csv");
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents\r\n");
    }
    // One owner can serve several exports, because runExport attaches a new spy each time and so
    // counts only its own result.
    ExportOwner owner;
    {
        auto cache = matrixCache();
        EXPECT_FALSE(runExport(*cache, owner, m_cover, outPath("missing/folder/x.csv"), threeFrames()));
        // The cover page records an error only when a job ends, so this code comes from the
        // writer's thread and not from the test's own.
        EXPECT_EQ(m_cover.lastError().module, 12);
        EXPECT_EQ(m_cover.lastError().code, 12350);
    }
    // Failing the first, second or fourth write stops the export at different points. After each
    // one the old file must be unchanged and the only file in the folder.
    for (int n : {1, 2, 4}) {
        SCOPED_TRACE(n);
        auto cache = matrixCache();
        AtomicFile::TestControl::failNthWrite(n);
        EXPECT_FALSE(runExport(*cache, owner, m_cover, target, threeFrames()));
        // Reset before the checks, so that the injected failure cannot reach into the next round.
        AtomicFile::TestControl::reset();
        EXPECT_EQ(m_cover.lastError().code, 12350);
        EXPECT_EQ(readAll(target), QByteArray("old contents\r\n"));
        EXPECT_EQ(leftovers(m_out.path()), QStringList{QStringLiteral("kept.csv")});
        // Working files named matrix_* would lie in the application's temporary folder, where the
        // check of the output folder cannot see them.
        EXPECT_TRUE(QDir(LocationsSetting::tempDir()).entryList({QStringLiteral("matrix_*")}, QDir::Files).isEmpty());
    }
}

TEST_F(TempExportFailures, FreeSpaceIsAskedForWhatTheNextStepWrites)
{
    ExportOwner owner;
    // The shift turns MiB into bytes: 10 << 20 is 10,485,760. This export is refused at 10 MiB and
    // passes at 17.
    Os::TestControl::setFreeBytes(quint64(10) << 20);
    {
        auto cache = matrixCache();
        EXPECT_FALSE(runExport(*cache, owner, m_cover, outPath("short.csv"), threeFrames()));
        EXPECT_EQ(m_cover.lastError().code, 12349);
        // A refusal for lack of space must not leave an empty target behind.
        EXPECT_FALSE(QFile::exists(outPath("short.csv")));
    }
    // 17 MiB free: far below the old 4 GiB demand, enough for this export.
    Os::TestControl::setFreeBytes(quint64(17) << 20);
    auto cache = matrixCache();
    EXPECT_TRUE(runExport(*cache, owner, m_cover, outPath("small.csv"), threeFrames()));
    // The curve writer asks for the target's drive as well.
    Os::TestControl::setFreeBytes(quint64(1) << 20);
    // The smallest curve export, with one rule, one curve and one frame, is still refused when 1
    // MiB is free.
    TempMartixInfoCache curves;
    curves.setRuleInfoMap({{1, rule(RuleType_Point, "One")}});
    VideoTempExportInfo info;
    info.exportKind = 1;
    info.allFrames = true;
    info.totalFrameCount = 1;
    info.selectedCurveIDMap = {{1, {0}}};
    curves.setVideoTempExportInfo(info);
    EXPECT_FALSE(runExport(curves, owner, m_cover, outPath("curve.csv"), {frame("t", {ruleRecord(1, 1, 1, 0)})}));
    EXPECT_EQ(m_cover.lastError().code, 12349);
}

TEST_F(TempExportFailures, AbortOrASilentProducerEndsTheWriterAndLaterPushesPass)
{
    // The shortened limit lets the idle round end well inside the 30-second wait below; TearDown
    // sets it back to 0.
    TempMartixInfoCache::setIdleLimitForTests(1000);
    for (bool abort : {true, false}) {
        SCOPED_TRACE(abort ? "abort" : "idle");
        auto cache = matrixCache();
        ExportOwner owner;
        QSignalSpy result(&owner, &ExportOwner::signalWriteResult);
        cache->setOwner(&owner);
        ASSERT_TRUE(cache->startExport(outPath("stopped.csv")));
        // Only one of the three announced frames is sent and the end is never marked, so the
        // writer can stop only through the abort or the idle limit.
        ASSERT_TRUE(cache->pushMatrixFrame(threeFrames()[0]));
        if (abort)
            cache->abortExport();
        ASSERT_TRUE(result.wait(30000));
        m_cover.join();
        EXPECT_FALSE(result[0][0].toBool());
        EXPECT_FALSE(QFile::exists(outPath("stopped.csv")));
        // The writer is gone: a retrying producer is never stuck.
        for (int i = 0; i < 150; ++i)
            ASSERT_TRUE(cache->pushMatrixFrame(threeFrames()[1]));
    }
}

// The counter lives through both halves of the test, so the last check also catches a late second
// report from the first export.
TEST_F(TempExportFailures, CacheAndOwnerGoingAwayMidExportReportAtMostOnce)
{
    auto owner = std::make_unique<ExportOwner>();
    int results = 0;
    QObject::connect(owner.get(), &ExportOwner::signalWriteResult, [&results](bool) { ++results; });
    {
        auto cache = matrixCache();
        cache->setOwner(owner.get());
        ASSERT_TRUE(cache->startExport(outPath("gone.csv")));
        cache->pushMatrixFrame(threeFrames()[0]);
    } // the cache goes: the writer is aborted
    // The writer has to finish first; the event loop then gets the chance to deliver its result to
    // the owner, who is still alive here.
    m_cover.join();
    QCoreApplication::processEvents();
    ASSERT_TRUE(PostedWaits::waitFor([&] { return results == 1; }, 10000)) << results;

    // The owner goes before the result arrives: nothing is delivered, nothing breaks.
    auto cache = matrixCache();
    cache->setOwner(owner.get());
    ASSERT_TRUE(cache->startExport(outPath("orphan.csv")));
    for (const auto& f : threeFrames())
        cache->pushMatrixFrame(f);
    cache->markEndReceived();
    // The cache still has this owner set while the export may be running, so the result has to be
    // dropped and not sent to a deleted object.
    owner.reset();
    m_cover.join();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    // The 1 comes from the first export alone; the second adds nothing.
    EXPECT_EQ(results, 1);
}

TEST_F(TempExportFailures, RuleMissingFromTheDescriptionsFailsTheStart)
{
    // Rule 3 is asked for, but matrixCache describes only 1 and 2.
    auto cache = matrixCache({1, 3});
    ExportOwner owner;
    EXPECT_FALSE(runExport(*cache, owner, m_cover, outPath("m.csv"), threeFrames()));
    // Only a finished job records a code in the cover page, so the missing rule has to be reported
    // from the writer's thread.
    EXPECT_EQ(m_cover.lastError().code, 12338);
    EXPECT_FALSE(QFile::exists(outPath("m.csv")));
}

TEST_F(TempExportFailures, TheWriterThreadsErrorAndTheCancelHandlerReachTheGuiThread)
{
    const struct
    {
        const char* name;
        quint64 freeBytes; // 0: the drive's own
        bool missingFolder;
        bool cancel;
        bool ok;
        int32_t module;
        int32_t code;
    } cases[] = {
        {"written", 0, false, false, true, 0, 0},
        {"drive short", quint64(10) << 20, false, false, false, 12, 12349},
        {"folder missing", 0, true, false, false, 12, 12350},
        {"cancelled", 0, false, true, false, 0, 0},
    };
    // The rows share one cover page and one output folder, so each must undo what it changed
    // before the next begins.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        if (row.freeBytes)
            Os::TestControl::setFreeBytes(row.freeBytes);
        // A stale failure of the GUI thread is never taken for the writer's.
        Quillon::setLastError(7, 77);
        auto cache = matrixCache();
        int cancelled = 0;
        // The handler refers to this round's locals, while the cover page keeps it until the end
        // of the test. It must not be called once the round is over.
        cache->setCancelHandler([&cancelled, &cache] {
            ++cancelled;
            cache->abortExport();
        });
        // Handlers of earlier rows stay in the list, so the check looks for one more and not for a
        // fixed number.
        const size_t handlersBefore = m_cover.cancelHandlers().size();
        ExportOwner owner;
        QSignalSpy result(&owner, &ExportOwner::signalWriteResult);
        cache->setOwner(&owner);
        const QString target = outPath(row.missingFolder ? QStringLiteral("no/such/e.csv") : QStringLiteral("e.csv"));
        ASSERT_TRUE(cache->startExport(target));
        ASSERT_EQ(m_cover.cancelHandlers().size(), handlersBefore + 1);
        const std::function<void()> handler = m_cover.cancelHandlers().back();
        ASSERT_TRUE(bool(handler));
        const auto frames = threeFrames();
        ASSERT_TRUE(cache->pushMatrixFrame(frames[0]));
        // The cancelled row never marks the end, so its result depends on the handler reaching
        // abortExport.
        if (row.cancel) {
            handler();
        } else {
            for (size_t i = 1; i < frames.size(); ++i)
                ASSERT_TRUE(cache->pushMatrixFrame(frames[i]));
            cache->markEndReceived();
        }
        ASSERT_TRUE(result.wait(30000));
        m_cover.join();
        EXPECT_EQ(result[0][0].toBool(), row.ok);
        EXPECT_EQ(cancelled, row.cancel ? 1 : 0);
        // A cancelled export reports false to the owner but leaves module and code at 0, which
        // tells it apart from a real failure.
        EXPECT_EQ(cache->writerError().module, row.module);
        EXPECT_EQ(cache->writerError().code, row.code);
        EXPECT_EQ(QFile::exists(target), row.ok);
        Os::TestControl::clearFreeBytes();
        // The rows reuse e.csv, so a file left by the first would break the later checks that no
        // target exists.
        QFile::remove(target);
    }
}

TEST_F(TempExportFailures, AWriterWithoutCancelHandlerRunsAsAPlainCoverTask)
{
    auto cache = matrixCache();
    ExportOwner owner;
    EXPECT_TRUE(runExport(*cache, owner, m_cover, outPath("plain.csv"), threeFrames()));
    ASSERT_FALSE(m_cover.cancelHandlers().empty());
    // The cover page records an empty function for a job handed over without a handler, and that
    // entry must not be callable.
    EXPECT_FALSE(bool(m_cover.cancelHandlers().back()));
}
