// The whole game played on the real level without a window: the committed maze, roof and door models
// cooked and handed to the game's own GameSession, which the window's frame loop drives too. A
// scripted driver turns the camera toward the next waypoint of a route, holds W, presses space in
// front of a pit and aims and clicks at the key and the door, all through the session's FrameInput.
// Every key spot is played from the start to the win at 60 and at 5 passes per second, inside the
// game's five minutes; each run is recorded as the window records it, and its replay, written to the
// file's bytes and read back, runs the same run.

#include "game/DoorAnimation.h"
#include "game/GameRules.h"
#include "game/GameSession.h"
#include "game/LevelBodies.h"
#include "game/LevelLayout.h"
#include "game/ReplayCodec.h"
#include "game/ReplayPlayer.h"
#include "game/RunRecording.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "physics/Player.h"

#include "../support/RealLevel.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

std::string text(const glm::vec3& v) {
    std::ostringstream out;
    out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
    return out.str();
}

std::string text(const glm::vec2& v) {
    std::ostringstream out;
    out << '(' << v.x << ", " << v.y << ')';
    return out.str();
}

std::size_t occurrences(const std::string& haystack, const std::string& needle) {
    std::size_t count = 0;
    for (auto at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
        ++count;
    return count;
}

// Routes are waypoints (x, z) on the floor, walked in straight lines; corridors are entered through
// their middle. Pits on the way are jumped where the driver sees them, not where the route says.
using Route = std::vector<glm::vec2>;

Route join(std::initializer_list<Route> legs) {
    Route route;
    for (const Route& leg : legs)
        route.insert(route.end(), leg.begin(), leg.end());
    return route;
}

// Out of the start hall north into the inner band, east over its pit, south into the long band.
const Route kStartToLongBand = {{-13.9f, 0.5f}, {-13.9f, 6.0f}, {8.9f, 6.0f}, {8.9f, -2.7f}};
// From the long band's eastern branch north to the north-east band, west past the crate corridor's
// east end and north up the corridor to a few metres south of the door.
const Route kEastBranchToDoor = {{16.3f, -2.7f}, {16.3f, 13.0f}, {3.5f, 13.3f}, {3.5f, 20.0f}};

const Route kStartToKey1 = {{-17.1f, 0.0f}, {-17.1f, -13.0f}};
const Route kKey1ToDoor = join({{{-17.1f, 0.0f}}, kStartToLongBand, kEastBranchToDoor});

// Down the inner column over its pit into the south-middle band, and back the same way.
const Route kStartToKey2 = join({kStartToLongBand, {{-1.0f, -2.7f}, {-1.0f, -12.5f}}});
const Route kKey2ToDoor = join({{{-1.0f, -2.7f}}, kEastBranchToDoor});

const Route kStartToKey3 = join({kStartToLongBand, {{16.3f, -2.7f}, {16.3f, -13.0f}}});
const Route kKey3ToDoor = kEastBranchToDoor;

const Route kStartToKey4 =
    join({kStartToLongBand, {{16.3f, -2.7f}, {16.3f, 13.0f}, {17.1f, 16.8f}, {17.1f, 19.5f}}});
const Route kKey4ToDoor = {{17.1f, 16.8f}, {16.3f, 13.0f}, {3.5f, 13.3f}, {3.5f, 20.0f}};

struct KeyRun {
    const char* name;
    std::size_t keySpot; // index into keySpawnPositions
    const Route* toKey;  // from the start to a spot the key can be clicked from
    const Route* toDoor; // from there to a few metres south of the door
};

void PrintTo(const KeyRun& run, std::ostream* out) {
    *out << run.name;
}

const KeyRun kKeyRuns[] = {
    {"Key1SouthWest", 0, &kStartToKey1, &kKey1ToDoor},
    {"Key2SouthMiddle", 1, &kStartToKey2, &kKey2ToDoor},
    {"Key3SouthEast", 2, &kStartToKey3, &kKey3ToDoor},
    {"Key4KeyRoom", 3, &kStartToKey4, &kKey4ToDoor},
};

enum class Outcome { Arrived, Won, Trapped, Stuck, OutOfTime };

void PrintTo(Outcome outcome, std::ostream* out) {
    static const char* const names[] = {"Arrived", "Won", "Trapped", "Stuck", "OutOfTime"};
    *out << names[static_cast<int>(outcome)];
}

struct Walk {
    Outcome outcome;
    std::string where; // pass, clock, waypoint and position when the walk ended
};

// The console without the countdown, which rewrites its line on every pass.
std::string withoutCountdown(const std::string& console) {
    std::string lines;
    std::size_t at = 0;
    while (at < console.size()) {
        const std::size_t end = console.find_first_of("\r\n", at);
        const std::size_t next = end == std::string::npos ? console.size() : end + 1;
        if (end == std::string::npos || console[end] == '\n')
            lines += console.substr(at, next - at);
        at = next;
    }
    return lines;
}

// One run of the game driven like a player: the keys it holds, the clicks and the view's direction
// become the session's input on every pass, at a fixed time per pass.
class Session {
  public:
    enum class Jumps { OverPits, Never };
    enum Key { Forward, Jump };

    Session(const LevelMeshes& meshes, float passesPerSecond, std::size_t keySpot)
        : dt(1.0f / passesPerSecond), game(meshes, setupFor(keySpot), console), recording(game.getSetup()) {}

    void pass() {
        FrameInput input;
        input.walk.y = held.count(Forward) ? 1.0f : 0.0f;
        input.jump = held.count(Jump) > 0;
        input.clicks = clickPending ? 1 : 0;
        clickPending = false;
        input.aim = aim;
        aim.reset();
        const GameEvents& events = game.update(input, dt);
        recording.record(input, dt, game, events);
        all.insert(all.end(), events.begin(), events.end());
        trapped = std::any_of(events.begin(), events.end(),
                              [](const GameEvent& e) { return e.type == GameEventType::TrapReset; });
        for (const GameEvent& event : events)
            seen.push_back(event.type);
    }

    // Every event of the run so far, in order.
    const std::vector<GameEventType>& events() const { return seen; }
    std::size_t count(GameEventType type) const { return std::count(seen.begin(), seen.end(), type); }
    const GameEvents& fullEvents() const { return all; }
    // The run so far as the window would save it.
    Replay recorded() {
        recording.close(game);
        return recording.replay();
    }
    const GameSession& session() const { return game; }
    std::string consoleText() const { return console.str(); }

    // Runs passes for `seconds` with `keys` held and the camera as it is.
    void hold(std::set<Key> keys, float seconds) {
        held = std::move(keys);
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt)
            pass();
        held.clear();
    }
    void idle(float seconds) { hold({}, seconds); }

    // Walks the waypoints in order, W held and the camera level, turned toward the next waypoint at
    // the start of every pass. Ends early when the game is won or a trap resets the player, and
    // gives up on a waypoint not reached in twice the straight walk plus two seconds, or when the
    // game's time is up.
    Walk follow(const Route& route, Jumps jumps = Jumps::OverPits) {
        // A pass covers speed × dt: a waypoint closer than half of that counts as reached, so the
        // walk neither circles a waypoint nor cuts a corner by more than half a pass.
        const float reach = std::max(0.3f, 0.5f * Player::kMoveSpeed * dt);
        for (std::size_t index = 0; index < route.size(); ++index) {
            const glm::vec2 target = route[index];
            const float budget = 2.0f * glm::distance(flat(), target) / Player::kMoveSpeed + 2.0f;
            const float started = elapsed();
            while (glm::distance(flat(), target) > reach) {
                if (elapsed() - started > budget)
                    return {Outcome::Stuck, where(index, target)};
                if (elapsed() >= gameDuration)
                    return {Outcome::OutOfTime, where(index, target)};
                const glm::vec2 heading = glm::normalize(target - flat());
                aim = glm::vec2(glm::degrees(std::atan2(heading.y, heading.x)), 0.0f);
                held = {Forward};
                if (jumps == Jumps::OverPits && pitAhead(heading))
                    held.insert(Jump);
                pass();
                if (trapped)
                    return {Outcome::Trapped, where(index, target)};
                if (game.state().gameWon)
                    return {Outcome::Won, where(index, target)};
            }
        }
        held.clear();
        return {Outcome::Arrived, where(route.size() - 1, route.back())};
    }

    // Turns the view centre onto `target` from where the eye is now in one pass and clicks in the
    // next, standing: a pass's clicks are aimed with the view as it was before it.
    void clickAt(const glm::vec3& target) {
        held.clear();
        const glm::vec3 d = glm::normalize(target - game.camera().getPosition());
        aim = glm::vec2(glm::degrees(std::atan2(d.z, d.x)), glm::degrees(std::asin(d.y)));
        pass();
        clickPending = true;
        pass();
    }

    glm::vec3 at() const { return game.player().getPosition(); }
    float elapsed() const { return game.elapsed(); }
    std::string messages() const { return withoutCountdown(console.str()); }
    const GameState& state() const { return game.state(); }
    const LevelBodies& level() const { return game.bodies(); }
    float passTime() const { return dt; }

  private:
    static SessionSetup setupFor(std::size_t keySpot) {
        SessionSetup setup;
        setup.keySpot = keySpot;
        return setup;
    }

    glm::vec2 flat() const { return {at().x, at().z}; }

    // Whether this pass's walk along `heading`, with the capsule's radius and a little more, ends
    // over a floor lower than the trap height: a pit, seen by rays straight down from knee height.
    bool pitAhead(const glm::vec2& heading) const {
        const float lookAhead = Player::kMoveSpeed * dt + 0.5f;
        for (float d = 0.3f; d <= lookAhead; d += 0.25f) {
            const glm::vec2 p = flat() + heading * d;
            const auto hit = game.world().raycast({p.x, 0.5f, p.y}, -kUp, 5.0f);
            if (hit && hit->body == game.bodies().maze && hit->position.y < trapHeight)
                return true;
        }
        return false;
    }

    std::string where(std::size_t index, const glm::vec2& target) const {
        std::ostringstream out;
        out << "pass " << game.passes() << " (" << elapsed() << " s), waypoint " << index << ' '
            << text(target) << ", player at " << text(at()) << "; console:\n"
            << messages();
        return out.str();
    }

    float dt;
    std::ostringstream console;
    GameSession game;
    std::set<Key> held;
    bool clickPending = false;
    std::optional<glm::vec2> aim; // for the next pass
    bool trapped = false;
    std::vector<GameEventType> seen;
    RunRecording recording;
    GameEvents all;
};

