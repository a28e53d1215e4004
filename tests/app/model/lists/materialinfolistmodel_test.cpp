// The material list model over a material manager and time-ordered collections: switching
// collections, checking, renaming, roles, coalesced thumbnail repaints, the group tables and
// removals under the model tester.
#include "app/model/materialInfoListModel/materialinfolistmodel.h"
#include "tests/app/model/lists/fatal_model_tester.h"
#include "tests/app/model/lists/materiallist_fixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cstdlib>
#include <ctime>
#include <memory>

using namespace Tarvik;
using namespace ListFixtures;

namespace {

// One dataChanged emission, reduced to its row range and roles.
struct DataChange
{
    int first;
    int last;
    QVector<int> roles;
};

// The connection lasts as long as the model and holds out by reference, so the vector has to be
// alive whenever the model emits dataChanged.
void recordChanges(MaterialInfoListModel& model, std::vector<DataChange>& out)
{
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&out](const QModelIndex& a, const QModelIndex& b, const QVector<int>& roles) {
                         out.push_back({a.row(), b.row(), roles});
                     });
}

// Owns the model, a tester that watches it, and the collections a test creates. The model is shown
// a collection by raw pointer, so the order in TearDown matters.
class MaterialInfoListModelTest : public MaterialListTest
{
protected:
    void SetUp() override
    {
        MaterialListTest::SetUp();
        m_model = std::make_unique<MaterialInfoListModel>();
        // Attached while the model is still empty, so it sees each later reset, insertion, removal
        // and layout change.
        m_tester = std::make_unique<FatalModelTester>(m_model.get());
    }
    void TearDown() override
    {
        // Taken down from the observer inwards: the tester before the model it watches, the model
        // before the collections it may still show, and the collections before the base class
        // ends, since they were built on m_manager.
        m_tester.reset();
        m_model.reset();
        m_collections.clear();
        MaterialListTest::TearDown();
    }
    // Collection ids count up from 1 in order of creation. The fixture keeps ownership, and the
    // returned pointer stays valid as the vector grows because the vector holds pointers, not the
    // collections themselves.
    ListCollection* collection(const std::vector<int>& ids)
    {
        m_collections.push_back(std::make_unique<ListCollection>(m_manager, int(m_collections.size()) + 1, "c"));
        ListCollection* made = m_collections.back().get();
        made->addMaterials(ids);
        return made;
    }
    // Rows follow the collection's order by time, newest first, so a row number is not an id.
    // Tests go through this function or rowOfId() to translate.
    int idAt(int row) const { return m_model->data(m_model->index(row), MaterialIdRole).toInt(); }
    // Takes the same path as a click on the check box: setData with Qt::Checked, which is 2.
    void check(int row) { m_model->setData(m_model->index(row), 2, Qt::CheckStateRole); }
    void uncheck(int row) { m_model->setData(m_model->index(row), 0, Qt::CheckStateRole); }

    std::unique_ptr<MaterialInfoListModel> m_model;
    std::unique_ptr<FatalModelTester> m_tester;
    std::vector<std::unique_ptr<ListCollection>> m_collections;
};

TEST_F(MaterialInfoListModelTest, SwitchingCollectionsResetsChecksAndRefusesNullAndRepeats)
{
    const std::vector<int> ids = addSeries(6);
    ListCollection* a = collection({1, 2, 3});
    ListCollection* b = collection({4, 5, 6});
    QSignalSpy changed(m_model.get(), &MaterialInfoListModel::signalCurrentCollectionChanged);
    // Refused without a signal, as the count of 1 after the next call confirms.
    EXPECT_FALSE(m_model->setCurrentCollection(nullptr));
    ASSERT_TRUE(m_model->setCurrentCollection(a));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(m_model->rowCount(), 3);
    check(0);
    check(1);
    check(2);
    // Setting the collection already shown returns false and must not reset anything; the three
    // checks below would be lost otherwise.
    EXPECT_FALSE(m_model->setCurrentCollection(a));
    EXPECT_EQ(m_model->checkedMaterialIds().size(), 3u);
    ASSERT_TRUE(m_model->setCurrentCollection(b));
    // Checks are not remembered per collection: leaving a for b and coming back shows it
    // unchecked.
    ASSERT_TRUE(m_model->setCurrentCollection(a));
    EXPECT_TRUE(m_model->checkedMaterialIds().empty());
    // The role is checked as well as the list, since a row could still report 2 while the id list
    // is empty.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(m_model->data(m_model->index(row), Qt::CheckStateRole).toInt(), 0);
}

