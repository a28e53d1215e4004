// The start materials of a tool-mode start: the inspection work file and the studio's file.
#include "app/control/library/collection/collection.h"
#include "app/model/materialgroup.h"
#include "app/ui/mainframe/inspectorworkfile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace Tarvik;

namespace {

// A work file: the outer document holds the inner one as the text of "data".
QByteArray workFile(const QJsonValue& groupList)
{
    // The inner document is written to text first and stored as a string, so a reader has to parse
    // twice: once for the outer object and once for the text under "data". The list is a plain
    // QJsonValue so that tests can also pass an object or a string where an array belongs.
    const QJsonObject inner{{QStringLiteral("picGroupList"), groupList}};
    const QJsonObject outer{
        {QStringLiteral("data"), QString::fromUtf8(QJsonDocument(inner).toJson(QJsonDocument::Compact))}};
    return QJsonDocument(outer).toJson();
}

// The phase is a QJsonValue because tests pass it as text and as a number. The part's name and
// code derive from the node: "Breaker A" gives "Breaker A part" and "P-Breaker A".
QJsonObject group(const QString& node, const QJsonValue& phase, const QStringList& paths)
{
    return {{QStringLiteral("measureNodeName"), node},
            {QStringLiteral("partName"), node + QStringLiteral(" part")},
            {QStringLiteral("partCode"), QStringLiteral("P-") + node},
            {QStringLiteral("partPhaseType"), phase},
            {QStringLiteral("picPaths"), QJsonArray::fromStringList(paths)}};
}

// A null group or one that is not a PictureGroup gives a default info, as does a group whose data
// holds another type, so a wrong group shows up as a failed comparison in the caller.
InspectorWorkInfo infoOf(const MaterialGroup* group)
{
    auto* pictures = dynamic_cast<const PictureGroup*>(group);
    return pictures ? pictures->getGroupData().value<InspectorWorkInfo>() : InspectorWorkInfo();
}

TEST(InspectorWorkFile, GroupsOfTheWorkFile)
{
    // A path with a space and a non-ASCII letter, to check that the paths come out as UTF-8 bytes.
    const QString umlaut = QString::fromUtf8(u8"/data/Schaltanlage Süd/1.jpg");
    StartMaterials two = parseInspectorWorkFile(workFile(QJsonArray{
        group(QStringLiteral("Breaker A"), QStringLiteral("12"), {QStringLiteral("/data/a1.jpg"), QStringLiteral("/data/a2.jpg")}),
        group(QStringLiteral("Empty"), QStringLiteral("1"), {}),
        group(QStringLiteral("Breaker B"), 2, {umlaut}),
        group(QStringLiteral("Breaker C"), QStringLiteral("x"), {QStringLiteral("/data/c.jpg")})}));
    // Four groups go in and three come out: "Empty" has no pictures and is left out of both lists,
    // while the others keep their order. The sizes are asserted because the loop below indexes
    // both lists.
    ASSERT_EQ(two.groups.size(), 3u);
    ASSERT_EQ(two.paths.size(), 3u);
    const struct
    {
        QString name;
        int phase;
        // Only a phase given as numeric text is taken: "12" becomes 12, while the JSON number 2
        // and the text "x" both become 0 and their groups are still kept.
        std::vector<std::string> paths;
    } expected[] = {{QStringLiteral("Breaker A"), 12, {"/data/a1.jpg", "/data/a2.jpg"}},
                    {QStringLiteral("Breaker B"), 0, {umlaut.toUtf8().toStdString()}},
                    {QStringLiteral("Breaker C"), 0, {"/data/c.jpg"}}};
    for (std::size_t i = 0; i < 3; ++i) {
        const MaterialGroup* made = two.groups[i].get();
        EXPECT_EQ(made->getName(), expected[i].name);
        EXPECT_EQ(dynamic_cast<const PictureGroup*>(made)->getWorkKind(), int(PictureWork_Inspector));
        const InspectorWorkInfo info = infoOf(made);
        EXPECT_EQ(info.measureNodeName, expected[i].name);
        EXPECT_EQ(info.partName, expected[i].name + QStringLiteral(" part"));
        EXPECT_EQ(info.partCode, QStringLiteral("P-") + expected[i].name);
        EXPECT_EQ(info.partPhaseType, expected[i].phase) << i;
        EXPECT_EQ(info.picturePaths, expected[i].paths);
        // Entry i of paths belongs to group i and repeats the picture paths held in that group's
        // own info.
        EXPECT_EQ(two.paths[i], expected[i].paths);
    }
}

TEST(InspectorWorkFile, MalformedFilesGiveNoGroups)
{
    // The outer document is valid here, so the failure comes only when the text of "data" is
    // parsed.
    const QByteArray notJsonData = QJsonDocument(QJsonObject{{QStringLiteral("data"), QStringLiteral("{not json")}}).toJson();
    // Each case breaks a different level: no bytes at all, an outer array, "data" that is not a
    // string, inner text that is not JSON, a group list that is an object or a string, and list
    // entries that are not objects.
    const QByteArray cases[] = {QByteArray(), QByteArray("[]"), QByteArray("{\"data\": 5}"), notJsonData,
                                workFile(QJsonObject{{QStringLiteral("a"), 1}}), workFile(QStringLiteral("list")),
                                workFile(QJsonArray{5, QJsonArray{}})};
    for (const QByteArray& text : cases) {
        const StartMaterials materials = parseInspectorWorkFile(text);
        EXPECT_TRUE(materials.groups.empty()) << text.toStdString();
        EXPECT_TRUE(materials.paths.empty());
    }
}

TEST(InspectorWorkFile, FilesThatCannotBeReadOrAreTooLarge)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A file that cannot be opened ends like a malformed one, with no groups.
    EXPECT_TRUE(readInspectorWorkFile(dir.filePath(QStringLiteral("missing.json"))).groups.empty());

