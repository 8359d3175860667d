// Saving what the player set in the options: only what changed, into the player's own files, read back
// by the game's readers exactly; a folder or file that cannot take it gets one line and loses nothing.

#include "app/PlayerOptions.h"

#include "app/WindowSettings.h"
#include "framework/AssetLocator.h"
#include "framework/Settings.h"

#include "../support/FileContents.h"
#include "../support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string failure(const fs::path& where, const std::string& reason) {
    return "ERROR: Cannot save the settings in '" + where.string() + "': " + reason +
           ". They hold until the game ends.\n";
}

std::vector<SettingsFileChanges> quieter() {
    return {{"audio.ini", {{"audio", "volume", "0.3"}}}};
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Reads the player's settings back the way start-up does, through the player's folder.
PlayerOptions readBack(const fs::path& folder) {
    // The player's folder is set only for these loads and reset at the end, so later tests in the
    // same process read the shipped files again; the empty log check means every reader accepted
    // the saved values without complaint.
    setPlayerSettingsFolder(folder);
    std::ostringstream log;
    PlayerOptions options;
    const LoadedSettings audio = loadSettings("assets/settings/audio.ini");
    options.audio = AudioSettings::read(audio.reader, audio.path, log);
    const LoadedSettings controls = loadSettings("assets/settings/controls.ini");
    options.controls = ControlsSettings::read(controls.reader, controls.path, log);
    const LoadedSettings hud = loadSettings("assets/settings/hud.ini");
    options.hud = HudSettings::read(hud.reader, hud.path, log);
    const LoadedSettings window = loadSettings("assets/settings/window.ini");
    // window.ini holds more than the options carry; only the three fullscreen fields are copied
    // into PlayerOptions.
    const WindowSettings windowSettings = WindowSettings::read(window.reader, window.path, log);
    options.fullscreen = windowSettings.fullscreen;
    options.fullscreenWidth = windowSettings.fullscreenWidth;
    options.fullscreenHeight = windowSettings.fullscreenHeight;
    setPlayerSettingsFolder({});
    EXPECT_EQ(log.str(), "");
    return options;
}

// savePlayerSettings's answer when a player without root's rights saves: root ignores file modes, so
// a run as root saves from a child process that has become the unprivileged user "nobody".
std::string saveAsAPlayer(const fs::path& folder, const std::vector<SettingsFileChanges>& files) {
    // Without root the save runs in this process, because file modes already bind the caller.
    if (geteuid() != 0)
        return savePlayerSettings(folder, files);
    // The child's answer has to come back through this pipe, since the string savePlayerSettings
    // returns exists only in the child's memory.
    int fds[2];
    if (pipe(fds) != 0)
        return "no pipe";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // The group is changed before the user, because once the user id is dropped the process
        // has lost the right to change its group. Exit code 3 leaves the pipe empty, so the test
        // sees an empty answer instead of the expected line.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(3);
        const std::string text = savePlayerSettings(folder, files);
        // The write's result is not checked; a short or failed write shows up in the parent as
        // text that does not match.
        const ssize_t ignored = write(fds[1], text.data(), text.size());
        (void)ignored;
        // _exit keeps the forked copy from returning into the test and running its remaining steps
        // and cleanup a second time.
        _exit(0);
    }
    // The parent must close its write end, or read would never see end of file and the loop below
    // would block after the child exits.
    close(fds[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    // Reaps the child so it does not linger; only the text is compared, and the exit status is not
    // inspected.
    waitpid(pid, &status, 0);
    return text;
}

// Lets "nobody" reach `folder` inside the test's own private folder.
void openTheWayTo(const TempDir& dir) {
    // Adds only search permission for others, enough to pass through the private temp folder to
    // vexa without listing it.
    fs::permissions(dir.path(), fs::perms::others_exec, fs::perm_options::add);
}

} // namespace

TEST(PlayerOptions, ChangesAreOnlyWhatDiffersWrittenAsTheReadersReadThem) {
    std::ostringstream log;
    const PlayerOptions shipped = PlayerOptions::shipped(log);
    EXPECT_EQ(log.str(), "");
    // Equal options must yield no files at all, so an untouched options screen writes nothing.
    EXPECT_TRUE(changedSettings(shipped, shipped).empty());

    PlayerOptions after = shipped;
    after.audio.volume = 0.3f;
    // Keys are written as names, not numbers: GLFW_KEY_J becomes "J" and GLFW_KEY_UP becomes "UP",
    // as the checks below expect.
    after.controls.keys[ControlsSettings::Jump] = GLFW_KEY_J;
    after.controls.keys[ControlsSettings::Forward] = GLFW_KEY_UP;
    after.controls.invertY = true;
    after.hud.captions = true;
    after.fullscreenHeight = 600; // the other half is written with it
    const std::vector<SettingsFileChanges> files = changedSettings(shipped, after);
    // Files come in the order audio, controls, hud, window. Within controls, invert_y precedes
    // forward and jump even though it was set last. So the order comes from changedSettings, not
    // from the order of the edits.
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[0].fileName, "audio.ini");
    EXPECT_EQ(files[0].changes.size(), 1u);
    EXPECT_EQ(files[0].changes[0].value, "0.3");
    EXPECT_EQ(files[1].fileName, "controls.ini");
    ASSERT_EQ(files[1].changes.size(), 3u);
    EXPECT_EQ(files[1].changes[0].key + "=" + files[1].changes[0].value, "invert_y=true");
    EXPECT_EQ(files[1].changes[1].key + "=" + files[1].changes[1].value, "forward=UP");
    EXPECT_EQ(files[1].changes[2].key + "=" + files[1].changes[2].value, "jump=J");
    EXPECT_EQ(files[2].fileName, "hud.ini");
    ASSERT_EQ(files[2].changes.size(), 1u);
    EXPECT_EQ(files[2].changes[0].key + "=" + files[2].changes[0].value, "captions=true");
    EXPECT_EQ(files[3].fileName, "window.ini");
    ASSERT_EQ(files[3].changes.size(), 2u);
    // Width was never changed, yet it is written with its shipped value 0 next to the changed
    // height, because the two are saved as a pair.
    EXPECT_EQ(files[3].changes[0].key + "=" + files[3].changes[0].value, "fullscreen_width=0");
    EXPECT_EQ(files[3].changes[1].key + "=" + files[3].changes[1].value, "fullscreen_height=600");
}

