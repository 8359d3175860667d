// The window's replays without a window: what a game's recording holds and when it is saved, the best
// run's ghost and splits, and a replay handed to the session pass by pass, on the real level. The
// player's data folder is the test process's own fresh one.

#include "app/WindowReplays.h"
#include "app/HudModel.h"
#include "app/ReplayFile.h"
#include "game/GameSession.h"
#include "game/ReplayCodec.h"

#include "../support/RealLevel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iomanip>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Three metres south of the doorway with the key and the door down, facing north: walking wins.
SessionSetup nearTheExit() {
    SessionSetup setup;
    setup.flags.keyCollected = true;
    setup.flags.doorOpen = true;
    setup.playerStart = {3.5f, 1.0f, 21.0f};
    setup.yaw = 90.0f;
    return setup;
}

class WindowReplaysTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(isComplete(realLevel()));
        fs::remove_all(ReplayFile::last().parent_path());
    }

    // Passes as the window makes them: the mouse turning a little, the frame time not on the file's
    // grid; walking from `walkFrom` passes on, until the game is won.
    void play(WindowReplays& replays, GameSession& session, int passes, int walkFrom = 0) {
        for (int i = 0; i < passes && !session.state().gameWon; ++i) {
            FrameInput input;
            input.walk.y = i >= walkFrom ? 1.0f : 0.0f;
            input.look = {0.1f, -0.05f};
            float passTime = 0.016683f;
            replays.preparePass(input, passTime);
            const GameEvents& events = session.update(input, passTime);
            replays.afterPass(input, passTime, session, events, console);
        }
    }

    std::ostringstream console;
    std::ostringstream rules;
};

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

TEST_F(WindowReplaysTest, AGameIsSavedWhenItEndsAndItsRecordingReplaysIt) {
    GameSession session(realLevel(), nearTheExit(), rules);
    WindowReplays replays({true, true});
    replays.begin(session, console);
    play(replays, session, 600);
    ASSERT_TRUE(session.state().gameWon);
    const fs::path last = ReplayFile::last();
    ASSERT_TRUE(fs::exists(last)) << console.str();

    // What the session was given is what was saved: replayed, every check matches to the end.
    Replay saved;
    ASSERT_EQ(ReplayFile::read(last, saved), "");
    EXPECT_EQ(saved.passes.size(), static_cast<std::size_t>(session.passes()));
    EXPECT_EQ(saved.marks.won, session.elapsed());
    std::ostringstream again;
    const ReplayPlayer::Run run = ReplayPlayer::play(realLevel(), saved, again);
    EXPECT_TRUE(run.matched) << run.mismatch;
    EXPECT_EQ(run.session->player().getPosition(), session.player().getPosition());
    // The window's numbers took the file's short form.
    EXPECT_LT(bytesOf(last).size(), 90 + saved.checks.size() * 25 + saved.passes.size() * 4);

    // The end screen's passes are not the game's; the new best keeps the run as it ended.
    const std::string ended = bytesOf(last);
    play(replays, session, 30);
    replays.keepAsBest(console);
    EXPECT_EQ(bytesOf(ReplayFile::best()), ended);
    replays.endGame(session, console);
    EXPECT_EQ(bytesOf(last), ended);
    EXPECT_EQ(console.str(), "");
}

TEST_F(WindowReplaysTest, AGameLeftBeforeItsEndIsSavedByTheNextGameOrTheClosingWindow) {
    GameSession first(realLevel(), nearTheExit(), rules);
    WindowReplays replays({true, true});
    replays.begin(first, console);
    play(replays, first, 12, 1000);
    EXPECT_FALSE(fs::exists(ReplayFile::last()));
    replays.endGame(first, console);
    Replay saved;
    ASSERT_EQ(ReplayFile::read(ReplayFile::last(), saved), "");
    EXPECT_EQ(saved.passes.size(), 12u);
    EXPECT_EQ(saved.checks.back().pass, 12u) << "its end is checked";

    GameSession second(realLevel(), nearTheExit(), rules);
    replays.begin(second, console);
    play(replays, second, 5, 1000);
    replays.endGame(second, console);
    ASSERT_EQ(ReplayFile::read(ReplayFile::last(), saved), "");
    EXPECT_EQ(saved.passes.size(), 5u) << "each game is its own replay";

    // Nothing is recorded for a tool's run.
    fs::remove(ReplayFile::last());
    WindowReplays tool({false, false});
    GameSession third(realLevel(), nearTheExit(), rules);
    tool.begin(third, console);
    play(tool, third, 600);
    tool.endGame(third, console);
    EXPECT_FALSE(fs::exists(ReplayFile::last()));
}

