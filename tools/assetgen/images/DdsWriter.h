#pragma once

#include <filesystem>
#include <vector>

// Writes block-compressed DDS textures for the game's own reader and the GPU's S3TC decoder.
//
// Input is tightly packed 8-bit RGBA, width * height * 4 bytes, the first row in memory being the
// first row in the file (which OpenGL uploads as t = 0). Opaque images become DXT1 (8 bytes per
// 4x4 block, alpha ignored), images with alpha become DXT5 (16 bytes per block). Only the top level
// is stored: the game rebuilds the mipmap chain on the GPU. Both sides must be powers of two.
// Output is deterministic: the same pixels always give the same bytes.

// Fills `file` with the complete DDS file (magic, 124-byte header, blocks). Returns false, prints one
// line to standard error and leaves `file` empty when the size or the buffer length is wrong.
bool encodeDds(int width, int height, const std::vector<unsigned char>& rgba, bool withAlpha,
               std::vector<unsigned char>& file);

// encodeDds, then writes the bytes to `path` (parent folders must exist). False with a message on
// any failure, including a failed write.
bool writeDds(const std::filesystem::path& path, int width, int height,
              const std::vector<unsigned char>& rgba, bool withAlpha);