TEST(PlayerOptions, SavedOptionsReadBackEqualThroughTheGamesReaders) {
    TempDir dir;
    // Two levels that do not exist yet, so the save has to create the folders on its way.
    const fs::path folder = dir.path() / "config" / "vexa";
    std::ostringstream log;
    const PlayerOptions shipped = PlayerOptions::shipped(log);
    PlayerOptions after = shipped;
    // Floats that need many digits, or none, to read back as the same float.
    after.audio.volume = 1.0f / 3.0f;
    after.controls.mouseSensitivity = 0.123456789f;
    after.controls.gamepadLookSpeed = 87.5f;
    after.controls.invertY = !shipped.controls.invertY;
    // Five keys in the order of the ControlsSettings slots, each different from the shipped ones,
    // so every key is written.
    after.controls.keys = {GLFW_KEY_I, GLFW_KEY_K, GLFW_KEY_J, GLFW_KEY_L, GLFW_KEY_LEFT_SHIFT};
    after.hud.textScale = 1.7f;
    after.hud.clock = !shipped.hud.clock;
    after.hud.hints = !shipped.hud.hints;
    after.hud.captions = !shipped.hud.captions;
    after.hud.showFps = !shipped.hud.showFps;
    after.hud.ghost = !shipped.hud.ghost;
    after.fullscreen = true;
    after.fullscreenWidth = 1024;
    after.fullscreenHeight = 768;
    ASSERT_EQ(savePlayerSettings(folder, changedSettings(shipped, after)), "");

    const PlayerOptions read = readBack(folder);
    EXPECT_EQ(read.audio.volume, after.audio.volume);
    EXPECT_EQ(read.controls.mouseSensitivity, after.controls.mouseSensitivity);
    EXPECT_EQ(read.controls.gamepadLookSpeed, after.controls.gamepadLookSpeed);
    EXPECT_EQ(read.controls.invertY, after.controls.invertY);
    EXPECT_EQ(read.controls.keys, after.controls.keys);
    EXPECT_EQ(read.hud.textScale, after.hud.textScale);
    EXPECT_EQ(read.hud.clock, after.hud.clock);
    EXPECT_EQ(read.hud.hints, after.hud.hints);
    EXPECT_EQ(read.hud.captions, after.hud.captions);
    EXPECT_EQ(read.hud.showFps, after.hud.showFps);
    EXPECT_EQ(read.hud.ghost, after.hud.ghost);
    EXPECT_EQ(read.fullscreen, after.fullscreen);
    EXPECT_EQ(read.fullscreenWidth, after.fullscreenWidth);
    EXPECT_EQ(read.fullscreenHeight, after.fullscreenHeight);

    // A player's window.ini replaces the shipped one whole: its title must come along, not fall back
    // to the built-in one.
    setPlayerSettingsFolder(folder);
    const LoadedSettings window = loadSettings("assets/settings/window.ini");
    setPlayerSettingsFolder({});
    // The title was never an option, so it can only be there if the saved file started from the
    // shipped window.ini.
    EXPECT_EQ(window.reader.Get("window", "title", ""), "VEXA");
    EXPECT_EQ(namesIn(folder),
              (std::vector<std::string>{"audio.ini", "controls.ini", "hud.ini", "window.ini"}));
    struct stat info {};
    stat(folder.c_str(), &info);
    // The created folder is private to its owner, mode 0700.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(PlayerOptions, SavingKeepsThePlayersOwnFileAndTouchesNothingElse) {
    TempDir dir;
    const fs::path folder = dir.path() / "vexa";
    const std::string mine =
        "; my quiet setup\n[audio]\nvolume = 0.5 ; at night\nreverb = on\n\n[mine]\nx = 1\n";
    // The player's file has a comment line, an inline comment, an extra key and a foreign section;
    // the save must keep every one of them.
    const fs::path audio = dir.write("vexa/audio.ini", mine);
    const fs::path hud = dir.write("vexa/hud.ini", "[hud]\nclock = false\n");
    struct stat hudBefore {};
    stat(hud.c_str(), &hudBefore);

    ASSERT_EQ(savePlayerSettings(folder, quieter()), "");
    // Only the value changes: " ; at night" and everything else stay byte for byte, so the file is
    // edited rather than regenerated.
    EXPECT_EQ(readTextFile(audio),
              "; my quiet setup\n[audio]\nvolume = 0.3 ; at night\nreverb = on\n\n[mine]\nx = 1\n");
    struct stat hudAfter {};
    stat(hud.c_str(), &hudAfter);
    // The same inode and modification time prove that hud.ini was neither rewritten nor replaced
    // when nothing in it changed.
    EXPECT_EQ(hudAfter.st_ino, hudBefore.st_ino);
    EXPECT_EQ(hudAfter.st_mtim.tv_sec, hudBefore.st_mtim.tv_sec);
    EXPECT_EQ(hudAfter.st_mtim.tv_nsec, hudBefore.st_mtim.tv_nsec);
    // No temporary or backup files are left behind beside the two settings files.
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"audio.ini", "hud.ini"}));

    // A player without the file gets the shipped one with the change: its comments and other keys.
    fs::remove(audio);
    ASSERT_EQ(savePlayerSettings(folder, quieter()), "");
    const std::string shipped = readTextFile(findAssetFile("assets/settings/audio.ini"));
    ASSERT_NE(shipped.find("volume = 0.8\n"), std::string::npos);
    std::string expected = shipped;
    // 13 is the length of "volume = 0.8\n", so exactly that line is swapped for the new value.
    expected.replace(expected.find("volume = 0.8\n"), 13, "volume = 0.3\n");
    EXPECT_EQ(readTextFile(audio), expected);
    // The shipped asset serves only as a template and is never written to.
    EXPECT_EQ(readTextFile(findAssetFile("assets/settings/audio.ini")), shipped);
}

