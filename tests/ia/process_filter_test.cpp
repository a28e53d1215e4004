/*
 * Checks how filters offer frames to observers, do their own work and hand the result down an
 * owned chain, and how a Locker carries a mutex. The helper filters write their calls into one
 * shared journal, so a test compares the exact order of offers, work, post call-back and next
 * filter with an expected list. A frame's width is its payload: the amount added to it shows who
 * handled the frame. Next filters are created with new because the filter before them deletes
 * them; observers live on the stack because the chain leaves them alone. The journal and the
 * destruction counters are declared before the filters that point to them.
 */
#include "ia/ProcessFilter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

using namespace OndraSDK;

namespace {

// Frames are told apart by their picture width; a filter's own work adds its step to it.
IRImage frame(int tag)
{
    IRImage f;
    f.image.width = tag;
    return f;
}

// Records what happens to it in a shared journal.
class JournalFilter : public CustomProcessFilter {
public:
    // Both pointers are kept as they are, so journal and counter must outlive the filter. Without
    // a counter the destructor counts nothing.
    JournalFilter(std::string name, std::vector<std::string>* journal, int* destroyed = nullptr)
        : m_name(std::move(name)), m_journal(journal), m_destroyed(destroyed) {}
    ~JournalFilter() override
    {
        if (m_destroyed != nullptr)
            ++*m_destroyed;
    }

    // The offer is logged before the decision, so a refusal shows in the journal too. A refusal
    // goes to the base, which copies in to out and returns false. Taking adds 1000: a frame of
    // width 5 comes out as 1005.
    bool processFilter(IRImage& out, IProcessFilter* sender, const IRImage& in) override
    {
        m_journal->push_back(m_name + ".offer");
        if (!takes)
            return IProcessFilter::processFilter(out, sender, in);
        out = in;
        out.image.width += 1000;
        return true;
    }

    bool takes = false;

protected:
    std::string m_name;
    std::vector<std::string>* m_journal;
    int* m_destroyed;
};

// A working filter of either order whose own work adds step to the width.
class WorkingFilter : public JournalFilter {
public:
    WorkingFilter(std::string name, std::vector<std::string>* journal, WorkOrder order, int step)
        : JournalFilter(std::move(name), journal), m_order(order), m_step(step) {}

    // Both paths pass the same order and the same work to the base helpers, so a difference
    // between the two journals comes from the helpers alone.
    IRImage process(const IRImage& in) override { return processWith(in, m_order, work()); }
    bool asynProcess(const IRImage& in) override { return asynProcessWith(in, m_order, work()); }

    bool fails = false;

    using IProcessFilter::lock;
    using IProcessFilter::sendProcessFilters;

private:
    // The function captures this and must not outlive the filter. It logs before it looks at
    // fails, so failed work still appears in the journal, and on failure it returns without
    // writing to out.
    FilterWork work()
    {
        return [this](IRImage& out, const IRImage& in) {
            m_journal->push_back(m_name + ".work");
            if (fails)
                return false;
            out = in;
            out.image.width += m_step;
            return true;
        };
    }

