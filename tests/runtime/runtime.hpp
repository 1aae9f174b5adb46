// Test runtime for converted programs.
//
// The converted output names a smart-pointer runtime in namespace ::boost and
// a few C library replacements in namespace ::vultix, and includes no header
// for them. This header provides both, small and checking: compile converted
// output with `-include tests/runtime/runtime.hpp`. It is a test fixture and
// a reference, not an installed library. See README.md next to it.
#pragma once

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
#include "rt/pointer.hpp" // brelm_ptr, the null object, shared_node_*
#include "rt/array.hpp"   // brelm_array
#include "rt/node.hpp"    // node, allocation functions taking the proxy
#include "rt/make.hpp"    // make, make_at, operand, assign, subscript, proxy_*
#include "rt/cast.hpp"    // pointer casts, size_of
#include "rt/union.hpp"   // union_* of lowered unions
#include "rt/clib.hpp"    // ::vultix C library replacements
