/*
 * Checks how parseCommandLine fills a CMDLineArgs from argument arrays built like argv. The helper
 * puts a program name in front of each case, parses, and expectArgs compares every flag and path
 * with the expected values. The cases fix the parser's rules: names match only whole and
 * case-sensitive, and a value option takes the next argument, with a repeat overwriting it. A
 * value option with nothing after it is ignored, and the taken value is still examined as an
 * option in its own right. Help, version and replay are checked beside the other options, and the
 * framework identity against a fixed string.
 */
#include "framework/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Takes the vector by value, so the program name goes in front of a copy and the cases list only
// the real arguments; data() then serves as the argv array.
CMDLineArgs parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "vexa");
    CMDLineArgs args;
    parseCommandLine(args, static_cast<int>(arguments.size()), arguments.data());
    return args;
}

// Field order matches the brace lists in the cases: the four flags, then filename, camera path and
// renderer path. An empty string means the option set nothing.
struct Expected {
    bool run_headless, init_camera, init_renderer, set_filename;
    std::string filename, camera, renderer;
};

// EXPECT rather than ASSERT, so one failing case reports every field that differs.
void expectArgs(const CMDLineArgs& a, const Expected& e) {
    EXPECT_EQ(a.run_headless, e.run_headless);
    EXPECT_EQ(a.init_camera, e.init_camera);
    EXPECT_EQ(a.init_renderer, e.init_renderer);
    EXPECT_EQ(a.set_filename, e.set_filename);
    EXPECT_EQ(a.filename, e.filename);
    EXPECT_EQ(a.init_camera_filepath, e.camera);
    EXPECT_EQ(a.init_renderer_filepath, e.renderer);
}

} // namespace

TEST(CommandLine, ParsesTheFourOptions) {
    struct Case {
        std::vector<const char*> arguments;
        Expected expected;
    };
    // The repeated --init_renderer case shows the later value winning. In the case after it, the
    // upper-case, single-dash and "=" spellings and the stray word leave every field at its
    // default.
    const Case cases[] = {
        {{}, {false, false, false, false, "", "", ""}},
        {{"--run_headless"}, {true, false, false, false, "", "", ""}},
        // The value is examined like any other argument afterwards, and matches nothing here.
        {{"--filename", "shot"}, {false, false, false, true, "shot", "", ""}},
        // An option name taken as a value still takes effect itself.
        {{"--init_camera", "--run_headless"}, {true, true, false, false, "", "--run_headless", ""}},
        {{"--init_renderer", "a.ini", "--init_renderer", "b.ini"},
         {false, false, true, false, "", "", "b.ini"}},
        {{"--RUN_HEADLESS", "-run_headless", "--filename=x", "extra"},
         {false, false, false, false, "", "", ""}},
        {{"--run_headless", "--filename", "out", "--init_camera", "assets/settings/c.ini"},
         {true, true, false, true, "out", "assets/settings/c.ini", ""}},
    };
    for (const Case& c : cases) {
        // Several cases share an argument count, so the trace only narrows a failure down; the
        // printed expected values pin it.
        SCOPED_TRACE(testing::Message() << "arguments: " << c.arguments.size());
        expectArgs(parse(c.arguments), c.expected);
    }
}

TEST(CommandLine, ValueOptionAsLastArgumentIsIgnored) {
    // Each value option comes last, after --run_headless: the headless flag still applies, while
    // the dangling option sets neither its flag nor a value.
    for (const char* option : {"--filename", "--init_camera", "--init_renderer"}) {
        SCOPED_TRACE(option);
        expectArgs(parse({"--run_headless", option}), {true, false, false, false, "", "", ""});
    }
    // An earlier value survives a dangling repeat.
    expectArgs(parse({"--filename", "first", "--filename"}), {false, false, false, true, "first", "", ""});
}

TEST(CommandLine, ReplayTakesTheArgumentAfterIt) {
    struct Case {
        std::vector<const char*> arguments;
        std::string replay;
        bool headless;
    };
    // The path with a space arrives whole because it is a single argv element. A second --replay
    // overwrites the first, and a bare --replay leaves the field empty.
    const Case cases[] = {
        {{"--replay", "best"}, "best", false},
        {{"--run_headless", "--replay", "/tmp/a run.replay"}, "/tmp/a run.replay", true},
        {{"--replay", "a", "--replay", "b"}, "b", false},
        // The value is examined too: a replay named like an option still sets that option.
        {{"--replay", "--run_headless"}, "--run_headless", true},
        {{"--replay"}, "", false},
        {{"--replay=last", "-replay", "last"}, "", false},
    };
    for (const Case& c : cases) {
        const CMDLineArgs args = parse(c.arguments);
        EXPECT_EQ(args.replay, c.replay) << c.arguments.size() << " arguments";
        EXPECT_EQ(args.run_headless, c.headless) << c.replay;
    }
}

TEST(CommandLine, FrameworkIdentity) {
    // Compared with the whole string, so any change to the identity text must be made here too.
    EXPECT_EQ(frameworkIdentity(), "QOR Framework; Version QOR WS23; Step 6");
}

TEST(CommandLine, HelpAndVersionAreFlagsBesideTheOthers) {
    struct Case {
        std::vector<const char*> arguments;
        bool help, version;
        Expected others;
    };
    const Case cases[] = {
        {{"--help"}, true, false, {false, false, false, false, "", "", ""}},
        {{"--version"}, false, true, {false, false, false, false, "", "", ""}},
        {{"--version", "--help"}, true, true, {false, false, false, false, "", "", ""}},
        // The other options are still read around them.
        {{"--run_headless", "--version", "--filename", "x"},
         false,
         true,
         {true, false, false, true, "x", "", ""}},
        // Taken as a value, an option name still takes effect itself, like every other.
        {{"--filename", "--help"}, true, false, {false, false, false, true, "--help", "", ""}},
        // Whole and case-sensitive: no short forms, no other spellings.
        {{"-h", "-v", "--HELP", "--Version", "--version=1", "help", "-help"},
         false,
         false,
         {false, false, false, false, "", "", ""}},
        {{}, false, false, {false, false, false, false, "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "first argument: " << (c.arguments.empty() ? "none" : c.arguments[0]));
        const CMDLineArgs args = parse(c.arguments);
        EXPECT_EQ(args.show_help, c.help);
        EXPECT_EQ(args.show_version, c.version);
        expectArgs(args, c.others);
    }
}