    WorkOrder m_order;
    int m_step;
};

// Ends a chain and remembers the asynchronous frames it received.
class SinkFilter : public JournalFilter {
public:
    using JournalFilter::JournalFilter;
    // Nothing is forwarded from here. The width goes into the entry, so "S.asyn11" proves both
    // that the frame arrived and what the previous filter had made of it.
    bool asynProcess(const IRImage& in) override
    {
        m_journal->push_back(m_name + ".asyn" + std::to_string(in.image.width));
        return true;
    }
    IRImage process(const IRImage& in) override
    {
        m_journal->push_back(m_name + ".process" + std::to_string(in.image.width));
        return in;
    }
};

using Journal = std::vector<std::string>;

TEST(ProcessFilterObservers, InstallKeepsEachOnceMostRecentFirst)
{
    Journal journal;
    JournalFilter a("A", &journal), b("B", &journal), head("H", &journal);
    EXPECT_TRUE(head.installProcessFilter(&a));
    EXPECT_TRUE(head.installProcessFilter(&b));
    // Installing A again moves it to the front instead of adding a second entry: [A], [B, A], then
    // [A, B].
    EXPECT_TRUE(head.installProcessFilter(&a));
    EXPECT_EQ(head.processFilters(), (std::vector<IProcessFilter*>{&a, &b}));

    EXPECT_TRUE(head.removeProcessFilter(&b));
    // Removal leaves a null slot and does not shorten the list, so whoever walks the list has to
    // skip nulls.
    EXPECT_EQ(head.processFilters(), (std::vector<IProcessFilter*>{&a, nullptr}));
    EXPECT_FALSE(head.removeProcessFilter(&b));

    JournalFilter c("C", &journal);
    EXPECT_TRUE(head.installProcessFilter(&c));
    // The next install puts C in front and the slot left by B is gone: [A, null] becomes [C, A].
    EXPECT_EQ(head.processFilters(), (std::vector<IProcessFilter*>{&c, &a}));
}

TEST(ProcessFilterObservers, NullArgumentsAreRefused)
{
    Journal journal;
    JournalFilter head("H", &journal);
    EXPECT_FALSE(head.installProcessFilter(nullptr));
    EXPECT_FALSE(head.removeProcessFilter(nullptr));
    EXPECT_FALSE(head.setNextProcessFilter(nullptr));
    // A refused install must not leave a null entry behind either.
    EXPECT_TRUE(head.processFilters().empty());
}

TEST(ProcessFilterObservers, SendAsksFrontFirstAndStopsAtTheTaker)
{
    Journal journal;
    WorkingFilter head("H", &journal, IProcessFilter::WorkOrder::ObserversFirst, 1);
    JournalFilter a("A", &journal), b("B", &journal), c("C", &journal);
    head.installProcessFilter(&c);
    head.installProcessFilter(&b);
    head.installProcessFilter(&a);
    // C is removed and installed again so that the walk also meets a list that has been
    // rearranged: [A, B, C], [A, B, null], then [C, A, B].
    head.removeProcessFilter(&c);
    head.installProcessFilter(&c); // [C, A, B]
    a.takes = true;

    IRImage out;
    EXPECT_TRUE(head.sendProcessFilters(out, frame(5)));
    EXPECT_EQ(out.image.width, 1005);
    // B is missing from the journal because A, in front of it, took the frame.
    EXPECT_EQ(journal, (Journal{"C.offer", "A.offer"}));

    journal.clear();
    a.takes = false;
    EXPECT_FALSE(head.sendProcessFilters(out, frame(5)));
    EXPECT_EQ(journal, (Journal{"C.offer", "A.offer", "B.offer"}));
}

// Without a next filter, process gives the input back, asynProcess reports success, and the base
// offer refuses the frame but still fills out with a copy of it.
TEST(ProcessFilterBase, ProcessAndAsynProcessAtTheEndOfAChain)
{
    Journal journal;
    JournalFilter lone("L", &journal);
    EXPECT_EQ(lone.process(frame(7)).image.width, 7);
    EXPECT_TRUE(lone.asynProcess(frame(7)));
    IRImage out;
    EXPECT_FALSE(lone.processFilter(out, nullptr, frame(9)));
    EXPECT_EQ(out.image.width, 9);
}

// The two contracts, table-driven: order, whether an observer takes the frame, whether the
// own work fails; expected result width and journal for the synchronous and the
// asynchronous path.
struct ContractCase {
    const char* name;
    IProcessFilter::WorkOrder order;
    bool observerTakes;
    bool workFails;
    // Starts from width 1: the work adds 10 and a taking observer adds 1000.
    int syncWidth;
    Journal syncJournal;
    Journal asynJournal;
};

class ProcessFilterContract : public ::testing::TestWithParam<ContractCase> {};

// Each case runs twice with a new journal and a new chain, once per path, so nothing left by the
// first run can reach the second.
TEST_P(ProcessFilterContract, FollowsTheContract)
{
    const ContractCase& c = GetParam();
    for (bool asyn : {false, true}) {
        Journal journal;
        auto* head = new WorkingFilter("W", &journal, c.order, 10);
        head->setNextProcessFilter(new SinkFilter("S", &journal));
        JournalFilter observer("O", &journal);
        observer.takes = c.observerTakes;
        head->installProcessFilter(&observer);
        head->fails = c.workFails;
        // Set for both paths, although only the asynchronous journals contain a "post" entry: an
        // unexpected call on the synchronous path would show up as an extra entry.
        head->setPostCallBack([&journal](IRImage& f) { journal.push_back("post" + std::to_string(f.image.width)); });
        if (asyn) {
            EXPECT_TRUE(head->asynProcess(frame(1)));
            EXPECT_EQ(journal, c.asynJournal) << c.name << " (asynchronous)";
        } else {
            EXPECT_EQ(head->process(frame(1)).image.width, c.syncWidth) << c.name;
            EXPECT_EQ(journal, c.syncJournal) << c.name;
        }
        // Deletes the sink as well. The observer is still alive here, as it goes out of scope only
        // at the end of the loop body.
        delete head;
    }
}

using Order = IProcessFilter::WorkOrder;
// With observers first, a taker ends the frame: no work, no post call-back, no next filter, width
// 1 + 1000 = 1001. With work first, the work and the post call-back have already run when the
// observer is asked, so only the sink is left out, and the width is 1 + 10 + 1000 = 1011. Failed
// work does not stop the frame; it travels on with its incoming width of 1. The generated names
// use the index because GoogleTest accepts no spaces or commas in them.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProcessFilterContract,
    ::testing::Values(
        ContractCase{"observer-first, not taken", Order::ObserversFirst, false, false, 11,
                     {"O.offer", "W.work", "S.process11"}, {"O.offer", "W.work", "post11", "S.asyn11"}},
        ContractCase{"observer-first, taken", Order::ObserversFirst, true, false, 1001, {"O.offer"}, {"O.offer"}},
        ContractCase{"observer-first, work fails", Order::ObserversFirst, false, true, 1,
                     {"O.offer", "W.work", "S.process1"}, {"O.offer", "W.work", "post1", "S.asyn1"}},
        ContractCase{"work-first, not taken", Order::WorkFirst, false, false, 11,
                     {"W.work", "O.offer", "S.process11"}, {"W.work", "post11", "O.offer", "S.asyn11"}},
        ContractCase{"work-first, taken", Order::WorkFirst, true, false, 1011, {"W.work", "O.offer"},
                     {"W.work", "post11", "O.offer"}}),
    [](const ::testing::TestParamInfo<ContractCase>& info) { return "Case" + std::to_string(info.index); });

