// The library's sections: the sort and filter proxy over the material list model (section
// test, filter conditions, order, headings) and the manager that keeps the sections in step.
#include "app/model/materialInfoListModel/materialinfolistmodel.h"
#include "app/model/materialInfoListModel/materialroles.h"
#include "app/model/materialsortfilterproxymodel.h"
#include "app/model/proxymodelmanager.h"
#include "tests/fixtures/time_zone_scope.h"
#include "tests/app/model/lists/fatal_model_tester.h"
#include "tests/app/model/lists/materiallist_fixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <algorithm>
#include <ctime>
#include <memory>

using namespace Tarvik;
using namespace ListFixtures;

namespace {

// Gives each test a model over a collection in the fixture's manager. The links between them are
// raw pointers, so TearDown takes them apart from the user to the used: the model, then the
// collection, then the manager in the base class. Proxies and managers made in a test are locals
// and are gone before that.
class SectionTest : public MaterialListTest
{
protected:
    void SetUp() override
    {
        MaterialListTest::SetUp();
        m_model = std::make_unique<MaterialInfoListModel>();
    }
    void TearDown() override
    {
        m_model.reset();
        m_collection.reset();
        MaterialListTest::TearDown();
    }
    void show(const std::vector<int>& ids)
    {
        // The collection is filled before the model gets it, so the model starts with the complete
        // list and the insertion signals of this first fill do not reach it. Later calls to
        // addMaterials() on m_collection exercise the live path instead.
        m_collection = std::make_unique<ListCollection>(m_manager, 1, "all");
        m_collection->addMaterials(ids);
        ASSERT_TRUE(m_model->setCurrentCollection(m_collection.get()));
    }
    static std::vector<std::string> names(const QAbstractItemModel& proxy)
    {
        std::vector<std::string> out;
        for (int row = 0; row < proxy.rowCount(); ++row)
            out.push_back(proxy.index(row, 0).data().toString().toStdString());
        return out;
    }
    // Returns one key per section in the manager's order: the time key (202305 for a month,
    // 20230517 for a day) when the group kind is 0, otherwise the colour tag. Sections left
    // without a source are listed too, so the result can be longer than the number of groups in
    // use.
    static std::vector<int> keysOf(const ProxyModelManager& manager)
    {
        std::vector<int> out;
        for (const MaterialSortFilterProxyModel* section : manager.sectionProxies())
            out.push_back(section->groupKind() == 0 ? section->groupValue() : section->groupColorTag());
        return out;
    }

