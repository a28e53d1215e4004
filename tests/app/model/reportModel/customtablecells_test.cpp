// The custom table's cells bound to document properties over a library database made from the
// built template in a temporary public folder: the values they show after a refresh, an
// unknown key, and a refresh without the report editor's model; the cover page's table, whose
// cells live in the user's settings.
#include "app/control/library/database/filemgmtdatabase.h"
#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/configUI/panels/customtableconfigui.h"
#include "app/ui/ExportReport/reportCell/coverpagetableitem.h"
#include "app/ui/ExportReport/reportCell/customcellgrid.h"
#include "app/ui/ExportReport/reportCell/customtableitem.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "core/app/tserver.h"
#include "core/settings/userrecord.h"
#include "tests/app/control/library/library_fixture.h"
#include "tests/core/core_test_environment.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include <memory>

using namespace Tarvik;

// All four cells start with the text "before", so any other text proves that a refresh wrote the
// cell. A rewrite needs three things at once: a registered model, relevancy type 1 and a key the
// model holds.
TEST(CustomTablePropertyCells, ARefreshShowsTheValuesOfTheKeysTheModelHolds)
{
    // Declared ahead of the database and therefore destroyed after it, so the folder is removed
    // only once the database object is gone.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    LibraryFixture::usePublicRoot(root.path());
    FileMgmtDatabase database(applicationPointer());
    // The model below gets no database argument and has to find this one itself, so parent and
    // name are set before the model is made.
    database.setObjectName(QStringLiteral("FileMgmtDatabase"));
    ASSERT_TRUE(database.openDatabase(LibraryFixture::templateFolder().toStdString(), "CollectionDatabase.db"));
    const QString dateKey = QStringLiteral("System-Property3");
    const QString placeKey = QStringLiteral("System-Property2");
    ASSERT_TRUE(database.addDocumentProperty(DocumentProperty{dateKey, dateKey, QStringLiteral("2026-12-16")}));
    ASSERT_TRUE(database.addDocumentProperty(DocumentProperty{placeKey, placeKey, QStringLiteral("Quay 4")}));
    // Made after the two rows are stored, because the model reads the table when it is
    // constructed. An empty table would be seeded with system rows that have no values.
    CustomCellPropertyModel model;

    CustomTableItem table(2, 2, 32, 1);
    // One cell and what it is bound to. Type 1 makes the text follow the property with that key;
    // type 0 leaves the text to the user.
    struct Bound {
        int row;
        int column;
        int type;
        QString key;
    };
    // Covers both reasons for leaving a cell alone: (1,0) is bound but its key matches no
    // property, while (1,1) has a valid key but type 0.
    const Bound bindings[] = {
        {0, 0, 1, dateKey},
        {0, 1, 1, placeKey},
        {1, 0, 1, QStringLiteral("No-Such-Key")},
        {1, 1, 0, dateKey},   // free text: not rewritten
    };
    for (const Bound& bound : bindings) {
        table.setCellData(bound.row, bound.column, QStringLiteral("before"), CustomCellGrid::TextRole);
        table.setCellData(bound.row, bound.column, bound.type, CustomCellGrid::RelevancyTypeRole);
        table.setCellData(bound.row, bound.column, bound.key, CustomCellGrid::DocumentKeyRole);
    }
    // Without the editor's model nothing happens.
    table.refreshPropertyCells();
    // An absent model must not blank a bound cell; the old text has to survive.
    EXPECT_EQ(table.cellData(0, 0, CustomCellGrid::TextRole).toString(), QStringLiteral("before"));

    // The hook keeps a function that refers to the local model, so it has to be unregistered
    // before the model goes out of scope.
    ReportCellHooks::registerPropertyModel([&model] { return &model; });
    table.refreshPropertyCells();
    EXPECT_EQ(table.cellData(0, 0, CustomCellGrid::TextRole).toString(), QStringLiteral("2026-12-16"));
    EXPECT_EQ(table.cellData(0, 1, CustomCellGrid::TextRole).toString(), QStringLiteral("Quay 4"));
    // The model answers an unknown key with an empty string, yet the cell keeps its old text
    // instead of being emptied.
    EXPECT_EQ(table.cellData(1, 0, CustomCellGrid::TextRole).toString(), QStringLiteral("before"));
    EXPECT_EQ(table.cellData(1, 1, CustomCellGrid::TextRole).toString(), QStringLiteral("before"));
    // An edited value reaches the cell at the next refresh.
    QList<DocumentProperty> edited = model.documentProperties();
    // The list is a copy, so these changes reach the model only through modifyDocumentProperty.
    // The whole list goes back because entries are matched by position.
    for (DocumentProperty& property : edited) {
        if (property.guid == dateKey)
            property.value = QStringLiteral("2026-12-17");
    }
    model.modifyDocumentProperty(edited);
    table.refreshPropertyCells();
    EXPECT_EQ(table.cellData(0, 0, CustomCellGrid::TextRole).toString(), QStringLiteral("2026-12-17"));
    ReportCellHooks::unregisterPropertyModel();
    EXPECT_TRUE(database.close());
}

