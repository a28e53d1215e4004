// Background super-resolution: the timer of the last image analysis posts one task for the
// last material, the task renders a private copy only while that material is on display,
// and the sender belongs to the application object.
#include "app/control/analysis/control/AisrSignalSender.h"
#include "app/control/analysis/picture/MaterialRecordAccess.h"
#include "app/control/analysis/picture/OfflinePicAnalyzer.h"
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/control/material/materialtakedmanager.h"
#include "core/app/tserver.h"
#include "tests/app/control/analysis/control/control_fixtures.h"
#include "tests/fixtures/test_child_process.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <thread>

using namespace controltest;

namespace aisrtest {

// The page's current item as the test sets it.
struct FakePage : IAisrPage
{
    bool has = true;
    int key = 1;
    int index = 0;
    bool currentItem(int& groupKey, int& itemIndex) override
    {
        groupKey = key;
        itemIndex = index;
        return has;
    }
};

// An offline picture whose copies count their destruction.
std::atomic<int> g_copiesDestroyed{0};

class CountedPicture : public OfflineFixture
{
public:
    CountedPicture() = default;
    CountedPicture(const CountedPicture& other) : OfflineFixture(other), m_copy(true) {}
    ~CountedPicture() override
    {
        if (m_copy)
            ++g_copiesDestroyed;
    }
    TakedMaterial* clone() const override { return new CountedPicture(*this); }

private:
    bool m_copy = false;
};

// Same picture, same display size, same bytes.
bool sameDisplay(const OndraSDK::Image& a, const OndraSDK::Image& b)
{
    return a.format == b.format && a.width == b.width && a.height == b.height && a.data.length == b.data.length &&
           (a.data.length == 0 || std::memcmp(a.data.bytes(), b.data.bytes(), size_t(a.data.length)) == 0);
}

// The shut-down scenario runs in a child process of the test program (it ends the
// application object's threads).
std::thread::id g_guiThread;
std::atomic<int> g_slowStarted{0};
std::atomic<int> g_slowEnded{0};
std::atomic<int> g_slowDestroyed{0};
std::atomic<bool> g_releasing{false};

// An offline picture whose copies take a while to go when a worker destroys them (the task
// of a material not on display ends by destroying its copy).
class SlowCopy : public OfflineFixture
{
public:
    SlowCopy() = default;
    SlowCopy(const SlowCopy& other) : OfflineFixture(other), m_copy(true) {}
    ~SlowCopy() override
    {
        if (!m_copy)
            return;
        if (std::this_thread::get_id() != g_guiThread) {
            // Held until the application is about to be released, then a little longer.
            ++g_slowStarted;
            const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!g_releasing.load() && std::chrono::steady_clock::now() < limit)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ++g_slowEnded;
        }
        ++g_slowDestroyed;
    }
    TakedMaterial* clone() const override { return new SlowCopy(*this); }

private:
    bool m_copy = false;
};

} // namespace aisrtest

using namespace aisrtest;

class Aisr : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_registry = qApp->findChild<MaterialTakedManager*>(QStringLiteral("MaterialTakedManager"));
        ASSERT_NE(m_registry, nullptr);
        m_collections = new CollectionManager;
        ASSERT_TRUE(m_collections->initTakedCollections());
        m_sender = AisrSignalSender::getInstance();
        m_sender->setPage(&m_page);
        // The receiver's three checks: not suspended, the copy's material on display, and the
        // registry still holding the very source object under its id. It always deletes the copy.
        QObject::connect(m_sender, &AisrSignalSender::signalAisrFinish, &m_context,
                         [this](TakedMaterial* processed, TakedMaterial* source) {
                             const uint32_t id = uint32_t(processed->getMaterialId());
                             const bool accepted = !m_sender->isSuspended() && m_sender->shownMaterialId() == id &&
                                                   m_registry->getTakedMaterial(id) == source;
                             m_results.push_back({id, source, accepted});
                             if (m_inspect)
                                 m_inspect(*processed);
                             delete processed;
                         });
    }
    void TearDown() override
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_sender->pendingTaskCount() == 0; }, 20000));
        QCoreApplication::processEvents();
        m_sender->setPage(nullptr);
        QObject::disconnect(m_sender, nullptr, &m_context, nullptr);
        delete m_collections;
        m_registry->removeAllTakedMaterials();
    }

    takeid add(std::unique_ptr<TakedMaterial> material)
    {
        material->setMaterialId(0);
        takeid id = 0;
        EXPECT_TRUE(m_registry->insertTakedMaterial(id, material.release()));
        return id;
    }
    // The work collection shows these ids as group 1; the page's item is index `index`.
    void show(const std::vector<unsigned>& ids, int index)
    {
        std::vector<std::string> paths(ids.size());
        ASSERT_TRUE(m_collections->getWorkCollection()->setMaterialGroups({new MaterialGroup(ids, paths)}));
        m_page.key = 1;
        m_page.index = index;
        m_sender->setSuspended(false);
    }
    bool waitForResults(size_t n)
    {
        return QTest::qWaitFor([&] { return m_results.size() >= n; }, 20000);
    }
    bool waitIdle(const TakedMaterialAnalyzControl& control)
    {
        return QTest::qWaitFor(
            [&] { return !control.isAisrTimerActive() && m_sender->pendingTaskCount() == 0; }, 20000);
    }

    struct Result
    {
        uint32_t id;
        TakedMaterial* source;
        bool accepted;
    };
    std::function<void(const TakedMaterial&)> m_inspect; // sees each delivered copy
    MaterialTakedManager* m_registry = nullptr;
    CollectionManager* m_collections = nullptr;
    AisrSignalSender* m_sender = nullptr;
    FakePage m_page;
    QObject m_context;
    std::vector<Result> m_results;
};


