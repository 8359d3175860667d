#pragma once

#include <filesystem>
#include <functional>
#include <string>

// A player's own folders for one program, by the XDG base directory rules: settings in
// $XDG_CONFIG_HOME/<program> (else ~/.config/<program>), data the program keeps in
// $XDG_DATA_HOME/<program> (else ~/.local/share/<program>). A variable that is unset, empty or not an
// absolute path is ignored, as the rules say; when HOME is unusable as well, the folder is empty and
// the program has no such folder. Nothing is created or touched here: the paths are only computed.
struct UserFolders {
    std::filesystem::path config;
    std::filesystem::path data;

    // From this process's environment.
    static UserFolders forProgram(const std::string& program);
    // From an environment given as a look-up (name to value, or null when unset).
    static UserFolders forProgram(const std::string& program,
                                  const std::function<const char*(const char*)>& environment);
};
