// What a player hears: the game in its window with OpenAL Soft writing its output to a WAV file
// instead of a device, real keys, clicks and mouse moves through the X server, and the capture
// measured per ear (RMS over stretches of it). The capture's size while the game runs tells where in
// it "now" is: OpenAL Soft's wave writer keeps pace with the clock.

#include "../support/FileContents.h"
#include "../support/GameProcess.h"
#include "../support/LiveGame.h"
#include "../support/TempDir.h"

#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr double kPatience = GameProcess::kPatience;
constexpr int kRate = 44100; // the capture's, fixed in its configuration

double since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The two ears of a capture.
struct Recording {
    std::vector<float> left, right;
    double seconds() const { return static_cast<double>(left.size()) / kRate; }

    // Root mean square of one ear from `from` to `to` seconds.
    static double rms(const std::vector<float>& ear, double from, double to) {
        const std::size_t a = static_cast<std::size_t>(std::max(from, 0.0) * kRate);
        const std::size_t b = std::min(ear.size(), static_cast<std::size_t>(std::max(to, 0.0) * kRate));
        double sum = 0.0;
        for (std::size_t i = a; i < b; ++i)
            sum += static_cast<double>(ear[i]) * ear[i];
        return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
    }
    double rms(double from, double to) const {
        return std::hypot(rms(left, from, to), rms(right, from, to)) / std::sqrt(2.0);
    }
    // Both ears' RMS over consecutive 20 ms windows from `from` to `to` seconds.
    std::vector<double> windows(double from, double to) const {
        std::vector<double> out;
        for (double t = from; t + 0.02 <= to; t += 0.02)
            out.push_back(rms(t, t + 0.02));
        return out;
    }
    // Sounds that stand out: windows louder than `threshold` right after one that is not.
    std::size_t onsets(double from, double to, double threshold) const {
        std::size_t count = 0;
        bool loud = true; // a stretch that starts loud did not start there
        for (double level : windows(from, to)) {
            count += !loud && level > threshold;
            loud = level > threshold;
        }
        return count;
    }
    // The power of one frequency (Goertzel) in the left ear over [from, from + length).
    double tonePower(double hz, double from, double length) const {
        const std::size_t a = static_cast<std::size_t>(from * kRate);
        const std::size_t n = static_cast<std::size_t>(length * kRate);
        const double coefficient = 2.0 * std::cos(2.0 * M_PI * hz / kRate);
        double s1 = 0.0, s2 = 0.0;
        for (std::size_t i = a; i < a + n && i < left.size(); ++i) {
            const double s = left[i] + coefficient * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    }
};

// OpenAL Soft's wave writer as the sound device of every game this test starts: a configuration
// named by ALSOFT_CONF while the object lives. `broken`: the file lies in a folder that does not
// exist, so that no device can be opened.
class SoundCapture {
  public:
    explicit SoundCapture(bool broken = false)
        : file(broken ? dir.path() / "missing" / "capture.wav" : dir.path() / "capture.wav") {
        const fs::path config =
            dir.write("alsoft.conf", "drivers = wave\nfrequency = " + std::to_string(kRate) +
                                         "\nchannels = stereo\nsample-type = float32\n"
                                         "hrtf = false\n[wave]\nfile = " +
                                         file.string() + "\n");
        setenv("ALSOFT_CONF", config.c_str(), 1);
    }
    ~SoundCapture() { unsetenv("ALSOFT_CONF"); }
    SoundCapture(const SoundCapture&) = delete;
    SoundCapture& operator=(const SoundCapture&) = delete;

    bool exists() const { return fs::exists(file); }

    // Seconds written so far: where in the capture the game is now.
    double now() const {
        std::error_code ec;
        const auto bytes = fs::file_size(file, ec);
        return ec ? 0.0 : static_cast<double>(bytes) / (kRate * 2 * sizeof(float));
    }

    // Waits until the capture holds `at` seconds; false when it did not within the game's patience (a
    // device that went quiet, a game that hangs). The stretches the tests measure are of the capture's
    // own time, the mixer's, which the game's sounds follow.
    bool waitUntil(double at) const {
        const int watch = inotify_init1(IN_CLOEXEC);
        if (watch < 0)
            return false;
        const bool watching = inotify_add_watch(watch, file.c_str(), IN_MODIFY) >= 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPatience);
        while (watching && now() < at && std::chrono::steady_clock::now() < deadline) {
            // Woken by each write of the capture; the time limit only guards against a missed one.
            pollfd written{watch, POLLIN, 0};
            if (poll(&written, 1, 100) > 0) {
                char events[4096];
                if (::read(watch, events, sizeof(events)) < 0)
                    break;
            }
        }
        close(watch);
        return now() >= at;
    }