TEST_F(MaterialInfoListModelTest, WithoutMaterialManagerNothingIsShown)
{
    addSeries(2);
    // Created while the manager still exists, so only the switch itself runs without one.
    ListCollection* a = collection({1, 2});
    delete m_manager;
    m_manager = nullptr;
    EXPECT_FALSE(m_model->setCurrentCollection(a));
    EXPECT_EQ(m_model->rowCount(), 0);
    // Puts a manager back so that TearDown finds one, as it does after the other tests.
    m_manager = new MaterialManager();
}

TEST_F(MaterialInfoListModelTest, CheckingKeepsClickOrderAndSignals)
{
    const std::vector<int> ids = addSeries(10);
    ASSERT_TRUE(m_model->setCurrentCollection(collection(ids)));
    QSignalSpy checked(m_model.get(), &MaterialInfoListModel::signalChecked);
    QSignalSpy unchecked(m_model.get(), &MaterialInfoListModel::signalUnChecked);
    // Two signals write into one list, because separate spies would give counts but not the order
    // between them.
    std::vector<std::string> order;
    QObject::connect(m_model.get(), &MaterialInfoListModel::signalMaterialUnchecked,
                     [&order](int id) { order.push_back("unchecked " + std::to_string(id)); });
    QObject::connect(m_model.get(), &MaterialInfoListModel::signalChecked, [&order] { order.push_back("checked"); });

    check(5);
    check(2);
    check(9);
    EXPECT_EQ(m_model->checkedMaterialIds(), (std::vector<int>{idAt(5), idAt(2), idAt(9)}));
    // Checking a row twice neither duplicates its id nor moves it to the end.
    check(2);
    EXPECT_EQ(m_model->checkedMaterialIds(), (std::vector<int>{idAt(5), idAt(2), idAt(9)}));
    order.clear();
    uncheck(2);
    // The material's own signal comes first, then the general one. Two checks remain, so it is
    // signalChecked that follows.
    EXPECT_EQ(order, (std::vector<std::string>{"unchecked " + std::to_string(idAt(2)), "checked"}));
    EXPECT_EQ(m_model->checkedMaterialIds(), (std::vector<int>{idAt(5), idAt(9)}));
    uncheck(5);
    // signalUnChecked is kept for the moment the last check goes: {5, 9} to {9} stays silent, and
    // {9} to empty emits it once.
    EXPECT_EQ(unchecked.count(), 0);
    uncheck(9);
    EXPECT_EQ(unchecked.count(), 1);

    std::vector<DataChange> changes;
    recordChanges(*m_model, changes);
    // The ids are passed as 9, 5 but stored as 5, 9: a bulk check follows the row order, not the
    // argument order. It is reported as a single change over all ten rows, not one per row.
    m_model->setCheckState(2, {idAt(9), idAt(5)});
    EXPECT_EQ(m_model->checkedMaterialIds(), (std::vector<int>{idAt(5), idAt(9)}));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].first, 0);
    EXPECT_EQ(changes[0].last, 9);
    EXPECT_EQ(changes[0].roles, QVector<int>{Qt::CheckStateRole});
    EXPECT_EQ(m_model->data(m_model->index(3), Qt::CheckStateRole).toInt(), 0);

    const int before = checked.count() + unchecked.count();
    // 1 is the partial state, which a group header can have but a material cannot. It is ignored
    // without a signal.
    m_model->setGroupCheckState(1, {idAt(1)});
    EXPECT_EQ(checked.count() + unchecked.count(), before);
    EXPECT_EQ(m_model->checkedMaterialIds(), (std::vector<int>{idAt(5), idAt(9)}));
    // Row 5 is checked already and keeps its place; row 1 is appended, so {5, 9} becomes {5, 9,
    // 1}.
    m_model->setGroupCheckState(2, {idAt(1), idAt(5)});
    EXPECT_EQ(m_model->checkedMaterialIds(), (std::vector<int>{idAt(5), idAt(9), idAt(1)}));

    order.clear();
    QObject::connect(m_model.get(), &MaterialInfoListModel::signalSingalMaterialChecked,
                     [&order](int id) { order.push_back("single " + std::to_string(id)); });
    // Replaces the three earlier checks with this one row. The dropped rows do not announce
    // themselves: the list holds only the single signal and then the general one, with no
    // "unchecked" entry.
    EXPECT_TRUE(m_model->setData(m_model->index(4), QVariant(), SingleCheckRole));
    EXPECT_EQ(m_model->checkedMaterialIds(), std::vector<int>{idAt(4)});
    EXPECT_EQ(order, (std::vector<std::string>{"single " + std::to_string(idAt(4)), "checked"}));
}

