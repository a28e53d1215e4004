/*
 * Moves bytes through a fixed power-of-two area by two positions, whose difference is the number
 * of readable bytes and never exceeds the capacity. write and read turn a position into an index
 * with the mask and copy in two pieces where the area ends.
 */
#include "rvplayModule/stream/zelStreamParser/byteInParser/ByteRing.h"

#include <algorithm>
#include <cstring>
#include <new>

#include <sys/mman.h>
#include <vector>

namespace OndraSDK {

namespace {
// A ring of this size or more (the players' rings are 8 to 32 MiB) gets pages of its own:
// they are given back whole when the ring goes, however much of them the data touched,
// without walking the heap block's bookkeeping (slow under the thread checker).
constexpr uint64_t kMappedFrom = uint64_t(1) << 20;
} // namespace

void ByteRing::Release::operator()(uint8_t* data) const
{
    if (!data)
        return;
    if (mappedLength == 0)
        delete[] data;
    else
        munmap(data, mappedLength);
}

ByteRing::ByteRing(uint64_t sizeKiB)
{
    // 0 counts as 1 KiB. 3 KiB gives 4096 bytes with exponent 2; 1000 KiB gives 1 MiB with
    // exponent 10, just large enough to be mapped.
    const uint64_t wanted = std::max<uint64_t>(sizeKiB, 1) * 1024;
    uint64_t capacity = 1024;
    while (capacity < wanted) {
        capacity <<= 1;
        ++m_exponent;
    }
    if (capacity < kMappedFrom) {
        m_data = std::unique_ptr<uint8_t[], Release>(new uint8_t[size_t(capacity)], Release{0});
    } else {
        void* pages = mmap(nullptr, size_t(capacity), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED)
            throw std::bad_alloc();
        m_data = std::unique_ptr<uint8_t[], Release>(static_cast<uint8_t*>(pages), Release{size_t(capacity)});
    }
    m_capacity = capacity;
    m_mask = capacity - 1;
}

uint64_t ByteRing::write(const uint8_t* bytes, uint64_t n)
{
    // Runs ahead of the argument checks, so even a write of 0 bytes restarts an emptied ring;
    // absolute positions noted earlier are then no longer valid.
    if (readable() == 0 && m_write != 0)
        m_read = m_write = 0;
    const uint64_t count = std::min(n, freeSpace());
    if (count == 0 || bytes == nullptr)
        return 0;
    const uint64_t index = m_write & m_mask;
    // Capacity 1024, position 1000, 100 bytes: 24 go to index 1000 and 76 to index 0.
    const uint64_t first = std::min(count, capacity() - index);
    std::memcpy(m_data.get() + index, bytes, size_t(first));
    std::memcpy(m_data.get(), bytes + first, size_t(count - first));
    m_write += count;
    return count;
}

uint64_t ByteRing::read(uint8_t* destination, uint64_t n)
{
    const uint64_t count = std::min(n, readable());
    if (count == 0 || destination == nullptr)
        return 0;
    const uint64_t index = m_read & m_mask;
    const uint64_t first = std::min(count, capacity() - index);
    std::memcpy(destination, m_data.get() + index, size_t(first));
    std::memcpy(destination + first, m_data.get(), size_t(count - first));
    m_read += count;
    return count;
}

void ByteRing::skip(uint64_t position)
{
    if (readable() == 0 || m_read >= position)
        return;
    // With read at 100 and write at 300, skip(250) moves to 250 and skip(900) stops at 300.
    m_read = std::min(position, m_write);
}

void ByteRing::setPositionsForTest(uint64_t position)
{
    // Taken out first, as the same bytes belong at other indexes under the new position.
    std::vector<uint8_t> kept(static_cast<size_t>(readable()));
    read(kept.data(), kept.size());
    m_read = m_write = position;
    for (size_t k = 0; k < kept.size(); ++k)
        m_data[size_t((position + k) & m_mask)] = kept[k];
    m_write += kept.size();
}

} // namespace OndraSDK
