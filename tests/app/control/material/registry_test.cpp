// The registry of opened materials: identifiers, full openings of paths and library
// materials, parallel batches, replacement and deletion.
#include "app/control/library/database/filemgmtdatabase.h"
#include "app/control/library/material/materialmanager.h"
#include "app/control/material/generictakedmaterial.h"
#include "app/control/material/materialparsefactory.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/offlinepictakedmaterial.h"
#include "core/app/appcontext.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "core/posting/posting.h"
#include "core/settings/basesetting.h"
#include "tasks/lasterror.h"
#include "tests/app/control/material/material_fixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

using namespace Tarvik;

namespace {

using Bytes = std::vector<uint8_t>;

// The message handler can run on any pool thread that logs while a batch is being made, so
// g_messages is read and written under this mutex.
std::mutex g_messagesMutex;
QStringList g_messages;

// Installed by SetUp as the Qt message handler. It keeps warnings and critical messages for the
// tests to count and drops the text of the other types; it does not call the handler it replaced,
// so nothing reaches the normal log while a test runs.
void collect(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg || type == QtWarningMsg) {
        std::lock_guard<std::mutex> lock(g_messagesMutex);
        g_messages << text;
    }
}

// Returns a copy taken under the lock, so a caller can walk the list while other threads are still
// appending to it.
QStringList messages()
{
    std::lock_guard<std::mutex> lock(g_messagesMutex);
    return g_messages;
}

// Counts messages, not occurrences: one message that contains the text twice adds 1.
int countMessages(const QString& text)
{
    int n = 0;
    for (const QString& m : messages())
        n += m.contains(text) ? 1 : 0;
    return n;
}

// A V1 picture with the global rule and a point rule "P1".
Bytes v1WithPoint()
{
    auto picture = MaterialFixtures::v1Picture();
    // The rules are edited in a local object and reach the picture through setMeasureRuleInfo
    // below; without that call the saved bytes would hold the global rule alone.
    OndraSDK::MeasureRuleInfo rules = picture->measureRuleInfo();
    OndraSDK::MeasureRuleItem point;
    point.type = 2;
    point.id = 1;
    point.name = "P1";
    point.points = {{10, 10}};
    // Emissivity is stored in 65536ths: 62259 / 65536 is 0.95.
    point.emissivity = 62259;
    rules.rules.push_back(point);
    // P2 differs from P1 in id and name alone. The library test stores a row for P1 and none for
    // P2, so P2 shows what a rule without a row gets. With the global rule the picture has three
    // rules.
    OndraSDK::MeasureRuleItem point2 = point;
    point2.id = 2;
    point2.name = "P2";
    rules.rules.push_back(point2);
    picture->setMeasureRuleInfo(rules);
    return MaterialFixtures::savedPicture(*picture);
}

// Thread that ran the last GuardedMaterial destructor, or null if none ran since a test reset it.
// Atomic because the destructor may run on another thread while the test polls.
std::atomic<QThread*> g_deletedOn{nullptr};

// A plain material that reports its own end, which lets a test see both when the registry deletes
// it and on which thread.
class GuardedMaterial : public GenericTakedMaterial
{
public:
    using GenericTakedMaterial::GenericTakedMaterial;
    ~GuardedMaterial() override { g_deletedOn.store(QThread::currentThread()); }
};

