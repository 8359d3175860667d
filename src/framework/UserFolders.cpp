/*
 * Computes a program's config and data folders from an environment look-up: forProgram asks
 * baseFolder for each one, which tries the XDG variable first, then HOME joined with the fallback,
 * and appends the program name to whichever it found.
 */
#include "framework/UserFolders.h"

#include <cstdlib>

namespace {

// The variable's value when it is an absolute path; empty otherwise.
std::filesystem::path absoluteFrom(const std::function<const char*(const char*)>& environment,
                                   const char* name) {
    const char* value = environment(name);
    // An unset (null) or empty variable counts as absent, so the caller falls back or gives up.
    if (!value || !*value)
        return {};
    const std::filesystem::path path(value);
    // A relative value is ignored rather than resolved against the working directory.
    return path.is_absolute() ? path : std::filesystem::path();
}

// $variable/program, else $HOME/fallback/program, else empty.
std::filesystem::path baseFolder(const std::function<const char*(const char*)>& environment,
                                 const char* variable, const char* fallback, const std::string& program) {
    std::filesystem::path base = absoluteFrom(environment, variable);
    if (base.empty()) {
        const std::filesystem::path home = absoluteFrom(environment, "HOME");
        if (home.empty())
            return {};
        base = home / fallback;
    }
    return base / program;
}

} // namespace

UserFolders UserFolders::forProgram(const std::string& program) {
    // std::getenv gives null for an unset variable, which is what the look-up is expected to
    // return.
    return forProgram(program, [](const char* name) { return std::getenv(name); });
}

UserFolders UserFolders::forProgram(const std::string& program,
                                    const std::function<const char*(const char*)>& environment) {
    return UserFolders{baseFolder(environment, "XDG_CONFIG_HOME", ".config", program),
                       baseFolder(environment, "XDG_DATA_HOME", ".local/share", program)};
}
