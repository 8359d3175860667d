/*
 * Turns the options screen's values into edits of the player's settings files and writes them.
 * changedSettings compares two PlayerOptions field by field and collects, for each file, only the
 * keys that differ, written in the form the readers expect. savePlayerSettings then takes each
 * file's current text (the player's copy, or the shipped one when the player has none), applies
 * the edits and replaces the file. fromStartup and shipped build the PlayerOptions that the
 * comparison and the "Defaults" row start from. Failures come back as text lines and the loop goes
 * on, so one file that cannot be saved does not stop the others.
 */
#include "app/PlayerOptions.h"

#include "app/KeyNames.h"
#include "app/WindowSettings.h"
#include "framework/AssetLocator.h"
#include "framework/AtomicFile.h"
#include "framework/BoundedFile.h"
#include "framework/Settings.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Both the shipped reads and the asset search for a player's missing file go through this folder,
// so the file names handed to savePlayerSettings must match the files in it.
const std::string kShippedFolder = "assets/settings/";

// The fewest significant digits that the readers (strtod, then float) read back as `value` exactly.
std::string floatText(float value) {
    // Large enough for "%.9g" of any float, the longest text the loop produces.
    char text[32];
    // Tries 1, 2, ... digits. For 0.3f, one digit gives "0.3", which reads back through double to
    // 0.3f, so the loop stops there. For 0.35f, one digit gives "0.3", which differs, and two
    // digits give "0.35", which matches. Nine digits are enough for every finite float.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (static_cast<float>(std::strtod(text, nullptr)) == value)
            break;
    }
    // When no digit count matched, `text` keeps the nine-digit form written last.
    return text;
}

std::string booleanText(bool value) {
    return value ? "true" : "false";
}

// Collects the changes of one file.
class FileChanges {
  public:
    // Starts with no changes; every change it records carries `section`.
    FileChanges(const char* fileName, const char* section) : changes_{fileName, {}}, section_(section) {}

    // The caller builds the value text even for an unchanged key; only a changed key is kept.
    void set(const char* key, bool changed, const std::string& value) {
        if (changed)
            changes_.changes.push_back({section_, key, value});
    }

    // A file with no changed key adds nothing, which is how changedSettings returns an empty list
    // when nothing changed.
    void addTo(std::vector<SettingsFileChanges>& files) {
        if (!changes_.changes.empty())
            files.push_back(std::move(changes_));
    }

  private:
    SettingsFileChanges changes_;
    std::string section_;
};

// Each failure is one whole line ending in a line feed, so savePlayerSettings can simply join
// them.
std::string saveFailure(const std::string& where, const std::string& reason) {
    return "ERROR: Cannot save the settings in '" + where + "': " + reason +
           ". They hold until the game ends.\n";
}

// The text `fileName` gets: the player's file edited, else the shipped one. Nothing, with the reason,
// when the player's file is there but cannot be read.
bool startingText(const std::filesystem::path& file, const std::string& fileName, std::string& text,
                  std::string& reason) {
    // Passing `error` lets status report a failure instead of throwing.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    // Checked before `error`: a missing file is not a failure but one the player has never saved,
    // so it starts from the shipped text.
    if (status.type() == std::filesystem::file_type::not_found) {
        // A shipped file that cannot be found or read leaves only the changes to write.
        const std::string shipped = findAssetFile(kShippedFolder + fileName);
        if (shipped.empty() ||
            BoundedFile::read(shipped, kMaxSettingsFileBytes, text) != BoundedFile::Result::Read)
            text.clear();
        return true;
    }
    if (error) {
        reason = error.message();
        return false;
    }
    // A folder or device with this name is never replaced by a settings file.
    if (!std::filesystem::is_regular_file(status)) {
        reason = "it is not a file";
        return false;
    }
    // The player's file is read under the same size bound; a file over the bound is refused and so
    // never replaced.
    switch (BoundedFile::read(file, kMaxSettingsFileBytes, text)) {
    case BoundedFile::Result::Read:
        return true;
    case BoundedFile::Result::TooLarge:
        reason = "the file there is larger than " + BoundedFile::sizeText(kMaxSettingsFileBytes);
        return false;
    case BoundedFile::Result::Unreadable:
        break;
    }
    // Unreadable breaks out of the switch to here, and the function returns false for it.
    reason = "the file there cannot be read";
    return false;
}

} // namespace

// Copies only the fields the options screen edits; the rest of StartupSettings stays out.
PlayerOptions PlayerOptions::fromStartup(const StartupSettings& settings) {
    PlayerOptions options;
    options.audio = settings.audio;
    options.controls = settings.controls;
    options.hud = settings.hud;
    options.fullscreen = settings.fullscreen;
    options.fullscreenWidth = settings.fullscreenWidth;
    options.fullscreenHeight = settings.fullscreenHeight;
    return options;
}