// Polls the predicate for up to 30 seconds and returns false on a timeout, leaving the caller to
// decide how to fail. The predicate is tested first, so a condition that already holds returns
// without handling any events.
template <class Pred>
bool waitFor(Pred pred)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // Events queued for this thread are handled between polls; with a bare sleep, anything
        // that depends on them would never happen and the wait would run into its deadline.
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Holds every worker of the pool in a task of its own until release() (or its end).
class HeldWorkers
{
public:
    // Posts exactly as many tasks as there are workers. A worker that has taken one stays in it,
    // so it cannot take a second, and m_holding can reach m_count only when each worker holds one.
    explicit HeldWorkers(Quillon::BackgroundWorkGroup& pool) : m_count(pool.workerCount())
    {
        for (size_t i = 0; i < m_count; ++i)
            m_held.push_back(pool.enqueueWithWait([this] {
                ++m_holding;
                while (!m_release.load())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }));
    }
    // The tasks use this object's atomics through the captured pointer, so they must have ended
    // before the members are destroyed.
    ~HeldWorkers() { release(); }
    // Tasks may still be queued when the constructor returns, so a test has to check this before
    // it relies on the pool being blocked. False means that some worker did not take its task in
    // time.
    bool allHeld() { return waitFor([this] { return m_holding.load() == m_count; }); }
    void release()
    {
        m_release.store(true);
        // get() waits for the task to end and leaves its future invalid. The valid() check
        // therefore lets the destructor call release() again after a test has already done so.
        for (auto& f : m_held)
            if (f.valid())
                f.get();
    }

private:
    size_t m_count;
    std::atomic<bool> m_release{false};
    std::atomic<size_t> m_holding{0};
    std::vector<std::future<void>> m_held;
};

// Each test gets a fresh fixture and with it a fresh registry, which is why the tests can expect
// the first identifier to be 1.
class Registry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        {
            // Cleared before the handler is installed, so the counts cover messages of the current
            // test alone.
            std::lock_guard<std::mutex> lock(g_messagesMutex);
            g_messages.clear();
        }
        m_previous = qInstallMessageHandler(collect);
        // The colour setting is read and written through temporary objects and outlives the
        // fixture, so the old value is kept for TearDown. The colour set here is the one that
        // rules without a stored colour are expected to show.
        m_savedColour = AccessibilitySetting().ruleColor();
        AccessibilitySetting().setRuleColor(0x123456);
    }
    void TearDown() override
    {
        // The registry is a member and is destroyed after TearDown, so what its destructor logs
        // goes to the previous handler and not into g_messages.
        qInstallMessageHandler(m_previous);
        AccessibilitySetting().setRuleColor(m_savedColour);
        // TearDown also runs after a failed assertion, so a throw requested by a test that stopped
        // early is not carried over to the next one through this static control.
        MaterialParseFactory::TestControl::throwOnNthCreation(0);
    }
    // Checks with EXPECT because an ASSERT needs a function that returns void. The file object
    // closes at the end of the function, so the bytes are written out before the caller opens the
    // returned path.
    std::string write(const std::string& name, const Bytes& bytes) const
    {
        const QString path = m_dir.filePath(QString::fromStdString(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        return path.toStdString();
    }
    std::string plain(const std::string& name, int seed = 1) const
    {
        return write(name, MaterialFixtures::jpegBytes(16, 12, seed));
    }

    QTemporaryDir m_dir;
    QtMessageHandler m_previous = nullptr;
    uint m_savedColour = 0;
    // Declared after m_dir and so destroyed before it: the materials are gone when the directory
    // with their files is removed.
    MaterialTakedManager m_registry;
};

// The library: a real database in its own public folder and the material manager, both
// children of the application object.
class LibraryRegistry : public Registry
{
protected:
    void SetUp() override
    {
        Registry::SetUp();
        ASSERT_TRUE(m_root.isValid());
        // Read before it is overwritten, because the setting is global and TearDown has to put the
        // old folder back.
        m_previousRoot = LocationsSetting::publicUsersDir();
        // The redirection comes before the database is created and opened, so that the database
        // belongs to the temporary folder and not to the real public one.
        LocationsSetting::setPublicUsersDir(m_root.path());
        m_database = std::make_unique<FileMgmtDatabase>(applicationPointer());
        ASSERT_TRUE(m_database->openDatabase(CALIDREX_BIN_DIR, "CollectionDatabase.db"));
        m_manager = new MaterialManager;
        // The application object is the parent, yet the fixture deletes the manager itself in
        // TearDown. Deleting a QObject takes it out of its parent's children, so it is not deleted
        // a second time.
        m_manager->setParent(applicationPointer());
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the manager goes while the database still exists, then the
        // database, and the folder setting is restored once neither of them is left.
        delete m_manager;
        m_database.reset();
        LocationsSetting::setPublicUsersDir(m_previousRoot);
        Registry::TearDown();
    }
    // The shown name and the type come from the record and not from the file, so several
    // identifiers can share one path. The library test uses this with 5, 1 and 2 on the same file.
    void addRecord(int id, const std::string& path, int type, const std::string& name)
    {
        Material* entry = m_manager->newMaterial(id, path, 1);
        entry->setFileName(name);
        entry->setType(type);
        m_manager->registerMaterial(entry);
    }

    QTemporaryDir m_root;
    QString m_previousRoot;
    std::unique_ptr<FileMgmtDatabase> m_database;
    MaterialManager* m_manager = nullptr;
};

} // namespace

