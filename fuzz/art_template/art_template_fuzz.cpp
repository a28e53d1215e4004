// Arbitrary bytes as an ".art" report template: the package opened by its suffix, its
// manifest read, its thumbnail read, and its content page read into a page. Nothing may be
// read past an entry or inflated past a cap, and nothing is written outside the run's folder.
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/template/reporttemplate.h"
#include "tests/support/gui/qt_lsan_suppressions.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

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
    const QString path = g_dir->filePath(QStringLiteral("input.art"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    std::unique_ptr<ReportTemplate> art(ReportTemplate::createBySuffix(path.toStdString()));
    if (!art)
        __builtin_trap();
    std::vector<char> thumbnail;
    if (art->readThumbnail(thumbnail) && qint64(thumbnail.size()) > ReportTemplatePackage::kThumbnailCap)
        __builtin_trap();
    ContentPageItemObj page;
    art->beginRead();
    art->readContentPage(&page);
    art->endRead();
    if (auto* v2 = dynamic_cast<ReportTemplateV2*>(art.get()))
        for (const ReportPackageEntry& entry : v2->package().entries())
            if (entry.path.find("..") != std::string::npos || (!entry.path.empty() && entry.path.front() == '/'))
                __builtin_trap();
    return 0;
}
