#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Decodes S3TC blocks to RGBA8 texels exactly as Mesa's llvmpipe does when a compressed texture is
// read back as RGBA8 (a test compares every level of the game's textures): 5- and 6-bit endpoints
// widened by repeating their top bits, the in-between colours and DXT5's alpha steps blended with
// 8-bit weights and rounded down, DXT1's three-colour midpoint rounded up, DXT3's 4-bit alpha
// widened by repetition.
//
// `format` is one of the RGBA enumerants DDSImage gives (0x83F1 DXT1, 0x83F2 DXT3, 0x83F3 DXT5).
// Returns width * height texels, row 0 first; empty for another format, a zero or negative extent, or
// fewer bytes than the extent's blocks need. Never reads past `size` bytes.
//
// Pure logic: no GL calls.
std::vector<std::uint8_t> decodeS3tc(std::uint32_t format, int width, int height, const std::uint8_t* blocks,
                                     std::size_t size);
