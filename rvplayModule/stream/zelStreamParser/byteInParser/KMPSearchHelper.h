// Knuth-Morris-Pratt search of a short pattern over a source addressed by absolute positions
// (a byte ring), with the optimised failure table: entry i is the longest j < i whose first
// j pattern bytes end just before byte i and whose byte j differs from byte i, else -1.
#pragma once

#include <cstdint>
#include <vector>

namespace Quillon {

template <typename Container>
class KMPSearchHelper
{
public:
    KMPSearchHelper() = default;
    explicit KMPSearchHelper(const Container& pattern) { assign(pattern); }
    KMPSearchHelper& operator=(const Container& pattern)
    {
        assign(pattern);
        return *this;
    }

    void assign(const Container& pattern)
    {
        m_pattern = pattern;
        const int32_t n = int32_t(m_pattern.size());
        m_failure.assign(size_t(n), -1);
        if (n == 0)
            return;
        // Classic table first (longest proper border of the prefix before byte i), then the
        // optimisation: a border whose next byte equals byte i would fail the same way.
        int32_t k = -1;
        int32_t i = 0;
        while (i < n - 1) {
            if (k == -1 || m_pattern[size_t(i)] == m_pattern[size_t(k)]) {
                ++i;
                ++k;
                m_failure[size_t(i)] = m_pattern[size_t(i)] != m_pattern[size_t(k)] ? k : m_failure[size_t(k)];
            } else {
                k = m_failure[size_t(k)];
            }
        }
    }

    const Container& pattern() const { return m_pattern; }
    const std::vector<int32_t>& failureTable() const { return m_failure; }

    // The absolute position where the pattern begins within the `count` bytes from `start`
    // (a negative start counts as 0), or -1. `source.at(p)` gives the byte at position p.
    template <typename Source>
    int64_t search(const Source& source, int64_t count, int64_t start) const
    {
        const int64_t n = int64_t(m_pattern.size());
        if (n == 0 || count <= 0)
            return -1;
        const int64_t first = start < 0 ? 0 : start;
        const int64_t end = first + count;
        int64_t pos = first;
        int64_t j = 0;
        while (pos < end) {
            if (source.at(uint64_t(pos)) == m_pattern[size_t(j)]) {
                if (j == n - 1)
                    return pos - j;
                ++pos;
                ++j;
                continue;
            }
            const int32_t f = m_failure[size_t(j)];
            if (f == -1) {
                if (end - (pos + 1) < n)
                    return -1;
                ++pos;
                j = 0;
            } else {
                j = f;
            }
        }
        return -1;
    }

private:
    Container m_pattern;
    std::vector<int32_t> m_failure;
};

} // namespace Quillon
