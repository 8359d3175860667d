#pragma once

#include <string>

// Reads the selected read buffer's pixels (0, 0)-(width, height) as tightly packed RGB bytes and writes
// them to `filename` + ".ppm" in the working directory (plain-text PPM, top row first).
// The caller decides which buffer holds the frame it wants: the game reads its back buffer before the
// swap, because after a swap the back buffer's content is undefined.
//
// Returns true when the whole file was written. Otherwise one line on standard error says why and
// false is returned: pixel memory that cannot be allocated (width x height x 3 bytes: 805 MB for the
// largest window) is reported before any file is touched; a file that cannot be created gets nothing
// written; a write that fails (a full disk) may leave the file cut short.
bool saveScreenshot(std::string filename, unsigned int width, unsigned int height);
