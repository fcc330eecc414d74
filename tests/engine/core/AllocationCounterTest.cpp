/*
 * Takes the allocation count, asks for memory in one particular way, and compares the difference.
 * A table covers the C++ and C routes, with growth by realloc and the split by source checked on
 * their own.
 */
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>

// The counter behind every "allocates nothing" test must see each way of asking for memory,
// exactly once per allocation.

namespace {

// Keeps the compiler from dropping an allocation whose result is never used.
void* volatile g_sink = nullptr;

// The name labels a failure; the function must allocate once and release again, and the release
// must not add to the count.
struct Way {
    const char* name;
    std::function<void()> allocateAndRelease;
};

TEST(AllocationCounterTest, EveryWayOfAllocatingCountsOnce) {
    const Way ways[] = {
        {"new", [] { g_sink = new int(1); delete static_cast<int*>(g_sink); }},
        {"new[]", [] { g_sink = new char[40]; delete[] static_cast<char*>(g_sink); }},
        {"aligned new", [] {
             // An alignment of 64 is above what plain new usually guarantees, so the compiler
             // calls the aligned overloads of new and delete, which are separate functions to
             // count.
             struct alignas(64) Wide { char bytes[64]; };
             g_sink = new Wide;
             delete static_cast<Wide*>(g_sink);
         }},
        {"malloc", [] { g_sink = std::malloc(24); std::free(g_sink); }},
        {"calloc", [] { g_sink = std::calloc(3, 8); std::free(g_sink); }},
        {"realloc of nothing", [] { g_sink = std::realloc(nullptr, 32); std::free(g_sink); }},
        {"aligned_alloc", [] { g_sink = std::aligned_alloc(64, 128); std::free(g_sink); }},
        {"posix_memalign", [] {
             void* p = nullptr;
             ASSERT_EQ(posix_memalign(&p, 64, 100), 0);
             g_sink = p;
             std::free(p);
         }},
    };
    for (const Way& way : ways) {
        // Read after the table is built, so allocations made by its std::function objects stay out
        // of the difference.
        const size_t before = Tests::AllocationCount();
        way.allocateAndRelease();
        EXPECT_EQ(Tests::AllocationCount() - before, 1u) << way.name;
    }
    // This first malloc falls before the reading below, so only the realloc is measured.
    void* grown = std::malloc(8);
    const size_t before = Tests::AllocationCount();
    g_sink = grown = std::realloc(grown, 4096);
    EXPECT_EQ(Tests::AllocationCount() - before, 1u) << "realloc that grows";
    std::free(grown);
}

TEST(AllocationCounterTest, OurAllocationsAreNotTheDrivers) {
    const Tests::AllocationSplit before = Tests::AllocationCountBySource();
    g_sink = std::malloc(16);
    std::free(g_sink);
    const Tests::AllocationSplit after = Tests::AllocationCountBySource();
    EXPECT_EQ(after.ours - before.ours, 1u);
    EXPECT_EQ(after.driver, before.driver);
}

}  // namespace
