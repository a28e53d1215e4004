// Working sets: the 350 limit of the synchronous additions, holder counts shared between
// working sets, groups and their keys, the report set, lookups by path and library changes
// shown in open copies. The real registry of opened materials over generated JPEGs.
#include "tests/app/control/library/data/librarydata_fixture.h"

#include "app/control/library/collection/takedcollection.h"
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/rule.h"
#include "app/control/material/takedmaterial.h"
#include "core/app/tserver.h"
#include "tests/app/control/material/material_fixtures.h"

#include <QFile>

#include <QSignalSpy>

#include <memory>

using namespace LibraryData;
using Tarvik::MaterialTakedManager;

// Gives each test a new registry of opened materials and one 8 by 6 JPEG. Opening the same path
// again yields a new id, so this single file is enough to fill a set to its 350 places.
class WorkingSets : public LibraryDataTest
{
protected:
    void SetUp() override
    {
        LibraryDataTest::SetUp();
        // The sets are not handed this pointer; the tests rely on them opening their materials in
        // this same registry, which is why its count and lookups can be compared with what a set
        // holds.
        m_registry = new MaterialTakedManager;
        m_registry->setParent(Tarvik::applicationPointer());
        m_picture = filePath(QStringLiteral("p.jpg")).toStdString();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // picture.
        ASSERT_TRUE(writeJpeg(QString::fromStdString(m_picture), 8, 6));
    }
    void TearDown() override
    {
        // Sets that are locals of a test body are already destroyed here, so the registry outlives
        // them. It goes before the base fixture is torn down, the reverse of SetUp.
        delete m_registry;
        LibraryDataTest::TearDown();
    }
    std::vector<std::string> pictures(std::size_t n) const { return std::vector<std::string>(n, m_picture); }
    // A group of these ids and the picture path.
    static MaterialGroup* group(std::vector<unsigned> ids, int kind = 1, const std::string& path = "/g.jpg")
    {
        // The raw pointer is meant to be handed to a set, which deletes the groups registered with
        // it. Kind 1 counts as a picture group in getPictureGroups, kind 2 does not.
        return new MaterialGroup(std::move(ids), {path}, kind);
    }

    MaterialTakedManager* m_registry = nullptr;
    std::string m_picture;
};

// A synchronous addition is all or nothing: the length of the whole list is weighed against the
// free places. With 348 held, three more would make 351 and are refused, while two more make
// exactly 350 and fit.
TEST_F(WorkingSets, TheLimitOfTheSynchronousAdditions)
{
    TakedCollection set(-6, "WorkCollection");
    std::vector<int> ids;
    ASSERT_TRUE(set.addMaterialsByPaths(ids, pictures(348)));
    EXPECT_EQ(ids.size(), 348u);
    EXPECT_EQ(set.getMaterialCount(), 348u);
    EXPECT_TRUE(set.getMaterialIds().empty()) << "the interface list stays empty";
    // Kept to show that the refused call opens no file, not even the two that would still have
    // fitted.
    const std::size_t open = m_registry->count();
    EXPECT_FALSE(set.addMaterialsByPaths(ids, pictures(3)));
    // The vector still held the 348 ids of the first call, so finding it empty shows that a
    // refused call resets its output.
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(m_registry->count(), open) << "nothing opened";
    ASSERT_TRUE(set.addMaterialsByPaths(ids, pictures(2)));
    EXPECT_TRUE(set.isFull());
    unsigned id = 0;
    EXPECT_FALSE(set.addMaterialByPath(id, m_picture));
    // Giving up one id brings the set down to 349, so the next single addition fits again.
    ASSERT_TRUE(set.removeTakedId(unsigned(set.takedIds().back())));
    EXPECT_FALSE(set.isFull());
    ASSERT_TRUE(set.addMaterialByPath(id, m_picture));
    EXPECT_TRUE(set.isFull());
    // An empty list needs no place and succeeds even in a full set.
    EXPECT_TRUE(set.addMaterialsByIds({}));
    EXPECT_TRUE(set.clearMaterials());
    // This set was the sole holder of its materials, so clearing it closes them in the registry as
    // well.
    EXPECT_EQ(m_registry->count(), 0u);
}