// Removing the highest identifier is the telling case: a registry that took the highest one in use
// plus 1 would hand out 3 again after 3 is removed.
TEST_F(Registry, IdentifiersOnlyGrow)
{
    EXPECT_EQ(m_registry.getNextId(), 1u);
    std::vector<takeid> ids;
    for (int i = 0; i < 3; ++i) {
        takeid id = 0;
        ASSERT_TRUE(m_registry.insertTakedMaterial(id, new GenericTakedMaterial("x.jpg", 0)));
        ids.push_back(id);
    }
    EXPECT_EQ(ids, (std::vector<takeid>{1, 2, 3}));
    EXPECT_EQ(m_registry.getNextId(), 4u);
    EXPECT_TRUE(m_registry.removeTakedMaterial(3));
    EXPECT_EQ(m_registry.getNextId(), 4u);
    // Leaves a gap at 1 that the next insertion must not fill; it gets 4.
    EXPECT_TRUE(m_registry.removeTakedMaterial(1));
    takeid id = 0;
    ASSERT_TRUE(m_registry.insertTakedMaterial(id, new GenericTakedMaterial("y.jpg", 0)));
    EXPECT_EQ(id, 4u);
    EXPECT_EQ(m_registry.getTakedMaterial(4)->getMaterialId(), 4);

    // Queries for an unknown identifier have defined answers: kind 1, a null material and not
    // modified. The reverse lookup of a null material gives 0.
    EXPECT_EQ(m_registry.getMaterialKind(99), 1);
    EXPECT_EQ(m_registry.getTakedMaterialEntry(99).kind, 1);
    EXPECT_EQ(m_registry.getTakedMaterialEntry(99).material, nullptr);
    EXPECT_FALSE(m_registry.isTakedMaterialModified(99));
    EXPECT_EQ(m_registry.getTakedMaterialId(nullptr), 0u);
    EXPECT_EQ(m_registry.getTakedMaterialId(m_registry.getTakedMaterial(4)), 4u);

    GenericTakedMaterial registered("z.jpg", 0);
    // A material that already carries an identifier is refused. The output argument keeps its 77,
    // the count stays at 2 (materials 2 and 4), and ownership stays with the caller, which matters
    // here because the object lives on the stack.
    registered.setMaterialId(8);
    takeid refused = 77;
    EXPECT_FALSE(m_registry.insertTakedMaterial(refused, &registered));
    EXPECT_EQ(refused, 77u);
    EXPECT_EQ(m_registry.count(), 2u);

    EXPECT_TRUE(m_registry.removeAllTakedMaterials());
    EXPECT_EQ(m_registry.count(), 0u);
    // Emptying the registry does not restart the numbering either: 4 was the last identifier
    // given, so 5 follows.
    EXPECT_EQ(m_registry.getNextId(), 5u);
}

