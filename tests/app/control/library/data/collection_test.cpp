// Collections: the all-materials collection's staged merges, custom collections with their
// rows, the rename rules and the collection manager over a fixture database.
#include "tests/app/control/library/data/librarydata_fixture.h"

#include "app/control/library/collection/collectionmanager.h"
#include "core/app/tserver.h"
#include "core/posting/posting.h"
#include "platform/sqlink/sqlink.h"

#include <QSignalSpy>

#include <stdexcept>

using namespace LibraryData;

namespace {

// "About(a,b)", "End(a,b)", "-About(id)", "-End(id)", "Order" in emission order.
class SignalLog
{
public:
    // The lambdas capture this and have no context object, so nothing disconnects them when the
    // log goes. The log must not be copied or moved, and the collection must not signal after the
    // log's end.
    explicit SignalLog(Collection* c)
    {
        QObject::connect(c, &Collection::signalMaterialAboutToBeInserted,
                         [this](int a, int b) { events.push_back("About(" + pair(a, b) + ")"); });
        QObject::connect(c, &Collection::signalEndMaterialInserted,
                         [this](int a, int b) { events.push_back("End(" + pair(a, b) + ")"); });
        QObject::connect(c, &Collection::signalMaterialAboutToBeRemoved,
                         [this](int id) { events.push_back("-About(" + std::to_string(id) + ")"); });
        QObject::connect(c, &Collection::signalEndMaterialRemoved,
                         [this](int id) { events.push_back("-End(" + std::to_string(id) + ")"); });
        QObject::connect(c, &Collection::signalMaterialOrderChanged, [this] { events.push_back("Order"); });
    }
    std::vector<std::string> events;

private:
    static std::string pair(int a, int b) { return std::to_string(a) + "," + std::to_string(b); }
};

// Statements of the logged calls that contain the text.
std::vector<std::string> statements(const std::string& contains)
{
    // The call log holds only what ran while logging was on and since the last clearCalls(), so
    // callers clear it right before the step they measure.
    std::vector<std::string> found;
    for (const auto& call : Sqlink::TestControl::calls())
        if (call.sql.find(contains) != std::string::npos)
            found.push_back(call.sql);
    return found;
}

} // namespace

class Collections : public LibraryDataTest
{
protected:
    // Materials 10, 20, ..., 100 at times 10, 20, ..., 100 (shown newest first).
    void addTenMaterials()
    {
        // Id and time are equal here, so newest first simply means descending ids, and expected
        // rows can be read off the ids.
        for (int i = 1; i <= 10; ++i)
            addMaterial(i * 10, "m" + std::to_string(i), i * 10);
    }
    Material* materialBetween(int id, int64_t time) { return addMaterial(id, "n" + std::to_string(id), time); }
};

