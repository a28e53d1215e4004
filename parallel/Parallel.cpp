// The pool's front door, thread pacing, the reader-writer lock and the debug output.
#include "parallel/OndraParallel.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include <unistd.h>

namespace Xerolin {

// ---------------------------------------------------------------------------------------
// Utils::Parallel

namespace Utils {

// Counts init calls not yet matched by unInit: only the step from 0 to 1 touches pool creation,
// and only the step back from 1 to 0 stops the pool.
std::atomic<int> Parallel::initTimes{0};

void Parallel::init(std::size_t workers)
{
    // The worker count matters only if this call creates the pool; instance ignores it once any
    // earlier call, even an addTask, has done so.
    if (initTimes.fetch_add(1) + 1 == 1)
        ThreadPool::instance(workers);
}

void Parallel::unInit()
{
    // quit drops the tasks still queued and joins the workers, so this last call blocks until the
    // running tasks end.
    if (initTimes.fetch_sub(1) - 1 == 0)
        ThreadPool::instance(0).quit();
}

// Without a prior init, instance(0) creates the pool here with its default worker count. Once the
// pool has stopped, the task is dropped silently.
void Parallel::addTask(TaskPair&& task) { ThreadPool::instance(0).addTaskBack(std::move(task)); }

void Parallel::addTasks(std::queue<TaskPair>&& tasks) { ThreadPool::instance(0).addTasks(std::move(tasks)); }

// Throws std::runtime_error when called from inside a pool task.
void Parallel::addWaitableTask(TaskPair&& task) { ThreadPool::instance(0).addWaitableTask(std::move(task)); }

// Returns the clock reading that ended the wait, never earlier than start + seconds for an
// ordinary number. It yields at least once, even for a zero or negative wait.
std::chrono::steady_clock::time_point Parallel::sleepUntil(double seconds, std::chrono::steady_clock::time_point start)
{
    using Seconds = std::chrono::duration<double>;
    // Sleep in the kernel until about 1 ms before the deadline, then yield for the rest, so
    // a pacing thread does not keep a core busy for its whole wait.
    constexpr double kYieldSpan = 0.001;
    // Caps a single sleep so that a huge or infinite wait does not overflow the clock's integer
    // duration; the loop simply sleeps again.
    constexpr double kLongestSleep = 3600.0;
    std::chrono::steady_clock::time_point now;
    for (;;) {
        const double left = seconds - Seconds(std::chrono::steady_clock::now() - start).count();
        // Written as a negation so that NaN leaves the loop too. With 5 ms left the thread sleeps
        // about 4 ms, then finds about 1 ms left, under the 2 ms limit, and goes on to yield.
        if (!(left > 2 * kYieldSpan))
            break;
        std::this_thread::sleep_for(Seconds(std::min(left - kYieldSpan, kLongestSleep)));
    }
    do {
        std::this_thread::yield();
        now = std::chrono::steady_clock::now();
    } while (Seconds(now - start).count() < seconds);
    return now;
}

void OutputDebugWString(const std::wstring& text)
{
    // One UTF-8 line, written with a single call so lines of different threads never mix.
    std::string line;
    line.reserve(text.size() + 1);
    for (wchar_t wc : text) {
        auto cp = static_cast<std::uint32_t>(wc);
        if (cp == '\r' || cp == '\n')
            cp = ' ';
        // Surrogates and values beyond Unicode have no valid UTF-8 form, so U+FFFD replaces them.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            cp = 0xFFFD;
        if (cp < 0x80) {
            line += static_cast<char>(cp);
        } else if (cp < 0x800) {
            line += static_cast<char>(0xC0 | (cp >> 6));
            line += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            // U+20AC, for example, becomes E2 82 AC: the top 4 bits go here, then 6 bits into each
            // following byte.
            line += static_cast<char>(0xE0 | (cp >> 12));
            line += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            line += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            line += static_cast<char>(0xF0 | (cp >> 18));
            line += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            line += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            line += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

} // namespace Utils

// ---------------------------------------------------------------------------------------
// ReadWriteMutex

namespace {

// The count is 0 when free, n for n readers and this value for a writer; cast to int it reads as
// -1, the same result writeLock returns.
constexpr std::uint32_t kWriterHolds = 0xFFFFFFFFu;

// The platform thread id (never 0 for a running thread), read once per thread.
std::uint32_t currentThreadId()
{
    thread_local const std::uint32_t id = static_cast<std::uint32_t>(::gettid());
    return id;
}

} // namespace

ReadWriteMutex::ReadWriteMutex() : ReadWriteMutex(false) {}

ReadWriteMutex::ReadWriteMutex(bool writersFirst) : m_writersFirst(writersFirst), m_state(new State) {}

ReadWriteMutex::~ReadWriteMutex() { delete m_state; }

int ReadWriteMutex::readLock()
{
    State& s = *m_state;
    // Relaxed order is enough, since only this thread ever stores its own id.
    if (s.writer.load(std::memory_order_relaxed) == currentThreadId())
        return static_cast<int>(s.count.load(std::memory_order_relaxed));  // the writer may read
    s.waitingReaders.fetch_add(1);
    std::uint32_t count;
    for (;;) {
        count = s.count.load(std::memory_order_relaxed);
        // With writersFirst, a waiting writer also holds back new readers, so a steady stream of
        // them cannot keep the count above 0.
        if (count == kWriterHolds || (m_writersFirst && s.waitingWriters.load() > 0)) {
            std::this_thread::yield();
            continue;
        }
        if (s.count.compare_exchange_weak(count, count + 1, std::memory_order_acquire, std::memory_order_relaxed))
            break;
    }
    s.waitingReaders.fetch_sub(1);
    return static_cast<int>(count + 1);
}

int ReadWriteMutex::readUnlock()
{
    State& s = *m_state;
    // The writer's nested readLock left the count alone; subtracting here would turn the writer
    // mark into a huge reader count.
    if (s.writer.load(std::memory_order_relaxed) == currentThreadId())
        return static_cast<int>(s.count.load(std::memory_order_relaxed));
    return static_cast<int>(s.count.fetch_sub(1, std::memory_order_release) - 1);
}

// The caller must not hold a read lock: its own share would keep the count from reaching 0, and
// the loop would never end.
int ReadWriteMutex::writeLock()
{
    State& s = *m_state;
    const std::uint32_t self = currentThreadId();
    if (s.writer.load(std::memory_order_relaxed) == self)
        return -1;  // re-entered without counting
    s.waitingWriters.fetch_add(1);
    for (;;) {
        std::uint32_t expected = 0;
        if (s.count.compare_exchange_weak(expected, kWriterHolds, std::memory_order_acquire,
                                          std::memory_order_relaxed))
            break;
        if (m_writersFirst) {
            std::this_thread::yield();
        } else {
            // Without writersFirst the writer stands aside until no reader is waiting before it
            // tries again.
            do
                std::this_thread::yield();
            while (s.waitingReaders.load() > 0);
        }
    }
    s.waitingWriters.fetch_sub(1);
    s.writer.store(self, std::memory_order_relaxed);
    return -1;
}

// One call frees the lock however often writeLock was re-entered.
int ReadWriteMutex::writeUnlock()
{
    State& s = *m_state;
    if (s.writer.load(std::memory_order_relaxed) != currentThreadId())
        throw std::runtime_error("writeLock/Unlock mismatch");
    // The id is cleared while the count still bars other writers; in the reverse order this store
    // could wipe out the id of the next writer.
    s.writer.store(0, std::memory_order_relaxed);
    s.count.store(0, std::memory_order_release);
    return 0;
}

} // namespace Xerolin
