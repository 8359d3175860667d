// What the game sounds like, decided without an audio device: footsteps from the ground walked, the
// clock's ticks in the last ten seconds, and the one-shots each event calls for.

#include "game/SoundCues.h"
#include "game/CountdownTick.h"
#include "game/FootstepCadence.h"
#include "game/GameRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Footsteps over a sequence of passes: the metres walked in each (0: a pass without walking).
int footsteps(const std::vector<float>& passes) {
    FootstepCadence cadence;
    int steps = 0;
    for (float metres : passes) {
        if (metres > 0.0f)
            steps += cadence.walked(metres) ? 1 : 0;
        else
            cadence.stopped();
    }
    return steps;
}

std::vector<float> repeat(float metres, int passes) {
    return std::vector<float>(static_cast<std::size_t>(passes), metres);
}

// The seconds left at which ticks sound, from `from` down to 0 in passes of `step` seconds.
std::vector<float> ticksBetween(float from, float step) {
    CountdownTick clock;
    std::vector<float> ticks;
    for (float left = from;; left = std::max(left - step, 0.0f)) {
        if (clock.pass(left))
            ticks.push_back(left);
        if (left <= 0.0f)
            return ticks;
    }
}

} // namespace

TEST(SoundCues, FootstepsFollowTheGroundWalked) {
    struct Case {
        const char* what;
        std::vector<float> passes;
        int footsteps;
    };
    const float s = FootstepCadence::kStride;
    const std::vector<Case> cases = {
        {"standing", repeat(0.0f, 600), 0},
        {"pressed against a wall: a hair's breadth per pass", repeat(1e-5f, 600), 0},
        {"the first step soon after setting off", {FootstepCadence::kFirstStep}, 1},
        {"not before", {FootstepCadence::kFirstStep * 0.9f}, 0},
        // 10 m/s at 60 passes a second for 10 s: 100 m, one step per stride after the first.
        {"a long run at 60 passes a second", repeat(10.0f / 60.0f, 600),
         1 + static_cast<int>((100.0f - FootstepCadence::kFirstStep) / s)},
        {"the same run at 5 passes a second", repeat(2.0f, 50),
         1 + static_cast<int>((100.0f - FootstepCadence::kFirstStep) / s)},
        // A frame long enough to cover three strides gives one step, not a burst.
        {"one very slow pass", {3.0f * s}, 1},
        // To and fro: every set-off is heard, however short the walk.
        {"to and fro in short dashes", {0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 0.0f, 0.5f}, 4},
        {"walking on after a stop", {1.0f, 0.0f, 0.0f, 1.0f}, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(footsteps(c.passes), c.footsteps) << c.what;

    // A landing is heard itself; the next footstep comes a full stride later.
    FootstepCadence cadence;
    cadence.landed();
    EXPECT_FALSE(cadence.walked(s * 0.95f));
    EXPECT_TRUE(cadence.walked(s * 0.1f));
}

TEST(SoundCues, TheClockTicksOncePerSecondInTheLastTen) {
    // At 60 passes a second: at 10, 9, ... 1 seconds left (just after each whole second), never at 0.
    const std::vector<float> ticks = ticksBetween(15.0f, 1.0f / 60.0f);
    ASSERT_EQ(ticks.size(), 10u);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_LT(ticks[i], 10.0f - static_cast<float>(i)) << i;
        EXPECT_GT(ticks[i], 10.0f - static_cast<float>(i) - 0.02f) << i;
    }
    // Slow passes still tick once per second; a whole run ticks only at its end.
    EXPECT_EQ(ticksBetween(15.0f, 0.7f).size(), 10u);
    EXPECT_EQ(ticksBetween(300.0f, 0.25f).size(), 10u);
    // A pass of several seconds gives one tick.
    CountdownTick clock;
    clock.pass(9.5f);
    EXPECT_TRUE(clock.pass(4.5f));
    EXPECT_FALSE(clock.pass(4.4f));

    // The first pass only sets the reference; a clock that went back (a new run) too.
    CountdownTick fresh;
    EXPECT_FALSE(fresh.pass(5.5f));
    EXPECT_TRUE(fresh.pass(4.5f));
    EXPECT_FALSE(fresh.pass(300.0f));
    EXPECT_FALSE(fresh.pass(299.0f));
}

TEST(SoundCues, EventsCallForTheirSounds) {
    SoundCues cues;
    GameState state;
    const float plenty = gameDuration;
    const auto sounds = [&](const GameEvents& events, float left) {
        std::vector<Sound> out;
        for (const SoundCue& cue : cues.pass(events, state, left))
            out.push_back(cue.sound);
        return out;
    };
    const glm::vec3 door(3.5f, 1.0f, 23.8f);
    const glm::vec3 crate(-3.0f, 2.1f, 13.8f);
    EXPECT_EQ(sounds({{GameEventType::KeyCollected, {}}}, plenty), std::vector<Sound>{Sound::Key});
    EXPECT_EQ(sounds({{GameEventType::DoorRefused, door}}, plenty), std::vector<Sound>{Sound::DoorLocked});
    EXPECT_EQ(sounds({{GameEventType::DoorOpening, door}}, plenty), std::vector<Sound>{})
        << "the opening door is heard as its grinding loop";
    EXPECT_EQ(sounds({{GameEventType::DoorOpened, door}}, plenty), std::vector<Sound>{Sound::DoorDown});
    EXPECT_EQ(sounds({{GameEventType::CratePushed, crate, 100.0f}}, plenty),
              std::vector<Sound>{Sound::Crate});
    EXPECT_EQ(sounds({{GameEventType::TrapReset, {}}, {GameEventType::KeyLost, {}}}, plenty),
              std::vector<Sound>{Sound::Trap});
    EXPECT_EQ(sounds({{GameEventType::Jumped, {}}}, plenty), std::vector<Sound>{Sound::Jump});
    EXPECT_EQ(sounds({{GameEventType::Landed, {}, 9.0f}}, plenty), std::vector<Sound>{Sound::Landing});
    EXPECT_EQ(sounds({{GameEventType::Landed, {}, 0.5f}}, plenty), std::vector<Sound>{})
        << "a drop off a step is not a landing worth hearing";
    EXPECT_EQ(sounds({{GameEventType::Won, {}}}, plenty), std::vector<Sound>{Sound::Win});

    // Placed sounds are where their event happened; the player's own go with the listener.
    const std::vector<SoundCue>& placed =
        cues.pass({{GameEventType::CratePushed, crate, 100.0f}}, state, plenty);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_FALSE(placed[0].atListener);
    EXPECT_EQ(placed[0].position, crate);
    const std::vector<SoundCue>& own = cues.pass({{GameEventType::Walked, {}, 1.0f}}, state, plenty);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].sound, Sound::Footstep);
    EXPECT_TRUE(own[0].atListener);

    // The end of the clock: the last tick, then the lose sting; a game already won hears neither.
    EXPECT_EQ(sounds({}, 1.5f), std::vector<Sound>{Sound::Tick}) << "seconds 10 to 2 ran out in one pass";
    EXPECT_EQ(sounds({}, 1.2f), std::vector<Sound>{});
    EXPECT_EQ(sounds({}, 0.8f), std::vector<Sound>{Sound::Tick});
    state.gameLost = true;
    EXPECT_EQ(sounds({{GameEventType::Lost, {}}}, 0.0f), std::vector<Sound>{Sound::Lose});
    SoundCues afterWin;
    GameState won;
    won.gameWon = true;
    afterWin.pass({}, won, 1.2f);
    EXPECT_TRUE(afterWin.pass({}, won, 0.8f).empty());
    won.gameLost = true;
    EXPECT_TRUE(afterWin.pass({{GameEventType::Lost, {}}}, won, 0.0f).empty());

    GameState opening;
    opening.doorOpening = true;
    EXPECT_TRUE(SoundCues::doorGrinding(opening));
    EXPECT_FALSE(SoundCues::doorGrinding(GameState{}));
}

TEST(SoundCues, FootstepsVaryAndARestartBeginsAfresh) {
    SoundCues cues;
    const GameState state;
    std::vector<float> pitches;
    for (int i = 0; i < 40; ++i)
        for (const SoundCue& cue : cues.pass({{GameEventType::Walked, {}, 1.3f}}, state, gameDuration))
            pitches.push_back(cue.pitch);
    ASSERT_GE(pitches.size(), 15u);
    EXPECT_NE(pitches[0], pitches[1]) << "every footstep the same sample at the same pitch drones";
    for (float pitch : pitches) {
        EXPECT_GT(pitch, 0.85f);
        EXPECT_LT(pitch, 1.15f);
    }

    // Ten seconds left in the old run; the new run starts with the full clock and ticks only at its end.
    cues.pass({}, state, 10.5f);
    cues.restart();
    EXPECT_TRUE(cues.pass({}, state, 9.5f).empty()) << "the first pass of a run only sets the clock";
    EXPECT_TRUE(cues.pass({{GameEventType::Walked, {}, FootstepCadence::kFirstStep}}, state, 9.4f).size() ==
                1u);
}
