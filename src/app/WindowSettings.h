#pragma once

#include <INIReader.h>

#include <ostream>
#include <string>

// The window size from the window settings file, as start-up hands it to the window library.
//
// Guarantees: both sizes lie in [1, 16384], what every OpenGL 4.3 implementation can draw. A width
// or height outside (zero, negative, beyond an int, beyond what GL draws) cannot make a usable
// window; it is reported on one line naming the file, the key and the value, and the key's default
// (1280 x 768) is used instead. A value that is not a number at all is not a size the player wrote:
// it gives the default silently, like every other settings look-up.
struct WindowSettings {
    static constexpr int defaultWidth = 1280;
    static constexpr int defaultHeight = 768;

    int width = defaultWidth;   // pixels
    int height = defaultHeight; // pixels

    // `path` is the settings path the reader was loaded from (named in the report); reports go to `log`.
    static WindowSettings read(const INIReader& reader, const std::string& path, std::ostream& log);
};
