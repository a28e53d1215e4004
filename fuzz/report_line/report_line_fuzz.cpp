// Feeds arbitrary bytes to one line of a page shown in a report scene, with every cell kind of
// the program registered: an even first byte reads the rest as the line's binary form (the
// kind list, then the cells' data), an odd one as a "Row" of the XML form (the cells made
// first, then each reading its own element). A line read from anything holds at most 64 cells
// and every one of them sits in its layout.
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/document/reporttemplatepackage.h"
#include "app/ui/ExportReport/reportCell/reportcellstream.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportscene.h"
#include "fuzz/report_page_stream/report_page_fuzz_kinds.h"

#include <QDataStream>

#include <cstddef>
#include <cstdint>
#include <memory>

// fontconfig keeps what the toolkit's first font look-up allocates until the process ends; its
// frames carry no frame pointers, so the library as a whole is named. Our own objects stay
// reported.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

namespace {

void readBinary(Tarvik::ReportLineItemObj* line, const QByteArray& bytes)
{
    QDataStream in(bytes);
    Tarvik::prepareReportStream(in);
    if (line->readCellKinds(in))
        line->readFromStream(in);
}

void readXml(Tarvik::ReportLineItemObj* line, const QByteArray& bytes)
{
    std::unique_ptr<xmlDoc, Tarvik::XmlDocDeleter> doc(Tarvik::parseReportXml(bytes, Tarvik::kReportContentXmlCap));
    if (!doc)
        return;
    xmlNodePtr row = xmlDocGetRootElement(doc.get());
    Tarvik::ReportTemplatePackage package;
    line->createCellsFromXml(row, &package);
    line->readCellsXml(row, &package);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    ReportPageFuzz::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static Tarvik::ReportScene* const scene = new Tarvik::ReportScene;
    auto page = std::make_unique<Tarvik::ReportPageItemObj>();
    page->appendLine();
    page->appendLine();
    scene->setCurrentPage(page.get());
    Tarvik::ReportLineItemObj* line = page->lineAt(0);
    const QByteArray rest(reinterpret_cast<const char*>(data) + 1, int(size - 1));
    if ((data[0] & 1) == 0)
        readBinary(line, rest);
    else
        readXml(line, rest);
    const QList<Tarvik::ReportCellItem*> cells = line->cellsOfType(-1);
    if (cells.size() > 64)
        __builtin_trap();
    for (Tarvik::ReportCellItem* cell : cells) {
        if (line->indexOfCell(cell) < 0 || cell->lineItem() != line)
            __builtin_trap();
    }
    // The page settles while it is shown.
    FuzzApplication::settlePostedEvents();
    scene->setCurrentPage(nullptr);
    page.reset();
    FuzzApplication::settlePostedEvents();
    return 0;
}