    Recording read() const {
        Recording recording;
        SF_INFO info{};
        SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
        if (!sound || info.channels != 2 || info.samplerate != kRate) {
            if (sound)
                sf_close(sound);
            return recording;
        }
        std::vector<float> frames(static_cast<std::size_t>(info.frames) * 2);
        const sf_count_t got = sf_readf_float(sound, frames.data(), info.frames);
        sf_close(sound);
        for (sf_count_t i = 0; i < got; ++i) {
            recording.left.push_back(frames[static_cast<std::size_t>(2 * i)]);
            recording.right.push_back(frames[static_cast<std::size_t>(2 * i + 1)]);
        }
        return recording;
    }

  private:
    TempDir dir;
    fs::path file;
};

std::size_t countOf(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

#define ASSERT_LIVE(game)                                                                                    \
    ASSERT_TRUE(game.hasDisplay()) << "no private X server (Xvfb is part of the set-up)";                    \
    ASSERT_TRUE(game.hasWindow()) << game.quit().output;                                                     \
    ASSERT_TRUE(game.waitFor("Time left: ", kPatience)) << game.quit().output

// Lets the game play on until the capture holds `until` seconds; fails the test when it does not.
#define ASSERT_HEARD_UNTIL(capture, game, until)                                                             \
    do {                                                                                                     \
        const double heardUntil = (until);                                                                   \
        ASSERT_TRUE(capture.waitUntil(heardUntil))                                                           \
            << "the capture stopped at " << capture.now() << " s, short of " << heardUntil << " s\n"         \
            << game.quit().output;                                                                           \
    } while (false)

// Lets the game play on for `seconds` more of the capture.
#define ASSERT_HEARD_FOR(capture, game, seconds) ASSERT_HEARD_UNTIL(capture, game, capture.now() + (seconds))

} // namespace

TEST(Sound, TheCaptureIsAsLongAsTheRunAndNotSilent) {
    SoundCapture capture;
    const auto started = std::chrono::steady_clock::now();
    LiveGame game({"--key-spawn", "0"}, {});
    ASSERT_LIVE(game);
    const double firstPass = since(started);
    ASSERT_HEARD_FOR(capture, game, 3.0);
    const double quitting = since(started);
    const GameRun run = game.quit();
    const double ended = since(started);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("Sound is off"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("sound"), std::string::npos) << "a sound failed to load\n" << run.output;

    const Recording heard = capture.read();
    // From the device's opening before the first pass to its closing after the last.
    EXPECT_GE(heard.seconds(), quitting - firstPass - 0.2) << "the capture stops before the game did";
    EXPECT_LE(heard.seconds(), ended + 0.2) << "the capture is longer than the whole process lived";
    // The start hall: the drone, the TV eight metres away.
    for (const auto* ear : {&heard.left, &heard.right}) {
        EXPECT_GT(Recording::rms(*ear, 0.5, heard.seconds()), 0.004) << "silent";
        float peak = 0.0f;
        for (float s : *ear)
            peak = std::max(peak, std::fabs(s));
        EXPECT_LT(peak, 0.9f) << "too close to clipping";
    }
}

