// Replays as a player meets them: the real executable runs a recording through without a window and
// says how it ended; the window plays one back with "REPLAY" on the screen and stops where it no longer
// matches; a win that sets a new best time keeps its recording as best.replay and a slower one leaves
// it; the best run's ghost stands in the window where the recorded player stood.

#include "app/ReplayFile.h"
#include "game/Camera.h"
#include "game/GameSession.h"
#include "game/ReplayCodec.h"
#include "game/ReplayPlayer.h"
#include "game/RunRecording.h"

#include "../support/GameProcess.h"
#include "../support/LiveGame.h"
#include "../support/RealLevel.h"
#include "../support/ScreenText.h"
#include "../support/TempDir.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <chrono>
#include <fstream>
#include <functional>
#include <iomanip>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr double kPatience = GameProcess::kPatience;
const fs::path kGame = VEXA_GAME_EXE;

// A player's folders: settings (files given as name and text, below vexa/) and data.
struct PlayerFolder {
    explicit PlayerFolder(const std::vector<std::pair<std::string, std::string>>& settings = {}) {
        fs::create_directories(dir.path() / "config" / "vexa");
        for (const auto& [name, text] : settings)
            std::ofstream(dir.path() / "config" / "vexa" / name) << text;
    }
    GameProcess::Environment environment() const {
        return {{"XDG_CONFIG_HOME", (dir.path() / "config").string()}, {"XDG_DATA_HOME", data().string()}};
    }
    fs::path data() const { return dir.path() / "data"; }
    fs::path file(const char* name) const { return data() / "vexa" / name; }
    TempDir dir;
};

std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A run recorded as the window records it: with the key in hand and the door down, three metres south
// of the doorway facing north, it stands for `waitSeconds` and walks into the exit room.
struct ExitRun {
    Replay replay;
    float played = 0.0f; // seconds when it won
};

ExitRun exitRun(float waitSeconds) {
    SessionSetup setup;
    setup.flags.keyCollected = true;
    setup.flags.doorOpen = true;
    setup.playerStart = {3.5f, 1.0f, 21.0f};
    setup.yaw = 90.0f;
    setup.randomStart = 77;
    std::ostringstream console;
    GameSession session(realLevel(), setup, console);
    RunRecording recording(setup);
    for (int pass = 0; pass < 600 && !session.state().gameWon; ++pass) {
        FrameInput input;
        input.walk.y = pass * (1.0f / 60.0f) < waitSeconds ? 0.0f : 1.0f;
        const float passTime = ReplayCodec::quantisePassTime(1.0f / 60.0f);
        recording.record(input, passTime, session, session.update(input, passTime));
    }
    EXPECT_TRUE(session.state().gameWon);
    recording.close(session);
    return {recording.replay(), session.elapsed()};
}

std::string endLine(const fs::path& file, float played) {
    std::ostringstream line;
    line << "Replay '" << file.string() << "': won, " << std::fixed << std::setprecision(3) << played
         << " s played, key taken, door open.";
    return line.str();
}

// The same run after a change of the game: one pass in the middle walks slower. The checks are the
// recorded ones, so the replay no longer matches from the first check after it.
Replay changed(Replay replay) {
    replay.passes[replay.passes.size() / 2].input.walk.y = 0.5f;
    return replay;
}

std::string mismatchLine(const Replay& replay) {
    const std::size_t changedPass = replay.passes.size() / 2 + 1;
    for (const ReplayCheck& check : replay.checks)
        if (check.pass >= changedPass)
            return "This replay was recorded by another version of the game: it no longer matches at pass " +
                   std::to_string(check.pass) + " (" + ReplayPlayer::playedText(check.played) +
                   " played). Stopped there.";
    return "no check after the change";
}

