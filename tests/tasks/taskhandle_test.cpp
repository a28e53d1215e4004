#include "tasks/taskhandle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Quillon;
using S = TaskHandle::taskEntityState;

namespace {

constexpr S kStates[] = {TaskHandle::stateReady, TaskHandle::stateRunning, TaskHandle::stateFinished,
                         TaskHandle::stateCancelled};

// allowed[from][to]
constexpr bool kAllowed[4][4] = {
    {false, true, true, true},   // ready -> running, finished, cancelled
    {false, false, true, true},  // running -> finished, cancelled
    {true, false, false, false}, // finished -> ready
    {false, false, true, false}, // cancelled -> finished
};

// Brings a fresh entity to `target` along allowed moves.
void driveTo(TaskStateEntity& e, S target)
{
    S previous;
    switch (target) {
    case TaskHandle::stateReady:
        break;
    case TaskHandle::stateRunning:
        ASSERT_TRUE(e.transitState(previous, TaskHandle::stateRunning));
        break;
    case TaskHandle::stateFinished:
        ASSERT_TRUE(e.transitState(previous, TaskHandle::stateFinished));
        break;
    case TaskHandle::stateCancelled:
        ASSERT_TRUE(e.transitState(previous, TaskHandle::stateCancelled));
        break;
    }
    ASSERT_EQ(e.state(), target);
}

} // namespace

TEST(TaskState, TransitionTableIsExact)
{
    for (S from : kStates) {
        for (S to : kStates) {
            const bool allowed = kAllowed[from][to];
            EXPECT_EQ(TaskStateEntity::isTransitionAllowed(from, to), allowed) << from << "->" << to;

            TaskStateEntity entity;
            driveTo(entity, from);
            S previous = static_cast<S>(-1);
            EXPECT_EQ(entity.transitState(previous, to), allowed) << from << "->" << to;
            EXPECT_EQ(previous, from) << from << "->" << to;
            EXPECT_EQ(entity.state(), allowed ? to : from) << from << "->" << to;
        }
    }
    EXPECT_FALSE(TaskStateEntity::isTransitionAllowed(static_cast<S>(7), TaskHandle::stateReady));
    EXPECT_FALSE(TaskStateEntity::isTransitionAllowed(TaskHandle::stateReady, static_cast<S>(-1)));
}

TEST(TaskState, ResetOnlyFromFinished)
{
    for (S from : kStates) {
        TaskStateEntity entity;
        driveTo(entity, from);
        EXPECT_EQ(entity.reset(), from == TaskHandle::stateFinished) << from;
        EXPECT_EQ(entity.state(), from == TaskHandle::stateFinished ? TaskHandle::stateReady : from);
    }
}

TEST(TaskState, CopiesShareTheState)
{
    TaskStateEntity a;
    TaskStateEntity b(a);
    S previous;
    ASSERT_TRUE(a.transitState(previous, TaskHandle::stateRunning));
    EXPECT_EQ(b.state(), TaskHandle::stateRunning);
}

TEST(TaskState, ExactlyOneOfRacingChangesWins)
{
    for (int round = 0; round < 50; ++round) {
        TaskStateEntity entity;
        std::atomic<int> wins{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([entity, &wins]() mutable {
                S previous;
                if (entity.transitState(previous, TaskHandle::stateCancelled))
                    wins.fetch_add(1);
            });
        }
        for (auto& t : threads)
            t.join();
        EXPECT_EQ(wins.load(), 1);
        EXPECT_EQ(entity.state(), TaskHandle::stateCancelled);
    }
}

TEST(TaskHandles, PlainHandleHasPriorityThreeAndNoState)
{
    TaskHandle plain;
    EXPECT_EQ(plain.priority(), 3);
    EXPECT_EQ(plain.state(), TaskHandle::stateReady);
    EXPECT_FALSE(plain.cancel());
    EXPECT_TRUE(plain.stateSupportAndSet(TaskHandle::stateRunning));
    EXPECT_TRUE(plain.stateSupportAndSet(TaskHandle::stateFinished));
    EXPECT_EQ(plain.state(), TaskHandle::stateReady);
}