TEST(Sound, WalkingToAndFroAddsFootstepsAndStandingStillDoesNot) {
    // A corridor far from every pool, the TV and the fountain, looking along it (north, +z).
    SoundCapture capture;
    LiveGame game({"--start", "8.9,0.75,1.5", "--key-spawn", "0"},
                  {"--init_camera", "tests/data/cameras/north.ini"});
    ASSERT_LIVE(game);
    ASSERT_HEARD_FOR(capture, game, 1.0); // the first passes: start-up, settling on the floor
    const double standingFrom = capture.now();
    ASSERT_HEARD_UNTIL(capture, game, standingFrom + 2.5);
    const double walkingFrom = capture.now();
    for (int dash = 0; dash < 4; ++dash) {
        // A quarter of a second forward, a tenth standing, a quarter back, a tenth standing.
        for (const char* key : {"w", "s"}) {
            ASSERT_TRUE(game.type(std::string("keydown ") + key));
            ASSERT_HEARD_FOR(capture, game, 0.25);
            ASSERT_TRUE(game.type(std::string("keyup ") + key));
            ASSERT_HEARD_FOR(capture, game, 0.1);
        }
    }
    const double walkingTo = capture.now();
    ASSERT_HEARD_UNTIL(capture, game, walkingTo + 0.5); // the last footstep dies away
    const double standingAgainFrom = capture.now();
    ASSERT_HEARD_UNTIL(capture, game, standingAgainFrom + 2.5);
    const double standingAgainTo = capture.now();
    const GameRun run = game.quit();
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const Recording heard = capture.read();
    ASSERT_GT(heard.seconds(), standingAgainTo) << run.output;
    // Footsteps are short knocks over the steady scene: count what stands out above the loudest moment
    // of standing still (a bubble, the drone's swell) by a third, and twice the scene's usual level.
    std::vector<double> idle = heard.windows(standingFrom, walkingFrom);
    ASSERT_FALSE(idle.empty());
    std::sort(idle.begin(), idle.end());
    const double scene = idle[idle.size() / 2];
    ASSERT_GT(scene, 0.001) << "the idle scene is silent";
    const double threshold = std::max(1.3 * idle.back(), 2.0 * scene);
    EXPECT_EQ(heard.onsets(standingFrom, walkingFrom, threshold), 0u) << "standing";
    // Eight dashes, each at least a footstep's worth of ground at the game's speed.
    EXPECT_GE(heard.onsets(walkingFrom, walkingTo + 0.3, threshold), 6u) << "walking";
    EXPECT_EQ(heard.onsets(standingAgainFrom, standingAgainTo, threshold), 0u) << "standing again";
    EXPECT_LT(
        std::fabs(heard.rms(standingAgainFrom, standingAgainTo) / heard.rms(standingFrom, walkingFrom) - 1.0),
        0.3)
        << "standing still sounds the same before and after";
}

TEST(Sound, TurningRoundBesideALavaPitSwapsTheLouderEar) {
    // In the inner column 1 m north of its pit, looking east: the pit is on the left.
    SoundCapture capture;
    LiveGame game({"--start", "-1,0.75,-4.5", "--key-spawn", "0"},
                  {"--init_camera", "tests/data/cameras/east_down10.ini"});
    ASSERT_LIVE(game);
    ASSERT_HEARD_FOR(capture, game, 1.0);
    const double facingEastFrom = capture.now();
    ASSERT_HEARD_UNTIL(capture, game, facingEastFrom + 2.5);
    const double facingEastTo = capture.now();
    // Half a turn: 1800 pixels of mouse at 0.1 degrees a pixel, in steps the window can take (the game
    // puts the cursor back in the middle every pass). Small steps: on a loaded machine the X server may
    // take a step before the window has put the cursor back after the last, and three steps of 300 px
    // from the middle would run into the screen's edge and lose motion.
    for (int step = 0; step < 12; ++step) {
        ASSERT_TRUE(game.type("mousemove_relative -- 150 0"));
        ASSERT_TRUE(game.waitForPasses(3, kPatience)) << game.quit().output;
    }
    // A step the X server delivered late turns the view a pass or two later still.
    ASSERT_TRUE(game.waitForPasses(10, kPatience)) << game.quit().output;
    ASSERT_HEARD_FOR(capture, game, 0.5);
    const double facingWestFrom = capture.now();
    ASSERT_HEARD_UNTIL(capture, game, facingWestFrom + 2.5);
    const double facingWestTo = capture.now();
    const GameRun run = game.quit();
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const Recording heard = capture.read();
    ASSERT_GT(heard.seconds(), facingWestTo) << run.output;
    const double eastLeft = Recording::rms(heard.left, facingEastFrom, facingEastTo);
    const double eastRight = Recording::rms(heard.right, facingEastFrom, facingEastTo);
    const double westLeft = Recording::rms(heard.left, facingWestFrom, facingWestTo);
    const double westRight = Recording::rms(heard.right, facingWestFrom, facingWestTo);
    EXPECT_GT(eastLeft, 1.3 * eastRight) << "facing east: left " << eastLeft << ", right " << eastRight;
    EXPECT_GT(westRight, 1.3 * westLeft) << "facing west: left " << westLeft << ", right " << westRight;
}

