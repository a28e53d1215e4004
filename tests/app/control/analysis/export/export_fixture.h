// Fixture of the temperature export tests: an owner that records the outcome, a cover page
// that runs the writer on its own thread and keeps the writer thread's last error, frames
// and rule descriptions built in the test, and the output folder.
#pragma once

#include "app/control/analysis/export/CoverPageHost.h"
#include "app/control/analysis/export/TempMartixInfoCache.h"
#include "core/settings/basesetting.h"
#include "tasks/lasterror.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

class ExportOwner : public QObject
{
    Q_OBJECT
signals:
    void signalWriteResult(bool ok);
};

// Runs each job on a thread of its own, records the job's last error, the progress and the
// cancel handlers handed over (an empty one for a job without).
class TestCoverPage : public Tarvik::CoverPageHost
{
public:
    ~TestCoverPage() override { join(); }
    void runOnCoverPage(std::function<void()> job, std::function<void()> onCancel) override
    {
        m_cancelHandlers.push_back(std::move(onCancel));
        start(std::move(job));
    }
    void runOnCoverPage(std::function<void()> job) override
    {
        m_cancelHandlers.push_back({});
        start(std::move(job));
    }
    void start(std::function<void()> job)
    {
        m_threads.emplace_back([this, job] {
            job();
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lastError = Quillon::lastErrorCode();
        });
    }
    void setCoverPageProgress(int percent) override { m_progress.push_back(percent); }
    void join()
    {
        for (std::thread& t : m_threads)
            if (t.joinable())
                t.join();
        m_threads.clear();
    }
    Quillon::ErrorCode lastError()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lastError;
    }
    const std::vector<int>& progress() const { return m_progress; }
    const std::vector<std::function<void()>>& cancelHandlers() const { return m_cancelHandlers; }

private:
    std::vector<std::function<void()>> m_cancelHandlers;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    Quillon::ErrorCode m_lastError;
    std::vector<int> m_progress;
};

class TempExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_out.isValid());
        Tarvik::CoverPageHost::setCurrent(&m_cover);
        InternationalSetting().setTempUnit(InternationalSetting::Celsius);
    }
    void TearDown() override
    {
        m_cover.join();
        Tarvik::CoverPageHost::setCurrent(nullptr);
        Tarvik::TempMartixInfoCache::setIdleLimitForTests(0);
        InternationalSetting().setTempUnit(InternationalSetting::Celsius);
    }
    QString outPath(const QString& name) const { return m_out.filePath(name); }
    static QByteArray readAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_out;
    TestCoverPage m_cover;
};

namespace ExportFixtures {

// A rule description with per-mille points.
Tarvik::RuleDescription rule(RuleTypeEnum type, const std::string& name, std::vector<std::pair<int, int>> points = {});
// A frame's rule record whose point temperatures are start, start + step, ... (degrees C).
std::shared_ptr<Tarvik::RuleStatistics> ruleRecord(int id, int count, double start, double step);
std::shared_ptr<Tarvik::TempMartixInfo> frame(const std::string& time,
                                              std::vector<std::shared_ptr<Tarvik::RuleStatistics>> rules,
                                              bool freeze = false);
// Pushes the frames (retrying while the ring is full), closes the export and waits for the
// owner's result; answers whether the write succeeded (false also when none came).
bool runExport(Tarvik::TempMartixInfoCache& cache, ExportOwner& owner, TestCoverPage& cover, const QString& path,
               const std::vector<std::shared_ptr<Tarvik::TempMartixInfo>>& frames);

} // namespace ExportFixtures