TEST_F(WindowReplaysTest, TheBestRunRacesAsAGhostWithSplitsAtTheDoorAndTheExit) {
    Replay best;
    best.setup.playerStart = {-19.5f, 2.0f, 0.0f};
    best.passes.assign(60, RecordedPass{FrameInput{}, 1.0f / 60.0f});
    best.checks = {{60, 0u, {-17.5f, 0.76f, 0.0f}, 1.0f}};
    best.marks.doorOpening = 7.0f; // the session here has played nothing yet
    best.marks.won = 62.4f;
    ASSERT_TRUE(ReplayFile::save(best, ReplayFile::best(), console));

    GameSession session(realLevel(), nearTheExit(), rules);
    WindowReplays replays({true, true});
    replays.begin(session, console);
    ASSERT_TRUE(replays.ghostAt(0.5f));
    EXPECT_EQ(*replays.ghostAt(0.5f), glm::vec3(-18.5f, 1.38f, 0.0f));
    // The options screen's switch, at once; a tool's run races no ghost whatever it says.
    replays.setGhost(false, console);
    EXPECT_FALSE(replays.ghostAt(0.5f));
    replays.setGhost(true, console);
    EXPECT_TRUE(replays.ghostAt(0.5f));
    WindowReplays tool({false, false});
    tool.begin(session, console);
    tool.setGhost(true, console);
    EXPECT_FALSE(tool.ghostAt(0.5f));

    const GameEvents won = {{GameEventType::DoorOpening, glm::vec3(0.0f)}, {GameEventType::Won, {}, 50.0f}};
    const std::vector<std::string> lines = replays.afterPass(FrameInput{}, 0.01f, session, won, console);
    EXPECT_EQ(lines, (std::vector<std::string>{"Door: \u22120:07 on the best run",
                                               "Exit: \u22120:12 on the best run"}));
    EXPECT_EQ(console.str(), "Door: \u22120:07 on the best run\nExit: \u22120:12 on the best run\n");
}

TEST_F(WindowReplaysTest, ABrokenBestRunIsNamedOnceAndRacesNoGhost) {
    fs::create_directories(ReplayFile::best().parent_path());
    std::ofstream(ReplayFile::best()) << "VEXARPLY";
    GameSession session(realLevel(), nearTheExit(), rules);
    WindowReplays replays({true, true});
    replays.begin(session, console);
    replays.begin(session, console);
    EXPECT_FALSE(replays.ghostAt(1.0f));
    EXPECT_EQ(console.str(),
              "ERROR: The best run '" + ReplayFile::best().string() + "' races no ghost: it is cut short.\n");
}

TEST_F(WindowReplaysTest, AReplayHandsOverItsPassesAndStopsOnItsLastFrame) {
    GameSession recorded(realLevel(), nearTheExit(), rules);
    WindowReplays recorder({true, false});
    recorder.begin(recorded, console);
    play(recorder, recorded, 600, 20);
    Replay run;
    ASSERT_EQ(ReplayFile::read(ReplayFile::last(), run), "");

    WindowReplays replays(run, "last.replay");
    GameSession session(realLevel(), run.setup, rules);
    replays.begin(session, console);
    EXPECT_EQ(replays.passesThisFrame(false), 1);
    EXPECT_EQ(replays.passesThisFrame(true), WindowReplays::kFastPasses);
    while (replays.passesThisFrame(true) > 0) {
        FrameInput input; // what the window would hand in: nothing, and the wall clock's time
        float passTime = 0.5f;
        replays.preparePass(input, passTime);
        const GameEvents& events = session.update(input, passTime);
        replays.afterPass(input, passTime, session, events, console);
    }
    EXPECT_EQ(session.passes(), recorded.passes());
    EXPECT_EQ(session.player().getPosition(), recorded.player().getPosition());
    EXPECT_EQ(
        console.str(), "Replay 'last.replay': won, " +
                           [&] {
                               std::ostringstream t;
                               t << std::fixed << std::setprecision(3) << recorded.elapsed();
                               return t.str();
                           }() +
                           " s played, key taken, door open.\nAll " + std::to_string(run.checks.size()) +
                           " checks matched.\n");

    HudFrame frame;
    frame.endLines = {"Time: 00:01", HudModel::kGoOn};
    replays.decorate(frame);
    EXPECT_EQ(frame.banner, "REPLAY");
    EXPECT_EQ(frame.endLines, (std::vector<std::string>{"Time: 00:01", "Escape: quit"}));
    EXPECT_TRUE(frame.messages.empty());
}
