// The cached picture entities: fast picture at once, one smooth rescale per burst on the
// background task group, the cache entry's life, the default picture and the chief badge.
#include "app/ui/graphicsItem/outputpixmap.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "core/app/tserver.h"
#include "core/cache/commonfreecache.h"
#include "core/posting/posting.h"
#include "tests/app/ui/graphicsItem/graphics_fakes.h"
#include "tests/fixtures/core_test_threads.h"
#include "tests/support/graphics/graphics_test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QTemporaryDir>

#include <atomic>
#include <memory>

using namespace Tarvik;
using GraphicsTest::DrawOp;

namespace {

// Painting a PixmapWithCacheEntity draws a fast-scaled picture at once and posts a request for a
// smooth one, which is computed in the background and stored back through the entity's helper. The
// tests drive this by recording paints, then wait on the helper's static counters of started
// rescales and stored results, or flush the GUI thread's idle queue. The counters and the picture
// cache are shared by the whole process, so checks compare differences and not absolute values.
// Later tests cover the default picture, the badge and number, and the cell backgrounds. The final
// one stops the worker pool, so it has to run after the others.
class FakeSource : public OutputPixmap
{
public:
    QPixmap pixmap() override { return full; }
    QPixmap full;
};

QPixmap gradientPicture(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, Qt::blue);
    gradient.setColorAt(0.5, Qt::red);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(image.rect(), gradient);
    // The white lines are one pixel wide, so fast scaling either hits or skips them while smooth
    // scaling blends them in. That makes the two results differ, which the tests rely on to tell
    // them apart.
    for (int x = 0; x < size.width(); x += 7)
        painter.fillRect(QRect(x, 0, 1, size.height()), Qt::white);
    painter.end();
    return QPixmap::fromImage(image);
}

// QImage comparison also looks at the pixel format, so both sides are brought to RGB32 before they
// are compared.
QImage comparable(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

QImage comparable(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

bool waitUntil(const std::function<bool()>& predicate)
{
    return CoreFixtures::waitUntil(predicate);
}

// Runs the GUI thread until a function posted now through the idle path has run, so that
// every request posted before it has run too.
void flushIdle()
{
    // The flag is shared with the posted function, so it stays valid even if the wait gives up and
    // this function returns first.
    auto ran = std::make_shared<std::atomic<bool>>(false);
    execOnMainLatest(std::string("graphics-cache-test-flush"), [ran] { ran->store(true); }, true);
    ASSERT_TRUE(waitUntil([ran] { return ran->load(); }));
}

// Painting is also what asks for the smooth rescale, so several tests call this for that effect
// and ignore the returned operations.
std::vector<DrawOp> pixmapsOf(ShapeEntity& entity)
{
    return GraphicsTest::opsOfKind(GraphicsTest::recordPaint(&entity, 1), DrawOp::Pixmap);
}

// Atomic because Qt calls a message handler on whichever thread issues the message, here possibly
// a worker.
std::atomic<int> g_pixmapWarnings{0};
QtMessageHandler g_previousHandler = nullptr;

void pixmapWarningHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("QPixmap: It is not safe to use pixmaps outside the GUI thread")))
        ++g_pixmapWarnings;
    // The message is passed on, so counting does not hide anything from the log.
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

class MissingDefault : public PixmapWithCacheEntity
{
public:
    MissingDefault()
        : PixmapWithCacheEntity(nullptr)
    {
    }
    QString defaultPicturePath() const override { return QStringLiteral(":/Editor/Default/Images/Default/missing.svg"); }
};

} // namespace