// Reads `part` of the window until it contains `piece` or the patience ends; the last text read.
std::string waitForText(const LiveGame& game, ScreenPart part, const std::string& piece, bool colourful) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPatience);
    std::string text;
    do {
        text = readScreenText(game.capture(), part, colourful);
        if (text.find(piece) != std::string::npos)
            break;
    } while (std::chrono::steady_clock::now() < deadline);
    return text;
}

constexpr ScreenPart kTopLeft{0.0, 0.0, 0.3, 0.16};

} // namespace

TEST(Replay, RunHeadlessSaysHowTheRunEndedAndWhetherItStillMatches) {
    ASSERT_TRUE(isComplete(realLevel()));
    const ExitRun run = exitRun(0.5f);
    const PlayerFolder player;
    const TempDir dir;
    std::ostringstream saved;
    ASSERT_TRUE(ReplayFile::save(run.replay, player.file("last.replay"), saved)) << saved.str();
    ASSERT_TRUE(ReplayFile::save(changed(run.replay), dir.path() / "changed.replay", saved)) << saved.str();
    const std::string good = fileBytes(player.file("last.replay"));
    const fs::path cut = dir.write("cut.replay", good.substr(0, good.size() - 10));
    const std::string checks = "All " + std::to_string(run.replay.checks.size()) + " checks matched.\n";

    struct Case {
        const char* name;
        std::string argument;
        int exitCode;
        std::string output;
    };
    const Case cases[] = {
        {"the player's last run", "last", 0, endLine(player.file("last.replay"), run.played) + "\n" + checks},
        {"a changed game", (dir.path() / "changed.replay").string(), 1,
         "Replay '" + (dir.path() / "changed.replay").string() + "': not over"},
        {"a cut file", cut.string(), 1,
         "ERROR: Cannot play the replay '" + cut.string() + "': it is cut short: it claims "},
        {"no best run yet", "best", 1,
         "ERROR: Cannot play the replay '" + player.file("best.replay").string() +
             "': there is no such file.\n"},
    };
    for (const Case& c : cases) {
        // No display: nothing of it needs a window.
        const GameRun game = runGame(kGame, dir.path(), {"--run_headless", "--replay", c.argument}, false,
                                     player.environment());
        EXPECT_EQ(game.exitCode, c.exitCode) << c.name << ":\n" << game.output;
        EXPECT_EQ(game.output.rfind(c.output, 0), 0u) << c.name << ":\n" << game.output;
    }
    // Without --run_headless the file is read before the window opens: the start ends there.
    const GameRun window = runGame(kGame, dir.path(), {"--replay", cut.string()}, false);
    EXPECT_EQ(window.exitCode, 1) << window.output;
    EXPECT_NE(window.output.find("\nERROR: Cannot play the replay '" + cut.string() + "': it is cut short"),
              std::string::npos)
        << window.output;
    const GameRun changedRun =
        runGame(kGame, dir.path(), {"--run_headless", "--replay", "changed.replay"}, false);
    EXPECT_NE(changedRun.output.find("\n" + mismatchLine(run.replay) + "\n"), std::string::npos)
        << changedRun.output;
    EXPECT_FALSE(fs::exists(dir.path() / "screenshot.ppm")) << "a replay run takes no screenshot";
}

TEST(Replay, TheWindowPlaysItBackWithReplayOnScreenToTheSameEnd) {
    ASSERT_TRUE(isComplete(realLevel()));
    const ExitRun run = exitRun(1.0f);
    const TempDir dir;
    const fs::path file = dir.path() / "exit.replay";
    std::ostringstream saved;
    ASSERT_TRUE(ReplayFile::save(run.replay, file, saved)) << saved.str();

    LiveGame game({}, {"--replay", file.string()});
    ASSERT_TRUE(game.hasWindow()) << game.quit().output;
    const std::string banner = waitForText(game, kTopLeft, "replay", true);
    EXPECT_NE(banner.find("replay"), std::string::npos) << "read: '" << banner << "'";
    ASSERT_TRUE(game.waitFor(endLine(file, run.played) + "\nAll " + std::to_string(run.replay.checks.size()) +
                                 " checks matched.\n",
                             kPatience))
        << game.quit().output;
    const std::string end = waitForText(game, kLowerThird, "escape", false);
    EXPECT_NE(end.find("escape"), std::string::npos) << "read: '" << end << "'";
    EXPECT_EQ(end.find("play again"), std::string::npos) << "a replay plays no new game: '" << end << "'";
    const GameRun played = game.quit();
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_EQ(played.output.find("NEW BEST TIME"), std::string::npos) << "a replay's win is not the player's";
}

