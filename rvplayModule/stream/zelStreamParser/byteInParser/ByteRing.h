// A byte ring whose capacity is a power of two, addressed by absolute positions: the byte of
// position p lies at index p modulo the capacity. Positions are 64-bit and only grow, apart
// from the reset to 0 when a write finds the ring empty, so a long continuous read never
// wraps them. The ring takes no lock; its owner serialises writers and readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace OndraSDK {

class ByteRing
{
public:
    // Capacity: the smallest power of two not below sizeKiB x 1024 (at least 1 KiB).
    explicit ByteRing(uint64_t sizeKiB);

    // Copies min(n, free) bytes at the write position, wrapping at the end of the data area;
    // 0 when the ring is full. An empty ring first moves both positions back to 0.
    uint64_t write(const uint8_t* bytes, uint64_t n);
    // Copies min(n, readable) bytes out from the read position; 0 when nothing is readable.
    uint64_t read(uint8_t* destination, uint64_t n);
    // Moves the read position forward to `position`, at most to the write position; nothing
    // happens when nothing is readable or the read position is already there.
    void skip(uint64_t position);
    // Empties the ring: the read position becomes the write position.
    void clear() { m_read = m_write; }

    uint64_t readable() const { return m_write - m_read; }
    uint64_t freeSpace() const { return capacity() - readable(); }
    uint64_t capacity() const { return m_capacity; }
    uint64_t readPosition() const { return m_read; }
    uint64_t writePosition() const { return m_write; }
    // The byte at an absolute position (no range check).
    uint8_t at(uint64_t position) const { return m_data[size_t(position & m_mask)]; }
    // The size exponent e of the data area (1024 x 2^e bytes).
    uint8_t sizeExponent() const { return m_exponent; }

    // Test hook: moves the read position to `position`, keeping the readable bytes after it
    // (long continuous reading, without the wait). An empty ring still restarts at 0 on the
    // next write.
    void setPositionsForTest(uint64_t position);

private:
    // Gives the data area back: pages mapped for a large ring, the heap block of a small one.
    struct Release
    {
        size_t mappedLength;   // 0: a heap block
        void operator()(uint8_t* data) const;
    };
    // Left uninitialised: only written bytes are ever read, and a large ring's pages are
    // then touched only as far as the data reaches.
    std::unique_ptr<uint8_t[], Release> m_data;
    uint64_t m_capacity = 0;
    uint64_t m_mask = 0;
    uint64_t m_read = 0;
    uint64_t m_write = 0;
    uint8_t m_exponent = 0;
};

} // namespace OndraSDK
