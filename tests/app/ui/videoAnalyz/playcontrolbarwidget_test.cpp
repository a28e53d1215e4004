// The play control bar over a real video material model: total frames and time formats,
// the speed menu, jumps (typed, reported by the model, dragged), the play-state table and
// the transport signals.
#include "app/control/material/offlinepictakedmaterial.h"
#include "app/ui/videoAnalyz/videotakedmaterialmodel.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/playcontrolbarwidget.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/playvideoslidermy.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using namespace Tarvik;

namespace {

// Drives the play control bar from two sides. Rate, length, position and play state enter through
// the progress slider or a video material model and show as label texts, ranges and enabled
// buttons; user actions come out as signals. Frames count from 0 inside and from 1 in the labels
// and the frame field. What the model reports must not return as a jump request, so the jump spy
// is emptied or made anew before the checks for silence.
QString textOf(QWidget* root, const char* name)
{
    auto* l = root->findChild<QLabel*>(QLatin1String(name));
    // A label that is not found gives a text that no case expects, so the comparison fails without
    // a null pointer being read.
    return l ? l->text() : QStringLiteral("<missing>");
}

// Returns null when no entry has exactly this text. The speed test triggers the result at once, so
// its cases may name only texts from the list it checks first.
QAction* speedEntry(QWidget* root, const char* text)
{
    auto* button = root->findChild<BrixControl::CDropDownPushButton*>(QStringLiteral("speedBtn"));
    for (QAction* action : button->menu()->actions()) {
        if (action->text() == QLatin1String(text))
            return action;
    }
    return nullptr;
}

} // namespace

