// Hands the allocator's free pages back to the system once a window and its views have gone:
// glibc otherwise keeps much of what their pictures and scenes freed, and the resident size creeps
// up with every window opened (scripts/soak, docs/PERFORMANCE.md).
#pragma once

namespace wk {

void releaseFreedMemory();

}  // namespace wk
