// The document properties of the report's property model over a library database made from
// the built template in a temporary public folder: seeding, the tree and its filter, the
// look-ups and the storing of edited values.
#include "app/control/library/database/filemgmtdatabase.h"
#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "core/app/tserver.h"
#include "tests/app/control/library/library_fixture.h"

#include <gtest/gtest.h>

#include <QStandardItemModel>
#include <QTemporaryDir>

using namespace Tarvik;

namespace {

// The English display names of the eight system properties, in key order.
const QStringList kSystemNamesEnglish = {QStringLiteral("Customer"),  QStringLiteral("Address"),
                                         QStringLiteral("Date"),      QStringLiteral("Inspector"),
                                         QStringLiteral("E-mail"),    QStringLiteral("Website"),
                                         QStringLiteral("Telephone"), QStringLiteral("Mobile phone")};

// Counts from 1, while the name list and the model's rows count from 0: systemKey(3) is
// "System-Property3", its name is kSystemNamesEnglish.at(2), "Date".
QString systemKey(int n)
{
    return QStringLiteral("System-Property%1").arg(n);
}

} // namespace

// Gives each test its own open database but no model. The model decides in its constructor whether
// to seed the table, so a test first stores the rows it needs and then makes the model.
class DocumentProperties : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        LibraryFixture::usePublicRoot(root.path());
        database = new FileMgmtDatabase(applicationPointer());
        database->setObjectName(QStringLiteral("FileMgmtDatabase"));
        ASSERT_TRUE(database->openDatabase(LibraryFixture::templateFolder().toStdString(), "CollectionDatabase.db"));
    }
    // Deleted here and not left to the application object, so that no database is found by a later
    // test that needs none. If SetUp stopped early the pointer is null and delete does nothing.
    void TearDown() override { delete database; }

    // The table's rows as "guid|key|value" lines in rowid order.
    QString tableRows()
    {
        // Queries the file by its path and not through the model, so the tests compare what was
        // really stored. A seeded row reads "System-Property1|System-Property1|" with nothing
        // after the last bar.
        return LibraryFixture::sqliteTool(LibraryFixture::databasePath(),
                                          QStringLiteral("SELECT guid, key, value FROM document_property ORDER BY rowid;"));
    }
    static QString row(const QStandardItemModel* model, int r, int role = Qt::DisplayRole)
    {
        return model->index(r, 0).data(role).toString();
    }
    // Here r is the property's row and c the row of the leaf below it, not a column: 0 is the name
    // leaf and 1 the value leaf.
    static QString child(const QStandardItemModel* model, int r, int c, int role = Qt::DisplayRole)
    {
        return model->index(c, 0, model->index(r, 0)).data(role).toString();
    }

    QTemporaryDir root;
    FileMgmtDatabase* database = nullptr;
};

// Making the model is the only step that can fill the table here, so the rows compared next come
// from its constructor.
TEST_F(DocumentProperties, AnEmptyTableGainsTheEightSystemRowsShownByTheirNames)
{
    CustomCellPropertyModel model;
    QString expected;
    for (int n = 1; n <= 8; ++n)
        expected += systemKey(n) + QLatin1Char('|') + systemKey(n) + QStringLiteral("|\n");
    EXPECT_EQ(tableRows(), expected);

    const QStandardItemModel* tree = model.documentModel();
    ASSERT_EQ(tree->rowCount(), 8);
    ASSERT_EQ(model.documentProperties().size(), 8);
    for (int r = 0; r < 8; ++r) {
        const QString name = kSystemNamesEnglish.at(r);
        const QString key = systemKey(r + 1);
        EXPECT_EQ(row(tree, r), name);
        // The suffix "key" tells the name from the value. For r = 2 the property row and its name
        // leaf carry "System-Property3key", while the value leaf carries plain "System-Property3".
        EXPECT_EQ(row(tree, r, PropertyDataRole), key + QStringLiteral("key"));
        EXPECT_EQ(row(tree, r, PropertyLabelRole), name + QStringLiteral(" : "));
        EXPECT_EQ(child(tree, r, 0), name);
        EXPECT_EQ(child(tree, r, 0, PropertyDataRole), key + QStringLiteral("key"));
        EXPECT_EQ(child(tree, r, 1), QString());
        EXPECT_EQ(child(tree, r, 1, PropertyDataRole), key);
        EXPECT_EQ(model.documentProperties().at(r).guid, key);
        // In the model's list the key is the display name, although the table keeps the system
        // key. The guid is the same in both and is what look-ups rely on.
        EXPECT_EQ(model.documentProperties().at(r).key, name);
    }
    // The filter lists the property rows only, flat.
    const QAbstractItemModel* filter = model.documentFilterModel();
    ASSERT_EQ(filter->rowCount(), 8);
    // The name and value leaves exist in the source model but must not show through the filter.
    EXPECT_EQ(filter->rowCount(filter->index(0, 0)), 0);
    EXPECT_EQ(filter->index(4, 0).data().toString(), kSystemNamesEnglish.at(4));
}