TEST_F(Registry, FullOpeningOfAPath)
{
    takeid id = 0;
    // Clears the last error, so that the module and code checked below come from this call.
    Quillon::setLastError(0, 0);
    EXPECT_FALSE(m_registry.addMaterialTaked(id, ""));
    EXPECT_EQ(Quillon::lastErrorCode().module, 12);
    EXPECT_EQ(Quillon::lastErrorCode().code, 12338);
    EXPECT_EQ(countMessages(QStringLiteral("[FAIL] pathName is empty!\n")), 1);
    // An existing file that yields no material fails with a code and a message of its own,
    // different from those of the empty path.
    EXPECT_FALSE(m_registry.addMaterialTaked(id, write("none.txt", {1, 2})));
    EXPECT_EQ(Quillon::lastErrorCode().code, 12348);
    EXPECT_EQ(countMessages(QStringLiteral("[FAIL] p_TakedMaterial is nullptr!\n")), 1);

    // Without a library database the alignment rows are missing, the material is made.
    ASSERT_TRUE(m_registry.addMaterialTaked(id, write("v1.jpg", v1WithPoint())));
    EXPECT_GE(countMessages(QStringLiteral("getAllFusionMatchCustomParam failed!")), 1);
    TakedMaterial* material = m_registry.getTakedMaterial(id);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(m_registry.getMaterialKind(id), 3);
    EXPECT_EQ(material->getMaterialId(), int32_t(id));
    // The opening sets rule colours and caches the pictures, but none of this may count as a
    // change by the user.
    EXPECT_FALSE(material->isModified());
    EXPECT_EQ(material->getFileInfo().bySource, 2);
    EXPECT_EQ(material->getLibraryId(), 0);
    // A full opening also puts both pictures into the cache, which shows as non-zero cache
    // identifiers.
    EXPECT_NE(material->thermalJpegCacheId(), 0u);
    EXPECT_NE(material->visibleJpegCacheId(), 0u);
    const auto rules = material->getRules();
    ASSERT_EQ(rules.size(), 3u);
    for (const auto& entry : rules)
        EXPECT_EQ(entry.second->getRuleInfo().iColor, 0x123456);
    // The cast relies on this file opening as an IRTakedMaterial. The state kept from loading must
    // list the same three rules as getRules().
    EXPECT_EQ(static_cast<IRTakedMaterial*>(material)->loadedState().ruleInfos.size(), 3u);

    takeid video = 0;
    // Three arbitrary bytes are enough for the opening to succeed with kind 7, so it does not
    // depend on the file holding a playable clip.
    const std::string rv = write("clip.rv", {1, 2, 3});
    ASSERT_TRUE(m_registry.addMaterialTaked(video, rv));
    EXPECT_EQ(m_registry.getMaterialKind(video), 7);
}