TEST(Replay, TheWindowStopsWhereAChangedGameNoLongerMatchesAndSaysSo) {
    ASSERT_TRUE(isComplete(realLevel()));
    const ExitRun run = exitRun(1.0f);
    const TempDir dir;
    const fs::path file = dir.path() / "changed.replay";
    std::ostringstream saved;
    ASSERT_TRUE(ReplayFile::save(changed(run.replay), file, saved)) << saved.str();

    LiveGame game({}, {"--replay", file.string()});
    ASSERT_TRUE(game.hasWindow()) << game.quit().output;
    ASSERT_TRUE(game.waitFor(mismatchLine(run.replay) + "\n", kPatience)) << game.quit().output;
    const std::string text = waitForText(game, kLowerThird, "no longer matches", false);
    EXPECT_NE(text.find("no longer matches"), std::string::npos) << "read: '" << text << "'";
    const GameRun played = game.quit();
    EXPECT_EQ(played.output.find("Congratulations"), std::string::npos) << "it stopped before the exit";
}

TEST(Replay, ANewBestTimeKeepsItsRunAndASlowerWinLeavesIt) {
    const PlayerFolder player;
    // Three metres south of the doorway with the key, the door down; the view looks east, so D walks
    // north into the exit room.
    const std::vector<std::string> nearTheExit = {"--flags",    "key,open",    "--start",
                                                  "3.5,1.0,21", "--key-spawn", "0"};
    {
        LiveGame game(nearTheExit, {}, player.environment());
        ASSERT_TRUE(game.hasWindow()) << game.quit().output;
        ASSERT_TRUE(game.waitForPasses(2, kPatience)) << game.quit().output;
        ASSERT_TRUE(game.type("keydown d"));
        ASSERT_TRUE(game.waitFor("NEW BEST TIME!\n", kPatience)) << game.quit().output;
        game.type("keyup d");
        game.quit();
    }
    const std::string best = fileBytes(player.file("best.replay"));
    ASSERT_FALSE(best.empty());
    EXPECT_EQ(fileBytes(player.file("last.replay")), best) << "the last run is the best one";
    // The window's recording is the run: played again without a window it wins as it did.
    GameRun again = runGame(kGame, player.dir.path(), {"--run_headless", "--replay", "best"}, false,
                            player.environment());
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find("': won, "), std::string::npos) << again.output;

    {
        LiveGame game(nearTheExit, {}, player.environment());
        ASSERT_TRUE(game.hasWindow()) << game.quit().output;
        ASSERT_TRUE(game.waitForPasses(120, kPatience)) << game.quit().output; // two seconds or more
        ASSERT_TRUE(game.type("keydown d"));
        ASSERT_TRUE(game.waitFor("Congratulations", kPatience)) << game.quit().output;
        game.type("keyup d");
        const GameRun slower = game.quit();
        EXPECT_EQ(slower.output.find("NEW BEST TIME!"), std::string::npos) << slower.output;
        // The split against the best run at the exit: behind it.
        EXPECT_NE(slower.output.find("\nExit: +0:"), std::string::npos) << slower.output;
    }
    EXPECT_EQ(fileBytes(player.file("best.replay")), best) << "a slower win leaves the best run";
    const std::string last = fileBytes(player.file("last.replay"));
    EXPECT_NE(last, best) << "the last run is the slower one";
    Replay lastRun, bestRun;
    ASSERT_EQ(ReplayCodec::decode(last, lastRun), "");
    ASSERT_EQ(ReplayCodec::decode(best, bestRun), "");
    ASSERT_TRUE(lastRun.marks.won && bestRun.marks.won);
    EXPECT_GT(*lastRun.marks.won, *bestRun.marks.won + 1.5f);
}