TEST_F(Aisr, BurstOfAnalysesPostsOneTaskForTheLastMaterial)
{
    const takeid a = add(std::make_unique<OfflineFixture>());
    const takeid b = add(std::make_unique<OfflineFixture>());
    TakedMaterial* first = m_registry->getTakedMaterial(a);
    TakedMaterial* second = m_registry->getTakedMaterial(b);
    show({a, b}, 0);

    TakedMaterialAnalyzControl control(0);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(control.imgAnalyze(first, true));
    ASSERT_TRUE(waitForResults(1));
    ASSERT_TRUE(waitIdle(control));
    QCoreApplication::processEvents();
    ASSERT_EQ(m_results.size(), 1u);
    EXPECT_EQ(m_results[0].id, a);
    EXPECT_EQ(m_results[0].source, first);
    EXPECT_TRUE(m_results[0].accepted);
    EXPECT_EQ(control.pendingAisrId(), 0u);

    // Two materials: the last one only (and it is the one shown).
    show({a, b}, 1);
    m_results.clear();
    ASSERT_TRUE(control.imgAnalyze(first, true));
    ASSERT_TRUE(control.imgAnalyze(second, true));
    ASSERT_TRUE(waitForResults(1));
    ASSERT_TRUE(waitIdle(control));
    QCoreApplication::processEvents();
    ASSERT_EQ(m_results.size(), 1u);
    EXPECT_EQ(m_results[0].id, b);
}

TEST_F(Aisr, NothingIsPostedWithoutRegistryOrMaterial)
{
    const takeid a = add(std::make_unique<OfflineFixture>());
    show({a}, 0);
    TakedMaterialAnalyzControl control(0);

    OfflineFixture unregistered;
    unregistered.setMaterialId(int(a + 1000));
    control.startAisrTimer(&unregistered, 0);
    ASSERT_TRUE(waitIdle(control));
    EXPECT_EQ(control.pendingAisrId(), a + 1000); // stays pending
    EXPECT_EQ(m_sender->pendingTaskCount(), 0);

    m_registry->setParent(nullptr);
    control.startAisrTimer(m_registry->getTakedMaterial(a), 0);
    const bool idle = waitIdle(control);
    m_registry->setParent(qApp);
    ASSERT_TRUE(idle);
    EXPECT_EQ(control.pendingAisrId(), a);
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_results.empty());

    // With the registry back, the next turn of the event loop posts it.
    control.startAisrTimer(m_registry->getTakedMaterial(a), 0);
    ASSERT_TRUE(waitForResults(1));
    EXPECT_EQ(m_results[0].id, a);
}

TEST_F(Aisr, CopyOfAMaterialNoLongerShownIsDestroyed)
{
    const takeid a = add(std::make_unique<CountedPicture>());
    const takeid b = add(std::make_unique<OfflineFixture>());
    TakedMaterialAnalyzControl control(0);
    const int destroyed = g_copiesDestroyed.load();
    show({a, b}, 0);
    ASSERT_TRUE(control.imgAnalyze(m_registry->getTakedMaterial(a), true));
    show({a, b}, 1); // the user moved on before the shot
    ASSERT_TRUE(waitIdle(control));
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_results.empty());
    EXPECT_EQ(g_copiesDestroyed.load(), destroyed + 1);

    // Groups removed while a task is queued: the task reads only the shown id.
    show({a, b}, 0);
    ASSERT_TRUE(control.imgAnalyze(m_registry->getTakedMaterial(a), true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !control.isAisrTimerActive(); }, 20000));
    ASSERT_TRUE(m_collections->getWorkCollection()->setMaterialGroups({}));
    ASSERT_TRUE(waitIdle(control));
    QCoreApplication::processEvents();
    EXPECT_LE(m_results.size(), 1u);
    m_page.has = false;
    m_sender->setSuspended(false);
    EXPECT_EQ(m_sender->shownMaterialId(), 0u);
}

