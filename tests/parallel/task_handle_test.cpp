/*
 * Checks task handles and the state and shared-data objects behind them directly, without
 * submitting anything to a pool. The factory cases settle which handles are shared and which are
 * new. The handle cases then follow priority, weight and group through construction and copying,
 * and use the group's external atomic as a claimable counter. Cancellation is tested on general
 * handles, whose copies share one state, and the rules for moving between states are tested on
 * TaskStateEntity itself, both in sequence and under contention. The last case counts the owners
 * of data shared by copied objects.
 */
#include "parallel/OndraParallel.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace Xerolin;

namespace {

TEST(TaskHandleFactory, NormalLevelHandsOutTheSharedHandle)
{
    auto a = TaskHandleFactory::CreatePriorityHandle(NormalPriority);
    auto b = TaskHandleFactory::CreatePriorityHandle(NormalPriority);
    // Stops the test on a null handle, since the checks below dereference it.
    ASSERT_TRUE(a);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a.get(), TaskHandle::s_normalTask.get());
    EXPECT_EQ(a->priority(), NormalPriority);
    EXPECT_FALSE(a->isHeavy());
    EXPECT_FALSE(a->isGrouped());
}

TEST(TaskHandleFactory, OtherLevelsGiveDistinctPlainHandles)
{
    auto a = TaskHandleFactory::CreatePriorityHandle(HighPriority);
    auto b = TaskHandleFactory::CreatePriorityHandle(HighPriority);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    for (const auto& h : {a, b}) {
        EXPECT_EQ(h->priority(), HighPriority);
        EXPECT_FALSE(h->isHeavy());
        EXPECT_FALSE(h->isGrouped());
        EXPECT_EQ(h->type(), 0);
    }
    // Both kinds carry the priority they were given, so type() is what tells them apart: 0 for a
    // plain handle, 2 for a general one.
    auto general = TaskHandleFactory::CreateGeneralHandle(HighPriority);
    EXPECT_EQ(general->type(), 2);
    EXPECT_EQ(general->priority(), HighPriority);
}

struct ConstructorCase {
    const char* name;
    std::shared_ptr<TaskHandle> handle;
    priorityLevel priority;
    bool heavy;
    bool grouped;
};

TEST(TaskHandle, ConstructorsSetPriorityHeavyAndGroup)
{
    // Declared before the table because grouped handles keep this counter's address; locals are
    // destroyed in reverse order, so the counter outlives them.
    std::atomic<int> group{0};
    const ConstructorCase cases[] = {
        {"default", std::make_shared<TaskHandle>(), NormalPriority, false, false},
        {"heavy only", std::make_shared<TaskHandle>(true), NormalPriority, true, false},
        {"priority", std::make_shared<TaskHandle>(HighPriority), HighPriority, false, false},
        {"group", std::make_shared<TaskHandle>(group, false), NormalPriority, false, true},
        {"heavy group", std::make_shared<TaskHandle>(group, true), NormalPriority, true, true},
        {"priority group", std::make_shared<TaskHandle>(HighPriority, group), HighPriority, false, true},
        {"negative priority", std::make_shared<TaskHandle>(static_cast<priorityLevel>(-7)),
         static_cast<priorityLevel>(-7), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.handle->priority(), c.priority);
        EXPECT_EQ(c.handle->isHeavy(), c.heavy);
        EXPECT_EQ(c.handle->isGrouped(), c.grouped);
        // An ungrouped handle still has a non-null groupID: it points at the static
        // s_defaultNumber, so a null test cannot tell whether a handle is grouped.
        EXPECT_EQ(c.handle->groupID(), c.grouped ? &group : &TaskHandle::s_defaultNumber);
    }
}

// The copy refers to the same group counter, not to a duplicate of its value, so counting through
// either handle affects one number.
TEST(TaskHandle, CopyKeepsAllThreeFields)
{
    std::atomic<int> group{0};
    TaskHandle original(HighPriority, group);
    TaskHandle copy(original);
    EXPECT_EQ(copy.priority(), HighPriority);
    EXPECT_EQ(copy.groupID(), &group);
    EXPECT_TRUE(copy.isGrouped());
    TaskHandle heavy(true);
    TaskHandle heavyCopy(heavy);
    EXPECT_TRUE(heavyCopy.isHeavy());
}

