/*
 * Turns argv into CMDLineArgs by testing each argument against every option in turn, and supplies
 * the fixed identity text.
 */
#include "framework/CommandLine.h"

#include <cstring>

// Only sets fields and never clears them, so options absent from argv keep whatever args held
// before.
void parseCommandLine(CMDLineArgs& args, int argc, const char* const* argv) {
    // Starts at 1 to skip the program name; i never steps past a value, so "--filename --help"
    // sets filename to "--help" and also sets show_help.
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(arg, "--run_headless") == 0)
            args.run_headless = true;
        if (std::strcmp(arg, "--help") == 0)
            args.show_help = true;
        if (std::strcmp(arg, "--version") == 0)
            args.show_version = true;
        if (std::strcmp(arg, "--filename") == 0 && hasValue) {
            args.set_filename = true;
            args.filename = argv[i + 1];
        }
        if (std::strcmp(arg, "--init_camera") == 0 && hasValue) {
            args.init_camera = true;
            args.init_camera_filepath = argv[i + 1];
        }
        if (std::strcmp(arg, "--replay") == 0 && hasValue)
            args.replay = argv[i + 1];
        if (std::strcmp(arg, "--init_renderer") == 0 && hasValue) {
            args.init_renderer = true;
            args.init_renderer_filepath = argv[i + 1];
        }
    }
}

std::string frameworkIdentity() {
    return std::string("QOR Framework; Version QOR WS23; Step ") + "6";
}
