#pragma once

#include <filesystem>
#include <string>

// Where a program's assets are, wherever it was started from. Paths are named as in the project,
// "assets/shaders/lava.vert"; the working directory plays no part. Two layouts:
//
//  - Installed: the program's data folder exists (for the game: /usr/games/vexa reads
//    /usr/share/games/vexa, the place found from the executable's own folder, so an installation under
//    any prefix or unpacked anywhere works). "assets/<rest>" is "<data folder>/<rest>"; nothing else
//    is looked at, and other relative paths are not found.
//  - In the project (a build, or a copy of one): the upward asset search from the executable's folder
//    (see AssetSearch.h), with its ambiguity report for a file found at two levels.
//
// An absolute path is taken as given in both. A plain value: copy it freely.
class AssetLocator {
  public:
    AssetLocator(std::filesystem::path executableDirectory, std::filesystem::path dataFolder);

    // The running program's: its own folder, and the data folder the build installs beside it.
    static AssetLocator forThisProgram();

    // The data folder exists: the program is installed.
    bool installed() const;

    // Full path of the readable file `relativePath`; "" when there is none.
    std::string findFile(const std::string& relativePath) const;
    // Full path of the folder `relativePath`; "" when there is none.
    std::string findFolder(const std::string& relativePath) const;

    // For loaders that open what they are given: the full path of the file, or `relativePath`
    // unchanged when it is nowhere, so that the loader's own failure message names it.
    std::string filePath(const std::string& relativePath) const;
    // The same for a folder.
    std::string folderPath(const std::string& relativePath) const;

    // The assets folder in use: the data folder when installed, else the nearest folder named
    // "assets" on the levels of the upward search. Empty when there is none: the program cannot run.
    std::filesystem::path assetsFolder() const;

    // Where assets were looked for, as one sentence for the message that reports none were found.
    std::string searchedPlaces() const;

  private:
    // The data folder's path for "assets/<rest>"; empty when `relativePath` is not below "assets/".
    std::filesystem::path inDataFolder(const std::string& relativePath) const;

    std::filesystem::path executableDirectory_;
    std::filesystem::path dataFolder_;
};

// Full path of the file `relativePath` for the running program (AssetLocator::forThisProgram): searched
// upward from the executable's folder, or in the installed data folder; "" when it exists nowhere.
std::string findAssetFile(const std::string& relativePath);
