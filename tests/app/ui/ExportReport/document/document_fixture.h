// A report page with its lines in a report scene, for the tests of lines and pages: test
// cells of chosen unit widths placed in its lines, and the unit widths a line holds.
#pragma once

#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportscene.h"
#include "tests/app/ui/ExportReport/reportcell_fixtures.h"

#include <QList>

#include <memory>

namespace ReportDocumentTest {

// The kind of the plain test cells.
constexpr int kTestKind = 5;

struct PageInScene
{
    explicit PageInScene(int lines, std::unique_ptr<Tarvik::ReportPageItemObj> made = nullptr)
        : page(made ? std::move(made) : std::make_unique<Tarvik::ReportPageItemObj>())
    {
        for (int i = page->lineCount(); i < lines; ++i)
            page->appendLine();
        scene.setCurrentPage(page.get());
    }
    ~PageInScene() { scene.setCurrentPage(nullptr); }
    PageInScene(const PageInScene&) = delete;
    PageInScene& operator=(const PageInScene&) = delete;

    Tarvik::ReportLineItemObj* line(int index) const { return page->lineAt(index); }

    // A test cell of the width in units (4 units high) at the end of the line.
    ReportCellTest::TestCell* add(int lineIndex, int units, int heightUnits = 4)
    {
        auto* cell = new ReportCellTest::TestCell(kTestKind, units, heightUnits);
        page->lineAt(lineIndex)->insertCell(cell);
        return cell;
    }

    Tarvik::ReportScene scene;
    std::unique_ptr<Tarvik::ReportPageItemObj> page;
};

// The unit widths of the line's cells in layout order.
inline QList<int> unitWidths(const Tarvik::ReportLineItemObj* line)
{
    QList<int> widths;
    for (const Tarvik::ReportCellItem* cell : line->cellsOfType(-1))
        widths << cell->unitSize().width();
    return widths;
}

} // namespace ReportDocumentTest
