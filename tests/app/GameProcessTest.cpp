// The game as a player runs it: the real executable, real settings files, a real X server.

#include "game/VideoFrameClock.h"
#include "render/VideoTexture.h"

#include "../support/GameProcess.h"
#include "../support/GameWindow.h"
#include "../support/PpmImage.h"
#include "../support/PrivateDisplay.h"
#include "../support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

const std::filesystem::path kGame = VEXA_GAME_EXE;

// A throw-away project: CMakeLists.txt at its root, a copy of the game three levels below it and the
// real content (shaders, textures, models, video) linked in, but no settings files: the game's asset
// search sees only the settings a test puts there.
struct ScratchProject {
    TempDir dir;
    std::filesystem::path root = dir.path() / "project";
    std::filesystem::path bin = root / "build" / "bin" / "vexa";
    ScratchProject() {
        std::filesystem::create_directories(bin);
        std::filesystem::create_directories(root / "assets");
        dir.write("project/CMakeLists.txt", "project(scratch)\n");
        std::filesystem::copy_file(kGame, bin / "vexa");
        const std::filesystem::path realAssets = std::filesystem::path(VEXA_SOURCE_DIR) / "assets";
        for (const char* folder : {"shaders", "textures", "objects", "videos"})
            std::filesystem::create_directory_symlink(realAssets / folder, root / "assets" / folder);
    }
    GameRun run(const std::vector<std::string>& args) const { return runGame(bin / "vexa", bin, args); }
    // The last headless run's frame, under the default screenshot name.
    PpmImage shot() const { return PpmImage::read(bin / "screenshot.ppm"); }
};


// Positions of `lines` in `output`, each searched after the previous one; fails on the first missing.
void expectInOrder(const std::string& output, const std::vector<std::string>& lines) {
    std::size_t from = 0;
    for (const std::string& line : lines) {
        const std::size_t at = output.find(line + "\n", from);
        ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line << "\n--- output:\n"
                                         << output;
        from = at + line.size();
    }
}

// The frames the game will find: frame_0001.png, frame_0002.png, ... up to the first gap.
int committedVideoFrames() {
    const std::string folder = std::string(VEXA_SOURCE_DIR) + "/assets/videos/frames";
    int count = 0;
    while (std::filesystem::exists(videoFramePath(folder, count + 1)))
        ++count;
    return count;
}

std::size_t countOf(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

} // namespace

