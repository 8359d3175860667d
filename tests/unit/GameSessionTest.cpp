// The game session on the real level, driven by hand-made input: the countdown and its end, the
// events of walking and standing, the clocks, a run whose flags were fixed in advance, refused pass
// times, long passes, where jumps may start, and runs repeated to the bit.

#include "game/GameSession.h"
#include "game/GameRules.h"
#include "physics/PhysicsBody.h"

#include "../support/RealLevel.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <sstream>

namespace {

class GameSessionTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(isComplete(level)); }

    // Runs `passes` passes of `dt` with the same input; returns every event, in order.
    static GameEvents run(GameSession& session, const FrameInput& input, int passes, float dt) {
        GameEvents all;
        for (int i = 0; i < passes; ++i) {
            const GameEvents& events = session.update(input, dt);
            all.insert(all.end(), events.begin(), events.end());
        }
        return all;
    }

    static std::size_t count(const GameEvents& events, GameEventType type) {
        return static_cast<std::size_t>(std::count_if(events.begin(), events.end(),
                                                      [type](const GameEvent& e) { return e.type == type; }));
    }

    static float walked(const GameEvents& events) {
        float metres = 0.0f;
        for (const GameEvent& e : events)
            if (e.type == GameEventType::Walked)
                metres += e.amount;
        return metres;
    }

    const LevelMeshes& level = realLevel();
    std::ostringstream console;
};

FrameInput walkingForward() {
    FrameInput input;
    input.walk = {0.0f, 1.0f};
    return input;
}

} // namespace

TEST_F(GameSessionTest, TheCountdownRunsOutOnceAndStopsThePlayer) {
    GameSession session(level, SessionSetup{}, console);
    GameEvents events = run(session, FrameInput{}, 299, 1.0f);
    EXPECT_FALSE(session.state().gameLost);
    EXPECT_EQ(count(events, GameEventType::Lost), 0u);
    EXPECT_NE(console.str().find("Time left: 00:01\r"), std::string::npos);

    events = run(session, walkingForward(), 3, 1.0f);
    EXPECT_TRUE(session.state().gameLost);
    EXPECT_EQ(count(events, GameEventType::Lost), 1u);
    EXPECT_EQ(walked(events), 0.0f) << "a lost game does not walk";
    EXPECT_NE(console.str().find("Time left: 00:00\r"), std::string::npos);
    EXPECT_FLOAT_EQ(session.elapsed(), 300.0f) << "the clock stands once the game is lost";
}

TEST_F(GameSessionTest, WithoutTheCountdownTheClockNeverRunsOut) {
    SessionSetup setup;
    setup.countdown = false;
    GameSession session(level, setup, console);
    run(session, FrameInput{}, 400, 1.0f);
    EXPECT_FALSE(session.state().gameLost);
    EXPECT_EQ(console.str(), "");
}

// The start hall: the player drops from the run's start, lands once, and then only steps while it
// walks; facing the hall's west wall it soon walks no further.
TEST_F(GameSessionTest, StepsComeFromTheGroundWalkedOnly) {
    SessionSetup setup;
    setup.yaw = 0.0f; // along +x, into the hall
    GameSession session(level, setup, console);
    GameEvents events = run(session, FrameInput{}, 60, 1.0f / 60.0f);
    EXPECT_EQ(count(events, GameEventType::Landed), 1u);
    EXPECT_EQ(count(events, GameEventType::Walked), 0u) << "falling and standing are no steps";

    events = run(session, FrameInput{}, 60, 1.0f / 60.0f);
    EXPECT_TRUE(events.empty()) << "standing still";

    const glm::vec3 before = session.player().getPosition();
    events = run(session, walkingForward(), 30, 1.0f / 60.0f);
    const glm::vec3 after = session.player().getPosition();
    EXPECT_NEAR(walked(events), glm::distance(glm::vec2(before.x, before.z), glm::vec2(after.x, after.z)),
                1e-3f);
    EXPECT_NEAR(walked(events), 5.0f, 0.1f) << "half a second at 10 m/s";

    FrameInput west = walkingForward();
    west.aim = glm::vec2(180.0f, 0.0f); // towards the west wall, a metre or so behind the start
    events = run(session, west, 120, 1.0f / 60.0f);
    const float intoTheWall = walked(run(session, walkingForward(), 60, 1.0f / 60.0f));
    EXPECT_LT(intoTheWall, 0.05f) << "blocked by the wall";

    FrameInput jump;
    jump.jump = true;
    events = run(session, jump, 1, 1.0f / 60.0f);
    EXPECT_EQ(count(events, GameEventType::Jumped), 1u);
    events = run(session, walkingForward(), 10, 1.0f / 60.0f);
    EXPECT_EQ(count(events, GameEventType::Walked), 0u) << "no steps in the air";
    events = run(session, FrameInput{}, 60, 1.0f / 60.0f);
    EXPECT_EQ(count(events, GameEventType::Landed), 1u);
}