// A rendered copy handed over from a worker belongs to the call posted with it: when the
// receiver, or the sender with the application's event loop, goes before the call arrives,
// the copy goes with the call instead of being lost with a queued signal's event.
TEST_F(Aisr, HandedOverCopyIsFreedWhenItsReceiverOrTheSenderGoesFirst)
{
    const takeid a = add(std::make_unique<CountedPicture>());
    TakedMaterial* source = m_registry->getTakedMaterial(a);
    QObject::disconnect(m_sender, nullptr, &m_context, nullptr);
    int received = 0;
    auto connectReceiver = [&](QObject* receiver) {
        QObject::connect(m_sender, &AisrSignalSender::signalAisrFinish, receiver,
                         [&received](TakedMaterial* processed, TakedMaterial*) {
                             ++received;
                             delete processed;
                         });
    };
    auto deliverFromAWorker = [&] {
        bool handed = false;
        std::thread worker([&] { handed = m_sender->deliver(source->clone(), source); });
        worker.join();
        return handed;
    };
    const int destroyed = g_copiesDestroyed.load();

    // The receiver goes first.
    auto* receiver = new QObject;
    connectReceiver(receiver);
    ASSERT_TRUE(deliverFromAWorker());
    delete receiver;
    QCoreApplication::processEvents();
    EXPECT_EQ(received, 0);
    EXPECT_EQ(g_copiesDestroyed.load(), destroyed + 1);

    // The sender goes first (the application object releasing its children).
    receiver = new QObject;
    connectReceiver(receiver);
    ASSERT_TRUE(deliverFromAWorker());
    delete m_sender;
    EXPECT_EQ(g_copiesDestroyed.load(), destroyed + 2);
    m_sender = AisrSignalSender::getInstance();
    m_sender->setPage(&m_page);
    QCoreApplication::processEvents();
    EXPECT_EQ(received, 0);

    // Both there: the receiver takes it, on this thread.
    connectReceiver(receiver);
    ASSERT_TRUE(deliverFromAWorker());
    EXPECT_EQ(received, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(received, 1);
    EXPECT_EQ(g_copiesDestroyed.load(), destroyed + 3);
    delete receiver;

    // Nobody listening: refused, the copy still the caller's.
    std::unique_ptr<TakedMaterial> copy(source->clone());
    EXPECT_FALSE(m_sender->deliver(copy.get(), source));
}

TEST_F(Aisr, CommandWhileATaskRunsPostsASecondOne)
{
    const takeid a = add(std::make_unique<OfflineFixture>());
    show({a}, 0);
    TakedMaterialAnalyzControl control(0);
    TakedMaterial* material = m_registry->getTakedMaterial(a);
    ASSERT_TRUE(control.imgAnalyze(material, true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !control.isAisrTimerActive(); }, 20000));
    ASSERT_TRUE(control.imgAnalyze(material, true));
    ASSERT_TRUE(waitForResults(2));
    ASSERT_TRUE(waitIdle(control));
    EXPECT_EQ(m_results[0].id, a);
    EXPECT_EQ(m_results[1].id, a);
}

TEST_F(Aisr, SenderBelongsToTheApplicationObject)
{
    auto* dialog = new QObject;
    QPointer<AisrSignalSender> sender = AisrSignalSender::getInstance(dialog);
    new TakedMaterialAnalyzControl(0, dialog);
    delete dialog;
    ASSERT_FALSE(sender.isNull());
    EXPECT_EQ(sender->parent(), qApp);
    EXPECT_EQ(AisrSignalSender::getInstance(), sender.data());

    m_sender->setSuspended(true);
    EXPECT_TRUE(m_sender->isSuspended());
    m_sender->setSuspended(false);
    EXPECT_FALSE(m_sender->isSuspended());
}