TEST(ProcessFilterContractLock, AsynchronousPathReleasesTheLockBeforeTheNextFilter)
{
    Journal journal;
    auto* head = new WorkingFilter("W", &journal, IProcessFilter::WorkOrder::ObserversFirst, 1);
    // The next filter takes the previous filter's lock from another thread: it would wait
    // forever if the lock were still held.
    struct Probe : CustomProcessFilter {
        // A plain back pointer: the owner deletes the probe, not the other way round.
        WorkingFilter* owner = nullptr;
        bool taken = false;
        bool asynProcess(const IRImage&) override
        {
            // The lock is a temporary that lasts until the end of this statement, long enough for
            // ownsLock. The join below makes the write to taken visible to the testing thread, so
            // a plain bool is enough.
            std::thread other([this] { taken = owner->lock().ownsLock(); });
            other.join();
            return true;
        }
    };
    auto* probe = new Probe;
    probe->owner = head;
    head->setNextProcessFilter(probe);
    EXPECT_TRUE(head->asynProcess(frame(1)));
    // Also fails if the frame never reached the probe, since taken starts as false.
    EXPECT_TRUE(probe->taken);
    delete head;
}

TEST(ProcessFilterChain, SetNextDeletesTheOldChainAndNullKeepsIt)
{
    Journal journal;
    int destroyed = 0;
    auto* head = new JournalFilter("H", &journal, &destroyed);
    auto* a = new JournalFilter("A", &journal, &destroyed);
    // A gets a filter behind it so that replacing A has to delete two filters, not one.
    a->setNextProcessFilter(new JournalFilter("A2", &journal, &destroyed));
    head->setNextProcessFilter(a);

    EXPECT_FALSE(head->setNextProcessFilter(nullptr));
    EXPECT_EQ(head->nextProcessFilter(), a);
    EXPECT_EQ(destroyed, 0);

    auto* b = new JournalFilter("B", &journal, &destroyed);
    EXPECT_TRUE(head->setNextProcessFilter(b));
    EXPECT_EQ(destroyed, 2); // A and the filter behind it
    EXPECT_EQ(head->nextProcessFilter(), b);
    EXPECT_TRUE(head->setNextProcessFilter(b)); // the current next filter again: kept alive
    EXPECT_EQ(destroyed, 2);

    b->setNextProcessFilter(new JournalFilter("C", &journal, &destroyed));
    // Taking the next filter hands its ownership to the caller: deleting the head then raises the
    // count by one only, from 2 to 3, and the caller deletes B and C.
    IProcessFilter* tail = head->takeNextProcessFilter();
    EXPECT_EQ(tail, b);
    EXPECT_EQ(head->nextProcessFilter(), nullptr);
    EXPECT_EQ(destroyed, 2);

    delete head;
    EXPECT_EQ(destroyed, 3);
    delete tail; // B and C
    EXPECT_EQ(destroyed, 5);
}

