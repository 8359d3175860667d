#pragma once

#include "app/AudioSettings.h"
#include "app/ControlsSettings.h"
#include "app/HudSettings.h"
#include "app/StartupSettings.h"
#include "framework/SettingsEditor.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// What the options screen edits, file by file as the game reads it. Pure logic: no window needed.
struct PlayerOptions {
    AudioSettings audio;       // audio.ini  [audio]  volume
    ControlsSettings controls; // controls.ini [controls] mouse_sensitivity, invert_y,
                               //   gamepad_look_speed, forward, back, left, right, jump
    HudSettings hud;           // hud.ini [hud] text_scale, clock, hints, captions, show_fps
    bool fullscreen = false;   // window.ini [window] fullscreen, fullscreen_width, fullscreen_height
    int fullscreenWidth = 0, fullscreenHeight = 0; // pixels; 0 x 0: the monitor's current mode

    static PlayerOptions fromStartup(const StartupSettings& settings);
    // The shipped values (assets/settings/*.ini read without the player's copies), for "Defaults";
    // the readers' reports go to `log`.
    static PlayerOptions shipped(std::ostream& log);
};

// The changes for one settings file of the player's folder, named as in assets/settings ("audio.ini").
struct SettingsFileChanges {
    std::string fileName;
    std::vector<SettingsChange> changes;
};

// Only the files and keys whose values differ between `before` and `after`, values written so that
// the game's readers read them back exactly: floats with the fewest digits that read back as the same
// float (volume 0.3 is "0.3"), booleans "true"/"false", keys by KeyNames' names as controls.ini spells
// them. Files in the order audio.ini, controls.ini, hud.ini, window.ini; nothing when nothing changed.
// The full-screen size is written as a pair: the reader takes both or neither.
std::vector<SettingsFileChanges> changedSettings(const PlayerOptions& before, const PlayerOptions& after);

// Writes `files` into the player's settings `folder` ($XDG_CONFIG_HOME/vexa). Each "<folder>/<fileName>"
// is read (bounded like loadSettings) and edited with its changes, keeping everything else it holds. A
// player without that file yet gets the shipped "assets/settings/<fileName>" (found by the asset search)
// with the changes applied: a player's file replaces the shipped one whole, and a key it lacked would
// fall back to the built-in default, which is not always the shipped value. The folder is created
// (mode 0700) when missing, and each file is replaced through replaceFileAtomically; the shipped files
// are never written. Returns one line per file that could not be saved, "" when everything was:
//   ERROR: Cannot save the settings in '<full path>': <reason>. They hold until the game ends.
// A player's file that exists but cannot be read is not replaced (its other settings would be lost);
// it gets the same line. An empty `folder` (the player has none: no HOME) gives one such line per file,
// naming the file alone.
std::string savePlayerSettings(const std::filesystem::path& folder,
                               const std::vector<SettingsFileChanges>& files);