// A best run whose player stood still five metres ahead of the start, a little to the left of the TV:
// the ghost stands there in every later game while it is switched on, and nowhere while it is off.
TEST(Replay, TheGhostStandsWhereTheBestRunsPlayerStood) {
    const glm::vec3 stood(-14.5f, 0.76f, -1.3f);
    Replay best;
    best.setup.playerStart = stood;
    best.passes.assign(60, RecordedPass{FrameInput{}, 1.0f / 60.0f});
    best.checks = {{30, 0u, stood, 0.5f}, {60, 0u, stood, 1.0f}};
    best.marks.won = 1.0f;

    // The frame of a new game on each side of the switch, its text off so that only the ghost differs.
    const auto frameWith = [&best](bool ghost) {
        // Sound off too: a machine without a sound card says so in a line across the ghost.
        const PlayerFolder player({{"hud.ini", std::string("[hud]\nclock = false\nhints = false\nghost = ") +
                                                   (ghost ? "true" : "false") + "\n"},
                                   {"audio.ini", "[audio]\nenabled = false\n"}});
        std::ostringstream saved;
        EXPECT_TRUE(ReplayFile::save(best, player.file("best.replay"), saved)) << saved.str();
        LiveGame game({"--key-spawn", "0", "--clock", "0"}, {}, player.environment());
        EXPECT_TRUE(game.hasWindow());
        // Fallen onto the floor (the eye's height settles in a third of a second) and still.
        EXPECT_TRUE(game.waitForPasses(90, kPatience));
        const PpmImage frame = game.capture();
        game.quit();
        return frame;
    };
    const PpmImage with = frameWith(true);
    const PpmImage without = frameWith(false);
    ASSERT_TRUE(with.valid() && without.valid());
    ASSERT_EQ(with.width, without.width);
    ASSERT_EQ(with.height, without.height);

    // Where the ghost's centre falls in the window: the start's view from the eye on the floor.
    Camera eye(60.0f, static_cast<float>(with.width) / static_cast<float>(with.height), 0.1f, 100.0f);
    eye.setPosition(glm::vec3(-19.5f, 0.76f, 0.0f) + GameSession::kEyeAbovePlayer);
    eye.setYaw(0.0f);
    eye.setPitch(0.0f);
    const glm::vec4 clip = eye.getProjectionMatrix() * eye.getViewMatrix() * glm::vec4(stood, 1.0f);
    const int cx = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(with.width));
    const int cy = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * static_cast<float>(with.height));
    ASSERT_TRUE(cx > 100 && cx < with.width - 100 && cy > 150 && cy < with.height - 150) << cx << ", " << cy;

    // The share of pixels that differ clearly, in the ghost's body (half its width, most of its height
    // around the centre) and everywhere away from it.
    const auto differs = [&](int x, int y) {
        const std::uint8_t* a = with.at(x, y);
        const std::uint8_t* b = without.at(x, y);
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 40;
    };
    int inside = 0, insideCount = 0, outside = 0, outsideCount = 0;
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x) {
            const int dx = std::abs(x - cx), dy = std::abs(y - cy);
            if (dx < 12 && dy < 60) {
                inside += differs(x, y);
                ++insideCount;
            } else if (dx > 80 || dy > 160) {
                outside += differs(x, y);
                ++outsideCount;
            }
        }
    EXPECT_GT(inside, insideCount * 8 / 10) << "the ghost is drawn at (" << cx << ", " << cy << ")";
    EXPECT_LT(outside, outsideCount / 25) << "and little else changes";
}