    const QString good = dir.filePath(QStringLiteral("work.json"));
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(workFile(QJsonArray{group(QStringLiteral("Node"), QStringLiteral("3"), {QStringLiteral("/p.jpg")})}));
    file.close();
    // Reading the file while it is small shows that its path and contents are good before it is
    // grown.
    EXPECT_EQ(readInspectorWorkFile(good).groups.size(), 1u);
    // The same file grown past 64 MiB (sparse) is not read.
    ASSERT_TRUE(QFile::resize(good, 65ll * 1024 * 1024));
    EXPECT_TRUE(readInspectorWorkFile(good).groups.empty());
}

// A video by its exact suffix: ".rv", and ".hrv" as the live window's recordings are named.
TEST(InspectorWorkFile, TheStudiosFileByItsExactSuffix)
{
    const struct
    {
        QString path;
        int kind; // 2 video group, 1 picture group
    } cases[] = {{QStringLiteral("/data/a.rv"), 2},  {QStringLiteral("/data/a.RV"), 1},
                 {QStringLiteral("/data/a.hrv"), 2}, {QStringLiteral("/data/a.HRV"), 1},
                 {QStringLiteral("/data/a.jpg"), 1}};
    for (const auto& row : cases) {
        // Only the first path counts: the second one must appear neither as a group nor in the
        // paths. The test creates none of these files, since the group's type follows from the
        // path's suffix.
        StartMaterials materials = studioStartMaterials({row.path, QStringLiteral("/data/other.jpg")});
        ASSERT_EQ(materials.groups.size(), 1u);
        EXPECT_EQ(materials.groups[0]->getKind(), row.kind) << row.path.toStdString();
        EXPECT_EQ(dynamic_cast<RVGroup*>(materials.groups[0].get()) != nullptr, row.kind == 2);
        EXPECT_EQ(materials.paths, (std::vector<std::vector<std::string>>{{row.path.toStdString()}}));
    }
    EXPECT_TRUE(studioStartMaterials({}).groups.empty());
}

