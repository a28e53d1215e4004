// The cell factory: the type-name table, refused kinds, the registry and the placing of a new
// cell in its line.
#include "tests/app/ui/ExportReport/reportcell_fixtures.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Tarvik;
using ReportCellTest::ScopedKinds;

namespace {

TEST(ReportCellFactory, TypeNamesMapToTheirKinds)
{
    // Kind 0 stands for an unknown name. The last eight rows show that the match is exact: a
    // change of case, a space at either end, a missing or an extra letter all give 0.
    // "textAnnoationCell" is the spelling that maps to 29, so correcting it here or in the table
    // would break the lookup.
    const struct {
        const char* name;
        int kind;
    } rows[] = {
        {"radiometricCell", 3},    {"pictureCell", 25},      {"instrumentInfoCell", 33}, {"deviceInfoCell", 24},
        {"tempResultCell", 17},    {"globalMeasureCell", 32}, {"expertMeasureCell", 31}, {"textAnnoationCell", 29},
        {"noteCell", 26},          {"noteElectricCell", 41}, {"pictureInfoCell", 36},   {"logoCell", 9},
        {"curveChartCell", 13},    {"histogramChartCell", 7}, {"customTableCell", 38},   {"biologyInfoCell", 30},
        {"areaResultCell", 34},    {"tempDiffCell", 35},     {"textUnitCell", 37},      {"signatureCell", 28},
        {"RadiometricCell", 0},    {" logoCell", 0},         {"logoCell ", 0},          {"", 0},
        {"baseCell", 0},           {"textAnnotationCell", 0}, {"logoCel", 0},           {"logoCells", 0},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(cellKindFromTypeName(std::string(row.name)), row.kind) << row.name;
        EXPECT_EQ(cellKindFromTypeName(QByteArray(row.name)), row.kind) << row.name;
    }
    // A NUL inside the name is part of it.
    EXPECT_EQ(cellKindFromTypeName(std::string("logoCell\0x", 10)), 0);
}

TEST(ReportCellFactory, KindsWithoutACellMakeNothing)
{
    // With the program's own kinds registered, a null cell below comes from the number itself and
    // not from an empty registry.
    registerReportCells();
    ScopedKinds kinds;
    for (int kind : {0, 1, 2, 4, 10, 19, 20, 39, 40, 42, -3})
        EXPECT_FALSE(kinds.add(kind, 4, 4, "noteCell")) << kind;
    for (int kind : {0, 2, 4, 20, 39, 40, 42, 1000})
        EXPECT_EQ(createFreeReportCell(kind), nullptr) << kind;
    ContentPageItemObj page;
    for (int kind : {2, 20, 39, 40, 42})
        createReportCell(page.lineAt(0), kind);
    // createReportCell returns nothing, so the line's item count is what shows that no cell was
    // made.
    EXPECT_EQ(page.lineAt(0)->itemCount(), 0);
}

TEST(ReportCellFactory, ARegisteredKindLandsAtTheLineEndWithItsPanelOnThePage)
{
    // Declared before the page, so the kinds are taken back only after the page has been
    // destroyed.
    ScopedKinds kinds;
    ASSERT_TRUE(kinds.add(26, 8, 4, "noteCell"));
    ASSERT_TRUE(kinds.add(24, 16, 4, "deviceInfoCell"));
    ContentPageItemObj page;
    createReportCell(page.lineAt(1), 26);
    createReportCell(page.lineAt(1), 24);
    // The argument -1 asks for cells of any kind, in line order.
    const QList<ReportCellItem*> cells = page.lineAt(1)->cellsOfType(-1);
    ASSERT_EQ(cells.size(), 2);
    EXPECT_EQ(cells.at(0)->cellKind(), 26);
    EXPECT_EQ(cells.at(1)->cellKind(), 24);
    EXPECT_EQ(cells.at(1)->ordinalNum(), 1);
    EXPECT_EQ(cells.at(1)->lineNum(), 1);
    ASSERT_NE(cells.at(1)->configUI(), nullptr);
    EXPECT_EQ(cells.at(1)->configUI()->page, &page);
    // After the first cell and the line's spacing of 16.
    EXPECT_EQ(cells.at(1)->rectInParent().x(), 8 * 26 + 16);

    // A free cell belongs to the caller and has neither a parent nor a page, though its panel
    // already exists.
    std::unique_ptr<ReportCellItem> free(createFreeReportCell(24));
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->configUI()->page, nullptr);
    EXPECT_EQ(free->parentItem(), nullptr);
}

TEST(ReportCellFactory, ALineWithoutPageLogsAndMakesNothing)
{
    ScopedKinds kinds;
    ASSERT_TRUE(kinds.add(26, 8, 4, "noteCell"));
    ReportLineItemObj line(0, nullptr);
    ReportCellTest::WarningLog log;
    createReportCell(&line, 26);
    EXPECT_EQ(line.itemCount(), 0);
    // The text is compared whole, including its leading space, and must be the only warning so
    // far.
    EXPECT_EQ(log.messages(), QStringList{QStringLiteral(" pPageObj is nullptr")});
    // A null line must add exactly one more warning to the same log.
    createReportCell(nullptr, 26);
    EXPECT_EQ(log.messages().size(), 2);
}

} // namespace
