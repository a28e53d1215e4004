// Packing the parts of a generated 50-page report - 100 PNG pictures of 0.5 to 2 MB, a
// content.xml of the pages and a styles.xml - with ZipPackageWriter, against Info-ZIP's
// `zip -6 -X` packing the same files in the same run. Both deflate at level 6 on one thread
// and store what does not shrink (the pictures); ours takes the parts from memory and writes
// the package to a file, zip reads them from the page cache (written once before the runs)
// and writes its archive to the same folder. The counter "bytes" is the package's size, for
// the size ratio.
#include "core/files/zippackage.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <random>

namespace {

struct Report {
    QTemporaryDir dir;
    QStringList names;
    std::vector<QByteArray> parts;
};

// Pictures as the cells make them: a smooth thermal-looking field with sensor noise, whose
// PNG lands between 0.5 and 2 MB.
QByteArray picture(int index)
{
    const int width = 420 + (index * 37) % 420;
    const int height = width * 3 / 4;
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 noise(uint32_t(index) * 7919u + 1u);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int base = (x * 255 / width + y * 128 / height + index * 11) & 255;
            const int n = int(noise() % 48);
            line[x] = qRgb(qBound(0, base + n - 24, 255), qBound(0, 255 - base + n / 2, 255), (base * 3 + n) & 255);
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QByteArray contentXml()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content office:version=\"1.2\">\n";
    for (int page = 0; page < 50; ++page) {
        xml += "<table:table table:name=\"T" + QByteArray::number(page) + "\">\n";
        for (int row = 0; row < 12; ++row) {
            xml += "  <table:table-row>\n";
            for (int cell = 0; cell < 4; ++cell)
                xml += "    <table:table-cell table:style-name=\"T3.A.1\"><text:p text:style-name=\"p4\"><text:span "
                       "text:style-name=\"c7\">Point " + QByteArray::number(page * 48 + row * 4 + cell) + " max 43.2 min 21.7"
                       "</text:span></text:p></table:table-cell>\n";
            xml += "  </table:table-row>\n";
        }
        xml += "</table:table>\n";
    }
    return xml + "</office:document-content>\n";
}

const Report& report()
{
    static const Report* made = [] {
        auto* report = new Report;
        Report& r = *report;
        r.names << "mimetype";
        r.parts.push_back("application/vnd.oasis.opendocument.text");
        r.names << "styles.xml";
        r.parts.push_back(contentXml().left(40000));
        for (int i = 0; i < 100; ++i) {
            r.names << QString("Pictures/ReportPNG_%1.png").arg(i + 1);
            r.parts.push_back(picture(i));
        }
        r.names << "META-INF/manifest.xml";
        r.parts.push_back(QByteArray(6000, ' '));
        r.names << "content.xml";
        r.parts.push_back(contentXml());
        for (size_t i = 0; i < r.parts.size(); ++i) {
            const QString path = r.dir.filePath("parts/" + r.names[int(i)]);
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(r.parts[i]);
        }
        return report;
    }();
    return *made;
}

void BM_OdfPackage_Ours(benchmark::State& state)
{
    const Report& r = report();
    const QString path = r.dir.filePath("ours.odt");
    qint64 size = 0;
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        ZipPackageWriter writer(&file);
        writer.setCompressionPolicy(ZipPackageWriter::NeverCompress);
        bool ok = writer.addFile(r.names[0], r.parts[0]);
        writer.setCompressionPolicy(ZipPackageWriter::AutoCompress);
        for (size_t i = 1; i < r.parts.size(); ++i)
            ok = writer.addFile(r.names[int(i)], r.parts[i]) && ok;
        if (!writer.close() || !ok)
            state.SkipWithError("package write failed");
        file.close();
        size = file.size();
    }
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_OdfPackage_Ours)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_OdfPackage_ZipCommand(benchmark::State& state)
{
    const Report& r = report();
    const QString path = r.dir.filePath("zip.odt");
    qint64 size = 0;
    for (auto _ : state) {
        QFile::remove(path);
        QProcess zip;
        zip.setWorkingDirectory(r.dir.filePath("parts"));
        // mimetype first and stored, as in our package; then the rest at level 6.
        QStringList rest = r.names.mid(1);
        zip.start("sh", QStringList{"-c", "zip -0 -X -q \"$0\" mimetype && zip -6 -X -q \"$0\" \"$@\"", path} + rest);
        if (!zip.waitForFinished(600000) || zip.exitCode() != 0)
            state.SkipWithError("zip failed");
        size = QFileInfo(path).size();
    }
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_OdfPackage_ZipCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
