// Aligned heap blocks for the decoder's memory table. The owning heap pointer is kept in
// the 8 bytes just before the aligned base, so either routine's blocks can be freed by
// Plexa_FreeMemTab or by freeing that pointer directly.
#include "engine/jpeg/plexa_jpgd.h"

#include "engine/jpeg/plexa_jpgd_internal.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<int> gAllocCalls{0};

// The request of size + alignment + 8 bytes covers the worst rounding (alignment - 1) plus the
// pointer slot. With raw at 0x1010 and alignment 128, addr starts at 0x1018, rem is 24, 104 is
// added and the base becomes 0x1080, with raw kept at 0x1078.
void* alignedBlock(uint64_t size, uint64_t alignment)
{
    if (size == 0 || alignment == 0)
        return nullptr;
    if (size > UINT64_MAX - alignment - 8 || size + alignment + 8 > SIZE_MAX)
        return nullptr;
    void* raw = std::malloc(static_cast<size_t>(size + alignment + 8));
    if (!raw)
        return nullptr;
    uintptr_t addr = reinterpret_cast<uintptr_t>(raw) + 8;
    const uintptr_t rem = addr % alignment;
    if (rem)
        addr += alignment - rem;
    // Copied bytewise, since a small alignment such as 1 can leave the slot misaligned for a
    // direct pointer store.
    std::memcpy(reinterpret_cast<void*>(addr - 8), &raw, sizeof raw);
    return reinterpret_cast<void*>(addr);
}

void releaseBlock(void* base)
{
    void* raw = nullptr;
    std::memcpy(&raw, static_cast<uint8_t*>(base) - 8, sizeof raw);
    std::free(raw);
}

} // namespace

int plexa_mem_control::allocMemTabCalls()
{
    // Relaxed order is enough for a plain count; no other data is published through it.
    return gAllocCalls.load(std::memory_order_relaxed);
}

// A failing entry ends the loop, and blocks given to earlier entries stay in the table, so the
// caller must still pass it to Plexa_FreeMemTab.
int32_t Plexa_AllocMemTab(PlexaMemTab memtab[2])
{
    gAllocCalls.fetch_add(1, std::memory_order_relaxed);
    if (!memtab)
        return -21;
    for (int i = 0; i < 2; ++i) {
        PlexaMemTab& e = memtab[i];
        if (e.size == 0) {
            e.base = nullptr;
            continue;
        }
        if (e.alignment == 0)
            return -21;
        e.base = alignedBlock(e.size, e.alignment);
        if (!e.base)
            return -21;
    }
    return 0;
}

int32_t Plexa_FreeMemTab(PlexaMemTab* memtab, int32_t count)
{
    if (!memtab)
        return 0;
    for (int32_t i = 0; i < count; ++i) {
        if (memtab[i].base) {
            releaseBlock(memtab[i].base);
            // With the base cleared, a second call on the same table skips this entry.
            memtab[i].base = nullptr;
        }
    }
    return 0;
}

void* Plexa_AlignedAlloc(size_t size, int32_t alignment)
{
    if (size == 0 || alignment <= 0)
        return nullptr;
    return alignedBlock(size, static_cast<uint64_t>(alignment));
}
