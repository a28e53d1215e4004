// The video material model's setters and conversions, the frame gate's seek rules and the
// error-text formatter, each as a table.
#include "app/ui/videoAnalyz/framegate.h"
#include "app/ui/videoAnalyz/videoanalyzwidgetmag.h"
#include "app/ui/videoAnalyz/videotakedmaterialmodel.h"
#include "tasks/lasterror.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

using namespace Tarvik;

namespace {

// Reduces the recorded emissions to their first argument, the kind of value that changed. Emission
// order is kept, so comparing the list checks order and count as well as the kinds.
QList<int> kinds(const QSignalSpy& spy)
{
    QList<int> out;
    for (const QList<QVariant>& call : spy)
        out << call.at(0).toInt();
    return out;
}

} // namespace

TEST(VideoTakedMaterialModel, SettersAnnounceOnlyChanges)
{
    VideoTakedMaterialModel model;
    // Before any setter runs, -1 means no current frame and the play state is 0.
    EXPECT_EQ(model.currentFrame(), -1);
    EXPECT_EQ(model.playState(), 0);
    QSignalSpy spy(&model, &VideoTakedMaterialModel::signalVideoDataChanged);

    model.setFrameRate(25);
    model.setFrameTotal(30);
    model.setCurrentFrame(7);
    // Repeating the value must add no emission: four setter calls give three kinds.
    model.setCurrentFrame(7);
    EXPECT_EQ(kinds(spy), (QList<int>{VideoTakedMaterialModel::FrameRate, VideoTakedMaterialModel::FrameTotal,
                                      VideoTakedMaterialModel::CurrentFrame}));
    spy.clear();

    // Ready resets the frame values silently, once: the play state alone is announced.
    model.setPlayState(1);
    EXPECT_EQ(model.frameRate(), -1);
    EXPECT_EQ(model.frameTotal(), -1);
    EXPECT_EQ(model.currentFrame(), -1);
    EXPECT_EQ(kinds(spy), QList<int>{VideoTakedMaterialModel::PlayState});
    // A real value is put back so that a second reset would show: if repeating state 1 reset
    // again, the rate would fall from 25 to -1.
    model.setFrameRate(25);
    spy.clear();
    model.setPlayState(1);
    EXPECT_EQ(model.frameRate(), 25);
    EXPECT_TRUE(spy.isEmpty());
    model.setPlayState(2);
    EXPECT_EQ(kinds(spy), QList<int>{VideoTakedMaterialModel::PlayState});
    spy.clear();

    // The stream info and file path are stored without raising signalVideoDataChanged, so the spy
    // cleared above must still be empty at the end.
    OndraSDK::StreamDataInfo info;
    info.basicInfo.frameRate = 30;
    EXPECT_TRUE(model.setStreamInfo(info));
    EXPECT_EQ(model.streamInfo()->basicInfo.frameRate, 30u);
    model.setFilePath(QStringLiteral("/v/a.hrv"));
    model.setFilePath(QStringLiteral("/v/a.hrv"));
    EXPECT_EQ(model.filePath(), QStringLiteral("/v/a.hrv"));
    EXPECT_TRUE(spy.isEmpty());
}

TEST(VideoTakedMaterialModel, RawTemperatureConversions)
{
    // One degree Celsius is 8192 raw units. The Fahrenheit value is pinned at 33.7999268 because
    // EXPECT_FLOAT_EQ allows only 4 ULPs, too few to accept 33.8.
    EXPECT_FLOAT_EQ(VideoTakedMaterialModel::rawToCelsius(8192), 1.0f);
    EXPECT_FLOAT_EQ(VideoTakedMaterialModel::rawToFahrenheit(8192), 33.7999268f);
    EXPECT_FLOAT_EQ(VideoTakedMaterialModel::rawToKelvin(8192), 274.1499f);
    // -163840 / 8192 = -20; this input also does not fit in 16 bits, so the parameter must be
    // wider.
    EXPECT_FLOAT_EQ(VideoTakedMaterialModel::rawToCelsius(-8192 * 20), -20.0f);
}

