// The zoom control: the two-piece factor mapping, the plus and minus steps and the order of
// its signals; the closable message bar.
#include "app/ui/MaterialTakedAnalyze/zoomcontrolslider.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/app/ui/MaterialTakedAnalyze/analysis_widgets_fixture.h"
#include "tests/fixtures/posted_waits.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Tarvik;

namespace {

// GoogleTest builds a new fixture object for each test, so a test starts with an untouched
// control. ButtonsStepTheShownPercentage relies on this for its empty label.
class ZoomTest : public AnalysisWidgetTest
{
protected:
    ZoomControlSlider zoom;
};

} // namespace

TEST_F(ZoomTest, MapsFactorsOntoBothHalvesOfTheSlider)
{
    struct Case
    {
        double factor;
        int value;
    };
    // 1.0 sits at the slider's middle, 5000. Below it, 0.5 to 1.0 spreads over 0 to 5000, so 0.75
    // gives 2500; above it, 1.0 to the maximum of 2.0 spreads over the rest, so 1.5 gives 7500.
    for (const Case& c : {Case{0.75, 2500}, Case{1.0, 5000}, Case{1.5, 7500}, Case{2.0, 10000}, Case{0.5, 0}}) {
        zoom.setScale(c.factor);
        EXPECT_EQ(zoom.slider()->value(), c.value) << c.factor;
        EXPECT_DOUBLE_EQ(zoom.scale(), c.factor);
        EXPECT_EQ(zoom.rateText(), QString::number(qRound(c.factor * 100)) + QStringLiteral("%"));
    }
    // A new maximum stretches the upper half alone: 7500 is halfway from 1.0 to 4.0, which is 2.5
    // or 250%.
    zoom.setMaxScale(4.0);
    zoom.slider()->setValue(7500);
    EXPECT_EQ(zoom.rateText(), QStringLiteral("250%"));
    EXPECT_EQ(zoom.currentPercent(), 250);

    // A factor that is not a number leaves the slider alone.
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        zoom.setScale(bad);
        EXPECT_EQ(zoom.slider()->value(), 7500);
    }
}

TEST_F(ZoomTest, ButtonsStepTheShownPercentage)
{
    // Nothing set yet: the empty label counts as 0 % and plus changes nothing.
    zoom.addButton()->click();
    EXPECT_EQ(zoom.rateText(), QString());
    EXPECT_EQ(zoom.slider()->value(), 0);

    struct Case
    {
        int stepMode;
        double start;
        bool plus;
        // -1 marks a row whose slider position is not compared; its text still is.
        int value;
        const char* text;
    };
    // Mode 1 steps by ten points, mode 0 by one, and both ends clamp: 190% plus ten stops at 200%,
    // 55% minus ten at 50%. A plus step may land a little above the exact position: 5505 stands
    // for 1.101, where 5500 would be 1.1, and both round to 110%.
    const Case cases[] = {
        {1, 1.0, true, 5505, "110%"},  {1, 0.5, true, 1009, "60%"},   {1, 1.9, true, 10000, "200%"},
        {1, 2.0, true, 10000, "200%"}, {1, 0.55, false, -1, "50%"},   {1, 0.5, false, 0, "50%"},
        {0, 1.0, true, -1, "101%"},    {0, 1.0, false, -1, "99%"},
    };
    for (const Case& c : cases) {
        zoom.setStepMode(c.stepMode);
        // The cases share one control, so mode and start are set anew each time; the start also
        // fills the label the buttons count from.
        zoom.setScale(c.start);
        (c.plus ? zoom.addButton() : zoom.minusButton())->click();
        if (c.value >= 0)
            EXPECT_EQ(zoom.slider()->value(), c.value) << c.start << c.plus;
        EXPECT_EQ(zoom.rateText(), QLatin1String(c.text)) << c.start << c.plus;
    }
}

TEST_F(ZoomTest, AnnouncesTheTextBeforeTheFactor)
{
    // Both handlers write to one list, because two separate spies would count the signals without
    // showing which came first.
    QStringList order;
    QObject::connect(&zoom, &ZoomControlSlider::signalTextChanged, [&](const QString& text) { order << text; });
    QObject::connect(&zoom, &ZoomControlSlider::signalValueChanged, [&](double factor) {
        order << QString::number(factor);
    });
    zoom.setScale(1.5);
    EXPECT_EQ(order, (QStringList{QStringLiteral("150%"), QStringLiteral("1.5")}));
    EXPECT_EQ(zoom.slider()->toolTip(), QStringLiteral("150%"));
    EXPECT_EQ(zoom.rateLabel()->toolTip(), QStringLiteral("150%"));
    EXPECT_EQ(zoom.addButton()->toolTip(), QStringLiteral("Zoom in"));
    EXPECT_EQ(zoom.minusButton()->toolTip(), QStringLiteral("Zoom out"));
    EXPECT_EQ(zoom.rateLabel()->width(), 36);
}

TEST_F(ZoomTest, TipMessageClosesAndGoesAwayOnItsButton)
{
    // The message has no parent, and the QPointer turns null once the object is destroyed, which
    // is how the test sees it go.
    QPointer<ZoomControlTipMessage> message = new ZoomControlTipMessage;
    message->setMessage(QStringLiteral("Zoomed to fit"));
    message->show();
    QSignalSpy closed(message.data(), &ZoomControlTipMessage::signalCloseBtnClicked);
    EXPECT_EQ(message->closeButton()->text(), QStringLiteral("Close"));
    EXPECT_EQ(message->closeButton()->mode(), 1);
    message->closeButton()->click();
    EXPECT_EQ(closed.count(), 1);
    // The object may outlive the click, so the test waits for the pointer to clear instead of
    // checking at once.
    ASSERT_TRUE(PostedWaits::waitFor([&] { return message.isNull(); }));
}