TEST_F(MaterialInfoListModelTest, RenameKeepsTheSuffixOfTheType)
{
    // A rename needs an open library, and the object has to live through all the renames below.
    const TestLibrary library;
    ASSERT_TRUE(library.isOpen());
    struct Case
    {
        std::string name;
        int type;
        QString text;
        // The expected return value of setData: whether a rename was tried at all, not whether it
        // succeeded.
        bool attempted;
        std::string expected; // the name afterwards
    };
    // Type 2 keeps ".thm.jpg" as its suffix. Typing "a.b" for "a.b.jpg" changes nothing, so no
    // rename is tried, and blank or null text is refused. Type 7 shows its whole name, so the
    // typed "x.rv" is taken as it stands. Spaces around a name are trimmed: " Wall " becomes
    // "Wall.jpg".
    const Case cases[] = {
        {"IMG_1.thm.jpg", 2, QStringLiteral("Roof"), true, "Roof.thm.jpg"},
        {"a.b.jpg", 4, QStringLiteral("a.b"), false, "a.b.jpg"},
        {"c.jpg", 3, QStringLiteral("   "), false, "c.jpg"},
        {"d.jpg", 3, QString(), false, "d.jpg"},
        {"clip.rv", 7, QStringLiteral("x.rv"), true, "x.rv"},
        {"e.jpg", 2, QStringLiteral(" Wall "), true, "Wall.jpg"},
    };
    int id = 0;
    for (const Case& c : cases) {
        MaterialSpec spec;
        // Ids run from 1 in table order, so cases[i] belongs to material i + 1; the loop below
        // relies on that.
        spec.id = ++id;
        spec.name = c.name;
        spec.type = c.type;
        addMaterial(spec);
    }
    ASSERT_TRUE(m_model->setCurrentCollection(collection({1, 2, 3, 4, 5, 6})));
    for (int i = 0; i < 6; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const int row = m_model->rowOfId(i + 1);
        ASSERT_GE(row, 0);
        EXPECT_EQ(m_model->setData(m_model->index(row), c.text, Qt::EditRole), c.attempted);
        EXPECT_EQ(m_model->data(m_model->index(row)).toString().toStdString(), c.expected);
    }

    // A name that another material holds is refused and reported.
    int failed = 0;
    std::string reported;
    QObject::connect(m_model.get(), &MaterialInfoListModel::signalRenameFailed,
                     [&](std::string& oldName, std::string& newName) {
                         ++failed;
                         reported = oldName + ">" + newName;
                     });
    const int row = m_model->rowOfId(6);
    // Material 6 is of type 2 and is now called "Wall.jpg", so ".jpg" is appended and gives
    // "Roof.thm.jpg", the name material 1 received above. The call still returns true, because the
    // rename was attempted; the failure is reported only through the signal.
    EXPECT_TRUE(m_model->setData(m_model->index(row), QStringLiteral("Roof.thm"), Qt::EditRole));
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(reported, "Wall.jpg>Roof.thm.jpg");
    EXPECT_EQ(m_model->data(m_model->index(row)).toString(), QStringLiteral("Wall.jpg"));
}