TEST_F(LibraryRegistry, FullOpeningOfALibraryMaterial)
{
    const std::string path = write("lib.jpg", v1WithPoint());
    addRecord(5, path, 3, "shown.jpg");
    // A row for P1 alone. Its threshold is in hundredths, so 3745 comes back as 37.45, while the
    // global rule and P2 keep the colour from the settings.
    ASSERT_TRUE(m_database->insertMateExtendData(5, {{"P1", 0xAA00BB, 1, 3745, 0}}));
    takeid id = 0;
    std::string out;
    Quillon::setLastError(0, 0);
    EXPECT_FALSE(m_registry.addMaterialTakedById(id, 99, out));
    EXPECT_EQ(Quillon::lastErrorCode().code, 12298);
    // An unknown library identifier is reported through the last error alone; no warning or
    // critical message is logged.
    EXPECT_TRUE(messages().isEmpty());

    ASSERT_TRUE(m_registry.addMaterialTakedById(id, 5, out));
    EXPECT_EQ(out, path);
    TakedMaterial* material = m_registry.getTakedMaterial(id);
    EXPECT_EQ(material->getFileInfo().bySource, 1);
    EXPECT_EQ(material->getLibraryId(), 5);
    // The name comes from the library record; the file itself is called lib.jpg.
    EXPECT_EQ(material->getFileInfo().strFileName, "shown.jpg");
    EXPECT_FALSE(material->isModified());
    for (const auto& entry : material->getRules()) {
        const RuleInfo info = entry.second->getRuleInfo();
        SCOPED_TRACE(info.strName);
        if (info.strName == "P1") {
            EXPECT_EQ(info.iColor, 0xAA00BB);
            EXPECT_EQ(info.iAlarmType, 1);
            EXPECT_FLOAT_EQ(info.fAlarmThreshold, 37.45f);
        } else {
            EXPECT_EQ(info.iColor, 0x123456);
        }
    }

    addRecord(1, path, 3, "one.jpg");
    // Same file as record 1 but type 5, for which creation returns null: the type in the record
    // decides, not the content of the file.
    addRecord(2, path, 5, "five.jpg");
    // The returned material is not owned by the registry, so the caller has to delete it; the
    // unique_ptr does so here.
    std::unique_ptr<TakedMaterial> one(m_registry.createTakedMaterialFromLibrary(1));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->getFileInfo().bySource, 1);
    EXPECT_EQ(one->getFileInfo().strFileName, "one.jpg");
    EXPECT_EQ(m_registry.createTakedMaterialFromLibrary(2), nullptr);
    EXPECT_EQ(m_registry.getLibraryMaterialPath(5), path);
    EXPECT_EQ(m_registry.getLibraryMaterialPath(42), "");
    EXPECT_EQ(Quillon::lastErrorCode().code, 12298);

    std::vector<int> ids;
    // A batch with a failure returns false but keeps what it opened: 5 and 1 give two identifiers,
    // 42 gives one message. Material 5 counts although it is already open.
    EXPECT_FALSE(m_registry.addMaterialsTakedByIds(ids, {5, 42, 1}));
    EXPECT_EQ(ids.size(), 2u);
    // The escape is the fullwidth colon that the logged text uses; an ASCII colon would not match.
    EXPECT_EQ(countMessages(QStringLiteral("addMaterialTaked failed\uFF1Avar = 42.\n")), 1);
    std::vector<takeid> none;
    // An empty list counts as a failure with a message, not as a batch that trivially succeeded.
    EXPECT_FALSE(m_registry.addMaterialsTakedByIds(none, {}));
    EXPECT_EQ(countMessages(QStringLiteral("[FAIL] idList is empty!\n")), 1);
}