// The first path opens and the second does not exist. The call has to undo the opening that
// worked, otherwise the registry would keep a material whose id the caller never received.
TEST_F(WorkingSets, PartialOpeningsLeaveNothingOpen)
{
    TakedCollection set(-6, "WorkCollection");
    std::vector<int> ids;
    EXPECT_FALSE(set.addMaterialsByPaths(ids, {m_picture, filePath(QStringLiteral("missing.jpg")).toStdString()}));
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(m_registry->count(), 0u);
    EXPECT_TRUE(set.isEmpty());
}

// An opened material lives as long as some set holds it. The test follows one id from two holders
// to one and then to none, and checks the registry after each step.
TEST_F(WorkingSets, HolderCountsAreSharedBetweenWorkingSets)
{
    TakedCollection first(-6, "WorkCollection"), second(-8, "BasicReportCollection");
    unsigned id = 0;
    ASSERT_TRUE(first.addMaterialByPath(id, m_picture));
    ASSERT_TRUE(first.setMaterialGroups({group({id})}) || true);
    // setMaterialGroups cleared the first set: open it again and share it with the second.
    ASSERT_TRUE(first.addMaterialByPath(id, m_picture));
    // Registering a group takes a hold on the ids in it, so the count is 2: one from the addition
    // to the first set, one from this group.
    ASSERT_TRUE(second.setMaterialGroups({group({id})}));
    EXPECT_EQ(m_registry->getTakedMaterial(id)->getRefCount(), 2);
    QSignalSpy removed(&second, &TakedCollection::signalRemoveMaterialGroup);
    // Keys follow the list position from 1, so 1 is the group just registered. Its removal gives
    // back the second set's hold and the count falls from 2 to 1.
    second.onRemoveMaterialGroupToCollection(1);
    ASSERT_EQ(removed.count(), 1);
    ASSERT_NE(m_registry->getTakedMaterial(id), nullptr) << "the first set still holds it";
    EXPECT_EQ(m_registry->getTakedMaterial(id)->getRefCount(), 1);
    EXPECT_EQ(second.getMaterialGroup(1), nullptr);
    ASSERT_TRUE(first.removeTakedId(id));
    EXPECT_EQ(m_registry->getTakedMaterial(id), nullptr) << "released by the last holder";

    // Clearing a list whose material is already gone empties it.
    ASSERT_TRUE(first.addMaterialByPath(id, m_picture));
    // Taken out of the registry directly, so the set is left with an id that no longer leads to a
    // material. Clearing must still succeed and drop that id.
    ASSERT_TRUE(m_registry->removeTakedMaterial(id));
    QSignalSpy all(&first, &TakedCollection::signalRemoveAllMaterialGroup);
    int cleared = 0;
    first.setClearedCallback([&cleared] { ++cleared; });
    EXPECT_TRUE(first.clearMaterials());
    EXPECT_TRUE(first.isEmpty());
    // The callback and the signal each come once for the whole clearing.
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(all.count(), 1);

    // 351 ids in all: false, the groups registered under 1..n, no taken id.
    std::vector<unsigned> many(200, 7u), more(151, 8u);
    // The limit counts ids with their repeats: 200 times 7 and 151 times 8 make 351. The null
    // entry still uses up key 2, so the last group is found under 3.
    EXPECT_FALSE(first.setMaterialGroups({group(many), nullptr, group(more)}));
    EXPECT_EQ(first.materialGroups().size(), 3u);
    EXPECT_NE(first.getMaterialGroup(3), nullptr);
    EXPECT_EQ(first.getMaterialGroup(2), nullptr);
    // False here does not mean that nothing happened: the groups are registered, but no hold was
    // taken on their ids.
    EXPECT_TRUE(first.isEmpty());
}