TEST_F(MaterialInfoListModelTest, RolesOfARow)
{
    QTemporaryDir dir;
    const QString present = dir.filePath(QStringLiteral("here.jpg"));
    QFile file(present);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    // Only here.jpg exists on disk. A present file gives state 1, a missing one 0, and the entry
    // of type 0 without a path 2.
    const struct
    {
        std::string path;
        int type;
        int fileState;
        bool videoPixmap;
    } cases[] = {
        {dir.filePath(QStringLiteral("v.hrv")).toStdString(), 7, 0, true},
        {dir.filePath(QStringLiteral("v.rv")).toStdString(), 7, 0, true},
        {dir.filePath(QStringLiteral("v.HRV")).toStdString(), 7, 0, false},
        {present.toStdString(), 4, 1, false},
        {dir.filePath(QStringLiteral("gone.jpg")).toStdString(), 4, 0, false},
        {std::string(), 0, 2, false},
    };
    const QImage video = QPixmap(QStringLiteral(":/Editor/Button/Images/Button/video.png")).toImage();
    // A null image equals the image of a null pixmap, so a resource that failed to load would make
    // the comparisons below meaningless.
    ASSERT_FALSE(video.isNull());
    int id = 0;
    for (const auto& c : cases) {
        MaterialSpec spec;
        spec.id = ++id;
        spec.name = "n" + std::to_string(id) + ".jpg";
        spec.path = c.path;
        spec.type = c.type;
        // A different second for each material gives them a definite order, and material 4 gets
        // 1700000004, which is checked further down.
        spec.shootTime = 1700000000 + id;
        spec.colorTag = 5;
        spec.annotation = 1;
        spec.instrument = "Cam-7";
        spec.assetId = "AB12";
        spec.leadMode = 3;
        spec.remark = "wall crack";
        spec.mark = 2;
        addMaterial(spec);
    }
    ASSERT_TRUE(m_model->setCurrentCollection(collection({1, 2, 3, 4, 5, 6})));
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const QModelIndex index = m_model->index(m_model->rowOfId(i + 1));
        EXPECT_EQ(m_model->data(index, FileStateRole).toInt(), cases[i].fileState);
        const QPixmap pixmap = m_model->data(index, Qt::DecorationRole).value<QPixmap>();
        // The suffix comparison is case-sensitive: "v.HRV" has type 7 like the two before it but
        // does not get the video picture.
        EXPECT_EQ(pixmap.toImage() == video, cases[i].videoPixmap);
    }
    const QModelIndex index = m_model->index(m_model->rowOfId(4));
    // 132 is Qt::AlignCenter, that is AlignHCenter (4) plus AlignVCenter (128).
    EXPECT_EQ(m_model->data(index, Qt::TextAlignmentRole).toInt(), 132);
    EXPECT_EQ(m_model->data(index, Qt::SizeHintRole).toSize(), QSize(80, 100));
    EXPECT_EQ(m_model->data(index, Qt::ToolTipRole).toString(), QStringLiteral("n4.jpg"));
    EXPECT_EQ(m_model->data(index, ShootTimeRole).toDateTime().toSecsSinceEpoch(), 1700000004);
    EXPECT_EQ(m_model->data(index, ColorTagRole).toInt(), 5);
    EXPECT_EQ(m_model->data(index, MaterialIdRole).toInt(), 4);
    EXPECT_EQ(m_model->data(index, AnnotationFlagRole).toInt(), 1);
    EXPECT_EQ(m_model->data(index, MaterialTypeRole).toInt(), 4);
    EXPECT_EQ(m_model->data(index, LeadModeRole).toInt(), 3);
    EXPECT_EQ(m_model->data(index, InstrumentRole).toString(), QStringLiteral("Cam-7"));
    EXPECT_EQ(m_model->data(index, AnnotationTextRole).toString(), QStringLiteral("wall crack"));
    EXPECT_EQ(m_model->data(index, MarkRole).toInt(), 2);
    EXPECT_EQ(m_model->data(index, AssetIdRole).toString(), QStringLiteral("AB12"));
    EXPECT_EQ(m_model->data(index, FilePathRole).toString(), present);
    // An unknown role gives an invalid QVariant, which views take as no data.
    EXPECT_FALSE(m_model->data(index, 999).isValid());
    // 51 = 1 + 2 + 16 + 32: selectable, editable, user checkable and enabled, without drag or
    // drop.
    EXPECT_EQ(int(m_model->flags(index)), 51);
}

