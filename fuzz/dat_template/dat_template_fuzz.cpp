// Arbitrary bytes as a ".dat" report template: its version and its content page read through
// the page's stream reader (the cell kinds and payloads of every line).
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/template/reporttemplate.h"
#include "tests/support/gui/fuzz_application.h"
#include "tests/support/gui/qt_lsan_suppressions.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzApplication::start(argc, argv);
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
    ContentPageItemObj page;
    dat.beginRead();
    dat.readContentPage(&page);
    dat.endRead();
    return 0;
}