template <typename Param> class LevelTest : public testing::TestWithParam<Param> {
  protected:
    void SetUp() override { ASSERT_TRUE(isComplete(meshes)); }
    const LevelMeshes& meshes = realLevel();
};

class PlayThrough : public LevelTest<std::tuple<KeyRun, float>> {};
class TrapReset : public LevelTest<float> {};
class ReplayOfAPlayThrough : public LevelTest<KeyRun> {};

// The route of `keyRun` to the win, without the checks of the play-through on the way.
void winAlong(Session& run, const KeyRun& keyRun) {
    ASSERT_EQ(run.follow(*keyRun.toKey).outcome, Outcome::Arrived);
    run.clickAt(keySpawnPositions.at(keyRun.keySpot));
    ASSERT_EQ(run.follow(*keyRun.toDoor).outcome, Outcome::Arrived);
    run.clickAt(doorPosition);
    run.idle(DoorAnimation::kTravel / DoorAnimation::kSpeed + run.passTime());
    const glm::vec3 exitCentre = 0.5f * (exitArea.min + exitArea.max);
    ASSERT_EQ(run.follow({{exitCentre.x, exitCentre.z}}).outcome, Outcome::Won);
}

// The first key spot's run to the win at 60 passes per second, recorded once for the tests that
// change it.
const Replay& recordedWin() {
    static const Replay replay = [] {
        Session run(realLevel(), 60.0f, 0);
        winAlong(run, kKeyRuns[0]);
        return run.recorded();
    }();
    return replay;
}

} // namespace

