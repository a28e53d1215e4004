// Arbitrary bytes as a ".dat" report template: its version and its content page read through
// the page's stream reader (the cell kinds and payloads of every line).
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/template/reporttemplate.h"
#include "tests/support/gui/qt_lsan_suppressions.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {
QTemporaryDir* g_dir = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept for the whole run (never destroyed, so the toolkit's caches stay reachable).
    static QApplication* app = new QApplication(*argc, *argv);
    Q_UNUSED(app);
    g_dir = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Tarvik;
    const QString path = g_dir->filePath(QStringLiteral("input.dat"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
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
