// Reading a report page from a template as the editor reads one onto a new page: the 85 KB
// page of seven lines of six custom tables and two texts each (the fuzzing finding, a seed of
// the page harness), parsed with libxml2 and read into a content page shown on a scene with
// every cell kind of the program registered, until the event loop is idle (its lines laid out
// and settled; a page whose posted events never stop coming aborts). Before the lines were
// laid out once per page it took about a minute, and its tables then kept the event loop
// busy for as long as the page was shown. The peer is libxml2's own parse of the same bytes into a document, the
// part of the work no reader of the page can leave out; the counter "page_ms" is our time per
// page in milliseconds, against a budget of 250 ms (a user applying the template waits).
//
// A page of three information tables linked to a picture (a seed of the stream harness) read
// from its stream form and cleared again as the editor clears a page for a template, against
// the one measurement of each of its table texts at its cell's width that any layout of the
// page needs; a page of one signature table of 127 rows read, against its rows laid out once
// from one measurement of each text; and a report template package (".art") listed and its entries read, against
// reading the file whole.
//
// At the readers' limits of the work of a page: a signature payload coming round 4,096 times
// (the most a page reads) against its last round alone; the same payload coming round 20,000
// times (a 960 KB ".dat"), refused, against its last round alone; 512 lines of 10 signature
// tables asking for 127 rows each (a 22.7 KB ".art"), refused, and a page of 512 signature
// tables (the most cells a page makes), each against libxml2's parse of its bytes.
#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/reporttemplatepackage.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "app/ui/ExportReport/reportCell/reportcellstream.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportCell/reportpagebody.h"
#include "app/ui/ExportReport/reportCell/signatureitem.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "app/ui/ExportReport/reportCell/tabletextcellitem.h"
#include "app/ui/ExportReport/reportCell/tableunititem.h"
#include "app/ui/graphicsItem/graphicsitemtype.h"
#include "core/files/zippackage.h"
#include "tests/app/ui/ExportReport/page/page_work_fixtures.h"
#include "tests/support/gui/event_rounds.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QTextDocument>
#include <QTextOption>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

QByteArray sourceFile(const char* relative)
{
    QFile file(QStringLiteral(CALIDREX_SOURCE_DIR "/") + QLatin1String(relative));
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

const QByteArray& pageXml()
{
    static const QByteArray bytes = sourceFile("fuzz/report_page_xml/seeds/many_tables_in_a_line.xml");
    return bytes;
}

const QByteArray& tablesStream()
{
    static const QByteArray bytes = sourceFile("fuzz/report_page_stream/seeds/information_tables.dat");
    return bytes;
}

const QString kPackagePath = QStringLiteral(CALIDREX_SOURCE_DIR "/fuzz/art_template/seeds/saved");

// The application (offscreen) and the cell kinds with the editor's property model, as the
// program has them when a template is applied.
void prepare()
{
    static const bool ready = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "report_page_read";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        Tarvik::registerReportCells();
        static Tarvik::CustomCellPropertyModel* const model = new Tarvik::CustomCellPropertyModel;
        Tarvik::ReportCellHooks::registerPropertyModel([] { return model; });
        return true;
    }();
    (void)ready;
}

