// The observer pair: notification order, self-detaching observers, duplicates and the
// subject's destruction.
#include "app/ui/ExportReport/reportCell/isubject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Exercises the observer pair with a bare subject and a recorder that logs its name and the event.
// The recorders of one test share one log, so a single comparison checks who was called, how often
// and in what order. A recorder also keeps the last subject passed to it and can run a hook inside
// update, which is how a test changes the observer list in the middle of a notification.
struct Thing : Tarvik::ISubject<Thing>
{
    Thing() : Tarvik::ISubject<Thing>(this) {}
};

struct Recorder : Tarvik::IObserver<Thing>
{
    Recorder(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void update(Thing* subject) override
    {
        log->push_back(name + ":update");
        last = subject;
        if (onUpdate)
            onUpdate(subject);
    }
    void subjectDestroyed(Thing* subject) override
    {
        log->push_back(name + ":destroyed");
        last = subject;
    }
    std::string name;
    std::vector<std::string>* log;
    Thing* last = nullptr;
    std::function<void(Thing*)> onUpdate;
};

TEST(ReportObserverPair, NotifiesInAttachOrderAndTwiceForADuplicate)
{
    std::vector<std::string> log;
    Recorder a("a", &log);
    Recorder b("b", &log);
    Thing subject;
    subject.attach(&a);
    // Attaching null adds no entry; the notification below passes over it.
    subject.attach(nullptr);
    subject.attach(&b);
    subject.attach(&a);
    subject.notify();
    EXPECT_EQ(log, (std::vector<std::string>{"a:update", "b:update", "a:update"}));
    EXPECT_EQ(a.last, &subject);
    log.clear();
    subject.detach(&a);   // every entry of a goes
    subject.notify();
    EXPECT_EQ(log, (std::vector<std::string>{"b:update"}));
}

TEST(ReportObserverPair, AnObserverDetachingItselfInsideUpdateIsSkippedAfterwards)
{
    std::vector<std::string> log;
    auto a = std::make_unique<Recorder>("a", &log);
    Recorder b("b", &log);
    Thing subject;
    subject.attach(a.get());
    subject.attach(&b);
    subject.attach(a.get());
    // a leaves during its first call and is destroyed: its second entry must not be called.
    a->onUpdate = [&](Thing* s) {
        s->detach(a.get());
        a.reset();
    };
    subject.notify();
    EXPECT_EQ(log, (std::vector<std::string>{"a:update", "b:update"}));
    // detach removed both entries of a during the loop, so only b is left.
    EXPECT_EQ(subject.observers().size(), 1u);
}

TEST(ReportObserverPair, DestroyingTheSubjectTellsEachEntryOnce)
{
    std::vector<std::string> log;
    Recorder a("a", &log);
    Recorder b("b", &log);
    Thing* address = nullptr;
    {
        Thing subject;
        address = &subject;
        subject.attach(&a);
        subject.attach(&b);
        subject.attach(&a);
        // Detached before the subject ends, so b hears nothing and its last stays null.
        subject.detach(&b);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"a:destroyed", "a:destroyed"}));
    // The subject is gone here; its address is only compared, not followed.
    EXPECT_EQ(a.last, address);
    EXPECT_EQ(b.last, nullptr);
}

} // namespace