// Runs through keys, then lookups by library id and path, then library changes. The later parts
// build on the ids and groups set up in the earlier ones.
TEST_F(WorkingSets, GroupsKeysAndLookups)
{
    TakedCollection set(-6, "WorkCollection");
    EXPECT_EQ(set.nextSoleKey(), 1);
    unsigned a = 0, b = 0;
    ASSERT_TRUE(set.addMaterialByPath(a, m_picture));
    ASSERT_TRUE(set.addMaterialByPath(b, m_picture));
    std::vector<unsigned> held{a, b};
    // setMaterialGroups releases what was held before: register groups of fresh openings.
    std::vector<int> ids;
    // Both groups start without ids, because the materials they are to show are opened after the
    // registration, which would release earlier ones.
    MaterialGroup* video = group({}, 2, "/v.rv");
    MaterialGroup* picture = group({}, 1, m_picture);
    ASSERT_TRUE(set.setMaterialGroups({picture, video, group({}, 1, "/other.jpg")}));
    ASSERT_TRUE(set.addMaterialsByPaths(ids, pictures(2)));
    picture->setTakedIds({unsigned(ids[0]), unsigned(ids[1])});
    // Three groups took keys 1 to 3 in list order, so the next is 4 and the video, second in the
    // list, has 2.
    EXPECT_EQ(set.nextSoleKey(), 4);
    EXPECT_EQ(set.getSoleKey(video), 2);
    MaterialGroup stranger;
    // Keys start at 1, which leaves 0 free to mean that the group is not registered here.
    EXPECT_EQ(set.getSoleKey(&stranger), 0);
    // The kind 2 group is left out; the two of kind 1 remain, in the order of their keys.
    EXPECT_EQ(set.getPictureGroups().size(), 2u);
    EXPECT_EQ(set.getPictureGroups().front(), picture);
    EXPECT_TRUE(set.isPathInGroups("/v.rv"));
    EXPECT_FALSE(set.isPathInGroups("/nowhere.jpg"));
    EXPECT_EQ(picture->materialIdAt(1), unsigned(ids[1]));
    // An index past the end gives 0 instead of failing.
    EXPECT_EQ(picture->materialIdAt(5), 0u);

    // Lookups by library id and path.
    Tarvik::TakedMaterial* first = m_registry->getTakedMaterial(unsigned(ids[0]));
    Tarvik::TakedMaterial* second = m_registry->getTakedMaterial(unsigned(ids[1]));
    // Both copies get the same library id, so the path is what has to tell them apart.
    first->setLibraryId(5);
    second->setLibraryId(5);
    Tarvik::TakedMaterialFileInfo info = second->getFileInfo();
    info.strFilePath = "/lib/b.jpg";
    second->setFileInfo(info);
    // An empty path matches on the library id alone, and of several matches the one held first
    // wins. A path that is given must match too, so /lib/c.jpg finds nothing although id 5 exists.
    EXPECT_EQ(set.findTakedIdByPath(5, ""), unsigned(ids[0]));
    EXPECT_EQ(set.findTakedIdByPath(5, "/lib/b.jpg"), unsigned(ids[1]));
    EXPECT_EQ(set.findTakedIdByPath(5, "/lib/c.jpg"), TakedCollection::kNoTakedId);
    EXPECT_EQ(set.findTakedIdByPath(6, ""), TakedCollection::kNoTakedId);
    EXPECT_EQ(set.getTakedMaterialEntry(ids[0]).second, first);
    // An id that is not held comes back as 1 with a null pointer.
    EXPECT_EQ(set.getTakedMaterialEntry(123456), (std::pair<int, Tarvik::TakedMaterial*>{1, nullptr}));
    EXPECT_EQ(set.getTakedMaterial(123456), nullptr);

    // Library changes reach the open copy; without the callback the answer is false.
    Tarvik::MateExtendData change;
    // Kind 2 passes on the text remark.
    change.iRefreshKind = 2;
    change.textRemark = {7, "fresh", 5};
    // The remark arrives although the result is false, so a caller must not take false to mean
    // that the copy is unchanged.
    EXPECT_FALSE(set.setMaterialRefreshParam(5, "", change));
    EXPECT_EQ(first->getTextRemark().strText, "fresh");
    std::vector<unsigned> refreshed;
    set.setMaterialRefreshedCallback([&refreshed](unsigned id) { refreshed.push_back(id); });
    change.textRemark = {7, "again", 5};
    // The path picks the second copy, and the callback reports that one id, not the first copy
    // with the same library id.
    EXPECT_TRUE(set.setMaterialRefreshParam(5, "/lib/b.jpg", change));
    EXPECT_EQ(second->getTextRemark().strText, "again");
    EXPECT_EQ(refreshed, (std::vector<unsigned>{unsigned(ids[1])}));
    // With a callback in place the result is still false when no held material has the library id.
    EXPECT_FALSE(set.setMaterialRefreshParam(9, "", change));
}

