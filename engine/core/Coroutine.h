#pragma once
// One spelling of the coroutine library for both compilers: g++ 12 ships <coroutine>, while the
// web toolchain's libc++ 13 has only <experimental/coroutine>. Its names are brought into std so
// engine and game code can say std::coroutine_handle everywhere.
#if __has_include(<coroutine>) && !defined(__clang__)
#include <coroutine>
#elif __has_include(<coroutine>) && defined(__clang__) && __clang_major__ >= 14 && !defined(__EMSCRIPTEN__)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