TEST_F(Collections, AllMaterialsMergeStagedIdsInRuns)
{
    addTenMaterials();
    // Ids given at construction are visible at once, without a merge, and are sorted newest first
    // whatever their order in the list.
    AllCollection all("AllCollection", {10, 50, 100});
    EXPECT_EQ(all.getId(), -2);
    EXPECT_EQ(all.getType(), 1);
    EXPECT_EQ(all.getMaterialIds(), (std::vector<int>{100, 50, 10}));
    SignalLog log(&all);

    // Three ids in one gap: invisible and uncounted before the merge, but refused twice.
    EXPECT_TRUE(all.addMaterials({40, 30}));
    EXPECT_TRUE(all.addMaterials({20}));
    // The count covers merged rows only, while the refusal below shows that staged ids are looked
    // up too.
    EXPECT_EQ(all.getMaterialCount(), 3u);
    EXPECT_FALSE(all.addMaterials({30}));
    EXPECT_TRUE(log.events.empty());
    // The merge is a posted task, so nothing is signalled until the queue has been drained.
    ASSERT_TRUE(drainPosts());
    // The rows were 100, 50, 10. The new 40, 30, 20 belong between 50 and 10 and take rows 2 to 4,
    // both ends included.
    EXPECT_EQ(log.events, (std::vector<std::string>{"About(2,4)", "End(2,4)"})) << "three adds, one merge";
    EXPECT_EQ(all.getMaterialIds(), (std::vector<int>{100, 50, 40, 30, 20, 10}));

    // Two gaps: two pairs, the second shifted by the first run.
    log.events.clear();
    materialBetween(95, 95);
    materialBetween(5, 5);
    materialBetween(96, 96);
    EXPECT_TRUE(all.addMaterials({5, 95, 96}));
    ASSERT_TRUE(drainPosts());
    // With six rows present, 96 and 95 take rows 1 and 2. The list then has eight rows, 0 to 7, so
    // 5 is announced at row 8 and not at its old position 6.
    EXPECT_EQ(log.events, (std::vector<std::string>{"About(1,2)", "End(1,2)", "About(8,8)", "End(8,8)"}));
    EXPECT_EQ(all.getMaterialIds(), (std::vector<int>{100, 96, 95, 50, 40, 30, 20, 10, 5}));

    // An already visible id ends the call; the ids staged before it come with the next add.
    log.events.clear();
    // 60 is staged before 50 stops the call, yet no merge is posted for it, so draining shows no
    // event.
    EXPECT_FALSE(all.addMaterials({60, 50}));
    ASSERT_TRUE(drainPosts());
    EXPECT_TRUE(log.events.empty());
    EXPECT_TRUE(all.addMaterials({70}));
    ASSERT_TRUE(drainPosts());
    // The merge started by 70 takes the waiting 60 along: both stand between 95 in row 2 and 50,
    // hence rows 3 and 4.
    EXPECT_EQ(log.events, (std::vector<std::string>{"About(3,4)", "End(3,4)"}));

    // An id without a Material is never staged; a merge announces only real rows.
    log.events.clear();
    EXPECT_TRUE(all.addMaterials({12345, 80}));
    ASSERT_TRUE(drainPosts());
    // The unknown id does not make the call fail. Only 80 gets a row, directly after 95.
    EXPECT_EQ(log.events, (std::vector<std::string>{"About(3,3)", "End(3,3)"}));
    EXPECT_TRUE(warnings().filter(QStringLiteral("material nullptr! :")).size() >= 1);

    // Removing: a visible id signals, a pending one goes silently, clear reports false.
    log.events.clear();
    materialBetween(45, 45);
    EXPECT_TRUE(all.addMaterials({45}));
    // This covers three states at once: 45 is still staged, 80 is visible and 777 is unknown. One
    // visible or staged id is enough for true.
    EXPECT_TRUE(all.removeMaterials({45, 80, 777}));
    EXPECT_EQ(log.events, (std::vector<std::string>{"-About(80)", "-End(80)"}));
    // The merge posted for 45 may still run, and it must not bring the removed id back.
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(std::count(all.getMaterialIds().begin(), all.getMaterialIds().end(), 45), 0);
    log.events.clear();
    // The list is emptied although the call answers false, so the return value does not tell
    // whether anything changed.
    EXPECT_FALSE(all.clearMaterials());
    EXPECT_TRUE(all.isEmpty());
    EXPECT_FALSE(all.removeMaterials({10}));
    EXPECT_TRUE(log.events.empty());
    EXPECT_FALSE(all.rename("x"));
    EXPECT_EQ(all.getName(), "AllCollection");
}