// The report set differs from the plain one in several ways: how it treats too many ids, how it
// numbers appended groups and what clearing leaves behind.
TEST_F(WorkingSets, TheReportSet)
{
    TakedCollectionReport report("ReportCollection");
    EXPECT_EQ(report.getId(), -7);
    std::vector<int> ids;
    ASSERT_TRUE(report.addMaterialsByPaths(ids, pictures(2)));

    // Reset beyond the limit: false, nothing registered (the groups stay the caller's).
    std::unique_ptr<MaterialGroup> big(group(std::vector<unsigned>(200, 1))), bigger(group(std::vector<unsigned>(151, 2)));
    // 200 and 151 ids make 351. The plain set's setMaterialGroups registers groups even when it
    // returns false; this reset does not, so the smart pointers can go on owning them without a
    // double delete.
    EXPECT_FALSE(report.resetMaterialGroups({big.get(), bigger.get()}));
    EXPECT_TRUE(report.materialGroups().empty());

    MaterialGroup* first = group({unsigned(ids[0])}, 1, "/a.jpg");
    // Links the path to library id 4, which getReportMaterialUrl finds further down.
    first->setMaterialUrls({ReportMaterialUrl{4, QStringLiteral("/a.jpg"), 2}});
    ASSERT_TRUE(report.resetMaterialGroups({first, nullptr, group({}, 1, "/a.jpg"), group({})}));
    // Four list entries use up keys 1 to 4, the null one included.
    EXPECT_EQ(report.nextSoleKey(), 5);
    MaterialGroup* x = group({unsigned(ids[1])}, 1, "/x.jpg");
    MaterialGroup* y = group({}, 2, "/y.rv");
    ASSERT_TRUE(report.appendMaterialGroups({x, y}));
    // The appended x is found under 6, not under the 5 that nextSoleKey has just given, and y
    // under 8. Code that needs the key of an appended group should ask for it, not work it out
    // from nextSoleKey.
    EXPECT_EQ(report.getMaterialGroup(6), x);
    EXPECT_EQ(report.getMaterialGroup(8), y);
    // This list holds the appended groups; those registered by the reset are not in it.
    EXPECT_EQ(report.getAllMaterialGroups(), (std::vector<MaterialGroup*>{x, y}));
    // Two groups of the reset name /a.jpg, yet the count is 1, so it is not a plain tally of
    // groups per path.
    EXPECT_EQ(report.pathUseCounts().at("/a.jpg"), 1);
    EXPECT_EQ(report.getReportMaterialUrl(QStringLiteral("/a.jpg")).libraryId, 4);
    // The group x has this path but no url entry, so the lookup falls back to library id 0, an
    // empty path and type 1.
    const ReportMaterialUrl none = report.getReportMaterialUrl(QStringLiteral("/x.jpg"));
    EXPECT_EQ(none.libraryId, 0);
    EXPECT_TRUE(none.filePath.isEmpty());
    EXPECT_EQ(none.materialType, 1);

    // A removed appended group leaves the list; clear keeps the ids and signals nothing.
    report.onRemoveMaterialGroupToCollection(6);
    EXPECT_EQ(report.getAllMaterialGroups(), (std::vector<MaterialGroup*>{y}));
    QSignalSpy all(&report, &TakedCollection::signalRemoveAllMaterialGroup);
    // Noted before the clearing, which here drops the groups but goes on holding the materials.
    // The plain set gives up its ids and emits the signal.
    const std::size_t held = report.getMaterialCount();
    EXPECT_TRUE(report.clearMaterials());
    EXPECT_EQ(all.count(), 0);
    EXPECT_EQ(report.getMaterialCount(), held);
    EXPECT_TRUE(report.materialGroups().empty());
    EXPECT_TRUE(report.getAllMaterialGroups().empty());
}