TEST(Sound, ClickingTheKeyRingsTheChimeWithinAFewFrames) {
    // 3.7 m from the first key spot, looking east and down at it: a click in the middle picks it up.
    SoundCapture capture;
    LiveGame game({"--start", "-18,0.75,-14.5", "--key-spawn", "0"},
                  {"--init_camera", "tests/data/cameras/east_down25.ini"});
    ASSERT_LIVE(game);
    ASSERT_HEARD_FOR(capture, game, 2.0);
    const double clicked = capture.now();
    ASSERT_TRUE(game.type("click 1"));
    ASSERT_TRUE(game.waitFor("KEY COLLECTED!", kPatience)) << game.quit().output;
    ASSERT_HEARD_FOR(capture, game, 1.5);
    const GameRun run = game.quit();
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const Recording heard = capture.read();
    ASSERT_GT(heard.seconds(), clicked + 1.0) << run.output;
    // The chime's first note, E6, in windows of 10 ms: before the click only the lava pool beside the
    // player, after it the bell.
    const double kChime = 1318.5;
    const double kWindow = 0.01;
    double before = 0.0;
    for (double t = clicked - 1.5; t < clicked - kWindow; t += kWindow)
        before = std::max(before, heard.tonePower(kChime, t, kWindow));
    double onset = -1.0;
    for (double t = clicked - kWindow; t < heard.seconds() - kWindow && onset < 0.0; t += kWindow)
        if (heard.tonePower(kChime, t, kWindow) > 20.0 * before + 1e-3)
            onset = t;
    ASSERT_GE(onset, 0.0) << "no chime after the click";
    // A frame of this run on average, from the passes it made (each rewrites the countdown).
    const double frame =
        heard.seconds() / static_cast<double>(std::max<std::size_t>(countOf(run.output, "Time left: "), 1));
    EXPECT_LE(onset - clicked, 4.0 * frame + 0.1)
        << "the chime came " << onset - clicked << " s after the click; a frame takes " << frame << " s";
}

TEST(Sound, WithoutADeviceTheGamePlaysOnWithOneLine) {
    SoundCapture capture(true);
    LiveGame game({"--key-spawn", "0"}, {});
    ASSERT_LIVE(game);
    ASSERT_TRUE(game.waitForPasses(3, kPatience)) << game.quit().output;
    const GameRun run = game.quit();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(countOf(run.output, "Sound is off: no audio device ("), 1u) << run.output;
    EXPECT_EQ(countOf(run.output, "ound"), 1u) << "one line about sound\n" << run.output;
    // The libraries' own complaints stay off the console.
    EXPECT_EQ(run.output.find("AL lib"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("ALSA"), std::string::npos) << run.output;
    EXPECT_FALSE(capture.exists());
}

namespace {

// A throw-away project around a copy of the state probe: the real shaders, textures, models, video and
// settings linked in, and a sounds folder of the test's making.
struct ScratchProject {
    TempDir dir;
    fs::path root = dir.path() / "project";
    fs::path probe = root / "build" / "bin" / "vexa_state_probe" / "vexa_state_probe";
    fs::path sounds = root / "assets" / "sounds";
    fs::path realAssets = fs::path(VEXA_SOURCE_DIR) / "assets";
    explicit ScratchProject(bool linkSettings) {
        fs::create_directories(probe.parent_path());
        fs::create_directories(sounds);
        dir.write("project/CMakeLists.txt", "project(scratch)\n");
        fs::copy_file(VEXA_STATE_PROBE_EXE, probe);
        for (const char* folder : {"shaders", "textures", "objects", "videos"})
            fs::create_directory_symlink(realAssets / folder, root / "assets" / folder);
        if (linkSettings)
            fs::create_directory_symlink(realAssets / "settings", root / "assets" / "settings");
        for (const auto& entry : fs::directory_iterator(realAssets / "sounds"))
            fs::create_symlink(entry.path(), sounds / entry.path().filename());
    }
    // Replaces one sound with `bytes`.
    void replaceSound(const std::string& name, const std::string& bytes) const {
        fs::remove(sounds / name);
        dir.write(fs::path("project/assets/sounds") / name, bytes);
    }
    // Replaces one sound with a second of a 220 Hz tone in every channel, as libsndfile writes it in
    // `format`. The game tells the format by the bytes, not by the name.
    void replaceSoundWritten(const std::string& name, int format, int channels, int rate) const {
        fs::remove(sounds / name);
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = channels;
        info.format = format;
        SNDFILE* file = sf_open((sounds / name).c_str(), SFM_WRITE, &info);
        ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
        std::vector<float> samples;
        for (int frame = 0; frame < rate; ++frame)
            samples.insert(samples.end(), static_cast<std::size_t>(channels),
                           0.3f * static_cast<float>(std::sin(2.0 * M_PI * 220.0 * frame / rate)));
        sf_writef_float(file, samples.data(), rate);
        sf_close(file);
    }
};

} // namespace

TEST(Sound, BrokenSoundFilesAreNamedAndTheRestPlays) {
    SoundCapture capture;
    ScratchProject project(true);
    project.replaceSound("tv.ogg", "");
    project.replaceSound("tick.wav", "RIFF, but nothing after it");
    fs::remove(project.sounds / "ambient.ogg");
    LiveGame game({"--key-spawn", "0"}, {}, {}, project.probe);
    ASSERT_LIVE(game);
    ASSERT_HEARD_FOR(capture, game, 2.0);
    const GameRun run = game.quit();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const std::string& line :
         {std::string(
              "ERROR: Failed to load sound 'assets/sounds/tv.ogg': the file is empty. It stays silent.\n"),
          std::string(
              "ERROR: Failed to load sound 'assets/sounds/tick.wav': not a sound file libsndfile can read ("),
          std::string(
              "ERROR: Failed to load sound 'assets/sounds/ambient.ogg': not found. It stays silent.\n")})
        EXPECT_EQ(countOf(run.output, line), 1u) << line << "\n" << run.output;
    EXPECT_EQ(countOf(run.output, "ERROR: Failed to load sound"), 3u) << run.output;
    // The pools still bubble (the nearest is 7 m from the start).
    const Recording heard = capture.read();
    EXPECT_GT(heard.rms(0.5, heard.seconds()), 0.0005) << run.output;
}

