// The report's chart and note cells in the editor's page view: a curve and a histogram linked
// to a picture cell whose line rule runs over an uneven temperature profile, and a note beside
// an electric-power note that lists three related pictures, and a picture cell with an imported
// picture.
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/chartcellsupport.h"
#include "app/ui/ExportReport/reportCell/curvechartitem.h"
#include "app/ui/ExportReport/reportCell/histogramchartitem.h"
#include "app/ui/ExportReport/reportCell/noteitem.h"
#include "app/ui/ExportReport/reportCell/pictureunititem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "tests/screens/gallery.h"
#include "tests/screens/reportpageview.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>
#include <memory>
#include <vector>

using namespace Tarvik;

namespace {

// A line rule across a warm joint: a slow rise, a peak and a noisy shoulder (1/8192 degree).
std::vector<int32_t> profile()
{
    // The 160 samples cover x from 0 to 1 inclusive, which is why the divisor is 159. The hump is
    // centred on x = 0.55, near sample 87, where the value is about 45 degrees.
    std::vector<int32_t> samples;
    for (int i = 0; i < 160; ++i) {
        const double x = i / 159.0;
        const double celsius = 24.0 + 6.0 * x + 18.0 * std::exp(-std::pow((x - 0.55) / 0.08, 2)) + 0.6 * std::sin(i * 1.7);
        // Scaling by 8192 gives the fixed-point unit, and the cast drops the fraction: sample 0 is
        // 24.0 * 8192 = 196608. The terms can't exceed 48.6 degrees together, about 398131, so
        // int32_t has ample room.
        samples.push_back(int32_t(celsius * 8192));
    }
    return samples;
}

// The sources stay installed: the picture cells tell their linked cells again once shown.
QWidget* chartsView()
{
    // Neither callback captures anything, so both stay usable after this function returns.
    setChartRuleSource({[](RadiometricCellItem*, std::vector<ChartRuleBrief>* rules) {
                            rules->push_back({1, 3});
                            return true;
                        },
                        [](RadiometricCellItem*, uint32_t rule, std::vector<int32_t>* samples) {
                            // The id must match the first field of the brief listed above. Any
                            // other id returns false and leaves the samples untouched.
                            if (rule != 1)
                                return false;
                            *samples = profile();
                            return true;
                        }});
    auto page = std::make_unique<ContentPageItemObj>();
    page->resize(kLinePixelWidth, 1400);
    auto* picture = new RadiometricCellItem(20, 10);
    page->lineAt(0)->insertCell(picture);
    auto* curve = new CurveChartItem(64, 58);
    page->lineAt(1)->insertCell(curve);
    auto* histogram = new HistogramChartItem(32, 52);
    page->lineAt(2)->insertCell(histogram);
    // Both charts link to the same picture cell, so they draw on the one rule that the source
    // lists.
    curve->setLinkedCell(picture);
    histogram->setLinkedCell(picture);
    auto* view = new Screens::ReportPageView(std::move(page));
    view->resize(860, 700);
    // The target y is 700, half of the page's 1400. The resize goes first because centring works
    // from the viewport's current size.
    view->centerOn(0, 120 + 580);
    return view;
}

QWidget* notesView()
{
    setElectricPhaseSource([](RadiometricCellItem* picture, QString* fileName, std::vector<ElectricPhaseValue>* values) {
        // File name and values both follow from the ordinal, so each picture can be told apart: n
        // = 1 gives IR_0102.jpg with 42.5, 37.25 and 55.
        const int n = picture->ordinalNum();
        *fileName = QStringLiteral("IR_%1.jpg").arg(n + 101, 4, 10, QLatin1Char('0'));
        *values = {{1, 41.5f + n}, {2, 38.25f - n}, {3, 52.0f + 3 * n}};
        return true;
    });
    auto page = std::make_unique<ContentPageItemObj>();
    page->resize(kLinePixelWidth, 900);
    QList<RadiometricCellItem*> pictures;
    for (int i = 0; i < 3; ++i) {
        auto* picture = new RadiometricCellItem(20, 10);
        page->lineAt(0)->insertCell(picture);
        pictures << picture;
    }
    auto* note = new NoteItemV2(64);
    note->setContentText(QStringLiteral("Left fuse of the cabinet is 14 degrees warmer than the others; check the "
                                        "clamp at the next shutdown."));
    page->lineAt(1)->insertCell(note);
    auto* electric = new NoteElectricItem;
    // This note is constructed without a size, unlike the other cells, so its width is set to that
    // of the page.
    electric->setRectWidth(kLinePixelWidth);
    page->lineAt(2)->insertCell(electric);
    // The list is handed over last, when all three pictures are on the page.
    electric->setRelatedPictures(pictures);
    auto* view = new Screens::ReportPageView(std::move(page));
    view->resize(860, 420);
    view->centerOn(0, 140);
    return view;
}

// A picture cell showing an imported photograph of a cabinet, with its file name below.
QWidget* pictureView(Screens::GalleryContext& context)
{
    // A new QImage has undefined pixels; the wall fill covers the whole rectangle and so defines
    // every one.
    QImage photo(640, 480, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient wall(0, 0, 0, 480);
    wall.setColorAt(0, QColor(196, 204, 212));
    wall.setColorAt(1, QColor(120, 128, 140));
    painter.fillRect(photo.rect(), wall);
    painter.fillRect(QRect(170, 60, 300, 380), QColor(70, 84, 96));
    // The panels start at x = 200, 290 and 380. The last ends at 440, which leaves 30 pixels to
    // each side of the cabinet (170 to 470).
    for (int i = 0; i < 3; ++i)
        painter.fillRect(QRect(200 + i * 90, 120, 60, 140), QColor(225, 228, 230));
    painter.end();
    const QString path = QDir(context.homePath()).filePath(QStringLiteral("Cabinet_front.png"));
    // The file has to be on disk before the cell is given its path below.
    photo.save(path, "PNG");
    auto page = std::make_unique<ContentPageItemObj>();
    page->resize(kLinePixelWidth, 900);
    auto* cell = new PictureUnitItemV2(32, 53);
    page->lineAt(0)->insertCell(cell);
    cell->setPictureType(PictureUnitItem::CommonPicture);
    cell->setPicture(path, QString());
    auto* view = new Screens::ReportPageView(std::move(page));
    view->resize(440, 320);
    return view;
}

// The lambda runs during static initialisation, so it registers functions and creates no widget: a
// QWidget needs a QApplication first.
const bool reportchartsRegistered = [] {
    Screens::registerScreen("ReportCells-charts", "charts", [](Screens::GalleryContext&) { return chartsView(); });
    Screens::registerScreen("ReportCells-charts", "notes", [](Screens::GalleryContext&) { return notesView(); });
    Screens::registerScreen("ReportCells-charts", "picture-cell",
                            [](Screens::GalleryContext& context) { return pictureView(context); });
    return true;
}();

} // namespace
