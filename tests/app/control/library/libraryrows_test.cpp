// Material, collection, rule-summary, alignment and document-property rows of the library
// database.
#include "app/control/library/database/filemgmtdatabase.h"
#include "tests/app/control/library/library_fixture.h"

#include "app/control/library/DateTimeText.h"
#include "core/paths/locationssetting.h"
#include "platform/sqlink/sqlink.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <atomic>
#include <set>
#include <thread>

using namespace LibraryFixture;
using Sqlink::TestControl::Operation;

namespace {

// A Qt message handler is a plain function pointer and can't carry state, so the captured texts
// live at file scope. They outlive a single test, which is why SetUp and the rows of the failure
// table clear them.
std::vector<std::string> criticalMessages;

// Takes the place of Qt's default handler while installed. The list it appends to has no lock, so
// install it only where messages come from one thread at a time.
void capture(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Debug, info and warning messages are dropped here, neither stored nor printed.
    if (type == QtCriticalMsg)
        criticalMessages.push_back(message.toStdString());
}

// Builds a record whose values depend on n, so that two samples can be told apart. Type, color,
// material_flag and annotation_flag differ from the defaults of a reserved row (2, 3, 1, 1 against
// 1, 1, 0, 0), so a column that was not written shows up in a comparison. rowid is not set;
// callers that update a row must fill it in.
MaterialSql sample(int n)
{
    MaterialSql r;
    r.file_name = "IR_" + std::to_string(n) + ".jpg";
    r.file_dir = "/pictures/IR_" + std::to_string(n) + ".jpg";
    r.type = 2;
    r.pixel_width = 640 + n;
    r.pixel_height = 512;
    r.device_serial = "SN" + std::to_string(n);
    r.color = 3;
    r.material_flag = 1;
    r.is_reference = 3;
    r.annotation_flag = 1;
    // The time grows with n, so records read back in shoot-time order follow n: sample(30) comes
    // before sample(31).
    r.shoot_time = dateTimeStringToTime("2024-05-01 09:07:03") + n;
    r.asset_id = "asset" + std::to_string(n);
    return r;
}

} // namespace

// Every test gets its own temporary root and a freshly opened database. Checks look at the data
// from two sides: all() reads through the class under test, while query() reads the database file
// with a separate tool and so sees what was really stored.
class LibraryRows : public ::testing::Test
{
protected:
    // The order matters: the public root must point at the temporary directory before
    // templateFolder() is asked for the database location, and injected failures are reset before
    // the open so that none left over can hit it.
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        usePublicRoot(root.path());
        Sqlink::TestControl::reset();
        ASSERT_TRUE(database.openDatabase(templateFolder().toStdString(), "CollectionDatabase.db"));
        criticalMessages.clear();
    }
    // Runs even when an ASSERT has left the test body early, so an installed handler, a pending
    // injected failure or call logging can't leak into the next test. Passing nullptr gives Qt its
    // default handler back.
    void TearDown() override
    {
        qInstallMessageHandler(nullptr);
        Sqlink::TestControl::reset();
        Sqlink::TestControl::setLogging(false);
    }
    // Returns the tool's text output: columns separated by a bar, each row ended by a newline.
    // Expected strings therefore need the final newline, as in "0\n".
    QString query(const QString& sql) { return sqliteTool(databasePath(), sql); }
    // Rows come back by shoot time, not by id, so an index into the result is only a row id when
    // the times happen to agree. EXPECT is used because ASSERT can't be used in a function that
    // returns a value.
    std::vector<MaterialSql> all()
    {
        std::vector<MaterialSql> records;
        EXPECT_TRUE(database.getAllMaterials(records));
        return records;
    }
    // Declared before the database so that it is destroyed after it: the database object goes
    // first, then the directory holding its file is removed.
    QTemporaryDir root;
    FileMgmtDatabase database{nullptr};
};

