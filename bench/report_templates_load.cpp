// 100 ".art" templates over the three kinds: the template manager from its constructor until
// the last row has arrived (its loading on the delayed-task thread, the rows made on the GUI
// thread), against the same work done by hand in the same run. The peer is what a competent
// Qt programmer writes for the list: one pool thread (ours loads on one) opens each zip once
// with minizip, parses "manifest.xml" with libxml2, reads the thumbnail entry it names and
// decodes the PNG with QImage (libpng); the GUI thread gets each result through a queued call
// and appends its row with the thumbnail as icon, as ours does. Both wait for the rows the
// same way.
// The manager's run also reports the longest gap between the ticks of a 16 ms GUI timer while
// it loads, against a budget of 100 ms.
#include "app/ui/ExportReport/template/reporttemplatepackage.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "bench/bench_application.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <minizip/unzip.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <future>
#include <memory>
#include <vector>

namespace {

constexpr int kTemplates = 100;

Tarvik::TServer& application()
{
    static Tarvik::TServer& app = [] () -> Tarvik::TServer& {
        Tarvik::TServer& made = BenchApplication::server("report_templates_load", QStringLiteral("ReportTemplatesLoad"));
        // The missing shipped templates are reported at every start; not here.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        return made;
    }();
    return app;
}

// A page-sized thumbnail of its own for each template.
QByteArray thumbnailPng(int seed)
{
    QImage image(300, 424, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(QRect(20, 20, 260, 30), QColor::fromHsv((seed * 37) % 360, 160, 210));
    QLinearGradient heat(QPointF(20, 70), QPointF(280, 230));
    heat.setColorAt(0, QColor(20 + seed % 50, 10, 110));
    heat.setColorAt(1, QColor(250, 220, 60 + seed % 100));
    painter.fillRect(QRect(20, 70, 260, 160), heat);
    for (int row = 0; row < 12; ++row)
        painter.drawLine(20, 250 + row * 12, 280, 250 + row * 12);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The data root with the 100 templates, made once.
struct Templates
{
    Templates()
    {
        application();
        LocationsSetting::setPublicUsersDir(root.path());
        LocationsSetting::setApplicationDirForTests(programDir.path());
        for (int i = 0; i < kTemplates; ++i) {
            const int kind = 1 + i % 3;
            Tarvik::ReportTemplatePackage package;
            package.setPath((LocationsSetting::reportTemplatesDir(kind) + QStringLiteral("template %1.art").arg(i))
                                .toStdString());
            QDir().mkpath(LocationsSetting::reportTemplatesDir(kind));
            const QByteArray content = QByteArray("<?xml version=\"1.0\"?>\n<Page seed=\"") + QByteArray::number(i) + "\"/>\n";
            const QByteArray png = thumbnailPng(i);
            const std::vector<char> contentBytes(content.constBegin(), content.constEnd());
            const std::vector<char> pngBytes(png.constBegin(), png.constEnd());
            ok = package.openWriter() &&
                 !package.addEntry(contentBytes, contentBytes.size(), Tarvik::ReportTemplatePackage::Content).id.empty() &&
                 !package.addEntry(pngBytes, pngBytes.size(), Tarvik::ReportTemplatePackage::Thumbnail).id.empty() &&
                 package.writeManifest() && package.closeWriter() && ok;
        }
    }
    QString dataDir() const { return LocationsSetting::reportTemplatesDir(1) + QStringLiteral(".."); }
    QTemporaryDir root;
    QTemporaryDir programDir;
    bool ok = true;
};

Templates& templates()
{
    static Templates made;
    return made;
}

int rows(Tarvik::ReportTemplateMgr& manager)
{
    int count = 0;
    for (int kind : {1, 2, 3})
        count += manager.templateModel(kind)->rowCount();
    return count;
}

void BM_TemplateMgr_LoadAll(benchmark::State& state)
{
    Templates& fixture = templates();
    if (!fixture.ok) {
        state.SkipWithError("templates not written");
        return;
    }
    qint64 longestGap = 0;
    for (auto _ : state) {
        QElapsedTimer tick;
        tick.start();
        qint64 gap = 0;
        QTimer timer;
        timer.setInterval(16);
        QObject::connect(&timer, &QTimer::timeout, [&tick, &gap] { gap = std::max(gap, tick.restart()); });
        timer.start();
        Tarvik::ReportTemplateMgr manager;
        while (rows(manager) < kTemplates)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        gap = std::max(gap, tick.elapsed());
        longestGap = std::max(longestGap, gap);
        state.PauseTiming();
        timer.stop();
        state.ResumeTiming();
    }
    state.counters["templates"] = kTemplates;
    state.counters["longest_gui_gap_ms"] = double(longestGap);
    state.counters["gap_budget_ratio"] = double(longestGap) / 100.0;
}
BENCHMARK(BM_TemplateMgr_LoadAll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The peer's read of one zip entry by its exact name, within a cap.
bool readZipEntry(unzFile zip, const char* name, QByteArray& bytes)
{
    constexpr ZPOS64_T kCap = 8 << 20;
    unz_file_info64 info{};
    if (unzLocateFile(zip, name, 1) != UNZ_OK ||
        unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.uncompressed_size > kCap || unzOpenCurrentFile(zip) != UNZ_OK)
        return false;
    bytes.resize(int(info.uncompressed_size));
    const int read = unzReadCurrentFile(zip, bytes.data(), unsigned(bytes.size()));
    return unzCloseCurrentFile(zip) == UNZ_OK && read == bytes.size();
}

struct PeerTemplate
{
    QString name;
    QImage thumbnail;
    int kind = 1;
    bool shipped = false;
};

// One template as the peer reads it: the zip opened once, the manifest parsed, the thumbnail
// it lists read and decoded.
bool readPeerTemplate(const QString& path, PeerTemplate& made)
{
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    if (zip == nullptr)
        return false;
    QByteArray manifest;
    QByteArray png;
    bool read = readZipEntry(zip, "manifest.xml", manifest);
    if (xmlDocPtr doc = read ? xmlReadMemory(manifest.constData(), manifest.size(), "manifest.xml", nullptr,
                                             XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING)
                             : nullptr) {
        std::string thumbnail;
        for (xmlNodePtr node = xmlDocGetRootElement(doc)->children; node != nullptr; node = node->next) {
            if (node->type != XML_ELEMENT_NODE)
                continue;
            xmlChar* type = xmlGetProp(node, reinterpret_cast<const xmlChar*>("media-type"));
            xmlChar* file = xmlGetProp(node, reinterpret_cast<const xmlChar*>("full-path"));
            if (type != nullptr && file != nullptr) {
                if (std::strcmp(reinterpret_cast<const char*>(type), "thumbnail/png") == 0)
                    thumbnail = reinterpret_cast<const char*>(file);
                else if (std::strcmp(reinterpret_cast<const char*>(type), "system/xml") == 0)
                    made.shipped = true;
            }
            xmlFree(type);
            xmlFree(file);
        }
        xmlFreeDoc(doc);
        read = !thumbnail.empty() && readZipEntry(zip, thumbnail.c_str(), png);
    } else {
        read = false;
    }
    unzClose(zip);
    made.thumbnail = read ? QImage::fromData(png, "PNG") : QImage();
    made.name = QFileInfo(path).completeBaseName();
    return !made.thumbnail.isNull();
}

void BM_MinizipLibxml2_Peer(benchmark::State& state)
{
    Templates& fixture = templates();
    if (!fixture.ok) {
        state.SkipWithError("templates not written");
        return;
    }
    // One loading thread that stays, as ours has.
    QThreadPool loader;
    loader.setMaxThreadCount(1);
    loader.setExpiryTimeout(-1);
    for (auto _ : state) {
        std::map<int, std::unique_ptr<QStandardItemModel>> models;
        int rowCount = 0;
        std::atomic<int> failed{0};
        std::vector<std::pair<QString, int>> files;
        for (int kind : {1, 2, 3}) {
            models[kind] = std::make_unique<QStandardItemModel>();
            const QString folder = LocationsSetting::reportTemplatesDir(kind);
            for (const QString& entry : QDir(folder).entryList({QStringLiteral("*.art")}, QDir::Files))
                files.emplace_back(folder + entry, kind);
        }
        std::promise<void> loaded;
        std::future<void> done = loaded.get_future();
        loader.start([&files, &models, &rowCount, &failed, &loaded] {
            for (const auto& file : files) {
                auto made = std::make_shared<PeerTemplate>();
                made->kind = file.second;
                if (!readPeerTemplate(file.first, *made))
                    ++failed;
                QMetaObject::invokeMethod(
                    qApp,
                    [made, &models, &rowCount] {
                        auto* item = new QStandardItem(QIcon(QPixmap::fromImage(made->thumbnail)), made->name);
                        item->setEditable(!made->shipped);
                        item->setData(made->name, Qt::UserRole + 1);
                        item->setData(made->kind, Qt::UserRole + 2);
                        models[made->kind]->appendRow(item);
                        ++rowCount;
                    },
                    Qt::QueuedConnection);
            }
            loaded.set_value();
        });
        while (rowCount < int(files.size()))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        done.wait();
        if (failed.load() != 0 || rowCount != kTemplates)
            state.SkipWithError("a template could not be read");
    }
    state.counters["templates"] = kTemplates;
}
BENCHMARK(BM_MinizipLibxml2_Peer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