// PlayerCopy::Ignored reads each file from assets/settings alone, so a player's saved values never
// count as defaults; each reader reports bad values to `log`.
PlayerOptions PlayerOptions::shipped(std::ostream& log) {
    PlayerOptions options;
    const LoadedSettings audio = loadSettings(kShippedFolder + "audio.ini", PlayerCopy::Ignored);
    options.audio = AudioSettings::read(audio.reader, audio.path, log);
    const LoadedSettings controls = loadSettings(kShippedFolder + "controls.ini", PlayerCopy::Ignored);
    options.controls = ControlsSettings::read(controls.reader, controls.path, log);
    const LoadedSettings hud = loadSettings(kShippedFolder + "hud.ini", PlayerCopy::Ignored);
    options.hud = HudSettings::read(hud.reader, hud.path, log);
    const LoadedSettings window = loadSettings(kShippedFolder + "window.ini", PlayerCopy::Ignored);
    const WindowSettings windowSettings = WindowSettings::read(window.reader, window.path, log);
    options.fullscreen = windowSettings.fullscreen;
    options.fullscreenWidth = windowSettings.fullscreenWidth;
    options.fullscreenHeight = windowSettings.fullscreenHeight;
    return options;
}

// Every comparison is exact: a float moved by any amount is written, and one moved back to its old
// value is not.
std::vector<SettingsFileChanges> changedSettings(const PlayerOptions& before, const PlayerOptions& after) {
    std::vector<SettingsFileChanges> files;

    FileChanges audio("audio.ini", "audio");
    audio.set("volume", before.audio.volume != after.audio.volume, floatText(after.audio.volume));
    audio.addTo(files);

    const ControlsSettings& was = before.controls;
    const ControlsSettings& is = after.controls;
    FileChanges controls("controls.ini", "controls");
    controls.set("mouse_sensitivity", was.mouseSensitivity != is.mouseSensitivity,
                 floatText(is.mouseSensitivity));
    controls.set("invert_y", was.invertY != is.invertY, booleanText(is.invertY));
    controls.set("gamepad_look_speed", was.gamepadLookSpeed != is.gamepadLookSpeed,
                 floatText(is.gamepadLookSpeed));
    // One key per action, named by actionNames in Action order and spelled by keyName.
    for (int action = 0; action < ControlsSettings::ActionCount; ++action)
        controls.set(ControlsSettings::actionNames[action], was.keys[action] != is.keys[action],
                     keyName(is.keys[action]));
    controls.addTo(files);

    FileChanges hud("hud.ini", "hud");
    hud.set("text_scale", before.hud.textScale != after.hud.textScale, floatText(after.hud.textScale));
    hud.set("clock", before.hud.clock != after.hud.clock, booleanText(after.hud.clock));
    hud.set("hints", before.hud.hints != after.hud.hints, booleanText(after.hud.hints));
    hud.set("captions", before.hud.captions != after.hud.captions, booleanText(after.hud.captions));
    hud.set("show_fps", before.hud.showFps != after.hud.showFps, booleanText(after.hud.showFps));
    hud.set("ghost", before.hud.ghost != after.hud.ghost, booleanText(after.hud.ghost));
    hud.addTo(files);

    FileChanges window("window.ini", "window");
    window.set("fullscreen", before.fullscreen != after.fullscreen, booleanText(after.fullscreen));
    // The reader takes the size as a pair: written together, so neither half can be left behind.
    const bool sizeChanged =
        before.fullscreenWidth != after.fullscreenWidth || before.fullscreenHeight != after.fullscreenHeight;
    // Both halves are written whenever either one changed: going from 1920 x 1080 to 1920 x 1200
    // writes the unchanged width too.
    window.set("fullscreen_width", sizeChanged, std::to_string(after.fullscreenWidth));
    window.set("fullscreen_height", sizeChanged, std::to_string(after.fullscreenHeight));
    window.addTo(files);
    return files;
}

// A file with an empty change list is skipped before any check, so it neither creates the folder
// nor adds a failure line.
std::string savePlayerSettings(const std::filesystem::path& folder,
                               const std::vector<SettingsFileChanges>& files) {
    std::string failures;
    // The folder is created at most once per call, and only when some file is about to be written.
    bool folderMade = false;
    std::string folderProblem;
    for (const SettingsFileChanges& file : files) {
        if (file.changes.empty())
            continue;
        const std::string& name = file.fileName;
        // With no folder, every file gets its own line, naming just the file.
        if (folder.empty()) {
            failures += saveFailure(name, "there is no folder for the player's settings (HOME is not set)");
            continue;
        }
        const std::filesystem::path path = folder / name;
        // Only plain names of the shipped files: a name may never lead out of the folder.
        if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
            failures += saveFailure(path.string(), "not a settings file's name");
            continue;
        }
        // The result is kept: a failed creation gives every later file the same reason without a
        // second attempt.
        if (!folderMade) {
            folderProblem = createPrivateFolder(folder);
            folderMade = true;
        }
        if (!folderProblem.empty()) {
            failures += saveFailure(path.string(), folderProblem);
            continue;
        }
        std::string text;
        std::string reason;
        // A player's file that exists but cannot be read is left untouched, since replacing it
        // would lose the settings it holds besides these changes.
        if (!startingText(path, name, text, reason)) {
            failures += saveFailure(path.string(), reason);
            continue;
        }
        // Only the changed keys are edited; the rest of the text stays as it was.
        const std::string edited = applySettingsChanges(text, file.changes);
        // An empty reason means the file was replaced.
        reason = replaceFileAtomically(path, edited);
        if (!reason.empty())
            failures += saveFailure(path.string(), reason);
    }
    // "" when every file with changes was saved.
    return failures;
}
