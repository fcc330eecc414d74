// Counting every heap allocation of a test binary. glibc lets a program supply malloc and its
// kin and reach the real ones as __libc_malloc and friends; operator new is replaced on top, so a
// `new` counts once (as itself) and not again in the malloc under it. The address sanitizer
// supplies malloc itself, so there its allocation hook does the counting instead.
#include "tests/support/AllocationCounter.h"

#include <link.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POPBOARD_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define POPBOARD_ASAN 1
#endif

#if defined(POPBOARD_ASAN)
// The sanitizer runtime's allocation hooks (its header is not always installed).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));
#endif

namespace {

std::atomic<size_t> g_ours{0};
std::atomic<size_t> g_driver{0};
// Set while an operator new runs on this thread, so the malloc under it is not counted again.
thread_local bool t_inNew = false;

// The address ranges of the driver's libraries. They load with the first window (and more of
// them later: the rasteriser's compiler), so the list is read again every RescanEvery
// allocations into the spare of two tables, which then takes over; readers never see a table
// being written.
struct Range {
    uintptr_t begin, end;
};
constexpr int MaxRanges = 64;
constexpr size_t RescanEvery = 4096;
struct RangeTable {
    Range ranges[MaxRanges];
    int count = 0;
};
RangeTable g_tables[2];
std::atomic<int> g_current{0};
std::atomic<bool> g_scanning{false};
std::atomic<size_t> g_untilRescan{0};

bool IsDriverLibrary(const char* path) {
    static const char* const names[] = {"libGL", "libEGL", "libGLX", "libglapi", "_dri.so", "libgallium", "libLLVM", "libX11", "libxcb",
                                        "libXext", "libdrm", "libxshmfence", "libexpat", "libz3", "libelf", "libsensors"};
    for (const char* name : names)
        if (std::strstr(path, name)) return true;
    return false;
}

int AddRanges(struct dl_phdr_info* info, size_t, void* data) {
    auto& table = *static_cast<RangeTable*>(data);
    if (!info->dlpi_name || !IsDriverLibrary(info->dlpi_name)) return 0;
    for (int i = 0; i < info->dlpi_phnum && table.count < MaxRanges; ++i) {
        const auto& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD || !(header.p_flags & PF_X)) continue;
        const uintptr_t begin = info->dlpi_addr + header.p_vaddr;
        table.ranges[table.count++] = {begin, begin + header.p_memsz};
    }
    return 0;
}

void RescanNowAndThen() {
    if (g_untilRescan.fetch_sub(1, std::memory_order_relaxed) != 0) return;
    g_untilRescan.store(RescanEvery, std::memory_order_relaxed);
    if (g_scanning.exchange(true, std::memory_order_acquire)) return;  // another thread is at it
    RangeTable& spare = g_tables[1 - g_current.load(std::memory_order_relaxed)];
    spare.count = 0;
    dl_iterate_phdr(AddRanges, &spare);  // allocates nothing
    g_current.store(1 - g_current.load(std::memory_order_relaxed), std::memory_order_release);
    g_scanning.store(false, std::memory_order_release);
}

bool IsDriverCode(const void* caller) {
    RescanNowAndThen();
    const RangeTable& table = g_tables[g_current.load(std::memory_order_acquire)];
    const auto address = reinterpret_cast<uintptr_t>(caller);
    for (int i = 0; i < table.count; ++i)
        if (address >= table.ranges[i].begin && address < table.ranges[i].end) return true;
    return false;
}

void Count(const void* caller) { (caller && IsDriverCode(caller) ? g_driver : g_ours).fetch_add(1, std::memory_order_relaxed); }

// Runs `allocate` as an operator new called from `caller`: counted once, here.
template <class Allocate>
void* CountedNew(const void* caller, Allocate allocate) {
#if !defined(POPBOARD_ASAN)
    Count(caller);
#else
    (void)caller;  // the sanitizer's hook counts the malloc below
#endif
    t_inNew = true;
    void* p = allocate();
    t_inNew = false;
    return p;
}

void* Plain(std::size_t size) {
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* Aligned(std::size_t size, std::align_val_t alignment) {
    void* p = nullptr;
    const size_t align = std::max(static_cast<size_t>(alignment), sizeof(void*));
    if (posix_memalign(&p, align, size ? size : 1) != 0) throw std::bad_alloc();
    return p;
}

#if defined(POPBOARD_ASAN)
void OnSanitizerMalloc(const volatile void*, size_t) { Count(__builtin_return_address(0)); }
void OnSanitizerFree(const volatile void*) {}
const bool g_hooked = [] { return __sanitizer_install_malloc_and_free_hooks(OnSanitizerMalloc, OnSanitizerFree) != 0; }();
#endif

}  // namespace

#if !defined(POPBOARD_ASAN)
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);

void* malloc(size_t size) {
    if (!t_inNew) Count(__builtin_return_address(0));
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    if (!t_inNew) Count(__builtin_return_address(0));
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
    if (!t_inNew) Count(__builtin_return_address(0));
    return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
void* memalign(size_t alignment, size_t size) {
    if (!t_inNew) Count(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    if (!t_inNew) Count(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    if (!t_inNew) Count(__builtin_return_address(0));
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}
#endif

void* operator new(std::size_t size) {
    return CountedNew(__builtin_return_address(0), [size] { return Plain(size); });
}
void* operator new[](std::size_t size) {
    return CountedNew(__builtin_return_address(0), [size] { return Plain(size); });
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return CountedNew(__builtin_return_address(0), [=] { return Aligned(size, alignment); });
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return CountedNew(__builtin_return_address(0), [=] { return Aligned(size, alignment); });
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedNew(__builtin_return_address(0), [size] { return std::malloc(size ? size : 1); });
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedNew(__builtin_return_address(0), [size] { return std::malloc(size ? size : 1); });
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace Tests {
size_t AllocationCount() { return g_ours.load(std::memory_order_relaxed) + g_driver.load(std::memory_order_relaxed); }
AllocationSplit AllocationCountBySource() { return {g_ours.load(std::memory_order_relaxed), g_driver.load(std::memory_order_relaxed)}; }
}  // namespace Tests
