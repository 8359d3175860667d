#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Asset search: turns a project-relative path such as "assets/textures/lightmap.dds" into the one
// full path where it exists, trying the executable's folder and then each parent folder up to the
// project root (the first folder holding a "CMakeLists.txt") or the file-system root. The working
// directory plays no part.
//
// An absolute path (a settings file named on the command line) is taken as given: it is the result
// when a readable file is there, otherwise nothing is found.
//
// A file found at two or more levels is a configuration error: the candidates are listed and the
// process ends with exit code 1 (after the usual one-character wait). No copy is preferred.
//
// The search knows nothing of installations: AssetLocator uses it for a program in the project and
// looks in the installed data folder instead when there is one.

// Folder of the running executable (from /proc/self/exe). A path that cannot be read, or that does
// not fit the 1337-byte buffer, prints the error line and ends the process with exit code 1.
std::filesystem::path executableDirectory();

// The upward search from a start folder of the caller's choice (tests use temporary trees).
std::string findAssetFileFrom(const std::filesystem::path& startDirectory, const std::string& relativePath);

// The same search for a folder ("assets/videos/frames"); a file of that name does not count.
std::string findAssetFolderFrom(const std::filesystem::path& startDirectory, const std::string& relativePath);

// The folders the upward search visits from `startDirectory`, nearest first: the folder itself and
// each parent up to the first that holds a "CMakeLists.txt", or up to the file-system root.
std::vector<std::filesystem::path> assetSearchLevels(const std::filesystem::path& startDirectory);