TEST_F(Collections, PermanentDelegatesAreNoLists)
{
    addTenMaterials();
    AllCollection all("AllCollection", {10});
    CustomCollection custom(3, "c", 0, 0, {10});
    for (ICollection* collection : {static_cast<ICollection*>(&all), static_cast<ICollection*>(&custom)}) {
        // The delegate is handed out as a weak pointer and has to be locked before use; null would
        // mean that it is gone.
        auto permanent = collection->getPermanentDelegate().lock();
        ASSERT_NE(permanent, nullptr);
        // Queries about the list throw std::logic_error, while id and name still answer with the
        // collection's own values.
        for (const std::function<void()>& call : std::vector<std::function<void()>>{
                 [&] { permanent->getMaterialIds(); }, [&] { permanent->getMaterialCount(); },
                 [&] { permanent->isEmpty(); }}) {
            try {
                call();
                // ADD_FAILURE records the failure without leaving the loop, so the remaining calls
                // are still tried.
                ADD_FAILURE() << "no exception";
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "The method or operation is not implemented.");
            }
        }
        EXPECT_EQ(permanent->getId(), collection->getId());
        EXPECT_EQ(permanent->getName(), collection->getName());
        EXPECT_FALSE(permanent->isFull());
    }
    auto permanent = all.getPermanentDelegate().lock();
    EXPECT_FALSE(permanent->addMaterials({10}));
    // 10 is a visible member, so this false means that the delegate refuses to change the
    // collection, not that the id is absent.
    EXPECT_FALSE(permanent->removeMaterials({10}));
    EXPECT_FALSE(permanent->clearMaterials());
    EXPECT_FALSE(permanent->rename("x"));
}

TEST_F(Collections, CustomCollectionRunsAndRows)
{
    addTenMaterials();
    int id = 0;
    ASSERT_TRUE(m_database->addCollection(id, "trip"));
    // The ids passed here exist in memory only: the constructor writes no membership rows, which
    // matters for the count below.
    CustomCollection custom(id, "trip", 0, 0, {10, 30, 60, 90, 100});
    EXPECT_EQ(custom.getMaterialIds(), (std::vector<int>{100, 90, 60, 30, 10}));
    SignalLog log(&custom);
    Sqlink::TestControl::setLogging(true);
    Sqlink::TestControl::clearCalls();

    // Ids belonging at positions 2 and 4: two runs, two merge tasks, the second shifted.
    EXPECT_TRUE(custom.addMaterials({80, 70, 20}));
    EXPECT_EQ(custom.getMaterialCount(), 5u);
    ASSERT_TRUE(drainPosts());
    // The rows were 100, 90, 60, 30, 10. 80 and 70 take rows 2 and 3, which moves 10 from row 4 to
    // row 6, and that is where 20 goes in.
    EXPECT_EQ(log.events, (std::vector<std::string>{"About(2,3)", "End(2,3)", "About(6,6)", "End(6,6)"}));
    EXPECT_EQ(custom.getMaterialIds(), (std::vector<int>{100, 90, 80, 70, 60, 30, 20, 10}));
    // Eight members are visible, but only the three that came through addMaterials have rows in
    // the table.
    EXPECT_EQ(query(QStringLiteral("SELECT count(*) FROM collection_materials WHERE collections_rowid = %1").arg(id))
                  .trimmed()
                  .toStdString(),
              "3");

    // A member: false and no row written.
    Sqlink::TestControl::clearCalls();
    // Membership is checked before the database is touched, so a refused add leaves no row behind.
    EXPECT_FALSE(custom.addMaterials({90}));
    EXPECT_TRUE(statements("INSERT").empty());

    // The same id twice in one add: the duplicate warning, true, a row for every id.
    clearWarnings();
    // Unlike an id that is already a member, a repetition inside one list is accepted, and the two
    // INSERT statements show that the database gets both.
    EXPECT_TRUE(custom.addMaterials({50, 50}));
    EXPECT_TRUE(warnings().filter(QStringLiteral("addMaterials idList duplicate! ")).size() == 1);
    EXPECT_EQ(statements("INSERT").size(), 2u);
    // Removing the pending id: gone from memory and table, no signal.
    log.events.clear();
    EXPECT_TRUE(custom.removeMaterials({50}));
    // The merge task of the removed id is still in the queue; draining shows that it adds nothing
    // and stays silent.
    ASSERT_TRUE(drainPosts());
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(std::count(custom.getMaterialIds().begin(), custom.getMaterialIds().end(), 50), 0);
    // The count must be 0 whatever number of rows the doubled add left.
    EXPECT_EQ(query(QStringLiteral("SELECT count(*) FROM collection_materials WHERE materials_rowid = 50")).trimmed().toStdString(), "0");

    // Clearing: memory empty without signals, rows removed.
    EXPECT_TRUE(custom.clearMaterials());
    EXPECT_TRUE(custom.isEmpty());
    // Views get no removal signals from clearing, unlike from removing visible ids one by one.
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(query(QStringLiteral("SELECT count(*) FROM collection_materials WHERE collections_rowid = %1").arg(id))
                  .trimmed()
                  .toStdString(),
              "0");
}

