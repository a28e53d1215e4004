// Rules drawn with the mouse on the picture page measure the pixels they mark: a point on a
// one-pixel hot spot, a rectangle, an ellipse and a line on a 10 -> 40 degree gradient, drawn
// at three zooms (the last after a pan), their maximum, minimum and average against values
// worked out here from the picture's raw counts (in the model, and in the result table in
// degrees Celsius and Fahrenheit); saved and opened again, every shape is drawn on the same
// screen pixels and measures the same. A uniform picture is drawn in one colour from the
// middle of its palette, with its temperature at both ends of the colour bar.
#include "tests/app/ui/MaterialTakedAnalyze/page/page_fixture.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/fixtures/scene_picture.h"

#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "core/units/units.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QMouseEvent>
#include <QScrollBar>

#include <cmath>
#include <functional>
#include <limits>
#include <map>

using namespace Tarvik;

namespace pagecommandstest {

namespace {

// Picture size. The raw counts are stored row by row, so pixel (x, y) is at index y * kW + x.
constexpr int kW = 160;
constexpr int kH = 120;
const QPoint kHotSpot(120, 40);

// 10 degrees at the left edge to 40 at the right; one-pixel spots of 60 and 45 degrees.
OndraScene::Scene gradientScene()
{
    // Neighbouring columns differ by 30 / 159, about 0.19 degrees, so a rule that takes in a wrong
    // column shifts its result by a measurable amount. The rectangle corners are inclusive, which
    // is why equal corners give a spot of one pixel. The spots come after the gradient, and the
    // hot one lies three columns from both the rectangle and the ellipse drawn below: a shape that
    // spreads too far sideways would show 60 degrees as its maximum.
    OndraScene::Scene scene;
    scene.gradients.push_back({0, 0, kW - 1, kH - 1, 10.0, 40.0});
    scene.rects.push_back({kHotSpot.x(), kHotSpot.y(), kHotSpot.x(), kHotSpot.y(), 60.0});
    scene.rects.push_back({40, 60, 40, 60, 45.0});
    return scene;
}

// Temperatures in degrees Celsius. The start values lie far outside the scene, so the first pixel
// counted replaces both.
struct Statistics
{
    double max = -1e9, min = 1e9, mean = 0;
    int pixels = 0;
};

// One drawn shape: its tool (work mode), the pixels pressed and released on, and which
// pixels it covers.
struct Shape
{
    const char* prefix;
    int mode;
    QPoint press, release;
    std::function<bool(int, int)> inside;
};

// The four shapes keep clear of each other and of the 45 degree spot at (40, 60). The box corners
// are both part of the box, as in QRect: columns 101 to 117 are 17 pixels wide and span about 3
// degrees. The prefix is what the name of the new rule must start with.
std::vector<Shape> shapes()
{
    const auto box = [](QPoint a, QPoint b) { return QRect(a, b).normalized(); };
    const QPoint rectA(101, 27), rectB(117, 52);
    const QPoint eggA(123, 28), eggB(138, 52);
    const QPoint lineA(101, 54), lineB(139, 54);
    // The predicates outlive this function inside the returned vector, so they capture the corner
    // points by value.
    return {
        {"P", 2, kHotSpot, kHotSpot, [](int x, int y) { return QPoint(x, y) == kHotSpot; }},
        {"R", 7, rectA, rectB, [=](int x, int y) { return box(rectA, rectB).contains(x, y); }},
        {"Ep", 6, eggA, eggB,
         [=](int x, int y) {
             // A pixel belongs to the ellipse when its centre does. The box runs from 123 to 138,
             // so the centre is 130.5 and the half width 8. Pixel (123, 40) gives (7.5 / 8)² =
             // 0.88 and is inside; the corner (123, 28) gives 0.88 + 0.92 = 1.80 and is outside.
             const QRect b = box(eggA, eggB);
             const double cx = (b.left() + b.right()) / 2.0, cy = (b.top() + b.bottom()) / 2.0;
             const double u = (x - cx) / (b.width() / 2.0), v = (y - cy) / (b.height() / 2.0);
             return u * u + v * v <= 1.0;
         }},
        {"L", 3, lineA, lineB, [=](int x, int y) { return y == lineA.y() && x >= lineA.x() && x <= lineB.x(); }},
    };
}

// Visits the whole picture and lets the predicate choose, so the expected values depend neither on
// zoom nor on the drawing code under test.
Statistics statisticsOf(const std::vector<uint16_t>& raw, const std::function<bool(int, int)>& inside)
{
    Statistics s;
    double sum = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            if (!inside(x, y))
                continue;
            // Each count is turned into degrees before it is added, so the mean is one of
            // temperatures and not the temperature of a mean count.
            const double t = ScenePicture::celsiusOfRaw(raw[size_t(y) * kW + size_t(x)]);
            s.max = std::max(s.max, t);
            s.min = std::min(s.min, t);
            sum += t;
            ++s.pixels;
        }
    // An empty shape gives NaN, which fails a near comparison instead of passing as zero degrees.
    s.mean = s.pixels ? sum / s.pixels : std::nan("");
    return s;
}

// Delivers one mouse event synchronously. Qt's convention is kept: a move names no button as its
// cause, and the buttons argument is the state after the event, so a release is sent with none
// held.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The number of a shown cell ("32.8 °C") in the unit; NaN in another unit.
double shownIn(const QString& cell, const QString& unit)
{
    // The text before the first blank is the number: "32.8 °C" gives 32.8. A cell still shown in
    // the former unit gives NaN, which lets a caller poll until the table has changed over.
    const QString number = cell.trimmed().section(QLatin1Char(' '), 0, 0);
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok && cell.contains(unit) ? value : std::nan("");
}

// Fixture that has the gradient picture open in a shown window. Shapes are given in picture
// pixels, turned into viewport positions for the mouse and read back from the scene items, so the
// whole chain of coordinates is exercised.
class MeasureOnThePicture : public StripTest
{
protected:
    void SetUp() override
    {
        StripTest::SetUp();
        // A fatal assertion in the base class only leaves the base class's SetUp, so the failure
        // has to be asked for before the window is used.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_dir.isValid());
        // Counts and file are made from the same scene. The expected values are worked out from
        // these counts and never from what the application read.
        m_raw = ScenePicture::rawCounts(gradientScene(), kW, kH);
        ASSERT_EQ(m_raw.size(), size_t(kW) * kH);
        m_path = m_dir.filePath(QStringLiteral("gradient.jpg"));
        QFile file(m_path);
        const QByteArray bytes = ScenePicture::pictureBytes(gradientScene(), kW, kH);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        // Closed before the picture is opened, so that no bytes are left in the write buffer.
        file.close();
        // A fixed window size, set before any position is taken: the mapping to the viewport
        // depends on the layout.
        m_window->resize(1100, 760);
        m_window->show();
        ASSERT_TRUE(open());
    }
    void TearDown() override
    {
        // The unit outlives the fixture, and a failed assertion in compare() can leave it at
        // Fahrenheit for the tests that follow.
        InternationalSetting().setTempUnit(InternationalSetting::Celsius);
        StripTest::TearDown();
    }

