#!/usr/bin/env bash
# The long checks of the game as a whole, side by side for the given time (default 600 s):
#  - the session soak: build/bin/vexa_soak/vexa_soak, a random player on the real level at 1/240 s to
#    0.35 s a pass, every pass checked against the game's invariants; a broken one is printed with
#    the command that replays its run to that pass;
#  - the monkey: the game built with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/, see
#    scripts/checked-build.sh) in its window on an X server of its own, hammered with keys, mouse
#    motion and clicks; it must stay alive, print no error, keep its memory and quit on Escape.
# The last line sums up: seeds, passes, violations (a failed monkey counts as one). Exit code 0 when
# there were none.
#
#   scripts/soak.sh [seconds]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-600}"
case "$seconds" in
'' | *[!0-9]* | 0)
    echo "usage: scripts/soak.sh [seconds]" >&2
    exit 2
    ;;
esac

"$root/scripts/setup.sh" vexa_soak
# shellcheck source=scripts/checked-build.sh
source "$root/scripts/checked-build.sh"
echo "== Building the game and its tests with the sanitizers in $checked_build"
configure_checked_build
cmake --build "$checked_build" -j"$(nproc)" --target vexa_app_tests

logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT

echo "== Session soak and monkey, $seconds s"
"$root/build/bin/vexa_soak/vexa_soak" --seconds "$seconds" > "$logs/soak.txt" 2>&1 &
soak=$!
monkey=passed
(cd "$checked_build/bin/vexa_app_tests" &&
    VEXA_MONKEY_SECONDS="$seconds" env LD_PRELOAD="$mesa_driver" ./vexa_app_tests --gtest_filter='Monkey.*') \
    > "$logs/monkey.txt" 2>&1 || monkey=FAILED
wait "$soak" || true

grep -v '^Soak: ' "$logs/soak.txt" || true
if [ "$monkey" = passed ]; then
    grep '^Monkey: ' "$logs/monkey.txt" || true
else
    cat "$logs/monkey.txt"
fi

summary="$(grep '^Soak: ' "$logs/soak.txt" | tail -n 1)"
if [ -z "$summary" ]; then
    echo "The session soak ended without its summary:" >&2
    cat "$logs/soak.txt" >&2
    exit 1
fi
read -r seeds passes violations < <(echo "$summary" | sed -E 's/^Soak: ([0-9]+) seeds, ([0-9]+) passes, ([0-9]+) violations.*/\1 \2 \3/')
if [ "$monkey" != passed ]; then
    violations=$((violations + 1))
fi
echo "Soak: $seeds seeds, $passes passes, $violations violations (session soak and monkey, $seconds s each; the monkey $monkey)"
[ "$violations" -eq 0 ]
