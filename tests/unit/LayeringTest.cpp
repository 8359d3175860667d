// The layers' includes run one way: every file under src/ includes only its own layer and the layers
// below it, and the simulation includes no graphics or window header at all. The libraries' link
// lines are held to the same order when the build is configured (vexa_forbid_links); this holds the
// headers, which a link line cannot see.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What each folder of src/ may include of ours, besides itself.
const std::map<std::string, std::set<std::string>> kMayInclude = {
    {"framework", {}},
    {"audio", {}},
    {"physics", {}},
    {"game", {"physics"}},
    {"render", {"framework", "game", "physics"}},
    {"scene", {"framework", "game", "physics", "render"}},
    {"app", {"framework", "audio", "game", "physics", "render", "scene"}},
};

// System headers of graphics and windows: none of them in the simulation.
const std::regex kWindowOrGl(R"(#\s*include\s*<(GL/|GLFW/|GLES|EGL/|imgui))");
const std::regex kOurInclude(R"re(#\s*include\s*"([a-z]+)/)re");

} // namespace

TEST(Layering, EveryFolderIncludesOnlyWhatIsBelowIt) {
    const fs::path src = fs::path(VEXA_SOURCE_DIR) / "src";
    std::vector<std::string> broken;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file())
            continue;
        const std::string extension = entry.path().extension().string();
        if (extension != ".h" && extension != ".cpp")
            continue;
        const std::string folder = fs::relative(entry.path(), src).begin()->string();
        const auto allowed = kMayInclude.find(folder);
        ASSERT_NE(allowed, kMayInclude.end()) << "a folder the layers do not name: src/" << folder;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            const std::string where = fs::relative(entry.path(), src).string() + ":" + std::to_string(number);
            if (std::regex_search(line, match, kOurInclude)) {
                const std::string layer = match[1];
                if (layer != folder && kMayInclude.count(layer) && !allowed->second.count(layer))
                    broken.push_back(where + " includes " + layer + "/");
            }
            if ((folder == "game" || folder == "physics") && std::regex_search(line, kWindowOrGl))
                broken.push_back(where + " includes a graphics or window header");
        }
    }
    EXPECT_GT(files, 100);
    std::string all;
    for (const std::string& b : broken)
        all += b + "\n";
    EXPECT_TRUE(broken.empty()) << all;
}