TEST(ProcessFilterChain, DeletingTheHeadDeletesTheChainButNotObservers)
{
    Journal journal;
    int destroyed = 0;
    int observersDestroyed = 0;
    auto* head = new JournalFilter("H", &journal, &destroyed);
    IProcessFilter* link = head;
    for (int i = 0; i < 4; ++i) {
        auto* next = new JournalFilter("N", &journal, &destroyed);
        link->setNextProcessFilter(next);
        link = next;
    }
    JournalFilter observer("O", &journal, &observersDestroyed);
    head->installProcessFilter(&observer);
    delete head;
    // The head and the four links behind it. The observer has a counter of its own, so its
    // destruction could not hide in this number.
    EXPECT_EQ(destroyed, 5);
    EXPECT_EQ(observersDestroyed, 0);
}

TEST(ProcessFilterPostCallBack, ACallBackMayReplaceItselfWhileRunning)
{
    Journal journal;
    WorkingFilter head("W", &journal, IProcessFilter::WorkOrder::ObserversFirst, 1);
    int calls = 0;
    // The call-back calls into the filter that is running it. This would hang if the filter held a
    // lock during the call that setPostCallBack also needs. The counter is raised before the
    // replacement, so the body uses none of its captures after it. The second frame finds no
    // call-back, and calls stays at 1.
    head.setPostCallBack([&](IRImage&) {
        ++calls;
        head.setPostCallBack(nullptr);
    });
    head.asynProcess(frame(1));
    head.asynProcess(frame(1));
    EXPECT_EQ(calls, 1);
}

// ---------------------------------------------------------------------------------------
// Locker

class LockerTest : public ::testing::Test {
protected:
    LockerFactory factory;
    // True when the factory's mutex is free right now (probed from another thread).
    bool isFree()
    {
        // Written by the probing thread and read after the join, so it needs no atomic. If the
        // mutex is still held, the probe blocks and the test hangs rather than returning false.
        bool free = false;
        std::thread t([&] {
            Locker l = factory.lock(); // blocks while held; taken means it was free (or freed)
            free = l.ownsLock();
        });
        t.join();
        return free;
    }
};

// A default locker has no state at all, so unlock is silent. That differs from a locker whose
// state has lost its lock, where unlock throws.
TEST_F(LockerTest, DefaultLockerHoldsNothingAndUnlockDoesNothing)
{
    Locker l;
    EXPECT_FALSE(l.ownsLock());
    EXPECT_NO_THROW(l.unlock());
    EXPECT_NO_THROW(l.unlock());
}

TEST_F(LockerTest, CopyPassesTheLockAndTheMutexIsReleasedOnce)
{
    {
        Locker first = factory.lock();
        ASSERT_TRUE(first.ownsLock());
        // Copying changes its source: first keeps a state but no longer the lock, which is why its
        // unlock throws below. The std::move further down has the same effect on second.
        Locker second(first);
        EXPECT_FALSE(first.ownsLock());
        EXPECT_TRUE(second.ownsLock());
        EXPECT_THROW(first.unlock(), std::system_error);
        Locker third(std::move(second));
        EXPECT_FALSE(second.ownsLock());
        EXPECT_TRUE(third.ownsLock());
    } // only third releases; a double unlock of a std::mutex would be undefined
    EXPECT_TRUE(isFree());
}

