/*
 * Sends events with QCoreApplication::sendEvent, which passes them through the application
 * object's notify(), and checks what is done there besides normal delivery: tool tips taken from a
 * widget's text, the mapped mark, swallowed font changes and caught exceptions. The small classes
 * count what reaches them or throw on purpose. The wheel filter is tested separately, as an event
 * filter installed on a widget.
 */
#include "tests/core/tserver/core_app_test_support.h"

#include "core/posting/posting.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>
#include <QWheelEvent>

#include <stdexcept>

using namespace CoreAppTest;

namespace {

class ThrowingObject : public QObject
{
public:
    bool event(QEvent* event) override
    {
        // Only this type throws. Everything else goes to QObject::event, which is also what runs
        // the queued lambda in the exception test.
        if (event->type() == QEvent::User + 7)
            throw std::runtime_error("handler failed");
        return QObject::event(event);
    }
};

class WheelCountingWidget : public QWidget
{
public:
    int wheels = 0;

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        ++wheels;
        event->accept();
    }
};

bool sendToolTip(QWidget& widget)
{
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), widget.mapToGlobal(QPoint(2, 2)));
    return QCoreApplication::sendEvent(&widget, &help);
}

} // namespace

TEST(Notify, ToolTipsFallBackToTheWidgetsText)
{
    QToolTip::hideText();
    QLabel label(QStringLiteral("label text"));
    label.show();
    EXPECT_TRUE(sendToolTip(label));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("label text"));

    QComboBox combo;
    combo.addItems({QStringLiteral("first"), QStringLiteral("second")});
    // The second item is chosen so that the tip must come from the current item and not from the
    // first.
    combo.setCurrentIndex(1);
    combo.show();
    EXPECT_TRUE(sendToolTip(combo));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("second"));

    // A widget with a tool tip of its own keeps it.
    QLabel tipped(QStringLiteral("body"));
    tipped.setToolTip(QStringLiteral("own tip"));
    tipped.show();
    sendToolTip(tipped);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("own tip"));

    // A line edit gets the event delivered normally: nothing is shown for it.
    QToolTip::hideText();
    // Hiding a tip may take effect only later, from the event loop, and a leftover text would blur
    // the check below.
    ASSERT_TRUE(waitUntil([] { return QToolTip::text().isEmpty(); }));
    QLineEdit edit(QStringLiteral("typed"));
    edit.show();
    sendToolTip(edit);
    EXPECT_NE(QToolTip::text(), QStringLiteral("typed"));
    QToolTip::hideText();
}

TEST(Notify, ShowMarksTheWidgetMappedAndFontChangesAreSwallowed)
{
    QWidget widget;
    // The widget is never really shown, so once the mark is cleared only the handling of the bare
    // show event can set it.
    widget.setAttribute(Qt::WA_Mapped, false);
    QShowEvent show;
    QCoreApplication::sendEvent(&widget, &show);
    EXPECT_TRUE(widget.testAttribute(Qt::WA_Mapped));

    class FontWatcher : public QObject
    {
    public:
        int seen = 0;
        bool event(QEvent* event) override
        {
            if (event->type() == QEvent::ApplicationFontChange)
                ++seen;
            return QObject::event(event);
        }
    } watcher;
    QEvent fontChange(QEvent::ApplicationFontChange);
    // The result is true although the watcher sees nothing: the event counts as handled without
    // being delivered.
    EXPECT_TRUE(QCoreApplication::sendEvent(&watcher, &fontChange));
    EXPECT_EQ(watcher.seen, 0);
}

TEST(Notify, AnExceptionFromAHandlerIsCaughtAndLogged)
{
    // The log keeps lines from earlier runs of this test, so only the increase is checked.
    const int before = logLinesWith(QStringLiteral("handler failed")).size();
    ThrowingObject object;
    QEvent event(static_cast<QEvent::Type>(QEvent::User + 7));
    // The exception must not reach this call; the event is reported as not handled.
    EXPECT_FALSE(QCoreApplication::sendEvent(&object, &event));

    // A throwing slot reached through a queued call: caught, and the loop goes on.
    bool after = false;
    QMetaObject::invokeMethod(&object, [] { throw std::runtime_error("handler failed"); }, Qt::QueuedConnection);
    // Queued behind the throwing call, so its running shows that the loop survived the exception.
    execOnMain([&after] { after = true; });
    ASSERT_TRUE(waitUntil([&] { return after; }));
    flushLog();
    const QStringList lines = logLinesWith(QStringLiteral("handler failed"));
    // One line from the sent event and one from the queued call.
    ASSERT_EQ(lines.size(), before + 2);
    EXPECT_TRUE(lines.last().contains(QStringLiteral("[FAIL]")));
}

TEST(Notify, WheelEventFilterSwallowsWheelEvents)
{
    WheelCountingWidget widget;
    WheelEventFilter filter;
    QWheelEvent plain(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&widget, &plain);
    // Without the filter the event arrives, which proves that the unchanged count further down is
    // the filter's doing.
    EXPECT_EQ(widget.wheels, 1);
    widget.installEventFilter(&filter);
    // A fresh event, because the widget has already accepted the first one.
    QWheelEvent filtered(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&widget, &filtered);
    EXPECT_EQ(widget.wheels, 1);
    QEvent other(QEvent::Enter);
    // False lets an event through, so types other than wheel events still reach the widget.
    EXPECT_FALSE(filter.eventFilter(&widget, &other));
}
