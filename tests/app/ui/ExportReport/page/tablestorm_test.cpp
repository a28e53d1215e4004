// A page of many custom tables side by side, read from a template: it reads back, and every
// table stands where it was written, with its rows.
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/reporttemplatepackage.h"
#include "app/ui/ExportReport/reportCell/customtableitem.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "tests/app/ui/ExportReport/page/page_fixtures.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Tarvik;
using namespace PageTest;

using XmlDoc = std::unique_ptr<xmlDoc, XmlDocDeleter>;

// Every cell as "line:index x,y wxh" in its line, and a table's rows.
QStringList placesOf(const ContentPageItemObj& page)
{
    QStringList places;
    for (int i = 0; i < page.lineCount(); ++i) {
        for (ReportCellItem* cell : page.lineAt(i)->cellsOfType(-1)) {
            const QRectF r = cell->geometry();
            QString text = QStringLiteral("%1:%2 %3,%4 %5x%6")
                               .arg(i)
                               .arg(cellOrdinalNum(cell))
                               .arg(r.x())
                               .arg(r.y())
                               .arg(r.width())
                               .arg(r.height());
            if (CustomTableItem* table = toCustomTableItem(cell))
                text += QStringLiteral(" rows %1").arg(table->rowCount());
            places << text;
        }
    }
    return places;
}

// Seven lines of six custom tables of one to three rows and two texts each: fifty-six cells
// that read back in the normal test run, laid out side by side as they were written.
TEST(TableStormTest, APageOfManyTablesInALineReadsBackLaidOut)
{
    PageKinds kinds;
    ContentPageItemObj source;
    constexpr int kLines = 7;
    constexpr int kTables = 6;
    for (int l = 0; l < kLines; ++l) {
        for (int k = 0; k < kTables; ++k)
            ASSERT_TRUE(source.lineAt(l)->insertCell(new CustomTableItem(1 + (k + l) % 3, 2, 8, 1)));
        ASSERT_TRUE(source.lineAt(l)->insertCell(textCell(8, QStringLiteral("Line %1").arg(l), 1, 32)));
        ASSERT_TRUE(source.lineAt(l)->insertCell(textCell(8, QStringLiteral("End"), 2, 32)));
    }
    const QByteArray xml = pageXmlBytes(source);
    ASSERT_FALSE(xml.isEmpty());

    XmlDoc doc(parseReportXml(xml, kReportContentXmlCap));
    ASSERT_TRUE(doc);
    ContentPageItemObj page;
    ReportTemplatePackage package;
    ASSERT_TRUE(page.fromXml(xmlDocGetRootElement(doc.get()), &package));
    const QStringList places = placesOf(page);
    ASSERT_EQ(places.size(), kLines * (kTables + 2));
    EXPECT_EQ(joined(places), joined(placesOf(source)));
    // Side by side from the left without overlap, each table's cell as high as its rows.
    for (int l = 0; l < kLines; ++l) {
        double right = 0;
        for (ReportCellItem* cell : page.lineAt(l)->cellsOfType(-1)) {
            EXPECT_GE(cell->geometry().x(), right);
            right = cell->geometry().right();
            if (CustomTableItem* table = toCustomTableItem(cell)) {
                EXPECT_GE(cell->geometry().height(), table->tableHeight());
                EXPECT_LT(cell->geometry().height(), table->tableHeight() + kCellUnitHeight);
            }
        }
    }
    EXPECT_TRUE(writeHarnessSeed("report_page_xml", "many_tables_in_a_line.xml", xml));
}

} // namespace
