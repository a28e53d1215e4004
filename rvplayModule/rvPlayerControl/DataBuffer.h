// A bounded first-in-first-out queue of shared pointers between the stages of the frame
// pipeline. No operation ever waits for an element: an empty queue answers at once and the
// stage tries again with its next task. Every operation holds the queue's mutex for its
// whole duration.
#pragma once

#include "rvplayModule/stream/StreamLog.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

namespace OndraSDK {

template <class T>
class DataBuffer
{
public:
    explicit DataBuffer(uint64_t capacity) : m_capacity(capacity) {}
    DataBuffer(const DataBuffer&) = delete;
    DataBuffer& operator=(const DataBuffer&) = delete;

    // Appends; a queue that then holds capacity + 1 elements drops its oldest. Always true.
    bool inqueue(T value)
    {
        Lock lock(m_mutex);
        m_queue.push_back(std::move(value));
        if (m_queue.size() == m_capacity + 1) {
            streamLog("POP EXCEED! ", m_capacity);
            m_queue.pop_front();
        }
        return true;
    }

    // Moves the oldest element out: false when the queue is empty.
    bool outqueue(T& value)
    {
        Lock lock(m_mutex);
        if (m_queue.empty())
            return false;
        value = std::move(m_queue.front());
        m_queue.pop_front();
        return true;
    }

    // A copy of the oldest element, or an empty pointer.
    T front() const
    {
        Lock lock(m_mutex);
        return m_queue.empty() ? T() : m_queue.front();
    }

    bool isFull() const
    {
        Lock lock(m_mutex);
        return m_queue.size() == m_capacity;
    }

    void clear()
    {
        Lock lock(m_mutex);
        m_queue.clear();
    }

    size_t size() const
    {
        Lock lock(m_mutex);
        return m_queue.size();
    }

    uint64_t capacity() const { return m_capacity; }

    // Pairing of the two halves of a frame: when the oldest element belongs to frameIndex,
    // nothing is pushed and the answer is false (the caller takes its partner out);
    // otherwise the value is appended without the capacity check and the answer is true.
    bool inqueueUnlessPaired(T value, uint32_t frameIndex)
    {
        Lock lock(m_mutex);
        if (!m_queue.empty() && m_queue.front() && m_queue.front()->frameIndex == frameIndex)
            return false;
        m_queue.push_back(std::move(value));
        return true;
    }

    // Moves the oldest element out when it satisfies the predicate (checked under the same
    // lock): false otherwise.
    template <class Pred>
    bool outqueueIf(const Pred& pred, T& value)
    {
        Lock lock(m_mutex);
        if (m_queue.empty() || !pred(m_queue.front()))
            return false;
        value = std::move(m_queue.front());
        m_queue.pop_front();
        return true;
    }

private:
    using Lock = std::lock_guard<std::mutex>;

    const uint64_t m_capacity;
    mutable std::mutex m_mutex;
    std::deque<T> m_queue;
};

} // namespace OndraSDK
