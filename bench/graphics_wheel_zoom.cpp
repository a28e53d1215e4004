// One Control-wheel zoom step of the analysis view on a 640 x 480 picture with 50 rectangle
// rules, each with its name label and maximum and minimum markers with value texts: the
// view's scale, the rule pens set to two view pixels and the labels placed again inside the
// picture. The peer is Qt's own QGraphicsView::scale of a scene with the same picture and 50
// QGraphicsRectItems, in the same run. Steps alternate in and out so the zoom stays bounded.
// A step's output is the view painted at the new zoom: WheelStep repaints the viewport after
// each step on both sides; ScaleOnly leaves the painting out (Qt's scale then only schedules
// an update, so that pair is reported without a target).
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QImage>

#include <memory>

namespace {

constexpr int kRules = 50;

QApplication& application()
{
    static std::unique_ptr<QApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "graphics_wheel_zoom";
        static char* argv[] = {name, nullptr};
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *app;
}

QImage picture()
{
    QImage image(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x)
            image.setPixel(x, y, qRgb(x * 255 / 640, y * 255 / 480, 90));
    }
    return image;
}

QRectF ruleRect(int i)
{
    return QRectF(10 + (i % 10) * 62, 10 + (i / 10) * 92, 50, 70);
}

std::unique_ptr<QGraphicsView> shownView(QGraphicsScene* scene)
{
    auto view = std::make_unique<QGraphicsView>(scene);
    view->resize(800, 600);
    view->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    view->show();
    QApplication::processEvents();
    return view;
}

void BM_RuleScene_WheelStep(benchmark::State& state)
{
    application();
    Tarvik::DiagramScene scene;
    scene.setImage(picture());
    auto view = shownView(&scene);
    scene.setView(view.get());
    for (int i = 0; i < kRules; ++i) {
        auto* rule = new Tarvik::RectMeasureItem(i + 1);
        const QRectF rect = ruleRect(i);
        rule->setRectInParent(rect, true);
        scene.addMeasureItem(rule);
        rule->applyAdornment(Tarvik::MeasureItem::NameLabel, QStringLiteral("R%1").arg(i + 1), QStringLiteral("36.5"));
        rule->applyAdornment(Tarvik::MeasureItem::MaxMarker, rect.center(), QStringLiteral("40.1"));
        rule->applyAdornment(Tarvik::MeasureItem::MinMarker, rect.bottomLeft() + QPointF(5, -5), QStringLiteral("20.3"));
    }
    scene.clearSelection();
    const bool paint = state.range(0) != 0;
    bool in = true;
    for (auto _ : state) {
        const double f = in ? 1.1 : 1 / 1.1;
        in = !in;
        view->scale(f, f);
        scene.updateItemPenWidths();
        scene.relayoutForZoom();
        if (paint)
            view->viewport()->repaint();
    }
}

void BM_QtScene_WheelStep(benchmark::State& state)
{
    application();
    QGraphicsScene scene;
    // The picture drawn smoothly, as the analysis view draws it.
    auto* pictureItem = scene.addPixmap(QPixmap::fromImage(picture()));
    pictureItem->setTransformationMode(Qt::SmoothTransformation);
    for (int i = 0; i < kRules; ++i) {
        auto* rect = new QGraphicsRectItem(ruleRect(i), pictureItem);
        rect->setPen(QPen(Qt::green, 2));
    }
    auto view = shownView(&scene);
    const bool paint = state.range(0) != 0;
    bool in = true;
    for (auto _ : state) {
        const double f = in ? 1.1 : 1 / 1.1;
        in = !in;
        view->scale(f, f);
        if (paint)
            view->viewport()->repaint();
    }
}

BENCHMARK(BM_RuleScene_WheelStep)->ArgName("paint")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QtScene_WheelStep)->ArgName("paint")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
