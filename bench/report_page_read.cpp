// Reading a report page from a template as the editor reads one onto a new page: the 85 KB
// page of seven lines of six custom tables and two texts each (the fuzzing finding, a seed of
// the page harness), parsed with libxml2 and read into a content page with every cell kind of
// the program registered, its lines laid out. Before the lines were laid out once per page it
// took about a minute. The peer is libxml2's own parse of the same bytes into a document, the
// part of the work no reader of the page can leave out; the counter "page_ms" is our time per
// page in milliseconds, against a budget of 250 ms (a user applying the template waits).
#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/reporttemplatepackage.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdlib>
#include <memory>

namespace {

const QByteArray& pageXml()
{
    static const QByteArray bytes = [] {
        QFile file(QStringLiteral(CALIDREX_SOURCE_DIR "/fuzz/report_page_xml/seeds/many_tables_in_a_line.xml"));
        if (!file.open(QIODevice::ReadOnly))
            std::abort();
        return file.readAll();
    }();
    return bytes;
}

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
    int cells = 0;
    for (auto _ : state) {
        std::unique_ptr<xmlDoc, Tarvik::XmlDocDeleter> doc(Tarvik::parseReportXml(pageXml(), Tarvik::kReportContentXmlCap));
        if (!doc)
            std::abort();
        Tarvik::ContentPageItemObj page;
        Tarvik::ReportTemplatePackage package;
        if (!page.fromXml(xmlDocGetRootElement(doc.get()), &package))
            std::abort();
        cells = page.cellsOfType(-1).size();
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

} // namespace