TEST(FrameGate, SeekRules)
{
    // One decide() call with the decision it must return and the pending state it must leave
    // behind.
    struct Step { uint32_t frame; uint32_t marker; int playState; FrameGate::Decision expected; bool pendingAfter; };
    struct Case { const char* name; int seek; std::vector<Step> steps; };
    // In the lost-target case, frames 10 to 13 are all dropped, but the fourth drop already clears
    // the pending seek, so 14 is shown. Markers 1 and 2 are dropped even on the target frame 0 and
    // leave the seek pending, so the marker outranks the target match. Play state 5 drops frame 7
    // although it is the target, and the seek still ends.
    const Case cases[] = {
        {"queued frames before the target are skipped",
         120,
         {{117, 3, 2, FrameGate::DropSeekSkip, true},
          {118, 3, 2, FrameGate::DropSeekSkip, true},
          {119, 3, 2, FrameGate::DropSeekSkip, true},
          {120, 3, 2, FrameGate::Show, false},
          {121, 3, 2, FrameGate::Show, false}}},
        {"the frame after the target ends the seek", 120, {{121, 3, 3, FrameGate::Show, false}}},
        {"frame 0 always ends it", 120, {{5, 3, 2, FrameGate::DropSeekSkip, true}, {0, 3, 2, FrameGate::Show, false}}},
        {"the fifth frame after a seek whose target never comes is shown",
         120,
         {{10, 3, 2, FrameGate::DropSeekSkip, true},
          {11, 3, 2, FrameGate::DropSeekSkip, true},
          {12, 3, 2, FrameGate::DropSeekSkip, true},
          {13, 3, 2, FrameGate::DropSeekSkip, false},
          {14, 3, 2, FrameGate::Show, false}}},
        {"halves of the player's passes are dropped",
         0,
         {{0, 1, 2, FrameGate::DropPassMarker, true}, {0, 2, 2, FrameGate::DropPassMarker, true}}},
        {"a stopped video shows nothing", 7, {{7, 3, 5, FrameGate::DropStopped, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new gate, because skipped frames count towards giving up on a seek.
        FrameGate gate;
        gate.startSeek(c.seek);
        EXPECT_EQ(gate.seekTarget(), c.seek);
        // Steps share the gate and must run in order, since each decision depends on the frames
        // before it.
        for (const Step& s : c.steps) {
            EXPECT_EQ(gate.decide(s.frame, s.marker, s.playState), s.expected) << "frame " << s.frame;
            EXPECT_EQ(gate.seekPending(), s.pendingAfter) << "frame " << s.frame;
        }
    }
    FrameGate idle;
    // With no seek started, frames pass at once, here with markers 0 and 3 and in play states 2
    // and 4.
    EXPECT_EQ(idle.decide(3, 0, 2), FrameGate::Show);
    EXPECT_EQ(idle.decide(3, 3, 4), FrameGate::Show);
}

TEST(VideoAnalyzWidgetMag, ErrorCodeText)
{
    // Expected texts go through the same translation lookup, so they hold with or without a loaded
    // translation; without one, translate() returns the key.
    const auto tr = [](const char* key) {
        return QCoreApplication::translate("Tarvik::VideoAnalyzWidgetMag", key).toStdString();
    };
    struct Case { Quillon::ErrorCode error; std::string expected; };
    // Both numbers are upper-case hex padded to at least two digits: 10 gives 0x0A, 5 gives 0x05,
    // and 0x123 keeps its three. A code with no message of its own still keeps the separating
    // space, so its text starts with a blank.
    const Case cases[] = {
        {{10, 0xA003}, tr("VocabularyfailuresMsg") + " " + tr("ErrorCode") + " [0x0A, 0xA003]."},
        {{12, 0x3032}, " " + tr("ErrorCode") + " [0x0C, 0x3032]."},
        {{0x123, 5}, " " + tr("ErrorCode") + " [0x123, 0x05]."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VideoAnalyzWidgetMag::errorCodeText(c.error), c.expected);
}
