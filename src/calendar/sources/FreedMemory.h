#pragma once

namespace tavrin::FreedMemory {

// Hands the memory freed since the last call back to the system where the allocator keeps it
// (glibc keeps the pages of a large read's freed buffers for the process): after a read of a
// whole large folder, the process holds what it keeps, not what it parsed.
void release();

// From now on, memory freed by any thread goes back to the system as it is freed, above a small
// margin, instead of staying with that thread's pool until a much larger amount is free: a
// large folder is parsed on many threads, each of which would keep megabytes. The threads
// share at most four malloc arenas, each of which keeps some pages for good. Called before
// such a read; later calls do nothing.
void returnPromptly();

} // namespace tavrin::FreedMemory