// A single stored row is enough to stop seeding: the table is not topped up to eight rows, and the
// tree shows just what is stored.
TEST_F(DocumentProperties, ATableWithRowsIsNotSeededAndCustomKeysStayAsStored)
{
    ASSERT_TRUE(database->addDocumentProperty(DocumentProperty{systemKey(3), systemKey(3), QStringLiteral("2026-12-16")}));
    ASSERT_TRUE(database->addDocumentProperty(
        DocumentProperty{QStringLiteral("{6d2f0c1e}"), QStringLiteral("Project"), QStringLiteral("Bridge 7")}));
    const QString before = tableRows();
    CustomCellPropertyModel model;
    // Equality also proves that the display name "Date" was not written back over the stored
    // system key.
    EXPECT_EQ(tableRows(), before);
    const QStandardItemModel* tree = model.documentModel();
    ASSERT_EQ(tree->rowCount(), 2);
    EXPECT_EQ(row(tree, 0), QStringLiteral("Date"));
    EXPECT_EQ(row(tree, 0, PropertyLabelRole), QStringLiteral("Date : 2026-12-16"));
    EXPECT_EQ(row(tree, 1), QStringLiteral("Project"));
    EXPECT_EQ(row(tree, 1, PropertyLabelRole), QStringLiteral("Project : Bridge 7"));
    // A cell bound to the custom row's value finds it by its guid.
    EXPECT_EQ(model.getDocumentPropertyText(QStringLiteral("{6d2f0c1e}")), QStringLiteral("Bridge 7"));
}

// The look-up searches the given text for a known guid. If the text also holds "key" the answer is
// the name, otherwise the value: "System-Property2key" gives "Address" and "System-Property2"
// gives "Quay 4".
TEST_F(DocumentProperties, LookUpsFindThePropertyWhoseGuidTheTextHolds)
{
    ASSERT_TRUE(database->addDocumentProperty(DocumentProperty{systemKey(2), systemKey(2), QStringLiteral("Quay 4")}));
    ASSERT_TRUE(database->addDocumentProperty(DocumentProperty{systemKey(5), systemKey(5), QStringLiteral("qa@site.test")}));
    CustomCellPropertyModel model;
    EXPECT_EQ(model.getDocumentPropertyText(systemKey(2) + QStringLiteral("key")), QStringLiteral("Address"));
    EXPECT_EQ(model.getDocumentPropertyText(systemKey(2)), QStringLiteral("Quay 4"));
    EXPECT_EQ(model.getDocumentPropertyText(QStringLiteral("no guid here")), QString());
    EXPECT_EQ(model.getDocumentPropertyText(QStringLiteral("system-property2")), QString()); // case matters
    EXPECT_EQ(model.getDocumentPropertyLine(systemKey(5)), QStringLiteral("E-mail : qa@site.test"));
    // The suffix alone contains no guid, so it finds nothing.
    EXPECT_EQ(model.getDocumentPropertyLine(QStringLiteral("key")), QString());

    // The first argument is a row of the tree, not a property number. With two rows stored, row 1
    // is System-Property5.
    EXPECT_EQ(model.getPropertyData(1, 0).toString(), systemKey(5) + QStringLiteral("key"));
    EXPECT_EQ(model.getPropertyData(1, 1).toString(), systemKey(5));
    // Column 0 is the name and column 1 the value. Any other column, and rows past the end or
    // below zero, give an invalid QVariant instead of failing.
    EXPECT_FALSE(model.getPropertyData(1, 2).isValid());
    EXPECT_FALSE(model.getPropertyData(2, 0).isValid());
    EXPECT_FALSE(model.getPropertyData(-1, 0).isValid());

    // Only leaves match: the property row and its value item share the guid's data.
    QStandardItem* top = model.documentModel()->item(0, 0);
    EXPECT_EQ(findStandardItemByData(top, systemKey(2)), top->child(1, 0));
    // The top item carries the same data as its name leaf, but it has children and is passed over,
    // so the leaf is returned.
    EXPECT_EQ(findStandardItemByData(top, systemKey(2) + QStringLiteral("key")), top->child(0, 0));
    EXPECT_EQ(findStandardItemByData(top, QStringLiteral("none")), nullptr);
    EXPECT_EQ(findStandardItemByData(nullptr, systemKey(2)), nullptr);
    // Over the filter the hidden leaves are absent: the property row itself is found.
    const QModelIndex filtered = model.documentFilterModel()->index(0, 0);
    // In the filter the property row has no children and so counts as a leaf itself. The value's
    // data sits only on a hidden leaf, which is why the next search fails.
    EXPECT_EQ(findIndexByData(filtered, systemKey(2) + QStringLiteral("key")), filtered);
    EXPECT_FALSE(findIndexByData(filtered, systemKey(2)).isValid());
    const QModelIndex source = model.documentModel()->index(0, 0);
    EXPECT_EQ(findIndexByData(source, systemKey(2)), model.documentModel()->index(1, 0, source));
}

