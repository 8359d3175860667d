#!/usr/bin/env bash
# The whole test suite built with AddressSanitizer (leak checking on) and UndefinedBehaviorSanitizer
# (any undefined behaviour ends the program) by clang in build-asan/, run under Xvfb like
# scripts/test.sh; then a short run of every fuzz target on its corpus (scripts/fuzz.sh). The suite
# includes the monkey (a minute of the sanitized game hammered in its window) and 20 s of the session
# soak. scripts/checked-build.sh has the build's settings and the environment it runs in.
#
#   scripts/sanitize.sh [seconds per fuzz target, default 20]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
fuzz_seconds="${1:-20}"
# shellcheck source=scripts/checked-build.sh
source "$root/scripts/checked-build.sh"
# shellcheck source=scripts/xvfb.sh
source "$root/scripts/xvfb.sh"

echo "== Building (AddressSanitizer + UndefinedBehaviorSanitizer) in $checked_build"
configure_checked_build
cmake --build "$checked_build" -j"$(nproc)"

cd "$checked_build"
xvfb_run env LD_PRELOAD="$mesa_driver" ctest --output-on-failure -j"$(nproc)"

VEXA_FUZZ_BUILD="$checked_build" "$root/scripts/fuzz.sh" "$fuzz_seconds"
