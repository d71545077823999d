#pragma once
// The coroutine support types under their standard names. A standard library that still ships them
// only as the technical-specification header (the libc++ of the web toolchain) gets them re-exported
// into std, so Task and its awaiters are written once against std::coroutine_handle.
#if __has_include(<coroutine>)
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