TEST_F(LockerTest, UnlockOfAStateThatDoesNotOwnThrowsOperationNotPermitted)
{
    Locker l = factory.lock();
    // Releases the mutex but keeps the state, so the next unlock has something to complain about.
    l.unlock();
    EXPECT_TRUE(isFree());
    try {
        l.unlock();
        FAIL() << "no exception";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code(), std::make_error_code(std::errc::operation_not_permitted));
    }
}

TEST_F(LockerTest, AssignmentSwapsWhatTheTwoHold)
{
    LockerFactory other;
    Locker a = factory.lock();
    Locker b = other.lock();
    b.unlock(); // b: a state that holds nothing
    b = a;      // swap: b takes the lock, a the empty state
    EXPECT_TRUE(b.ownsLock());
    EXPECT_FALSE(a.ownsLock());
    EXPECT_THROW(a.unlock(), std::system_error);

    Locker none;
    none = b; // target without a state gets one, swapped
    EXPECT_TRUE(none.ownsLock());
    EXPECT_FALSE(b.ownsLock());

    Locker empty;
    none = empty; // a source without a state leaves the target unchanged
    EXPECT_TRUE(none.ownsLock());
    none.unlock();
    // One lock has travelled from a through b to none and was released there once. The mutex is
    // free although all these lockers still exist.
    EXPECT_TRUE(isFree());
}

// ---------------------------------------------------------------------------------------
// Threads

// One thread installs and removes observers while two threads push frames through process
// and a third through asynProcess. Every walk uses a consistent snapshot.
TEST(ProcessFilterThreads, ObserversChangeWhileFramesPass)
{
    // Fills out but never takes the frame, so the number of observers installed at any moment must
    // not change a result. The counter is atomic because several threads make offers at once.
    struct CountingObserver : CustomProcessFilter {
        std::atomic<int> offers{0};
        bool processFilter(IRImage& out, IProcessFilter*, const IRImage& in) override
        {
            offers.fetch_add(1);
            out = in;
            return false;
        }
    };
    // The work touches only its arguments, no members, so frames may run through it at the same
    // time. In process it adds 1, which pump checks for every frame.
    struct Passing : CustomProcessFilter {
        IRImage process(const IRImage& in) override
        {
            return processWith(in, WorkOrder::ObserversFirst, [](IRImage& out, const IRImage& f) {
                out = f;
                out.image.width += 1;
                return true;
            });
        }
        bool asynProcess(const IRImage& in) override
        {
            return asynProcessWith(in, WorkOrder::ObserversFirst, [](IRImage& out, const IRImage& f) {
                out = f;
                return true;
            });
        }
    };
    Passing head;
    CountingObserver observers[4];
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    // Only process returns a frame that can be compared; asynProcess just adds traffic. Mismatches
    // are counted and judged after the joins.
    auto pump = [&](bool asyn) {
        for (int i = 0; i < 3000; ++i) {
            if (asyn)
                head.asynProcess(frame(i));
            else if (head.process(frame(i)).image.width != i + 1)
                wrong.fetch_add(1);
        }
    };
    std::thread changer([&] {
        int i = 0;
        while (!stop.load()) {
            head.installProcessFilter(&observers[i % 4]);
            // Removes the observer installed two rounds earlier: round 2 installs number 2 and
            // removes number 0. The first two removals find nothing; after that about two
            // observers stay installed while the list keeps changing.
            head.removeProcessFilter(&observers[(i + 2) % 4]);
            ++i;
        }
    });
    std::thread p1(pump, false), p2(pump, false), p3(pump, true);
    p1.join();
    p2.join();
    p3.join();
    // Set only after the three pumps have finished, so the observers keep changing as long as
    // frames pass.
    stop.store(true);
    changer.join();
    EXPECT_EQ(wrong.load(), 0);
    const std::vector<IProcessFilter*> list = head.processFilters();
    // The exact length depends on where the changer stopped. The bound shows that repeated
    // installs neither duplicate an observer nor pile up null slots, which would let the list grow
    // with every round.
    EXPECT_LE(list.size(), 4u);
}

} // namespace
