#pragma once
// One place for the coroutine header: libc++ 13 (the web build) still ships it as experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Loom::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace Loom::co
#else
#include <experimental/coroutine>
namespace Loom::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace Loom::co
#endif
