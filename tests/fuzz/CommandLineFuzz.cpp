// The command line as the game parses it; the input's NUL bytes separate the arguments. Whatever the
// arguments, a flag is set exactly when its option appears, a value exactly when its option appears
// with an argument after it, and it is the argument after the option's last such occurrence.

#include "framework/CommandLine.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The argument after the last occurrence of `option` that has one; false when there is none.
bool lastValue(const std::vector<std::string>& args, const char* option, std::string& value) {
    bool found = false;
    for (std::size_t i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == option) {
            value = args[i + 1];
            found = true;
        }
    }
    return found;
}

void expectValue(const std::vector<std::string>& args, const char* option, bool set,
                 const std::string& value) {
    std::string expected;
    const bool found = lastValue(args, option, expected);
    if (found != set || (found ? value != expected : !value.empty()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args{"vexa"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    args.push_back(current);
    std::vector<const char*> argv;
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());

    CMDLineArgs parsed;
    parseCommandLine(parsed, static_cast<int>(argv.size()), argv.data());

    bool headless = false, help = false, version = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        headless = headless || args[i] == "--run_headless";
        help = help || args[i] == "--help";
        version = version || args[i] == "--version";
    }
    if (parsed.run_headless != headless || parsed.show_help != help || parsed.show_version != version)
        std::abort();
    expectValue(args, "--filename", parsed.set_filename, parsed.filename);
    expectValue(args, "--init_camera", parsed.init_camera, parsed.init_camera_filepath);
    expectValue(args, "--init_renderer", parsed.init_renderer, parsed.init_renderer_filepath);
    // The replay's file is its value alone: an empty argument after it names none.
    std::string replay;
    lastValue(args, "--replay", replay);
    if (parsed.replay != replay)
        std::abort();
    return 0;
}
