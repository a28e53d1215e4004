// A custom table's cells bound to a picture cell that shows an analysed generated picture: the
// rules' values and the file's facts come from the material the picture cell holds.
#include "tests/app/ui/ExportReport/picturecell/picturecell_fixtures.h"

#include "app/ui/ExportReport/reportCell/customcellgrid.h"
#include "app/ui/ExportReport/reportCell/customcellitem.h"
#include "app/ui/ExportReport/reportCell/customtableitem.h"

#include <gtest/gtest.h>

using namespace Tarvik;
using PictureCellTest::PageWithPicture;

namespace {

TEST(CustomTablePicture, BoundCellsShowTheAnalysedPicturesRulesAndFacts)
{
    PageWithPicture fixture;
    TakedMaterial* material = PictureCellTest::newPicture("/pictures/bound.jpg", true);
    auto* radiometric = dynamic_cast<IRTakedMaterial*>(material);
    // A line across the gradient and a small rectangle at its cool end.
    radiometric->addRule(analysistest::makeRule(3, RuleType_Line, {{0, 500}, {1000, 500}}));
    radiometric->addRule(analysistest::makeRule(4, RuleType_Rectangle, {{100, 100}, {300, 100}, {300, 300}, {100, 300}}));
    TakedMaterialAnalyzControl control(2);
    control.tempAnalyze(material);
    fixture.cell->setTakedMaterial(material);
    ASSERT_TRUE(fixture.cell->ensureAnalysed());
    const float lineMax = material->getRule(3)->getRuleResult().fMaxTemp;
    const float boxMin = material->getRule(4)->getRuleResult().fMinTemp;
    ASSERT_GT(lineMax - boxMin, 1.0f); // the picture is not uniform

    auto* table = new CustomTableItem(2, 2, 32, 1);
    ASSERT_TRUE(fixture.page->lineAt(1)->insertCell(table));
    const int indexes[2][2] = {{1001, 1009}, {201, 203}};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            CustomCellItem* cell = table->grid()->cellAt(r, c);
            cell->setRelevancyPropertyType(CustomCellItem::RadiometricProperty);
            cell->setRadioPropertyIndex(indexes[r][c]);
            cell->setLinkedCell(fixture.cell);
        }
    }
    fixture.cell->notifyLinkedCells();
    // A measured value is shown after a space, with one decimal and the unit's symbol.
    EXPECT_TRUE(table->grid()->cellAt(0, 0)->text().startsWith(QStringLiteral(" %1").arg(double(lineMax), 0, 'f', 1)))
        << table->grid()->cellAt(0, 0)->text().toStdString();
    EXPECT_TRUE(table->grid()->cellAt(0, 1)->text().startsWith(QStringLiteral(" %1").arg(double(boxMin), 0, 'f', 1)))
        << table->grid()->cellAt(0, 1)->text().toStdString();
    EXPECT_EQ(table->grid()->cellAt(1, 0)->text(), QStringLiteral("bound.jpg"));
    EXPECT_EQ(table->grid()->cellAt(1, 1)->text(),
              QStringLiteral("%1*%2").arg(PictureCellTest::kMatrixWidth).arg(PictureCellTest::kMatrixHeight));
}

} // namespace
