#!/usr/bin/env bash
# The whole test suite built with AddressSanitizer (leak checking on) and UndefinedBehaviorSanitizer
# (any undefined behaviour ends the program) by clang in build-asan/, run under Xvfb like
# scripts/test.sh; then a short run of every fuzz target on its corpus (scripts/fuzz.sh).
#
#   scripts/sanitize.sh [seconds per fuzz target, default 20]
#
# Mesa unloads its driver at exit while the driver's globals still point to what it allocated, so
# leak checking would take those blocks for leaks of an unknown library. The driver is therefore
# preloaded: it stays mapped, its globals are scanned and its blocks count as reachable. Assimp's own
# leaks are suppressed by library (tests/lsan.supp). A leak of our code is still reported, which the
# suite's LeakCheckReportsOurLeaks test shows with a GL context open.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
fuzz_seconds="${1:-20}"
build="$root/build-asan"

"$root/scripts/setup.sh" --sanitizers --no-build

# Like build/, the folder sits directly in the project root: programs land three levels below it.
echo "== Building (AddressSanitizer + UndefinedBehaviorSanitizer) in $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
    -DCMAKE_CXX_COMPILER=clang++-14 -DVEXA_FUZZ=ON > /dev/null
cmake --build "$build" -j"$(nproc)"

# allocator_may_return_null: an allocation that cannot be served fails as it does without the
# sanitizer (a null from malloc or a non-throwing new) instead of ending the run, so code that checks
# its allocations (the screenshot's pixels) is tested as it runs; a throwing new still ends the run.
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:allocator_may_return_null=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# Xvfb renders with Mesa's software driver; only the tests get it preloaded, not the X server.
driver="$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1)"
if [ -z "$driver" ]; then
    echo "Mesa's swrast_dri.so is missing (package libgl1-mesa-dri)" >&2
    exit 1
fi

cd "$build"
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" env LD_PRELOAD="$driver" ctest --output-on-failure -j"$(nproc)"

VEXA_FUZZ_BUILD="$build" "$root/scripts/fuzz.sh" "$fuzz_seconds"
