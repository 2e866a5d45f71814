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
    std::call_once(once, [] { ::mallopt(M_TRIM_THRESHOLD, 128 * 1024); });
}

} // namespace tavrin::FreedMemory