TEST_F(MaterialInfoListModelTest, RequestsBecomeSignals)
{
    addSeries(3);
    ASSERT_TRUE(m_model->setCurrentCollection(collection({1, 2, 3})));
    const QModelIndex index = m_model->index(1);
    const int id = idAt(1);
    QSignalSpy text(m_model.get(), &MaterialInfoListModel::signalShowTextAnnotation);
    QSignalSpy audio(m_model.get(), &MaterialInfoListModel::signalShowAudioAnnotation);
    QSignalSpy dbl(m_model.get(), &MaterialInfoListModel::signalDBClicked);
    QSignalSpy del(m_model.get(), &MaterialInfoListModel::signalDeleteClicked);
    QSignalSpy kind(m_model.get(), &MaterialInfoListModel::signalShowMaterialType);
    QSignalSpy tip(m_model.get(), &MaterialInfoListModel::signalIconRectMod);
    QSignalSpy hide(m_model.get(), &MaterialInfoListModel::signalHideToolTip);
    QSignalSpy lead(m_model.get(), &MaterialInfoListModel::signalShowLeadMode);
    const QRect rect(100, 200, 24, 24);
    // The value picks the signal: 1 opens the text remark and 2 the voice remark.
    EXPECT_TRUE(m_model->setData(index, 1, AnnotationFlagRole));
    EXPECT_TRUE(m_model->setData(index, 2, AnnotationFlagRole));
    EXPECT_TRUE(m_model->setData(index, QVariant(), DoubleClickRole));
    EXPECT_TRUE(m_model->setData(index, QVariant(), DeleteClickRole));
    EXPECT_TRUE(m_model->setData(index, rect, MaterialTypeRole));
    EXPECT_TRUE(m_model->setData(index, rect, AnnotationTipRole));
    EXPECT_TRUE(m_model->setData(index, QVariant(), HideTipRole));
    EXPECT_TRUE(m_model->setData(index, rect, LeadModeTipRole));
    // A role the model does not know still returns true on a valid index. Only the invalid index
    // in the next line gives false.
    EXPECT_TRUE(m_model->setData(index, 5, 1500));
    EXPECT_FALSE(m_model->setData(QModelIndex(), QVariant(), DoubleClickRole));
    ASSERT_EQ(text.count(), 1);
    EXPECT_EQ(text[0][0].toInt(), id);
    EXPECT_EQ(audio.count(), 1);
    EXPECT_EQ(dbl.count(), 1);
    EXPECT_EQ(del.count(), 1);
    ASSERT_EQ(kind.count(), 1);
    EXPECT_EQ(kind[0][1].toRect(), rect);
    EXPECT_EQ(tip[0][0].toRect(), rect);
    EXPECT_EQ(hide.count(), 1);
    ASSERT_EQ(lead.count(), 1);
    EXPECT_EQ(lead[0][0].toInt(), 1);
    // The requests with this role were commands and not writes, so reading it back still gives the
    // stored flag and neither 1 nor 2.
    EXPECT_EQ(m_model->data(index, AnnotationFlagRole).toInt(), 4);
}

TEST_F(MaterialInfoListModelTest, ThumbnailsRepaintInOnePassPerRunOfRows)
{
    const std::vector<int> ids = addSeries(40);
    ListCollection* a = collection(ids);
    ListCollection* b = collection({1});
    ASSERT_TRUE(m_model->setCurrentCollection(a));
    std::vector<DataChange> changes;
    recordChanges(*m_model, changes);
    // Thirty thumbnails become ready before the event loop runs. They are gathered into one posted
    // pass, so the changes appear only after drainPosts().
    for (int row = 0; row < 30; ++row)
        emit m_manager->getMaterial(idAt(row))->signalImageScaled();
    ASSERT_TRUE(drainPosts());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].first, 0);
    // Rows 0 to 29 touch each other, so they merge into one range.
    EXPECT_EQ(changes[0].last, 29);
    EXPECT_EQ(changes[0].roles, QVector<int>{Qt::DecorationRole});

    changes.clear();
    emit m_manager->getMaterial(idAt(7))->signalImageScaled();
    emit m_manager->getMaterial(idAt(3))->signalImageScaled();
    ASSERT_TRUE(drainPosts());
    ASSERT_EQ(changes.size(), 2u);
    // Rows 3 and 7 are not neighbours, so two ranges come out, and in row order although 7 was
    // reported first.
    EXPECT_EQ(changes[0].first, 3);
    EXPECT_EQ(changes[1].first, 7);

    // A pass posted for a collection that is no longer shown paints nothing.
    changes.clear();
    // The pass is now queued for a and runs only after b is shown. Row 5 does not exist in b,
    // which has a single row.
    emit m_manager->getMaterial(idAt(5))->signalImageScaled();
    ASSERT_TRUE(m_model->setCurrentCollection(b));
    // Drops whatever the switch itself reported, so that anything recorded from here on comes from
    // the stale pass.
    changes.clear();
    ASSERT_TRUE(drainPosts());
    EXPECT_TRUE(changes.empty());
}

