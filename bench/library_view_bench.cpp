// The library's collection view over a generated library of 10,240 materials on 400 shooting
// days (about 26 a day, six colour tags), shown at 1366 x 768, against the 60 Hz frame budget
// (16.7 ms):
// - setModel grouped by day (every section built and laid out), in frames;
// - regrouping by colour tag, in frames (target: ten);
// - scroll steps of one page through the whole view (value set, events processed, viewport
//   grabbed) with the thumbnails in view already cached: p95 of a step in frames (target: one);
// - cold thumbnails (real JPEG files, nothing cached): the largest lateness of a 5 ms timer on
//   the GUI thread while the list is scrolled one page every 16 ms and the thumbnails load, in
//   frames (target: three).
#include "app/control/library/material/materialmanager.h"
#include "app/model/materialInfoListModel/materialinfolistmodel.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/mainframe/tabwindow.h"
#include "app/ui/materialsMgmt/viewWidget/materiallistview.h"
#include "app/ui/materialsMgmt/viewWidget/scrollareaitemwgt.h"
#include "app/ui/materialsMgmt/viewWidget/viewwidget.h"
#include "bench/material_bench_library.h"
#include "platform/brixcontrol/brixviews.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Spread over 400 days this gives the first 240 days 26 materials each and the other 160 days 25.
constexpr int kMaterials = 10240;
constexpr int kDays = 400;
// Counters in frames are milliseconds divided by this, so 1.0 means 16.7 ms and 50 ms reads as 3.
constexpr double kFrameMs = 1000.0 / 60.0;

// Both hues are wrapped to 0 to 359, the range fromHsv accepts, so any non-negative hue can be
// passed.
QImage picture(int hue, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor::fromHsv(hue % 360, 200, 90));
    gradient.setColorAt(1, QColor::fromHsv((hue + 120) % 360, 230, 250));
    painter.fillRect(image.rect(), gradient);
    return image;
}

// The main frame the library window lives in; the application object comes first.
struct Frame
{
    Frame()
    {
        auto* tab = new Tarvik::TabWindow;
        tab->setObjectName(QStringLiteral("MATERIAL_MGMT"));
        // addTab hands the page to the tab widget, which then owns it, so it is not deleted here.
        main.tabs()->addTab(tab, QStringLiteral("library"));
    }
    // Members are initialised in the order they are declared. This one has to stay above main,
    // because no widget can be created before the application object.
    Tarvik::TServer& application = MaterialBench::application("library_view_bench");
    Tarvik::EditorMainFrame main;
};

Frame& frame()
{
    static Frame f;
    return f;
}

// The materials of ids from base + 1, on 400 days; paths empty (no file) or the pictures given.
struct Library
{
    // base keeps the id ranges apart: the cold case uses 100001 to 110240, the others 1 to 10240,
    // so they have no id in common.
    Library(int base, const QStringList& files)
    {
        // Makes sure the application and the main frame exist before any manager, model or view is
        // created.
        frame();
        manager = new MaterialManager();
        std::vector<int> ids;
        for (int i = 0; i < kMaterials; ++i) {
            const int id = base + i + 1;
            const std::string path =
                files.isEmpty() ? "/nonexistent/IR_" + std::to_string(id) + ".jpg" : files[i % files.size()].toStdString();
            Material* material = manager->newMaterial(id, path, 1);
            material->setFileName("IR_" + std::to_string(100000 + id) + ".jpg");
            // Neighbouring ids fall on different days: i = 401 is day 1, minute 1. The base is
            // noon UTC and the minutes reach only 25, so the pictures of one day stay close
            // together.
            material->setShootTime(time_t(1672574400 + (i % kDays) * 86400 + (i / kDays) * 60));
            material->setType(2);
            // Tags run from 1 to 6. Materials of one day are 400 apart, so day 0 gets tags 1, 5, 3
            // and repeats; regrouping by colour therefore splits every day's section.
            material->setColorTag(1 + i % 6);
            material->setAnnotationFlag(4);
            manager->registerMaterial(material);
            ids.push_back(id);
        }
        // Sorting gets only ids, so it comes after every material has been registered with the
        // manager.
        manager->sortIdList(ids);
        collection = std::make_unique<MaterialBench::FixedCollection>(ids);
        model = std::make_unique<Tarvik::MaterialInfoListModel>();
        model->setCurrentCollection(collection.get());
    }
    // The model holds a plain pointer to the collection, so it goes first, and the manager last.
    // Left to the automatic member destruction, both would outlive the manager, which is deleted
    // in this body.
    ~Library()
    {
        model.reset();
        collection.reset();
        delete manager;
    }
    // Returns a shown view without a model, with its first events already processed, so a case can
    // time setModel separately from creating the window. Callers declare the view after the
    // library, so it is destroyed before the model it uses.
    std::unique_ptr<Tarvik::ViewWidget> newView()
    {
        auto view = std::make_unique<Tarvik::ViewWidget>();
        view->initView();
        view->groupByTime(2);
        view->resize(1366, 768);
        view->show();
        QApplication::processEvents();
        return view;
    }

