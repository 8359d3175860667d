#!/usr/bin/env bash
# Sets everything up and runs the whole test suite: unit tests, tests on a real OpenGL context and
# tests of the game as a process. The latter two need an X server, so the suite runs under Xvfb.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"

cd "$root/build"
# -noreset: by default Xvfb resets whenever its last client disconnects, and a test that connects
# during that reset cannot open the display.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure -j"$(nproc)" "$@"