TEST_F(MaterialInfoListModelTest, GroupTablesFollowTimesTagsAndInstruments)
{
    MaterialSpec may;
    may.id = 1;
    may.name = "may.jpg";
    may.shootTime = localTime(2023, 5, 31, 10);
    may.instrument = "CamA";
    may.colorTag = 4;
    // Copied from may, so both share CamA; the later removals depend on that instrument having two
    // materials.
    MaterialSpec june = may;
    june.id = 2;
    june.name = "june.jpg";
    june.shootTime = localTime(2023, 6, 2, 10);
    june.colorTag = 5;
    MaterialSpec other = may;
    other.id = 3;
    other.name = "other.jpg";
    other.shootTime = localTime(2022, 1, 1, 10);
    other.instrument = "CamB";
    other.colorTag = 1;
    Material* m1 = addMaterial(may);
    addMaterial(june);
    addMaterial(other);
    ListCollection* all = collection({1, 2, 3});
    QSignalSpy added(m_model.get(), &MaterialInfoListModel::signalInstrumentAdded);
    QSignalSpy removed(m_model.get(), &MaterialInfoListModel::signalInstrumentRemoved);
    ASSERT_TRUE(m_model->setCurrentCollection(all));
    EXPECT_EQ(m_model->yearKeys(), (QVector<int>{2022, 2023}));
    // Keys are the decimal digits of the date, so they sort as numbers: January 2022 is 2022 * 100
    // + 1 = 202201, and its first day is 20220101. The lists are ascending even though the rows
    // run newest first.
    EXPECT_EQ(m_model->monthKeys(), (QVector<int>{202201, 202305, 202306}));
    EXPECT_EQ(m_model->dayKeys(), (QVector<int>{20220101, 20230531, 20230602}));
    // Tags have a rank of their own: this is neither numeric order, which would be 1, 4, 5, nor
    // row order, which would be 5, 4, 1.
    EXPECT_EQ(m_model->colorTagsInUse(), (QVector<int>{4, 5, 1}));
    EXPECT_EQ(m_model->instrumentCounts().value(QStringLiteral("CamA")), 2);

    QSignalSpy timeChanged(m_model.get(), &MaterialInfoListModel::signalMaterialTimeChanged);
    // From 31 May to 1 June: May had only this material, so 202305 disappears, while June and the
    // year 2023 were in use already. Among the days, 20230531 is replaced by 20230601.
    m1->setShootTime(time_t(localTime(2023, 6, 1, 10)));
    EXPECT_EQ(timeChanged.count(), 1);
    EXPECT_EQ(m_model->monthKeys(), (QVector<int>{202201, 202306}));
    EXPECT_EQ(m_model->dayKeys(), (QVector<int>{20220101, 20230601, 20230602}));
    // Looked up by material id, not by row. The result can be null, hence the check before it is
    // used.
    const MaterialSectionKeys* keys = m_model->sectionKeys(1);
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->day, 20230601);

    QSignalSpy tagChanged(m_model.get(), &MaterialInfoListModel::signalMaterialColorTagChanged);
    m1->setColorTag(2);
    EXPECT_EQ(tagChanged.count(), 1);
    // Tag 4 had no other material, so it leaves the list. Tag 2 goes to the front, and the rank of
    // 0 below is its position there.
    EXPECT_EQ(m_model->colorTagsInUse(), (QVector<int>{2, 5, 1}));
    EXPECT_EQ(m_model->sectionKeys(1)->tagRank, 0);

    // Instruments: the second-to-last removal says nothing, the last one announces it.
    all->removeMaterials({1});
    // CamA still has the June material at this point.
    EXPECT_EQ(removed.count(), 0);
    all->removeMaterials({2});
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][0].value<std::string>(), "CamA");
    all->addMaterials({1});
    // The spy has been listening since before the collection was set, so a count of 1 also shows
    // that filling the tables on a switch announces no instruments.
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added[0][0].value<std::string>(), "CamA");

    // An empty collection leaves no table of the previous one behind.
    ASSERT_TRUE(m_model->setCurrentCollection(collection({})));
    // With no rows there is nothing to overwrite the old entries, so the tables have to be cleared
    // explicitly on a switch.
    EXPECT_TRUE(m_model->yearKeys().isEmpty());
    EXPECT_TRUE(m_model->dayKeys().isEmpty());
    EXPECT_TRUE(m_model->colorTagsInUse().isEmpty());
    EXPECT_TRUE(m_model->instrumentCounts().isEmpty());
}

