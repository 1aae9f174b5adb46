// Test runtime for converted programs.
//
// The converted output names a smart-pointer runtime in namespace ::boost and
// a few C library replacements in namespace ::vultix, and includes no header
// for them. This header provides both, small and checking: compile converted
// output with `-include tests/runtime/runtime.hpp`. It is a test fixture and
// a reference, not an installed library. See README.md next to it.
#pragma once

// The runtime adds no name to the program's global namespace beyond what the
// standard headers below must declare. Under C++20, libstdc++'s atomic
// waiting (reached from <memory>) includes <unistd.h> for its futex calls,
// which declares POSIX functions such as `link`, `read` or `close` globally
// and breaks a program that names its own `link`; without the futex macro
// the same waiting uses its portable mutex and condition variable form.
#if __has_include(<bits/c++config.h>)
#include <bits/c++config.h>
#undef _GLIBCXX_HAVE_LINUX_FUTEX
#endif

// Every standard name the output relies on without including it.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <stddef.h>
#include <type_traits>
#include <utility>
#include <vector>

#include "rt/proxy.hpp"   // node_proxy, emplace_tag
#include "rt/pointer.hpp" // brelm_ptr, the null object, shared_node_*, proxy_is_pointer
#include "rt/array.hpp"   // brelm_array
#include "rt/node.hpp"    // node, allocation functions taking the proxy
#include "rt/make.hpp"    // make, make_at, operand, assign, subscript, proxy_*
#include "rt/cast.hpp"    // pointer casts, size_of
#include "rt/union.hpp"   // union_* of lowered unions
#include "rt/clib.hpp"    // ::vultix C library replacements
