/*
 * Reads a file into a buffer one byte larger than the limit and judges from the count that arrived
 * whether it fit.
 */
#include "framework/BoundedFile.h"

#include <fstream>

BoundedFile::Result BoundedFile::read(const std::filesystem::path& path, std::size_t maxBytes,
                                      std::string& text) {
    text.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return Result::Unreadable;
    // One byte past the limit tells a file of exactly maxBytes from a larger one.
    std::string bytes(maxBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A short read sets eof and fail, which is normal for a small file; only bad() means the
    // stream itself failed.
    if (in.bad())
        return Result::Unreadable;
    const std::size_t got = static_cast<std::size_t>(in.gcount());
    // Example: with maxBytes 4, up to 5 bytes are read; a 4-byte file gives 4 (Read), and any
    // longer one gives 5 (TooLarge).
    if (got > maxBytes)
        return Result::TooLarge;
    bytes.resize(got);
    text = std::move(bytes);
    return Result::Read;
}

std::string BoundedFile::sizeText(std::size_t bytes) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    // 0 is a whole number of MiB and prints as "0 MB".
    return bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MB" : std::to_string(bytes) + " bytes";
}
