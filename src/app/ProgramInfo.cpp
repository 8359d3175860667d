/*
 * Builds the text for --version and --help and prints one of them when asked. VEXA_VERSION must
 * come from the build; without it this file does not compile. printProgramInfo returns whether it
 * printed, which tells the caller to end before opening a window.
 */
#include "app/ProgramInfo.h"

#include <ostream>

#ifndef VEXA_VERSION
#error "the build passes the project's version"
#endif

// "VEXA " followed by whatever VEXA_VERSION expands to, which has to be text that can be appended
// to a std::string.
std::string versionText() {
    return std::string("VEXA ") + VEXA_VERSION;
}

// Starts with the version line, then one fixed block that already ends in a line feed, so a caller
// adds none.
std::string helpText() {
    return versionText() + ": a first-person maze game. Find the key, open the door and reach the exit\n"
                           "in five minutes.\n"
                           "\n"
                           "Usage: vexa [options]\n"
                           "\n"
                           "  --run_headless        render one frame, save it as a screenshot and exit\n"
                           "  --filename NAME       the screenshot is NAME.ppm in the current folder\n"
                           "                        (default screenshot.ppm)\n"
                           "  --init_camera PATH    read the camera settings from PATH\n"
                           "  --init_renderer PATH  read the renderer settings from PATH\n"
                           "  --replay FILE         play a recorded run again in the window (with\n"
                           "                        --run_headless: run it through, print how it ended)\n"
                           "                        best and last are the player's best and last runs\n"
                           "  --version             print the version and exit\n"
                           "  --help                print this help and exit\n"
                           "Other arguments are ignored.\n"
                           "\n"
                           "Settings: each of window.ini, camera_front.ini, renderer_standard.ini (and any\n"
                           "other settings file of the game) is read from $XDG_CONFIG_HOME/vexa/ (or\n"
                           "~/.config/vexa/) when it is there, else the game's own copy is read.\n"
                           "--init_camera and --init_renderer win over both. The best winning time and the\n"
                           "replays best.replay and last.replay are kept in $XDG_DATA_HOME/vexa/ (or\n"
                           "~/.local/share/vexa/).\n"
                           "\n"
                           "Controls: mouse to look, W/A/S/D to walk, space to jump, left click to pick up\n"
                           "the key, open the door or push the crate; P pauses with a menu (Options sets\n"
                           "and saves the volume, the keys, the mouse and the text); F1 wireframe, N\n"
                           "normals, F11 full screen, Escape to quit.\n";
}

// With both flags set, only the help is printed. The help ends in its own line feed and is only
// flushed, while the version line gets std::endl. The result is true whenever either flag is set,
// whether or not the write to `out` succeeded.
bool printProgramInfo(const CMDLineArgs& args, std::ostream& out) {
    if (args.show_help)
        out << helpText() << std::flush;
    else if (args.show_version)
        out << versionText() << std::endl;
    return args.show_help || args.show_version;
}