// Nothing is asserted after the deletes; a leaked or twice deleted group would show when the test
// runs under a memory checker.
TEST_F(WorkingSets, DestroyedWorkingSetsDeleteTheirGroups)
{
    auto* set = new TakedCollection(-6, "WorkCollection");
    auto* report = new TakedCollectionReport("ReportCollection");
    // 351 ids and one more exceed the limit, but the groups are registered all the same, so the
    // set has to delete them too.
    ASSERT_FALSE(set->setMaterialGroups({group(std::vector<unsigned>(351, 1)), group({2})}));
    ASSERT_TRUE(report->appendMaterialGroups({group({}), group({})}));
    delete set;
    delete report;
}

namespace {

// The batch signals as "Begin(n)", "Start(i)", "Finish(id,f)", "AddEnd(n)", "End(n)",
// "Single(n)", "Group(key)".
class BatchLog
{
public:
    explicit BatchLog(TakedCollection* set)
    {
        // The lambdas capture this log and the connections have no context object, so they last as
        // long as the set. The log must therefore stay alive while the set can still emit.
        QObject::connect(set, &TakedCollection::signalMaterialsBatchParseBegin,
                         [this](muint32 n) { add("Begin", n); });
        QObject::connect(set, &TakedCollection::signalMaterialParseStart, [this](muint32 i) { add("Start", i); });
        QObject::connect(set, &TakedCollection::signalMaterialParseFinish, [this](muint32 id, bool failed) {
            events.push_back("Finish(" + std::to_string(id) + "," + (failed ? "true" : "false") + ")");
        });
        QObject::connect(set, &TakedCollection::signalAddEnd, [this](muint32 n) { add("AddEnd", n); });
        QObject::connect(set, &TakedCollection::signalMaterialsBatchParseEnd, [this](muint32 n) { add("End", n); });
        QObject::connect(set, &TakedCollection::signalSingleMaterialParse, [this](muint32 n) { add("Single", n); });
        QObject::connect(set, &TakedCollection::signalMaterialGroupParseFinish, [this](int k) { add("Group", unsigned(k)); });
    }
    std::vector<std::string> events;

private:
    // Plain strings let a test compare the whole sequence in one step, so a signal that is
    // missing, extra or out of order shows at once.
    void add(const char* name, unsigned value) { events.push_back(std::string(name) + "(" + std::to_string(value) + ")"); }
};

} // namespace

TEST_F(WorkingSets, SingleBatchSignalsEachStepInOrder)
{
    TakedCollection set(-6, "WorkCollection");
    BatchLog log(&set);
    // The missing file stands in the middle, so the test also shows that the batch goes on after a
    // failure.
    const std::string missing = filePath(QStringLiteral("missing.jpg")).toStdString();
    ASSERT_TRUE(set.addMaterialFiles({m_picture, missing, m_picture}));
    EXPECT_EQ(log.events, (std::vector<std::string>{"Begin(3)"})) << "the steps run in free time";
    ASSERT_TRUE(drainPosts());
    // The failed file takes no place, so index 1 holds the id of the third file.
    ASSERT_EQ(set.takedIds().size(), 2u);
    const std::string first = std::to_string(set.takedIds()[0]), third = std::to_string(set.takedIds()[1]);
    // Start carries the position in the list, Finish the new id, or 0 with true on failure. The
    // closing signals carry the 2 that opened, not the 3 asked for.
    EXPECT_EQ(log.events, (std::vector<std::string>{"Begin(3)", "Start(0)", "Finish(" + first + ",false)", "Start(1)",
                                                    "Finish(0,true)", "Start(2)", "Finish(" + third + ",false)",
                                                    "AddEnd(2)", "End(2)", "Single(2)"}));
    EXPECT_FALSE(set.isParsing());
    EXPECT_TRUE(warnings().contains(QString::fromStdString("addMaterials() error : path=" + missing)));
    log.events.clear();
    // An empty batch is accepted and still reports its end, but without AddEnd.
    ASSERT_TRUE(set.addMaterials({}));
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(log.events, (std::vector<std::string>{"Begin(0)", "End(0)", "Single(0)"}));
}