    MaterialManager* manager = nullptr;
    std::unique_ptr<MaterialBench::FixedCollection> collection;
    std::unique_ptr<Tarvik::MaterialInfoListModel> model;
};

// Handling events can post new ones, such as further layout requests, so the queue is processed
// three times.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The ids of the thumbnails in the scroll area's viewport.
std::vector<int> idsInView(Tarvik::ViewWidget& view)
{
    std::vector<int> ids;
    QWidget* viewport = view.scrollArea()->viewport();
    const QRect area = viewport->rect();
    for (Tarvik::ScrollAreaItemWgt* section : view.sections()) {
        Tarvik::MaterialListView* list = section->listView();
        QAbstractItemModel* model = list->model();
        if (!model || !section->isVisible())
            continue;
        // Item rectangles are relative to their list, so they are shifted by the list's position
        // in the viewport before they are compared with the visible area.
        const QPoint origin = list->mapTo(viewport, QPoint(0, 0));
        // Sections entirely outside the viewport are skipped here, before their rows are looked at
        // one by one.
        if (!QRect(origin, list->size()).intersects(area))
            continue;
        for (int row = 0; row < model->rowCount(); ++row)
            if (list->visualRect(model->index(row, 0)).translated(origin).intersects(area))
                ids.push_back(model->index(row, 0).data(Tarvik::MaterialIdRole).toInt());
    }
    return ids;
}

