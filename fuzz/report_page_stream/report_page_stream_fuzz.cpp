// Feeds arbitrary bytes to a content page as a template stream (a ".dat" file's form), with
// every cell kind of the program and a plain cell kind of the harness registered, then writes
// the page and reads what it wrote: a page read from anything holds at most 512 lines of at
// most 64 cells, and its own writing reads back into the same cells.
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "fuzz/report_page_stream/report_page_fuzz_kinds.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

// fontconfig keeps what the toolkit's first font look-up allocates until the process ends; its
// frames carry no frame pointers, so the library as a whole is named. Our own objects stay
// reported.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

namespace {

bool readPage(Tarvik::ContentPageItemObj* page, const QByteArray& bytes)
{
    QDataStream in(bytes);
    return page->readFromStream(in);
}

QByteArray written(Tarvik::ContentPageItemObj* page)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    Tarvik::prepareReportStream(out);
    out << qint32(11);   // the template version a file holds before the page
    if (!page->writeToStream(out))
        __builtin_trap();
    return bytes;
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
