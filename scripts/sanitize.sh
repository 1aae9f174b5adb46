#!/bin/sh
# Builds vultix-convert with AddressSanitizer and UndefinedBehaviorSanitizer
# in a build directory of its own and runs the whole test suite with that
# build: the lit tests (every end-to-end program converted in template and in
# instantiation mode) and the unit tests.  Any sanitizer report stops the
# converter with a non-zero status, so the test that ran it fails.
#
# Usage: scripts/sanitize.sh [build-dir]      (default: build-sanitize)
#   JOBS=<n>    parallel compile jobs (default: the number of processors)
#   LIT_ARGS    extra arguments for lit, e.g. LIT_ARGS='--filter driver'
#               (then only lit runs, the unit tests are skipped)
#
# It is not part of CI: the build takes as long as a normal one and the
# tests run a few times slower.  The sanitizer runtimes come with clang-22
# and libclang-rt-22-dev (scripts/install-deps.sh installs them).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-sanitize"}
jobs=${JOBS:-$(nproc)}
llvm=${VULTIX_LLVM_ROOT:-/usr/lib/llvm-22}

sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
flags="$sanitize -fno-omit-frame-pointer -g1"

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER="$llvm/bin/clang++" \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitize" \
  -DVULTIX_LLVM_ROOT="$llvm"

cmake --build "$build" -j "$jobs" --target vultix-convert vultix-unittests

# Leaks are not reported: the front end keeps some of its memory to the end
# of the process on purpose.  Manual poisoning is off: LLVM's bump allocator,
# inlined into our instrumented code, poisons each new slab it starts, and
# the uninstrumented Clang libraries then hand out pieces of that slab
# without unpoisoning them, which reads as use-after-poison in AST nodes
# that are perfectly alive.  The lit configuration sets the same options.
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:allow_user_poisoning=0}
UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
export ASAN_OPTIONS UBSAN_OPTIONS

if [ -n "${LIT_ARGS:-}" ]; then
  # shellcheck disable=SC2086
  exec "$llvm/bin/lit" -s -De2e_modes=template,instantiation $LIT_ARGS "$build/tests"
fi
cmake --build "$build" --target check
