#include "framework/AssetSearch.h"

#include "framework/FatalExit.h"

#include <fstream>
#include <iostream>
#include <unistd.h>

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

bool isFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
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

std::string searchUpward(const std::filesystem::path& startDirectory, const std::string& relativePath,
                         bool (*exists)(const std::filesystem::path&)) {
    // An absolute path names one file: joined to any folder it stays itself, so searching levels would
    // only find the same file again at each of them.
    if (std::filesystem::path(relativePath).is_absolute())
        return exists(relativePath) ? relativePath : "";
    std::vector<std::string> candidates;
    for (const std::filesystem::path& dir : assetSearchLevels(startDirectory)) {
        const std::filesystem::path targetPath = dir / relativePath;
        if (exists(targetPath))
            candidates.push_back(targetPath.string());
    }
    if (candidates.empty())
        return "";
    if (candidates.size() > 1)
        reportAmbiguity(relativePath, candidates);
    return candidates.front();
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

std::string findAssetFileFrom(const std::filesystem::path& startDirectory, const std::string& relativePath) {
    return searchUpward(startDirectory, relativePath, isReadableFile);
}

std::string findAssetFolderFrom(const std::filesystem::path& startDirectory,
                                const std::string& relativePath) {
    return searchUpward(startDirectory, relativePath, isFolder);
}

std::vector<std::filesystem::path> assetSearchLevels(const std::filesystem::path& startDirectory) {
    std::vector<std::filesystem::path> levels;
    std::filesystem::path dir = startDirectory;
    while (true) {
        levels.push_back(dir);
        // The folder that holds the build script is the project's top level; it is still searched.
        if (isReadableFile(dir / "CMakeLists.txt"))
            break;
        const std::filesystem::path parent = dir.parent_path();
        if (parent == dir)
            break;
        dir = parent;
    }
    return levels;
}
