// Linked into every test program: the game reads a player's own settings and keeps a best time in the
// player's folders, so each test process (and every game it starts) runs as a player who has neither
// yet, whatever the developer running the tests keeps in their own home. A test that needs a player's
// file sets the variables for its own child process.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

struct FreshPlayer {
    std::filesystem::path folder;
    pid_t owner = getpid(); // a forked child (a death test) ends without taking the folder with it

    FreshPlayer() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vexa-player-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return;
        folder = pattern;
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    }
    ~FreshPlayer() {
        std::error_code ignored;
        if (!folder.empty() && getpid() == owner)
            std::filesystem::remove_all(folder, ignored);
    }
};

const FreshPlayer freshPlayer;

} // namespace
