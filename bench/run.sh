#!/usr/bin/env bash
# Benchmarks (never part of the test suite). Builds Release, then reports:
#  - the headless game's wall time against a bare program that only opens the same context, clears,
#    swaps and exits (median of 5 each, and their ratio);
#  - the PPM screenshot writer's time for 1280x768;
#  - the particle update's cost and heap allocations, and the video's texture memory;
#  - one physics pass (step plus player move) on the real level while walking, and how far the
#    untouched crate drifts and tilts in 10 s at 3, 60 and 144 passes per second;
#  - the frame rate of the real game in its window along a fixed walk through the level, as this
#    machine draws it by default and on the reference GPU path (bench/renderer_reference.ini),
#    each against its floor: a window of the same size and sample count that only clears and swaps,
#    measured in the same run, with the game's median frame time as a multiple of the floor's, and
#    what the text over the game costs a frame (profiled, without it, and drawn over the floor);
#    the default walk twice more, with sound (OpenAL Soft mixing to nothing) and without (no device),
#    with the start-up of each;
#  - the memory the sounds take;
#  - replays: recording's cost per pass and its heap allocations, the file size of a five-minute run
#    and how many passes per second a replay runs without a window.
# Run from anywhere: bench/run.sh
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/xvfb.sh
source "$root/scripts/xvfb.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target vexa bench_bare_context bench_ppm_writer bench_particle_update bench_video_memory bench_physics_step bench_frames bench_sound_memory bench_replay >/dev/null

runs=5
inner="$(mktemp)"
trap 'rm -f "$inner"' EXIT
cat > "$inner" <<'INNER'
set -euo pipefail
bin="$1"; runs="$2"
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
time_ms() { local s e; s=$(date +%s%N); "$@" >/dev/null 2>&1 </dev/null; e=$(date +%s%N); echo $(( (e - s) / 1000000 )); }
cd "$bin/vexa"
game=$(for i in $(seq "$runs"); do time_ms ./vexa --run_headless --filename bench-shot; done | median)
rm -f bench-shot.ppm
cd "$bin/bench_bare_context"
bare=$(for i in $(seq "$runs"); do time_ms ./bench_bare_context; done | median)
echo "Headless run, median of $runs: game ${game} ms, bare context ${bare} ms, ratio $(awk -v g="$game" -v b="$bare" 'BEGIN {printf "%.2f", g / b}')"
INNER
xvfb_run bash "$inner" "$root/build/bin" "$runs"
"$root/build/bin/bench_ppm_writer/bench_ppm_writer"
"$root/build/bin/bench_particle_update/bench_particle_update"
(cd "$root/build/bin/bench_video_memory" && ./bench_video_memory)
"$root/build/bin/bench_physics_step/bench_physics_step"
ALSOFT_DRIVERS=null "$root/build/bin/bench_sound_memory/bench_sound_memory"
"$root/build/bin/bench_replay/bench_replay"
(cd "$root/build/bin/bench_frames" && xvfb_run ./bench_frames 300 &&
    echo "Reference GPU path:" &&
    xvfb_run ./bench_frames 40 -- --init_renderer bench/renderer_reference.ini)
# Sound on: every source mixed by OpenAL Soft's thread, to no output. Sound off: no backend, no device.
(cd "$root/build/bin/bench_frames" &&
    echo "Sound on (OpenAL Soft mixing to nothing):" &&
    ALSOFT_DRIVERS=null xvfb_run ./bench_frames 300 &&
    echo "Sound off (no audio device):" &&
    ALSOFT_DRIVERS=none xvfb_run ./bench_frames 300)