// An edit has to reach the list, the value leaf, the row's label and the table, and the signal
// must come once per call that changed a value, not once per value.
TEST_F(DocumentProperties, AnEditedValueIsShownStoredUnderItsSystemKeyAndAnnouncedOnce)
{
    CustomCellPropertyModel model;
    int announced = 0;
    QObject::connect(&model, &CustomCellPropertyModel::signalUpdateDocumentProperty, [&] { ++announced; });

    QList<DocumentProperty> edited = model.documentProperties();
    // Index 4 is System-Property5. The apostrophe would end a quoted string in SQL, so this value
    // shows whether the text is stored intact.
    edited[4].value = QStringLiteral("it's@site.test");
    model.modifyDocumentProperty(edited);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(model.documentProperties().at(4).value, QStringLiteral("it's@site.test"));
    const QStandardItemModel* tree = model.documentModel();
    EXPECT_EQ(child(tree, 4, 1), QStringLiteral("it's@site.test"));
    EXPECT_EQ(row(tree, 4, PropertyLabelRole), QStringLiteral("E-mail : it's@site.test"));
    EXPECT_EQ(model.getDocumentPropertyLine(systemKey(5)), QStringLiteral("E-mail : it's@site.test"));
    // The table row still has the system key in its key column, although the edited entry carried
    // "E-mail" as its key.
    EXPECT_TRUE(tableRows().contains(systemKey(5) + QStringLiteral("|") + systemKey(5) + QStringLiteral("|it's@site.test\n")))
        << tableRows().toStdString();

    // The stored text reads back as it was typed.
    CustomCellPropertyModel reread;
    // A second model has only the table to read from, so the value must have survived the round
    // trip.
    EXPECT_EQ(reread.getDocumentPropertyText(systemKey(5)), QStringLiteral("it's@site.test"));

    // A changed name alone is neither shown, stored nor announced; equal values are skipped.
    const QString rowsBefore = tableRows();
    QList<DocumentProperty> renamed = model.documentProperties();
    renamed[0].key = QStringLiteral("Client");
    model.modifyDocumentProperty(renamed);
    // An empty list touches no position, so nothing is stored and the count of announcements stays
    // at one.
    model.modifyDocumentProperty({});
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(row(tree, 0), QStringLiteral("Customer"));
    EXPECT_EQ(model.documentProperties().at(0).key, QStringLiteral("Customer"));
    EXPECT_EQ(tableRows(), rowsBefore);

    // Two values in one call: one announcement; positions beyond the model's list are ignored.
    QList<DocumentProperty> two = model.documentProperties();
    two[0].value = QStringLiteral("ACME");
    two[7].value = QStringLiteral("+1 555 0100");
    // This entry lands at index 8 while the model's list ends at index 7, so it has no counterpart
    // to update and is not added.
    two.append(DocumentProperty{QStringLiteral("{extra}"), QStringLiteral("Extra"), QStringLiteral("x")});
    model.modifyDocumentProperty(two);
    // The count goes from 1 to 2 although two values changed.
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(model.documentProperties().size(), 8);
    EXPECT_EQ(model.getDocumentPropertyLine(systemKey(8)), QStringLiteral("Mobile phone : +1 555 0100"));
    EXPECT_FALSE(tableRows().contains(QStringLiteral("{extra}")));
}

