#pragma once

#include "SessionInvariants.h"

#include "game/LevelBodies.h"

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <string>

// What a soak has done so far.
struct SoakFigures {
    long seeds = 0;      // runs started
    long passes = 0;     // GameSession::update calls
    long violations = 0; // broken rules reported (one run stops at its first pass that breaks any)
    double played = 0.0; // seconds of game time
    float shortestPass = 0.0f;
    float longestPass = 0.0f;
    long games = 0; // sessions, new games after a win included
    long wins = 0;
    long keys = 0; // keys picked up
    long trapResets = 0;
    long doorsOpened = 0;
    long cratePushes = 0;
    long placements = 0;        // the random player put the player somewhere
    float deepestPlayer = 0.0f; // metres the player's capsule reached into the level, at most
    float deepestCrate = 0.0f;  // metres the crate reached into the level or below the floor, at most
};

// Runs the game's session on a level with a RandomPlayer and checks SessionInvariants after every
// pass. A run is named by one number: it fixes the key spot, the view, the clocks' start, the
// fountain's random numbers (the session's own) and the whole sequence of inputs and pass times, so a run
// replays exactly, to any pass. Each run is kPassesPerRun passes long, one in three with the
// countdown; once won or lost, a new game starts after a while as R would start it. A run stops at its first
// pass that breaks a rule; it is reported on `report` with the run's number, the pass, each rule broken and
// the command that replays it (`replayProgram --seed N --passes P`).
//
// Ownership: keeps references to the level's meshes and the report stream.
class SessionSoak {
  public:
    static constexpr int kPassesPerRun = 3000;

    SessionSoak(const LevelMeshes& level, std::string replayProgram, std::ostream& report);

    // Runs `seed` up to pass `lastPass` (1 .. kPassesPerRun) or until `deadline`. With `trace`, every
    // pass from `lastPass` - 30 on is written to the report. False when a rule was broken.
    bool run(std::uint64_t seed, int lastPass, std::chrono::steady_clock::time_point deadline,
             bool trace = false);

    const SoakFigures& figures() const { return totals; }

  private:
    const LevelMeshes& level;
    std::string replayProgram;
    std::ostream& report;
    SoakFigures totals;
};
