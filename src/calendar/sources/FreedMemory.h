#pragma once

namespace tavrin::FreedMemory {

// Hands the memory freed since the last call back to the system where the allocator keeps it
// (glibc keeps the pages of a large read's freed buffers for the process): after a read of a
// whole large folder, the process holds what it keeps, not what it parsed.
void release();

} // namespace tavrin::FreedMemory
