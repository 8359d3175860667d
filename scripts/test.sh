#!/usr/bin/env bash
# Sets everything up and runs the whole test suite: unit tests, tests on a real OpenGL context and
# tests of the game as a process. The latter two need an X server, so the suite runs under Xvfb. Where
# emscripten and Chromium are installed (setup.sh installs them), the browser build follows
# (scripts/web.sh) with its tests in headless Chromium (tests/web), which compare the page with the
# desktop game's headless frame.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"

# shellcheck source=scripts/xvfb.sh
source "$root/scripts/xvfb.sh"
cd "$root/build"
xvfb_run ctest --output-on-failure -j"$(nproc)" "$@"
# The browser's tests belong to the whole suite, not to a selection of ctest's.
if [ $# -eq 0 ] && command -v emcmake >/dev/null && command -v chromium >/dev/null; then
    "$root/scripts/web.sh" >/dev/null
    xvfb_run python3 "$root/tests/web/web_test.py"
fi