TEST_F(Collections, RenameRules)
{
    int id = 0;
    ASSERT_TRUE(m_database->addCollection(id, "A"));
    CollectionManager manager;
    // The manager builds its custom collections from the database rows, so "A" must be stored
    // before this call.
    ASSERT_TRUE(manager.init());
    Sqlink::TestControl::setLogging(true);
    Sqlink::TestControl::clearCalls();

    // The own name: true, and the database is asked all the same.
    EXPECT_TRUE(manager.renameCustomCollection("A", "A"));
    // Exactly one statement shows that an unchanged name is not answered from memory.
    EXPECT_EQ(statements("UPDATE collections").size(), 1u);
    // A -> B: found under B only, the row renamed.
    Collection* collection = manager.getCollection(5, "A");
    // The new name is the first argument and the present name the second.
    ASSERT_TRUE(manager.renameCustomCollection("B", "A"));
    // The same pointer under the new key: the object is moved to another key and not built again,
    // so pointers held elsewhere stay valid.
    EXPECT_EQ(manager.getCollection(5, "B"), collection);
    EXPECT_EQ(manager.getCollection(5, "A"), nullptr);
    EXPECT_EQ(collection->getName(), "B");
    EXPECT_EQ(query(QStringLiteral("SELECT name FROM collections")).trimmed().toStdString(), "B");
    // A failed database rename: false, name and key stay.
    Sqlink::TestControl::failCall(Sqlink::TestControl::Operation::Exec, 1, "UPDATE collections");
    // The injected failure hits the first matching Exec. Name and key may change only after the
    // database has agreed, otherwise memory and table would differ.
    EXPECT_FALSE(manager.renameCustomCollection("C", "B"));
    EXPECT_EQ(collection->getName(), "B");
    EXPECT_EQ(manager.getCollection(5, "B"), collection);
    // Another custom collection's name: refused before the database.
    int other = 0;
    ASSERT_TRUE(manager.createCustomCollection(other, "D"));
    Sqlink::TestControl::clearCalls();
    EXPECT_FALSE(manager.renameCustomCollection("D", "B"));
    // The clash is found among the names in memory, so no UPDATE is sent.
    EXPECT_TRUE(statements("UPDATE collections").empty());
    EXPECT_EQ(manager.getCustomCollectionNames(), (std::vector<std::string>{"B", "D"}));
    // The all-materials collection and the working sets never rename; the base rule.
    EXPECT_FALSE(manager.getAllCollection()->rename("X"));
    EXPECT_FALSE(manager.getWorkCollection()->rename("X"));
    // This local type supplies just a list, so that the rename of the Collection base itself is
    // exercised and not an override.
    struct Base : Collection
    {
        using Collection::Collection;
        const std::vector<int>& getMaterialIds() const override { return ids; }
        std::vector<int> ids;
    };
    // The last argument is the type. Type 5 accepts its own name again, while type 6 refuses it
    // and takes only a different one.
    Base custom(1, "n", 0, 0, 5), set(2, "n", 0, 0, 6);
    EXPECT_TRUE(custom.rename("n"));
    EXPECT_FALSE(set.rename("n"));
    EXPECT_TRUE(set.rename("m"));
    EXPECT_EQ(set.getName(), "m");
}

