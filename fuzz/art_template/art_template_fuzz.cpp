// Arbitrary bytes as an ".art" report template: the package opened by its suffix, its
// manifest read, its thumbnail read, and its content page read into a page with every cell
// kind of the program registered. Nothing may be read past an entry or inflated past a cap,
// nothing is written outside the run's folder, and the page holds no more than a read may make.
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/template/reporttemplate.h"
#include "fuzz/report_page_stream/report_page_fuzz_kinds.h"
#include "tests/support/gui/qt_lsan_suppressions.h"

#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    ReportPageFuzz::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Tarvik;
    const QString path = FuzzApplication::inputFile(QStringLiteral("input.art"), data, size);
    if (path.isEmpty())
        return 0;
    std::unique_ptr<ReportTemplate> art(ReportTemplate::createBySuffix(path.toStdString()));
    if (!art)
        __builtin_trap();
    std::vector<char> thumbnail;
    if (art->readThumbnail(thumbnail) && qint64(thumbnail.size()) > ReportTemplatePackage::kThumbnailCap)
        __builtin_trap();
    ContentPageItemObj* page = ReportPageFuzz::keptPages().content();
    art->beginRead();
    art->readContentPage(page);
    art->endRead();
    ReportPageFuzz::checkCaps(page);
    if (auto* v2 = dynamic_cast<ReportTemplateV2*>(art.get()))
        for (const ReportPackageEntry& entry : v2->package().entries())
            if (entry.path.find("..") != std::string::npos || (!entry.path.empty() && entry.path.front() == '/'))
                __builtin_trap();
    ReportPageFuzz::finishRun();
    return 0;
}