TEST(PixmapWithCacheEntity, FastPictureAtOnceThenTheSmoothOne)
{
    // Installed before the first paint, so that a pixmap used on the worker thread during the
    // rescale is counted.
    g_previousHandler = qInstallMessageHandler(pixmapWarningHandler);
    FakeSource source;
    source.full = gradientPicture(QSize(2000, 1500));
    const QSize size(400, 300);
    const QImage fast = comparable(source.full.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    const QImage smooth = comparable(source.full.toImage().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // If both scalings gave the same image, the checks below could not tell which of the two is in
    // the cache.
    ASSERT_NE(fast, smooth);

    const int started = PixmapEntityScaledPixmapHelper::startedRescales();
    const int stored = PixmapEntityScaledPixmapHelper::storedResults();
    PixmapWithCacheEntity entity(&source);
    entity.setRect(QRectF(QPointF(-200, -150), QSizeF(size)));
    EXPECT_FALSE(entity.hasCachedPixmap());
    EXPECT_TRUE(entity.shape().isEmpty());

    auto drawn = pixmapsOf(entity);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].pixmapSize, size);
    EXPECT_EQ(drawn[0].rects[0].topLeft(), QPointF(-200, -150));
    ASSERT_TRUE(entity.hasCachedPixmap());
    // The smooth result is delivered through the GUI thread's event queue, which has not run since
    // the paint, so the cache must still hold the fast picture.
    EXPECT_EQ(comparable(entity.cachedPixmap()), fast);
    EXPECT_NE(entity.cacheKey(), 0);

    ASSERT_TRUE(waitUntil([&] { return PixmapEntityScaledPixmapHelper::storedResults() == stored + 1; }));
    EXPECT_EQ(PixmapEntityScaledPixmapHelper::startedRescales(), started + 1);
    EXPECT_EQ(comparable(entity.cachedPixmap()), smooth);

    // The next paints draw the cached picture and ask nothing more.
    drawn = pixmapsOf(entity);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].pixmapSize, size);
    // A request posted by the second paint would start its rescale only when the idle queue runs,
    // so the queue is flushed before the counter is read.
    flushIdle();
    EXPECT_EQ(PixmapEntityScaledPixmapHelper::startedRescales(), started + 1);
    EXPECT_EQ(g_pixmapWarnings.load(), 0);
    qInstallMessageHandler(g_previousHandler);

    // The cache entry goes with the entity.
    const int key = entity.cacheKey();
    EXPECT_TRUE(entity.dropCachedPixmap());
    EXPECT_FALSE(PixmapWithCacheEntity::pictureCache()->contains(key));
    // Dropping twice is allowed and still reports success, whereas replacing needs an existing
    // entry and fails after the drop.
    EXPECT_TRUE(entity.dropCachedPixmap());
    EXPECT_FALSE(entity.replaceCachedPixmap(source.full));
}