// WAVs as sox and most editors write them for more than 16 bits or more than two channels (the
// extensible format): they load like any WAV, with no line about them.
TEST(Sound, ExtensibleWavsLoadLikeAnyWav) {
    SoundCapture capture;
    ScratchProject project(true);
    project.replaceSoundWritten("ambient.ogg", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 1, 96000);
    project.replaceSoundWritten("tv.ogg", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 6, 48000);
    LiveGame game({"--key-spawn", "0"}, {}, {}, project.probe);
    ASSERT_LIVE(game);
    ASSERT_TRUE(game.waitForPasses(3, kPatience)) << game.quit().output;
    const GameRun run = game.quit();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("ERROR: Failed to load sound"), std::string::npos) << run.output;
    EXPECT_TRUE(capture.exists());
}

TEST(Sound, AHeadlessRunOrSoundSwitchedOffOpensNoDevice) {
    SoundCapture capture;
    {
        ScratchProject project(false);
        project.dir.write("project/assets/settings/audio.ini", "[audio]\nenabled = false\n");
        LiveGame game({"--key-spawn", "0"}, {}, {}, project.probe);
        ASSERT_LIVE(game);
        ASSERT_TRUE(game.waitForPasses(3, kPatience)) << game.quit().output;
        const GameRun run = game.quit();
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("ound"), std::string::npos) << run.output;
        EXPECT_FALSE(capture.exists()) << "switched off, yet a device was opened";
    }
    {
        // No settings at all: a headless run does not even look for the audio settings.
        ScratchProject project(false);
        const GameRun run = runGame(project.probe, project.probe.parent_path(), {"--", "--run_headless"});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("ound"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("audio.ini"), std::string::npos) << run.output;
        EXPECT_FALSE(capture.exists()) << "a headless run opened a device";
    }
}