// The pass in which a fall resets the player draws the start hall, not the pit it fell into.
TEST_F(GameSessionTest, TheEyeFollowsATrapResetInTheSamePass) {
    SessionSetup setup;
    setup.countdown = false;
    GameSession session(level, setup, console);
    session.placePlayer({-1.0f, -0.9f, -7.0f}); // in the inner column's pit, just above the trap
    const GameEvents events = run(session, FrameInput{}, 1, 0.1f);
    ASSERT_EQ(count(events, GameEventType::TrapReset), 1u);
    EXPECT_EQ(session.player().getPosition(), startPosition);
    EXPECT_EQ(session.camera().getPosition(), startPosition + GameSession::kEyeAbovePlayer);
}

TEST_F(GameSessionTest, ClocksMoveByThePassTimeOnly) {
    SessionSetup setup;
    setup.clockStart = 12.5f;
    setup.videoFrames = 48;
    GameSession session(level, setup, console);
    EXPECT_FLOAT_EQ(session.clock(), 12.5f);
    EXPECT_EQ(session.videoFrame(), 0u);
    run(session, FrameInput{}, 24, 1.0f / 24.0f + 1e-5f);
    EXPECT_NEAR(session.elapsed(), 1.0f, 1e-3f);
    EXPECT_NEAR(session.clock(), 13.5f, 1e-3f);
    EXPECT_EQ(session.videoFrame(), 24u);
    // The fountain moved on with it: every particle has been born.
    for (const Particle& particle : session.particles())
        EXPECT_GT(particle.life, 0.0f);
}

TEST_F(GameSessionTest, ARunThatStartsWithTheDoorOpenHasNoDoorBody) {
    SessionSetup setup;
    setup.flags.doorOpen = true;
    setup.keySpot = 3;
    GameSession session(level, setup, console);
    EXPECT_FALSE(session.bodies().door->isInWorld());
    EXPECT_FLOAT_EQ(session.doorModelMatrix()[3].y, doorPosition.y - DoorAnimation::kTravel);
    EXPECT_EQ(session.state().keyPosition, keySpawnPositions[3]);
    run(session, FrameInput{}, 10, 0.1f);
    EXPECT_TRUE(session.state().doorOpen);
}

namespace {

// Every piece of state a session owns, written out so that two sessions compare as text and a
// difference shows where it is.
std::string describe(const GameSession& session) {
    std::ostringstream out;
    out.precision(9);
    const auto vec = [&out](const char* name, const glm::vec3& v) {
        out << name << " (" << v.x << ", " << v.y << ", " << v.z << ")\n";
    };
    const GameState& state = session.state();
    out << "flags " << state.keyCollected << state.doorOpening << state.doorOpen << state.crateHintShown
        << state.gameWon << state.gameLost << '\n';
    vec("key", state.keyPosition);
    vec("player", session.player().getPosition());
    vec("player velocity", session.player().getVelocity());
    out << "jumping " << session.player().getIsJumping() << " on ground " << session.player().isOnGround()
        << '\n';
    const Camera& camera = session.camera();
    vec("eye", camera.getPosition());
    out << "yaw " << camera.getYaw() << " pitch " << camera.getPitch() << '\n';
    const glm::mat4 projection = camera.getProjectionMatrix();
    for (int i = 0; i < 4; ++i)
        vec("projection column", glm::vec3(projection[i]));
    const PhysicsBody* crate = session.crate();
    vec("crate", crate->getPosition());
    out << "crate rotation " << crate->getRotation().w << ' ' << crate->getRotation().x << ' '
        << crate->getRotation().y << ' ' << crate->getRotation().z << '\n';
    vec("crate velocity", crate->getLinearVelocity());
    vec("crate spin", crate->getAngularVelocity());
    out << "door offset " << session.doorAnimation().getOffset() << " body in world "
        << session.bodies().door->isInWorld() << '\n';
    out << "played " << session.elapsed() << " clock " << session.clock() << " video " << session.videoFrame()
        << " passes " << session.passes() << '\n';
    for (const Particle& p : session.particles())
        out << p.life << ' ' << p.position.x << ' ' << p.position.y << ' ' << p.position.z << ' ' << p.color.a
            << ';';
    out << '\n';
    return out.str();
}

} // namespace