    bool open() { return open(m_path); }
    // Registers the file as a new material under a new id, so opening the same path twice gives
    // two materials. False means that the file could not be read, was not an offline picture or
    // did not appear in time.
    bool open(const QString& path)
    {
        std::unique_ptr<TakedMaterial> picture = controltest::openFile(path);
        if (!picture || picture->getFileType() != MaterialKind_OfflinePicture)
            return false;
        const uint32_t previous = m_id;
        m_id = add(std::move(picture));
        makeCurrentGroup({m_id});
        makeCurrent(m_id, previous);
        // Waits for the scene to have a picture and for the model to hold the new material. The
        // pointer comparison matters on reopening, when the scene may still show the picture
        // before.
        return PostedWaits::waitFor([this] {
            return scene() && scene()->pictureItem() && m_page->materialModel()->getTakedMaterial() == registered(m_id);
        });
    }
    InfraredDiagram* diagram() const { return m_page->workArea()->workWidget()->infraredDiagram(); }
    DiagramScene* scene() const { return diagram()->scene(); }
    QGraphicsView* view() const { return diagram()->findChild<InfraredDiagramGraphicsView*>(); }
    // Where the middle of a picture pixel is on the view's viewport.
    QPoint onScreen(const QPointF& picturePoint) const
    {
        // Two steps: picture coordinates to scene, then scene to viewport. The result is in whole
        // screen pixels and holds only for the present zoom and scroll position.
        return view()->mapFromScene(scene()->pictureItem()->mapToScene(picturePoint));
    }
    // Pixel 120 covers 120 to 121 in picture coordinates, so its middle is 120.5. Without the
    // half, the press would fall on the border between pixels.
    QPoint pixelOnScreen(const QPoint& pixel) const { return onScreen(QPointF(pixel) + QPointF(0.5, 0.5)); }
    void zoomTo(double factor)
    {
        // The zoom comes first, since centring depends on it. All shapes lie within 19 columns and
        // 14 rows of the hot spot, so centring there keeps them together around the middle of the
        // view. The same call with the same factor restores the view for comparing outlines.
        diagram()->setZoom(factor);
        view()->centerOn(scene()->pictureItem()->mapToScene(QPointF(kHotSpot) + QPointF(0.5, 0.5)));
        QCoreApplication::processEvents();
    }

