#pragma once
#include <cstddef>

namespace Tests {

// Every test and benchmark binary counts its heap allocations: operator new in all its forms
// (aligned ones included) and malloc, calloc, realloc, aligned_alloc, posix_memalign and memalign,
// replaced in the test support library (under the address sanitizer, its allocation hook counts
// them instead). One allocation counts once, whichever of these made it. Tests read the counter
// around the code under test only.
size_t AllocationCount();

// The same allocations split by who asked for them: the graphics driver (a call from code in the
// GL, Mesa, LLVM, X or xcb libraries, on any thread) or everything else (our code and the C++
// library it calls). Under the address sanitizer every allocation counts as ours.
struct AllocationSplit {
    size_t ours = 0;
    size_t driver = 0;
};
AllocationSplit AllocationCountBySource();

}  // namespace Tests