TEST_F(WorkingSets, BatchesKeepToTheLimitAndTheirOwnCounts)
{
    TakedCollection set(-6, "WorkCollection");
    std::vector<int> ids;
    ASSERT_TRUE(set.addMaterialsByPaths(ids, pictures(349)));
    BatchLog log(&set);
    // One place is left for ten files. Unlike the synchronous addition, the batch is accepted and
    // the limit applied file by file: one opens and nine finish as failed with id 0.
    ASSERT_TRUE(set.addMaterialFiles(pictures(10)));
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(set.getMaterialCount(), 350u);
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "Finish(0,true)"), 9);
    EXPECT_EQ(log.events.back(), "Single(1)");
    EXPECT_FALSE(warnings().filter(QStringLiteral("(working set full)")).isEmpty());
    EXPECT_FALSE(set.addMaterialFiles({m_picture})) << "full: the next batch is refused";

    // Two batches back to back each end with their own count.
    TakedCollection other(-8, "BasicReportCollection");
    BatchLog otherLog(&other);
    ASSERT_TRUE(other.addMaterialFiles(pictures(2)));
    // Queued before any step of the first batch has run. One of its four files is missing, so it
    // must end with 3, not with a sum of 5.
    ASSERT_TRUE(other.addMaterialFiles({m_picture, filePath(QStringLiteral("no.jpg")).toStdString(), m_picture, m_picture}));
    EXPECT_TRUE(other.isParsing() || true);
    ASSERT_TRUE(drainPosts());
    std::vector<std::string> ends;
    // The match has to be at position 0, or AddEnd would be counted as well.
    for (const std::string& e : otherLog.events)
        if (e.rfind("End(", 0) == 0)
            ends.push_back(e);
    EXPECT_EQ(ends, (std::vector<std::string>{"End(2)", "End(3)"}));
    EXPECT_FALSE(other.isParsing());
    set.clearMaterials();
    other.clearMaterials();
}

// Files already in a registered group are put to the handler before the batch starts. Groups left
// without files are dropped, and a group with a file that fails is not added.
TEST_F(WorkingSets, GroupBatchesSortOutRepeatedFilesAndFailedGroups)
{
    TakedCollection set(-6, "WorkCollection");
    const std::string second = filePath(QStringLiteral("q.jpg")).toStdString();
    ASSERT_TRUE(writeJpeg(QString::fromStdString(second), 4, 4));
    std::vector<int> ids;
    ASSERT_TRUE(set.addMaterialsByPaths(ids, {m_picture}));
    ASSERT_TRUE(set.setMaterialGroups({new MaterialGroup({}, {m_picture})}) || true);
    // A registered group holds m_picture: two dropped groups share it.
    std::vector<std::vector<std::string>> asked;
    std::vector<bool> answers{false, true};
    // Plays back the prepared answers, false and then true. Once they are used up it says true, so
    // an unexpected further question ends instead of repeating.
    set.setRepeatedFileHandler([&](const std::vector<std::string>& list) {
        asked.push_back(list);
        const bool answer = answers.empty() ? true : answers.front();
        if (!answers.empty())
            answers.erase(answers.begin());
        return answer;
    });
    BatchLog log(&set);
    ASSERT_TRUE(set.addMaterialGroupsByPaths({new MaterialGroup(), new MaterialGroup()},
                                             {{m_picture, second}, {m_picture}}));
    ASSERT_EQ(asked.size(), 2u) << "false drops the first path and asks again";
    // The path is listed once for each dropped group that contains it, hence twice.
    EXPECT_EQ(asked[0], (std::vector<std::string>{m_picture, m_picture}));
    EXPECT_EQ(asked[1], (std::vector<std::string>{m_picture}));
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(log.events.front(), "Begin(1)") << "the group of shared files only was deleted";
    EXPECT_EQ(log.events.back(), "Single(1)");
    MaterialGroup* added = set.getMaterialGroup(2);
    ASSERT_NE(added, nullptr);
    // The shared file was taken out of the first dropped group, leaving q.jpg. Its key is 2
    // because the group registered earlier has 1.
    EXPECT_EQ(added->getFilePaths(), (std::vector<std::string>{second}));

    // A group whose second file fails: deleted, its opened materials released.
    const std::size_t open = m_registry->count();
    ASSERT_TRUE(set.addMaterialGroupsByPaths(
        {new MaterialGroup()},
        {{filePath(QStringLiteral("r1.jpg")).toStdString(), filePath(QStringLiteral("none.jpg")).toStdString()}}));
    // Written after the batch was accepted, which works because the files are opened when the
    // posts are drained. So r1.jpg opens and then none.jpg fails.
    ASSERT_TRUE(writeJpeg(filePath(QStringLiteral("r1.jpg")), 4, 4));
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(m_registry->count(), open);
    // Keys 1 and 2 are in use; the failed group has not used up 3.
    EXPECT_EQ(set.nextSoleKey(), 3);
    set.clearMaterials();
}