TEST_P(PlayThrough, FetchesTheKeyOpensTheDoorAndReachesTheExit) {
    const auto [keyRun, rate] = GetParam();
    const glm::vec3 keyPosition = keySpawnPositions.at(keyRun.keySpot);
    Session run(meshes, rate, keyRun.keySpot);

    Walk walk = run.follow(*keyRun.toKey);
    ASSERT_EQ(walk.outcome, Outcome::Arrived) << "to the key: " << walk.where;
    run.clickAt(keyPosition);
    ASSERT_TRUE(run.state().keyCollected) << "clicked from " << text(run.at());
    EXPECT_NE(run.messages().find("1\nKEY COLLECTED!\n"), std::string::npos) << run.messages();

    walk = run.follow(*keyRun.toDoor);
    ASSERT_EQ(walk.outcome, Outcome::Arrived) << "to the door: " << walk.where;
    run.clickAt(doorPosition);
    ASSERT_TRUE(run.state().doorOpening) << "clicked from " << text(run.at()) << "; console:\n"
                                         << run.messages();
    EXPECT_NE(run.messages().find("DOOR IS OPENING!\n"), std::string::npos);

    // The doorway stays blocked while the door sinks, and opens the moment it is down.
    run.idle(0.5f * DoorAnimation::kTravel / DoorAnimation::kSpeed);
    EXPECT_TRUE(run.level().door->isInWorld());
    run.idle(0.5f * DoorAnimation::kTravel / DoorAnimation::kSpeed + run.passTime());
    ASSERT_TRUE(run.state().doorOpen);
    EXPECT_FALSE(run.level().door->isInWorld());

    const glm::vec3 exitCentre = 0.5f * (exitArea.min + exitArea.max);
    walk = run.follow({{exitCentre.x, exitCentre.z}});
    ASSERT_EQ(walk.outcome, Outcome::Won) << "to the exit: " << walk.where;
    EXPECT_TRUE(exitArea.contains(run.at()));
    EXPECT_FALSE(run.state().gameLost);
    EXPECT_LE(run.elapsed(), gameDuration);
    EXPECT_EQ(occurrences(run.messages(), "Congratulations, you won the game!!\n"), 1u) << run.messages();
    EXPECT_EQ(run.messages().find("trap"), std::string::npos) << run.messages();

    // What happened, as the events tell it: the milestones once each and in order, jumps over the pits
    // with their landings, steps all the way, and no trap.
    using E = GameEventType;
    std::vector<E> milestones;
    for (E type : run.events())
        if (type == E::KeyCollected || type == E::DoorOpening || type == E::DoorOpened || type == E::Won)
            milestones.push_back(type);
    EXPECT_EQ(milestones, (std::vector<E>{E::KeyCollected, E::DoorOpening, E::DoorOpened, E::Won}));
    EXPECT_GT(run.count(E::Jumped), 0u);
    EXPECT_GE(run.count(E::Landed), run.count(E::Jumped));
    EXPECT_GT(run.count(E::Walked), 0u);
    EXPECT_EQ(run.count(E::TrapReset) + run.count(E::KeyLost) + run.count(E::Lost), 0u);

    // Once won, the keys no longer move the player.
    const glm::vec3 wonAt = run.at();
    run.hold({Session::Forward, Session::Jump}, 1.0f);
    EXPECT_EQ(run.at(), wonAt);
}