    // Draws the shape with the mouse; its rule's name.
    QString draw(const Shape& shape)
    {
        emit m_page->toolBar()->signalWorkModeSelected(shape.mode);
        QWidget* viewport = view()->viewport();
        // The number of rules before the gesture; a larger number afterwards is the sign that the
        // rule has reached the model.
        const auto before = m_page->materialModel()->getRuleInfos().size();
        sendMouse(viewport, QEvent::MouseButtonPress, pixelOnScreen(shape.press), Qt::LeftButton);
        // A drag passes through a point on its way, as a hand would. For the point shape press and
        // release are the same, so all four events land on one position.
        const QPoint middle = (pixelOnScreen(shape.press) + pixelOnScreen(shape.release)) / 2;
        sendMouse(viewport, QEvent::MouseMove, middle, Qt::LeftButton);
        sendMouse(viewport, QEvent::MouseMove, pixelOnScreen(shape.release), Qt::LeftButton);
        sendMouse(viewport, QEvent::MouseButtonRelease, pixelOnScreen(shape.release), Qt::NoButton);
        // On a timeout the empty name makes the caller's check of the prefix fail.
        if (!PostedWaits::waitFor([&] { return m_page->materialModel()->getRuleInfos().size() > before; }))
            return QString();
        QString name;
        uint32_t newest = 0;
        // The new rule is taken to be the one with the highest id. Starting from 0 with >= also
        // accepts a rule numbered 0.
        for (const auto& [id, info] : m_page->materialModel()->getRuleInfos()) {
            if (id >= newest) {
                newest = id;
                name = QString::fromStdString(info.strName);
            }
        }
        return name;
    }
    // Names are the key between the maps of the test and the rules, because a reopened picture has
    // rule objects of its own. The first match wins, and 0 is returned when none matches.
    uint32_t idOf(const QString& name) const
    {
        for (const auto& [id, info] : m_page->materialModel()->getRuleInfos())
            if (QString::fromStdString(info.strName) == name)
                return id;
        return 0;
    }
    MeasureItem* itemOf(const QString& name) const
    {
        const uint32_t id = idOf(name);
        // Items of differences are passed over, so an equal number on one of them is not mistaken
        // for the rule's. Null means that the scene has no item for the rule yet, which the test
        // uses as its waiting condition.
        for (MeasureItem* item : scene()->measureItems())
            if (!item->isArit() && item->ruleId() == int(id))
                return item;
        return nullptr;
    }
    // The outline of a rule item as the user sees it: its points or box corners on the viewport.
    QVector<QPoint> outlineOf(const QString& name) const
    {
        // A line gives its two ends, a rectangle and an ellipse two opposite corners of the box,
        // and any other item its position. No item gives an empty outline. Two outlines can be
        // compared only when both were taken at the same zoom and centre.
        QVector<QPoint> outline;
        MeasureItem* item = itemOf(name);
        if (!item)
            return outline;
        if (auto* line = dynamic_cast<LineMeasureItem*>(item)) {
            outline << onScreen(line->line().p1()) << onScreen(line->line().p2());
        } else if (auto* rect = dynamic_cast<RectMeasureItem*>(item)) {
            outline << onScreen(rect->rectInParent().topLeft()) << onScreen(rect->rectInParent().bottomRight());
        } else if (auto* egg = dynamic_cast<EggMeasureItem*>(item)) {
            outline << onScreen(egg->ellipseRect().topLeft()) << onScreen(egg->ellipseRect().bottomRight());
        } else {
            outline << onScreen(item->pos());
        }
        return outline;
    }
    // Column 0 of the result table holds the name; compare() reads the maximum, minimum and
    // average from columns 1, 2 and 3. Returns -1 while the rule has no row.
    int resultRow(QAbstractItemModel* model, const QString& name) const
    {
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString().trimmed() == name)
                return row;
        return -1;
    }
    void setUnit(InternationalSetting::TempUnitEnum unit)
    {
        const InternationalSetting::TempUnitEnum previous = InternationalSetting().tempUnit();
        // The setting is stored before the signal goes out, so a listener that reads it finds the
        // new unit. Storing alone would send no notice to the views.
        InternationalSetting().setTempUnit(unit);
        auto* units = qobject_cast<MeasurementUnitSettingItem*>(m_settings->settingItem(4));
        ASSERT_NE(units, nullptr);
        emit units->signalTempUnitChanged(previous, unit);
        QCoreApplication::processEvents();
    }