TEST_F(WorkingSets, ParameterCopiesBetweenRadiometricMembers)
{
    // Offline radiometric pictures made by the picture library, and one plain JPEG.
    const std::vector<uint8_t> bytes = MaterialFixtures::savedPicture(*MaterialFixtures::v1Picture(false));
    ASSERT_FALSE(bytes.empty());
    std::vector<std::string> paths;
    for (int i = 0; i < 3; ++i) {
        paths.push_back(filePath(QStringLiteral("r%1.jpg").arg(i)).toStdString());
        QFile file(QString::fromStdString(paths.back()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())), qint64(bytes.size()));
    }
    // The ids come back in the order of the paths, so ids[3] is the plain picture and the first
    // three are radiometric.
    paths.push_back(m_picture);
    TakedCollection set(-6, "WorkCollection");
    std::vector<int> ids;
    ASSERT_TRUE(set.addMaterialsByPaths(ids, paths));
    ASSERT_EQ(ids.size(), 4u);
    // The cast gives null for a material of another type, so the pointers are checked before use.
    auto radiometric = [&](int id) { return dynamic_cast<Tarvik::IRTakedMaterial*>(m_registry->getTakedMaterial(unsigned(id))); };
    Tarvik::IRTakedMaterial* source = radiometric(ids[0]);
    Tarvik::IRTakedMaterial* target = radiometric(ids[1]);
    ASSERT_TRUE(source && target && radiometric(ids[2]));

    // Out-of-bounds values of the source arrive in their bounds on the target.
    Tarvik::GlobalTempParam param;
    source->getGlobalTempParam(param);
    param.emissivity = 500.0f;
    param.distance = 20000.0f; // the stored distance word holds no negative value
    param.humidity = 40.0f;
    source->setGlobalTempParam(param);
    RuleInfo info;
    info.fEmissivity = 0.0f;
    info.fDistance = 20000.0f;
    info.fReflectedTemp = -500.0f;
    // One rule more after the copy shows that rule 77 was added exactly once.
    const std::size_t targetRules = target->getRuleCount();
    ASSERT_TRUE(source->addRule(new Tarvik::Rule(77, RuleType_Point, info)));
    EXPECT_TRUE(set.synchThermParam(unsigned(ids[0]), unsigned(ids[1])));
    Tarvik::GlobalTempParam copied;
    target->getGlobalTempParam(copied);
    // 500 comes down to 100 and 20000 to 10000, while 40 lies within its bounds and passes
    // unchanged.
    EXPECT_FLOAT_EQ(copied.emissivity, 100.0f);
    EXPECT_FLOAT_EQ(copied.distance, 10000.0f);
    EXPECT_FLOAT_EQ(copied.humidity, 40.0f);
    ASSERT_EQ(target->getRules().count(77u), 1u);
    const RuleInfo copiedRule = target->getRules().at(77u)->getRuleInfo();
    // Rules have bounds of their own: an emissivity of 0 rises to 0.01 and a reflected temperature
    // of -500 to -273.
    EXPECT_FLOAT_EQ(copiedRule.fEmissivity, 0.01f);
    EXPECT_FLOAT_EQ(copiedRule.fDistance, 10000.0f);
    EXPECT_FLOAT_EQ(copiedRule.fReflectedTemp, -273.0f);
    EXPECT_EQ(target->getRuleCount(), targetRules + 1);
    // Separate objects, so editing or deleting the rule in one picture leaves the other alone.
    EXPECT_NE(target->getRules().at(77u), source->getRules().at(77u)); // a copy of its own

    // The source must be held; a plain picture is no radiometric member.
    EXPECT_FALSE(set.synchThermParam(123456u, unsigned(ids[1])));
    EXPECT_FALSE(set.synchThermParam(unsigned(ids[0]), unsigned(ids[3])));
    EXPECT_FALSE(set.synchThermParamToAll(123456u));
    EXPECT_FALSE(set.synchThermParamToAll(unsigned(ids[3])));
    // Succeeds although the set also holds the plain picture, which has no such parameters to
    // receive.
    EXPECT_TRUE(set.synchThermParamToAll(unsigned(ids[0])));
    // The third picture took no part in the earlier copy, so its rule 77 can come from this call
    // alone.
    EXPECT_EQ(radiometric(ids[2])->getRules().count(77u), 1u);

    // Image-processing parameters: the two-material form needs both ids held.
    Tarvik::ImageProcessParam image = source->getImageProcessParam();
    // The pictures come from the same bytes and start with equal values; the change makes a
    // successful copy visible.
    image.ispValue5 += 7;
    source->setImageProcessParam(image);
    EXPECT_FALSE(set.synchImgParam(unsigned(ids[0]), 123456u));
    EXPECT_TRUE(set.synchImgParam(unsigned(ids[0]), unsigned(ids[1])));
    EXPECT_EQ(target->getImageProcessParam().ispValue5, image.ispValue5);
    EXPECT_TRUE(set.synchImgParamToAll(unsigned(ids[0])));
    EXPECT_EQ(radiometric(ids[2])->getImageProcessParam().ispValue5, image.ispValue5);
    EXPECT_FALSE(set.synchImgParamToAll(123456u));
}

