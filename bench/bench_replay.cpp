// Replays: what recording costs a pass (and whether it allocates), how large a full five-minute run's
// file is, and how fast a replay runs without a window. The run is a synthetic player on the real
// level at about 60 passes per second with the window's numbers (mouse look and pass times rounded
// as the window rounds them): walking keys that change every second or two, the mouse moving on
// almost every pass, jumps and clicks now and then, until the five minutes run out.

#include "CountedAllocations.h"
#include "app/HeadlessReplay.h"
#include "game/GameRandom.h"
#include "game/GameSession.h"
#include "game/ReplayCodec.h"
#include "game/ReplayPlayer.h"
#include "game/RunRecording.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One pass of the synthetic player.
FrameInput playerPass(int pass, GameRandom& random, glm::vec2& keys, glm::vec2& carry) {
    if (pass % 90 == 0) {
        keys = glm::vec2(static_cast<float>(random.below(3)) - 1.0f, random.below(4) == 0 ? 0.0f : 1.0f);
    }
    FrameInput input;
    input.walk = keys;
    input.jump = random.below(40) == 0;
    input.clicks = random.below(300) == 0 ? 1 : 0;
    // The mouse: a few pixels a pass at the default sensitivity (0.1 degrees a pixel), resting now and
    // then.
    if (random.below(10) != 0)
        input.look = glm::vec2(static_cast<float>(random.below(17)) - 8.0f,
                               random.below(4) == 0 ? static_cast<float>(random.below(5)) - 2.0f : 0.0f) *
                     0.1f;
    ReplayCodec::quantise(input, carry);
    return input;
}

} // namespace

int main() {
    std::ostream silent(nullptr);
    const LevelMeshes meshes = HeadlessReplay::loadLevel(std::cout);
    if (!meshes.maze)
        return 1;

    // The run, recorded as the window records it.
    SessionSetup setup;
    setup.randomStart = 7;
    GameSession session(meshes, setup, silent);
    RunRecording recording(setup);
    GameRandom random(2024);
    glm::vec2 keys(0.0f);
    glm::vec2 carry(0.0f);
    long recordAllocations = 0;
    for (int pass = 0; !session.state().gameLost && !session.state().gameWon; ++pass) {
        const FrameInput input = playerPass(pass, random, keys, carry);
        const float jitter = (static_cast<float>(random.below(2001)) - 1000.0f) * 1.0e-6f;
        const float passTime = ReplayCodec::quantisePassTime(1.0f / 60.0f + jitter);
        const GameEvents& events = session.update(input, passTime);
        const long before = allocations.load();
        recording.record(input, passTime, session, events);
        recordAllocations += allocations.load() - before;
    }
    recording.close(session);
    const Replay& run = recording.replay();

    // Recording alone: the same passes into a second recording, the checks read from the session as it
    // ended (a check costs the same whatever the state). Median of 7.
    constexpr int kRuns = 7;
    const GameEvents none;
    RunRecording again(setup);
    std::vector<double> nanosecondsPerPass;
    nanosecondsPerPass.reserve(kRuns);
    long loopAllocations = 0;
    for (int r = 0; r < kRuns; ++r) {
        again.restart(setup);
        const long before = allocations.load();
        const Clock::time_point start = Clock::now();
        for (const RecordedPass& pass : run.passes)
            again.record(pass.input, pass.passTime, session, none);
        nanosecondsPerPass.push_back(secondsSince(start) * 1.0e9 / static_cast<double>(run.passes.size()));
        loopAllocations += allocations.load() - before;
    }
    std::sort(nanosecondsPerPass.begin(), nanosecondsPerPass.end());

    const Clock::time_point encodeStart = Clock::now();
    const std::string bytes = ReplayCodec::encode(run);
    const double encodeSeconds = secondsSince(encodeStart);
    Replay decoded;
    const Clock::time_point decodeStart = Clock::now();
    const std::string problem = ReplayCodec::decode(bytes, decoded);
    const double decodeSeconds = secondsSince(decodeStart);
    if (!problem.empty()) {
        std::printf("The run's own file does not read back: %s\n", problem.c_str());
        return 1;
    }

    const Clock::time_point playStart = Clock::now();
    const ReplayPlayer::Run replayed = ReplayPlayer::play(meshes, decoded, silent);
    const double playSeconds = secondsSince(playStart);

    std::printf("Replay recording: median %.1f ns per pass over %d runs of %zu passes (checks every %d "
                "passes included); %ld heap allocations while recording the run, %ld in the timed runs\n",
                nanosecondsPerPass[kRuns / 2], kRuns, run.passes.size(), RunRecording::kCheckEvery,
                recordAllocations, loopAllocations);
    std::printf("Replay file of a five-minute run (%.1f s played, %zu passes, %zu checks): %zu bytes "
                "(%.2f bytes per pass); encoded in %.2f ms, read back in %.2f ms\n",
                static_cast<double>(session.elapsed()), run.passes.size(), run.checks.size(), bytes.size(),
                static_cast<double>(bytes.size()) / static_cast<double>(run.passes.size()),
                encodeSeconds * 1.0e3, decodeSeconds * 1.0e3);
    std::printf("Headless replay: %zu passes in %.3f s = %.0f passes per second (%.0fx real time); %s\n",
                run.passes.size(), playSeconds, static_cast<double>(run.passes.size()) / playSeconds,
                static_cast<double>(session.elapsed()) / playSeconds,
                replayed.matched ? "every check matched" : replayed.mismatch.c_str());
    return replayed.matched && recordAllocations == 0 && loopAllocations == 0 ? 0 : 1;
}