TEST(PlayerOptions, AFolderOrFileThatCannotTakeTheSettingsGetsOneLineAndLosesNothing) {
    struct Case {
        const char* what;
        std::function<fs::path(const TempDir&)> prepare; // returns the folder to save into
        std::function<std::string(const fs::path& folder)> line;
        bool asAPlayer = false; // file modes at stake: saved without root's rights
    };
    const std::string playerFile = "[audio]\nvolume = 0.5\n";
    const std::vector<Case> cases = {
        {"a read-only folder",
         [&](const TempDir& dir) {
             openTheWayTo(dir);
             chmod(dir.write("vexa/audio.ini", playerFile).c_str(), 0644);
             // Both the file and the folder leave "nobody" without write rights, so the save run
             // as a player gets Permission denied.
             chmod((dir.path() / "vexa").c_str(), 0555);
             return dir.path() / "vexa";
         },
         [](const fs::path& folder) { return failure(folder / "audio.ini", "Permission denied"); }, true},
        {"a player's file that cannot be read is not replaced",
         [&](const TempDir& dir) {
             openTheWayTo(dir);
             // The folder is wide open and the file could be overwritten, but it cannot be read.
             // The save refuses, because replacing the file would lose the player's contents.
             chmod(dir.write("vexa/audio.ini", playerFile).c_str(), 0222);
             chmod((dir.path() / "vexa").c_str(), 0777);
             return dir.path() / "vexa";
         },
         [](const fs::path& folder) {
             return failure(folder / "audio.ini", "the file there cannot be read");
         },
         true},
        {"a player's file too large to be a settings file is not replaced",
         [&](const TempDir& dir) {
             // The file is larger than kMaxSettingsFileBytes by exactly the length of playerFile,
             // so it is just over the limit.
             dir.write("vexa/audio.ini", playerFile + std::string(kMaxSettingsFileBytes, ';'));
             return dir.path() / "vexa";
         },
         [](const fs::path& folder) {
             return failure(folder / "audio.ini", "the file there is larger than 1 MB");
         }},
        {"a folder under a plain file",
         [](const TempDir& dir) { return dir.write("config", "not a folder") / "vexa"; },
         [](const fs::path& folder) {
             return failure(folder / "audio.ini",
                            "cannot create the folder " + folder.string() + ": Not a directory");
         }},
        {"a folder that is a loop of links",
         [](const TempDir& dir) {
             // vexa is a link to itself, so it never resolves; the save reports it as not a folder
             // instead of following it.
             fs::create_symlink(dir.path() / "vexa", dir.path() / "vexa");
             return dir.path() / "vexa";
         },
         [](const fs::path& folder) {
             return failure(folder / "audio.ini", folder.string() + " is not a folder");
         }},
        {"a folder in the file's place",
         [](const TempDir& dir) {
             // A directory sits where audio.ini should be, so there is no file to edit and nothing
             // may be put in its place.
             fs::create_directories(dir.path() / "vexa" / "audio.ini");
             return dir.path() / "vexa";
         },
         [](const fs::path& folder) { return failure(folder / "audio.ini", "it is not a file"); }},
        {"no folder at all (no HOME)", [](const TempDir&) { return fs::path(); },
         [](const fs::path&) {
             return failure("audio.ini", "there is no folder for the player's settings (HOME is not set)");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path folder = c.prepare(dir);
        const fs::path file = folder / "audio.ini";
        std::error_code error;
        // The error_code overload makes a missing or unresolvable path count as no file instead of
        // throwing. The contents are captured first so the checks can prove nothing was lost.
        const bool hadFile = fs::is_regular_file(file, error);
        const std::string text = hadFile ? readTextFile(file) : "";
        const std::vector<std::string> before = namesIn(folder);
        EXPECT_EQ(c.asAPlayer ? saveAsAPlayer(folder, quieter()) : savePlayerSettings(folder, quieter()),
                  c.line(folder));
        if (!folder.empty()) {
            // Owner rights are restored first so that a read-only folder can still be listed for
            // the comparison.
            chmod(folder.c_str(), 0700);
            EXPECT_EQ(namesIn(folder), before);
        }
        if (hadFile) {
            // A write-only file is made readable again so its contents can be compared with what
            // it held before.
            chmod(file.c_str(), 0600);
            EXPECT_EQ(readTextFile(file), text);
        }
    }
}