INSTANTIATE_TEST_SUITE_P(EveryKeySpot, PlayThrough,
                         testing::Combine(testing::ValuesIn(kKeyRuns), testing::Values(60.0f, 5.0f)),
                         [](const testing::TestParamInfo<std::tuple<KeyRun, float>>& info) {
                             return std::string(std::get<0>(info.param).name) + "At" +
                                    std::to_string(static_cast<int>(std::get<1>(info.param))) + "Hz";
                         });

TEST_P(TrapReset, APitTakesTheKeyAndPutsThePlayerBackAtTheStart) {
    const glm::vec3 keyPosition = keySpawnPositions.at(0);
    Session run(meshes, GetParam(), 0);
    ASSERT_EQ(run.follow(kStartToKey1).outcome, Outcome::Arrived);
    run.clickAt(keyPosition);
    ASSERT_TRUE(run.state().keyCollected);

    // West along the south-west band without jumping, into the pit at its west end.
    const Walk walk = run.follow({{-23.8f, -13.0f}}, Session::Jumps::Never);
    ASSERT_EQ(walk.outcome, Outcome::Trapped) << walk.where;
    EXPECT_EQ(run.at(), startPosition);
    EXPECT_FALSE(run.state().keyCollected);
    EXPECT_NE(run.messages().find("Player fell into a trap and was reset!\nKey lost!\n"), std::string::npos)
        << run.messages();
    const std::vector<GameEventType>& events = run.events();
    const auto reset = std::find(events.begin(), events.end(), GameEventType::TrapReset);
    ASSERT_NE(reset, events.end());
    ASSERT_NE(reset + 1, events.end());
    EXPECT_EQ(reset[1], GameEventType::KeyLost);
    EXPECT_EQ(run.count(GameEventType::TrapReset), 1u);

    // The fall's speed is gone: the player settles on the start hall's floor where it was put.
    run.idle(1.0f);
    EXPECT_NEAR(run.at().x, startPosition.x, 0.01f);
    EXPECT_NEAR(run.at().z, startPosition.z, 0.01f);
    EXPECT_NEAR(run.at().y, 0.76f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Rates, TrapReset, testing::Values(60.0f, 5.0f),
                         [](const testing::TestParamInfo<float>& info) {
                             return "At" + std::to_string(static_cast<int>(info.param)) + "Hz";
                         });

// The run's recording, written to the file's bytes and read back, replayed on a new session: the same
// console lines, the same events with the same places and amounts, the same end, and every check of
// the session's state along the way matching.
TEST_P(ReplayOfAPlayThrough, EndsInTheSameStateWithTheSameEventsAndEveryCheckMatching) {
    const KeyRun& keyRun = GetParam();
    Session run(meshes, 60.0f, keyRun.keySpot);
    winAlong(run, keyRun);
    if (HasFatalFailure())
        return;
    run.hold({Session::Forward}, 0.5f); // the end screen's passes are part of the run too

    Replay replay;
    ASSERT_EQ(ReplayCodec::decode(ReplayCodec::encode(run.recorded()), replay), "");
    ASSERT_EQ(replay.passes.size(), static_cast<std::size_t>(run.session().passes()));
    ASSERT_GE(replay.checks.size(), replay.passes.size() / RunRecording::kCheckEvery);
    EXPECT_EQ(replay.checks.back().pass, replay.passes.size()) << "the end is checked too";
    EXPECT_EQ(replay.marks.won, run.elapsed());
    ASSERT_TRUE(replay.marks.keyTaken && replay.marks.doorOpening);
    EXPECT_LT(*replay.marks.keyTaken, *replay.marks.doorOpening);
    EXPECT_LT(*replay.marks.doorOpening, *replay.marks.won);
    EXPECT_FALSE(replay.marks.lost);

    std::ostringstream console;
    const ReplayPlayer::Run again = ReplayPlayer::play(meshes, replay, console);
    EXPECT_TRUE(again.matched) << again.mismatch;
    EXPECT_EQ(again.checks, replay.checks.size());
    EXPECT_EQ(console.str(), run.consoleText());
    const GameEvents& before = run.fullEvents();
    ASSERT_EQ(again.events.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(again.events[i].type, before[i].type) << i;
        EXPECT_EQ(again.events[i].position, before[i].position) << i;
        EXPECT_EQ(again.events[i].amount, before[i].amount) << i;
    }
    const GameSession& end = *again.session;
    EXPECT_EQ(end.state(), run.state());
    EXPECT_TRUE(end.state().gameWon);
    EXPECT_EQ(end.player().getPosition(), run.at());
    EXPECT_EQ(end.elapsed(), run.elapsed());
    EXPECT_EQ(end.passes(), run.session().passes());
    EXPECT_EQ(end.doorAnimation().getOffset(), run.session().doorAnimation().getOffset());
}

INSTANTIATE_TEST_SUITE_P(EveryKeySpot, ReplayOfAPlayThrough, testing::ValuesIn(kKeyRuns),
                         [](const testing::TestParamInfo<KeyRun>& info) {
                             return std::string(info.param.name);
                         });

// A replay run by a game whose rules differ from the recording's (here: a pass that runs a little
// longer or with another input, or other random numbers) stops at the first check after the change,
// with its line, and runs no pass beyond it.
TEST(ReplayOfAPlayThroughChanged, StopsAtTheFirstMismatchWithItsLine) {
    ASSERT_TRUE(isComplete(realLevel()));
    const Replay& recorded = recordedWin();
    ASSERT_GT(recorded.passes.size(), 700u);
    struct Case {
        const char* name;
        std::size_t changedPass; // counted from 0
        ReplayPlayer::Tamper tamper;
        std::uint64_t randomStart;
    };
    const std::uint64_t same = recorded.setup.randomStart;
    const Case cases[] = {
        {"a pass a nanosecond longer", 100,
         [](std::size_t pass, FrameInput&, float& passTime) {
             if (pass == 100)
                 passTime = std::nextafter(passTime, 1.0f);
         },
         same},
        {"a pass without walking", 400,
         [](std::size_t pass, FrameInput& input, float&) {
             if (pass == 400)
                 input.walk = glm::vec2(0.0f);
         },
         same},
        {"the view turned by a thousandth of a degree", 650,
         [](std::size_t pass, FrameInput& input, float&) {
             if (pass == 650 && input.aim)
                 input.aim->x += 0.001f;
         },
         same},
        {"other random numbers", 0, {}, same + 1},
    };
    for (const Case& c : cases) {
        Replay replay = recorded;
        replay.setup.randomStart = c.randomStart;
        const auto check = std::find_if(replay.checks.begin(), replay.checks.end(),
                                        [&c](const ReplayCheck& k) { return k.pass > c.changedPass; });
        ASSERT_NE(check, replay.checks.end()) << c.name;
        std::ostringstream console;
        const ReplayPlayer::Run run = ReplayPlayer::play(realLevel(), replay, console, c.tamper);
        EXPECT_FALSE(run.matched) << c.name;
        EXPECT_EQ(run.mismatch, "This replay was recorded by another version of the game: it no longer "
                                "matches at pass " +
                                    std::to_string(check->pass) + " (" +
                                    ReplayPlayer::playedText(check->played) + " played). Stopped there.")
            << c.name;
        EXPECT_EQ(run.session->passes(), static_cast<int>(check->pass)) << c.name;
        EXPECT_EQ(run.checks, static_cast<std::size_t>(check - replay.checks.begin())) << c.name;
    }
    EXPECT_EQ(ReplayPlayer::playedText(42.9f), "0:42");
    EXPECT_EQ(ReplayPlayer::playedText(125.0f), "2:05");
}