TEST_F(Registry, ParallelBatches)
{
    std::vector<std::string> paths;
    // The file at index 7 has the two bytes that start a JPEG and then just one more, so it fails
    // on its content and not for being absent.
    for (int i = 0; i < 20; ++i)
        paths.push_back(i == 7 ? write("bad.jpg", {0xFF, 0xD8, 1}) : plain("p" + std::to_string(i) + ".jpg", i));
    std::vector<takeid> ids;
    EXPECT_FALSE(m_registry.addMaterialsTaked(ids, paths));
    ASSERT_EQ(ids.size(), 19u);
    EXPECT_EQ(countMessages(QStringLiteral("[FAIL] addMaterialTaked failed.")), 1);
    // Identifiers come in the order of the paths with failed ones left out, so the second index
    // advances only for opened paths: path 8 is compared with ids[7].
    for (size_t k = 0, at = 0; k < paths.size(); ++k) {
        if (k == 7)
            continue;
        EXPECT_EQ(m_registry.getTakedMaterial(ids[at++])->getFilePath(), paths[k]) << k;
    }

    // A creation that throws: its path becomes null with one failure line, nothing leaks.
    const std::size_t workers = applicationPointer()->context()->workerPool.workerCount();
    ASSERT_GE(workers, 2u);
    std::vector<std::string> many;
    // Three paths for each worker and for the caller, for example 15 with 4 workers, so the list
    // is long enough to be shared out.
    for (size_t i = 0; i < 3 * (workers + 1); ++i)
        many.push_back(plain("m" + std::to_string(i) + ".jpg", int(i)));
    // Makes the first creation throw. Which thread gets there first is not fixed, so the check
    // below counts the nulls and does not look at their position.
    MaterialParseFactory::TestControl::throwOnNthCreation(1);
    // The result has one entry per path, null where the creation failed. The materials are not
    // registered and belong to the caller.
    std::vector<TakedMaterial*> made = m_registry.createTakedMaterialsParallel(many);
    ASSERT_EQ(made.size(), many.size());
    size_t nulls = 0;
    for (TakedMaterial* m : made) {
        nulls += m ? 0 : 1;
        delete m;
    }
    EXPECT_EQ(nulls, 1u);
    EXPECT_EQ(countMessages(QStringLiteral("std::bad_alloc")), 1);

    // Fewer paths than the workers plus the caller: the caller makes them all and posts
    // nothing, so the batch completes while every worker is held busy.
    {
        HeldWorkers held(applicationPointer()->context()->workerPool);
        ASSERT_TRUE(held.allHeld());
        const std::vector<std::string> few(many.begin(), many.begin() + long(workers));
        std::atomic<bool> finished{false};
        std::vector<TakedMaterial*> small;
        // The batch runs on a thread of its own so that the wait can be bounded: if it needed a
        // held worker, a direct call here would never return.
        std::thread caller([&] {
            small = m_registry.createTakedMaterialsParallel(few);
            finished.store(true);
        });
        const bool done = waitFor([&finished] { return finished.load(); });
        // Released before the join, so that a batch that did wait for a worker can still finish.
        // The outcome is already stored in done and is checked after the join, because leaving the
        // test with a joinable thread would end the program.
        held.release();
        caller.join();
        EXPECT_TRUE(done) << "the batch waited for a worker";
        ASSERT_EQ(small.size(), few.size());
        for (size_t i = 0; i < small.size(); ++i) {
            ASSERT_NE(small[i], nullptr);
            EXPECT_EQ(small[i]->getFilePath(), few[i]);
            delete small[i];
        }
    }

    // From inside a pool task (posting refused there): the calling thread makes every part.
    std::future<std::vector<TakedMaterial*>> inside = applicationPointer()->context()->workerPool.enqueueWithWait(
        [this, &many] { return m_registry.createTakedMaterialsParallel(many); });
    std::vector<TakedMaterial*> fromTask = inside.get();
    ASSERT_EQ(fromTask.size(), many.size());
    for (size_t i = 0; i < fromTask.size(); ++i) {
        ASSERT_NE(fromTask[i], nullptr);
        EXPECT_EQ(fromTask[i]->getFilePath(), many[i]);
        delete fromTask[i];
    }
}

// A batch's shares: one task per worker of the pool, each path a share of its own. While every
// worker is held, the calling thread alone makes every path (no part of the list waits for a
// worker) and the batch's tasks wait in the queue; released, they find nothing left.
TEST_F(Registry, ParallelBatchPostsOneTaskPerWorkerAndSharesByPath)
{
    Quillon::BackgroundWorkGroup& pool = applicationPointer()->context()->workerPool;
    const std::size_t workers = pool.workerCount();
    ASSERT_GE(workers, 2u);
    std::vector<std::string> many;
    // One path more than a multiple of the workers plus the caller, for example 16 with 4 workers,
    // so the list does not divide into equal blocks.
    for (size_t i = 0; i < 3 * (workers + 1) + 1; ++i)
        many.push_back(plain("s" + std::to_string(i) + ".jpg", int(i)));
    HeldWorkers held(pool);
    ASSERT_TRUE(held.allHeld());
    // The creation counter is shared with earlier tests, so only differences from this value are
    // used.
    const std::size_t before = MaterialParseFactory::TestControl::creations();
    std::atomic<bool> finished{false};
    std::vector<TakedMaterial*> made;
    std::thread caller([&] {
        made = m_registry.createTakedMaterialsParallel(many);
        finished.store(true);
    });
    // With the pool blocked, each creation counted here comes from the caller thread. A list
    // divided in advance would leave some paths waiting for workers and the count would stop
    // short.
    const bool allByCaller =
        waitFor([&] { return MaterialParseFactory::TestControl::creations() - before == many.size(); });
    // The holding tasks have already started and are no longer pending, so what is queued now
    // comes from the batch: one task per worker.
    const bool tasksQueued = waitFor([&] { return pool.pendingTaskCount() == workers; });
    // Read while the workers are still held: all materials are made by now, yet the batch must not
    // return before its queued tasks have ended.
    const bool waitedForTasks = !finished.load();
    const std::size_t madeWhileHeld = MaterialParseFactory::TestControl::creations() - before;
    // Must come before the join: the batch waits for its queued tasks, and these cannot start
    // until the workers are free.
    held.release();
    caller.join();
    EXPECT_TRUE(allByCaller) << madeWhileHeld << " of " << many.size() << " made while the workers were held";
    EXPECT_TRUE(tasksQueued) << pool.pendingTaskCount() << " tasks queued for " << workers << " workers";
    EXPECT_TRUE(waitedForTasks) << "the batch returned before its tasks ended";
    // Counted again after the queued tasks have run, so a path made a second time by one of them
    // would show.
    EXPECT_EQ(MaterialParseFactory::TestControl::creations() - before, many.size()) << "each path made once";
    ASSERT_EQ(made.size(), many.size());
    for (size_t i = 0; i < made.size(); ++i) {
        ASSERT_NE(made[i], nullptr);
        EXPECT_EQ(made[i]->getFilePath(), many[i]);
        delete made[i];
    }
}

