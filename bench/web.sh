#!/usr/bin/env bash
# The browser build's figures (never part of the test suite): the download as a server sends it
# (gzip'd, goal at most 12 MB), page load to the first frame, and the frame rate at 1280x768 in headless
# Chromium on SwiftShader (goal 30 FPS), standing and walking. Builds build-web/ first.
# Run from anywhere: bench/web.sh
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/web.sh" >/dev/null
echo "== Machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
python3 "$root/bench/web_bench.py"
