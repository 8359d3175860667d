#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Why a DDS file gave no image. Each kind has its own console line (see loadDDS).
enum class DDSError {
    None,
    // Not readable as a DDS file: cannot be opened, no "DDS " magic, header or pixels cut short,
    // zero extent, or an extent whose top level does not fit a signed 32-bit byte count.
    Unreadable,
    // A well-formed container with pixels we do not upload: uncompressed, a FourCC other than
    // DXT1/DXT3/DXT5, a DX10 format other than BC1/BC2/BC3 UNORM or SRGB, or a KTX/KMG file.
    UnsupportedFormat,
};

// The top mip level of a block-compressed DDS file, ready for glCompressedTexImage2D.
//
// Guarantees: either `image_data` is empty and every other field is zero, or `image_data` holds
// exactly `size` bytes copied from the file, where `size` is computed from the block count
// (((height + 3) / 4) * ((width + 3) / 4) * bytes per block) and never taken from the header's
// linear-size field. `format` is then one of the three plain RGBA S3TC enumerants (0x83F1 DXT1,
// 0x83F2 DXT3, 0x83F3 DXT5); sRGB and RGB-only variants use their family's enumerant. Only level 0 is
// read; further mip levels, faces or array layers in the file are ignored.
//
// Pure logic: no GL calls, so the parser runs without a context. Move-only: the pixel bytes are owned
// by exactly one record.
class DDSImage {
  public:
    DDSImage() = default;
    DDSImage(DDSImage&&) = default;
    DDSImage& operator=(DDSImage&&) = default;
    DDSImage(const DDSImage&) = delete;
    DDSImage& operator=(const DDSImage&) = delete;

    // Parses a whole DDS file held in memory. Never reads outside [bytes, bytes + length).
    static DDSImage parse(const std::uint8_t* bytes, std::size_t length, DDSError& error);

    bool empty() const { return image_data.empty(); }

    std::vector<std::uint8_t> image_data;
    // Extent of level 0 in pixels.
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Bytes of level 0.
    std::int32_t size = 0;
    // OpenGL compressed internal format.
    std::uint32_t format = 0;
};

// Reads the file at `fullPath` and parses it. A failure prints its line to standard output and
// returns an empty image:
//   Unreadable:        "Unable to load DDS image file from path[<fullPath>]"
//   UnsupportedFormat: "Unable to load DDS image file [<fullPath>] due to an unsupported format."
DDSImage loadDDS(const std::string& fullPath);
