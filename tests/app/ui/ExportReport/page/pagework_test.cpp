// The work one page read may cause is bounded: a template whose page makes more cells, builds
// more table rows or reads more cell payloads than a page may is refused (the editor then
// says the template cannot be read), and a signature payload that comes round many times is
// applied once, from its last round.
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/reporttemplatepackage.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportCell/reportpagebody.h"
#include "app/ui/ExportReport/reportCell/signatureitem.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "app/ui/ExportReport/reportCell/tableunititem.h"
#include "tests/app/ui/ExportReport/page/page_fixtures.h"
#include "tests/app/ui/ExportReport/page/page_work_fixtures.h"
#include "tests/app/ui/ExportReport/reportcell_fixtures.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Tarvik;
using namespace PageTest;

using XmlDoc = std::unique_ptr<xmlDoc, XmlDocDeleter>;

bool readWorkStream(ContentPageItemObj& page, const QByteArray& bytes)
{
    QDataStream in(bytes);
    return page.readFromStream(in);
}

// A page stream of `cells` signature tables of one row in one line each, 512 lines at most.
QByteArray signatureKinds(int cells)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    prepareReportStream(out);
    out << qint32(11) << QStringLiteral("alignLeft");
    for (int line = 0; line < kMaxPageLines && cells > 0; ++line) {
        out << qint32(line);
        const int inLine = line + 1 < kMaxPageLines ? 1 : cells;
        for (int c = 0; c < inLine; ++c, --cells)
            out << qint32(SignatureCellKind);
        out << kKindsEnd;
    }
    out << kAllKindsEnd << kPageEnd;
    return bytes;
}

int tableRowsOf(const ContentPageItemObj& page)
{
    int rows = 0;
    for (ReportCellItem* cell : page.cellsOfType(-1)) {
        if (auto* table = graphicsItemCast<TableUnitItem>(cell))
            rows += table->rowCount();
    }
    return rows;
}

TEST(PageWorkTest, PagesPastTheWorkOfAPageAreRefused)
{
    PageKinds kinds;
    constexpr int kRows = TableUnitItem::kMaxTableRows;
    const struct {
        const char* name;
        QByteArray xml;
        QByteArray stream;
        bool read;
        const char* refusal; // the warning of a refused page
    } cases[] = {
        // 512 lines of 10 signature tables asking for 127 rows each (22.7 KB as a package).
        {"512 x 10 signatures of 127 rows", PageWork::signatureGridXml(512, 10, kRows), {}, false, "cells"},
        // The cells of a page at the limit, and one past it.
        {"512 signatures", PageWork::signatureGridXml(512, 1, 1), {}, true, nullptr},
        {"513 signatures", PageWork::signatureGridXml(512, 1, 1).replace("</Row></Page>", "<Cell><type>signatureCell</type></Cell></Row></Page>"), {}, false, "cells"},
        // Rows: 8 tables of 127 rows are within a page's rows, 9 are not.
        {"8 signatures of 127 rows", PageWork::signatureGridXml(1, 8, kRows), {}, true, nullptr},
        {"9 signatures of 127 rows", PageWork::signatureGridXml(1, 9, kRows), {}, false, "table rows"},
        // A signature payload of 1,000 rounds that by turns builds and drops 127 rows is read
        // from its last round alone (built every round, its rows are far past a page's).
        {"1,000 payload rounds", {}, PageWork::signatureRoundsStream(1000), true, nullptr},
        {"4,096 payload rounds", {}, PageWork::signatureRoundsStream(kMaxPagePayloads), true, nullptr},
        // A stream asking for 513 signature tables.
        {"513 signatures in a stream", {}, signatureKinds(513), false, "cells"},
        // The 960 KB ".dat" whose payload comes round 20,000 times.
        {"20,000 payload rounds", {}, PageWork::signatureRoundsStream(20000), false, "cell payloads"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReportCellTest::WarningLog log;
        ContentPageItemObj page;
        const bool read = c.xml.isEmpty() ? readWorkStream(page, c.stream) : readPageXml(page, c.xml);
        EXPECT_EQ(read, c.read);
        const QStringList refused = log.messages().filter(QStringLiteral("page read refused"));
        if (c.refusal) {
            ASSERT_EQ(refused.size(), 1);
            EXPECT_TRUE(refused.first().endsWith(QLatin1String(c.refusal) + QStringLiteral(" in one page")))
                << refused.first().toStdString();
        } else {
            EXPECT_TRUE(refused.isEmpty());
        }
        // Whatever the read, the page holds no more than a page may; a page asking for more
        // cells than that gets none.
        EXPECT_LE(page.cellsOfType(-1).size(), kMaxPageCells);
        if (c.refusal && QByteArray(c.refusal) == "cells")
            EXPECT_TRUE(page.cellsOfType(-1).isEmpty());
        EXPECT_LE(tableRowsOf(page), kMaxPageCells + kMaxPageTableRows);
        if (!c.stream.isEmpty() && c.read) {
            // The table as its last round alone makes it: 127 rows, the same rectangle.
            ContentPageItemObj last;
            ASSERT_TRUE(readWorkStream(last, PageWork::signatureRoundsStream(1)));
            const QList<ReportCellItem*> cells = page.cellsOfType(-1);
            const QList<ReportCellItem*> expected = last.cellsOfType(-1);
            ASSERT_EQ(cells.size(), 1);
            ASSERT_EQ(expected.size(), 1);
            auto* signature = graphicsItemCast<SignatureItem>(cells.first());
            ASSERT_NE(signature, nullptr);
            EXPECT_EQ(signature->rowCount(), kRows);
            EXPECT_EQ(signature->rowCount(), graphicsItemCast<SignatureItem>(expected.first())->rowCount());
            EXPECT_EQ(signature->rectInParent(), expected.first()->rectInParent());
            EXPECT_EQ(signature->cellData(0, 0, TableCellGrid::TextRole),
                      graphicsItemCast<SignatureItem>(expected.first())->cellData(0, 0, TableCellGrid::TextRole));
        }
    }
    EXPECT_TRUE(writeHarnessSeed("report_page_xml", "signatures_512x10_asking_127_rows.xml", cases[0].xml));
    EXPECT_TRUE(writeHarnessSeed("report_page_stream", "signature_payload_20000_rounds.dat", cases[8].stream));
    EXPECT_TRUE(writeHarnessSeed("dat_template", "signature_payload_20000_rounds", cases[8].stream));
    EXPECT_TRUE(writeHarnessSeed("art_template", "signatures_512x10_asking_127_rows", cases[0].xml));
    // The same page as the ".art" package it comes in.
    const QByteArray package = PageWork::templatePackage(cases[0].xml);
    EXPECT_LT(package.size(), 64 * 1024);
    EXPECT_TRUE(writeHarnessSeed("art_template", "signatures_512x10_asking_127_rows.art", package));
}

} // namespace
