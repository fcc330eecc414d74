#pragma once
#include <cstddef>

namespace Tests {

// Every test binary counts its heap allocations (global operator new is replaced in the test
// support library); tests read the counter around the code under test only.
size_t AllocationCount();

}  // namespace Tests
