// Arbitrary bytes as an ".art" report template: the package opened by its suffix, its
// manifest read, its thumbnail read, and its content page read into a page shown on a scene
// with every cell kind of the program registered. Nothing may be read past an entry or
// inflated past a cap, nothing is written outside the run's folder, the page holds no more
// than a read may make, and the page settles.
//
// Input: the package's bytes when they begin as a zip does ("PK\3\4"). Anything else is the
// parts of a package that the program's zip writer packs, so that the XML is what the fuzzer
// changes (a changed zip fails its checksums): the bytes up to the first line "@entry PATH"
// are "content.xml", each such line starts an entry of that path running to the next one;
// without an entry "manifest.xml" the package gets one listing "content.xml" and the entries
// of the paths the program writes ("thumbnail/...", "picture/...", "system.xml").
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/template/reporttemplate.h"
#include "core/files/zippackage.h"
#include "fuzz/report_page_stream/report_page_fuzz_kinds.h"
#include "tests/support/gui/qt_lsan_suppressions.h"

#include <QDateTime>
#include <QFile>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace {

const QByteArray kEntryMark("\n@entry ");

// The parts of the input: (path, bytes), "content.xml" first.
std::vector<std::pair<QString, QByteArray>> partsOf(const QByteArray& input)
{
    std::vector<std::pair<QString, QByteArray>> parts;
    int at = input.indexOf(kEntryMark);
    parts.emplace_back(QStringLiteral("content.xml"), input.left(at < 0 ? input.size() : at));
    while (at >= 0) {
        const int nameStart = at + kEntryMark.size();
        const int nameEnd = input.indexOf('\n', nameStart);
        if (nameEnd < 0)
            break;
        const int next = input.indexOf(kEntryMark, nameEnd);
        const int end = next < 0 ? input.size() : next;
        parts.emplace_back(QString::fromUtf8(input.mid(nameStart, nameEnd - nameStart)),
                           input.mid(nameEnd + 1, end - nameEnd - 1));
        at = next;
    }
    return parts;
}

// The media type the program lists a path under; empty for a path it does not write.
QByteArray mediaTypeOf(const QString& path)
{
    if (path == QLatin1String("content.xml"))
        return "text/xml";
    if (path == QLatin1String("system.xml"))
        return "system/xml";
    if (path.startsWith(QLatin1String("thumbnail/")))
        return "thumbnail/png";
    if (path.startsWith(QLatin1String("picture/")))
        return path.endsWith(QLatin1String(".png")) ? "img/png" : "img/jpeg";
    return QByteArray();
}

QByteArray manifestOf(const std::vector<std::pair<QString, QByteArray>>& parts)
{
    QByteArray xml("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest manifest-version=\"1.0\">\n");
    int id = 0;
    for (const auto& part : parts) {
        const QByteArray type = mediaTypeOf(part.first);
        if (type.isEmpty())
            continue;
        xml += "  <manifest:file-entry media-type=\"" + type + "\" id=\"entry" + QByteArray::number(id++)
            + "\" full-path=\"" + part.first.toUtf8() + "\"/>\n";
    }
    return xml + "</manifest>\n";
}

// The package file of the input in the run's folder; empty when it cannot be written.
QString packageOf(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    if (input.startsWith(QByteArray("PK\3\4", 4)))
        return FuzzApplication::inputFile(QStringLiteral("input.art"), data, size);
    std::vector<std::pair<QString, QByteArray>> parts = partsOf(input);
    bool manifest = false;
    for (const auto& part : parts)
        manifest = manifest || part.first == QLatin1String("manifest.xml");
    if (!manifest)
        parts.emplace_back(QStringLiteral("manifest.xml"), manifestOf(parts));
    const QString path = FuzzApplication::folder().filePath(QStringLiteral("input.art"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    ZipPackageWriter writer(&file);
    writer.setTimestamp(QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC));
    for (const auto& part : parts) {
        if (!writer.addFile(part.first, part.second))
            return QString();
    }
    return writer.close() ? path : QString();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    ReportPageFuzz::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Tarvik;
    const QString path = packageOf(data, size);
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
    ReportPageFuzz::settleShownPages();
    if (auto* v2 = dynamic_cast<ReportTemplateV2*>(art.get()))
        for (const ReportPackageEntry& entry : v2->package().entries())
            if (entry.path.find("..") != std::string::npos || (!entry.path.empty() && entry.path.front() == '/'))
                __builtin_trap();
    ReportPageFuzz::finishRun();
    return 0;
}