namespace {

// Temporary settings and a library database with the first four system properties filled.
class CoverTable : public CoreSettingsTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs before the settings path is asked for. The file is then emptied,
        // since cover table cells left from another run would come back in place of the defaults.
        CoreSettingsTest::SetUp();
        QSettings(BaseRecord::filePath(), QSettings::IniFormat).clear();
        ASSERT_TRUE(root.isValid());
        LibraryFixture::usePublicRoot(root.path());
        database = std::make_unique<FileMgmtDatabase>(applicationPointer());
        database->setObjectName(QStringLiteral("FileMgmtDatabase"));
        ASSERT_TRUE(database->openDatabase(LibraryFixture::templateFolder().toStdString(), "CollectionDatabase.db"));
        // Four stored rows are enough to stop the model from seeding, so it holds just these. For
        // n = 2 the key is "System-Property2" and the value is "value 2".
        for (int n = 1; n <= 4; ++n) {
            const QString key = QStringLiteral("System-Property%1").arg(n);
            ASSERT_TRUE(database->addDocumentProperty(DocumentProperty{key, key, QStringLiteral("value %1").arg(n)}));
        }
    }
    void TearDown() override
    {
        // The test's model is a local of the test body and already destroyed here, so the function
        // that refers to it is dropped first.
        ReportCellHooks::unregisterPropertyModel();
        // TearDown also runs when an assertion ends SetUp early, and then the pointer may still be
        // null.
        if (database)
            database->close();
        // The database goes before the base class cleans up and before the temporary folder is
        // removed with the fixture.
        database.reset();
        CoreSettingsTest::TearDown();
    }
    QTemporaryDir root;
    std::unique_ptr<FileMgmtDatabase> database;
};

} // namespace

// Follows the user's cells through five table objects that share nothing but the settings file and
// the registered model. What a later table shows must therefore have come from one of those two.
TEST_F(CoverTable, DefaultsNameAndShowTheFirstFourPropertiesAndTheUsersCellsComeBack)
{
    CustomCellPropertyModel model;
    {
        // Made while no editor is there: the cells stay empty and nothing is stored.
        CoverPageTableItem orphan;
        EXPECT_EQ(orphan.cellData(0, 0, CustomCellGrid::TextRole).toString(), QString());
    }
    // Checked after the orphan is destroyed, so a write from its destructor would be noticed too.
    EXPECT_TRUE(QSettings(BaseRecord::filePath(), QSettings::IniFormat).allKeys().isEmpty());

    ReportCellHooks::registerPropertyModel([&model] { return &model; });
    {
        CoverPageTableItem table;
        EXPECT_EQ(table.type(), 65811);
        EXPECT_TRUE(table.isTypeOf(CustomTableTypeId));
        EXPECT_FALSE(table.isTitleVisible());
        EXPECT_NE(qobject_cast<CoverPageTableConfigUI*>(table.configUI()), nullptr);
        EXPECT_EQ(table.unitSize().width(), 64);
        ASSERT_EQ(table.rowCount(), 4);
        ASSERT_EQ(table.columnCount(), 2);
        for (int r = 0; r < 4; ++r) {
            const QString key = QStringLiteral("System-Property%1").arg(r + 1);
            // Column 0 is bound to the property's name and column 1 to its value. In row 0 the
            // name key is "System-Property1key" and the value key "System-Property1", which shows
            // "value 1".
            EXPECT_EQ(table.cellData(r, 0, CustomCellGrid::TextRole).toString(),
                      model.getDocumentPropertyText(model.getPropertyData(r, 0).toString()));
            // Without this check the comparison above would also pass if both sides were empty.
            EXPECT_FALSE(table.cellData(r, 0, CustomCellGrid::TextRole).toString().isEmpty());
            EXPECT_EQ(table.cellData(r, 1, CustomCellGrid::TextRole).toString(), QStringLiteral("value %1").arg(r + 1));
            EXPECT_EQ(table.cellData(r, 0, CustomCellGrid::AlignmentRole).toInt(), 2);
            EXPECT_EQ(table.cellData(r, 1, CustomCellGrid::AlignmentRole).toInt(), 1);
            for (int c = 0; c < 2; ++c)
                EXPECT_EQ(table.cellData(r, c, CustomCellGrid::RelevancyTypeRole).toInt(), 1) << r << c;
            EXPECT_EQ(table.cellData(r, 1, CustomCellGrid::DocumentKeyRole).toString(), key);
        }
        // The user makes one cell free text.
        table.setCellData(2, 1, 0, CustomCellGrid::RelevancyTypeRole);
        table.setCellData(2, 1, QStringLiteral("typed by hand"), CustomCellGrid::TextRole);
        // A bound cell's stored text is not what comes back: the property's current value is.
        table.setCellData(1, 1, QStringLiteral("stale"), CustomCellGrid::TextRole);
    }
    // The block above has ended, so the first table is gone and its edits can arrive only through
    // the settings.
    CoverPageTableItem next;
    EXPECT_EQ(next.cellData(2, 1, CustomCellGrid::RelevancyTypeRole).toInt(), 0);
    EXPECT_EQ(next.cellData(2, 1, CustomCellGrid::TextRole).toString(), QStringLiteral("typed by hand"));
    EXPECT_EQ(next.cellData(1, 1, CustomCellGrid::TextRole).toString(), QStringLiteral("value 2"));
    // An untouched cell is still bound, so freeing one cell did not change the others.
    EXPECT_EQ(next.cellData(3, 1, CustomCellGrid::RelevancyTypeRole).toInt(), 1);

    // A table made without the model later leaves what is stored.
    ReportCellHooks::unregisterPropertyModel();
    { CoverPageTableItem orphan; }
    ReportCellHooks::registerPropertyModel([&model] { return &model; });
    CoverPageTableItem again;
    // Had the table without a model stored its empty cells, the typed text would be lost here.
    EXPECT_EQ(again.cellData(2, 1, CustomCellGrid::TextRole).toString(), QStringLiteral("typed by hand"));
}