// A closed database is still found, so the model builds its eight rows, unlike the case with no
// database object, where the tree stays empty.
TEST_F(DocumentProperties, AClosedDatabaseGetsTheRowsInMemoryOnlyAndStoresNothing)
{
    // Closed before the model is made, so that seeding already meets the closed database.
    ASSERT_TRUE(database->close());
    CustomCellPropertyModel model;
    ASSERT_EQ(model.documentModel()->rowCount(), 8);
    EXPECT_EQ(row(model.documentModel(), 6), QStringLiteral("Telephone"));
    int announced = 0;
    QObject::connect(&model, &CustomCellPropertyModel::signalUpdateDocumentProperty, [&] { ++announced; });
    QList<DocumentProperty> edited = model.documentProperties();
    edited[6].value = QStringLiteral("555 0199");
    model.modifyDocumentProperty(edited);
    // Listeners are told about the change even though it could not be stored, because the shown
    // value did change.
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(model.getDocumentPropertyText(systemKey(7)), QStringLiteral("555 0199"));
    // Neither the seeded rows nor the edit reached the file.
    EXPECT_EQ(tableRows(), QString());
}

TEST_F(DocumentProperties, ATextUnitBoundToAPropertyShowsItsLineFromTheEditorsModel)
{
    ASSERT_TRUE(database->addDocumentProperty(DocumentProperty{systemKey(3), systemKey(3), QStringLiteral("2026-12-16")}));
    CustomCellPropertyModel model;
    TextUnitItemV2 unit(30, 3, 1);
    unit.setRelevancyPropertyType(1);
    // The unit is bound by the plain guid, yet it shows the whole line "Date : 2026-12-16", where
    // a table cell with the same key shows only the value.
    unit.setDocumentProperty(systemKey(3));
    unit.refreshDocumentProperty(); // no editor: nothing happens
    EXPECT_EQ(unit.text(), QString());
    ReportCellHooks::registerPropertyModel([&model] { return &model; });
    unit.refreshDocumentProperty();
    EXPECT_EQ(unit.text(), QStringLiteral("Date : 2026-12-16"));
    QList<DocumentProperty> edited = model.documentProperties();
    // Index 0 is the date because it is the only row in the table.
    edited[0].value = QStringLiteral("2026-12-17");
    model.modifyDocumentProperty(edited);
    unit.refreshDocumentProperty();
    EXPECT_EQ(unit.text(), QStringLiteral("Date : 2026-12-17"));
    // A free text is not rewritten.
    unit.setRelevancyPropertyType(0);
    unit.setText(QStringLiteral("mine"));
    // The unit still holds the date's key, so type 0 alone keeps the text from being replaced.
    unit.refreshDocumentProperty();
    EXPECT_EQ(unit.text(), QStringLiteral("mine"));
    // The registered function refers to the local model and must be gone before this scope ends.
    ReportCellHooks::unregisterPropertyModel();
}

// Uses no fixture on purpose of its checks: document properties depend on a database object, while
// the picture tree must be complete without one.
TEST(DocumentPropertiesWithoutDatabase, EveryOperationAnswersEmptyAndThePictureTreeStillExists)
{
    // A database left by another test would give the model rows and make every check below
    // meaningless, so the test stops here.
    ASSERT_EQ(findFileMgmtDatabase(), nullptr);
    CustomCellPropertyModel model;
    EXPECT_TRUE(model.documentProperties().isEmpty());
    EXPECT_EQ(model.documentModel()->rowCount(), 0);
    EXPECT_EQ(model.documentFilterModel()->rowCount(), 0);
    EXPECT_EQ(model.getDocumentPropertyText(QStringLiteral("System-Property1")), QString());
    EXPECT_EQ(model.getDocumentPropertyLine(QStringLiteral("System-Property1")), QString());
    EXPECT_FALSE(model.getPropertyData(0, 0).isValid());
    int announced = 0;
    QObject::connect(&model, &CustomCellPropertyModel::signalUpdateDocumentProperty, [&] { ++announced; });
    // The model's list is empty, so the entry at position 0 matches nothing and no signal is sent.
    model.modifyDocumentProperty({DocumentProperty{QStringLiteral("System-Property1"), QString(), QStringLiteral("v")}});
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(model.pictureModel()->rowCount(), 6);
    EXPECT_EQ(model.pictureFilterModel()->rowCount(), 6);
    EXPECT_EQ(model.getPropertyName(1), QStringLiteral("Emissivity"));
}