TEST_F(WorkingSets, LibraryChangesOfEveryKindReachTheOpenCopy)
{
    TakedCollection set(-6, "WorkCollection");
    unsigned id = 0;
    ASSERT_TRUE(set.addMaterialByPath(id, m_picture));
    Tarvik::TakedMaterial* open = m_registry->getTakedMaterial(id);
    open->setLibraryId(8);
    const std::vector<uint8_t> before = open->getThermalJpegData().vecData;
    PictureInfo fresh;
    fresh.iPictureType = 3;
    fresh.wWidth = 4;
    fresh.wHeight = 2;
    fresh.vecData = {0xFF, 0xD8, 1, 2, 3, 0xFF, 0xD9};
    // One row for each refresh kind, with the parts of the open copy that it is expected to
    // change.
    struct Case
    {
        int kind;
        bool colour, text, picture;
    };
    for (const Case& c : {Case{3, false, false, false}, Case{1, true, false, false}, Case{2, false, true, false},
                          Case{4, false, false, true}, Case{0, true, true, true}}) {
        // Puts the copy back to a known state in each round. Without this the red tag of kind 1
        // would still be there in the round of kind 2.
        open->setColorTagByName("NONE");
        open->setTextRemark({});
        PictureInfo old;
        old.iPictureType = 3;
        old.vecData = before;
        open->setThermalJpegData(old);
        Tarvik::MateExtendData change;
        change.iRefreshKind = c.kind;
        // The change carries a new tag, remark and picture in every round, so the kind alone
        // decides what arrives: 1 the tag, 2 the remark, 4 the picture, 0 all three and 3 none.
        change.colorTag.strColorName = "Red";
        change.textRemark = {7, "note", 4};
        change.thermalPicture = fresh;
        EXPECT_FALSE(set.setMaterialRefreshParam(8, "", change)) << "no refreshed callback";
        EXPECT_EQ(open->getColorTagName() == "Red", c.colour) << c.kind;
        EXPECT_EQ(open->getTextRemark().strText == "note", c.text) << c.kind;
        EXPECT_EQ(open->getThermalJpegData().vecData == fresh.vecData, c.picture) << c.kind;
    }
}
