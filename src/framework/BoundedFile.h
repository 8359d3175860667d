#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

// Reads a small file whole, but never more than a limit: at most `maxBytes` + 1 bytes are read and
// held, whatever size the file has or grows to while it is read, so a huge or endless file costs no
// more time or memory than one just over the limit. No GL, no window.
class BoundedFile {
  public:
    enum class Result {
        Read,       // `text` holds the whole file, at most maxBytes bytes
        Unreadable, // missing, not openable or failing while read; `text` is empty
        TooLarge,   // more than maxBytes bytes; `text` is empty
    };

    static Result read(const std::filesystem::path& path, std::size_t maxBytes, std::string& text);

    // A limit as the console writes it: "1 MB" for 1 << 20 bytes (whole MiB, else bytes).
    static std::string sizeText(std::size_t bytes);
};