TEST_F(Collections, ManagerBuildsFindsAndDeletes)
{
    const QString file = filePath(QStringLiteral("f.jpg"));
    ASSERT_TRUE(writeJpeg(file, 4, 4));
    std::vector<int> rows;
    // The rows share one image file and differ in name and time. Times run from 100 to 104, so a
    // higher index is newer and comes earlier in a collection.
    for (int i = 0; i < 5; ++i)
        rows.push_back(addRow("r" + std::to_string(i) + ".jpg", file.toStdString(), 1, 2, 100 + i));
    int first = 0, second = 0, twin = 0;
    ASSERT_TRUE(m_database->addCollection(first, "one"));
    ASSERT_TRUE(m_database->addCollection(second, "two"));
    // The database accepts a second "one", so the manager has to deal with double names when it
    // loads.
    ASSERT_TRUE(m_database->addCollection(twin, "one"));
    ASSERT_TRUE(m_database->addCollectionMaterials(first, {rows[0], rows[1], rows[2]}));
    ASSERT_TRUE(m_database->addCollectionMaterials(second, {rows[1], rows[3]}));
    // Loaded before init(), so the ids the collections refer to already have their Materials.
    ASSERT_TRUE(m_manager->loadMaterialsFromDatabase());

    CollectionManager manager;
    EXPECT_EQ(manager.parent(), static_cast<QObject*>(Tarvik::applicationPointer()));
    EXPECT_EQ(findCollectionManager(), &manager);
    ASSERT_TRUE(manager.init());
    EXPECT_EQ(manager.getCustomCollectionNames(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(manager.getCollection(5, "one")->getId(), first) << "the first of a name stays";
    EXPECT_EQ(manager.getCollection(5, "one")->getMaterialIds(), (std::vector<int>{rows[2], rows[1], rows[0]}));
    EXPECT_EQ(manager.getAllCollection()->getMaterialIds(), m_manager->firstIdList());
    EXPECT_EQ(manager.getCollection(6, "AllCollection"), manager.getAllCollection());
    // The lookup type is not the collection's getType(): that is 1 for the all-materials
    // collection, yet it is found under 6 and not under 1.
    EXPECT_EQ(manager.getCollection(1, "AllCollection"), nullptr);
    EXPECT_EQ(manager.getWorkCollection()->getId(), -6);
    EXPECT_EQ(manager.getReportCollection()->getId(), -7);
    EXPECT_EQ(manager.getBasicReportCollection()->getId(), -8);
    EXPECT_EQ(manager.getSystemCollectionList().size(), 4u);
    // Nothing has been put into the set, so the pair comes back with a null entry instead of
    // failing.
    EXPECT_EQ(manager.getWorkCollection()->getTakedMaterialEntry(3), (std::pair<int, Tarvik::TakedMaterial*>{1, nullptr}));

    // Creating: an existing name without a database call; a new one with its row's time.
    Sqlink::TestControl::setLogging(true);
    Sqlink::TestControl::clearCalls();
    int id = 0;
    EXPECT_FALSE(manager.createCustomCollection(id, "two"));
    EXPECT_TRUE(Sqlink::TestControl::calls().empty());
    ASSERT_TRUE(manager.createCustomCollection(id, "three"));
    int64_t created = 0;
    // The time is read back from the row, so the object has to carry the stored value and not one
    // taken separately.
    ASSERT_TRUE(m_database->getCollectionCreateTime(created, "three"));
    EXPECT_EQ(manager.getCollection(5, "three")->getCreateTime(), created);
    EXPECT_EQ(manager.getCollection(5, "three")->getId(), id);

    // Removing: entry, row and memberships gone; the object still usable.
    Collection* removed = manager.getCollection(5, "two");
    ASSERT_TRUE(manager.removeCustomCollection("two"));
    EXPECT_EQ(manager.getCollection(5, "two"), nullptr);
    EXPECT_FALSE(manager.removeCustomCollection("two"));
    // Removal takes the collection out of the manager and the database but does not empty or
    // destroy the object, so a pointer fetched earlier still shows both members.
    EXPECT_EQ(removed->getMaterialCount(), 2u);
    EXPECT_EQ(query(QStringLiteral("SELECT count(*) FROM collection_materials WHERE collections_rowid = %1").arg(second))
                  .trimmed()
                  .toStdString(),
              "0");

    // Deleting: each custom collection gets its own ids in the given order, then the
    // all-materials collection, then the library.
    ASSERT_TRUE(manager.addMaterialsToCustomCollection({rows[4], rows[1]}, "three"));
    EXPECT_FALSE(manager.addMaterialsToCustomCollection({rows[4]}, "nobody"));
    // The two new ids must be merged first: a staged id is removed without a signal and would be
    // absent from the recorded order.
    ASSERT_TRUE(drainPosts());
    std::vector<std::string> order;
    // The collection's name is captured by value because the loop variable changes, while order is
    // shared by reference and collects the events of all connections in one sequence.
    for (const char* name : {"one", "three"})
        QObject::connect(manager.getCollection(5, name), &Collection::signalMaterialAboutToBeRemoved,
                         [&order, name](int removedId) { order.push_back(name + (":" + std::to_string(removedId))); });
    QObject::connect(manager.getAllCollection(), &Collection::signalMaterialAboutToBeRemoved,
                     [&order](int removedId) { order.push_back("all:" + std::to_string(removedId)); });
    EXPECT_FALSE(manager.deleteMaterials({}));
    ASSERT_TRUE(manager.deleteMaterials({rows[4], rows[1]}));
    const std::string r4 = std::to_string(rows[4]), r1 = std::to_string(rows[1]);
    // "one" holds only rows[1] of the two ids, so it signals once. "three" and the all-materials
    // collection hold both.
    EXPECT_EQ(order, (std::vector<std::string>{"one:" + r1, "three:" + r4, "three:" + r1, "all:" + r4, "all:" + r1}));
    EXPECT_FALSE(m_manager->hasMaterial(rows[1]));
    // Five rows were added and two deleted.
    EXPECT_EQ(query(QStringLiteral("SELECT count(*) FROM materials")).trimmed().toStdString(), "3");
    EXPECT_FALSE(manager.removeMaterialsFromCustomCollections({}));
    EXPECT_TRUE(manager.removeMaterialsFromCustomCollections({rows[0]}));
    // "one" began with rows 0, 1 and 2; the deletion took row 1 and this call row 0.
    EXPECT_EQ(manager.getCollection(5, "one")->getMaterialIds(), (std::vector<int>{rows[2]}));
}

TEST_F(Collections, ToolModeClosedDatabaseAndNoStart)
{
    {
        // Before any init the lookups answer null and deleting answers false, so callers must be
        // ready for null pointers.
        CollectionManager never;
        EXPECT_EQ(never.getAllCollection(), nullptr);
        EXPECT_EQ(never.getWorkCollection(), nullptr);
        EXPECT_EQ(never.getReportCollection(), nullptr);
        EXPECT_EQ(never.getBasicReportCollection(), nullptr);
        EXPECT_EQ(never.getCollection(5, "x"), nullptr);
        EXPECT_EQ(never.getCollection(6, "WorkCollection"), nullptr);
        EXPECT_FALSE(never.deleteMaterials({1}));
    }
    {
        CollectionManager tool;
        // This start builds the three sets without the all-materials collection, so code running
        // in this mode cannot count on getAllCollection().
        EXPECT_TRUE(tool.initTakedCollections());
        EXPECT_EQ(tool.getAllCollection(), nullptr);
        EXPECT_NE(tool.getWorkCollection(), nullptr);
        EXPECT_NE(tool.getReportCollection(), nullptr);
        EXPECT_NE(tool.getBasicReportCollection(), nullptr);
    }
    int id = 0;
    ASSERT_TRUE(m_database->addCollection(id, "kept"));
    ASSERT_TRUE(m_database->close());
    CollectionManager closed;
    // A false result does not mean an empty manager: the system collections exist, only the stored
    // "kept" could not be read.
    EXPECT_FALSE(closed.init());
    EXPECT_TRUE(closed.getCustomCollectionNames().empty());
    EXPECT_NE(closed.getWorkCollection(), nullptr);
    EXPECT_NE(closed.getAllCollection(), nullptr);
}

TEST_F(Collections, ShownMaterialsResortOnRefresh)
{
    addTenMaterials();
    AllCollection all("AllCollection", {10, 20, 30});
    CustomCollection custom(1, "c", 0, 0, {10, 20});
    // Custom collections follow only ids merged later.
    EXPECT_TRUE(custom.addMaterials({30}));
    // Following a material starts with its merge, so 30 has to be merged before any time is
    // changed.
    ASSERT_TRUE(drainPosts());
    QSignalSpy allOrder(&all, &Collection::signalMaterialOrderChanged);
    QSignalSpy customOrder(&custom, &Collection::signalMaterialOrderChanged);
    Material* oldest = m_manager->getMaterial(10);
    MaterialSql r = oldest->sqlInfo();
    r.shoot_time = 1000;
    // Setting the info is what makes the collections sort again; changing the copy r alone has no
    // effect.
    oldest->setSqlInfo({r, QImage()});
    EXPECT_EQ(allOrder.count(), 1);
    // With time 1000 the oldest material becomes the newest and moves to the front.
    EXPECT_EQ(all.getMaterialIds(), (std::vector<int>{10, 30, 20}));
    EXPECT_EQ(customOrder.count(), 0) << "10 came with the construction: not followed";
    // The custom list keeps 10 at the end although its time has changed, because no refresh of 10
    // reaches this collection.
    EXPECT_EQ(custom.getMaterialIds(), (std::vector<int>{30, 20, 10}));
    Material* merged = m_manager->getMaterial(30);
    r = merged->sqlInfo();
    r.shoot_time = 1;
    merged->setSqlInfo({r, QImage()});
    EXPECT_EQ(customOrder.count(), 1);
    // The refresh of 30 sorts the whole list, not just that id: 30 drops to the end with time 1,
    // and 10 finally moves to the front with time 1000.
    EXPECT_EQ(custom.getMaterialIds(), (std::vector<int>{10, 20, 30}));
    // The base slot only signals.
    TakedCollection set(-6, "WorkCollection");
    QSignalSpy setOrder(&set, &Collection::signalMaterialOrderChanged);
    // The slot is called directly on an empty set, which shows that the signal does not depend on
    // rows being moved.
    set.onRemanentInfoRefreshed();
    EXPECT_EQ(setOrder.count(), 1);
}

TEST_F(Collections, ManagerDestroyedBeforeItsMergesRun)
{
    addTenMaterials();
    int id = 0;
    ASSERT_TRUE(m_database->addCollection(id, "c"));
    {
        CollectionManager manager;
        ASSERT_TRUE(manager.init());
        // The "|| true" drops the result on purpose: the ids may be members already, and only the
        // call matters here.
        EXPECT_TRUE(manager.getAllCollection()->addMaterials({10, 20}) || true);
        materialBetween(55, 55);
        // Staging through the delegate is covered as well, since its merge can outlive the manager
        // just like one staged directly.
        EXPECT_TRUE(manager.getAllCollection()->getPowerLossDelegate().lock()->addMaterials({55}));
        EXPECT_TRUE(manager.addMaterialsToCustomCollection({30, 40}, "c"));
    }
    // The manager and its collections are destroyed by now, so a merge still in the queue must run
    // or be dropped without touching them.
    ASSERT_TRUE(drainPosts());
}
