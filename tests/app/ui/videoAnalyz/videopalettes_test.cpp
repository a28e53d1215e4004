// The palette a video is drawn in after a palette was chosen and the video plays again: the
// first frame drawn after Play shows the chosen palette in its picture and in the palette
// bar's strip, whether the palette was chosen while the video played (it then ran to its end
// and starts again from its first frame), while it stood at its end or while it was paused.
// As in the palette list, another palette comes first (the list previews the entry under the
// pointer) and the chosen one right after it, and Play is pressed at once. A choice that
// reaches the page while the video plays its last frame goes to the player and into the shown
// frame's settings (the parameter model writes it there), while the frame keeps its colours.
#include "app/control/material/takedmaterial.h"
#include "app/ui/MaterialTakedAnalyze/widgets/PseudoColorBarWidget.h"
#include "app/ui/MaterialTakedAnalyze/widgets/PseudoColorLabel.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/videoplayerwidget.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/videoplaywidget.h"
#include "core/palette/palette.h"
#include "rimage/ImageRecords.h"
#include "rvplayModule/include/ZelRVPlayer.h"
#include "tests/app/ui/videoAnalyz/video_manager_fixture.h"
#include "tests/fixtures/palette_colours.h"

#include <QImage>

using namespace Tarvik;

namespace {

using Table = std::vector<QColor>;

// The entry of the table nearest to a colour and how far it is.
std::pair<int, int> nearest(const Table& table, const QColor& colour)
{
    std::pair<int, int> best{-1, 1000};
    for (size_t i = 0; i < table.size(); ++i) {
        const int d = PaletteColours::difference(colour, table[i]);
        if (d < best.second)
            best = {int(i), d};
    }
    return best;
}

// Why the picture is not drawn in the table's colours (nine pixels in ten within a small
// difference of an entry; the scene's smooth regions need no blending), empty when it is.
QString pictureMismatch(const QImage& picture, const Table& table)
{
    if (picture.isNull())
        return QStringLiteral("no picture");
    int near = 0, all = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x, ++all)
            near += nearest(table, QColor(picture.pixel(x, y))).second <= 12 ? 1 : 0;
    if (near * 10 >= all * 9)
        return QString();
    return QStringLiteral("%1 of %2 pixels in the palette's colours").arg(near).arg(all);
}

// Why the strip does not run from the table's hot end at its top to its cold end at its
// bottom, empty when it does.
QString stripMismatch(const QPixmap& strip, const Table& table)
{
    const QImage image = strip.toImage();
    if (image.height() < 16)
        return QStringLiteral("no strip");
    const int eighth = int(table.size()) / 8;
    const auto end = [&](int y, bool hot) -> QString {
        const QColor colour(image.pixel(image.width() / 2, y));
        const std::pair<int, int> found = nearest(table, colour);
        const bool atEnd = hot ? found.first >= int(table.size()) - eighth : found.first < eighth;
        if (found.second <= 12 && atEnd)
            return QString();
        return QStringLiteral("row %1 is %2, nearest to entry %3 (off by %4)")
            .arg(y)
            .arg(colour.name())
            .arg(found.first)
            .arg(found.second);
    };
    const QString top = end(2, true);
    return top.isEmpty() ? end(image.height() - 3, false) : top;
}

enum class ChosenWhile { Playing, AtTheEnd, Paused, OnTheLastFrame };

struct Case
{
    const char* name;
    ChosenWhile when;
};

} // namespace

class VideoPaletteTest : public VideoManagerTest, public ::testing::WithParamInterface<Case>
{
protected:
    void choose(int mode)
    {
        PseudoColorSetting setting;
        setting.paletteId = mode;
        m_manager->onPseudoColorChanged(setting);
    }
    PseudoColorLabel* strip() const
    {
        return m_manager->playerWidget()->videoPlayWidget()->colorBar()->findChild<PseudoColorLabel*>(
            QStringLiteral("m_pPseudoColorLabel"));
    }
};

