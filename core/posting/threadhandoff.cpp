/*
 * Under ThreadSanitizer, release and acquire annotate one shared address; otherwise they do
 * nothing.
 */
#include "core/posting/threadhandoff.h"

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);

namespace {
// Only its address is used; no value is stored here.
char g_handOff;
}

namespace ThreadHandOff {
void release()
{
    __tsan_release(&g_handOff);
}
void acquire()
{
    __tsan_acquire(&g_handOff);
}
} // namespace ThreadHandOff
#else
namespace ThreadHandOff {
void release() {}
void acquire() {}
} // namespace ThreadHandOff
#endif
