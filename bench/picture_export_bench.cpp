// One exported picture: a 1280 x 1024 offline picture with 33 rules (the global rule and 32
// rectangles) and its result table painted by the export's painter, written as a JPEG of
// quality 100 through a temporary file; against ImageMagick in the same process on one thread
// (MagickCore: decode the same thermal JPEG, draw 33 rectangles and their labels, write a JPEG
// of quality 100, what `convert` does without a process per picture: bench/magick_peer.h), in
// the same run. Time per picture.
#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"
#include "app/ui/MaterialTakedAnalyze/materialimagepainter.h"
#include "bench/material_bench_library.h"
#include "core/files/atomicfile.h"
#include "core/records/rulerecords.h"
#include "tests/app/control/analysis/picture/analysis_materials.h"

#ifdef CALIDREX_HAVE_MAGICKCORE
#include "bench/magick_peer.h"
#endif

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;
constexpr int kColumns = 8;
constexpr int kRows = 4;

// A rectangle of the grid in per mille of the picture: {left, top, right, bottom}.
std::array<int, 4> cell(int i)
{
    const int column = i % kColumns;
    const int row = i / kColumns;
    const int left = 20 + column * 120;
    const int top = 40 + row * 240;
    return {left, top, left + 90, top + 160};
}

struct Fixture
{
    Fixture()
    {
        MaterialBench::application("picture_export_bench");
        material = std::make_unique<analysistest::OfflineMaterial>(kWidth, kHeight);
        for (int i = 0; i < kColumns * kRows; ++i) {
            const auto r = cell(i);
            material->addRule(analysistest::makeRule(i + 1, RuleType_Rectangle,
                                                     {{r[0], r[1]}, {r[2], r[1]}, {r[2], r[3]}, {r[0], r[3]}}, 0.95f));
        }
        material->setTextShowPos(2); // the result table
        material->setTextShowItems({1, 1, 1, 0, 0});
        Tarvik::TakedMaterialAnalyzControl control(2);
        control.tempAnalyze(material.get());
        control.imgAnalyze(material.get(), false);
        // The analysed picture as the thermal JPEG that a saved picture carries; the peer
        // starts from the same file.
        const OndraSDK::Image display = material->getDisplayImage();
        const QImage shown = QImage(display.data.bytes(), display.width, display.height, display.width * 3,
                                    QImage::Format_RGB888)
                                 .copy();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        shown.save(&buffer, "JPEG", 90);
        PictureInfo record;
        record.iPictureType = 3;
        record.byBitsPerPixel = 255;
        record.wWidth = uint16_t(shown.width());
        record.wHeight = uint16_t(shown.height());
        record.vecData.assign(bytes.constBegin(), bytes.constEnd());
        material->setThermalJpegData(record);
        thermalPath = dir.filePath(QStringLiteral("thermal.jpg"));
        QFile file(thermalPath);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.close();

        // The peer's drawing: every rectangle in the rule colour with its label.
        QStringList rectangles;
        QStringList labels;
        const double sx = shown.width() / 1000.0;
        const double sy = shown.height() / 1000.0;
        for (int i = 0; i < kColumns * kRows; ++i) {
            const auto r = cell(i);
            rectangles << QStringLiteral("rectangle %1,%2 %3,%4")
                              .arg(int(r[0] * sx))
                              .arg(int(r[1] * sy))
                              .arg(int(r[2] * sx))
                              .arg(int(r[3] * sy));
            labels << QStringLiteral("text %1,%2 'R%3 max 36.4 min 21.8 avg 28.3'")
                          .arg(int(r[0] * sx))
                          .arg(int(r[1] * sy) - 4)
                          .arg(i + 1);
        }
        rectangles << QStringLiteral("rectangle 0,0 %1,%2").arg(shown.width() - 1).arg(shown.height() - 1);
        labels << QStringLiteral("text 4,14 'R0 max 40.0 min 20.0 avg 30.0'");
        peerRectangles = rectangles.join(QLatin1Char(' '));
        peerLabels = labels.join(QLatin1Char(' '));
    }

    QTemporaryDir dir;
    QString thermalPath;
    QString peerRectangles, peerLabels;
    std::unique_ptr<analysistest::OfflineMaterial> material;
};

Fixture& fixture()
{
    static Fixture made;
    return made;
}

void BM_PictureExport_Painter(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString path = f.dir.filePath(QStringLiteral("ours.jpg"));
    for (auto _ : state) {
        SuperpositionSetting switches;
        switches.emissivity = switches.distance = switches.envTemp = true;
        Tarvik::MaterialImagePainter painter(switches, nullptr);
        painter.setTakedMaterial(f.material.get());
        painter.setFusionAnalysis(true);
        if (!painter.renderSuperposedImage()) {
            state.SkipWithError("the painter failed");
            return;
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(100);
        AtomicFile file(path);
        if (!writer.write(painter.superposedImage()) || !file.open() || !file.write(bytes) || !file.commit()) {
            state.SkipWithError("the file was not written");
            return;
        }
    }
    state.counters["width"] = double(QImage(path).width());
}
BENCHMARK(BM_PictureExport_Painter)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef CALIDREX_HAVE_MAGICKCORE
void BM_PictureExport_ImageMagick(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!MagickPeer::start("picture_export_bench")) {
        state.SkipWithError("MagickCore did not start");
        return;
    }
    const QString out = f.dir.filePath(QStringLiteral("peer.jpg"));
    for (auto _ : state) {
        if (!MagickPeer::drawAndWrite(f.thermalPath, f.peerRectangles, f.peerLabels, out)) {
            state.SkipWithError("MagickCore failed");
            return;
        }
    }
    state.counters["width"] = double(QImage(out).width());
}
BENCHMARK(BM_PictureExport_ImageMagick)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace
