// Scrolling the library's tile view: a QListView in icon mode, 1366 x 768, with the tile
// delegate over the material list model of 10,240 materials; the viewport is rendered into a
// QImage at 100 scroll positions spread over the list. The thumbnails of the tiles in view
// are put into the picture cache before each render (outside the timing), so every frame
// paints cached 180 x 136 thumbnails. The median frame is compared with the 16.7 ms budget
// of 60 frames a second (counter budget_share).
#include "app/control/library/material/materialmanager.h"
#include "app/model/materialInfoListModel/materialinfolistmodel.h"
#include "app/model/materialdelegate.h"
#include "bench/material_bench_library.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLinearGradient>
#include <QListView>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kMaterials = 10240;
constexpr int kPositions = 100;

QImage thumbnail(int hue)
{
    QImage image(180, 136, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 180, 136);
    gradient.setColorAt(0, QColor::fromHsv(hue % 360, 200, 90));
    gradient.setColorAt(1, QColor::fromHsv((hue + 120) % 360, 230, 250));
    painter.fillRect(image.rect(), gradient);
    return image;
}

void BM_TileView_Scroll(benchmark::State& state)
{
    MaterialBench::application("material_tiles");
    auto* manager = new MaterialManager();
    std::vector<int> ids;
    for (int i = 1; i <= kMaterials; ++i) {
        Material* material = manager->newMaterial(i, "/nonexistent/IR_" + std::to_string(i) + ".jpg", 1 + i % 3);
        material->setFileName("IR_" + std::to_string(100000 + i) + ".jpg");
        material->setShootTime(time_t(1672531200 + i * 600));
        material->setType(2 + i % 3);
        material->setColorTag(1 + i % 6);
        material->setAnnotationFlag(1 + i % 4);
        manager->registerMaterial(material);
        ids.push_back(i);
    }
    manager->sortIdList(ids);
    MaterialBench::FixedCollection collection(ids);
    Tarvik::MaterialInfoListModel model;
    model.setCurrentCollection(&collection);
    QListView view;
    view.setViewMode(QListView::IconMode);
    view.setResizeMode(QListView::Adjust);
    view.setUniformItemSizes(true);
    view.setSpacing(8);
    view.setMouseTracking(true);
    view.setModel(&model);
    view.setItemDelegate(new Tarvik::MaterialDelegate(&view));
    view.resize(1366, 768);
    view.show();
    QApplication::processEvents();
    const std::vector<QImage> pictures = {thumbnail(0), thumbnail(90), thumbnail(180), thumbnail(270)};
    QImage frame(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> frames;
    for (auto _ : state) {
        frames.clear();
        QScrollBar* bar = view.verticalScrollBar();
        for (int p = 0; p < kPositions; ++p) {
            state.PauseTiming();
            bar->setValue(bar->maximum() * p / (kPositions - 1));
            QApplication::processEvents();
            const QRect area = view.viewport()->rect();
            for (int row = 0; row < model.rowCount(); ++row) {
                const QRect rect = view.visualRect(model.index(row));
                if (!rect.intersects(area))
                    continue;
                if (Material* material = manager->getMaterial(model.idAt(row)))
                    material->setThumbnailImage(pictures[std::size_t(row) % pictures.size()]);
            }
            QApplication::processEvents();
            state.ResumeTiming();
            QElapsedTimer timer;
            timer.start();
            view.viewport()->render(&frame);
            frames.push_back(timer.nsecsElapsed() / 1e6);
        }
    }
    std::sort(frames.begin(), frames.end());
    const double median = frames.empty() ? 0.0 : frames[frames.size() / 2];
    state.counters["median_frame_ms"] = median;
    state.counters["budget_share"] = median / 16.7;
    view.hide();
    view.setModel(nullptr);
    delete manager;
}
BENCHMARK(BM_TileView_Scroll)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
