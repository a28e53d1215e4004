#include "ia/PoolTasks.h"

#include <thread>

namespace OndraSDK {

WaitableTask::~WaitableTask() = default;

bool WaitableTask::claimAndRun()
{
    if (m_claimed.exchange(true))
        return false;
    run();
    return true;
}

void waitHelpingPool(WaitableTask& task, const std::function<bool()>& ready)
{
    Xerolin::ThreadPool& pool = Xerolin::ThreadPool::instance(0);
    while (!ready()) {
        if (pool.isStopped()) {
            // A stopped pool runs nothing more: take the task over unless someone already
            // runs it (then it is about to finish).
            if (!task.claimAndRun())
                std::this_thread::yield();
            continue;
        }
        const bool ran = pool.schedual(true);
        if (!ran && !ready())
            std::this_thread::yield();
    }
}

} // namespace OndraSDK
