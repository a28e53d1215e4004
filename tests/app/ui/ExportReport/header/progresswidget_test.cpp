// The progress overlay's edge cases the report editor relies on: the truncated percentage, a
// completed job resetting its counters and message while the overlay still shows 100, a
// total of 0 changing neither percentage nor visibility, and finish during the loading
// animation bringing the bar back.
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/fixtures/posted_waits.h"

#include <gtest/gtest.h>

namespace {

using namespace Tarvik;

TEST(ProgressOverlayTest, CountedSteps)
{
    struct Case
    {
        const char* name;
        int total;
        int done;
        QString message;
        int percentage; // shown afterwards
        QString text;
        int totalAfter;
        int doneAfter;
        QString messageAfter;
    };
    const Case cases[] = {
        {"two of three", 3, 2, QString(), 66, QStringLiteral("66%"), 3, 2, QString()},
        {"one of four with message", 4, 1, QStringLiteral("M"), 25, QStringLiteral("M 25%"), 4, 1,
         QStringLiteral("M")},
        {"three of three", 3, 3, QStringLiteral("Pages"), 100, QStringLiteral("Pages 100%"), 0, 0, QString()},
        {"more than the total", 2, 3, QString(), 150, QString(), 0, 0, QString()},
    };
    for (const Case& c : cases) {
        QWidget parent;
        parent.resize(400, 300);
        parent.show();
        auto* overlay = new ProgressWidget(&parent);
        overlay->showOverParent();
        ASSERT_TRUE(PostedWaits::waitFor([&] { return overlay->isVisible(); }));
        overlay->setMessageText(c.message);
        overlay->setTotal(c.total);
        overlay->setDone(c.done);
        overlay->updateProgress();
        // The bar clamps what it draws; the overlay's own figure is the truncated quotient.
        EXPECT_EQ(overlay->percentage(), std::min(c.percentage, 100)) << c.name;
        if (!c.text.isEmpty())
            EXPECT_EQ(overlay->progressText(), c.text) << c.name;
        EXPECT_EQ(overlay->total(), c.totalAfter) << c.name;
        EXPECT_EQ(overlay->done(), c.doneAfter) << c.name;
        EXPECT_EQ(overlay->messageText(), c.messageAfter) << c.name;
        EXPECT_TRUE(overlay->isVisible()) << c.name;
    }
}

TEST(ProgressOverlayTest, TotalZeroChangesNeitherPercentageNorVisibility)
{
    for (bool shown : {true, false}) {
        QWidget parent;
        parent.resize(400, 300);
        parent.show();
        auto* overlay = new ProgressWidget(&parent);
        overlay->showOverParent();
        overlay->setTotal(5);
        overlay->setDone(2);
        overlay->updateProgress();
        ASSERT_EQ(overlay->percentage(), 40);
        if (!shown)
            overlay->hide();
        overlay->setMessageText(QStringLiteral("M"));
        overlay->setTotal(0);
        overlay->setDone(3);
        overlay->updateProgress();
        EXPECT_EQ(overlay->percentage(), 40) << shown;
        EXPECT_EQ(overlay->isVisible(), shown);
        EXPECT_EQ(overlay->done(), 0);
        EXPECT_TRUE(overlay->messageText().isEmpty());
    }
}

TEST(ProgressOverlayTest, FinishDuringLoadingBringsTheBarBack)
{
    QWidget parent;
    parent.resize(400, 300);
    parent.show();
    auto* overlay = new ProgressWidget(&parent);
    overlay->showOverParent();
    overlay->showBusy();
    ASSERT_TRUE(overlay->isBusy());
    overlay->finish();
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_FALSE(overlay->isBusy());
    EXPECT_FALSE(overlay->progressBar()->isHidden());
    EXPECT_EQ(overlay->percentage(), 0);
    // Shown again for the next job: the bar, not the animation.
    overlay->showOverParent();
    EXPECT_FALSE(overlay->isBusy());
    EXPECT_TRUE(overlay->progressBar()->isVisible());
}

} // namespace
