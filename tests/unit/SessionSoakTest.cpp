// The session soak (tests/soak): a short run of the random player on the real level with every pass
// checked, the rules catching faults planted between passes, and the printed command replaying a run.
// scripts/soak.sh runs the same soak for as long as asked.

#include "SessionSoak.h"
#include "RandomPlayer.h"
#include "SessionInvariants.h"

#include "game/GameSession.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"

#include "../support/RealLevel.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <sstream>

namespace {

class SessionSoakTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(isComplete(level)); }
    const LevelMeshes& level = realLevel();
};

std::string names(const std::vector<Violation>& found) {
    std::string all;
    for (const Violation& v : found)
        all += v.invariant + ": " + v.detail + "\n";
    return all;
}

bool has(const std::vector<Violation>& found, const std::string& invariant) {
    return std::any_of(found.begin(), found.end(),
                       [&](const Violation& v) { return v.invariant == invariant; });
}

std::string outputOf(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;)
            output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

} // namespace

// Bounded by time, not passes: a checked build runs several times slower and simply gets through
// fewer runs. The figures go to the test's output.
TEST_F(SessionSoakTest, TwentySecondsOfRandomPlayKeepEveryRule) {
    std::ostringstream report;
    SessionSoak soak(level, VEXA_SOAK_EXE, report);
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::seconds(20);
    for (std::uint64_t seed = 1; std::chrono::steady_clock::now() < deadline; ++seed)
        soak.run(seed, SessionSoak::kPassesPerRun, deadline);
    const SoakFigures& f = soak.figures();
    std::cout << "Soak: " << f.seeds << " seeds, " << f.passes << " passes, " << f.violations
              << " violations; " << f.played << " s of play, pass times " << f.shortestPass << " to "
              << f.longestPass << " s; " << f.keys << " keys, " << f.trapResets << " trap resets, "
              << f.doorsOpened << " doors opened, " << f.wins << " wins, " << f.cratePushes << " crate pushes"
              << std::endl;
    EXPECT_EQ(f.violations, 0) << report.str();
    EXPECT_GE(f.passes, SessionSoak::kPassesPerRun) << "at least one whole run";
    EXPECT_GE(f.shortestPass, RandomPlayer::kShortestPass);
    EXPECT_LE(f.longestPass, RandomPlayer::kLongestPass);
}

// The command a report prints repeats the run exactly, in a process of its own: the same passes, the
// same state after each.
TEST_F(SessionSoakTest, TheReplayCommandRepeatsARunToThePass) {
    std::ostringstream trace;
    SessionSoak soak(level, VEXA_SOAK_EXE, trace);
    const auto never = std::chrono::steady_clock::now() + std::chrono::hours(1);
    ASSERT_TRUE(soak.run(7, 900, never, true)) << trace.str();
    ASSERT_NE(trace.str().find("pass 900: "), std::string::npos) << trace.str();

    const std::string replayed = outputOf(std::string(VEXA_SOAK_EXE) + " --seed 7 --passes 900");
    EXPECT_EQ(replayed.substr(0, trace.str().size()), trace.str());
    EXPECT_NE(replayed.find("Soak: 1 seeds, 900 passes, 0 violations\n"), std::string::npos) << replayed;
}

// Faults planted between passes, in a run already won so that the player stays where it is put: each
// must be reported under its rule, and the same places without a fault must not be.
TEST_F(SessionSoakTest, TheRulesCatchPlantedFaults) {
    struct Case {
        const char* what;
        std::function<void(GameSession&)> plant;
        const char* rule; // null: nothing may be reported
    };
    const auto putPlayer = [](glm::vec3 at) { return [at](GameSession& s) { s.placePlayer(at); }; };
    const auto putCrate = [](glm::vec3 at) {
        return [at](GameSession& s) {
            btTransform pose = s.crate()->getRigidBody()->getWorldTransform();
            pose.setOrigin(btVector3(at.x, at.y, at.z));
            s.crate()->getRigidBody()->setWorldTransform(pose);
        };
    };
    const Case cases[] = {
        {"standing in the start hall", putPlayer({-16.5f, 0.76f, 0.0f}), nullptr},
        {"in the rock between the inner band and the crate corridor", putPlayer({-5.0f, 1.0f, 10.0f}),
         "the player stays out of rock"},
        {"0.1 m into the start hall's east wall", putPlayer({-11.35f, 0.76f, 0.0f}),
         "the player stays out of walls"},
        {"under the start hall's floor", putPlayer({-16.5f, -0.5f, 0.0f}),
         "the player's feet stay above the floor outside a pit"},
        {"outside the map", putPlayer({40.0f, 0.76f, 0.0f}), "the player stays inside the level"},
        {"the crate 1.6 m into the corridor's south wall", putCrate({-3.0f, 2.0f, 12.0f}),
         "the crate stays out of walls and above the floor"},
        {"the door's body gone while the door is shut",
         [](GameSession& s) { const_cast<PhysicsWorld&>(s.world()).removeBody(s.bodies().door); },
         "the door's body is in the world exactly while the door is not open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionSetup setup;
        setup.countdown = false;
        setup.flags.gameWon = true;
        std::ostringstream console;
        GameSession session(level, setup, console);
        SessionInvariants rules(session);
        std::vector<Violation> found;
        for (int i = 0; i < 30; ++i) // the crate settles
            rules.afterPass(session, session.update(FrameInput{}, 1.0f / 60.0f), 1.0f / 60.0f, found);
        ASSERT_EQ(names(found), "");
        c.plant(session);
        rules.placed(session);
        rules.afterPass(session, session.update(FrameInput{}, 1.0f / 60.0f), 1.0f / 60.0f, found);
        if (c.rule)
            EXPECT_TRUE(has(found, c.rule)) << names(found);
        else
            EXPECT_EQ(names(found), "");
    }
}

TEST_F(SessionSoakTest, TheRulesCatchACrateKeptAwakeAndAClockThatSkips) {
    SessionSetup setup;
    setup.countdown = false;
    std::ostringstream console;
    GameSession session(level, setup, console);
    SessionInvariants rules(session);
    std::vector<Violation> found;
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 60 * (SessionInvariants::kCrateSettle + 1.0f) && found.empty(); ++i) {
        session.crate()->getRigidBody()->activate(true);
        rules.afterPass(session, session.update(FrameInput{}, dt), dt, found);
    }
    EXPECT_TRUE(has(found, "the crate sleeps soon after the last push")) << names(found);
    EXPECT_GT(session.elapsed(), SessionInvariants::kCrateSettle);

    found.clear();
    rules.afterPass(session, session.update(FrameInput{}, dt), 2.0f * dt, found);
    EXPECT_TRUE(has(found, "the clocks advance by the pass time")) << names(found);
}
