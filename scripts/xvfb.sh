# shellcheck shell=bash
# Sourced by the scripts that run the game or the suite without a display (and usable by hand:
# `source scripts/xvfb.sh; xvfb_run ctest -R Settings`): the one X server they all start. The tests'
# private servers (tests/support/PrivateDisplay.h) are the same kind.
#
# A 1280x1024 screen in 24-bit colour, larger than the game's 1280x768 window so that full screen
# differs, whatever xvfb-run's own default. -noreset: by default Xvfb resets whenever its last client
# disconnects, and a test that connects during that reset cannot open the display.
# shellcheck disable=SC2034 # used by the scripts that source this file
xvfb_server_args="-screen 0 1280x1024x24 -noreset"

# xvfb_run COMMAND [ARGS...]: runs COMMAND on a server of that kind on the first free display.
xvfb_run() {
    xvfb-run -a -s "$xvfb_server_args" "$@"
}
