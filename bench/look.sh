#!/usr/bin/env bash
# Renders the views the renderer's look is judged by (the start, a lava pit, a long corridor, the exit
# room behind the sunk door, the key on the floor, the crate) as headless screenshots into a folder, and
# compares two such folders: the mean absolute difference per channel in 8-bit levels, and the share of
# channels off by more than 16.
#   bench/look.sh shoot DIR [game args...]    e.g. bench/look.sh shoot /tmp/look-before
#   bench/look.sh compare DIR_A DIR_B
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="$root/build/bin"
# shellcheck source=scripts/xvfb.sh
source "$root/scripts/xvfb.sh"

views=(
    "start||"
    "lava|--start -11.5,0.75,6|--init_camera tests/data/cameras/east_down25.ini"
    "corridor|--start -9.5,0.76,-2.7|"
    "exit|--start 3.5,0.75,18 --flags open|--init_camera tests/data/cameras/north.ini"
    "key|--start -18,0.75,-13|--init_camera tests/data/cameras/east_down10.ini"
    "crate|--start -8,0.76,13.8|"
)

case "${1:-}" in
shoot)
    out="$(mkdir -p "$2" && cd "$2" && pwd)"
    shift 2
    cmake --build "$root/build" --target vexa_state_probe >/dev/null
    for view in "${views[@]}"; do
        IFS='|' read -r name probe game <<<"$view"
        # shellcheck disable=SC2086 # the view's arguments are split on purpose
        (cd "$bin/vexa_state_probe" &&
            xvfb_run ./vexa_state_probe --key-spawn 0 --seed 1 --clock 0 $probe -- \
                --run_headless --filename "look-$name" $game "$@" >/dev/null </dev/null)
        mv "$bin/vexa_state_probe/look-$name.ppm" "$out/$name.ppm"
        echo "$out/$name.ppm"
    done
    ;;
compare)
    cmake --build "$root/build" --target bench_look_diff >/dev/null
    for view in "${views[@]}"; do
        name="${view%%|*}"
        printf '%-9s ' "$name"
        "$bin/bench_look_diff/bench_look_diff" "$2/$name.ppm" "$3/$name.ppm"
    done
    ;;
*)
    sed -n '2,7p' "$0"
    exit 2
    ;;
esac
