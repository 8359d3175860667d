#pragma once

#include <string>

// Reads the selected read buffer's pixels (0, 0)-(width, height) as tightly packed RGB bytes and writes
// them to `filename` + ".ppm" in the working directory (plain-text PPM, top row first).
// The caller decides which buffer holds the frame it wants: the game reads its back buffer before the
// swap, because after a swap the back buffer's content is undefined. A file that cannot be created is
// reported on standard error; nothing is written then.
void saveScreenshot(std::string filename, unsigned int width, unsigned int height);
