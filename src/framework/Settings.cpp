#include "framework/Settings.h"

#include "framework/AssetSearch.h"

#include <cstdio>
#include <iostream>

INIReader loadSettings(const std::string& relativePath) {
    const std::string fullPath = findAssetFile(relativePath);
    // An empty search result must not fall back to the working directory: the reader is handed a
    // path that cannot open, which gives the same "cannot open" state (-1) as an unreadable file.
    INIReader reader(fullPath.empty() ? std::string() : fullPath);
    if (reader.ParseError() == -1)
        std::cout << "ERROR: Failed to load '" << relativePath << "'. Using default values instead."
                  << std::endl;
    return reader;
}
