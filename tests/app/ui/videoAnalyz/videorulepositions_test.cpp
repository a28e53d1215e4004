// Where the video page draws a rule item: on the frame pixel it was drawn on, in the picture's
// pixels and on the screen, whatever size the shown frame comes in. A paused frame coloured
// anew on the page (a palette change) comes at twice the player's size, a played one at the
// player's.
#include "app/model/paramsettingmodel.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/videoplayerwidget.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/videoplaywidget.h"
#include "tests/app/ui/videoAnalyz/video_manager_fixture.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QTest>

#include <cmath>

using namespace Tarvik;

namespace {

class VideoRulePositionTest : public VideoManagerTest
{
protected:
    VideoPlayWidget* view() const { return m_manager->playerWidget()->videoPlayWidget(); }
    DiagramScene* scene() const { return view()->diagram()->scene(); }
    QGraphicsView* graphicsView() const { return view()->diagram()->graphicsView(); }
    QSize pictureSize() const
    {
        QGraphicsPixmapItem* picture = scene()->pictureItem();
        return picture ? picture->pixmap().size() : QSize();
    }
    // Where a picture point is on the screen (viewport pixels).
    QPointF onScreen(const QPointF& picturePoint) const
    {
        return QPointF(graphicsView()->mapFromScene(scene()->pictureItem()->mapToScene(picturePoint)));
    }
    MeasureItem* onlyUserRule() const
    {
        MeasureItem* found = nullptr;
        for (MeasureItem* item : scene()->measureItems()) {
            if (!item->isArit() && item->ruleId() > 1)
                found = item;
        }
        return found;
    }
    // The picture point of a frame pixel on a picture of another size: the per-mille rule of
    // the stored rules, worked out here on its own.
    static QPointF scaled(QPointF framePoint, QSize frame, QSize picture)
    {
        // The pixel under the point, kept in thousandths, shown on the middle of its pixel.
        const auto side = [](double p, int from, int to) {
            const int permille = int(std::lround(std::floor(p) * 1000.0 / (from - 1)));
            return double(std::lround(permille * 0.001 * (to - 1))) + 0.5;
        };
        return QPointF(side(framePoint.x(), frame.width(), picture.width()),
                       side(framePoint.y(), frame.height(), picture.height()));
    }
};

} // namespace

// A point drawn on the hot rectangle stays on it through palette changes (a paused frame
// coloured anew at twice the size), a window resize and playing on (frames at the player's
// size again).
TEST_F(VideoRulePositionTest, PointRuleStaysOnItsPixelThroughPaletteChanges)
{
    ASSERT_TRUE(openAndWait(m_clip));
    const QSize frame(64, 48);
    // The picture shown and fitted to the view.
    ASSERT_TRUE(waitFor([&] { return drainPosts() && pictureSize() == frame && graphicsView()->transform().m11() > 2; }));
    // Inside the scene's hot rectangle (64 / 6 .. 64 / 3, 48 / 5 .. 48 / 3), off its centre
    // so that a position halved or doubled leaves it.
    const QPoint hot(18, 14);
    toolBar()->pointAction()->trigger();
    ASSERT_TRUE(drainPosts());
    QWidget* viewport = graphicsView()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, onScreen(QPointF(hot) + QPointF(0.5, 0.5)).toPoint());
    ASSERT_TRUE(drainPosts());
    ASSERT_TRUE(waitFor([&] { return drainPosts() && onlyUserRule() != nullptr; })) << "the click drew no point rule";
    MeasureItem* point = onlyUserRule();
    ASSERT_EQ(QPoint(int(std::floor(point->pos().x())), int(std::floor(point->pos().y()))), hot);
    const QPointF drawn = point->pos();
    const uint32_t id = uint32_t(point->ruleId());
    const auto stored = [&] {
        RuleInfo info;
        m_manager->paramSettingModel()->getRuleParam(info, id);
        return QPoint(info.points[0].x, info.points[0].y);
    };
    const QPoint storedAtFirst = stored();
    const QPointF screenBefore = onScreen(point->pos());
    const double framePixelOnScreen = graphicsView()->transform().m11();

    const auto expectOnTheHotPixel = [&](const char* when) {
        SCOPED_TRACE(when);
        const QSize picture = pictureSize();
        MeasureItem* item = onlyUserRule();
        ASSERT_NE(item, nullptr);
        const QPointF expected = scaled(drawn, frame, picture);
        EXPECT_NEAR(item->pos().x(), expected.x(), 0.01) << "picture " << picture.width() << " x " << picture.height();
        EXPECT_NEAR(item->pos().y(), expected.y(), 0.01) << "picture " << picture.width() << " x " << picture.height();
        // On the screen within one frame pixel of where it was drawn, relative to the picture.
        const QPointF origin = onScreen(QPointF(0, 0));
        const QPointF far = onScreen(QPointF(picture.width(), picture.height()));
        const QPointF fraction((onScreen(item->pos()).x() - origin.x()) / (far.x() - origin.x()),
                               (onScreen(item->pos()).y() - origin.y()) / (far.y() - origin.y()));
        EXPECT_NEAR(fraction.x(), drawn.x() / frame.width(), 1.0 / frame.width());
        EXPECT_NEAR(fraction.y(), drawn.y() / frame.height(), 1.0 / frame.height());
        // Placing the item anew is no move of the user's: the stored rule is unchanged.
        ASSERT_TRUE(drainPosts());
        EXPECT_EQ(stored(), storedAtFirst);
    };

    PseudoColorSetting palette;
    for (int id : {3, 5}) {
        SCOPED_TRACE(id);
        palette.paletteId = id;
        m_manager->onPseudoColorChanged(palette);
        ASSERT_TRUE(waitFor([&] { return drainPosts() && pictureSize() == frame * 2; }))
            << "the paused frame was not coloured anew at the analysis's size";
        expectOnTheHotPixel("palette changed");
        // The window unchanged: the very place on the screen.
        const QPointF screenAfter = onScreen(onlyUserRule()->pos());
        EXPECT_LE(std::hypot(screenAfter.x() - screenBefore.x(), screenAfter.y() - screenBefore.y()), framePixelOnScreen)
            << "drawn at " << screenBefore.x() << ", " << screenBefore.y() << ", now at " << screenAfter.x() << ", "
            << screenAfter.y();
    }

    m_page->resize(1100, 700);
    ASSERT_TRUE(waitFor([&] { return drainPosts() && graphicsView()->transform().m11() != 0; }));
    expectOnTheHotPixel("window resized");

    m_manager->onPlayVideo();
    ASSERT_TRUE(waitForPlayState(VideoTakedMaterialModel::PlayPlaying));
    // A frame at the player's size while it plays; on a slow machine the short clip can reach
    // its end first, and the frame left standing (coloured anew at either size) is checked.
    ASSERT_TRUE(waitFor([&] {
        return drainPosts() &&
               (pictureSize() == frame || model()->playState() != VideoTakedMaterialModel::PlayPlaying);
    })) << "no frame at the player's size while playing";
    ASSERT_TRUE(waitFor([&] { return drainPosts() && (pictureSize() == frame || pictureSize() == frame * 2); }));
    expectOnTheHotPixel("playing");
}