// Each iteration gets a new view, created and destroyed while the benchmark clock is paused. A
// timer of its own supplies the frames counter.
void BM_SetModelByDay(benchmark::State& state)
{
    Library library(0, {});
    std::vector<double> frames;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Tarvik::ViewWidget> view = library.newView();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        view->setModel(library.model.get(), 0);
        settle();
        frames.push_back(timer.nsecsElapsed() / 1e6 / kFrameMs);
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
    std::sort(frames.begin(), frames.end());
    // The median of the sorted times: with three iterations that is index 1, so 12, 9 and 10
    // frames report 10.
    state.counters["frames"] = frames.empty() ? 0 : frames[frames.size() / 2];
}
BENCHMARK(BM_SetModelByDay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_RegroupByColorTag(benchmark::State& state)
{
    Library library(0, {});
    std::unique_ptr<Tarvik::ViewWidget> view = library.newView();
    view->setModel(library.model.get(), 0);
    settle();
    std::vector<double> frames;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        view->groupByColorTag();
        settle();
        frames.push_back(timer.nsecsElapsed() / 1e6 / kFrameMs);
        state.PauseTiming();
        // Goes back to grouping by day outside the timing, so that every iteration regroups from
        // the same state.
        view->groupByTime(2);
        settle();
        state.ResumeTiming();
    }
    std::sort(frames.begin(), frames.end());
    state.counters["frames"] = frames.empty() ? 0 : frames[frames.size() / 2];
}
BENCHMARK(BM_RegroupByColorTag)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ScrollPages(benchmark::State& state)
{
    Library library(0, {});
    std::unique_ptr<Tarvik::ViewWidget> view = library.newView();
    view->setModel(library.model.get(), 0);
    settle();
    QScrollBar* bar = view->verticalBar();
    const std::vector<QImage> pictures = {picture(0, {180, 136}), picture(90, {180, 136}), picture(180, {180, 136})};
    // Allocated once, so that the timed steps only paint into it.
    QImage grabbed(view->scrollArea()->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> steps;
    int pages = 0;
    for (auto _ : state) {
        steps.clear();
        bar->setValue(0);
        settle();
        // The extra page in the limit makes the last step reach the end. With a page of 768 and a
        // maximum of 2,000 the values are 768, 1536 and 2304, the last clamped to 2,000; without
        // it the loop would stop at 1536.
        for (int value = bar->pageStep(); value <= bar->maximum() + bar->pageStep(); value += bar->pageStep()) {
            state.PauseTiming();
            // The thumbnails the next page shows go into the cache first.
            const int previous = bar->value();
            // Visits the next page untimed, gives its materials a thumbnail and returns, so that
            // the timed step starts from the old position.
            bar->setValue(value);
            settle();
            for (int id : idsInView(*view))
                if (Material* material = library.manager->getMaterial(id))
                    material->setThumbnailImage(pictures[size_t(id) % pictures.size()]);
            bar->setValue(previous);
            settle();
            state.ResumeTiming();
            QElapsedTimer timer;
            timer.start();
            bar->setValue(value);
            QApplication::processEvents();
            // render paints the viewport immediately, so the step includes the painting and does
            // not depend on when the screen is updated.
            view->scrollArea()->viewport()->render(&grabbed);
            steps.push_back(timer.nsecsElapsed() / 1e6 / kFrameMs);
        }
        pages = int(steps.size());
    }
    std::sort(steps.begin(), steps.end());
    state.counters["pages"] = pages;
    // With 200 sorted steps this is index 190. The std::min keeps the index within the list.
    state.counters["step_p95_frames"] = steps.empty() ? 0 : steps[std::min(steps.size() - 1, steps.size() * 95 / 100)];
    state.counters["step_max_frames"] = steps.empty() ? 0 : steps.back();
}
BENCHMARK(BM_ScrollPages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_ColdThumbnails(benchmark::State& state)
{
    // Declared before the library and the view, so the files outlive everything that may load
    // them.
    QTemporaryDir dir;
    QStringList files;
    // Fifty files serve all the materials, each shared by about 205 of them.
    for (int i = 0; i < 50; ++i) {
        const QString path = dir.filePath(QStringLiteral("p%1.jpg").arg(i));
        picture(i * 7, {640, 480}).save(path, "JPEG", 85);
        files << path;
    }
    Library library(100000, files);
    std::unique_ptr<Tarvik::ViewWidget> view = library.newView();
    view->setModel(library.model.get(), 0);
    settle();
    QScrollBar* bar = view->verticalBar();
    std::vector<double> lateness;
    for (auto _ : state) {
        lateness.clear();
        QElapsedTimer clock;
        clock.start();
        qint64 last = clock.nsecsElapsed();
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            // Lateness is the gap since the previous tick less the 5 ms interval: a gap of 21.7 ms
            // counts as 16.7, one frame. Early ticks count as 0, and measuring from the last tick
            // keeps one delay from being added to those after it.
            lateness.push_back(std::max(0.0, double(now - last) / 1e6 - 5.0));
            last = now;
        });
        int scrolled = 0;
        QTimer scroller;
        scroller.setTimerType(Qt::PreciseTimer);
        QObject::connect(&scroller, &QTimer::timeout, [&] {
            // At the end of the list the value stays at the maximum, but the tick is still
            // counted, so the loop below finishes.
            bar->setValue(std::min(bar->maximum(), bar->value() + bar->pageStep()));
            ++scrolled;
        });
        probe.start(5);
        scroller.start(16);
        // Sixty pages (about a second of scrolling), then half a second for the last loads.
        QElapsedTimer run;
        run.start();
        // Events are handled in slices of at most 2 ms, so the condition is checked often. The
        // 30-second limit ends the run if the scroll timer hardly gets to fire.
        while (scrolled < 60 && run.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::AllEvents, 2);
        scroller.stop();
        QElapsedTimer tail;
        tail.start();
        // The probe keeps running after the scrolling stops, so delays from thumbnails that finish
        // late are recorded too.
        while (tail.elapsed() < 500)
            QApplication::processEvents(QEventLoop::AllEvents, 2);
        probe.stop();
    }
    std::sort(lateness.begin(), lateness.end());
    // The largest lateness is given in frames, the 99th percentile below it in milliseconds.
    state.counters["late_max_frames"] = lateness.empty() ? 0 : lateness.back() / kFrameMs;
    state.counters["late_p99_ms"] =
        lateness.empty() ? 0 : lateness[std::min(lateness.size() - 1, lateness.size() * 99 / 100)];
}
BENCHMARK(BM_ColdThumbnails)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