TEST_F(MaterialInfoListModelTest, RebuildCountsRowsAfterAMissingMaterial)
{
    for (int id : {1, 3}) {
        MaterialSpec spec;
        spec.id = id;
        spec.name = "r" + std::to_string(id) + ".jpg";
        // 40 days per id puts the two materials 80 days apart, so they cannot share a day key.
        spec.shootTime = 1700000000 - id * 86400 * 40;
        addMaterial(spec);
    }
    ListCollection* a = collection({1, 3});
    // The collection lists id 2, which has no Material.
    a->insertRaw(1, 2);
    // Makes sure the gap is real; with a Material for id 2 the checks below would test something
    // else.
    ASSERT_EQ(m_manager->getMaterial(2), nullptr);
    ASSERT_TRUE(m_model->setCurrentCollection(a));
    // The entry without a Material has to be skipped without ending the rebuild: both real
    // materials still get a day and section keys.
    EXPECT_EQ(m_model->dayKeys().size(), 2);
    EXPECT_NE(m_model->sectionKeys(1), nullptr);
    EXPECT_NE(m_model->sectionKeys(3), nullptr);
    // 2 and not 3, so the skipped entry is not counted under an instrument either.
    EXPECT_EQ(m_model->instrumentCounts().value(QString()), 2);
}

TEST_F(MaterialInfoListModelTest, UnsetTimeKeysAreTheSameInEveryZone)
{
    const char* zones[] = {"UTC", "Asia/Shanghai", "America/New_York"};
    // The time zone is process-wide, so it has to be put back for the tests that run afterwards.
    const QByteArray saved = qgetenv("TZ");
    for (const char* zone : zones) {
        SCOPED_TRACE(zone);
        qputenv("TZ", zone);
        // Makes the C library read TZ again; changing the variable alone is not enough for
        // conversions that use its cached zone.
        tzset();
        const QDateTime unset = QDateTime::fromTime_t(uint(kUnsetShootTime));
        // One instant can fall on different local dates in New York and Shanghai. For the unset
        // time the keys must not move with the zone, or such materials would land in different
        // groups.
        EXPECT_EQ(yearKey(unset), 2106);
        EXPECT_EQ(monthKey(unset), 210601);
        EXPECT_EQ(dayKey(unset), 21060101);
    }
    // qgetenv() returns an empty array for a variable that does not exist, so that case is
    // restored by removing the variable.
    if (saved.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", saved);
    tzset();
}

// The keys of a shooting time, which remember the bounds of the last day asked, are those of
// its local date-time: walked forward and back across days with clock changes, including
// zones whose clocks change at midnight, and the unset time.
TEST_F(MaterialInfoListModelTest, ShootTimeKeysFollowTheLocalDate)
{
    // A zone together with a local date around which the clock is sampled.
    struct Case
    {
        const char* zone;
        const char* around; // a day with a clock change, local
    };
    const std::vector<Case> cases {
        {"UTC", "2024-03-31"},
        {"Europe/Berlin", "2024-03-31"},
        {"Europe/Berlin", "2024-10-27"},
        {"America/Sao_Paulo", "2018-11-04"}, // 00:00 did not exist
        {"America/Sao_Paulo", "2019-02-17"}, // 23:00 came twice
        {"Asia/Kolkata", "2024-01-01"},
    };
    const QByteArray saved = qgetenv("TZ");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.around);
        qputenv("TZ", c.zone);
        tzset();
        // Local noon, because midnight itself is skipped or repeated in some of these cases.
        const int64_t middle = QDateTime(QDate::fromString(QLatin1String(c.around), Qt::ISODate), QTime(12, 0)).toSecsSinceEpoch();
        std::vector<int64_t> times;
        // Covers four days in steps just under half an hour, 193 times in all, so the walk drifts
        // through the seconds and passes midnight and the clock change going forward.
        for (int64_t t = middle - 2 * 86400; t <= middle + 2 * 86400; t += 1799)
            times.push_back(t);
        // The way back uses a slightly longer step, so it hits other instants and leaves the
        // remembered day through its lower bound.
        for (int64_t t = middle + 2 * 86400; t >= middle - 2 * 86400; t -= 1801)
            times.push_back(t);
        // A jump far outside the remembered day, followed by a return to the middle, where stale
        // bounds would show up as a wrong key.
        times.push_back(kUnsetShootTime);
        times.push_back(middle);
        int wrong = 0;
        for (int64_t t : times) {
            const QDateTime when = QDateTime::fromTime_t(uint(t));
            // The results are order dependent by design: each call may reuse the bounds of the
            // previous one. The expected keys are worked out anew from a QDateTime.
            const ShootTimeKeys keys = shootTimeKeys(time_t(t));
            const bool same = keys.secs == when.toSecsSinceEpoch() && keys.year == yearKey(when) &&
                              keys.month == monthKey(when) && keys.day == dayKey(when);
            // Counts each mismatch but prints only the first three, since one wrong bound could
            // otherwise fill the log with hundreds of lines.
            if (!same && ++wrong <= 3)
                ADD_FAILURE() << t << ": " << keys.day << " for " << dayKey(when);
        }
        EXPECT_EQ(wrong, 0);
    }
    if (saved.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", saved);
    tzset();
}