    // Every drawn rule against the raw counts: the model's values within 0.05 degrees, the
    // result table's within its one decimal, in degrees Celsius and Fahrenheit.
    void compare(const std::map<QString, Statistics>& expected)
    {
        // The model is checked before the table. The id is looked up anew on each poll, and a
        // finite average is the sign that the analysis of the rule has finished.
        for (const auto& entry : expected) {
            const QString name = entry.first;
            const Statistics& s = entry.second;
            SCOPED_TRACE(name.toStdString());
            ASSERT_TRUE(PostedWaits::waitFor([&] { return std::isfinite(m_page->materialModel()->getRuleResult(idOf(name)).fAvgTemp); }))
                << "no result";
            const RuleResult r = m_page->materialModel()->getRuleResult(idOf(name));
            EXPECT_NEAR(r.fMaxTemp, s.max, 0.05);
            EXPECT_NEAR(r.fMinTemp, s.min, 0.05);
            EXPECT_NEAR(r.fAvgTemp, s.mean, 0.05);
        }
        auto* table = m_window->findChild<QAbstractItemView*>(QStringLiteral("ThermReusltView"));
        ASSERT_NE(table, nullptr);
        for (const auto unit : {InternationalSetting::Celsius, InternationalSetting::Fahrenheit}) {
            setUnit(unit);
            const QString symbol = temperatureUnitSymbol(unit);
            // For example, 25 degrees Celsius are expected as 25 * 9 / 5 + 32 = 77 in Fahrenheit.
            const auto inUnit = [unit](double c) { return unit == InternationalSetting::Celsius ? c : c * 9.0 / 5.0 + 32.0; };
            for (const auto& entry : expected) {
                const QString name = entry.first;
                const Statistics& s = entry.second;
                SCOPED_TRACE(name.toStdString() + " in " + symbol.toStdString());
                QAbstractItemModel* model = table->model();
                // The row and its average must both be there, with the average already in the
                // chosen unit, before numbers are compared.
                ASSERT_TRUE(PostedWaits::waitFor([&] {
                    const int row = resultRow(model, name);
                    return row >= 0 && !std::isnan(shownIn(model->index(row, 3).data().toString(), symbol));
                })) << "the table shows no average in the unit";
                const int row = resultRow(model, name);
                // One decimal adds up to 0.05 of rounding to the 0.05 allowed in the model, so 0.1
                // in Celsius. In Fahrenheit the model's share grows to 0.09, and 0.14 fits under
                // 0.15.
                const double tolerance = unit == InternationalSetting::Celsius ? 0.1 : 0.15;
                EXPECT_NEAR(shownIn(model->index(row, 1).data().toString(), symbol), inUnit(s.max), tolerance);
                EXPECT_NEAR(shownIn(model->index(row, 2).data().toString(), symbol), inUnit(s.min), tolerance);
                EXPECT_NEAR(shownIn(model->index(row, 3).data().toString(), symbol), inUnit(s.mean), tolerance);
            }
        }
        setUnit(InternationalSetting::Celsius);
    }

    QTemporaryDir m_dir;
    QString m_path;
    std::vector<uint16_t> m_raw;
    // Id of the picture now open; 0 until the first one is registered.
    uint32_t m_id = 0;
};

} // namespace