void BM_ReadTablePage(benchmark::State& state)
{
    prepare();
    QGraphicsScene scene;
    int cells = 0;
    for (auto _ : state) {
        std::unique_ptr<xmlDoc, Tarvik::XmlDocDeleter> doc(Tarvik::parseReportXml(pageXml(), Tarvik::kReportContentXmlCap));
        if (!doc)
            std::abort();
        Tarvik::ContentPageItemObj page;
        scene.addItem(&page);
        Tarvik::ReportTemplatePackage package;
        if (!page.fromXml(xmlDocGetRootElement(doc.get()), &package))
            std::abort();
        // Shown until the event loop is idle.
        if (!EventRounds::deliverUntilQuiet())
            std::abort();
        cells = page.cellsOfType(-1).size();
        scene.removeItem(&page);
        benchmark::DoNotOptimize(cells);
    }
    if (cells != 56)
        state.SkipWithError("the page does not hold its 56 cells");
    state.counters["page_ms"] = benchmark::Counter(double(state.iterations()) * 1e-3,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadTablePage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Libxml2ParsePeer(benchmark::State& state)
{
    prepare();
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadMemory(pageXml().constData(), pageXml().size(), nullptr, nullptr, XML_PARSE_NONET);
        if (!doc)
            std::abort();
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
}
BENCHMARK(BM_Libxml2ParsePeer)->Unit(benchmark::kMillisecond)->UseRealTime();

bool readTables(Tarvik::ContentPageItemObj& page)
{
    QDataStream in(tablesStream());
    return page.readFromStream(in);
}

void BM_ReadAndClearTablePage(benchmark::State& state)
{
    prepare();
    Tarvik::ContentPageItemObj page;
    int cells = 0;
    for (auto _ : state) {
        if (!readTables(page))
            std::abort();
        cells = page.cellsOfType(-1).size();
        page.clearAllLines();
        benchmark::DoNotOptimize(cells);
    }
    if (cells < 4)
        state.SkipWithError("the page does not hold its picture and tables");
}
BENCHMARK(BM_ReadAndClearTablePage)->Unit(benchmark::kMillisecond)->UseRealTime();

struct MeasuredText
{
    QFont font;
    QString text;
    double width = 0;
};

// The texts of the page's tables, row by row, with their cells' fonts and text widths.
std::vector<MeasuredText> tableTexts(Tarvik::ContentPageItemObj& page)
{
    std::vector<MeasuredText> texts;
    for (Tarvik::ReportCellItem* cell : page.cellsOfType(-1)) {
        auto* table = Tarvik::graphicsItemCast<Tarvik::TableUnitItem>(cell);
        Tarvik::TableCellGrid* grid = table ? table->grid() : nullptr;
        for (int r = 0; grid && r < grid->rowCount(); ++r) {
            for (int c = 0; c < grid->columnCount(); ++c) {
                if (const Tarvik::TableTextCellItem* text = grid->cellAt(r, c)) {
                    QFont font = Tarvik::defaultReportFont();
                    font.setPixelSize(text->pixelSize());
                    font.setBold(text->isBold());
                    texts.push_back({font, text->text(), text->width() - 2 * Tarvik::TableTextCellItem::kMargin});
                }
            }
        }
    }
    return texts;
}

void BM_TableTextsMeasuredOncePeer(benchmark::State& state)
{
    prepare();
    std::vector<MeasuredText> texts;
    {
        Tarvik::ContentPageItemObj page;
        if (!readTables(page))
            std::abort();
        texts = tableTexts(page);
    }
    if (texts.empty())
        state.SkipWithError("the page holds no table texts");
    for (auto _ : state) {
        double height = 0;
        for (const MeasuredText& t : texts)
            height += QFontMetricsF(t.font).boundingRect(QRectF(0, 0, t.width, 0), Qt::TextWordWrap, t.text).height();
        benchmark::DoNotOptimize(height);
    }
}
BENCHMARK(BM_TableTextsMeasuredOncePeer)->Unit(benchmark::kMillisecond)->UseRealTime();

// A page of one signature table of 127 rows (the most a table keeps) whose three texts differ
// in length and size from row to row, as template XML.
const QByteArray& longTableXml()
{
    static const QByteArray bytes = [] {
        static const char* const kTexts[] = {"Pump", "North wall of the boiler house, second floor", "12.5",
                                             "Motor 3 coupling side", "ok", "Inspector on duty"};
        QByteArray rows;
        for (int r = 0; r < Tarvik::TableUnitItem::kMaxTableRows; ++r) {
            rows += "<row>";
            for (int c = 0; c < 3; ++c)
                rows += "<col><text>" + QByteArray(kTexts[(r * 3 + c) % 6]) + "</text><textSize>"
                    + QByteArray::number(24 + 4 * ((r + c) % 3)) + "</textSize></col>";
            rows += "</row>";
        }
        return "<Page><type>content</type><Row><id>0</id><Cell><id></id><serialNum>0</serialNum>"
               "<type>signatureCell</type><property><unitRect><top>0</top><left>0</left><bottom>160</bottom>"
               "<right>1040</right></unitRect><table><rowCount>127</rowCount><colCount>3</colCount>"
               "<title><content>Signatures</content></title>"
            + rows + "</table></property></Cell></Row></Page>";
    }();
    return bytes;
}

// Reading the long table: its cells are read and its rows laid out once at the end (each cell
// read aligned its row and summed the whole table again).
void BM_ReadLongTable(benchmark::State& state)
{
    prepare();
    for (auto _ : state) {
        std::unique_ptr<xmlDoc, Tarvik::XmlDocDeleter> doc(Tarvik::parseReportXml(longTableXml(), Tarvik::kReportContentXmlCap));
        Tarvik::ContentPageItemObj page;
        Tarvik::ReportTemplatePackage package;
        if (!doc || !page.fromXml(xmlDocGetRootElement(doc.get()), &package) || page.cellsOfType(-1).size() != 1)
            std::abort();
    }
}
BENCHMARK(BM_ReadLongTable)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peer: the long table's rows laid out once, from one measurement of each text at its
// cell's width (the table as read gives the texts, fonts and widths).
void BM_LongTableLaidOutOncePeer(benchmark::State& state)
{
    prepare();
    std::vector<MeasuredText> texts;
    {
        std::unique_ptr<xmlDoc, Tarvik::XmlDocDeleter> doc(Tarvik::parseReportXml(longTableXml(), Tarvik::kReportContentXmlCap));
        Tarvik::ContentPageItemObj page;
        Tarvik::ReportTemplatePackage package;
        if (!doc || !page.fromXml(xmlDocGetRootElement(doc.get()), &package))
            std::abort();
        texts = tableTexts(page);
    }
    if (texts.size() != 3 * Tarvik::TableUnitItem::kMaxTableRows)
        state.SkipWithError("the table does not hold its 127 rows");
    for (auto _ : state) {
        double total = 0;
        for (size_t i = 0; i + 2 < texts.size(); i += 3) {
            double row = 0;
            for (size_t c = i; c < i + 3; ++c)
                row = std::max(row, QFontMetricsF(texts[c].font)
                                        .boundingRect(QRectF(0, 0, texts[c].width, 0), Qt::TextWordWrap, texts[c].text)
                                        .height());
            total += row;
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_LongTableLaidOutOncePeer)->Unit(benchmark::kMillisecond)->UseRealTime();

// A page stream of one signature table whose payload comes round `rounds` times (127 rows and
// none by turns, the last round 127 rows: 48 bytes a round), read as the program reads it;
// `refused`: the page is past the cell payloads a page reads.
void readSignatureRounds(benchmark::State& state, int rounds, bool refused = false)
{
    prepare();
    const QByteArray bytes = PageWork::signatureRoundsStream(rounds);
    int rows = 0;
    for (auto _ : state) {
        Tarvik::ContentPageItemObj page;
        QDataStream in(bytes);
        if (page.readFromStream(in) == refused)
            std::abort();
        const QList<Tarvik::ReportCellItem*> cells = page.cellsOfType(-1);
        rows = cells.size() == 1 ? static_cast<Tarvik::TableUnitItem*>(cells.first())->rowCount() : -1;
    }
    if (!refused && rows != Tarvik::TableUnitItem::kMaxTableRows)
        state.SkipWithError("the page does not end with its table of 127 rows");
    state.counters["page_ms"] = benchmark::Counter(double(state.iterations()) * 1e-3,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The 196 KB page at the readers' limit: its payload comes round 4,096 times.
void BM_ReadSignatureRounds(benchmark::State& state) { readSignatureRounds(state, Tarvik::kMaxPagePayloads); }
BENCHMARK(BM_ReadSignatureRounds)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 960 KB ".dat" whose payload comes round 20,000 times: refused.
void BM_RefuseSignatureRounds(benchmark::State& state) { readSignatureRounds(state, 20000, true); }
BENCHMARK(BM_RefuseSignatureRounds)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peer: the same page with its last round only, the table of 127 rows it ends with.
void BM_ReadSignatureLastRoundPeer(benchmark::State& state) { readSignatureRounds(state, 1); }
BENCHMARK(BM_ReadSignatureLastRoundPeer)->Unit(benchmark::kMillisecond)->UseRealTime();

// Pages of signature tables as template XML: 512 lines of 10 asking for 127 rows each (the
// content of the 22.7 KB ".art"), and 512 lines of one of one row (the most cells a page makes).
const QByteArray& signatureGridXml(bool refused)
{
    static const QByteArray past = PageWork::signatureGridXml(512, 10, Tarvik::TableUnitItem::kMaxTableRows);
    static const QByteArray limit = PageWork::signatureGridXml(512, 1, 1);
    return refused ? past : limit;
}

void readSignatureGrid(benchmark::State& state, bool refused)
{
    prepare();
    const QByteArray& xml = signatureGridXml(refused);
    for (auto _ : state) {
        std::unique_ptr<xmlDoc, Tarvik::XmlDocDeleter> doc(Tarvik::parseReportXml(xml, Tarvik::kReportContentXmlCap));
        Tarvik::ContentPageItemObj page;
        Tarvik::ReportTemplatePackage package;
        if (!doc || page.fromXml(xmlDocGetRootElement(doc.get()), &package) == refused)
            std::abort();
    }
    state.counters["page_ms"] = benchmark::Counter(double(state.iterations()) * 1e-3,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RefuseSignatureGrid(benchmark::State& state) { readSignatureGrid(state, true); }
BENCHMARK(BM_RefuseSignatureGrid)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadSignatureCellsAtLimit(benchmark::State& state) { readSignatureGrid(state, false); }
BENCHMARK(BM_ReadSignatureCellsAtLimit)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peers: libxml2's own parse of each page's bytes.
void parseSignatureGrid(benchmark::State& state, bool refused)
{
    prepare();
    const QByteArray& xml = signatureGridXml(refused);
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadMemory(xml.constData(), xml.size(), nullptr, nullptr, XML_PARSE_NONET);
        if (!doc)
            std::abort();
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
}

void BM_Libxml2ParseSignatureGridPeer(benchmark::State& state) { parseSignatureGrid(state, true); }
BENCHMARK(BM_Libxml2ParseSignatureGridPeer)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Libxml2ParseSignatureCellsPeer(benchmark::State& state) { parseSignatureGrid(state, false); }
BENCHMARK(BM_Libxml2ParseSignatureCellsPeer)->Unit(benchmark::kMillisecond)->UseRealTime();

// The page of text units in its stream form, made once by the cells' setters.
const QByteArray& textUnitsStream()
{
    static const QByteArray bytes = [] {
        Tarvik::ContentPageItemObj page;
        static const char* const texts[] = {"Inspection report", "Pump 3, bearing side: the housing is 12 K warmer than the motor",
                                            "line one\nline two", "Measured by the maintenance team on the night shift"};
        for (int line = 0; line < 12; ++line) {
            for (int i = 0; i < 4; ++i) {
                auto* unit = new Tarvik::TextUnitItemV2(16, 3, 1);
                page.lineAt(line)->insertCell(unit);
                unit->setTextSize(i == 0 ? 85 : 32 + 10 * line);
                unit->setAlignment(1 << (i % 3));
                unit->setTextBold(i % 2);
                unit->setText(QString::fromLatin1(texts[(line + i) % 4]));
            }
        }
        QByteArray out;
        QDataStream stream(&out, QIODevice::WriteOnly);
        Tarvik::prepareReportStream(stream);
        stream << qint32(11);
        if (!page.writeToStream(stream))
            std::abort();
        return out;
    }();
    return bytes;
}

bool readTextUnits(Tarvik::ContentPageItemObj& page)
{
    QDataStream in(textUnitsStream());
    return page.readFromStream(in);
}

void BM_ReadAndClearTextUnitPage(benchmark::State& state)
{
    prepare();
    Tarvik::ContentPageItemObj page;
    int cells = 0;
    for (auto _ : state) {
        if (!readTextUnits(page))
            std::abort();
        cells = page.cellsOfType(Tarvik::TextUnitItemV2TypeId).size();
        page.clearAllLines();
        benchmark::DoNotOptimize(cells);
    }
    if (cells != 48)
        state.SkipWithError("the page does not hold its 48 text units");
}
BENCHMARK(BM_ReadAndClearTextUnitPage)->Unit(benchmark::kMillisecond)->UseRealTime();

struct ShownUnit
{
    QFont font;
    QTextOption option;
    QString text;
    double width = 0;
};

void BM_TextUnitsShownOncePeer(benchmark::State& state)
{
    prepare();
    std::vector<ShownUnit> units;
    {
        Tarvik::ContentPageItemObj page;
        if (!readTextUnits(page))
            std::abort();
        for (Tarvik::ReportCellItem* cell : page.cellsOfType(Tarvik::TextUnitItemV2TypeId)) {
            auto* unit = static_cast<Tarvik::TextUnitItem*>(cell);
            units.push_back({unit->textItem()->font(), unit->textItem()->document()->defaultTextOption(), unit->text(),
                             unit->rectInParent().width()});
        }
    }
    if (units.size() != 48)
        state.SkipWithError("the page does not hold its 48 text units");
    for (auto _ : state) {
        double height = 0;
        for (const ShownUnit& u : units) {
            QGraphicsTextItem item;
            item.setFont(u.font);
            item.document()->setDefaultTextOption(u.option);
            item.setTextWidth(u.width);
            item.setDefaultTextColor(Qt::black);
            item.setPlainText(u.text);
            height += item.boundingRect().height();
        }
        benchmark::DoNotOptimize(height);
    }
}
BENCHMARK(BM_TextUnitsShownOncePeer)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ListTemplatePackage(benchmark::State& state)
{
    for (auto _ : state) {
        ZipPackageReader reader(kPackagePath);
        if (!reader.isValid())
            std::abort();
        qint64 bytes = 0;
        for (const QString& name : reader.fileNames()) {
            QByteArray data;
            if (reader.readFile(name, data, qint64(1) << 20))
                bytes += data.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ListTemplatePackage)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ReadPackageFilePeer(benchmark::State& state)
{
    for (auto _ : state) {
        QFile file(kPackagePath);
        if (!file.open(QIODevice::ReadOnly))
            std::abort();
        benchmark::DoNotOptimize(file.readAll());
    }
}
BENCHMARK(BM_ReadPackageFilePeer)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