// A claim succeeds while the counter is 0 and stores its argument there; at 1 it is refused and
// the value stays. Traced through: 0, claimed to 1, refused, down to 0, claimed to 1, up to 2,
// down twice to 0, claimed to 5.
TEST(TaskHandle, SnatchNumberAndCountingOnAGroup)
{
    std::atomic<int> group{0};
    TaskHandle handle(group, false);
    EXPECT_TRUE(handle.snatch(1));
    EXPECT_EQ(group.load(), 1);
    EXPECT_FALSE(handle.snatch(1));
    EXPECT_EQ(handle.number(), 1);
    --handle;
    EXPECT_EQ(handle.number(), 0);
    EXPECT_TRUE(handle.snatch(1));
    ++handle;
    EXPECT_EQ(group.load(), 2);
    --handle;
    --handle;
    EXPECT_TRUE(handle.snatch(5));
    EXPECT_EQ(handle.number(), 5);
}

TEST(TaskHandle, SnatchIsWonByExactlyOneThread)
{
    std::atomic<int> group{0};
    std::atomic<int> winners{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            // Each thread has its own handle, so the threads meet only in the group's atomic.
            // Nobody decrements it, so a thread that starts after the winner has finished still
            // finds 1 and loses, whatever the scheduling.
            TaskHandle handle(group, false);
            if (handle.snatch(1))
                winners.fetch_add(1);
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(winners.load(), 1);
}

TEST(TaskHandle, PlainHandleHasNoStateAndCannotBeCancelled)
{
    TaskHandle handle(HighPriority);
    EXPECT_EQ(handle.type(), 0);
    EXPECT_EQ(handle.state(), TaskWaiting);
    EXPECT_FALSE(handle.cancel());
    // A plain handle accepts every request, even 9, which lies outside the four states, yet it
    // stores nothing. A true result therefore does not mean that the state changed.
    for (int s : {0, 1, 2, 3, 9}) {
        EXPECT_TRUE(handle.stateSupportAndSet(static_cast<taskEntityState>(s))) << s;
        EXPECT_EQ(handle.state(), TaskWaiting);
    }
}

TEST(GeneralTaskHandle, CancelOnceAndCopiesShareTheState)
{
    GeneralTaskHandle handle(HighPriority);
    EXPECT_EQ(handle.type(), 2);
    EXPECT_EQ(handle.priority(), HighPriority);
    EXPECT_FALSE(handle.isGrouped());
    EXPECT_EQ(handle.state(), TaskWaiting);
    EXPECT_TRUE(handle.cancel());
    EXPECT_EQ(handle.state(), TaskCancelled);
    EXPECT_FALSE(handle.cancel());

    GeneralTaskHandle copy(handle);
    EXPECT_EQ(copy.state(), TaskCancelled);
    EXPECT_EQ(copy.priority(), HighPriority);

    // A cancel through either handle is seen by both.
    GeneralTaskHandle first(NormalPriority);
    // Copied before the cancel on purpose: the copy above was taken afterwards and would read
    // TaskCancelled even if copying merely duplicated the value.
    GeneralTaskHandle second(first);
    EXPECT_TRUE(second.cancel());
    EXPECT_EQ(first.state(), TaskCancelled);
    EXPECT_FALSE(first.cancel());
}

TEST(GeneralTaskHandle, OneArgumentRequestLeavesTheStateAlone)
{
    // True here means the request is acceptable, not that it was carried out: after asking for
    // running and then finished, the handle still reports waiting.
    GeneralTaskHandle handle(NormalPriority);
    EXPECT_TRUE(handle.stateSupportAndSet(TaskRunning));
    EXPECT_TRUE(handle.stateSupportAndSet(TaskFinished));
    EXPECT_EQ(handle.state(), TaskWaiting);
}

TEST(GeneralTaskHandle, BehavesTheSameThroughTheBaseAndTheFactory)
{
    // Held through the base type, so type, cancel and state must reach the general handle's
    // behaviour by virtual dispatch.
    std::shared_ptr<TaskHandle> local = std::make_shared<GeneralTaskHandle>(NormalPriority);
    std::shared_ptr<TaskHandle> made = TaskHandleFactory::CreateGeneralHandle(NormalPriority);
    for (const auto& h : {local, made}) {
        EXPECT_EQ(h->type(), 2);
        EXPECT_TRUE(h->cancel());
        EXPECT_EQ(h->state(), TaskCancelled);
        EXPECT_FALSE(h->cancel());
    }
}

TEST(TaskStateEntity, TransitionTable)
{
    // allowed[from][to] for states 0..3
    const bool allowed[4][4] = {
        {false, true, true, true},
        {false, false, true, true},
        {true, false, false, false},
        {false, false, true, false},
    };
    for (int from = 0; from < 4; ++from) {
        for (int to = 0; to < 4; ++to) {
            TaskStateEntity entity;
            // Writes the starting state straight into the atomic, since some states cannot be
            // reached from a new entity in one permitted move.
            entity.statePointer()->store(static_cast<taskEntityState>(from));
            taskEntityState found = TaskRunning;
            const bool moved = entity.transitState(found, static_cast<taskEntityState>(to));
            EXPECT_EQ(moved, allowed[from][to]) << from << " -> " << to;
            // The state found is reported for refused moves too. For example, 2 to 3 returns
            // false, sets found to 2 and leaves 2 stored, while 2 to 0 returns true, also reports
            // 2 and leaves 0.
            EXPECT_EQ(found, from);
            EXPECT_EQ(entity.statePointer()->load(), moved ? to : from);
        }
    }
    // An unknown starting value allows nothing.
    TaskStateEntity odd;
    odd.statePointer()->store(static_cast<taskEntityState>(7));
    taskEntityState found;
    for (int to = 0; to < 4; ++to)
        EXPECT_FALSE(odd.transitState(found, static_cast<taskEntityState>(to)));
}

TEST(TaskStateEntity, ConcurrentCancelAndFinishLeaveOneConsistentWinner)
{
    // From running, both 2 and 3 are allowed, but once one is stored the other is
    // checked against it: 3 -> 2 is allowed, 2 -> 3 is not.
    for (int round = 0; round < 200; ++round) {
        TaskStateEntity entity;
        entity.statePointer()->store(TaskRunning);
        bool finished = false, cancelled = false;
        std::thread a([&] {
            taskEntityState found;
            finished = entity.transitState(found, TaskFinished);
        });
        std::thread b([&] {
            taskEntityState found;
            cancelled = entity.transitState(found, TaskCancelled);
        });
        a.join();
        b.join();
        // Finishing succeeds in either order: cancel first gives 1 to 3 to 2, and finish first
        // gives 1 to 2, after which the cancel is refused. Only the cancel's own result depends on
        // timing, so it is not checked. Both threads are joined before this assertion, which may
        // leave the function.
        ASSERT_TRUE(finished);
        EXPECT_EQ(entity.statePointer()->load(), TaskFinished);
        (void)cancelled;
    }
}

class SharedThing : public ABICMPTObject {
public:
    SharedThing() = default;
    ABICMPTObjectData* data() const { return d_ptr().get(); }
    long shares() const { return d_ptr().use_count(); }
};

TEST(ABICMPTObject, CopiesShareTheDataWhichNamesTheFirstOwner)
{
    SharedThing first;
    ASSERT_NE(first.data(), nullptr);
    EXPECT_EQ(first.data()->owner(), &first);
    {
        SharedThing copy(first);
        EXPECT_EQ(copy.data(), first.data());
        EXPECT_EQ(copy.data()->owner(), &first);
        EXPECT_EQ(first.shares(), 2);
        // Starts with data of its own, then gives it up for first's on assignment, raising the
        // count from 2 to 3.
        SharedThing assigned;
        assigned = first;
        EXPECT_EQ(assigned.data(), first.data());
        EXPECT_EQ(first.shares(), 3);
    }
    // Leaving the block destroyed both other owners, so the count falls from 3 to 1.
    EXPECT_EQ(first.shares(), 1);

    ABICMPTObjectData alone;
    EXPECT_EQ(alone.owner(), nullptr);
    // Copying the data object itself creates separate data but keeps the owner pointer, so it
    // still names first.
    ABICMPTObjectData copied(*first.data());
    EXPECT_EQ(copied.owner(), &first);
}

} // namespace
