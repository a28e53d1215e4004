// Feeds arbitrary bytes to a content page as template XML, with every cell kind of the
// program and a plain cell kind of the harness registered, then writes the page again and
// reads what it wrote: a page read from anything holds at most 512 lines of at most 64 cells,
// and its own writing reads back into the same cells.
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/reporttemplatepackage.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "fuzz/report_page_stream/report_page_fuzz_kinds.h"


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

QByteArray written(Tarvik::ContentPageItemObj* page)
{
    std::unique_ptr<xmlDoc, Tarvik::XmlDocDeleter> doc(xmlNewDoc(BAD_CAST "1.0"));
    Tarvik::ReportTemplatePackage package;
    if (!page->toXml(doc.get(), &package))
        __builtin_trap();
    xmlChar* bytes = nullptr;
    int size = 0;
    xmlDocDumpMemory(doc.get(), &bytes, &size);
    const QByteArray out(reinterpret_cast<const char*>(bytes), size);
    xmlFree(bytes);
    return out;
}

bool readPage(Tarvik::ContentPageItemObj* page, const QByteArray& bytes)
{
    std::unique_ptr<xmlDoc, Tarvik::XmlDocDeleter> doc(Tarvik::parseReportXml(bytes, Tarvik::kReportContentXmlCap));
    if (!doc)
        return false;
    Tarvik::ReportTemplatePackage package;
    return page->fromXml(xmlDocGetRootElement(doc.get()), &package);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    ReportPageFuzz::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReportPageFuzz::checkRoundTrip(QByteArray(reinterpret_cast<const char*>(data), int(size)), readPage, written);
    return 0;
}
