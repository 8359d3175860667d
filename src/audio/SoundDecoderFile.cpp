#include "audio/SoundDecoder.h"

#include <fstream>
#include <utility>
#include <vector>

// Reading the file is the same whichever library decodes it (libsndfile on the desktop, the browser's
// own decoder in web/SoundDecoder.cpp).
namespace {

SoundClip fail(std::string& error, std::string reason) {
    error = std::move(reason);
    return SoundClip{};
}

} // namespace

SoundClip SoundDecoder::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return fail(error, "cannot be read");
    const std::streamoff length = in.tellg();
    if (length < 0)
        return fail(error, "cannot be read");
    if (static_cast<std::uint64_t>(length) > kMaxFileBytes)
        return fail(error, "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    in.seekg(0);
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), length))
        return fail(error, "cannot be read");
    return decode(bytes.data(), bytes.size(), error);
}