TEST(TaskHandles, PriorityHandleTakesPriorityFromAnyHandle)
{
    EXPECT_EQ(TaskPriorityHandle().priority(), 3);
    EXPECT_EQ(TaskPriorityHandle(9).priority(), 9);

    GeneralTaskHandle general(7);
    TaskPriorityHandle fromGeneral(static_cast<const TaskHandle&>(general));
    EXPECT_EQ(fromGeneral.priority(), 7);
    TaskPriorityHandle copy(fromGeneral);
    EXPECT_EQ(copy.priority(), 7);
    EXPECT_EQ(TaskPriorityHandle(TaskHandle()).priority(), 3);

    // Stateless: cancel refuses, every state change is accepted and nothing is kept.
    EXPECT_FALSE(copy.cancel());
    EXPECT_TRUE(copy.stateSupportAndSet(TaskHandle::stateCancelled));
    EXPECT_EQ(copy.state(), TaskHandle::stateReady);
}

TEST(TaskHandles, GeneralHandleCancelFollowsTable)
{
    auto handle = createGeneralHandle(5);
    EXPECT_EQ(handle->priority(), 5);
    EXPECT_EQ(handle->state(), TaskHandle::stateReady);

    EXPECT_TRUE(handle->cancel());
    EXPECT_EQ(handle->state(), TaskHandle::stateCancelled);
    EXPECT_FALSE(handle->cancel());
    EXPECT_FALSE(handle->stateSupportAndSet(TaskHandle::stateRunning));
    EXPECT_TRUE(handle->stateSupportAndSet(TaskHandle::stateFinished));
    EXPECT_FALSE(handle->cancel());
    EXPECT_EQ(handle->state(), TaskHandle::stateFinished);
    EXPECT_FALSE(handle->stateSupportAndSet(TaskHandle::stateRunning));
    EXPECT_TRUE(handle->reset());
    EXPECT_EQ(handle->state(), TaskHandle::stateReady);

    EXPECT_TRUE(handle->stateSupportAndSet(TaskHandle::stateRunning));
    EXPECT_TRUE(handle->cancel());
    EXPECT_EQ(handle->state(), TaskHandle::stateCancelled);
}

TEST(TaskHandles, GeneralHandleCopiesShareState)
{
    GeneralTaskHandle original(2);
    GeneralTaskHandle copy(original);
    EXPECT_EQ(copy.priority(), 2);
    EXPECT_TRUE(copy.cancel());
    EXPECT_EQ(original.state(), TaskHandle::stateCancelled);
    EXPECT_FALSE(original.cancel());

    // A fresh handle of the same priority has its own state.
    GeneralTaskHandle other(2);
    EXPECT_EQ(other.state(), TaskHandle::stateReady);
}

TEST(TaskHandles, SynableWaitRethrowsWhatTheFutureHolds)
{
    std::promise<void> done;
    SynableTaskHandle<void> ok(done.get_future().share());
    EXPECT_EQ(ok.priority(), 3);
    done.set_value();
    EXPECT_NO_THROW(ok.wait());
    EXPECT_NO_THROW(ok.wait());

    std::future_errc code{};
    SynableTaskHandle<void> broken([] {
        std::promise<void> abandoned;
        return abandoned.get_future().share();
    }());
    try {
        broken.wait();
    } catch (const std::future_error& e) {
        code = static_cast<std::future_errc>(e.code().value());
    }
    EXPECT_EQ(code, std::future_errc::broken_promise);

    SynableTaskHandle<void> empty{std::shared_future<void>()};
    try {
        empty.wait();
        ADD_FAILURE() << "no exception";
    } catch (const std::future_error& e) {
        EXPECT_EQ(e.code(), std::future_errc::no_state);
    }
}

TEST(TaskHandles, SynableCancelOfQueuedTaskDoesNotWait)
{
    std::promise<void> never;
    SynableTaskHandle<void> handle(never.get_future().share());
    // Ready -> cancelled: nothing runs yet, so nothing to wait for.
    EXPECT_TRUE(handle.cancel());
    EXPECT_EQ(handle.state(), TaskHandle::stateCancelled);
    EXPECT_FALSE(handle.cancel());
}

TEST(Wire, ConsecutiveIdsAndLifetime)
{
    Wire first;
    Wire second;
    EXPECT_EQ(second.id(), first.id() + 1);
    EXPECT_EQ(Wire(77).id(), 77u);

    std::weak_ptr<const void> alone;
    {
        Wire w;
        alone = w.weak();
        EXPECT_FALSE(alone.expired());
    }
    EXPECT_TRUE(alone.expired());

    std::weak_ptr<const void> shared;
    Wire survivor(0);
    {
        Wire w;
        shared = w.weak();
        survivor = w;
    }
    EXPECT_FALSE(shared.expired());
    survivor = Wire(0);
    EXPECT_TRUE(shared.expired());

    // Identifier 0 still makes a live token.
    Wire zero(0);
    EXPECT_FALSE(zero.weak().expired());
}