TEST_F(MeasureOnThePicture, DrawnRulesMeasureThePixelsTheyMarkAtEveryZoomAndAfterReopening)
{
    // Both maps grow over the zooms: four shapes at three zooms leave twelve rules on the picture.
    // compare() therefore also measures the earlier rules again each time, which shows that
    // zooming and adding rules leave them alone.
    std::map<QString, Statistics> expected;
    std::map<QString, QVector<QPoint>> outlines;
    for (double zoom : {1.0, 2.5, 4.0}) {
        SCOPED_TRACE(QStringLiteral("zoom %1").arg(zoom).toStdString());
        zoomTo(zoom);
        for (const Shape& shape : shapes()) {
            SCOPED_TRACE(shape.prefix);
            const QString name = draw(shape);
            ASSERT_TRUE(name.startsWith(QLatin1String(shape.prefix))) << "drew " << name.toStdString();
            // Expected from the pixel predicate alone, the same for a shape at every zoom.
            expected[name] = statisticsOf(m_raw, shape.inside);
            ASSERT_GT(expected[name].pixels, 0);
            // The fixture is what the comparison needs: every shape but the point spans degrees.
            if (shape.mode != 2)
                ASSERT_GT(expected[name].max - expected[name].min, 1.0);
            else
                ASSERT_NEAR(expected[name].max, 60.0, 0.05);
            outlines[name] = outlineOf(name);
            ASSERT_FALSE(outlines[name].isEmpty());
            // The point stands where it was pressed, on its pixel's middle.
            if (shape.mode == 2)
                EXPECT_LE((outlines[name][0] - pixelOnScreen(shape.press)).manhattanLength(), 1);
        }
        compare(expected);
    }

    // Saved, opened again and shown at the last zoom: the same pixels on the screen, the same
    // values.
    emit m_page->toolBar()->signalSave();
    // Lets the posted work of the save finish before the file is read again.
    ASSERT_TRUE(PostedWaits::drainPosts());
    ASSERT_TRUE(open());
    zoomTo(4.0);
    // open() waits for the picture but not for the rule items, so the first outline by name is
    // waited for here.
    ASSERT_TRUE(PostedWaits::waitFor([&] { return itemOf(outlines.begin()->first) != nullptr; }));
    for (const auto& [name, drawn] : outlines) {
        // The outlines from the earlier zooms were taken under another mapping and cannot be
        // compared at zoom 4. Their values are still checked by compare() below.
        if (!name.endsWith(QLatin1Char('3')))
            continue; // the shapes drawn at the last zoom
        SCOPED_TRACE(name.toStdString());
        const QVector<QPoint> shown = outlineOf(name);
        ASSERT_EQ(shown.size(), drawn.size());
        // One screen pixel per axis is allowed, for the rounding of mapped positions to whole
        // pixels.
        for (int i = 0; i < shown.size(); ++i)
            EXPECT_LE(std::max(std::abs(shown[i].x() - drawn[i].x()), std::abs(shown[i].y() - drawn[i].y())), 1)
                << "corner " << i << " at (" << shown[i].x() << ", " << shown[i].y() << "), drawn at (" << drawn[i].x()
                << ", " << drawn[i].y() << ")";
    }
    compare(expected);
}

// With one temperature everywhere the range has no width, so a colour cannot be found by dividing
// by maximum minus minimum. The test fixes what is shown instead.
TEST_F(MeasureOnThePicture, AUniformPictureIsDrawnInTheMiddleOfItsPaletteWithItsRangeOnTheBar)
{
    OndraScene::Scene wall;
    wall.background = 22.0;
    const QString path = m_dir.filePath(QStringLiteral("wall.jpg"));
    QFile file(path);
    const QByteArray bytes = ScenePicture::pictureBytes(wall, kW, kH);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    ASSERT_TRUE(open(path));
    const QImage shown = m_page->materialModel()->getDisplayQImage();
    ASSERT_FALSE(shown.isNull());
    // The centre pixel is the reference; two opposite corners and one point near the lower left
    // edge must match it exactly.
    const QRgb colour = shown.pixel(kW / 2, kH / 2);
    for (const QPoint& p : {QPoint(0, 0), QPoint(kW - 1, kH - 1), QPoint(5, kH - 7)})
        EXPECT_EQ(shown.pixel(p), colour) << "the picture is not of one colour";
    // The palette's picture runs from its hot end at the top to its cold end at the bottom.
    const QImage palette = m_page->materialModel()->getPseudoColorQImage();
    ASSERT_GT(palette.height(), 8);
    // Sum of the differences in red, green and blue; 0 means the same colour.
    const auto distance = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    };
    const int middle = palette.height() / 2;
    int nearest = 0;
    // Looks down the middle column for the row nearest in colour. The strict comparison keeps the
    // uppermost of equally near rows.
    for (int y = 0; y < palette.height(); ++y)
        if (distance(palette.pixel(palette.width() / 2, y), colour) < distance(palette.pixel(palette.width() / 2, nearest), colour))
            nearest = y;
    // The tolerance is a whole number of rows: a palette of 256 rows has its middle at 128 and
    // allows 16 rows either way.
    EXPECT_NEAR(nearest, middle, palette.height() / 16) << "the picture's colour is from row " << nearest << " of "
                                                        << palette.height() << " of its palette";
    PseudoColorBarWidget* bar = m_page->workArea()->workWidget()->pseudoColorBarWidget();
    // The bar may be filled in later than the picture, so its upper text is waited for. The lower
    // one must show the same temperature by then.
    ASSERT_TRUE(PostedWaits::waitFor([&] { return bar->maxTempText().contains(QLatin1String("22.0")); }))
        << "the colour bar shows " << bar->maxTempText().toStdString();
    EXPECT_TRUE(bar->minTempText().contains(QLatin1String("22.0"))) << bar->minTempText().toStdString();
}

} // namespace pagecommandstest
