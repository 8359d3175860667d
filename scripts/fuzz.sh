#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer) and runs each
# for the given number of seconds (default 60) on its corpus, seeded from the committed assets and
# test data:
#
#   scripts/fuzz.sh [seconds] [target...]     targets: dds settings settings_editor command_line level obj
#                                               sound replay web_sound
#
# The corpora grow in <build>/fuzz/<target>/corpus and are kept between runs. An input that crashes
# a target or trips a sanitizer is kept as <build>/fuzz/<target>/crashes/crash-<sha1> (rerun it with
# <build>/bin/vexa_fuzz_<target>/vexa_fuzz_<target> <file>); the script then ends with exit code 1.
# VEXA_FUZZ_BUILD names the build folder (default build-fuzz in the project root).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(dds settings settings_editor command_line level obj sound replay web_sound)
fi
build="${VEXA_FUZZ_BUILD:-$root/build-fuzz}"

# The sanitizer runtimes and libFuzzer come with clang.
if ! command -v clang++-14 > /dev/null; then
    "$root/scripts/setup.sh" --sanitizers --no-build
fi

echo "== Building the fuzz targets in $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
    -DCMAKE_CXX_COMPILER=clang++-14 -DVEXA_FUZZ=ON > /dev/null
build_targets=()
for t in "${targets[@]}"; do
    build_targets+=(--target "vexa_fuzz_$t")
done
cmake --build "$build" -j"$(nproc)" "${build_targets[@]}"

# Seeds: the files each loader reads in the game or the generator.
seed() {
    local target="$1"
    local dir="$build/fuzz/$target/seeds"
    rm -rf "$dir"
    mkdir -p "$dir"
    case "$target" in
    dds) cp "$root"/tests/data/dds/*.dds "$root/assets/textures/key_diffuse.dds" "$dir/" ;;
    settings)
        cp "$root"/assets/settings/*.ini "$root"/tests/data/cameras/*.ini "$dir/"
        # Keys written twice, a continuation line and a key bound twice.
        printf '[controls]\nforward = W\nforward = UP\njump = W\n  S\nleft = A\nleft = A\n' > "$dir/repeats.ini"
        ;;
    settings_editor)
        cp "$root"/assets/settings/*.ini "$dir/"
        # Repeats, a continuation, CRLF with a byte-order mark, a header with spaces, no final line feed.
        printf '[controls]\njump = W\n  S\njump = K\n[ audio ]\nvolume=1 ; c\n' > "$dir/repeats.ini"
        printf '\xef\xbb\xbf[audio]\r\nvolume: 0.5 ; quiet\r\n[hud]\r\n  junk' > "$dir/crlf.ini"
        ;;
    command_line)
        # Arguments separated by NUL bytes.
        printf -- '--run_headless\0--filename\0shot' > "$dir/headless"
        printf -- '--init_camera\0assets/settings/camera_front.ini\0--init_renderer\0/abs/r.ini' > "$dir/files"
        printf -- '--init_camera\0--run_headless\0--filename' > "$dir/chained"
        printf -- '--help\0--version\0--filename\0--help' > "$dir/info"
        printf -- '--run_headless\0--replay\0best' > "$dir/replay"
        ;;
    level) cp "$root/assets/level/maze.txt" "$dir/" ;;
    obj) cp "$root"/assets/objects/*.obj "$root"/tests/data/models/*.obj "$dir/" ;;
    replay) cp "$root"/tests/data/replays/*.replay "$dir/" ;;
    # The short ones of both formats, and WAVs in the extensible format: the fuzzer mutates small
    # files faster.
    sound | web_sound) cp "$root"/assets/sounds/{tick.wav,footstep.wav,key.ogg,crate.ogg} "$root"/tests/data/sounds/*.wav "$dir/" ;;
    esac
}

# Third-party libraries' own leaks are not ours; ours are still reported (see the file).
case "${LSAN_OPTIONS:-}" in
*suppressions=*) ;;
*) export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}" ;;
esac

failed=()
for t in "${targets[@]}"; do
    seed "$t"
    corpus="$build/fuzz/$t/corpus"
    crashes="$build/fuzz/$t/crashes"
    mkdir -p "$corpus" "$crashes"
    options=()
    if [ "$t" = obj ]; then
        # A model import takes milliseconds per kilobyte: larger inputs would leave few runs.
        options+=(-max_len=8192)
    fi
    echo "== Fuzzing $t for ${seconds} s"
    # A leak found after a single input is reported like a crash.
    if ! "$build/bin/vexa_fuzz_$t/vexa_fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$crashes/" "${options[@]}" "$corpus" "$build/fuzz/$t/seeds" \
        > "$build/fuzz/$t/log.txt" 2>&1; then
        failed+=("$t")
        tail -n 60 "$build/fuzz/$t/log.txt"
    fi
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' \
        "$build/fuzz/$t/log.txt" | sed 's/^/   /' || true
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "== Crashing inputs kept for: ${failed[*]} (see $build/fuzz/<target>/crashes)"
    exit 1
fi
echo "== No crashes"
