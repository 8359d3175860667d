#include "framework/AssetSearch.h"

#include "framework/FatalExit.h"

#include <fstream>
#include <iostream>
#include <unistd.h>
#include <vector>

namespace {

// The executable's path is read into a fixed buffer; a path that fills it may have been cut.
constexpr std::size_t kExecutablePathBufferSize = 1337;

bool isReadableFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    std::ifstream stream(path);
    return stream.good();
}

[[noreturn]] void reportAmbiguity(const std::string& relativePath,
                                  const std::vector<std::string>& candidates) {
    std::cout << "Ambiguous asset file path: '" << relativePath << "'"
              << "Found this path at multiple locations. Don't know which one shall be used. Candidates are:"
              << std::endl;
    for (const std::string& candidate : candidates)
        std::cout << "  - " << candidate << std::endl;
    std::cout << "Remove all duplicates to fix this!" << std::endl;
    exitAfterKeypress(1);
}

} // namespace

std::filesystem::path executableDirectory() {
    char buffer[kExecutablePathBufferSize];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer));
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof(buffer)) {
        // The wording is the one players and scripts already know from every platform.
        std::cout << "Error retrieving executable path on Windows!" << std::endl;
        exitAfterKeypress(1);
    }
    return std::filesystem::path(std::string(buffer, static_cast<std::size_t>(length))).parent_path();
}

std::string findAssetFile(const std::string& relativePath) {
    return findAssetFileFrom(executableDirectory(), relativePath);
}

std::string findAssetFileFrom(const std::filesystem::path& startDirectory, const std::string& relativePath) {
    // An absolute path names one file: joined to any folder it stays itself, so searching levels would
    // only find the same file again at each of them.
    if (std::filesystem::path(relativePath).is_absolute())
        return isReadableFile(relativePath) ? relativePath : "";
    std::vector<std::string> candidates;
    std::filesystem::path dir = startDirectory;
    while (true) {
        const std::filesystem::path targetPath = dir / relativePath;
        if (isReadableFile(targetPath))
            candidates.push_back(targetPath.string());
        // The folder that holds the build script is the project's top level; it is still searched.
        if (isReadableFile(dir / "CMakeLists.txt"))
            break;
        const std::filesystem::path parent = dir.parent_path();
        if (parent == dir)
            break;
        dir = parent;
    }
    if (candidates.empty())
        return "";
    if (candidates.size() > 1)
        reportAmbiguity(relativePath, candidates);
    return candidates.front();
}
