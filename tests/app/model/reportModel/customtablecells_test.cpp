// The custom table's cells bound to document properties over a library database made from the
// built template in a temporary public folder: the values they show after a refresh, an
// unknown key, and a refresh without the report editor's model.
#include "app/control/library/database/filemgmtdatabase.h"
#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/reportCell/customcellgrid.h"
#include "app/ui/ExportReport/reportCell/customtableitem.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "core/app/tserver.h"
#include "tests/app/control/library/library_fixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace Tarvik;

TEST(CustomTablePropertyCells, ARefreshShowsTheValuesOfTheKeysTheModelHolds)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    LibraryFixture::usePublicRoot(root.path());
    FileMgmtDatabase database(applicationPointer());
    database.setObjectName(QStringLiteral("FileMgmtDatabase"));
    ASSERT_TRUE(database.openDatabase(LibraryFixture::templateFolder().toStdString(), "CollectionDatabase.db"));
    const QString dateKey = QStringLiteral("System-Property3");
    const QString placeKey = QStringLiteral("System-Property2");
    ASSERT_TRUE(database.addDocumentProperty(DocumentProperty{dateKey, dateKey, QStringLiteral("2026-12-16")}));
    ASSERT_TRUE(database.addDocumentProperty(DocumentProperty{placeKey, placeKey, QStringLiteral("Quay 4")}));
    CustomCellPropertyModel model;

    CustomTableItem table(2, 2, 32, 1);
    struct Bound {
        int row;
        int column;
        int type;
        QString key;
    };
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
    EXPECT_EQ(table.cellData(0, 0, CustomCellGrid::TextRole).toString(), QStringLiteral("before"));

    ReportCellHooks::registerPropertyModel([&model] { return &model; });
    table.refreshPropertyCells();
    EXPECT_EQ(table.cellData(0, 0, CustomCellGrid::TextRole).toString(), QStringLiteral("2026-12-16"));
    EXPECT_EQ(table.cellData(0, 1, CustomCellGrid::TextRole).toString(), QStringLiteral("Quay 4"));
    EXPECT_EQ(table.cellData(1, 0, CustomCellGrid::TextRole).toString(), QStringLiteral("before"));
    EXPECT_EQ(table.cellData(1, 1, CustomCellGrid::TextRole).toString(), QStringLiteral("before"));
    // An edited value reaches the cell at the next refresh.
    QList<DocumentProperty> edited = model.documentProperties();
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