TEST(GameProcess, HeadlessRunPrintsStartUpAndWritesTheFrame) {
    const TempDir dir; // the run works there and saves its frame there
    const auto shot = dir.path() / "headless-startup.ppm";
    const GameRun run = runGame(kGame, dir.path(), {"--run_headless", "--filename", "headless-startup"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    expectInOrder(run.output,
                  {":::::: WELCOME TO VEXA 2025 ::::::", "GLFW was initialized.", "GLEW was initialized.",
                   "Framework was initialized.", "Read shader: assets/shaders/player.vert",
                   "Read shader: assets/shaders/player.frag", "Lightmap successfully loaded",
                   "Textures successfully loaded", "Models succesfully loaded",
                   "Loaded " + std::to_string(committedVideoFrames()) + " video frames.",
                   "Videotexture successfully loaded"});
    EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("OpenGL Error"), std::string::npos) << run.output;

    const PpmImage image = PpmImage::read(shot);
    ASSERT_TRUE(image.valid());
    EXPECT_EQ(image.width, 1280);
    EXPECT_EQ(image.height, 768);
    // The maze closes the view on every side: not one pixel of the pink clear colour shows through.
    std::size_t clearPixels = 0;
    for (std::size_t i = 0; i < image.rgb.size(); i += 3)
        clearPixels += image.rgb[i] == 255 && image.rgb[i + 1] == 204 && image.rgb[i + 2] == 255;
    EXPECT_EQ(clearPixels, 0u);
}

TEST(GameProcess, MissingSettingsFilesGiveDefaults) {
    ScratchProject project; // no assets at all
    const GameRun run = project.run({"--run_headless"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(countOf(run.output, "ERROR: Failed to load '"), 4u) << run.output;
    expectInOrder(
        run.output,
        {
            ":::::: WELCOME TO VEXA 2025 ::::::",
            "ERROR: Failed to load 'assets/settings/window.ini'. Using default values instead.",
            "ERROR: Failed to load 'assets/settings/camera_front.ini'. Using default values instead.",
            "ERROR: Failed to load 'assets/settings/renderer_standard.ini'. Using default values "
            "instead.",
            "ERROR: Failed to load 'assets/settings/controls.ini'. Using default values instead.",
            "GLFW was initialized.",
        });
    const PpmImage image = PpmImage::read(project.bin / "screenshot.ppm"); // the default name
    ASSERT_TRUE(image.valid());
    EXPECT_EQ(image.width, 1280);
    EXPECT_EQ(image.height, 768);
}

// A frame of the video that cannot be decoded is named, and the video is not called loaded: the game
// plays on with the frames before it.
TEST(GameProcess, ABrokenVideoFrameIsNamedAndTheVideoIsNotCalledLoaded) {
    ScratchProject project;
    std::filesystem::remove(project.root / "assets" / "videos");
    const std::filesystem::path frames = project.root / "assets" / "videos" / "frames";
    std::filesystem::create_directories(frames);
    const std::string committed = std::string(VEXA_SOURCE_DIR) + "/assets/videos/frames";
    for (int number : {1, 2})
        std::filesystem::create_symlink(videoFramePath(committed, number),
                                        videoFramePath(frames.string(), number));
    project.dir.write(
        std::filesystem::relative(videoFramePath(frames.string(), 3), project.dir.path()),
        "not a picture");
    const GameRun run = project.run({"--run_headless"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string named =
        "frame_0003.png'. The video keeps the 2 frames before it.\nLoaded 2 video frames.\n";
    const std::size_t at = run.output.find(named);
    ASSERT_NE(at, std::string::npos) << run.output;
    EXPECT_EQ(run.output.rfind("\nERROR: Failed to decode video frame '", at), run.output.rfind('\n', at - 1))
        << "one line names the frame";
    EXPECT_EQ(run.output.find("Videotexture successfully loaded"), std::string::npos) << run.output;
    EXPECT_TRUE(project.shot().valid());
}

TEST(GameProcess, SettingsFilesAndInitCameraAreRead) {
    ScratchProject project;
    project.dir.write("project/assets/settings/window.ini",
                      "[window]\nwidth = 320\nheight = 200\ntitle = Small\n");
    // Wider, turned towards the hall's north wall and looking down: every value moves the picture.
    const std::string camera = "[camera]\nfov = 90\nyaw = 40\npitch = -30\nnear = 0.2\nfar = 60\n";
    project.dir.write("project/assets/settings/other.ini", camera);
    const GameRun run = project.run({"--init_camera", "assets/settings/other.ini", "--run_headless"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The camera file named on the command line was found; the default one was never looked for.
    EXPECT_EQ(run.output.find("window.ini"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("other.ini"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("camera_front.ini"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ERROR: Failed to load 'assets/settings/renderer_standard.ini'"),
              std::string::npos);
    const PpmImage named = project.shot();
    ASSERT_TRUE(named.valid());
    EXPECT_EQ(named.width, 320);
    EXPECT_EQ(named.height, 200);

    // The same values from the default camera file give the same frame; the defaults a different one.
    project.dir.write("project/assets/settings/camera_front.ini", camera);
    ASSERT_EQ(project.run({"--run_headless"}).exitCode, 0);
    const PpmImage sameCamera = project.shot();
    project.dir.write("project/assets/settings/camera_front.ini", "[camera]\n");
    ASSERT_EQ(project.run({"--run_headless"}).exitCode, 0);
    const PpmImage defaultCamera = project.shot();
    ASSERT_TRUE(sameCamera.valid() && defaultCamera.valid());
    EXPECT_LT(meanDifference(named, sameCamera), 1.0) << "the frame depends on more than the camera";
    EXPECT_GT(meanDifference(named, defaultCamera), 10.0) << "the named camera file did not reach the camera";
}

TEST(GameProcess, AnAssetPlacedTwiceStopsTheGame) {
    ScratchProject project;
    const auto atRoot = project.dir.write("project/assets/settings/window.ini", "[window]\n");
    const auto inBin = project.dir.write("project/build/bin/vexa/assets/settings/window.ini", "[window]\n");
    const GameRun run = project.run({"--run_headless"});
    EXPECT_EQ(run.exitCode, 1);
    expectInOrder(run.output,
                  {"Ambiguous asset file path: 'assets/settings/window.ini'Found this path at multiple "
                   "locations. Don't know which one shall be used. Candidates are:",
                   "  - " + inBin.string(), "  - " + atRoot.string(), "Remove all duplicates to fix this!"});
    EXPECT_EQ(run.output.find("GLFW was initialized."), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(project.bin / "screenshot.ppm"));
}

TEST(GameProcess, NoDisplayIsAFatalStartUpError) {
    const GameRun run = runGame(kGame, std::filesystem::current_path(), {"--run_headless"}, false);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("GLFW error "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ERROR: Failed to init GLFW\n"), std::string::npos) << run.output;
}

TEST(GameProcess, EscapeInARealWindowEndsTheGame) {
    ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0) << "xdotool is part of the set-up";
    // On an X server of its own, like the F11 test below.
    PrivateDisplay display;
    ASSERT_TRUE(display.isReady()) << "no private X server (Xvfb is part of the set-up)";
    GameProcess game = GameProcess::start(kGame, std::filesystem::current_path(), {});
    // Once the frame loop runs (the countdown is printed on every pass, so the key callback is in
    // place and the window is the one that stays), find this game's window, give it the keyboard
    // focus and type Escape through the X server.
    const bool looping = game.waitFor("Time left: ");
    const GameWindow window = looping ? GameWindow::of(game.pid) : GameWindow{};
    if (window.valid())
        EXPECT_TRUE(window.type("key Escape"));
    else
        kill(game.pid, SIGKILL); // never leave a game running behind a failed test
    const GameRun run = game.finish();
    ASSERT_TRUE(looping) << "the frame loop never started\n" << run.output;
    ASSERT_TRUE(window.valid()) << "no game window appeared\n" << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Framework was initialized."), std::string::npos) << run.output;
}

TEST(GameProcess, F11SwitchesToFullScreenAndBack) {
    // On an X server of its own: the window search walks every window on the server and fails when
    // another test's window goes away under it.
    PrivateDisplay display;
    ASSERT_TRUE(display.isReady()) << "no private X server (Xvfb is part of the set-up)";
    GameProcess game = GameProcess::start(kGame, std::filesystem::current_path(), {});
    // The window is looked up once the frame loop runs: on a GPU the game replaces its first window
    // with a multisampled one, and a lookup before that may name the one that is gone.
    const bool looping = game.waitFor("Time left: ");
    const GameWindow window = looping ? GameWindow::of(game.pid) : GameWindow{};
    std::vector<std::pair<int, int>> sizes;
    if (window.valid()) {
        // The window's size as the X server reports it once each F11 has taken effect: looked at after
        // each pass of the frame loop (a frame may take a while on a software renderer) until it is the
        // expected one or the game's patience is over.
        const auto waitForSize = [&](std::pair<int, int> expected) {
            game.catchUp();
            std::pair<int, int> size = window.size();
            const auto deadline =
                std::chrono::steady_clock::now() + std::chrono::duration<double>(GameProcess::kPatience);
            while (size != expected && std::chrono::steady_clock::now() < deadline &&
                   game.waitFor("Time left: "))
                size = window.size();
            sizes.push_back(size);
        };
        EXPECT_TRUE(window.type("key F11"));
        waitForSize({PrivateDisplay::kScreenWidth, PrivateDisplay::kScreenHeight});
        EXPECT_TRUE(window.type("key F11"));
        waitForSize({1280, 768});
        EXPECT_TRUE(window.type("key Escape"));
    } else {
        kill(game.pid, SIGKILL);
    }
    const GameRun run = game.finish();
    ASSERT_TRUE(looping) << "the frame loop never started\n" << run.output;
    ASSERT_TRUE(window.valid()) << "no game window appeared\n" << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Full screen covers the private server's whole screen; windowed is the settings' 1280x768 again.
    const std::vector<std::pair<int, int>> expected = {
        {PrivateDisplay::kScreenWidth, PrivateDisplay::kScreenHeight}, {1280, 768}};
    EXPECT_EQ(sizes, expected) << run.output;
}

TEST(GameProcess, HostileSettingsAndPathsAreReportedAndTheGameGoesOn) {
    struct Case {
        const char* what;
        std::string file; // written below the scratch project's root
        std::string text;
        std::vector<std::string> args; // "@" stands for the scratch project's root folder
        std::string console;           // one line the player reads ("@" as above)
        int width = 1280;              // of the frame the headless run writes
        int height = 768;
    };
    const std::vector<Case> cases = {
        {"negative width",
         "assets/settings/window.ini",
         "[window]\nwidth = -5\nheight = 200\n",
         {},
         "ERROR: Unusable value in 'assets/settings/window.ini': width = -5. Using the default 1280 instead.",
         1280,
         200},
        {"width beyond an int",
         "assets/settings/window.ini",
         "[window]\nwidth = 2147483648\n",
         {},
         "ERROR: Unusable value in 'assets/settings/window.ini': width = 2147483648. Using the default 1280 "
         "instead."},
        {"camera by absolute path, fov 0",
         "cam.ini",
         "[camera]\nfov = 0\n",
         {"--init_camera", "@/cam.ini"},
         "ERROR: Unusable value in '@/cam.ini': fov = 0. Using the default 60 instead."},
        {"far before near",
         "cam.ini",
         "[camera]\nfar = 0.05\n",
         {"--init_camera", "@/cam.ini"},
         "ERROR: Unusable value in '@/cam.ini': far = 0.05. Using the default 100 instead."},
        {"camera by absolute path, missing",
         "unused.ini",
         "",
         {"--init_camera", "@/none.ini"},
         "ERROR: Failed to load '@/none.ini'. Using default values instead."},
        {"renderer by absolute path",
         "r.ini",
         "[renderer]\ndepthtest = true\n",
         {"--init_renderer", "@/r.ini"},
         "ERROR: Failed to load 'assets/settings/camera_front.ini'. Using default values instead."},
        {"width not a number",
         "assets/settings/window.ini",
         "[window]\nwidth = nan\nheight = 200\n",
         {},
         "ERROR: Unusable value in 'assets/settings/window.ini': width = nan. Using the default 1280 "
         "instead.",
         1280,
         200},
        {"refresh rate beyond any display",
         "assets/settings/window.ini",
         "[window]\nrefresh_rate = 1e20\n",
         {},
         "ERROR: Unusable value in 'assets/settings/window.ini': refresh_rate = 1e20. Using the default 60 "
         "instead."},
        {"culling switch not a boolean",
         "r.ini",
         "[renderer]\nbackface_culling = inf\n",
         {"--init_renderer", "@/r.ini"},
         "ERROR: Unusable value in '@/r.ini': backface_culling = inf. Using the default false instead."},
    };
    for (const Case& c : cases) {
        ScratchProject project;
        const auto withRoot = [&](std::string text) {
            for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + 1))
                text.replace(at, 1, project.root.string());
            return text;
        };
        project.dir.write(std::filesystem::path("project") / c.file, c.text);
        std::vector<std::string> args{"--run_headless"};
        for (const std::string& arg : c.args)
            args.push_back(withRoot(arg));
        const GameRun run = project.run(args);
        EXPECT_EQ(run.exitCode, 0) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find(withRoot(c.console) + "\n"), std::string::npos) << c.what << "\n"
                                                                                  << run.output;
        EXPECT_EQ(run.output.find("Ambiguous"), std::string::npos) << c.what << "\n" << run.output;
        const PpmImage image = PpmImage::read(project.bin / "screenshot.ppm");
        ASSERT_TRUE(image.valid()) << c.what << "\n" << run.output;
        EXPECT_EQ(image.width, c.width) << c.what;
        EXPECT_EQ(image.height, c.height) << c.what;
        // A picture of the maze, not a frame of nothing but the clear colour.
        std::size_t clearPixels = 0;
        for (std::size_t i = 0; i < image.rgb.size(); i += 3)
            clearPixels += image.rgb[i] == 255 && image.rgb[i + 1] == 204 && image.rgb[i + 2] == 255;
        EXPECT_EQ(clearPixels, 0u) << c.what;
    }
}

// A headless run is for its screenshot: when it cannot be written the reason is one line and the exit
// code says the run failed. The folder here cannot take a new file even for root, unlike a read-only
// folder (see the next test).
TEST(GameProcess, AScreenshotThatCannotBeWrittenFailsTheRunWithOneLine) {
    TempDir dir;
    std::filesystem::create_symlink("/dev/full", dir.path() / "full.ppm");
    const std::string at = dir.path().string();
    struct Case {
        const char* what;
        std::string filename; // --filename: the file is this + ".ppm"
        std::string line;     // its start, up to the system's reason where that varies
    };
    const std::vector<Case> cases = {
        {"missing folder", at + "/no-such-folder/shot",
         "Unable to create screenshot file '" + at +
             "/no-such-folder/shot.ppm': No such file or directory\n"},
        {"full disk", at + "/full",
         "Unable to write screenshot file '" + at + "/full.ppm': No space left on device\n"},
        {"a folder that takes no new files", "/sys/vexa-screenshot",
         "Unable to create screenshot file '/sys/vexa-screenshot.ppm': "},
    };
    for (const Case& c : cases) {
        const GameRun run =
            runGame(kGame, std::filesystem::current_path(), {"--run_headless", "--filename", c.filename});
        EXPECT_EQ(run.exitCode, 1) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find(c.line), std::string::npos) << c.what << "\n" << run.output;
        EXPECT_EQ(countOf(run.output, "Unable"), 1u) << c.what << "\n" << run.output;
        // The run got as far as its frame: the failure is the screenshot's alone.
        EXPECT_NE(run.output.find("Videotexture successfully loaded\n"), std::string::npos) << c.what;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "no-such-folder"));
}

TEST(GameProcess, AReadOnlyFolderForTheScreenshotFailsTheRun) {
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root, which may write into a read-only folder; the test above covers "
                        "a folder nobody can write to";
    TempDir dir;
    const auto locked = dir.path() / "locked";
    std::filesystem::create_directory(locked);
    std::filesystem::permissions(locked,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const GameRun run = runGame(kGame, std::filesystem::current_path(),
                                {"--run_headless", "--filename", (locked / "shot").string()});
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Unable to create screenshot file '" + (locked / "shot.ppm").string() +
                              "': Permission denied\n"),
              std::string::npos)
        << run.output;
}