TEST_F(Registry, ReplacementDefersTheDeletion)
{
    takeid id = 0;
    ASSERT_TRUE(m_registry.addMaterialTaked(id, write("v1.jpg", v1WithPoint())));
    TakedMaterial* held = m_registry.getTakedMaterial(id);
    EXPECT_FALSE(m_registry.replaceTakedMaterial(99, held));
    // Replacing a material with itself is refused; otherwise the registry would schedule the
    // deletion of the very object it keeps.
    EXPECT_FALSE(m_registry.replaceTakedMaterial(id, held));
    EXPECT_FALSE(m_registry.replaceTakedMaterial(id, nullptr));
    EXPECT_EQ(m_registry.getTakedMaterial(id), held);
    // A refused call is not without effect: the thermal picture was cached by the opening and its
    // cache identifier is now 0.
    EXPECT_EQ(held->thermalJpegCacheId(), 0u) << "uncached before the refusal";

    // A guarded plain material stands in for the one to be replaced.
    const auto picture = MaterialFixtures::plainPicture();
    // From here on the registry owns the raw pointer. It may be read until the replacement below,
    // after which the object can vanish at any moment.
    auto* guarded = new GuardedMaterial(*picture);
    ASSERT_TRUE(m_registry.setTakedMaterial(id, guarded));
    EXPECT_EQ(guarded->getMaterialId(), int32_t(id));
    g_deletedOn.store(nullptr);

    // A clone with an edited picture replaces it and keeps its bytes after it is gone.
    std::unique_ptr<TakedMaterial> clone(guarded->clone());
    const PictureInfo edited = MaterialFixtures::jpegPicture(20, 10, 9);
    clone->setThermalJpegData(edited);
    // Ownership passes to the registry with the call below; the plain pointer is kept for the
    // comparisons.
    TakedMaterial* replacement = clone.release();
    QSignalSpy spy(&m_registry, &MaterialTakedManager::signalReplaceTakeMaterial);
    QObject sender;
    ASSERT_TRUE(m_registry.replaceTakedMaterialAndNotify(id, replacement, &sender));
    ASSERT_EQ(spy.count(), 1);
    // The sender is passed through as the third argument of the signal, after the identifier and
    // the new material.
    EXPECT_EQ(spy.at(0).at(2).value<const QObject*>(), &sender);
    EXPECT_EQ(spy.at(0).at(0).value<takeid>(), id);
    EXPECT_EQ(spy.at(0).at(1).value<TakedMaterial*>(), replacement);
    EXPECT_EQ(m_registry.getTakedMaterial(id), replacement);
    EXPECT_EQ(replacement->getMaterialId(), int32_t(id));
    EXPECT_EQ(m_registry.getMaterialKind(id), 3) << "the kind stays";
    EXPECT_TRUE(replacement->thermalJpegCacheId() != 0 || replacement->editedPictureKey().isValid()) << "parked";
    // The replaced material is deleted later and on another thread, so its end is polled for and
    // not expected when the call returns.
    ASSERT_TRUE(waitFor([] { return g_deletedOn.load() != nullptr; }));
    EXPECT_NE(g_deletedOn.load(), QThread::currentThread());
    // Read after the original is gone, so the edited bytes cannot depend on the material the clone
    // was made from.
    EXPECT_EQ(replacement->getThermalJpegData().vecData, edited.vecData);

    // The plain form emits nothing.
    std::unique_ptr<TakedMaterial> again(replacement->clone());
    ASSERT_TRUE(m_registry.replaceTakedMaterial(id, again.release()));
    EXPECT_EQ(spy.count(), 1);

    // setTakedMaterial and removeTakedMaterial delete at once.
    auto* second = new GuardedMaterial(*picture);
    ASSERT_TRUE(m_registry.setTakedMaterial(id, second));
    // Reset so that the thread seen next can only come from the removal, which must delete the
    // material on this thread before it returns.
    g_deletedOn.store(nullptr);
    EXPECT_TRUE(m_registry.removeTakedMaterial(id));
    EXPECT_EQ(g_deletedOn.load(), QThread::currentThread());
    EXPECT_FALSE(m_registry.removeTakedMaterial(id));
    // Let the deletion of the plainly replaced material finish before the test ends.
    std::atomic<bool> drained{false};
    // The flag is on this stack frame and the task refers to it, so the test waits for the task
    // before it returns.
    postDelayedTask([&drained] { drained.store(true); });
    ASSERT_TRUE(waitFor([&drained] { return drained.load(); }));
}