TEST(PlayControlBar, TotalFramesAndTimeFormats)
{
    PlayControlBarWidget bar;
    PlayProgressSlider* s = bar.progressSlider();
    auto* spin = bar.findChild<QSpinBox*>(QStringLiteral("pFrameSpinBox"));
    EXPECT_FALSE(s->isEnabled());
    EXPECT_EQ(textOf(&bar, "pCurrentTimeLabel"), QStringLiteral("00:00"));
    EXPECT_EQ(textOf(&bar, "pTotalFrameLabel"), QStringLiteral("1"));
    EXPECT_EQ(textOf(&bar, "pCurrentFrameLabel"), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(bar.currentSpeed(), 1.0);
    // The slider inside the bar has buttons with some of the same names, so the search stays with
    // the bar's direct children.
    for (const char* name : {"pStopBtn", "pPlayOrPauseBtn", "pJumpOneFrameBackBtn", "pJumpOneFrameFrontBtn"})
        EXPECT_TRUE(bar.findChild<QToolButton*>(QLatin1String(name), Qt::FindDirectChildrenOnly)->isHidden());

    // A count of 0 still shows one frame in the label and the field, with a slider maximum of 0; a
    // count of 300 gives 300, 300 and 299. 18000 frames at 5 a second are exactly 3600 s and bring
    // in the hours, while 17999 are 3599.8 s and stay at 59:59.
    struct Case { int count; int rate; const char* total; const char* frames; int maximum; const char* format; };
    // The length is the file's: frames over the rate, the fraction dropped (a 300-frame video
    // at 30 frames a second lasts 00:10, as its information panel says).
    const Case cases[] = {
        {17999, 5, "59:59", "17999", 17998, "mm:ss"},
        {18000, 5, "01:00:00", "18000", 17999, "hh:mm:ss"},
        {0, 5, "00:00", "1", 0, "mm:ss"},
        {300, 30, "00:10", "300", 299, "mm:ss"},
        {299, 30, "00:09", "299", 298, "mm:ss"},
        {20, 8, "00:02", "20", 19, "mm:ss"},
        {90000, 25, "01:00:00", "90000", 89999, "hh:mm:ss"},
        {90001, 25, "01:00:00", "90001", 90000, "hh:mm:ss"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // The rate goes in before the count, because a later rate with an unchanged count does not
        // renew the total time, as the end of this test shows.
        s->setFrameRate(c.rate);
        s->setTotalFrames(c.count);
        EXPECT_EQ(textOf(&bar, "pTotalTimeLabel"), QLatin1String(c.total));
        EXPECT_EQ(textOf(&bar, "pTotalFrameLabel"), QLatin1String(c.frames));
        EXPECT_EQ(s->maximumFrame(), c.maximum);
        EXPECT_EQ(spin->minimum(), 1);
        EXPECT_EQ(spin->maximum(), std::max(c.count, 1));
        EXPECT_EQ(s->timeFormat(), QLatin1String(c.format));
    }
    // The current time follows the format; the same count again changes nothing.
    s->setCurrentFrame(90000);
    EXPECT_EQ(textOf(&bar, "pCurrentTimeLabel"), QStringLiteral("01:00:00"));
    // At 5 frames a second 90001 frames would last 05:00:00. The text stays at 01:00:00 because
    // neither the new rate nor the repeated count works it out again.
    s->setFrameRate(5);
    s->setTotalFrames(90001);
    EXPECT_EQ(textOf(&bar, "pTotalTimeLabel"), QStringLiteral("01:00:00"));
}

TEST(PlayControlBar, SpeedMenu)
{
    PlayControlBarWidget bar;
    auto* button = bar.findChild<BrixControl::CDropDownPushButton*>(QStringLiteral("speedBtn"));
    QStringList texts;
    QList<unsigned> codes;
    for (QAction* action : button->menu()->actions()) {
        texts << action->text();
        codes << action->data().toUInt();
    }
    EXPECT_EQ(texts, (QStringList{"1/16x", "1/8x", "1/4x", "1/2x", "1x", "2x", "4x", "8x", "16x"}));
    // The codes are not menu positions: they rise from 0 for 1/16x to 4 for 1x, then run backwards
    // from 8 for 2x to 5 for 16x.
    EXPECT_EQ(codes, (QList<unsigned>{0, 1, 2, 3, 4, 8, 7, 6, 5}));
    QSignalSpy speeds(&bar, &PlayControlBarWidget::signalSpeedChanged);
    struct Case { const char* entry; double factor; const char* shown; };
    // A null text marks the normal speed, where the button shows a translated caption and not the
    // factor. It comes last, so the caption has to return after other speeds were shown.
    const Case cases[] = {{"2x", 2.0, "2x"}, {"16x", 16.0, "16x"}, {"1/4x", 0.25, "1/4x"}, {"1x", 1.0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        speedEntry(&bar, c.entry)->trigger();
        ASSERT_FALSE(speeds.isEmpty());
        // Taking the entry out means that, with one signal per trigger, the next case needs a
        // signal of its own.
        EXPECT_DOUBLE_EQ(speeds.takeLast().at(0).toDouble(), c.factor);
        EXPECT_EQ(button->text(), c.shown ? QLatin1String(c.shown) : PlayProgressSlider::tr("Fix the speedButton"));
        EXPECT_DOUBLE_EQ(bar.currentSpeed(), c.factor);
    }
}

TEST(PlayControlBar, JumpsAndPlayStates)
{
    // Declared before the bar, so it is destroyed after the bar that was given its address.
    VideoTakedMaterialModel model;
    PlayControlBarWidget bar;
    bar.resize(900, 56);
    bar.show();
    bar.setMainTakedMaterialModel(&model);
    QSignalSpy jumps(&bar, &PlayControlBarWidget::signalPlayJumpTo);
    QSignalSpy moves(&bar, &PlayControlBarWidget::signalPlayMoveTo);
    model.setPlayState(1);
    model.setFrameRate(25);
    model.setFrameTotal(300);
    PlayProgressSlider* s = bar.progressSlider();
    EXPECT_TRUE(s->isEnabled());
    EXPECT_EQ(s->maximumFrame(), 299);
    // Jumps sent while the length was being set up must not count below.
    jumps.clear();

    // A position reported by the model moves slider and labels without a jump request.
    model.setCurrentFrame(120);
    // Frame 120 reads 121 in the label, and 120 / 25 = 4.8 s shows as 00:04.
    EXPECT_EQ(s->currentFrame(), 120);
    EXPECT_EQ(textOf(&bar, "pCurrentFrameLabel"), QStringLiteral("121"));
    EXPECT_EQ(textOf(&bar, "pCurrentTimeLabel"), QStringLiteral("00:04"));
    EXPECT_TRUE(jumps.isEmpty());

    // Typing 1 and confirming jumps to frame 0.
    auto* spin = bar.findChild<QSpinBox*>(QStringLiteral("pFrameSpinBox"));
    spin->setValue(1);
    QTest::mouseClick(bar.findChild<QToolButton*>(QStringLiteral("pJumpConfirmBtn")), Qt::LeftButton);
    ASSERT_EQ(jumps.count(), 1);
    EXPECT_EQ(jumps.takeFirst().at(0).toInt(), 0);

    // Dragging: moves while moving, a jump per value change.
    PlayVideoSliderMy* seek = s->seekSlider();
    // A slider reports moves only while it is held down, so the new position lies between the two
    // calls. The step to 130 gives one move and, through the changed value, one jump; the release
    // must not add a second jump.
    seek->setSliderDown(true);
    seek->setSliderPosition(130);
    seek->setSliderDown(false);
    EXPECT_EQ(moves.count(), 1);
    EXPECT_EQ(jumps.count(), 1);
    EXPECT_EQ(jumps.takeFirst().at(0).toInt(), 130);

    // The transport signals.
    QSignalSpy play(&bar, &PlayControlBarWidget::signalPlayPlay);
    QSignalSpy pause(&bar, &PlayControlBarWidget::signalPlayPause);
    QSignalSpy stop(&bar, &PlayControlBarWidget::signalPlayStop);
    const PlayControlActionEntity& a = s->actions();
    a.pPlayAction->trigger();
    a.pPauseAction->trigger();
    a.pStopAction->trigger();
    ASSERT_EQ(play.count(), 1);
    EXPECT_TRUE(play.first().at(0).toBool());
    ASSERT_EQ(pause.count(), 1);
    EXPECT_FALSE(pause.first().at(0).toBool());
    ASSERT_EQ(stop.count(), 1);
    EXPECT_FALSE(stop.first().at(0).toBool());

    // Play-state table.
    auto* inner = s->findChild<QToolButton*>(QStringLiteral("pPlayOrPauseBtn"));
    auto* stopButton = s->findChild<QToolButton*>(QStringLiteral("pStopBtn"));
    ASSERT_NE(inner, nullptr);
    // State 2 offers the pause action and enables stop; state 3 puts the play action back. The
    // action objects are compared, not their texts, so the check does not depend on the language.
    model.setPlayState(2);
    EXPECT_EQ(inner->defaultAction(), a.pPauseAction);
    EXPECT_TRUE(stopButton->isEnabled());
    model.setPlayState(3);
    EXPECT_EQ(inner->defaultAction(), a.pPlayAction);
    jumps.clear();
    // State 4 takes the slider to the last frame, 300 - 1 = 299. The model caused that move, so no
    // jump may go out.
    model.setPlayState(4);
    EXPECT_EQ(s->currentFrame(), 299);
    EXPECT_TRUE(bar.isPlayEnd());
    EXPECT_TRUE(jumps.isEmpty());
    // State 5 locks both the slider and the stop button; state 1 frees the slider but, unlike
    // state 2, leaves stop disabled.
    model.setPlayState(5);
    EXPECT_FALSE(s->isEnabled());
    EXPECT_FALSE(stopButton->isEnabled());
    model.setPlayState(1);
    EXPECT_TRUE(s->isEnabled());
    EXPECT_FALSE(stopButton->isEnabled());

    // A model without material resets the bar without a signal.
    model.setFrameTotal(300);
    // The position must differ from 0, or the reset to frame 0 below would prove nothing.
    model.setCurrentFrame(50);
    QSignalSpy any(&bar, &PlayControlBarWidget::signalPlayJumpTo);
    model.setTakedMaterial(nullptr, 2);
    EXPECT_EQ(s->currentFrame(), 0);
    EXPECT_FALSE(s->isEnabled());
    EXPECT_TRUE(any.isEmpty());
}

// Opening a video empties the model after the player has told its state, rate and length;
// the video's first picture brings the bar back with them, ready to play.
TEST(PlayControlBar, TheFirstPictureOfAnOpenedVideoBringsTheBarBack)
{
    VideoTakedMaterialModel model;
    PlayControlBarWidget bar;
    bar.resize(900, 56);
    bar.show();
    bar.setMainTakedMaterialModel(&model);
    PlayProgressSlider* s = bar.progressSlider();
    auto* play = s->findChild<QToolButton*>(QStringLiteral("pPlayOrPauseBtn"));
    ASSERT_NE(play, nullptr);
    model.setPlayState(1);
    model.setFrameRate(30);
    model.setFrameTotal(300);
    // Only the bar falls back to one frame here. The model keeps the rate and length, and the rows
    // below get 300 frames back without setting them again.
    model.setTakedMaterial(nullptr, 1);
    EXPECT_FALSE(s->isEnabled());
    EXPECT_EQ(textOf(&bar, "pTotalFrameLabel"), QStringLiteral("1"));

    const struct
    {
        const char* name;
        int frame; // the frame the model reports before the picture; -1 none
        QString current;
    } cases[] = {{"no frame reported yet", -1, QStringLiteral("1")}, {"a frame reported", 41, QStringLiteral("42")}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The row before has brought the bar back, so it is emptied again.
        model.setTakedMaterial(nullptr, 1);
        model.setCurrentFrame(row.frame);
        // Made after the reported frame, so only a jump caused by the picture is counted.
        QSignalSpy jumps(&bar, &PlayControlBarWidget::signalPlayJumpTo);
        model.setTakedMaterial(new OfflinePicTakedMaterial(std::make_shared<OndraSDK::OndraAnalysisDataCallBack>()), 7,
                               nullptr, true);
        EXPECT_TRUE(s->isEnabled());
        EXPECT_TRUE(play->isEnabled());
        EXPECT_EQ(textOf(&bar, "pTotalFrameLabel"), QStringLiteral("300"));
        EXPECT_EQ(s->maximumFrame(), 299);
        EXPECT_EQ(textOf(&bar, "pCurrentFrameLabel"), row.current);
        EXPECT_TRUE(jumps.isEmpty()) << "the bar asked for a jump it was told of";
    }
    // Further pictures while playing leave the bar alone.
    model.setPlayState(2);
    // This picture follows another one and not an empty model, so the pause action of state 2 has
    // to survive it.
    model.setTakedMaterial(new OfflinePicTakedMaterial(std::make_shared<OndraSDK::OndraAnalysisDataCallBack>()), 7,
                           nullptr, true);
    EXPECT_EQ(play->defaultAction(), s->actions().pPauseAction);
    EXPECT_EQ(textOf(&bar, "pTotalFrameLabel"), QStringLiteral("300"));
}