TEST_F(MaterialInfoListModelTest, RemovalsAndReorderStayConsistent)
{
    const std::vector<int> ids = addSeries(6);
    ListCollection* a = collection(ids);
    ASSERT_TRUE(m_model->setCurrentCollection(a));
    // Checked in the order 2, 5, 4, so that the later comparisons can tell click order from row
    // order.
    check(m_model->rowOfId(2));
    check(m_model->rowOfId(5));
    check(m_model->rowOfId(4));
    QSignalSpy aboutToRemove(m_model.get(), &MaterialInfoListModel::signalMaterialAboutToRemove);
    // An id the collection does not hold: the pair of signals changes nothing.
    emit a->signalMaterialAboutToBeRemoved(77);
    // Both halves are sent, because a model that began a removal on the first signal would have to
    // end it on the second; the tester would notice an unbalanced pair.
    emit a->signalEndMaterialRemoved(77);
    EXPECT_EQ(m_model->rowCount(), 6);
    a->removeMaterials({5});
    // The spy was already listening when the unknown id 77 was sent, so a count of 1 means only
    // the real removal was passed on.
    EXPECT_EQ(aboutToRemove.count(), 1);
    EXPECT_EQ(m_model->rowCount(), 5);
    // {2, 5, 4} without 5: the remaining checks keep their order.
    EXPECT_EQ(m_model->checkedMaterialIds(), (std::vector<int>{2, 4}));
    // Material 1 becomes the newest: the collection reorders, the rows follow.
    m_manager->getMaterial(1)->setShootTime(time_t(1900000000));
    // Created after the time change, so only the layout change from resort() is counted.
    QSignalSpy layout(m_model.get(), &QAbstractItemModel::layoutChanged);
    a->resort();
    EXPECT_EQ(layout.count(), 1);
    EXPECT_EQ(idAt(0), 1);
    // Also created late, so that it sees the refresh of material 3 and nothing from the reorder.
    QSignalSpy refreshed(m_model.get(), &QAbstractItemModel::dataChanged);
    emit m_manager->getMaterial(3)->signalRemanentInfoRefreshed();
    ASSERT_EQ(refreshed.count(), 1);
    // In Qt an empty role list means that any role may have changed, so views reread the whole
    // row.
    EXPECT_TRUE(refreshed[0][2].value<QVector<int>>().isEmpty());
    // Checks are tied to ids and not to rows, so they survive the move of material 1 to the top.
    EXPECT_EQ(m_model->checkedMaterialIds(), (std::vector<int>{2, 4}));
}

} // namespace
