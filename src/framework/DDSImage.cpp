#include "framework/DDSImage.h"

#include <GL/glew.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>

namespace {

// File layout (all fields little-endian 32-bit): the 4-byte magic, then the 124-byte header, then,
// when the pixel format's FourCC is "DX10", a 20-byte extension header, then the pixel data with
// level 0 first. Offsets below are from the start of the file.
constexpr std::size_t kMagicSize = 4;
constexpr std::size_t kHeaderSize = 124;
constexpr std::size_t kDx10HeaderSize = 20;
constexpr std::size_t kHeightOffset = kMagicSize + 8;
constexpr std::size_t kWidthOffset = kMagicSize + 12;
constexpr std::size_t kPixelFormatFlagsOffset = kMagicSize + 76;
constexpr std::size_t kFourCCOffset = kMagicSize + 80;
constexpr std::size_t kDxgiFormatOffset = kMagicSize + kHeaderSize;

// Pixel-format flag: the FourCC field names the format (otherwise the pixels are uncompressed).
constexpr std::uint32_t kFourCCFlag = 0x4;

// DXGI_FORMAT values of the BC1-BC3 families we accept (the TYPELESS ones, 70/73/76, are not).
constexpr std::uint32_t kDxgiBC1Unorm = 71;
constexpr std::uint32_t kDxgiBC1UnormSrgb = 72;
constexpr std::uint32_t kDxgiBC2Unorm = 74;
constexpr std::uint32_t kDxgiBC2UnormSrgb = 75;
constexpr std::uint32_t kDxgiBC3Unorm = 77;
constexpr std::uint32_t kDxgiBC3UnormSrgb = 78;

std::uint32_t readU32(const std::uint8_t* bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

bool startsWith(const std::uint8_t* bytes, std::size_t length, const char* prefix) {
    const std::size_t prefixLength = std::strlen(prefix);
    return length >= prefixLength && std::memcmp(bytes, prefix, prefixLength) == 0;
}

constexpr std::uint32_t fourCC(char a, char b, char c, char d) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(a)) |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b)) << 8 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(c)) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(d)) << 24;
}

struct BlockFormat {
    std::uint32_t glFormat = 0;
    std::uint32_t bytesPerBlock = 0;
};

const BlockFormat kDxt1{GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 8};
const BlockFormat kDxt3{GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 16};
const BlockFormat kDxt5{GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 16};

bool formatFromFourCC(std::uint32_t code, BlockFormat& format) {
    if (code == fourCC('D', 'X', 'T', '1'))
        format = kDxt1;
    else if (code == fourCC('D', 'X', 'T', '3'))
        format = kDxt3;
    else if (code == fourCC('D', 'X', 'T', '5'))
        format = kDxt5;
    else
        return false;
    return true;
}

bool formatFromDxgi(std::uint32_t dxgiFormat, BlockFormat& format) {
    switch (dxgiFormat) {
    case kDxgiBC1Unorm:
    case kDxgiBC1UnormSrgb:
        format = kDxt1;
        return true;
    case kDxgiBC2Unorm:
    case kDxgiBC2UnormSrgb:
        format = kDxt3;
        return true;
    case kDxgiBC3Unorm:
    case kDxgiBC3UnormSrgb:
        format = kDxt5;
        return true;
    default:
        return false;
    }
}

DDSImage failed(DDSError kind, DDSError& error) {
    error = kind;
    return DDSImage();
}

} // namespace

DDSImage DDSImage::parse(const std::uint8_t* bytes, std::size_t length, DDSError& error) {
    error = DDSError::None;
    if (!startsWith(bytes, length, "DDS ")) {
        // KTX (1 and 2) and KMG containers are readable image files, just not ones we upload.
        if (startsWith(bytes, length, "\xABKTX ") || startsWith(bytes, length, "\xABKMG "))
            return failed(DDSError::UnsupportedFormat, error);
        return failed(DDSError::Unreadable, error);
    }
    if (length < kMagicSize + kHeaderSize)
        return failed(DDSError::Unreadable, error);

    BlockFormat format;
    std::size_t dataOffset = kMagicSize + kHeaderSize;
    if ((readU32(bytes, kPixelFormatFlagsOffset) & kFourCCFlag) == 0)
        return failed(DDSError::UnsupportedFormat, error);
    const std::uint32_t code = readU32(bytes, kFourCCOffset);
    if (code == fourCC('D', 'X', '1', '0')) {
        dataOffset += kDx10HeaderSize;
        if (length < dataOffset)
            return failed(DDSError::Unreadable, error);
        if (!formatFromDxgi(readU32(bytes, kDxgiFormatOffset), format))
            return failed(DDSError::UnsupportedFormat, error);
    } else if (!formatFromFourCC(code, format)) {
        return failed(DDSError::UnsupportedFormat, error);
    }

    // The byte count is computed in 64 bits so that a huge extent cannot wrap around to a small,
    // plausible size; it must then fit GL's signed 32-bit image size.
    const std::uint64_t width = readU32(bytes, kWidthOffset);
    const std::uint64_t height = readU32(bytes, kHeightOffset);
    const std::uint64_t maxInt = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    if (width == 0 || height == 0 || width > maxInt || height > maxInt)
        return failed(DDSError::Unreadable, error);
    const std::uint64_t size = ((height + 3) / 4) * ((width + 3) / 4) * format.bytesPerBlock;
    if (size > maxInt || length - dataOffset < size)
        return failed(DDSError::Unreadable, error);

    DDSImage image;
    image.image_data.assign(bytes + dataOffset, bytes + dataOffset + size);
    image.width = static_cast<std::int32_t>(width);
    image.height = static_cast<std::int32_t>(height);
    image.size = static_cast<std::int32_t>(size);
    image.format = format.glFormat;
    return image;
}

namespace {

// The whole file, or false when it cannot be opened or read. C stdio on purpose: a read error (such as
// a folder opened as a file) is reported by fread/ferror, where a stream buffer would throw.
bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::uint8_t chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

} // namespace

DDSImage loadDDS(const std::string& fullPath) {
    std::vector<std::uint8_t> bytes;
    DDSError error = DDSError::Unreadable;
    DDSImage image;
    if (readWholeFile(fullPath, bytes))
        image = DDSImage::parse(bytes.data(), bytes.size(), error);
    if (error == DDSError::Unreadable)
        std::cout << "Unable to load DDS image file from path[" << fullPath << "]" << std::endl;
    else if (error == DDSError::UnsupportedFormat)
        std::cout << "Unable to load DDS image file [" << fullPath << "] due to an unsupported format."
                  << std::endl;
    return image;
}