// The cache holds real PNG files: any reader gives back the stored picture exactly, also
// when the toolkit's decoded copy is gone and for pictures of more than one stored block.
TEST(PixmapWithCacheEntity, CacheEntriesArePngFilesOfThePicture)
{
    struct Case {
        const char* name;
        QSize size;
        bool alpha;
    };
    // A stored deflate block holds at most 65535 bytes. 301 x 120 pixels of four bytes are 144480
    // bytes and so need three blocks, and 333 x 217 pixels of three bytes are 216783 and need
    // four. The single pixel and the single row cover the smallest sizes.
    const Case cases[] = {
        {"one pixel", QSize(1, 1), false},
        {"odd width, several blocks", QSize(333, 217), false},
        {"transparent, several blocks", QSize(301, 120), true},
        {"transparent, one row", QSize(7, 1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = gradientPicture(c.size).toImage();
        if (c.alpha) {
            image = image.convertToFormat(QImage::Format_ARGB32);
            // Alpha runs through the whole range, starting with fully transparent at (0, 0), and
            // the colours vary by row and column so that swapped or shifted pixels would show.
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    image.setPixelColor(x, y, QColor::fromRgb(x * 7 % 256, y * 3 % 256, 90, (x + y) * 5 % 256));
        }
        const QPixmap picture = QPixmap::fromImage(image);
        // The expected image is read back from the pixmap and not taken from the source image,
        // because a pixmap may hold premultiplied colours and lose precision where alpha is low.
        const QImage expected = picture.toImage().convertToFormat(QImage::Format_ARGB32);

        PixmapWithCacheEntity entity(nullptr);
        ASSERT_NE(entity.storePixmap(picture), 0);
        std::vector<uint8_t> data;
        ASSERT_TRUE(PixmapWithCacheEntity::pictureCache()->copyResource(entity.cacheKey(), data));
        // The raw cache bytes go through Qt's own PNG reader with the format named, so the entry
        // has to be a complete PNG file and not just something the entity can read back.
        const QImage decoded = QImage::fromData(data.data(), int(data.size()), "PNG");
        ASSERT_FALSE(decoded.isNull());
        EXPECT_EQ(decoded.hasAlphaChannel(), c.alpha);
        EXPECT_EQ(decoded.convertToFormat(QImage::Format_ARGB32), expected);

        // With Qt's decoded copies gone, cachedPixmap() has to decode the stored file again.
        QPixmapCache::clear();
        EXPECT_EQ(entity.cachedPixmap().toImage().convertToFormat(QImage::Format_ARGB32), expected);
        EXPECT_TRUE(entity.replaceCachedPixmap(picture));
    }
}

TEST(PixmapWithCacheEntity, ResultForAnOldSizeIsDroppedAndAskedAgain)
{
    FakeSource source;
    source.full = gradientPicture(QSize(2000, 1500));
    PixmapWithCacheEntity entity(&source);
    entity.setRect(QRectF(0, 0, 400, 300));
    pixmapsOf(entity);
    const int stored = PixmapEntityScaledPixmapHelper::storedResults();
    entity.setRect(QRectF(0, 0, 200, 150));
    const QImage late = source.full.toImage().scaled(400, 300, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The late result is delivered by hand, so the outcome does not depend on thread timing. It
    // carries the size it was made for, 400 x 300, which no longer matches the entity's 200 x 150,
    // and so the stored counter must not move.
    entity.helper()->onScaledPixmapFinished(late, QSize(400, 300));
    EXPECT_EQ(PixmapEntityScaledPixmapHelper::storedResults(), stored);

    const int started = PixmapEntityScaledPixmapHelper::startedRescales();
    pixmapsOf(entity);
    EXPECT_EQ(entity.cachedPixmap().size(), QSize(200, 150));
    // The counter alone is not enough here, since the request from the first paint may raise it
    // too. Only the comparison with the 200 x 150 smooth picture shows that the right result has
    // arrived.
    ASSERT_TRUE(waitUntil([&] {
        return PixmapEntityScaledPixmapHelper::startedRescales() > started
               && comparable(entity.cachedPixmap())
                      == comparable(source.full.toImage().scaled(200, 150, Qt::IgnoreAspectRatio,
                                                                 Qt::SmoothTransformation));
    }));

    // A helper whose entity is gone does nothing.
    PixmapEntityScaledPixmapHelper orphan(nullptr);
    orphan.onScaledPixmapFinished(late, QSize(400, 300));
}

// The burst spans two entities: a newer request replaces one still waiting, even when another
// entity posted it.
TEST(PixmapWithCacheEntity, ABurstOfPaintsGivesOneSmoothRescaleForTheLast)
{
    FakeSource source;
    source.full = gradientPicture(QSize(2000, 1500));
    PixmapWithCacheEntity first(&source);
    PixmapWithCacheEntity last(&source);
    first.setRect(QRectF(0, 0, 300, 200));
    last.setRect(QRectF(0, 0, 320, 240));
    const int started = PixmapEntityScaledPixmapHelper::startedRescales();
    const int stored = PixmapEntityScaledPixmapHelper::storedResults();
    pixmapsOf(first);
    pixmapsOf(last);
    ASSERT_TRUE(waitUntil([&] { return PixmapEntityScaledPixmapHelper::storedResults() == stored + 1; }));
    // Flushing again lets a second request, had one survived, start its rescale before the counter
    // is checked.
    flushIdle();
    EXPECT_EQ(PixmapEntityScaledPixmapHelper::startedRescales(), started + 1);
    EXPECT_EQ(comparable(last.cachedPixmap()),
              comparable(source.full.toImage().scaled(320, 240, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    // The first entity's request was replaced before it ran, so its cache still holds the fast
    // picture from its own paint.
    EXPECT_EQ(comparable(first.cachedPixmap()),
              comparable(source.full.scaled(300, 200, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

TEST(PixmapWithCacheEntity, DestroyedWhileItsWorkIsPending)
{
    FakeSource source;
    source.full = gradientPicture(QSize(2000, 1500));
    CommonFreeCache* cache = PixmapWithCacheEntity::pictureCache();

    // The request is still queued.
    int started = PixmapEntityScaledPixmapHelper::startedRescales();
    auto entity = std::make_unique<PixmapWithCacheEntity>(&source);
    entity->setRect(QRectF(0, 0, 400, 300));
    pixmapsOf(*entity);
    // The key is copied because the entity is destroyed before the cache is asked about it.
    int key = entity->cacheKey();
    ASSERT_TRUE(cache->contains(key));
    entity.reset();
    EXPECT_FALSE(cache->contains(key));
    // This runs the request that is still in the queue. With the entity gone it must not start a
    // rescale.
    flushIdle();
    EXPECT_EQ(PixmapEntityScaledPixmapHelper::startedRescales(), started);

    // The rescale runs or its result is queued.
    entity = std::make_unique<PixmapWithCacheEntity>(&source);
    entity->setRect(QRectF(0, 0, 400, 300));
    pixmapsOf(*entity);
    key = entity->cacheKey();
    // Flushing runs the request and so starts the rescale, which puts the entity's destruction
    // after the start. The counter is one above the value taken at the top because the first half
    // started nothing.
    flushIdle();
    EXPECT_EQ(PixmapEntityScaledPixmapHelper::startedRescales(), started + 1);
    // The helper can outlive its entity while work is under way. The QPointer turns null when the
    // helper is deleted, so the wait below shows that it is freed in the end, without having
    // stored its result.
    QPointer<PixmapEntityScaledPixmapHelper> helper = entity->helper();
    const int stored = PixmapEntityScaledPixmapHelper::storedResults();
    entity.reset();
    EXPECT_FALSE(cache->contains(key));
    ASSERT_TRUE(waitUntil([&] { return helper.isNull(); }));
    EXPECT_EQ(PixmapEntityScaledPixmapHelper::storedResults(), stored);
    EXPECT_FALSE(cache->contains(key));
}

TEST(PixmapWithCacheEntity, DefaultPictureOrNothing)
{
    // No source and no default picture: nothing drawn, the painter as it was.
    MissingDefault missing;
    missing.setRect(QRectF(0, 0, 40, 30));
    GraphicsTest::RecordingDevice device;
    QPainter painter(&device);
    // Pen, brush and transform are set to values that differ from the defaults, so a paint that
    // fails to restore any of them is noticed.
    painter.setPen(QPen(Qt::green, 3));
    painter.setBrush(Qt::cyan);
    painter.translate(5, 6);
    missing.paint(&painter);
    EXPECT_EQ(painter.pen(), QPen(Qt::green, 3));
    EXPECT_EQ(painter.brush(), QBrush(Qt::cyan));
    EXPECT_EQ(painter.worldTransform(), QTransform::fromTranslate(5, 6));
    painter.end();
    EXPECT_TRUE(device.ops(DrawOp::Pixmap).empty());

    // A default picture larger than the cell is shrunk keeping its shape, centred.
    PixmapWithCacheEntity empty(nullptr);
    empty.setRect(QRectF(0, 0, 40, 40));
    auto drawn = pixmapsOf(empty);
    ASSERT_EQ(drawn.size(), 1u);
    // The default picture measures 64 x 48. The width limits the scale to 40 / 64 = 0.625, so the
    // height becomes 30 and the margin above it (40 - 30) / 2 = 5.
    EXPECT_EQ(drawn[0].pixmapSize, QSize(40, 30));
    EXPECT_EQ(drawn[0].rects[0].topLeft(), QPointF(0, 5));
    // A smaller one is centred at its own size.
    empty.setRect(QRectF(0, 0, 100, 100));
    drawn = pixmapsOf(empty);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].pixmapSize, QSize(64, 48));
    // Nothing is enlarged: the margins are (100 - 64) / 2 = 18 and (100 - 48) / 2 = 26.
    EXPECT_EQ(drawn[0].rects[0].topLeft(), QPointF(18, 26));
    EXPECT_FALSE(empty.exportPixmap().isNull());
    // The default picture is drawn and exported without ever entering the cache.
    EXPECT_FALSE(empty.hasCachedPixmap());

    RadioMetricItemEntity radiometric(nullptr);
    EXPECT_EQ(radiometric.defaultPicturePath(),
              QStringLiteral(":/Editor/Default/Images/Default/default_offline_thermal_image2.svg"));
}

TEST(RadioMetricItemEntity, ChiefBadgeAndNumber)
{
    struct Case
    {
        const char* name;
        bool chief, selected, badge;
        QSizeF size;
        bool drawn;
    };
    // The badge needs all three flags and enough room. Each row after the first takes away one of
    // these conditions.
    const Case cases[] = {
        {"chief, selected, badge", true, true, true, {900, 300}, true},
        {"not the chief", false, true, true, {900, 300}, false},
        {"not selected", true, false, true, {900, 300}, false},
        {"rendering itself", true, true, false, {900, 300}, false},
        {"too small", true, true, true, {40, 20}, false},
    };
    for (const Case& c : cases) {
        auto* entity = new RadioMetricItemEntity(nullptr);
        GraphicsFakes::FakeCell cell(entity, true);
        // Qt ignores setSelected() on an item that is not selectable, so the flag has to come
        // first.
        cell.setFlag(QGraphicsItem::ItemIsSelectable, true);
        cell.chief = c.chief;
        cell.badge = c.badge;
        cell.setSelected(c.selected);
        entity->setRect(QRectF(QPointF(10, 20), c.size));
        const auto ops = GraphicsTest::recordPaint(entity, 1);
        const auto texts = GraphicsTest::opsOfKind(ops, DrawOp::Text);
        const QRect badge = RadioMetricItemEntity::badgeRect(entity->rect());
        ASSERT_EQ(!texts.empty(), c.drawn) << c.name;
        if (c.drawn) {
            EXPECT_EQ(texts[0].text, QStringLiteral("Main picture"));
            // The cell spans x from 10 to 910, and the badge ends 8 before that edge and starts 12
            // below the top at 20. QRect::right() is left + width - 1, hence the added 1.
            EXPECT_EQ(badge.right() + 1, 910 - 8);
            EXPECT_EQ(badge.top(), 20 + 12);
            const auto paths = GraphicsTest::opsOfKind(ops, DrawOp::Path);
            // The last path is taken because the badge is painted over whatever paths came before
            // it.
            ASSERT_FALSE(paths.empty());
            EXPECT_EQ(paths.back().brush.color(), QColor(0, 0, 0, 180));
            EXPECT_EQ(paths.back().path.boundingRect(), QRectF(badge));
        }
        const auto rects = GraphicsTest::opsOfKind(ops, DrawOp::Rects);
        ASSERT_FALSE(rects.empty());
        EXPECT_EQ(rects[0].brush.color(), QColor(230, 230, 230));
    }

    auto* entity = new RadioMetricItemEntity(nullptr);
    GraphicsFakes::FakeCell cell(entity, true);
    entity->setRect(QRectF(0, 0, 300, 150));
    entity->setNumber(7);
    entity->setShowNumber(true);
    const auto texts = GraphicsTest::opsOfKind(GraphicsTest::recordPaint(entity, 1), DrawOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("7"));
    QFont numberFont(QStringLiteral("Segoe UI"));
    numberFont.setPointSize(50);
    // The width is measured with the font the number is expected to use, so the check also holds
    // when the system substitutes another family. The text starts half its width left of the
    // centre of the cell, 300 / 2 = 150.
    const double advance = QFontMetricsF(numberFont).horizontalAdvance(QStringLiteral("7"));
    EXPECT_NEAR(texts[0].rects[0].x() + advance / 2, 150, 3);
}

namespace {

// The entity learns whether a picture is loaded from its cell through PictureCellState, so the
// fake has to be both the graphics item and the state.
class FakePictureCell : public GraphicsItem, public PictureCellState
{
public:
    explicit FakePictureCell(ShapeEntity* entity)
        : GraphicsItem(entity)
    {
    }
    bool hasPictureLoaded() const override { return loaded; }
    bool loaded = false;
};

class FakeLogoPath : public SharedLogoPathProvider
{
public:
    QString sharedLogoPath() const override { return path; }
    QString path;
};

} // namespace

TEST(PictureAndLogoEntities, BackgroundFollowsTheCell)
{
    auto* picture = new PictureItemEntity(nullptr);
    FakePictureCell pictureCell(picture);
    picture->setRect(QRectF(0, 0, 100, 80));
    for (bool loaded : {false, true}) {
        pictureCell.loaded = loaded;
        const auto rects = GraphicsTest::opsOfKind(GraphicsTest::recordPaint(picture, 1), DrawOp::Rects);
        ASSERT_FALSE(rects.empty());
        EXPECT_EQ(rects[0].brush.color(), loaded ? QColor(Qt::white) : QColor(230, 230, 230));
    }

    QTemporaryDir folder;
    FakeLogoPath logoPath;
    setSharedLogoPathProvider(&logoPath);
    auto* logo = new LogoItemEntity(nullptr);
    GraphicsItem logoCell(logo);
    logo->setRect(QRectF(0, 0, 100, 80));
    const QString existing = folder.filePath(QStringLiteral("logo.png"));
    gradientPicture(QSize(8, 8)).save(existing);
    // An empty path and a path to a file that does not exist both count as no logo and give the
    // grey background. Only the existing file gives white.
    for (const QString& path : {QString(), folder.filePath(QStringLiteral("gone.png")), existing}) {
        logoPath.path = path;
        const auto rects = GraphicsTest::opsOfKind(GraphicsTest::recordPaint(logo, 1), DrawOp::Rects);
        ASSERT_FALSE(rects.empty());
        EXPECT_EQ(rects[0].brush.color(), path == existing ? QColor(Qt::white) : QColor(230, 230, 230));
        EXPECT_EQ(rects[0].pen.style(), Qt::NoPen);
    }
    // The provider is a local object registered by pointer, so it is withdrawn before it goes out
    // of scope.
    setSharedLogoPathProvider(nullptr);
}

// Last: stops the task group of this process.
TEST(PixmapWithCacheEntityStopped, RequestsToAStoppedGroupAreDroppedWithoutLeaks)
{
    applicationPointer()->context()->workerPool.stop();
    FakeSource source;
    source.full = gradientPicture(QSize(2000, 1500));
    const int stored = PixmapEntityScaledPixmapHelper::storedResults();
    PixmapWithCacheEntity entity(&source);
    entity.setRect(QRectF(0, 0, 400, 300));
    pixmapsOf(entity);
    flushIdle();
    // Objects released with deleteLater() are freed only when their DeferredDelete event is
    // handled. Sending these events here frees them before the test ends, so they do not count as
    // leaks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PixmapEntityScaledPixmapHelper::storedResults(), stored);
    // The fast picture is made on the GUI thread during the paint, so it is there even though no
    // worker can deliver the smooth one.
    EXPECT_TRUE(entity.hasCachedPixmap());
}
