#!/usr/bin/env bash
# Sets everything up and starts VEXA. Without a display it renders one frame headless under Xvfb
# and tells where the screenshot is. Extra arguments go to the game (see README).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh" vexa

# The game finds its assets from any folder; started in its own, its screenshot lands beside it.
cd "$root/build/bin/vexa"
if [ -n "${DISPLAY:-}" ]; then
    exec ./vexa "$@"
fi

echo "== No display: rendering one frame headless under Xvfb"
# shellcheck source=scripts/xvfb.sh
source "$root/scripts/xvfb.sh"
xvfb_run ./vexa --run_headless "$@"
shot="screenshot.ppm"
for ((i = 1; i <= $#; i++)); do
    if [ "${!i}" = "--filename" ] && [ $i -lt $# ]; then
        next=$((i + 1))
        shot="${!next}.ppm"
    fi
done
# The game leaves its countdown line open (it ends in a carriage return, to be rewritten in place):
# this line starts on a line of its own.
printf '\n== Screenshot: %s\n' "$(pwd)/$shot"
