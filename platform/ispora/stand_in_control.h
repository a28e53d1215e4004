// The test control shared by the image library's outside-library stand-ins (Ispora,
// Tintalert): a bounded call log and planned failures of the n-th call of a function.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace StandIn {

// The widest vector code the stand-ins may use; tests lower it to run the narrower paths
// on a processor that has the wider ones.
enum class VectorLevel : int { Scalar = 0, Avx2 = 1, Avx512 = 2 };

inline std::atomic<int>& vectorCeiling()
{
    static std::atomic<int> ceiling{int(VectorLevel::Avx512)};
    return ceiling;
}

// Limits the vector code to level (Avx512 allows all the processor has).
inline void limitVectorLevel(VectorLevel level) { vectorCeiling().store(int(level), std::memory_order_relaxed); }

inline bool allowed(VectorLevel level) { return vectorCeiling().load(std::memory_order_relaxed) >= int(level); }

// True when the processor runs AVX2 code and it is allowed (the stand-ins' vector paths
// check it once).
inline bool haveAvx2()
{
    static const bool available = __builtin_cpu_supports("avx2");
    return available && allowed(VectorLevel::Avx2);
}

// True when the processor runs AVX-512 code with byte and word instructions and it is
// allowed.
inline bool haveAvx512()
{
    static const bool available = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return available && allowed(VectorLevel::Avx512);
}

// One call as a stand-in saw it. For configuration calls of kind 1 key and value are the
// pair (a read-back: the value answered); for parameter files (kind 3) key is -1 and value
// the byte count.
struct Call {
    std::string function;
    int kind = 0;
    int32_t key = 0;
    int32_t value = 0;
    uint64_t size = 0;
    bool hasData = false;
    int result = 0;
    // Floating-point arguments of calls that take them (for example air temperature and
    // humidity), in argument order.
    double reals[3] = {0, 0, 0};
    // Pointer arguments of configuration entries that carry them (tables), as given.
    const void* slot1 = nullptr;
    const void* slot2 = nullptr;
};

// The call record of function with its answer and the arguments most calls log.
inline Call makeCall(const char* function, int result, int kind = 0, int32_t key = 0, int32_t value = 0,
                     uint64_t size = 0)
{
    Call call;
    call.function = function;
    call.kind = kind;
    call.key = key;
    call.value = value;
    call.size = size;
    call.result = result;
    return call;
}

// Frees the blocks allocateTable made (null bases are skipped) and clears the bases.
template <class Entry>
void freeTable(Entry* tab, int count)
{
    for (int i = 0; i < count; ++i) {
        if (tab[i].base != nullptr) {
            void* whole = nullptr;
            std::memcpy(&whole, static_cast<const char*>(tab[i].base) - sizeof(void*), sizeof(void*));
            std::free(whole);
        }
        tab[i].base = nullptr;
    }
}

// Allocates the blocks of a memory table (entries with size, alignment and base), zeroed,
// at their alignment (at least 8). False, with nothing left allocated, when one fails.
// Each block is a zeroed allocation (calloc: fresh pages of a large block are not written
// again) with room for its alignment; the allocation's own address is kept just before the
// block's base for freeTable.
template <class Entry>
bool allocateTable(Entry* tab, int count)
{
    for (int i = 0; i < count; ++i) {
        const uint64_t alignment = tab[i].alignment < 8 ? 8 : tab[i].alignment;
        const uint64_t bytes = (tab[i].size + alignment - 1) / alignment * alignment;
        void* whole = bytes > 0 ? std::calloc(1, size_t(bytes + alignment + sizeof(void*))) : nullptr;
        tab[i].base = nullptr;
        if (bytes > 0 && whole == nullptr) {
            for (int k = 0; k < i; ++k)
                freeTable(tab + k, 1);
            return false;
        }
        if (whole != nullptr) {
            const uintptr_t first = reinterpret_cast<uintptr_t>(whole) + sizeof(void*);
            const uintptr_t aligned = (first + uintptr_t(alignment) - 1) / uintptr_t(alignment) * uintptr_t(alignment);
            tab[i].base = reinterpret_cast<void*>(aligned);
            std::memcpy(reinterpret_cast<void*>(aligned - sizeof(void*)), &whole, sizeof(void*));
        }
    }
    return true;
}

template <class Call>
class Control {
public:
    // A control that logs only once a test has taken it (reset or a planned failure) keeps no
    // log in a program that never does, where it would only grow.
    explicit Control(bool logFromStart = true) : m_recording(logFromStart) {}

    void reset()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_calls.clear();
        m_failures.clear();
        m_recording = true;
    }

    std::vector<Call> calls() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_calls;
    }

    void failCall(const std::string& function, int n)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_recording = true;
        if (n > 0)
            m_failures[function] = n;
    }

    // True when this call of function is the one planned to fail.
    bool plannedFailure(const std::string& function)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto it = m_failures.find(function);
        if (it == m_failures.end() || --it->second > 0)
            return false;
        m_failures.erase(it);
        return true;
    }

    int record(const Call& call)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_recording)
            return call.result;
        if (m_calls.size() >= kLogLimit) // a long-running process keeps the latest calls only
            m_calls.erase(m_calls.begin(), m_calls.begin() + kLogLimit / 2);
        m_calls.push_back(call);
        return call.result;
    }

private:
    static constexpr size_t kLogLimit = 1 << 16;
    mutable std::mutex m_lock;
    std::vector<Call> m_calls;
    std::map<std::string, int> m_failures;
    bool m_recording;
};

} // namespace StandIn
