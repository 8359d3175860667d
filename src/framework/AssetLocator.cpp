/*
 * Maps project-style asset paths to real ones in one of two layouts, chosen on each call by
 * whether the data folder exists. When installed, only paths under "assets/" are mapped into the
 * data folder; otherwise the upward search from the executable's folder runs. findFile and
 * findFolder make that choice, filePath and folderPath fall back to the given text, and
 * assetsFolder and searchedPlaces describe the same two layouts for error messages. Filesystem
 * checks pass an error_code, so an unreadable path counts as absent.
 */
#include "framework/AssetLocator.h"

#include "framework/AssetSearch.h"

#ifndef INSTALLED_DATA_FROM_EXECUTABLE
#error "the build names the installed data folder relative to the executable's folder"
#endif

namespace {

bool isFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

} // namespace

AssetLocator::AssetLocator(std::filesystem::path executableDirectory, std::filesystem::path dataFolder)
    : executableDirectory_(std::move(executableDirectory)), dataFolder_(std::move(dataFolder)) {}

AssetLocator AssetLocator::forThisProgram() {
    const std::filesystem::path directory = executableDirectory();
    // lexically_normal folds any ".." in the build's relative name into a plain path without
    // touching the disk.
    return AssetLocator(directory, (directory / INSTALLED_DATA_FROM_EXECUTABLE).lexically_normal());
}

bool AssetLocator::installed() const {
    return isFolder(dataFolder_);
}

std::filesystem::path AssetLocator::inDataFolder(const std::string& relativePath) const {
    // Example: "assets/shaders/lava.vert" stays as it is, its first part is "assets", rest becomes
    // "shaders/lava.vert", and the result is the data folder joined with that; "assets" alone
    // leaves rest empty and gives an empty path.
    const std::filesystem::path path = std::filesystem::path(relativePath).lexically_normal();
    auto part = path.begin();
    if (part == path.end() || *part != "assets")
        return {};
    std::filesystem::path rest;
    for (++part; part != path.end(); ++part)
        rest /= *part;
    // A name that climbs out of the data folder is not one of its files.
    if (rest.empty() || *rest.begin() == "..")
        return {};
    return dataFolder_ / rest;
}

std::string AssetLocator::findFile(const std::string& relativePath) const {
    if (std::filesystem::path(relativePath).is_absolute() || !installed())
        return findAssetFileFrom(executableDirectory_, relativePath);
    // An absolute path is taken as given by the search: found when it is a readable file.
    const std::filesystem::path path = inDataFolder(relativePath);
    // forThisProgram's data folder comes from the absolute /proc/self/exe path, so the joined path
    // is absolute and the search only checks that one path instead of climbing.
    return path.empty() ? "" : findAssetFileFrom(dataFolder_, path.string());
}

std::string AssetLocator::findFolder(const std::string& relativePath) const {
    if (std::filesystem::path(relativePath).is_absolute() || !installed())
        return findAssetFolderFrom(executableDirectory_, relativePath);
    const std::filesystem::path path = inDataFolder(relativePath);
    return path.empty() ? "" : findAssetFolderFrom(dataFolder_, path.string());
}

std::string AssetLocator::filePath(const std::string& relativePath) const {
    const std::string found = findFile(relativePath);
    return found.empty() ? relativePath : found;
}

std::string AssetLocator::folderPath(const std::string& relativePath) const {
    const std::string found = findFolder(relativePath);
    return found.empty() ? relativePath : found;
}

std::filesystem::path AssetLocator::assetsFolder() const {
    if (installed())
        return dataFolder_;
    // Levels come nearest first, so the closest "assets" folder wins even when others exist higher
    // up.
    for (const std::filesystem::path& level : assetSearchLevels(executableDirectory_)) {
        if (isFolder(level / "assets"))
            return level / "assets";
    }
    return {};
}

std::string findAssetFile(const std::string& relativePath) {
    return AssetLocator::forThisProgram().findFile(relativePath);
}

std::string AssetLocator::searchedPlaces() const {
    const std::vector<std::filesystem::path> levels = assetSearchLevels(executableDirectory_);
    // assetSearchLevels always holds at least the start folder, so front() exists; with a single
    // level the "above it" clause is left out.
    return "looked for a folder 'assets' in " + levels.front().string() +
           (levels.size() > 1 ? " and in each folder above it up to " + levels.back().string() : "") +
           ", and for the installed data folder " + dataFolder_.string();
}
