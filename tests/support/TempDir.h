#pragma once

// A fresh temporary folder per test, removed with everything in it at the end.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vexa-test-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            root = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!root.empty())
            std::filesystem::remove_all(root, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return root; }

    // Writes `text` to root/relative, creating folders on the way; returns the full path.
    std::filesystem::path write(const std::filesystem::path& relative, const std::string& text) const {
        const std::filesystem::path full = root / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << text;
        return full;
    }

  private:
    std::filesystem::path root;
};
