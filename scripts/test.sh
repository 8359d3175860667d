#!/usr/bin/env bash
# Sets everything up and runs the whole test suite: unit tests, tests on a real OpenGL context and
# tests of the game as a process. The latter two need an X server, so the suite runs under Xvfb.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"

# shellcheck source=scripts/xvfb.sh
source "$root/scripts/xvfb.sh"
cd "$root/build"
xvfb_run ctest --output-on-failure -j"$(nproc)" "$@"
