// Arbitrary bytes as a ".dat" report template: its version and its content page read through
// the page's stream reader (the cell kinds and payloads of every line) with every cell kind of
// the program registered; the page holds no more than a read may make.
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/template/reporttemplate.h"
#include "fuzz/report_page_stream/report_page_fuzz_kinds.h"
#include "tests/support/gui/qt_lsan_suppressions.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    ReportPageFuzz::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Tarvik;
    const QString path = FuzzApplication::inputFile(QStringLiteral("input.dat"), data, size);
    if (path.isEmpty())
        return 0;
    ReportTemplateV1 dat;
    if (!dat.setFilePath(path.toStdString()))
        __builtin_trap();
    if (dat.version() != 10 && dat.version() != 11)
        __builtin_trap();
    ContentPageItemObj* page = ReportPageFuzz::keptPages().content();
    dat.beginRead();
    dat.readContentPage(page);
    dat.endRead();
    ReportPageFuzz::checkCaps(page);
    ReportPageFuzz::settleShownPages();
    ReportPageFuzz::finishRun();
    return 0;
}