// Playing again: the session the window's loop builds for a new game after a run (won, door sunk,
// crate pushed, countdown run down) is a fresh session in every piece of state it owns, and stays
// the same as one through the same passes.
TEST_F(GameSessionTest, ANewGameAfterARunEqualsAFreshOne) {
    SessionSetup first;
    first.keySpot = 1;
    first.videoFrames = 48;
    first.clockStart = 3.0f;
    auto session = std::make_unique<GameSession>(level, first, console);
    // Walk, jump, push the crate about (a click from beside it), and let the door sink.
    FrameInput walk;
    walk.walk = {0.3f, 1.0f};
    walk.jump = true;
    run(*session, walk, 200, 1.0f / 30.0f);
    session->placePlayer({-6.0f, 1.0f, 13.8f});
    FrameInput aim;
    aim.aim = glm::vec2(0.0f, -5.0f);
    run(*session, aim, 1, 1.0f / 30.0f);
    FrameInput click;
    click.clicks = 3;
    run(*session, click, 2, 1.0f / 30.0f);
    ASSERT_GT(glm::length(session->crate()->getLinearVelocity()), 0.0f) << "the crate was pushed";
    session->setProjection(glm::perspective(glm::radians(60.0f), 1.25f, 0.1f, 100.0f)); // full screen
    run(*session, FrameInput{}, 300, 1.0f);
    ASSERT_TRUE(session->state().gameLost);

    const glm::mat4 projection = session->camera().getProjectionMatrix();
    const float clock = session->clock();
    NewGame next;
    next.keySpot = 2;
    next.randomStart = 77;
    startNewGame(session, level, next, console);

    SessionSetup freshSetup = first;
    freshSetup.keySpot = 2;
    freshSetup.randomStart = 77;
    freshSetup.clockStart = clock;
    GameSession fresh(level, freshSetup, console);
    fresh.setProjection(projection);
    EXPECT_EQ(describe(*session), describe(fresh));

    for (GameSession* s : {session.get(), &fresh})
        run(*s, walk, 90, 1.0f / 60.0f);
    EXPECT_EQ(describe(*session), describe(fresh));
}

TEST(NewGame, TheKeyMovesToAnotherSpot) {
    for (std::size_t previous = 0; previous < keySpawnPositions.size(); ++previous) {
        std::set<std::size_t> seen;
        for (unsigned int random = 0; random < 12; ++random) {
            const std::size_t next = nextKeySpot(previous, random);
            EXPECT_NE(next, previous);
            EXPECT_LT(next, keySpawnPositions.size());
            seen.insert(next);
        }
        EXPECT_EQ(seen.size(), keySpawnPositions.size() - 1) << "every other spot comes up";
    }
}

namespace {

FrameInput walkingEast() {
    FrameInput input;
    input.walk = {0.0f, 1.0f};
    return input;
}

// Capsule centre standing on the floor west of the north-west pit, the pit straight ahead to the east.
const glm::vec3 kWestOfThePit(-23.8f, 0.76f, 14.6f);

SessionSetup facingEast() {
    SessionSetup setup;
    setup.countdown = false;
    setup.yaw = 0.0f; // along +x
    return setup;
}

} // namespace

