// materialFileType over 2,000 generated files (V1 pictures with their trailer, standard
// pictures, plain JPEGs) against the header-only peer on the same files in the same run:
// QImageReader(path).canRead() plus size() plus reading the last 16 bytes. The time of
// readMaterialFileInfo per file is reported beside it.
#include "app/control/material/materialfiles.h"
#include "bench/material_bench_pictures.h"
#include "tests/fixtures/v1_picture_builder.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> standardPicture(int seed)
{
    OndraSDK::StandardRImage picture;
    picture.setDefault();
    picture.setThermalJPEG(MaterialBench::jpegImage(160, 120, seed));
    OndraSDK::IRDataInfo matrix;
    matrix.width = 160;
    matrix.height = 120;
    std::vector<float> values(160 * 120, 20.0f + float(seed % 10));
    matrix.data.assign(reinterpret_cast<const uint8_t*>(values.data()), values.size() * sizeof(float));
    picture.setIRDataInfo(matrix);
    return MaterialBench::savedPicture(picture);
}

struct Files
{
    QTemporaryDir dir;
    std::vector<std::string> trailer; // V1 and standard pictures
    std::vector<std::string> plain;
    std::vector<std::string> all;
};

const Files& files()
{
    static Files* made = [] {
        static int argc = 1;
        static char name[] = "classify_bench";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
        auto* f = new Files;
        const std::vector<uint8_t> v1 = v1fix::build(v1fix::fullPictureSpec()).bytes;
        const std::vector<uint8_t> standard = standardPicture(1);
        const std::vector<uint8_t> plain = MaterialBench::jpeg(320, 240, 2);
        for (int i = 0; i < 2000; ++i) {
            const int kind = i % 3;
            const std::string path = f->dir.filePath(QStringLiteral("f%1.jpg").arg(i)).toStdString();
            QFile file(QString::fromStdString(path));
            file.open(QIODevice::WriteOnly);
            const std::vector<uint8_t>& bytes = kind == 0 ? v1 : kind == 1 ? standard : plain;
            file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
            file.close();
            (kind == 2 ? f->plain : f->trailer).push_back(path);
            f->all.push_back(path);
        }
        return f;
    }();
    return *made;
}

int peer(const std::string& path)
{
    const QString name = QString::fromStdString(path);
    QImageReader reader(name);
    if (!reader.canRead())
        return 0;
    const QSize size = reader.size();
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(file.size() - 16))
        return 0;
    const QByteArray tail = file.read(16);
    return size.width() + tail.size();
}

void classify(benchmark::State& state, const std::vector<std::string>& paths, bool ours)
{
    int64_t sum = 0;
    for (auto _ : state)
        for (const std::string& path : paths)
            sum += ours ? Tarvik::materialFileType(path) : peer(path);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(paths.size()));
}

void BM_Classify_Trailer_Ours(benchmark::State& state)
{
    classify(state, files().trailer, true);
}
void BM_Classify_Trailer_Peer(benchmark::State& state)
{
    classify(state, files().trailer, false);
}
void BM_Classify_Plain_Ours(benchmark::State& state)
{
    classify(state, files().plain, true);
}
void BM_Classify_Plain_Peer(benchmark::State& state)
{
    classify(state, files().plain, false);
}

void BM_ReadMaterialFileInfo(benchmark::State& state)
{
    const std::vector<std::string>& paths = files().all;
    int64_t sum = 0;
    for (auto _ : state) {
        for (const std::string& path : paths) {
            MaterialSql record;
            Tarvik::readMaterialFileInfo(record, path);
            sum += record.type;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(paths.size()));
}

BENCHMARK(BM_Classify_Trailer_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Classify_Trailer_Peer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Classify_Plain_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Classify_Plain_Peer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMaterialFileInfo)->Unit(benchmark::kMillisecond);

} // namespace