TEST(Sound, APauseHoldsEverythingAndResumingPlaysOn) {
    // The start hall: the drone and the TV play all the time.
    SoundCapture capture;
    LiveGame game({"--key-spawn", "0"}, {});
    ASSERT_LIVE(game);
    ASSERT_HEARD_FOR(capture, game, 1.0);
    const double playingFrom = capture.now();
    ASSERT_HEARD_UNTIL(capture, game, playingFrom + 1.5);
    const double playingTo = capture.now();
    ASSERT_TRUE(game.type("key p"));
    ASSERT_TRUE(game.waitFor("Paused\n", kPatience)) << game.quit().output;
    // Measured from 0.3 s of the capture after the game said so.
    const double pausedFrom = capture.now() + 0.3;
    ASSERT_HEARD_UNTIL(capture, game, pausedFrom + 1.5);
    const double pausedTo = capture.now();
    ASSERT_TRUE(game.type("key p"));
    ASSERT_TRUE(game.waitFor("Resumed\n", kPatience)) << game.quit().output;
    const double resumedFrom = capture.now() + 0.3;
    ASSERT_HEARD_UNTIL(capture, game, resumedFrom + 1.5);
    const double resumedTo = capture.now();
    const GameRun run = game.quit();
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const Recording heard = capture.read();
    ASSERT_GT(heard.seconds(), resumedTo) << run.output;
    const double playing = heard.rms(playingFrom, playingTo);
    EXPECT_GT(playing, 0.004);
    EXPECT_LT(heard.rms(pausedFrom, pausedTo), 0.0005) << "paused, nothing plays on";
    EXPECT_GT(heard.rms(resumedFrom, resumedTo), 0.5 * playing) << "resumed, the hall sounds again";
}

// The volume set in the options screen: the chime sounds at each step while the game's own sounds are
// held, the hall is quieter once play goes on, audio.ini in the player's folder says so, and the next
// start plays at it from the beginning.
TEST(Sound, TheMenusVolumeIsHeardAtOnceSavedAndKeptByTheNextStart) {
    const TempDir player;
    const GameProcess::Environment environment{{"XDG_CONFIG_HOME", (player.path() / "config").string()}};
    double loud = 0.0;
    {
        SoundCapture capture;
        LiveGame game({"--key-spawn", "0"}, {}, environment);
        ASSERT_LIVE(game);
        ASSERT_HEARD_FOR(capture, game, 1.0);
        const double loudFrom = capture.now();
        ASSERT_HEARD_UNTIL(capture, game, loudFrom + 2.0);
        const double loudTo = capture.now();
        ASSERT_TRUE(game.type("key p"));
        ASSERT_TRUE(game.waitFor("Paused\n", kPatience)) << game.quit().output;
        // Down to Options, whose first row is the volume: from 80 % to 30 %.
        const double slidingFrom = capture.now();
        ASSERT_TRUE(game.type("key Down key Down key Return key Left key Left key Left key Left key Left"));
        ASSERT_HEARD_FOR(capture, game, 1.0);
        const double slidingTo = capture.now();
        ASSERT_TRUE(game.type("key BackSpace key BackSpace"));
        ASSERT_TRUE(game.waitFor("Resumed\n", kPatience)) << game.quit().output;
        const double quietFrom = capture.now() + 0.3;
        ASSERT_HEARD_UNTIL(capture, game, quietFrom + 2.0);
        const double quietTo = capture.now();
        const GameRun run = game.quit();
        ASSERT_EQ(run.exitCode, 0) << run.output;

        const Recording heard = capture.read();
        ASSERT_GT(heard.seconds(), quietTo) << run.output;
        loud = heard.rms(loudFrom, loudTo);
        ASSERT_GT(loud, 0.004);
        EXPECT_GT(heard.rms(slidingFrom, slidingTo), 0.002) << "the volume is heard while it moves";
        const double ratio = heard.rms(quietFrom, quietTo) / loud;
        EXPECT_GT(ratio, 0.25) << "30 % against 80 % is 0.375";
        EXPECT_LT(ratio, 0.5) << "30 % against 80 % is 0.375";
    }
    const std::string saved = readTextFile(player.path() / "config" / "vexa" / "audio.ini");
    EXPECT_NE(saved.find("\nvolume = 0.3\n"), std::string::npos) << saved;

    SoundCapture capture;
    LiveGame game({"--key-spawn", "0"}, {}, environment);
    ASSERT_LIVE(game);
    ASSERT_HEARD_FOR(capture, game, 1.0);
    const double from = capture.now();
    ASSERT_HEARD_UNTIL(capture, game, from + 2.0);
    const double to = capture.now();
    const GameRun run = game.quit();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const double ratio = capture.read().rms(from, to) / loud;
    EXPECT_GT(ratio, 0.25) << "the next start plays at 30 %";
    EXPECT_LT(ratio, 0.5) << "the next start plays at 30 %";
}