TEST_P(VideoPaletteTest, TheFirstFrameDrawnAfterPlayIsInTheChosenPalette)
{
    const Case c = GetParam();
    // Iron red 1 in the file; White hot previewed, Green hot chosen.
    constexpr int previewed = 0, chosen = 5;
    const Table table = PaletteColours::table(uint32_t(paletteToLibraryCode(chosen)));
    ASSERT_EQ(table.size(), 256u);
    const QString clip = m_dir.filePath(QStringLiteral("palettes.hrv"));
    ASSERT_TRUE(videotest::writeSceneVideo(clip, 64, 48, 25, 40));
    ASSERT_TRUE(openAndWait(clip));
    ASSERT_NE(strip(), nullptr);

    // The first frame drawn after Play, looked at as it is drawn (the view draws it first: it
    // was connected to the model before).
    bool armed = false;
    bool seen = false;
    int frame = -1;
    QString picture, bar;
    QObject::connect(model(), QOverload<const QObject*>::of(&MainTakedMaterialModel::signalModelDataChanged),
                     m_page.get(), [&](const QObject*) {
                         if (!armed || model()->getChangeType() != 7)
                             return;
                         armed = false;
                         seen = true;
                         frame = model()->currentFrame();
                         const TakedMaterial* drawn = model()->getTakedMaterial();
                         picture = pictureMismatch(rgbImageOverBlock(drawn->getDisplayImage()), table);
                         bar = stripMismatch(strip()->fullPixmap(), table);
                     });

    m_manager->onPlayVideo();
    ASSERT_TRUE(waitFor([&] { return model()->currentFrame() >= 5; }));
    switch (c.when) {
    case ChosenWhile::Playing:
        choose(previewed);
        choose(chosen);
        ASSERT_TRUE(waitForPlayState(VideoTakedMaterialModel::PlayFinished));
        ASSERT_TRUE(drainPosts());
        break;
    case ChosenWhile::AtTheEnd:
        ASSERT_TRUE(waitForPlayState(VideoTakedMaterialModel::PlayFinished));
        ASSERT_TRUE(drainPosts());
        choose(previewed);
        choose(chosen);
        break;
    case ChosenWhile::OnTheLastFrame: {
        ASSERT_TRUE(waitForPlayState(VideoTakedMaterialModel::PlayFinished));
        ASSERT_TRUE(drainPosts());
        OndraSDK::ImagePaletteParameters palette;
        palette.paletteType = uint32_t(paletteToLibraryCode(chosen));
        ASSERT_TRUE(m_manager->player()->setPseudoColor(palette));
        PseudoColorSetting setting;
        setting.paletteId = chosen;
        ASSERT_TRUE(m_manager->paramSettingModel()->setPseudoColorMode(setting));
        // The page's refresh (one a frame before asked for) runs before Play.
        m_manager->playerWidget()->videoPlayWidget()->refreshMeasurements();
        break;
    }
    case ChosenWhile::Paused:
        m_manager->onPausePlayVideo();
        ASSERT_TRUE(waitForPlayState(VideoTakedMaterialModel::PlayPaused));
        ASSERT_TRUE(drainPosts());
        choose(previewed);
        choose(chosen);
        break;
    }
    armed = true;
    m_manager->onPlayVideo();
    ASSERT_TRUE(waitFor([&] { return seen; }));
    if (c.when != ChosenWhile::Paused) {
        EXPECT_EQ(frame, 0) << "the video did not start again from its first frame";
    }
    EXPECT_TRUE(picture.isEmpty()) << "frame " << frame << ": " << picture.toStdString();
    EXPECT_TRUE(bar.isEmpty()) << "frame " << frame << ", the palette bar: " << bar.toStdString();
    ASSERT_TRUE(waitForPlayState(VideoTakedMaterialModel::PlayFinished));
}

INSTANTIATE_TEST_SUITE_P(Chosen, VideoPaletteTest,
                         ::testing::Values(Case{"WhilePlaying", ChosenWhile::Playing},
                                           Case{"AtTheEnd", ChosenWhile::AtTheEnd},
                                           Case{"WhilePaused", ChosenWhile::Paused},
                                           Case{"OnTheLastFrame", ChosenWhile::OnTheLastFrame}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
