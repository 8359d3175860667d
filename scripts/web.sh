#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly, WebGL 2) into build-web/: index.html, vexa.js,
# vexa.wasm and vexa.data, a folder any static web host serves. The desktop build (build/) is untouched.
#
#   scripts/web.sh          build (Release) with Debian's emscripten
#   scripts/web.sh serve    build, then serve build-web/ at http://127.0.0.1:8080 (Ctrl-C ends it)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/build-web"

if ! command -v emcmake >/dev/null; then
    "$root/scripts/setup.sh" --no-build
fi
# Debian's emscripten tools find their acorn module here.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
emcmake cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build "$out" -j"$(nproc)" --target vexa_web
echo "$out/index.html"

if [ "${1:-}" = "serve" ]; then
    echo "== Serving $out at http://127.0.0.1:8080 (Ctrl-C ends it)"
    cd "$out"
    exec python3 -m http.server 8080 --bind 127.0.0.1
fi
