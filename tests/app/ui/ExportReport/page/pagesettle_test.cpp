// A page shown on a scene settles: once its lines are laid out, the event loop comes back
// empty, whatever custom tables stand side by side in a line, and each table keeps its rows'
// height in its line.
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/reportpageclipboard.h"
#include "app/ui/ExportReport/document/reporttemplatepackage.h"
#include "app/ui/ExportReport/reportCell/customcellgrid.h"
#include "app/ui/ExportReport/reportCell/customtableitem.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "tests/app/ui/ExportReport/page/page_fixtures.h"
#include "tests/app/ui/ExportReport/page/page_work_fixtures.h"
#include "tests/support/gui/event_rounds.h"

#include <QFile>
#include <QGraphicsScene>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using namespace Tarvik;
using namespace PageTest;

using XmlDoc = std::unique_ptr<xmlDoc, XmlDocDeleter>;

QByteArray sourceTreeFile(const QString& relative)
{
    QFile file(QStringLiteral(CALIDREX_SOURCE_DIR "/") + relative);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<CustomTableItem*> customTablesOf(const ContentPageItemObj& page)
{
    QList<CustomTableItem*> tables;
    for (ReportCellItem* cell : page.cellsOfType(-1)) {
        if (CustomTableItem* table = toCustomTableItem(cell))
            tables << table;
    }
    return tables;
}

TEST(PageSettleTest, PagesOfTablesSideBySideSettleOnAScene)
{
    PageKinds kinds;
    const struct {
        const char* name;
        std::function<bool(ContentPageItemObj&)> build;
    } cases[] = {
        // The custom table button pressed twice, the second table given a second row.
        {"a 1-row and a 2-row table",
         [](ContentPageItemObj& page) { return PageWork::addCustomTables(page.lineAt(0), {1, 2}).size() == 2; }},
        // Two tables of one row whose texts differ in size: their heights differ by less than
        // a unit.
        {"two 1-row tables of unlike heights",
         [](ContentPageItemObj& page) {
             const QList<CustomTableItem*> tables = PageWork::addCustomTables(page.lineAt(0), {1, 1});
             if (tables.size() != 2)
                 return false;
             tables[1]->setCurrentTextSize(30);
             return true;
         }},
        // The 85 KB page of seven lines of six custom tables and two texts (a seed of the page
        // harness, found by its fuzzing).
        {"the 85 KB page of 42 tables",
         [](ContentPageItemObj& page) {
             const QByteArray xml = sourceTreeFile(QStringLiteral("fuzz/report_page_xml/seeds/many_tables_in_a_line.xml"));
             return xml.size() > 80000 && readPageXml(page, xml);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QGraphicsScene scene;
        auto* page = new ContentPageItemObj;
        scene.addItem(page);
        ASSERT_TRUE(c.build(*page));
        EXPECT_TRUE(EventRounds::deliverUntilQuiet());
        const QList<CustomTableItem*> tables = customTablesOf(*page);
        ASSERT_GE(tables.size(), 2);
        for (CustomTableItem* table : tables) {
            // The line gives each table its rows' height, which the table keeps.
            EXPECT_NEAR(table->geometry().height(), table->grid()->totalHeight(), 1e-6);
            EXPECT_NEAR(table->tableHeight(), table->grid()->totalHeight(), 1e-6);
        }
    }
}

// A cell set back to the geometry its line gave it leaves the line as it is: no layout
// request is posted, the line's cells keep their places.
TEST(PageSettleTest, ACellBackAtItsGeometryLeavesItsLineAlone)
{
    PageKinds kinds;
    QGraphicsScene scene;
    auto* page = new ContentPageItemObj;
    scene.addItem(page);
    const QList<CustomTableItem*> tables = PageWork::addCustomTables(page->lineAt(0), {1, 2});
    ASSERT_EQ(tables.size(), 2);
    ASSERT_TRUE(EventRounds::deliverUntilQuiet());
    const QRectF given = tables[1]->geometry();
    // The rectangle moved aside without its line knowing, then set back where the line put it.
    tables[1]->RectItemWithNodes::setRectInParent(given.translated(0, 7), false);
    tables[1]->setRectInParent(given, true);
    EventRounds::DeliveryCounter counter;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(counter.delivered, 0);
    EXPECT_EQ(tables[1]->rectInParent(), given);
    EXPECT_EQ(tables[1]->geometry(), given);
    EXPECT_TRUE(EventRounds::deliverUntilQuiet());
}

// The seeds of the page, template, line and clipboard harnesses: the page of a 1-row and a
// 2-row table side by side, and the 85 KB page as a template package's content.
TEST(PageSettleTest, WriteSeeds)
{
    if (qEnvironmentVariableIsEmpty("CALIDREX_WRITE_SEEDS"))
        GTEST_SKIP() << "CALIDREX_WRITE_SEEDS names no source tree";
    PageKinds kinds;
    ContentPageItemObj page;
    const QList<CustomTableItem*> tables = PageWork::addCustomTables(page.lineAt(0), {1, 2});
    ASSERT_EQ(tables.size(), 2);
    const QByteArray xml = pageXmlBytes(page);
    ASSERT_FALSE(xml.isEmpty());
    EXPECT_TRUE(writeHarnessSeed("report_page_xml", "two_tables_in_a_line.xml", xml));
    EXPECT_TRUE(writeHarnessSeed("art_template", "two_tables_in_a_line", xml));
    // The line harness reads the XML form of a line after an odd byte.
    const int rowStart = xml.indexOf("<Row>");
    const int rowEnd = xml.indexOf("</Row>");
    ASSERT_GE(rowStart, 0);
    ASSERT_GT(rowEnd, rowStart);
    EXPECT_TRUE(writeHarnessSeed("report_line", "two_tables_in_a_line.bin", "\x01" + xml.mid(rowStart, rowEnd + 6 - rowStart)));
    EXPECT_TRUE(writeHarnessSeed("report_clipboard", "two_tables.bin",
                    clipboardCellsPayload({tables[0], tables[1]})));
    const QByteArray manyTables = sourceTreeFile(QStringLiteral("fuzz/report_page_xml/seeds/many_tables_in_a_line.xml"));
    EXPECT_TRUE(writeHarnessSeed("art_template", "many_tables_in_a_line", manyTables));
    EXPECT_TRUE(writeHarnessSeed("art_template", "many_tables_in_a_line.art", PageWork::templatePackage(manyTables)));
}

} // namespace
