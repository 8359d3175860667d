#pragma once

#include <INIReader.h>

#include <ostream>
#include <string>

// The window's size and refresh rate from the window settings file, as start-up hands them to the
// window library.
//
// Guarantees: both sizes lie in [1, 16384], what every OpenGL 4.3 implementation can draw, and the
// refresh rate in [1, 1000] Hz, beyond every display made. A value that is not one whole integer
// ("nan", "inf", "1e20", "12px", nothing) or lies outside its range (zero, negative, beyond an int,
// beyond what GL draws) cannot make a usable window; it is reported on one line naming the file, the
// key and the value, and the key's default (1280 x 768, 60 Hz) is used instead. A missing key takes
// its default silently. `fullscreen` is a boolean (true/yes/on/1, false/no/off/0); the full-screen
// size is given as both fullscreen_width and fullscreen_height or neither: one alone is reported and
// both take 0.
struct WindowSettings {
    static constexpr int defaultWidth = 1280;
    static constexpr int defaultHeight = 768;
    static constexpr int defaultRefreshRate = 60;

    int width = defaultWidth;             // pixels
    int height = defaultHeight;           // pixels
    int refreshRate = defaultRefreshRate; // Hz, the full-screen mode's wish
    bool fullscreen = false;              // start in full screen
    int fullscreenWidth = 0;              // pixels of the full-screen mode; 0 x 0: the monitor's current
    int fullscreenHeight = 0;             //   mode, else both in [1, 16384]

    // `path` is the settings path the reader was loaded from (named in the report); reports go to `log`.
    static WindowSettings read(const INIReader& reader, const std::string& path, std::ostream& log);
};