    std::unique_ptr<MaterialInfoListModel> m_model;
    std::unique_ptr<ListCollection> m_collection;
};

TEST_F(SectionTest, FilterConditions)
{
    // The zone is set before the first local time is computed, so that the shoot times and the
    // filter limits below are read in the same zone.
    TimeZoneScope zone("UTC");
    const int64_t may31 = localTime(2023, 5, 31, 23, 59, 59);
    // The times sit on the edges of May: material 1 in its last second, material 2 one second
    // later in June, material 4 in the last second of April. One second of error in a limit would
    // therefore change the kept names.
    const std::vector<MaterialSpec> specs = {
        {1, "abc_01.jpg", may31, 2, 2, 1, "CamA", "AB12", "", 1, "Crack in the wall", 0},
        {2, "roof.jpg", localTime(2023, 6, 1, 0, 0, 0), 2, 5, 3, "CamB", "XY", "", 1, "wall", 1},
        {3, "door.jpg", localTime(2023, 5, 2), 2, 1, 4, "CamA", "ab9", "", 1, "", 0},
        {4, "gate.jpg", localTime(2023, 4, 30, 23, 59, 59), 3, 3, 1, "", "", "", 1, "", 2},
    };
    for (const MaterialSpec& spec : specs)
        addMaterial(spec);
    show({1, 2, 3, 4});

    // Turns the filter on and lets the case set only the fields it is about; the others keep their
    // defaults.
    auto filter = [](auto change) {
        FilterStateData f;
        f.enabled = true;
        change(f);
        return f;
    };
    struct Case
    {
        const char* what;
        FilterStateData filter;
        int stateCondition;
        std::vector<std::string> kept; // in name order
    };
    const QDateTime may1(QDate(2023, 5, 1), QTime(0, 0, 0));
    const QDateTime may31End(QDate(2023, 5, 31), QTime(23, 59, 59));
    // Filter fields that would each reject materials, but with enabled left alone. The case
    // expects all four names, so the fields must count only in an enabled filter.
    FilterStateData disabled;
    disabled.startTime = may31End;
    disabled.endTime = may1;
    disabled.name = QStringLiteral("nothing");
    disabled.colorTag = 6;
    disabled.annotationFlag = 2;
    disabled.assetNumber = "zz";
    // Both time limits are inclusive: a start at the last second of May still keeps abc_01.jpg.
    // Name, instrument and remark text ignore case, while the asset number does not, so "ab" keeps
    // "ab9" and drops "AB12". The remark text counts for flag 1 but not for flag 4; roof.jpg has
    // "wall" in its remark yet fails "WALL" because its flag is 3. The state condition works with
    // a filter that is not enabled: 1 keeps marks 1 and 2, and 2 keeps mark 0.
    const Case cases[] = {
        {"disabled with every field filled", disabled, 0, {"abc_01.jpg", "door.jpg", "gate.jpg", "roof.jpg"}},
        {"start after end", filter([&](FilterStateData& f) { f.startTime = may31End; f.endTime = may1; }), 0, {}},
        {"May inclusive", filter([&](FilterStateData& f) { f.startTime = may1; f.endTime = may31End; }), 0,
         {"abc_01.jpg", "door.jpg"}},
        {"only an end", filter([&](FilterStateData& f) { f.endTime = may1; }), 0, {"gate.jpg"}},
        {"only a start", filter([&](FilterStateData& f) { f.startTime = may31End; }), 0, {"abc_01.jpg", "roof.jpg"}},
        {"name ABC", filter([](FilterStateData& f) { f.name = QStringLiteral("ABC"); }), 0, {"abc_01.jpg"}},
        {"asset ab case-sensitive", filter([](FilterStateData& f) { f.assetNumber = "ab"; }), 0, {"door.jpg"}},
        {"instrument cama", filter([](FilterStateData& f) { f.instrumentModel = QStringLiteral("cama"); }), 0,
         {"abc_01.jpg", "door.jpg"}},
        {"remark 1 empty text", filter([](FilterStateData& f) { f.annotationFlag = 1; }), 0,
         {"abc_01.jpg", "gate.jpg"}},
        {"remark 1 WALL", filter([](FilterStateData& f) { f.annotationFlag = 1; f.annotationText = "WALL"; }), 0,
         {"abc_01.jpg"}},
        {"remark 4 ignores the text",
         filter([](FilterStateData& f) { f.annotationFlag = 4; f.annotationText = "x"; }), 0, {"door.jpg"}},
        {"colour 0 keeps every tag", filter([](FilterStateData&) {}), 0,
         {"abc_01.jpg", "door.jpg", "gate.jpg", "roof.jpg"}},
        {"colour blue", filter([](FilterStateData& f) { f.colorTag = 5; }), 0, {"roof.jpg"}},
        {"marked only", FilterStateData(), 1, {"gate.jpg", "roof.jpg"}},
        {"unmarked only", FilterStateData(), 2, {"abc_01.jpg", "door.jpg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> kept;
        for (int year : {2023}) {
            MaterialSortFilterProxyModel proxy;
            proxy.setSourceModel(m_model.get());
            // Mode 3 ascending sorts by name, which is why the expected lists are written in name
            // order and not in time order.
            proxy.setSortMode(3, 0);
            // Unit 0 makes a section of the whole year. All four materials are from 2023, so the
            // section test lets them through and only the filter and the state condition decide.
            ASSERT_TRUE(proxy.setTimeGroup(QDateTime(QDate(year, 1, 1), QTime(12, 0)), 0, c.stateCondition, c.filter));
            kept = names(proxy);
        }
        EXPECT_EQ(kept, c.kept);
    }
    // Start after end hides every section, here the month sections too.
    for (int month : {4, 5, 6}) {
        MaterialSortFilterProxyModel proxy;
        proxy.setSourceModel(m_model.get());
        // April, May and June each hold at least one of the materials, so an empty section can
        // only come from the filter. Any day of the month selects it; the 10th has no meaning of
        // its own.
        proxy.setTimeGroup(QDateTime(QDate(2023, month, 10), QTime(12, 0)), 1, 0,
                           filter([&](FilterStateData& f) { f.startTime = may31End; f.endTime = may1; }));
        EXPECT_EQ(proxy.rowCount(), 0);
    }
}

TEST_F(SectionTest, OrderTieBreaksAndHeadings)
{
    const int64_t same = localTime(2023, 5, 17, 8, 30);
    // Materials 1 and 2 share one time, and their names run against their ids, so their relative
    // place shows how a tie is settled. Each material has a colour tag of its own, which leaves no
    // ties in the colour order.
    const std::vector<MaterialSpec> specs = {
        {1, "b.jpg", same, 2, 1}, {2, "a.jpg", same, 2, 3}, {3, "c.jpg", same - 60, 2, 5},
        {4, "d.jpg", same - 120, 2, 4}, {5, "e.jpg", same - 180, 2, 6}, {6, "f.jpg", same - 240, 2, 2},
    };
    for (const MaterialSpec& spec : specs)
        addMaterial(spec);
    show({1, 2, 3, 4, 5, 6});
    MaterialSortFilterProxyModel proxy;
    // The tester is attached before the source is set, so the first fill and every later re-sort
    // happen under it.
    ListFixtures::FatalModelTester tester(&proxy);
    proxy.setSourceModel(m_model.get());
    ASSERT_TRUE(proxy.setTimeGroup(QDateTime::fromSecsSinceEpoch(same), 2, 0, FilterStateData()));

    proxy.setSortMode(0, 1);
    EXPECT_EQ(names(proxy), (std::vector<std::string>{"b.jpg", "a.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpg"}));
    // Sorting by name in between puts a.jpg before b.jpg. Going back to time order keeps them that
    // way, because rows with equal times stay in the order they had before the sort.
    proxy.setSortMode(3, 0);
    proxy.setSortMode(0, 1);
    EXPECT_EQ(names(proxy), (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpg"}));
    // Ascending order is not the descending list read backwards: the tied pair stays a.jpg, b.jpg
    // while the rest turns round.
    proxy.setSortMode(0, 0);
    EXPECT_EQ(names(proxy), (std::vector<std::string>{"f.jpg", "e.jpg", "d.jpg", "c.jpg", "a.jpg", "b.jpg"}));

    // Colour: red, yellow, blue, green, grey, untagged.
    proxy.setSortMode(1, 0);
    // The order follows the rank of a tag, not its number: tags 2, 3, 5, 4, 6, 1, so blue (5)
    // comes before green (4) and the untagged 1 comes last.
    EXPECT_EQ(names(proxy), (std::vector<std::string>{"f.jpg", "a.jpg", "c.jpg", "d.jpg", "e.jpg", "b.jpg"}));
    proxy.setSortMode(1, 1);
    EXPECT_EQ(names(proxy), (std::vector<std::string>{"b.jpg", "e.jpg", "d.jpg", "c.jpg", "a.jpg", "f.jpg"}));

    // Headings.
    struct Heading
    {
        int unit;
        QDate date;
        const char* text;
    };
    // The year comes last on purpose of the check after the loop, which needs "2023" to be the
    // last accepted heading.
    for (const Heading& h : {Heading{1, QDate(2023, 5, 9), "2023/05"}, Heading{2, QDate(2023, 5, 17), "2023/05/17"},
                             Heading{0, QDate(2023, 5, 17), "2023"}}) {
        proxy.setTimeGroup(QDateTime(h.date, QTime(12, 0)), h.unit, 0, FilterStateData());
        EXPECT_EQ(proxy.displayText().toStdString(), h.text);
    }
    // An unknown unit is refused and leaves the section as it was, heading included.
    EXPECT_FALSE(proxy.setTimeGroup(QDateTime(QDate(2023, 5, 17), QTime(12, 0)), 5, 0, FilterStateData()));
    EXPECT_EQ(proxy.displayText(), QStringLiteral("2023"));
}

// The time order follows a material that is re-dated after the section was filled, in both
// directions.
TEST_F(SectionTest, TimeOrderFollowsARedatedMaterial)
{
    // The hour defaults to 12, so shifts of a minute or two stay within the same day section.
    const int64_t noon = localTime(2023, 5, 17);
    addMaterial({1, "a.jpg", noon - 60});
    addMaterial({2, "b.jpg", noon});
    addMaterial({3, "c.jpg", noon + 60});
    show({1, 2, 3});
    MaterialSortFilterProxyModel proxy;
    proxy.setSourceModel(m_model.get());
    ASSERT_TRUE(proxy.setTimeGroup(QDateTime::fromSecsSinceEpoch(noon), 2, 0, FilterStateData()));
    proxy.setSortMode(0, 0);
    EXPECT_EQ(names(proxy), (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg"}));
    // This moves a.jpg from the oldest place to the newest, past c.jpg at noon + 60. Nothing is
    // removed from or added to the collection.
    m_manager->getMaterial(1)->setShootTime(time_t(noon + 120));
    struct Case
    {
        int order;
        std::vector<std::string> names;
    };
    // The first case sets the mode and order already in force, so a.jpg has to be in its new place
    // although no setting changes. The second case turns the direction.
    for (const Case& c : {Case{0, {"b.jpg", "c.jpg", "a.jpg"}}, Case{1, {"a.jpg", "c.jpg", "b.jpg"}}}) {
        proxy.setSortMode(0, c.order);
        EXPECT_EQ(names(proxy), c.names) << "order " << c.order;
    }
}

TEST_F(SectionTest, IdenticalNamesKeepTheSourceOrder)
{
    // The times fall as the ids rise, and the collection lists the newest first, so the source
    // order is 1, 2, 3.
    addMaterial({1, "same.jpg", 1700000300});
    addMaterial({2, "same.jpg", 1700000200});
    addMaterial({3, "same.jpg", 1700000100});
    show({1, 2, 3});
    MaterialSortFilterProxyModel proxy;
    proxy.setSourceModel(m_model.get());
    // The specs leave the colour tag at its default of 1, so this one section takes in all three
    // materials.
    proxy.setColorTagGroup(1, 0, FilterStateData());
    for (int order : {0, 1}) {
        // Equal names must not be swapped by the descending order either; both directions give the
        // source order.
        proxy.setSortMode(3, order);
        std::vector<int> ids;
        for (int row = 0; row < proxy.rowCount(); ++row)
            ids.push_back(proxy.index(row, 0).data(MaterialIdRole).toInt());
        EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    }
}

TEST_F(SectionTest, TimeKeyDifferenceOfAnUnknownUnitIsMinusTheDayKey)
{
    MaterialSortFilterProxyModel proxy;
    proxy.setTimeGroup(QDateTime(QDate(2023, 5, 17), QTime(12, 0)), 2, 0, FilterStateData());
    EXPECT_EQ(proxy.timeKeyDifference(QDateTime(QDate(2023, 5, 17), QTime(1, 0))), 0);
    // The difference is the section's key minus the key of the given time: 20230517 - 20230515 =
    // 2. The hour plays no part, as 1:00 and 12:00 on the same day give 0.
    EXPECT_EQ(proxy.timeKeyDifference(QDateTime(QDate(2023, 5, 15), QTime(1, 0))), 2);
    // With unit 7 the stored key drops out of the result as well: it is 0 - 20230517, not 7 -
    // 20230517.
    proxy.setTimeKey(7, 7, 0, FilterStateData());
    EXPECT_EQ(proxy.timeKeyDifference(QDateTime(QDate(2023, 5, 17), QTime(1, 0))), -20230517);
    proxy.setColorTagGroup(4, 0, FilterStateData());
    // Ranks run from 0 for red to 5 for untagged. Green has 3 and blue 2, which gives 1; the
    // unknown tag 9 counts as untagged, so 3 - 5 = -2.
    EXPECT_EQ(proxy.colorTagRankDifference(5), 1);
    EXPECT_EQ(proxy.colorTagRankDifference(9), -2);
}

TEST_F(SectionTest, ManagerGroupsAndFollowsTheModel)
{
    TimeZoneScope zone("UTC");
    addMaterial({1, "may.jpg", localTime(2023, 5, 17), 2, 4});
    addMaterial({2, "june.jpg", localTime(2023, 6, 2), 2, 5});
    addMaterial({3, "june2.jpg", localTime(2023, 6, 3), 2, 1});
    show({1, 2, 3});
    ProxyModelManager manager(m_model.get());
    QSignalSpy changed(&manager, &ProxyModelManager::signalMaterialChanged);

    // Month grouping, newest first.
    manager.setSortMode(0, 1);
    ASSERT_TRUE(manager.groupByTime(1, 0));
    EXPECT_EQ(keysOf(manager), (std::vector<int>{202306, 202305}));
    EXPECT_EQ(manager.sectionProxies()[0]->rowCount(), 2);
    // Day grouping to three sections, then months: the surplus section stays without a source.
    ASSERT_TRUE(manager.groupByTime(2, 0));
    EXPECT_EQ(manager.sectionProxies().size(), 3u);
    // Days are listed newest first, so the last section is that of 17 May. Two months need only
    // two sections, and this third one becomes the surplus.
    const int lastDay = manager.sectionProxies()[2]->groupValue();
    ASSERT_TRUE(manager.groupByTime(1, 0));
    ASSERT_EQ(manager.sectionProxies().size(), 3u);
    EXPECT_EQ(manager.sectionProxies()[2]->sourceModel(), nullptr);
    EXPECT_EQ(manager.sectionProxies()[2]->rowCount(), 0);
    // It keeps the day it had (sections are still found by key).
    EXPECT_EQ(manager.sectionProxies()[2]->groupValue(), lastDay);
    EXPECT_EQ(manager.sectionProxies()[2]->timeUnit(), 2);
    EXPECT_EQ(manager.sectionProxies()[2]->sortMode(), 0);
    EXPECT_EQ(manager.totalRowCount(), 3);
    // A refused unit leaves the month grouping in place.
    EXPECT_FALSE(manager.groupByTime(5, 0));
    EXPECT_EQ(manager.timeUnit(), 1);
    EXPECT_EQ(manager.groupMode(), 0);

    // A material of a new month, ascending order: the section goes before the first larger key.
    ASSERT_TRUE(manager.groupByColorTag(0));
    manager.setSortMode(0, 0);
    ASSERT_TRUE(manager.groupByTime(1, 0));
    EXPECT_EQ(keysOf(manager).front(), 202305);
    // The material is registered with the manager before its id enters the collection; the section
    // then appears through the collection's signals, without a call on the proxy manager. The spy
    // is cleared just before, so it counts this insertion alone.
    addMaterial({4, "april.jpg", localTime(2023, 4, 2), 2, 4});
    changed.clear();
    m_collection->addMaterials({4});
    EXPECT_EQ(changed.count(), 1);
    std::vector<int> keys = keysOf(manager);
    // Only the first three keys are compared, because a surplus section from the earlier grouping
    // can follow them.
    EXPECT_EQ(std::vector<int>(keys.begin(), keys.begin() + 3), (std::vector<int>{202304, 202305, 202306}));
    addMaterial({5, "july.jpg", localTime(2023, 7, 2), 2, 4});
    m_collection->addMaterials({5});
    keys = keysOf(manager);
    EXPECT_EQ(keys.back(), 202307);

    // A removal announced while the section still counts the row keeps it and says nothing.
    changed.clear();
    // Called directly, without removing the id from the collection, so the April section still has
    // its row.
    manager.onMaterialAboutToDeleted(4);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(keysOf(manager).front(), 202304);
    // A section without rows is dropped at the next removal of its key.
    addMaterial({8, "august.jpg", localTime(2023, 8, 2), 2, 4});
    // Material 8 never enters the collection, so the August section has no rows. The result is 1
    // when a section was added and 0 when the key exists: 2 and 20 August both give 202308.
    EXPECT_EQ(manager.addTimeSection(QDateTime::fromSecsSinceEpoch(localTime(2023, 8, 2))), 1);
    EXPECT_EQ(manager.addTimeSection(QDateTime::fromSecsSinceEpoch(localTime(2023, 8, 20))), 0);
    keys = keysOf(manager);
    ASSERT_NE(std::find(keys.begin(), keys.end(), 202308), keys.end());
    manager.onMaterialAboutToDeleted(8);
    EXPECT_EQ(changed.count(), 1);
    keys = keysOf(manager);
    EXPECT_EQ(std::find(keys.begin(), keys.end(), 202308), keys.end());
    m_collection->removeMaterials({5});
    // Materials 1 to 4 are left; 5 was just removed and 8 was never in the collection.
    EXPECT_EQ(manager.totalRowCount(), 4);

    // Colour grouping: blue, green, none ascending.
    manager.setSortMode(1, 0);
    ASSERT_TRUE(manager.groupByColorTag(0));
    keys = keysOf(manager);
    EXPECT_EQ(std::vector<int>(keys.begin(), keys.begin() + 3), (std::vector<int>{5, 4, 1}));
    manager.setSortOrder(1);
    // Descending order starts with the highest rank, 5, which is the untagged section.
    EXPECT_EQ(colorTagRank(manager.sectionProxies().front()->groupColorTag()), 5);

    // Yellow to grey: a grey section is added, the yellow one kept.
    addMaterial({7, "yellow.jpg", localTime(2023, 6, 5), 2, 3});
    m_collection->addMaterials({7});
    keys = keysOf(manager);
    ASSERT_NE(std::find(keys.begin(), keys.end(), 3), keys.end());
    // The tag is changed on the material itself; the manager has to pick it up without a call from
    // the test.
    m_manager->getMaterial(7)->setColorTag(6);
    keys = keysOf(manager);
    EXPECT_NE(std::find(keys.begin(), keys.end(), 3), keys.end());
    EXPECT_NE(std::find(keys.begin(), keys.end(), 6), keys.end());
    // A time change while grouped by colour changes no section.
    const std::size_t count = manager.sectionProxies().size();
    changed.clear();
    // No other material is from 2021, so under a time grouping this date would have no section to
    // go to.
    m_manager->getMaterial(7)->setShootTime(time_t(localTime(2021, 1, 1)));
    EXPECT_EQ(manager.sectionProxies().size(), count);
    EXPECT_EQ(changed.count(), 0);

    // The filter reaches every section.
    FilterStateData filter;
    filter.enabled = true;
    filter.name = QStringLiteral("june");
    manager.setFilterCondition(filter);
    // june.jpg is blue and june2.jpg is untagged, so the two rows come from different sections and
    // one filtered section would not be enough.
    EXPECT_EQ(manager.totalRowCount(), 2);
    EXPECT_FALSE(manager.isEmpty());
}

TEST_F(SectionTest, UnsetTimesShareOneSectionInEveryZone)
{
    for (const char* zoneName : {"UTC", "Asia/Shanghai"}) {
        SCOPED_TRACE(zoneName);
        TimeZoneScope zone(zoneName);
        // The set-up is rebuilt for each zone in the same order as in TearDown, so nothing
        // computed in the previous zone is carried over. The base class deletes the last manager
        // made here.
        m_model.reset();
        m_collection.reset();
        delete m_manager;
        m_manager = new MaterialManager();
        m_model = std::make_unique<MaterialInfoListModel>();
        addMaterial({1, "u1.jpg", kUnsetShootTime});
        addMaterial({2, "u2.jpg", kUnsetShootTime});
        addMaterial({3, "k.jpg", localTime(2023, 5, 17)});
        show({1, 2, 3});
        ProxyModelManager manager(m_model.get());
        manager.setSortMode(0, 1);
        ASSERT_TRUE(manager.groupByTime(2, 0));
        // Both unset materials share one key, the same in either zone. It is larger than 20230517,
        // so in descending order their section comes first.
        EXPECT_EQ(keysOf(manager), (std::vector<int>{21060101, 20230517}));
        EXPECT_EQ(manager.sectionProxies()[0]->rowCount(), 2);
    }
}

} // namespace