TEST_F(Registry, ReplacementsWhileWorkersReadOtherPictures)
{
    std::vector<takeid> ids;
    for (int i = 0; i < 4; ++i) {
        takeid id = 0;
        ASSERT_TRUE(m_registry.addMaterialTaked(id, write("s" + std::to_string(i) + ".jpg", v1WithPoint())));
        ids.push_back(id);
    }
    // Workers read the pictures of materials 1..3 while the first is replaced again and again.
    std::vector<const TakedMaterial*> readers;
    for (size_t i = 1; i < ids.size(); ++i)
        readers.push_back(m_registry.getTakedMaterial(ids[i]));
    Quillon::BackgroundWorkGroup& pool = applicationPointer()->context()->workerPool;
    std::atomic<bool> stop{false};
    std::vector<std::future<size_t>> tasks;
    for (const TakedMaterial* material : readers)
        tasks.push_back(pool.enqueueWithWait([material, &stop] {
            size_t bytes = 0;
            // The body runs at least once. With two workers the third reader starts only after
            // stop is set, and a loop that tested first would return 0 bytes and fail the check
            // below.
            do {
                bytes += material->getThermalJpegData().vecData.size();
                PictureInfo visible;
                material->getVisibleJpegData(visible);
                bytes += visible.vecData.size();
            } while (!stop.load());
            return bytes;
        }));
    for (int round = 0; round < 40; ++round) {
        // Fetched anew in each round, because the pointer of the round before has been handed over
        // for deletion.
        std::unique_ptr<TakedMaterial> clone(m_registry.getTakedMaterial(ids[0])->clone());
        ASSERT_TRUE(m_registry.replaceTakedMaterial(ids[0], clone.release()));
    }
    // Set before the get() calls, which would otherwise wait for readers that never leave their
    // loop.
    stop.store(true);
    for (auto& task : tasks)
        EXPECT_GT(task.get(), 0u);
    std::atomic<bool> drained{false};
    postDelayedTask([&drained] { drained.store(true); });
    ASSERT_TRUE(waitFor([&drained] { return drained.load(); }));
}
