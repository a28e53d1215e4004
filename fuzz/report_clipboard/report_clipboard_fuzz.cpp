// Feeds arbitrary bytes to the paste of report cells as the clipboard's payload of the
// program's cell format: the payload is read whole and reduced to its content, and each
// reading is placed on a content page of a report scene. A paste never makes more than 4096
// cells, and every cell it made is placed or destroyed.
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportpageclipboard.h"
#include "app/ui/ExportReport/reportscene.h"
#include "fuzz/report_page_stream/report_page_fuzz_kinds.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cstddef>
#include <cstdint>

// fontconfig keeps what the toolkit's first font look-up allocates until the process ends; its
// frames carry no frame pointers, so the library as a whole is named. Our own objects stay
// reported.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    ReportPageFuzz::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(Tarvik::kReportCellMimeType),
                  QByteArray(reinterpret_cast<const char*>(data), int(size)));
    QGuiApplication::clipboard()->setMimeData(mime, QClipboard::Clipboard);
    // The editor's scene, kept for the whole run.
    static Tarvik::ReportScene* const scene = new Tarvik::ReportScene;
    for (bool contentOnly : {false, true}) {
        Tarvik::ClipboardCells cells;
        Tarvik::readClipboardCells(cells, contentOnly);
        if (cells.cellCount() > Tarvik::kClipboardCellCap)
            __builtin_trap();
        Tarvik::ContentPageItemObj page(true);
        scene->setCurrentPage(&page);
        // Placing hands every cell to the page or destroys it (LeakSanitizer checks the
        // latter): the page never holds more new cells than were read.
        const int read = cells.cellCount();
        const int before = page.cellsOfType(-1).size();
        page.placePastedCells(cells);
        if (page.cellsOfType(-1).size() > before + read)
            __builtin_trap();
        // The page settles while it is shown.
        FuzzApplication::settlePostedEvents();
        scene->setCurrentPage(nullptr);
    }
    FuzzApplication::settlePostedEvents();
    return 0;
}
