#pragma once

#include <cstdint>
#include <string>

// Plain-text PPM ("P3") encoding of an RGB image, exactly:
//   "P3\n<width> <height>\n255\n", then per image row from the top, per pixel "%3d %3d %3d "
//   (each component right-aligned in three characters, a space after every triple), then "\n".
// Pure logic, no GL: the pixels come in OpenGL's order, bottom row first, rows tightly packed
// (width * 3 bytes), and the writer flips them so the first text row is the top of the image.

// The whole file's text.
std::string encodePpm(int width, int height, const std::uint8_t* bottomUpRgb);

// Writes the encoding to `path` with large buffered writes. Returns false after one line on standard
// error naming the path and the system's reason when the file cannot be created (nothing is written
// through a missing handle) or a write fails (a full disk; the file may be left cut short).
bool writePpm(const std::string& path, int width, int height, const std::uint8_t* bottomUpRgb);