// An aim points the view where it says, in place of the pass's mouse and stick, pitch held as the
// mouse holds it; the pass walks along it, its clicks still go where the view was, and once the game
// is over the view stands.
TEST_F(GameSessionTest, AnAimPointsTheViewAndTheNextPassClicksAlongIt) {
    SessionSetup setup = facingEast();
    setup.playerStart = {-6.0f, 0.76f, 13.8f}; // in the crate corridor, west of the crate
    setup.yaw = 180.0f;                        // looking away from it
    GameSession session(level, setup, console);
    run(session, FrameInput{}, 30, 1.0f / 60.0f);

    FrameInput aim;
    aim.look = {30.0f, 10.0f};
    aim.turn = {100.0f, -50.0f};
    aim.aim = glm::vec2(400.0f, 120.0f);
    run(session, aim, 1, 1.0f / 60.0f);
    EXPECT_EQ(session.camera().getYaw(), 40.0f);
    EXPECT_EQ(session.camera().getPitch(), 89.0f);

    // Aimed at the crate in the pass that clicks: the clicks go where the view looked before.
    aim = FrameInput{};
    aim.aim = glm::vec2(0.0f, -5.0f);
    aim.clicks = 3;
    GameEvents events = run(session, aim, 1, 1.0f / 60.0f);
    EXPECT_EQ(count(events, GameEventType::CratePushed), 0u);
    FrameInput click;
    click.clicks = 1;
    events = run(session, click, 1, 1.0f / 60.0f);
    EXPECT_EQ(count(events, GameEventType::CratePushed), 1u);

    FrameInput walk = walkingForward();
    walk.aim = glm::vec2(-90.0f, 0.0f); // along -z
    const glm::vec3 before = session.player().getPosition();
    run(session, walk, 6, 1.0f / 60.0f);
    const glm::vec3 after = session.player().getPosition();
    EXPECT_NEAR(before.z - after.z, 1.0f, 0.02f);
    EXPECT_NEAR(after.x, before.x, 1e-3f);
}

// What tools do between passes: a placed player is there with the eye above it at once, looking as
// before, and falls from there; a projection (the window's shape) changes no pass: clicks at the crate
// through a far wider and narrower view push it just the same.
TEST_F(GameSessionTest, ToolsPlaceThePlayerAndSetTheProjectionBetweenPasses) {
    SessionSetup setup = facingEast();
    setup.playerStart = {-6.0f, 0.76f, 13.8f}; // in the crate corridor, west of the crate
    GameSession narrow(level, setup, console), usual(level, setup, console);
    const glm::mat4 projection = glm::perspective(glm::radians(100.0f), 0.5f, 0.05f, 30.0f);
    narrow.setProjection(projection);
    EXPECT_EQ(narrow.camera().getProjectionMatrix(), projection);
    FrameInput click;
    click.clicks = 2;
    for (GameSession* session : {&narrow, &usual}) {
        run(*session, FrameInput{}, 30, 1.0f / 60.0f);
        ASSERT_EQ(count(run(*session, click, 1, 1.0f / 60.0f), GameEventType::CratePushed), 2u);
        run(*session, FrameInput{}, 30, 1.0f / 60.0f);
    }
    EXPECT_EQ(narrow.crate()->getPosition(), usual.crate()->getPosition());
    EXPECT_EQ(narrow.player().getPosition(), usual.player().getPosition());

    const int passes = usual.passes();
    const glm::vec3 high(-16.5f, 3.0f, 0.0f); // above the start hall's floor
    usual.placePlayer(high);
    EXPECT_EQ(usual.player().getPosition(), high);
    EXPECT_EQ(usual.camera().getPosition(), high + GameSession::kEyeAbovePlayer);
    EXPECT_EQ(usual.camera().getYaw(), 0.0f);
    EXPECT_EQ(usual.passes(), passes);
    EXPECT_FALSE(usual.player().isOnGround());
    EXPECT_EQ(count(run(usual, FrameInput{}, 60, 1.0f / 60.0f), GameEventType::Landed), 1u);
}

TEST_F(GameSessionTest, AnAimLeavesTheViewOfAGameOverAsItIs) {
    SessionSetup setup;
    setup.flags.gameWon = true;
    setup.yaw = 30.0f;
    GameSession session(level, setup, console);
    FrameInput aim;
    aim.aim = glm::vec2(-100.0f, 20.0f);
    run(session, aim, 3, 1.0f / 60.0f);
    EXPECT_EQ(session.camera().getYaw(), 30.0f);
    EXPECT_EQ(session.camera().getPitch(), 0.0f);
}