TEST_F(LibraryRows, ReservedRowsGetTheFollowingIdsAndTheDefaults)
{
    std::vector<int> ids;
    // Logging has to be on before the first call, otherwise the empty call list below would prove
    // nothing. An empty path list is refused without reaching the database at all.
    Sqlink::TestControl::setLogging(true);
    EXPECT_FALSE(database.addMaterialDirs(ids, {}, 3));
    EXPECT_TRUE(Sqlink::TestControl::calls().empty());
    ASSERT_TRUE(database.addMaterialDirs(ids, {"/a/1.jpg", "/a/2.jpg", "/a/3.jpg"}, 3));
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    const std::vector<MaterialSql> records = all();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].file_dir, "/a/2.jpg");
    EXPECT_EQ(records[1].is_reference, 3);
    EXPECT_EQ(records[1].type, 1);
    EXPECT_EQ(records[1].color, 1);
    EXPECT_EQ(records[1].material_flag, 0);
    EXPECT_EQ(records[1].annotation_flag, 0);
    EXPECT_EQ(records[1].asset_id, "");
    // A reserved row has no shoot time yet; the stored NULL is read as kNoDateTime.
    EXPECT_EQ(records[1].shoot_time, Sqlink::kNoDateTime);
    // Rows up to 57 present: 58, 59, 60.
    int id = 0;
    // Three rows exist already and n runs from 4 to 57, adding 54 more, so the last id is 57 and
    // the next block must start at 58.
    for (int n = 4; n <= 57; ++n)
        ASSERT_TRUE(database.addMaterial(id, sample(n)));
    EXPECT_EQ(id, 57);
    ids.clear();
    ASSERT_TRUE(database.addMaterialDirs(ids, {"/b/1.jpg", "/b/2.jpg", "/b/3.jpg"}, 1));
    EXPECT_EQ(ids, (std::vector<int>{58, 59, 60}));
}

