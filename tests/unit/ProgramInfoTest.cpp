// What `vexa --version` and `vexa --help` print, and that nothing else stops the game from starting.

#include "app/ProgramInfo.h"

#include <gtest/gtest.h>

#include <sstream>

// Each case is a set of command-line flags; printProgramInfo must return true only when it answers
// them itself, and write exactly the expected text. The "help" marker stands for the whole of
// helpText(), so the cases need not repeat it.
TEST(ProgramInfo, VersionAndHelpAreAnsweredEverythingElseStartsTheGame) {
    struct Case {
        const char* what;
        CMDLineArgs args;
        bool answered;
        std::string output; // exact, or "help"
    };
    CMDLineArgs version;
    version.show_version = true;
    CMDLineArgs help;
    help.show_help = true;
    // Copying help keeps show_help set, and adding show_version gives both flags; the expected
    // output is the help alone, without a separate version line.
    CMDLineArgs both = help;
    both.show_version = true;
    CMDLineArgs headless;
    headless.run_headless = true;
    const std::vector<Case> cases = {
        {"--version", version, true, std::string("VEXA ") + VEXA_TEST_VERSION + "\n"},
        {"--help", help, true, "help"},
        // The help's first line names the version already.
        {"both", both, true, "help"},
        {"a game's run", headless, false, ""},
        {"nothing", CMDLineArgs{}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ostringstream out;
        EXPECT_EQ(printProgramInfo(c.args, out), c.answered);
        EXPECT_EQ(out.str(), c.output == "help" ? helpText() : c.output);
    }
}

TEST(ProgramInfo, HelpNamesEveryOptionAndThePlayersFolders) {
    const std::string help = helpText();
    // rfind with position 0 can only match at the start, so this checks that the help opens with
    // the version text followed by ": ".
    EXPECT_EQ(help.rfind(versionText() + ": ", 0), 0u) << help;
    for (const char* text : {"--run_headless", "--filename NAME", "--init_camera PATH",
                             "--init_renderer PATH", "--replay FILE", "--version", "--help",
                             "~/.config/vexa/", "$XDG_CONFIG_HOME/vexa/", "~/.local/share/vexa/", "Escape"}) {
        EXPECT_NE(help.find(text), std::string::npos) << text;
    }
    EXPECT_EQ(help.back(), '\n');
}