TEST_F(Aisr, CommandsWhileTasksRenderTheSameAnalyser)
{
    const takeid a = add(std::make_unique<OfflineFixture>());
    show({a}, 0);
    TakedMaterialAnalyzControl control(0);
    TakedMaterial* material = m_registry->getTakedMaterial(a);

    // Each delivered copy against its own clone rendered alone on this thread.
    OfflinePicAnalyzer reference(0);
    int compared = 0;
    int differing = 0;
    std::set<size_t> pictures;
    m_inspect = [&](const TakedMaterial& processed) {
        std::unique_ptr<TakedMaterial> again(processed.clone());
        ASSERT_NE(again, nullptr);
        ASSERT_TRUE(reference.aisrAnalyze(again.get()));
        const OndraSDK::Image shown = processed.getDisplayImage();
        ++compared;
        differing += sameDisplay(shown, again->getDisplayImage()) ? 0 : 1;
        pictures.insert(std::hash<std::string>()(
            std::string(reinterpret_cast<const char*>(shown.data.bytes()), size_t(shown.data.length))));
    };

    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round) {
        // A picture-parameter command on this thread runs the analyser while the tasks of
        // the earlier rounds render their copies through it.
        OndraSDK::ImageISPParameters isp = MaterialRecordAccess::isp(*material);
        isp.brightness = 30 + round % 40;
        isp.contrast = 40 + (round * 7) % 30;
        MaterialRecordAccess::setIsp(*material, isp);
        std::unique_ptr<TakedMaterial> changed(control.setIspParam(ImageProcessParam{}, material));
        ASSERT_NE(changed, nullptr);
        control.startAisrTimer(material, 0);
        QElapsedTimer clock;
        clock.start();
        while (control.isAisrTimerActive() && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_FALSE(control.isAisrTimerActive()) << round;
    }
    ASSERT_TRUE(waitForResults(kRounds));
    ASSERT_TRUE(waitIdle(control));
    QCoreApplication::processEvents();
    m_inspect = nullptr;
    EXPECT_EQ(m_results.size(), size_t(kRounds));
    EXPECT_EQ(compared, kRounds);
    EXPECT_EQ(differing, 0);
    EXPECT_GT(pictures.size(), 1u); // the parameters reach the rendered picture
    for (const Result& r : m_results)
        EXPECT_TRUE(r.accepted && r.id == a && r.source == material);
}

// The child of the next test: four tasks are in flight when the application object is
// released; every one has ended (its copy freed, the count back at 0) when release returns,
// before the application object's children, the sender among them, go. It says each finding
// that does not hold and ends with 1 after any.
CALIDREX_TEST_CHILD(AisrShutdownFourTasksInFlight)
{
    int failures = 0;
    const auto check = [&failures](bool holds, const std::string& what) {
        if (!holds) {
            std::printf("FAILED: %s\n", what.c_str());
            ++failures;
        }
        return holds;
    };
    auto* app = qobject_cast<TServer*>(qApp);
    if (!check(app != nullptr, "the application object is the program's"))
        return 1;
    auto* registry = app->findChild<MaterialTakedManager*>(QStringLiteral("MaterialTakedManager"));
    if (!check(registry != nullptr, "the application object holds the registry"))
        return 1;
    g_guiThread = std::this_thread::get_id();

    std::vector<std::unique_ptr<TakedMaterialAnalyzControl>> controls;
    for (int i = 0; i < 4; ++i) {
        auto material = std::make_unique<SlowCopy>();
        material->setMaterialId(0);
        takeid id = 0;
        if (!check(registry->insertTakedMaterial(id, material.release()), "the material is registered"))
            return 1;
        controls.push_back(std::make_unique<TakedMaterialAnalyzControl>(0));
        controls.back()->startAisrTimer(registry->getTakedMaterial(id), 0);
    }
    QElapsedTimer clock;
    clock.start();
    auto shot = [&] {
        return std::none_of(controls.begin(), controls.end(), [](const auto& c) { return c->isAisrTimerActive(); });
    };
    while (!shot() && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!check(shot(), "every control's timer has fired"))
        return 1;
    QPointer<AisrSignalSender> sender = AisrSignalSender::getInstance();
    while (g_slowStarted.load() == 0 && clock.elapsed() < 20000)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Running (held) or queued.
    const int inFlight = sender->pendingTaskCount();
    if (!check(inFlight == 4, "4 tasks in flight, not " + std::to_string(inFlight) + " (" +
                                  std::to_string(g_slowStarted.load()) + " started, " +
                                  std::to_string(g_slowDestroyed.load()) + " destroyed)"))
        return 1;

    g_releasing = true;
    app->release();
    if (!check(!sender.isNull(), "the sender outlives the release"))
        return 1;
    check(sender->pendingTaskCount() == 0, "no task pending after the release");
    // Run or dropped, every copy freed.
    check(g_slowDestroyed.load() == 4, std::to_string(g_slowDestroyed.load()) + " of 4 copies freed");
    // Running tasks ended, none cut off.
    check(g_slowStarted.load() == g_slowEnded.load(), std::to_string(g_slowStarted.load()) + " tasks started, " +
                                                           std::to_string(g_slowEnded.load()) + " ended");
    check(g_slowStarted.load() >= 1, "a task was running at the release");
    controls.clear();
    std::printf("tasks in flight at release: %d, running: %d\n", inFlight, g_slowStarted.load());
    return failures == 0 ? 0 : 1;
}

TEST(AisrShutdown, FourTasksInFlightEndBeforeTheSender)
{
    // The child ends without the program's exit handlers: its home, made in its temporary
    // folder, goes with this test's folder.
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    TestChildren::start(child, "AisrShutdownFourTasksInFlight", environment);
    ASSERT_TRUE(child.waitForFinished(180000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("tasks in flight at release: 4"))) << output.toStdString();
}