TEST_F(LibraryRows, HostileAndOddTextsComeBackExactly)
{
    // The texts cover single and already doubled quotes, a statement terminator followed by
    // another statement, placeholders as used by QString::arg, bytes outside ASCII, a long string,
    // and a path mixing slashes, backslashes and a quote. Any writer that pastes or reformats text
    // instead of passing it on unchanged alters at least one of them.
    const std::vector<std::string> texts = {"O'Brien", "a''b", "x'); DELETE FROM materials;--.jpg", "%1%2%3",
                                            "Grad\xC2\xB0", std::string(600, 'a'),
                                            "/home/\xE7\x94\xA8\xE6\x88\xB7/C:\\bilder\\a'b.jpg"};
    int id = 0;
    // Each text goes through every text-writing call in turn. The setters write the value that is
    // already there, so a setter that damages it is caught by its own failure or by the final
    // read.
    for (const std::string& text : texts) {
        // All rows share the shoot time of sample(1). The comparison by index further down
        // therefore relies on rows with equal times coming back in the order they were inserted.
        MaterialSql r = sample(1);
        r.file_name = text;
        r.file_dir = text;
        r.device_serial = text;
        ASSERT_TRUE(database.addMaterial(id, r));
        r.rowid = id;
        // addMaterial stored the asset id of the sample; the text reaches this column only through
        // updateMaterials.
        r.asset_id = text;
        ASSERT_TRUE(database.updateMaterials({r}));
        ASSERT_TRUE(database.setMaterialFileNames({id}, {text}));
        ASSERT_TRUE(database.setMaterialDirs({id}, {text}));
        ASSERT_TRUE(database.setMaterialFileName(id, text));
        ASSERT_TRUE(database.setMaterialDir(id, text));
        int collection = 0;
        ASSERT_TRUE(database.addCollection(collection, text + "x"));
        // The new name is the first argument and the current one the second. Both contain the odd
        // text, so the search for the old name is exercised as well as the write.
        ASSERT_TRUE(database.renameCollection(text, text + "x"));
        ASSERT_TRUE(database.insertMateExtendData(id, {MaterialExtendData{text, 0xFF00FF00u, 1, 2550, 0}}));
        ImageMatchParam d;
        d.scale_ver = id;
        ASSERT_TRUE(database.saveFusionMatchParam(ImageMatchParam(), text, d));
        ASSERT_TRUE(database.addDocumentProperty(
            DocumentProperty{QString::fromStdString(text) + QString::number(id), QString::fromStdString(text),
                             QString::fromStdString(text)}));
    }
    const std::vector<MaterialSql> records = all();
    ASSERT_EQ(records.size(), texts.size());
    std::vector<CollectionSql> collections;
    ASSERT_TRUE(database.getAllCollections(collections));
    std::vector<CustomFusionMatchParam> fusion;
    ASSERT_TRUE(database.getAllFusionMatchCustomParam(fusion));
    QList<DocumentProperty> properties;
    ASSERT_TRUE(database.getDocumentProperties(properties));
    ASSERT_EQ(collections.size(), texts.size());
    ASSERT_EQ(fusion.size(), texts.size());
    ASSERT_EQ(properties.size(), static_cast<int>(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(records[i].file_name, texts[i]);
        EXPECT_EQ(records[i].file_dir, texts[i]);
        EXPECT_EQ(records[i].device_serial, texts[i]);
        EXPECT_EQ(records[i].asset_id, texts[i]);
        EXPECT_EQ(collections[i].name, texts[i]);
        EXPECT_EQ(fusion[i].serial_number, texts[i]);
        EXPECT_EQ(properties[static_cast<int>(i)].key.toStdString(), texts[i]);
        EXPECT_EQ(properties[static_cast<int>(i)].value.toStdString(), texts[i]);
        std::vector<MaterialExtendData> rules;
        ASSERT_TRUE(database.getMaterialExtendData(rules, records[i].rowid));
        ASSERT_EQ(rules.size(), 1u);
        EXPECT_EQ(rules[0].rule_name, texts[i]);
        // 0xFF00FF00 is 4278255360, above the largest signed 32-bit value of 2147483647, so the
        // color must survive storage without being clamped or changed in sign handling.
        EXPECT_EQ(rules[0].rule_color, 0xFF00FF00u);
        EXPECT_EQ(rules[0].alarm_upper_threshold, 2550);
    }
    // One row per text in each table. A count other than 7 would mean that an embedded statement
    // ran or that a write was lost or doubled.
    EXPECT_EQ(query(QStringLiteral("SELECT (SELECT count(*) FROM materials), (SELECT count(*) FROM collections), "
                                   "(SELECT count(*) FROM material_extend_data), (SELECT count(*) FROM "
                                   "fusion_match_param), (SELECT count(*) FROM document_property)")),
              QStringLiteral("7|7|7|7|7\n"));
    // updateDocumentProperty addresses by guid, whatever the texts hold.
    DocumentProperty changed = properties[3];
    // Row 3 is the one made of placeholders, and its new value contains one again. Row 2, the text
    // with the embedded DELETE, is checked afterwards to show that the neighbour was left alone.
    changed.value = QStringLiteral("%3 new");
    ASSERT_TRUE(database.updateDocumentProperty(changed));
    properties.clear();
    ASSERT_TRUE(database.getDocumentProperties(properties));
    EXPECT_EQ(properties[3].value, QStringLiteral("%3 new"));
    EXPECT_EQ(properties[2].value.toStdString(), texts[2]);
}

TEST_F(LibraryRows, UpdateMaterialsWritesElevenColumnsButNotTheFolder)
{
    std::vector<int> ids;
    ASSERT_TRUE(database.addMaterialDirs(ids, {"/a/1.jpg", "/a/2.jpg", "/a/3.jpg"}, 3));
    // One record and several are both tried on the same three rows. The first round writes
    // sample(10) to row 1; the second writes sample(30) to sample(32) to rows 1 to 3.
    for (size_t count : {size_t(1), size_t(3)}) {
        std::vector<MaterialSql> records;
        for (size_t i = 0; i < count; ++i) {
            MaterialSql r = sample(static_cast<int>(10 * count + i));
            r.rowid = ids[i];
            records.push_back(r);
        }
        ASSERT_TRUE(database.updateMaterials(records));
        // Rows never given a shoot time (NULL) sort first.
        const std::vector<MaterialSql> read = all();
        ASSERT_EQ(read.size(), 3u);
        for (size_t i = 0; i < count; ++i) {
            // Skips the rows still without a shoot time. With count 1 the two untouched rows come
            // first and the updated one is read[2]; with count 3 the offset is 0.
            const MaterialSql& got = read[3 - count + i];
            const MaterialSql& want = records[i];
            EXPECT_EQ(got.rowid, want.rowid);
            EXPECT_EQ(got.file_name, want.file_name);
            // The sample carries a /pictures path, yet the row keeps the path it was reserved
            // with: updateMaterials doesn't write file_dir.
            EXPECT_EQ(got.file_dir, "/a/" + std::to_string(i + 1) + ".jpg");
            EXPECT_EQ(got.type, want.type);
            EXPECT_EQ(got.pixel_width, want.pixel_width);
            EXPECT_EQ(got.pixel_height, want.pixel_height);
            EXPECT_EQ(got.device_serial, want.device_serial);
            EXPECT_EQ(got.color, want.color);
            EXPECT_EQ(got.material_flag, want.material_flag);
            EXPECT_EQ(got.is_reference, want.is_reference);
            EXPECT_EQ(got.annotation_flag, want.annotation_flag);
            EXPECT_EQ(got.shoot_time, want.shoot_time);
            EXPECT_EQ(got.asset_id, want.asset_id);
        }
    }
    const QString before = query(QStringLiteral("SELECT * FROM materials"));
    // An UPDATE that matches no row is not an error in SQL. The call reports success, and it must
    // not insert the unknown row either. An empty list, in contrast, is reported as false.
    MaterialSql nowhere = sample(99);
    nowhere.rowid = 1000;
    EXPECT_TRUE(database.updateMaterials({nowhere}));
    EXPECT_EQ(query(QStringLiteral("SELECT * FROM materials")), before);
    EXPECT_FALSE(database.updateMaterials({}));
    // A second list shorter than the first is refused before anything runs.
    EXPECT_FALSE(database.updateMaterialsOneByOne({1, 2}, {sample(1)}));
    EXPECT_FALSE(database.setMaterialFileNames({1, 2}, {"x"}));
    EXPECT_EQ(query(QStringLiteral("SELECT * FROM materials")), before);
    // This variant takes the row id from the first list, not from the record, and does write
    // file_dir. sample(5) is earlier than sample(30) and sample(32) in the other rows, so row 2
    // moves to the front of all().
    ASSERT_TRUE(database.updateMaterialsOneByOne({2}, {sample(5)}));
    EXPECT_EQ(all()[0].file_dir, sample(5).file_dir); // the earliest shoot time now
    EXPECT_EQ(all()[0].rowid, 2);
}

// Each batch is interrupted by an injected failure, and the complete dump of the database must
// then equal the dump taken before. Comparing the dump rather than one table also catches
// leftovers in tables the call touches on the side.
TEST_F(LibraryRows, FailedBatchesChangeNothingAndLogTheirMessageOnce)
{
    std::vector<int> ids;
    ASSERT_TRUE(database.addMaterialDirs(ids, {"/a/1.jpg", "/a/2.jpg", "/a/3.jpg"}, 3));
    int collection = 0;
    ASSERT_TRUE(database.addCollection(collection, "c"));
    ASSERT_TRUE(database.addCollectionMaterials(collection, {1, 2}));
    ASSERT_TRUE(database.insertMateExtendData(1, {MaterialExtendData{"r1", 1, 1, 100, 0}}));
    const QString before = query(QStringLiteral(".dump"));
    qInstallMessageHandler(capture);
    const std::string dot = "[FAIL] commit failed.";
    const std::string bang = "commit failed!";
    // One row per batch call: what to run, which database operation is made to fail, and the
    // critical message expected. An empty message means that nothing critical may be logged.
    const struct
    {
        const char* name;
        std::function<bool()> call;
        Operation failing;
        std::string message;
    } rows[] = {
        {"deleteMaterials", [&] { return database.deleteMaterials({1, 2}); }, Operation::Exec, dot},
        {"addCollectionMaterials", [&] { return database.addCollectionMaterials(collection, {2, 3}); }, Operation::Exec, dot},
        {"deleteCollectionMaterials", [&] { return database.deleteCollectionMaterials(collection, {1, 2}); },
         Operation::Exec, dot},
        {"setMaterialFileNames", [&] { return database.setMaterialFileNames({1, 2}, {"x", "y"}); }, Operation::Exec, bang},
        {"setMaterialsColor", [&] { return database.setMaterialsColor({1, 2}, 5); }, Operation::Commit, bang},
        {"insertMateExtendData",
         [&] { return database.insertMateExtendData(2, {MaterialExtendData{"a", 1, 1, 1, 0}, MaterialExtendData{"b", 1, 1, 1, 0}}); },
         Operation::Exec, ""},
        {"updateMaterials",
         [&] {
             // The ids must be those of existing rows, so that without the injected failure both
             // updates would change data.
             MaterialSql a = sample(1), b = sample(2);
             a.rowid = 1;
             b.rowid = 2;
             return database.updateMaterials({a, b});
         },
         Operation::Exec, ""},
        {"updateMaterials commit",
         [&] {
             MaterialSql a = sample(1);
             a.rowid = 1;
             return database.updateMaterials({a});
         },
         Operation::Commit, bang},
        {"replaceMateExtendData",
         [&] { return database.replaceMateExtendData(1, {MaterialExtendData{"n1", 1, 1, 1, 0}, MaterialExtendData{"n2", 1, 1, 1, 0}}); },
         Operation::Exec, ""},
        {"addMaterialDirs", [&] { std::vector<int> none; return database.addMaterialDirs(none, {"/x", "/y"}, 1); },
         Operation::Exec, dot},
    };
    for (const auto& row : rows) {
        criticalMessages.clear();
        // The second call fails, not the first, so the batch is stopped after its first Exec has
        // gone through and there is something to undo.
        Sqlink::TestControl::failCall(row.failing, 2);
        // The commit cases need the first Commit to fail, as a batch that commits once never gets
        // to a second. The failure scheduled just above is dropped first.
        if (row.failing == Operation::Commit) {
            Sqlink::TestControl::reset();
            Sqlink::TestControl::failCall(Operation::Commit, 1);
        }
        EXPECT_FALSE(row.call()) << row.name;
        // Clears the injection straight after the call, so that a failure that was not used up
        // can't strike in the next row.
        Sqlink::TestControl::reset();
        EXPECT_EQ(query(QStringLiteral(".dump")), before) << row.name;
        // Comparing with a list of exactly one text checks the wording and also that the message
        // isn't logged twice.
        if (row.message.empty())
            EXPECT_TRUE(criticalMessages.empty()) << row.name;
        else
            EXPECT_EQ(criticalMessages, std::vector<std::string>{row.message}) << row.name;
    }
    // addMaterial: the insert fails, nothing is inserted.
    Sqlink::TestControl::failCall(Operation::Exec, 1, "INSERT INTO materials");
    int id = 0;
    EXPECT_FALSE(database.addMaterial(id, sample(1)));
    EXPECT_EQ(query(QStringLiteral(".dump")), before);
}

TEST_F(LibraryRows, CollectionsMembersAndReusedIds)
{
    std::vector<int> ids;
    ASSERT_TRUE(database.addMaterialDirs(ids, {"/a/1.jpg", "/a/2.jpg", "/a/3.jpg"}, 3));
    int first = 0, second = 0;
    ASSERT_TRUE(database.addCollection(first, "it's mine"));
    ASSERT_TRUE(database.addCollection(second, "other"));
    ASSERT_TRUE(database.addCollectionMaterial(first, 1));
    // Adding the same member again succeeds and stores a second membership; nothing merges the
    // two.
    ASSERT_TRUE(database.addCollectionMaterial(first, 1));
    ASSERT_TRUE(database.addCollectionMaterials(first, {2, 3}));
    ASSERT_TRUE(database.addCollectionMaterials(second, {3}));
    EXPECT_FALSE(database.addCollectionMaterials(second, {}));
    // Material 3 belongs to both collections. Deleting it must remove both memberships, leaving
    // the first collection with 1, 1, 2 and the second with none.
    ASSERT_TRUE(database.deleteMaterial(3));
    std::vector<CollectionSql> collections;
    ASSERT_TRUE(database.getAllCollections(collections));
    ASSERT_EQ(collections.size(), 2u);
    EXPECT_EQ(collections[0].name, "it's mine");
    // addCollection was given only a name, so type 5 and color 1 are what it fills in itself.
    EXPECT_EQ(collections[0].type, 5);
    EXPECT_EQ(collections[0].color, 1);
    EXPECT_NE(collections[0].create_time, Sqlink::kNoDateTime);
    // A multiset ignores the order of the members but keeps duplicates; a set would hide the
    // doubled 1.
    std::multiset<int> members(collections[0].materialIds.begin(), collections[0].materialIds.end());
    EXPECT_EQ(members, (std::multiset<int>{1, 1, 2}));
    EXPECT_TRUE(collections[1].materialIds.empty());
    EXPECT_EQ(query(QStringLiteral("SELECT count(*) FROM collection_materials WHERE materials_rowid = 3")),
              QStringLiteral("0\n"));
    int64_t created = 0;
    ASSERT_TRUE(database.getCollectionCreateTime(created, "it's mine"));
    EXPECT_EQ(created, collections[0].create_time);
    ASSERT_TRUE(database.deleteCollectionMaterial(first, 2));
    ASSERT_TRUE(database.renameCollection("renamed 'x'", "other"));
    // Deleting the collection with the highest id takes its members along: a new
    // collection that gets the freed id starts empty.
    ASSERT_TRUE(database.addCollectionMaterials(second, {1}));
    ASSERT_TRUE(database.deleteCollection("renamed 'x'"));
    int reused = 0;
    ASSERT_TRUE(database.addCollection(reused, "new"));
    EXPECT_EQ(reused, second);
    // The vector still holds the two entries of the earlier read. A size of 2 afterwards shows
    // that the call replaces the contents and doesn't append.
    ASSERT_TRUE(database.getAllCollections(collections));
    ASSERT_EQ(collections.size(), 2u);
    EXPECT_TRUE(collections[1].materialIds.empty());
    ASSERT_TRUE(database.clearCollectionMaterials(first));
    ASSERT_TRUE(database.getAllCollections(collections));
    EXPECT_TRUE(collections[0].materialIds.empty());
}

// An alignment row is identified by the camera serial together with the default parameters. Saving
// under the same pair overwrites the row; changing either part addresses another one.
TEST_F(LibraryRows, AlignmentRowsByCameraAndDefault)
{
    ImageMatchParam d;
    d.scale_ver = 10;
    d.scale_hor = 11;
    d.offset_ver = 12;
    d.offset_hor = 13;
    d.basic_ratio = 7;
    ImageMatchParam p;
    p.scale_ver = 1;
    ASSERT_TRUE(database.saveFusionMatchParam(p, "SN1", d));
    p.scale_ver = 2;
    p.offset_hor = -5;
    ASSERT_TRUE(database.saveFusionMatchParam(p, "SN1", d));
    EXPECT_EQ(query(QStringLiteral("SELECT count(*) FROM fusion_match_param")), QStringLiteral("1\n"));
    ImageMatchParam other = d;
    // Only one default differs, 99 instead of 13, and that is enough for a second row under the
    // same serial. The lookup with d must still find the values saved first, not a mixture.
    other.offset_hor = 99;
    ASSERT_TRUE(database.saveFusionMatchParam(p, "SN1", other));
    ImageMatchParam read;
    ASSERT_TRUE(database.getFusionMatchParam(read, "SN1", d));
    EXPECT_EQ(read.scale_ver, 2);
    EXPECT_EQ(read.offset_hor, -5);
    ImageMatchParam untouched;
    // 42 marks the output, so the check after the failed lookup shows that a miss returns false
    // and leaves the caller's values as they were.
    untouched.scale_ver = 42;
    EXPECT_FALSE(database.getFusionMatchParam(untouched, "SN2", d));
    EXPECT_EQ(untouched.scale_ver, 42);
    // This local hides the fixture's all() for the rest of the test.
    std::vector<CustomFusionMatchParam> all;
    ASSERT_TRUE(database.getAllFusionMatchCustomParam(all));
    ASSERT_EQ(all.size(), 2u);
    // The list doesn't carry the default ratio: it reads 0 here although the column holds 7, as
    // the direct query below confirms. The other defaults do come through.
    EXPECT_EQ(all[0].default_param.basic_ratio, 0);
    EXPECT_EQ(all[0].default_param.scale_hor, 11);
    EXPECT_EQ(all[0].param.offset_hor, -5);
    EXPECT_EQ(query(QStringLiteral("SELECT default_basic_ratio FROM fusion_match_param LIMIT 1")), QStringLiteral("7\n"));
}

TEST_F(LibraryRows, OddStoredValuesAreReadByTheGetterRules)
{
    // SQLite lets a column hold values of another type than declared. The typed records of the
    // database class can't express such values, so they are inserted over a separate connection,
    // which is closed before the class reads them.
    Sqlink::SqlDatabase direct;
    ASSERT_TRUE(direct.open(databasePath().toStdString(), true, ""));
    ASSERT_TRUE(direct.exec("INSERT INTO materials (file_name, type, pixel_width, shoot_time) VALUES "
                            "('a', 'text', 1099511627776, 'garbage')"));
    ASSERT_TRUE(direct.exec("INSERT INTO materials (file_name, file_dir, type, pixel_width, pixel_height, "
                            "device_serial, color, material_flag, is_reference, annotation_flag, shoot_time, "
                            "create_time, modify_time, asset_id) VALUES (NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                            "NULL, NULL, NULL, NULL, NULL, NULL, NULL)"));
    ASSERT_TRUE(direct.close());
    const std::vector<MaterialSql> records = all();
    ASSERT_EQ(records.size(), 2u);
    for (const MaterialSql& r : records) {
        // Text without a leading number and NULL both read as 0 in an integer field.
        EXPECT_EQ(r.type, 0);
        EXPECT_EQ(r.pixel_width, 0); // 2^40 wraps to 0
        EXPECT_EQ(r.shoot_time, Sqlink::kNoDateTime);
    }
    // NULL sorts before the text 'garbage', so this is the row in which every listed column is
    // NULL. A NULL text is read as an empty string.
    EXPECT_EQ(records[0].file_dir, "");
}

TEST_F(LibraryRows, ManyThreadsGetExactDisjointIds)
{
    constexpr int kThreads = 8;
    constexpr int kOperations = 500;
    // Worker threads only count their failures; the check itself is made on the main thread after
    // the join.
    std::atomic<int> failures{0};
    // Sized before the threads start, and each thread touches only its own element, so no lock is
    // needed. Growing the outer vector while they run would break that.
    std::vector<std::vector<int>> reserved(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop goes on changing t. Everything
        // else is captured by reference and stays alive until the joins below.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kOperations; ++i) {
                bool ok = true;
                switch (i % 6) {
                case 0: {
                    int id = 0;
                    // With fewer than 1000 operations per thread the numbers never overlap: thread
                    // 0 uses 0 to 498, thread 1 starts at 1000.
                    ok = database.addMaterial(id, sample(t * 1000 + i));
                    break;
                }
                case 1: {
                    std::vector<int> ids;
                    // The size is tested first, so the ids are only indexed when both are there.
                    // They must be neighbours even while other threads insert: a block can't be
                    // split by someone else's row.
                    ok = database.addMaterialDirs(ids, {"/t/a", "/t/b"}, 3) && ids.size() == 2 && ids[1] == ids[0] + 1;
                    reserved[t].insert(reserved[t].end(), ids.begin(), ids.end());
                    break;
                }
                case 2:
                    // Rows 1 to 3 exist by now, since each thread has added three rows in its
                    // first two steps and no step deletes materials. All threads write the same
                    // rows, which makes them compete.
                    ok = database.setMaterialsColor({1, 2, 3}, t);
                    break;
                case 3: {
                    std::vector<CustomFusionMatchParam> rows;
                    ok = database.getAllFusionMatchCustomParam(rows);
                    break;
                }
                case 4:
                    ok = database.insertMateExtendData(t + 1, {MaterialExtendData{"r", 1, 1, 1, 0}});
                    break;
                // Step 5 removes the rule rows that the same thread wrote in step 4; each thread
                // uses its own material id, t + 1.
                default:
                    ok = database.deleteMateExtendData(t + 1);
                }
                if (!ok)
                    ++failures;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    std::set<int> ids;
    size_t total = 0;
    for (const std::vector<int>& list : reserved) {
        total += list.size();
        ids.insert(list.begin(), list.end());
    }
    // A set drops duplicates, so equal sizes mean that no id was handed out twice.
    EXPECT_EQ(ids.size(), total);
    // Counts how often each step ran, rounding up. Remainder 0 occurs at 0, 6, up to 498, which is
    // 505 / 6 = 84 times; remainder 1 occurs at 1 up to 499, 504 / 6 = 84 times. That gives 8 * 84
    // = 672 single rows and 8 * 2 * 84 = 1344 reserved ones, 2016 in total. Changing the switch
    // means changing these formulas.
    const int adds = kThreads * ((kOperations + 5) / 6);
    const int dirRows = kThreads * 2 * ((kOperations + 4) / 6);
    EXPECT_EQ(static_cast<int>(all().size()), adds + dirRows);
    EXPECT_EQ(query(QStringLiteral("SELECT count(*) FROM materials WHERE file_dir = '/t/a' OR file_dir = '/t/b'")),
              QString::number(dirRows) + QLatin1Char('\n'));
}

// The rows of an import: reserved rows with their memberships, the commit that writes the
// final path with the flag, and the roll-back of a cancel, each all or nothing.
TEST_F(LibraryRows, ImportRowsAreWrittenAndTakenBackWhole)
{
    int collection = 0;
    ASSERT_TRUE(database.addCollection(collection, "trip"));
    struct Case
    {
        const char* name;
        int collectionId;
        const char* failing; // statement whose second row fails (null: none)
        // Expected contents of the two tables after the call, in the tool's output format. Empty
        // means that no row may remain.
        QString rows;
        QString members;
    };
    // Columns are row id, path, material_flag and is_reference. The flag 0 marks a row as
    // reserved; the 1 is the third argument of addMaterialDirs.
    const QString three = QStringLiteral("1|/s/1.jpg|0|1\n2|/s/2.jpg|0|1\n3|/s/3.jpg|0|1\n");
    const std::vector<Case> cases {
        {"no collection", 0, nullptr, three, QString()},
        {"into the collection", collection, nullptr, three, QStringLiteral("%1|1\n%1|2\n%1|3\n").arg(collection)},
        {"a membership fails", collection, "INSERT INTO collection_materials", QString(), QString()},
        {"a row fails", collection, "INSERT INTO materials", QString(), QString()},
    };
    for (const Case& c : cases) {
        std::vector<int> ids;
        // Only statements containing the given text count, and the second one fails. When a
        // membership fails, the material rows written by the same call have to disappear too.
        if (c.failing)
            Sqlink::TestControl::failCall(Operation::Exec, 2, c.failing);
        // failing is a pointer, so !c.failing is true exactly when no failure is injected. A
        // collection id of 0 stores the rows without memberships.
        EXPECT_EQ(database.addMaterialDirs(ids, {"/s/1.jpg", "/s/2.jpg", "/s/3.jpg"}, 1, c.collectionId), !c.failing)
            << c.name;
        Sqlink::TestControl::reset();
        EXPECT_EQ(query(QStringLiteral("SELECT rowid, file_dir, material_flag, is_reference FROM materials")).toStdString(),
                  c.rows.toStdString())
            << c.name;
        EXPECT_EQ(query(QStringLiteral("SELECT * FROM collection_materials")).toStdString(), c.members.toStdString())
            << c.name;
        if (!c.failing)
            EXPECT_EQ(ids, (std::vector<int>{1, 2, 3})) << c.name;
        // Back to the empty file for the next case (row ids start again at 1).
        for (const char* table : {"collection_materials", "materials", "sqlite_sequence"})
            sqliteTool(databasePath(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)), false);
    }
}

TEST_F(LibraryRows, ACommitWritesTheFinalPathWithTheFlagAndACancelKeepsCompleteRows)
{
    int collection = 0;
    ASSERT_TRUE(database.addCollection(collection, "trip"));
    std::vector<int> ids;
    ASSERT_TRUE(database.addMaterialDirs(ids, {"/s/1.jpg", "/s/2.jpg", "/s/3.jpg"}, 2, collection));
    // The samples bring material_flag 1, which is what turns a reserved row into a committed one.
    MaterialSql first = sample(1), second = sample(2);
    first.rowid = ids[0];
    first.file_dir = "/lib/1.jpg";
    second.rowid = ids[1];
    second.file_dir = "/lib/2.jpg";
    const QString reserved = query(QStringLiteral(".dump"));
    // A failing second row leaves both reserved.
    Sqlink::TestControl::failCall(Operation::Exec, 2, "UPDATE materials");
    EXPECT_FALSE(database.commitMaterials({first, second}));
    Sqlink::TestControl::reset();
    EXPECT_EQ(query(QStringLiteral(".dump")), reserved);
    EXPECT_FALSE(database.commitMaterials({}));
    // Unlike updateMaterials, this call writes file_dir together with the other columns. Row 3
    // isn't in the list and stays reserved, with flag 0 and its source path.
    ASSERT_TRUE(database.commitMaterials({first, second}));
    EXPECT_EQ(query(QStringLiteral("SELECT rowid, file_name, file_dir, material_flag, asset_id FROM materials")),
              QStringLiteral("1|IR_1.jpg|/lib/1.jpg|1|asset1\n2|IR_2.jpg|/lib/2.jpg|1|asset2\n3||/s/3.jpg|0|\n"));
    // The cancel: a failing delete changes nothing; then only the reserved row goes, with its
    // membership.
    const QString committed = query(QStringLiteral(".dump"));
    Sqlink::TestControl::failCall(Operation::Exec, 1, "DELETE FROM materials");
    EXPECT_FALSE(database.removeReservedMaterials(ids));
    Sqlink::TestControl::reset();
    EXPECT_EQ(query(QStringLiteral(".dump")), committed);
    EXPECT_FALSE(database.removeReservedMaterials({}));
    // All three ids are passed, but rows 1 and 2 carry flag 1 by now and are kept along with their
    // memberships. Only row 3 goes, so a cancel may hand over its full id list without sorting out
    // what is already committed.
    ASSERT_TRUE(database.removeReservedMaterials(ids));
    EXPECT_EQ(query(QStringLiteral("SELECT rowid, material_flag FROM materials")), QStringLiteral("1|1\n2|1\n"));
    EXPECT_EQ(query(QStringLiteral("SELECT * FROM collection_materials")),
              QStringLiteral("%1|1\n%1|2\n").arg(collection));
}
