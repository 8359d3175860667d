// The player's folders by the XDG base directory rules.

#include "framework/UserFolders.h"

#include <gtest/gtest.h>

#include <map>

TEST(UserFolders, FollowTheXdgRules) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> environment;
        std::string config;
        std::string data;
    };
    const std::vector<Case> cases = {
        {"only HOME", {{"HOME", "/home/p"}}, "/home/p/.config/vexa", "/home/p/.local/share/vexa"},
        {"both variables",
         {{"HOME", "/home/p"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/dat"}},
         "/cfg/vexa",
         "/dat/vexa"},
        // Empty and relative values are invalid and ignored, as the rules say.
        {"empty variables",
         {{"HOME", "/home/p"}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", ""}},
         "/home/p/.config/vexa",
         "/home/p/.local/share/vexa"},
        {"relative variables",
         {{"HOME", "/home/p"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_DATA_HOME", "./dat"}},
         "/home/p/.config/vexa",
         "/home/p/.local/share/vexa"},
        {"no HOME, variables set",
         {{"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/dat"}},
         "/cfg/vexa",
         "/dat/vexa"},
        // No folder at all rather than one relative to wherever the game was started.
        {"nothing set", {}, "", ""},
        {"relative HOME", {{"HOME", "home"}}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const UserFolders folders = UserFolders::forProgram("vexa", [&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        });
        EXPECT_EQ(folders.config.string(), c.config);
        EXPECT_EQ(folders.data.string(), c.data);
    }
}
