#!/usr/bin/env bash
# Checks the Debian package as a player meets it. Builds it (scripts/package.sh), runs lintian (no
# errors allowed), validates the menu entry, the AppStream metadata, the manual page and the icons,
# unpacks it with `dpkg -x` into a temporary root and plays from there: --version, --help, one headless
# frame from a fresh home folder without a single error line, the player's own window.ini, and the
# program without its data. Needs no root and no installation; not part of ctest (it builds the
# package in a folder of its own).
#
#   scripts/package-test.sh          as above
#   scripts/package-test.sh --apt    then also, as root on this machine: `apt-get install ./vexa_*.deb`,
#                                    a headless frame of /usr/games/vexa from a home folder, and
#                                    `apt-get remove --purge vexa`, after which none of its files may
#                                    be left. Libraries apt brought in for it stay installed.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
with_apt=0
if [ "${1:-}" = "--apt" ]; then
    with_apt=1
fi

deb="$("$root/scripts/package.sh" | tail -n 1)"
version="$(dpkg-deb -f "$deb" Version)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# shellcheck source=scripts/xvfb.sh
source "$root/scripts/xvfb.sh"
failures=0

fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
pass() {
    echo "ok: $*"
}

# The first two lines of a PPM screenshot: "P3" and "<width> <height>".
picture_size() {
    sed -n 2p "$1" 2>/dev/null
}

# Set to (runuser -u nobody --) to play as a user without root.
as_player=()

# play PROGRAM HOME [ARGS...]: one headless frame started in HOME with a login shell's environment
# and HOME's default player folders; the console goes to HOME/console.txt. Returns the game's exit
# code.
play() {
    local program="$1" home="$2"
    shift 2
    (cd "$home" && "${as_player[@]}" env -i HOME="$home" PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games \
        xvfb-run -a -s "$xvfb_server_args" "$program" --run_headless "$@" < /dev/null > "$home/console.txt" 2>&1)
}

# A frame of the start view from a fresh home folder: exit 0, no error line, the screenshot there.
check_start_view() {
    local program="$1" home="$2"
    mkdir -p "$home"
    if ! play "$program" "$home"; then
        fail "$program --run_headless from $home did not end with 0"
        cat "$home/console.txt"
        return
    fi
    if grep -E "ERROR|OpenGL Error|error" "$home/console.txt"; then
        fail "$program printed error lines"
    elif [ "$(picture_size "$home/screenshot.ppm")" != "1280 768" ]; then
        fail "$program wrote no 1280x768 screenshot in $home"
    else
        pass "$program renders the start view from a home folder without an error line"
    fi
}

# The text's font comes from Debian's package, not from ours.
if dpkg-deb -f "$deb" Depends | grep -qw fonts-dejavu-core; then
    pass "the package depends on fonts-dejavu-core"
else
    fail "the package does not depend on fonts-dejavu-core"
fi

echo "== lintian $deb"
if lintian "$deb"; then
    pass "lintian reports no errors"
else
    fail "lintian reports errors"
fi

echo "== Unpacking with dpkg -x into $work/root"
dpkg -x "$deb" "$work/root"
game="$work/root/usr/games/vexa"
share="$work/root/usr/share"

desktop-file-validate "$share"/applications/*.desktop && pass "desktop entry valid" || fail "desktop entry"
appstreamcli validate --no-net "$share"/metainfo/*.metainfo.xml > "$work/appstream.txt" &&
    pass "AppStream metadata valid" || {
    cat "$work/appstream.txt"
    fail "AppStream metadata"
}
man_warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/man/man6/vexa.6.gz" 2>&1 > /dev/null)"
[ -z "$man_warnings" ] && pass "manual page formats without warnings" || fail "manual page: $man_warnings"
for size in 48 128 256; do
    icon="$share/icons/hicolor/${size}x${size}/apps/vexa.png"
    if file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA"; then
        pass "icon ${size}x${size}"
    else
        fail "icon ${size}x${size}: $(file "$icon")"
    fi
done

[ "$("$game" --version)" = "VEXA $version" ] && pass "--version says VEXA $version" || fail "--version"
"$game" --help | grep -q -- "--run_headless" && pass "--help lists the options" || fail "--help"

check_start_view "$game" "$work/home"

# The player's own window.ini replaces the shipped one.
mkdir -p "$work/player/.config/vexa"
printf '[window]\nwidth = 320\nheight = 200\n' > "$work/player/.config/vexa/window.ini"
if play "$game" "$work/player" && [ "$(picture_size "$work/player/screenshot.ppm")" = "320 200" ] &&
    grep -q "Using the player's settings file '$work/player/.config/vexa/window.ini'" "$work/player/console.txt"; then
    pass "~/.config/vexa/window.ini sets the window size"
else
    fail "the player's window.ini was not used"
    cat "$work/player/console.txt"
fi

# The program without its data stops with one line and exit code 1.
mkdir -p "$work/alone/bin"
cp "$game" "$work/alone/bin/vexa"
set +e
play "$work/alone/bin/vexa" "$work/alone"
code=$?
set -e
if [ $code -eq 1 ] && grep -q "^ERROR: Cannot find the game's assets: looked for" "$work/alone/console.txt"; then
    pass "without its data the game says where it looked and ends with 1"
else
    fail "without its data: exit code $code"
    cat "$work/alone/console.txt"
fi

if [ $with_apt -eq 1 ]; then
    echo "== apt-get install $deb"
    if dpkg-query -W -f='${Status}' vexa 2>/dev/null | grep -q "install ok installed"; then
        echo "vexa is installed on this machine already: remove it first" >&2
        exit 1
    fi
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$deb" > "$work/apt.txt" 2>&1 ||
        { cat "$work/apt.txt"; exit 1; }
    dpkg -L vexa | sort > "$work/files.txt"
    # As a player types it: `vexa`, found on a login PATH, started by a user without root.
    mkdir -p "$work/apt-home"
    if [ "$(id -u)" -eq 0 ]; then
        chmod 755 "$work"
        chown nobody "$work/apt-home"
        as_player=(runuser -u nobody --)
    fi
    check_start_view vexa "$work/apt-home"
    as_player=()

    echo "== apt-get remove --purge vexa"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get remove --purge -y -qq vexa > "$work/apt.txt" 2>&1 ||
        { cat "$work/apt.txt"; exit 1; }
    left=""
    while read -r path; do
        # Folders the package shared with others (/usr, /usr/share/man, ...) stay, its own go.
        if [ -e "$path" ] && { [ ! -d "$path" ] || [ -z "$(dpkg -S "$path" 2>/dev/null)" ]; }; then
            left="$left $path"
        fi
    done < "$work/files.txt"
    dpkg-query -W vexa > /dev/null 2>&1 && left="$left (the package is still known to dpkg)"
    [ -z "$left" ] && pass "apt-get remove --purge leaves none of its files" || fail "left after purge:$left"
fi

if [ $failures -gt 0 ]; then
    echo "== $failures check(s) failed"
    exit 1
fi
echo "== The package is good: $deb"
