#pragma once

// Every section and key name in settings text, found by inih's own parser and folded to lower case
// as the reader folds them: the names whose values an edit must keep, for the settings editor's tests
// and fuzz target.

#include <ini.h>

#include <cctype>
#include <set>
#include <string>
#include <utility>

using SettingsKey = std::pair<std::string, std::string>; // section and name, in lower case

inline std::string lowerCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

inline std::set<SettingsKey> settingsKeysIn(const std::string& text) {
    std::set<SettingsKey> keys;
    const auto collect = [](void* user, const char* section, const char* name, const char*) {
        static_cast<std::set<SettingsKey>*>(user)->insert({lowerCase(section), lowerCase(name)});
        return 1;
    };
    ini_parse_string(text.c_str(), collect, &keys);
    return keys;
}
