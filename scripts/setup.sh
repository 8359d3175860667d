#!/usr/bin/env bash
# Installs the Debian packages VEXA needs (only those missing) and builds it (Release) in build/:
# the targets named as arguments, or everything. Safe to run again: installed packages and an
# up-to-date build are skipped.
#
#   scripts/setup.sh [--sanitizers] [--packaging] [--no-build] [target...]
#
# --sanitizers also installs clang with its sanitizer runtimes and libFuzzer (scripts/sanitize.sh,
# scripts/fuzz.sh); --packaging the tools that build and check the Debian package (scripts/package.sh,
# scripts/package-test.sh); --no-build only installs.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
    g++ cmake make pkg-config
    libglfw3-dev libglew-dev libglm-dev libstb-dev libinih-dev libassimp-dev libbullet-dev libgtest-dev
    libopenal-dev libsndfile1-dev libvorbis-dev libogg-dev libimgui-dev fonts-dejavu-core
    libgl1-mesa-dri libglx-mesa0 xvfb xauth xdotool x11-apps tesseract-ocr
    assimp-testmodels
    # The browser build and its tests (scripts/web.sh, tests/web): Debian's emscripten builds the game
    # for WebAssembly and headless Chromium plays it through the DevTools protocol.
    emscripten chromium
    desktop-file-utils appstream man-db
)
build=1
while [ $# -gt 0 ]; do
    case "$1" in
    --sanitizers) packages+=(clang-14 libclang-rt-14-dev llvm-14) ;;
    --packaging) packages+=(dpkg-dev file lintian) ;;
    --no-build) build=0 ;;
    *) break ;;
    esac
    shift
done

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "== Installing: ${missing[*]}"
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ $build -eq 0 ]; then
    exit 0
fi

# The build folder sits directly in the project root: the game finds its assets three levels up.
echo "== Building (Release) in $root/build"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
targets=()
for t in "$@"; do
    targets+=(--target "$t")
done
cmake --build "$root/build" -j"$(nproc)" "${targets[@]}"
