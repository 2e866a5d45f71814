#include "calendar/sources/FreedMemory.h"

#include <malloc.h>

namespace tavrin::FreedMemory {

void release() {
    // Every arena, the worker threads' ones included.
    ::malloc_trim(0);
}

} // namespace tavrin::FreedMemory
