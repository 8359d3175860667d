#pragma once

#include <string>

// The options the program understands. Every flag starts false and every string empty.
struct CMDLineArgs {
    bool run_headless = false;
    bool init_camera = false;   // init_camera_filepath was given
    bool init_renderer = false; // init_renderer_filepath was given
    bool set_filename = false;  // filename was given
    bool show_help = false;     // "--help": print the options and end
    bool show_version = false;  // "--version": print the version and end
    std::string filename;
    std::string init_camera_filepath;
    std::string init_renderer_filepath;
    std::string replay; // "--replay FILE": the replay to play ("best" and "last": the player's own)
};

// Fills `args` from the process arguments. Options are matched whole and case-sensitively:
// "--run_headless", "--filename <name>", "--init_camera <settings path>", "--init_renderer <path>",
// "--replay <file>", "--help", "--version".
// A value option takes the argument right after it, and that argument is still examined as an option
// itself. A value option given as the last argument has no value and is ignored. Unknown arguments
// are ignored; a later occurrence overwrites an earlier one. Never fails.
void parseCommandLine(CMDLineArgs& args, int argc, const char* const* argv);

// The framework's identity text, "QOR Framework; Version QOR WS23; Step 6".
std::string frameworkIdentity();
