#include "calendar/sources/FreedMemory.h"

#include <malloc.h>
#include <mutex>

namespace tavrin::FreedMemory {

void release() {
    // Every arena, the worker threads' ones included.
    ::malloc_trim(0);
}

void returnPromptly() {
    // glibc raises its trim threshold with every large block freed (up to 64 MiB), and a worker
    // thread's arena gives back only what lies above it: a fixed threshold keeps it at 128 KiB.
    static std::once_flag once;
    // Each thread that allocates while others hold theirs gets an arena of its own (up to eight
    // per core), and an arena, once made, keeps pages of its free lists for good: a parse on
    // every core would leave 100-200 KiB behind per thread. Four arenas cost a first read of
    // 30,000 files no measurable time.
    std::call_once(once, [] {
        ::mallopt(M_TRIM_THRESHOLD, 128 * 1024);
        ::mallopt(M_ARENA_MAX, 4);
    });
}

} // namespace tavrin::FreedMemory
