#pragma once

#include <INIReader.h>

#include <ostream>
#include <string>

// What the window shows over the game, from the head-up display's settings file ([hud] in
// assets/settings/hud.ini, the player's copy first).
//
// Guarantees: textScale lies in [0.5, 3]. A missing file or key takes the default (scale 1, the clock,
// the hints and the ghost on, captions and the frame rate off). A scale that is not a number or lies outside
// [0.5, 3], or a switch that is not a boolean (true/yes/on/1, false/no/off/0), is reported on one
// line naming the file, the key and the value, and the key takes its default. Pure logic.
struct HudSettings {
    static constexpr double kMinTextScale = 0.5;
    static constexpr double kMaxTextScale = 3.0;

    float textScale = 1.0f; // every text's size, times the size for the window's height
    bool clock = true;      // the time left, top centre
    bool hints = true;      // the first hint of a game, with the player's keys
    bool captions = false;  // captions for the sounds
    bool showFps = false;   // the frame rate in the top left corner
    bool ghost = true;      // the best run's figure racing the player, and the splits against it

    // `path` is the settings path the reader was loaded from (named in reports); reports go to `log`.
    static HudSettings read(const INIReader& reader, const std::string& path, std::ostream& log);
};