TEST(InspectorWorkFile, TheStudiosFolderGivesAGroupForEachOfItsPictures)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir folder(dir.path());
    // Three of these names are expected back. The text file, the video, the name "jpg" without a
    // dot and the picture in the subfolder are not. "b.jpg" is created before "A.JPEG", so
    // creation order would not pass for name order.
    for (const char* name : {"b.jpg", "A.JPEG", "c.Jpg", "notes.txt", "clip.rv", "jpg", "sub/d.jpg"}) {
        // Needed for "sub/d.jpg", whose folder does not exist yet; for the other names the folder
        // is already there and mkpath simply succeeds.
        ASSERT_TRUE(folder.mkpath(QFileInfo(folder.filePath(QLatin1String(name))).absolutePath()));
        QFile file(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A folder with a picture's suffix serves two cases: it must not be listed among the pictures
    // of its parent, and given as the start path it must be searched as a folder, not opened as a
    // picture.
    ASSERT_TRUE(folder.mkpath(QStringLiteral("more.jpg")));
    const struct
    {
        const char* name;
        QString path;
        QStringList files;
    } cases[] = {
        {"pictures in name order, any case of the suffix", dir.path(), {"A.JPEG", "b.jpg", "c.Jpg"}},
        {"with a closing separator", dir.path() + QLatin1Char('/'), {"A.JPEG", "b.jpg", "c.Jpg"}},
        {"a folder named like a picture, holding none", folder.filePath(QStringLiteral("more.jpg")), {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        StartMaterials materials = studioStartMaterials({row.path});
        ASSERT_EQ(materials.groups.size(), size_t(row.files.size()));
        std::vector<std::vector<std::string>> expected;
        // One inner list per file, because each picture gets a group of its own instead of sharing
        // one.
        for (const QString& file : row.files)
            expected.push_back({QFileInfo(folder.filePath(file)).absoluteFilePath().toStdString()});
        EXPECT_EQ(materials.paths, expected);
        for (const auto& group : materials.groups)
            EXPECT_NE(dynamic_cast<PictureGroup*>(group.get()), nullptr);
        // With all files on disk nothing is reported, and the groups must stay as they were.
        EXPECT_TRUE(materials.dropMissingFiles().isEmpty());
        EXPECT_EQ(materials.groups.size(), size_t(row.files.size()));
    }
}

TEST(InspectorWorkFile, GroupsWithAFileNotOnDiskAreTakenOut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString here = dir.filePath(QStringLiteral("here.jpg"));
    QFile file(here);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString gone = dir.filePath(QStringLiteral("gone.jpg"));
    const QString video = dir.filePath(QStringLiteral("gone.rv"));
    // The studio's one file, then groups of several files as the inspection work file gives.
    StartMaterials studio = studioStartMaterials({video});
    // The return value names the missing files, and the group leaves both lists together so that
    // they keep matching by index.
    EXPECT_EQ(studio.dropMissingFiles(), QStringList{video});
    EXPECT_TRUE(studio.groups.empty());
    EXPECT_TRUE(studio.paths.empty());

    // Tool mode started without a path: nothing to open and no path to report as missing.
    for (const QString& none : {QString(), QStringLiteral(" ")}) {
        // The list holds one null or blank entry here, unlike the empty list, and must still give
        // neither a group nor a missing file.
        StartMaterials empty = studioStartMaterials({none});
        EXPECT_TRUE(empty.dropMissingFiles().isEmpty());
        EXPECT_TRUE(empty.groups.empty());
        EXPECT_TRUE(empty.paths.empty());
    }

    StartMaterials work = parseInspectorWorkFile(workFile(QJsonArray{
        group(QStringLiteral("Complete"), QStringLiteral("1"), {here}),
        group(QStringLiteral("Half"), QStringLiteral("1"), {here, gone}),
        group(QStringLiteral("Also complete"), QStringLiteral("2"), {here, here})}));
    ASSERT_EQ(work.groups.size(), 3u);
    // One missing file takes out the whole group "Half", yet only the missing path is reported,
    // not the existing one beside it. "Also complete" names the same file twice and keeps both
    // entries.
    EXPECT_EQ(work.dropMissingFiles(), QStringList{gone});
    ASSERT_EQ(work.groups.size(), 2u);
    EXPECT_EQ(infoOf(work.groups[0].get()).measureNodeName, QStringLiteral("Complete"));
    EXPECT_EQ(infoOf(work.groups[1].get()).measureNodeName, QStringLiteral("Also complete"));
    EXPECT_EQ(work.paths, (std::vector<std::vector<std::string>>{{here.toStdString()}, {here.toStdString(), here.toStdString()}}));
}

// A working set that accepts or refuses a batch of groups; accepted groups are its own.
class AnsweringSet : public Collection
{
public:
    explicit AnsweringSet(bool accepts) : Collection(1, "work", 0, 0, 4), m_accepts(accepts) {}
    const std::vector<int>& getMaterialIds() const override { return m_ids; }
    // The raw pointers change owner only when the answer is true. On refusal the set must not keep
    // or delete them, because the caller still owns them.
    bool addMaterialGroupsByPaths(const std::vector<MaterialGroup*>& groups,
                                  const std::vector<std::vector<std::string>>& paths) override
    {
        // Recorded before the answer is chosen, so the test can check the paths for a refused
        // batch too.
        received = paths;
        if (!m_accepts)
            return false;
        for (MaterialGroup* group : groups)
            held.emplace_back(group);
        return true;
    }
    std::vector<std::unique_ptr<MaterialGroup>> held;
    std::vector<std::vector<std::string>> received;

private:
    bool m_accepts;
    std::vector<int> m_ids;
};

TEST(InspectorWorkFile, TheWorkingSetOwnsOnlyTheGroupsItAccepts)
{
    for (const bool accepts : {true, false}) {
        SCOPED_TRACE(accepts ? "accepted" : "refused");
        AnsweringSet set(accepts);
        StartMaterials materials = studioStartMaterials({QStringLiteral("/data/a.rv")});
        // Remembered before the call, because an accepted group leaves materials.groups and could
        // not be looked up there afterwards.
        const MaterialGroup* group = materials.groups[0].get();
        EXPECT_EQ(materials.addTo(set), accepts);
        EXPECT_EQ(set.received, (std::vector<std::vector<std::string>>{{"/data/a.rv"}}));
        // A refused group stays with the materials (and goes with them), an accepted one is
        // the set's alone.
        EXPECT_EQ(materials.groups.size(), accepts ? 0u : 1u);
        EXPECT_EQ(set.held.size(), accepts ? 1u : 0u);
        // The same object must have moved, not a copy. Only the chosen side of the conditional is
        // evaluated, which matters because the other list is empty.
        EXPECT_EQ(accepts ? set.held[0].get() : materials.groups[0].get(), group);
    }
}

} // namespace