// A pass time that is not a positive finite number changes nothing and says why; the next valid
// pass runs as if the refused ones had never come.
TEST_F(GameSessionTest, APassTimeThatIsNotPositiveAndFiniteIsRefused) {
    GameSession session(level, SessionSetup{}, console);
    run(session, walkingForward(), 30, 1.0f / 60.0f);
    const std::string before = describe(session);
    const std::string consoleBefore = console.str();
    const struct {
        float dt;
        const char* reason;
    } cases[] = {
        {0.0f, "the pass time is zero"},
        {-0.0f, "the pass time is zero"},
        {-1.0f / 60.0f, "the pass time is negative"},
        {std::numeric_limits<float>::quiet_NaN(), "the pass time is not a number"},
        {std::numeric_limits<float>::infinity(), "the pass time is infinite"},
        {-std::numeric_limits<float>::infinity(), "the pass time is infinite"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dt);
        FrameInput everything = walkingForward();
        everything.jump = true;
        everything.clicks = 2;
        everything.look = {30.0f, 10.0f};
        EXPECT_TRUE(session.update(everything, c.dt).empty());
        ASSERT_NE(session.refusal(), nullptr);
        EXPECT_STREQ(session.refusal(), c.reason);
        EXPECT_EQ(describe(session), before);
        EXPECT_EQ(console.str(), consoleBefore) << "no countdown line, no click message";
    }
    session.update(FrameInput{}, 1.0f / 60.0f);
    EXPECT_EQ(session.refusal(), nullptr);
    EXPECT_EQ(session.passes(), 31);
}

// Once won, the clock stands: five more minutes of passes with the countdown on never lose the game.
TEST_F(GameSessionTest, AWonGameStaysWonAndItsClockStands) {
    SessionSetup setup;
    setup.flags.keyCollected = true;
    setup.flags.doorOpen = true;
    setup.playerStart = {3.0f, 0.76f, 26.0f}; // in the exit room
    GameSession session(level, setup, console);
    GameEvents events = run(session, FrameInput{}, 1, 0.5f);
    ASSERT_EQ(count(events, GameEventType::Won), 1u);
    EXPECT_FLOAT_EQ(session.elapsed(), 0.5f);

    events = run(session, walkingForward(), 400, 1.0f);
    EXPECT_TRUE(session.state().gameWon);
    EXPECT_FALSE(session.state().gameLost);
    EXPECT_EQ(count(events, GameEventType::Lost), 0u);
    EXPECT_FLOAT_EQ(session.elapsed(), 0.5f);
    EXPECT_EQ(console.str().find("Time left: 00:00"), std::string::npos);
}

// A hitch of any length does not carry the player across a pit: walking into the north-west pit
// in one long pass ends in the pit, as it does at 60 passes a second.
TEST_F(GameSessionTest, ASlowPassDoesNotWalkOverAPit) {
    for (float dt : {1.0f / 60.0f, 0.3f, 0.475f, 1.0f}) {
        SCOPED_TRACE(dt);
        SessionSetup setup = facingEast();
        setup.playerStart = kWestOfThePit;
        GameSession session(level, setup, console);
        GameEvents events = run(session, FrameInput{}, 1, 1.0f / 60.0f); // standing
        ASSERT_TRUE(session.player().isOnGround());
        const int passes = static_cast<int>(std::ceil(1.0f / dt));
        events = run(session, walkingEast(), passes, dt);
        EXPECT_EQ(count(events, GameEventType::TrapReset), 1u)
            << "ended at x = " << session.player().getPosition().x;
    }
}

