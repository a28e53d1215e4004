// Material groups, their work data and the group models.
#include "app/model/groupmodels.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/materialgroup.h"
#include "tests/app/model/model_fixtures.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <memory>

using namespace modeltest;

TEST(MaterialGroups, MaterialIdAtAnIndexOrZero)
{
    PictureGroup empty;
    EXPECT_EQ(empty.materialIdAt(0), 0u);
    PictureGroup group;
    group.setTakedIds({4, 9});
    EXPECT_EQ(group.materialIdAt(0), 4u);
    EXPECT_EQ(group.materialIdAt(1), 9u);
    EXPECT_EQ(group.materialIdAt(2), 0u);
    EXPECT_EQ(group.getKind(), 1);
    EXPECT_EQ(RVGroup().getKind(), 2);
    EXPECT_TRUE(group.getName().isEmpty());
    EXPECT_EQ(group.getWorkKind(), PictureWork_Common);
    EXPECT_FALSE(group.getGroupData().isValid());
}

TEST(MaterialGroups, GroupForAFileByItsKind)
{
    MaterialFiles files;
    struct Row
    {
        std::string path;
        int kind; // 0 none, 1 picture group, 2 video group
    };
    const Row rows[] = {
        {files.path("missing.jpg"), 0},                              // kind 0
        {std::string(), 0},                                         // kind 1
        {files.hotFile(), 1},                                       // kind 2
        {files.offlineFile(), 1},                                   // kind 3
        {files.plainFile(), 1},                                     // kind 4
        {files.write("note.jpg", Bytes{'n', 'o', 't', 'e'}), 0},   // kind 6
        {files.videoFile(), 2},                                     // kind 7
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        std::unique_ptr<MaterialGroup> group(createMaterialGroupForFile(row.path));
        if (row.kind == 0) {
            EXPECT_EQ(group, nullptr);
            continue;
        }
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->getKind(), row.kind);
        EXPECT_EQ(row.kind == 1, dynamic_cast<PictureGroup*>(group.get()) != nullptr);
        EXPECT_EQ(row.kind == 2, dynamic_cast<RVGroup*>(group.get()) != nullptr);
        EXPECT_EQ(group->takedIdCount(), 0u);
        EXPECT_TRUE(group->getFilePaths().empty());
        EXPECT_TRUE(group->getMaterialUrls().empty());
    }
}

TEST(MaterialGroups, GroupDataNamesTheGroupByWorkKind)
{
    InspectorWorkInfo inspection{QStringLiteral("Node 7"), QStringLiteral("Part"), QStringLiteral("P-1"), 2, {"a.jpg"}};
    {
        PictureGroup group;
        group.setGroupData(QVariant::fromValue(CommonWorkInfo{QStringLiteral("Substation east")}));
        EXPECT_EQ(group.getName(), QStringLiteral("Substation east"));
        group.setGroupData(QVariant(QStringLiteral("Plain text")));
        EXPECT_EQ(group.getName(), QStringLiteral("Plain text"));
    }
    {
        PictureGroup group;
        group.setWorkKind(PictureWork_Inspector);
        group.setGroupData(QVariant::fromValue(inspection));
        EXPECT_EQ(group.getName(), QStringLiteral("Node 7"));
        EXPECT_EQ(group.getGroupData().value<InspectorWorkInfo>().partCode, QStringLiteral("P-1"));
    }
    {
        PictureGroup group;
        group.setName(QStringLiteral("Kept"));
        group.setWorkKind(3);
        group.setGroupData(QVariant::fromValue(inspection));
        EXPECT_EQ(group.getName(), QStringLiteral("Kept"));
        EXPECT_TRUE(group.getGroupData().isValid());
    }
}

TEST(MaterialGroups, WorkDataTravelInAVariantByTheirNames)
{
    PictureGroup registers;
    const int common = QMetaType::type("CommonWorkInfo");
    const int inspector = QMetaType::type("InspectorWorkInfo");
    ASSERT_NE(common, QMetaType::UnknownType);
    ASSERT_NE(inspector, QMetaType::UnknownType);
    EXPECT_STREQ(QMetaType::typeName(common), "CommonWorkInfo");
    EXPECT_STREQ(QMetaType::typeName(inspector), "InspectorWorkInfo");

    const InspectorWorkInfo in{QStringLiteral("N"), QStringLiteral("P"), QStringLiteral("C"), 3, {"x.jpg", "y.jpg"}};
    const QVariant v(inspector, &in);
    ASSERT_EQ(v.userType(), inspector);
    const InspectorWorkInfo out = v.value<InspectorWorkInfo>();
    EXPECT_EQ(out.measureNodeName, in.measureNodeName);
    EXPECT_EQ(out.partName, in.partName);
    EXPECT_EQ(out.partCode, in.partCode);
    EXPECT_EQ(out.partPhaseType, 3);
    EXPECT_EQ(out.picturePaths, in.picturePaths);

    const CommonWorkInfo text{QStringLiteral("work")};
    const QVariant w(common, &text);
    EXPECT_EQ(w.value<CommonWorkInfo>().text, QStringLiteral("work"));
}

TEST(MaterialGroups, DestroyingAGroupReleasesEveryReference)
{
    // Each reference shares this text; once all three are destroyed it is alone again.
    const QString shared = QString::fromLatin1("/pictures/shared.jpg"); // counted, not static data
    {
        auto group = std::make_unique<PictureGroup>();
        group->setMaterialUrls({{1, shared, 1}, {2, shared, 1}, {0, shared, 2}});
        EXPECT_FALSE(shared.isDetached());
        group->setGroupData(QVariant::fromValue(CommonWorkInfo{shared}));
        group.reset();
    }
    EXPECT_TRUE(shared.isDetached());
    {
        std::unique_ptr<MaterialGroup> group(new RVGroup);
        group->setMaterialUrls({{1, shared, 7}});
        group.reset(); // through the base's virtual destructor
    }
    EXPECT_TRUE(shared.isDetached());
}

TEST(GroupModels, PictureGroupModelOwnsItsMaterialModel)
{
    MaterialFiles files;
    auto model = std::make_unique<PictureGroupModel>();
    Tarvik::MainTakedMaterialModel* main = model->getMainTakedMaterialModel();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->parent(), nullptr);
    EXPECT_EQ(main->getTakedMaterial(), nullptr);
    QPointer<Tarvik::MainTakedMaterialModel> watch(main);
    main->setTakedMaterial(files.plain(), 2);
    model.reset(); // LeakSanitizer checks that nothing stays behind
    EXPECT_TRUE(watch.isNull());
}

TEST(GroupModels, VideoGroupModelDeletesItsObject)
{
    QPointer<QObject> first(new QObject);
    QPointer<QObject> second(new QObject);
    {
        Tarvik::RVGroupModel model;
        EXPECT_EQ(model.ownedObject(), nullptr);
        model.setOwnedObject(first);
        model.setOwnedObject(second);
        EXPECT_TRUE(first.isNull());
        EXPECT_EQ(model.ownedObject(), second.data());
    }
    EXPECT_TRUE(second.isNull());
}
