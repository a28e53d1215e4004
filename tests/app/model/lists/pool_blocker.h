#pragma once
// Holds every worker of the application's pool until released, so that loads queue up behind.
#include "core/app/tserver.h"
#include "tasks/backgroundworkgroup.h"

#include <atomic>
#include <memory>
#include <thread>

#include <QTest>

namespace ListFixtures {

class PoolBlocker
{
public:
    PoolBlocker()
    {
        Quillon::BackgroundWorkGroup& pool = Tarvik::applicationPointer()->context()->workerPool;
        const size_t workers = pool.workerCount();
        for (size_t i = 0; i < workers; ++i)
            pool.enqueue(nullptr, [state = m_state] {
                state->started.fetch_add(1);
                while (!state->released.load())
                    std::this_thread::yield();
            });
        QTest::qWaitFor([&] { return size_t(m_state->started.load()) == workers; }, 30000);
    }
    ~PoolBlocker() { release(); }
    void release() { m_state->released.store(true); }

private:
    struct State
    {
        std::atomic<int> started{0};
        std::atomic<bool> released{false};
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace ListFixtures