// A jump starts from the ground only: not in the first drop at the start, not in the drop after a
// reset, not once the player has been falling longer than the grace after walking off an edge; a
// press within the grace still jumps.
TEST_F(GameSessionTest, AJumpStartsOnlyFromTheGround) {
    const float dt = 1.0f / 60.0f;
    FrameInput jump;
    jump.jump = true;
    {
        GameSession session(level, facingEast(), console);
        const GameEvents events = run(session, jump, 45, dt); // the drop and one jump's rise
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.front().type, GameEventType::Landed) << "no jump in the drop at the start";
        EXPECT_EQ(count(events, GameEventType::Jumped), 1u) << "then one from the ground";
    }
    // 12 passes in the air: 0.2 s, 0.6 m down into the pit, the fall the randomized player jumped out of.
    for (int passesInTheAir : {1, 3, 5, 7, 12}) {
        SCOPED_TRACE(passesInTheAir);
        SessionSetup setup = facingEast();
        setup.playerStart = kWestOfThePit;
        GameSession session(level, setup, console);
        run(session, FrameInput{}, 1, dt);
        // Walk east until the floor is gone, then on for a while in the air.
        int walked = 0;
        while (session.player().isOnGround() && walked++ < 120)
            run(session, walkingEast(), 1, dt);
        ASSERT_FALSE(session.player().isOnGround());
        run(session, walkingEast(), passesInTheAir - 1, dt);
        FrameInput late = walkingEast();
        late.jump = true;
        GameEvents events = run(session, late, 1, dt);
        const bool withinGrace = passesInTheAir * dt <= Player::kJumpGrace;
        EXPECT_EQ(count(events, GameEventType::Jumped), withinGrace ? 1u : 0u);
        if (!withinGrace) {
            events = run(session, late, 120, dt);
            ASSERT_EQ(count(events, GameEventType::TrapReset), 1u) << "the pit takes the player";
            const auto reset = std::find_if(events.begin(), events.end(), [](const GameEvent& e) {
                return e.type == GameEventType::TrapReset;
            });
            const auto jumped = std::find_if(
                reset, events.end(), [](const GameEvent& e) { return e.type == GameEventType::Jumped; });
            const auto landed = std::find_if(
                reset, events.end(), [](const GameEvent& e) { return e.type == GameEventType::Landed; });
            EXPECT_LT(landed - events.begin(), jumped - events.begin())
                << "no jump in the drop after a reset";
        }
    }
}

// The same setup and the same passes give the same run to the bit, fountain included; another start
// for the session's random numbers gives another fountain and the same everything else.
TEST_F(GameSessionTest, TheSameSetupAndPassesGiveTheSameRunBitForBit) {
    SessionSetup setup;
    setup.randomStart = 1234;
    setup.videoFrames = 48;
    SessionSetup otherNumbers = setup;
    otherNumbers.randomStart = 4321;
    GameSession a(level, setup, console), b(level, setup, console), c(level, otherNumbers, console);

    const float passTimes[] = {1.0f / 60.0f, 1.0f / 144.0f, 0.05f, 0.4f, 1.0f / 30.0f};
    for (int pass = 0; pass < 400; ++pass) {
        FrameInput input;
        input.walk = glm::vec2(std::sin(pass * 0.05f), std::cos(pass * 0.031f));
        input.jump = pass % 37 < 3;
        input.look = glm::vec2(std::sin(pass * 0.2f) * 3.0f, std::cos(pass * 0.13f));
        input.clicks = pass % 50 == 0 ? 1 : 0;
        const float dt = passTimes[pass % 5];
        const GameEvents& ea = a.update(input, dt);
        const GameEvents eventsA(ea.begin(), ea.end());
        const GameEvents& eb = b.update(input, dt);
        ASSERT_EQ(eventsA.size(), eb.size()) << "pass " << pass;
        for (std::size_t i = 0; i < eb.size(); ++i) {
            EXPECT_EQ(eventsA[i].type, eb[i].type);
            EXPECT_EQ(eventsA[i].position, eb[i].position);
            EXPECT_EQ(eventsA[i].amount, eb[i].amount);
        }
        ASSERT_EQ(describe(a), describe(b)) << "pass " << pass;
        c.update(input, dt);
    }
    const std::string fountainA = describe(a).substr(describe(a).rfind('\n', describe(a).size() - 2));
    const std::string fountainC = describe(c).substr(describe(c).rfind('\n', describe(c).size() - 2));
    EXPECT_NE(fountainA, fountainC) << "the fountain draws from the session's own numbers";
    EXPECT_EQ(a.player().getPosition(), c.player().getPosition());
}
