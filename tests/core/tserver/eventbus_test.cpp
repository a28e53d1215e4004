/*
 * Publishes heap-allocated events on the bus and checks who receives them and that they are freed.
 * publish takes over the event, so the tests never touch the pointer again and follow it through
 * two global counters that BusEvent keeps. Subscribers count deliveries of their own type, and the
 * counts are read only after the event is freed, when no further delivery of it can follow.
 */
#include "tests/core/tserver/core_app_test_support.h"

#include "core/posting/posting.h"

#include <gtest/gtest.h>

#include <QEvent>

#include <atomic>
#include <thread>

using namespace CoreAppTest;

namespace {

std::atomic<int> g_liveEvents{0};
// Only ever grows, so each test compares it with a value read just before publishing.
std::atomic<int> g_freedEvents{0};

class BusEvent : public QEvent
{
public:
    explicit BusEvent(int type) : QEvent(static_cast<QEvent::Type>(type)) { g_liveEvents.fetch_add(1); }
    ~BusEvent() override
    {
        g_liveEvents.fetch_sub(1);
        g_freedEvents.fetch_add(1);
    }
};

class Subscriber : public QObject
{
public:
    explicit Subscriber(int type = 1200) : m_type(type) {}
    int received = 0;
    bool event(QEvent* event) override
    {
        if (event->type() == m_type) {
            ++received;
            return true;
        }
        // Other types take the normal QObject path, so deferred calls and the like keep working.
        return QObject::event(event);
    }

private:
    int m_type;
};

} // namespace

TEST(EventBus, EverySubscriberGetsThePublishedEventOnceAndItIsFreedOnce)
{
    Subscriber first, second;
    ASSERT_TRUE(Tarvik::TServer::subscribe(1200, &first));
    ASSERT_TRUE(Tarvik::TServer::subscribe(1200, &second));
    ASSERT_TRUE(Tarvik::TServer::subscribe(1200, &second)); // twice: still one delivery
    const int freedBefore = g_freedEvents.load();
    std::thread publisher([] { EXPECT_TRUE(Tarvik::TServer::publish(new BusEvent(1200))); });
    publisher.join();
    // A second delete would also push g_liveEvents below zero, which the check at the end would
    // show.
    ASSERT_TRUE(waitUntil([&] { return g_freedEvents.load() == freedBefore + 1; }));
    EXPECT_EQ(first.received, 1);
    EXPECT_EQ(second.received, 1);
    EXPECT_EQ(g_liveEvents.load(), 0);
}

TEST(EventBus, AnEventWithoutSubscribersIsFreed)
{
    const int freedBefore = g_freedEvents.load();
    ASSERT_TRUE(Tarvik::TServer::publish(new BusEvent(1311)));
    ASSERT_TRUE(waitUntil([&] { return g_freedEvents.load() == freedBefore + 1; }));
    EXPECT_EQ(g_liveEvents.load(), 0);
}

TEST(EventBus, ADestroyedSubscriberIsSkipped)
{
    Subscriber kept(1250);
    auto* gone = new Subscriber(1250);
    ASSERT_TRUE(Tarvik::TServer::subscribe(1250, gone));
    ASSERT_TRUE(Tarvik::TServer::subscribe(1250, &kept));
    // Deleted while still subscribed. The other subscriber, added after it, must still get the
    // event.
    delete gone;
    const int freedBefore = g_freedEvents.load();
    ASSERT_TRUE(Tarvik::TServer::publish(new BusEvent(1250)));
    ASSERT_TRUE(waitUntil([&] { return g_freedEvents.load() == freedBefore + 1; }));
    EXPECT_EQ(kept.received, 1);
}

TEST(EventBus, InvalidArgumentsAreRefused)
{
    QObject object;
    EXPECT_FALSE(Tarvik::TServer::subscribe(-1, &object));
    EXPECT_FALSE(Tarvik::TServer::subscribe(1200, nullptr));
    EXPECT_FALSE(Tarvik::TServer::publish(nullptr));
}
