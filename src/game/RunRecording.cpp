/*
 * Builds a Replay while a run is played. record() appends each accepted pass and copies milestone
 * times out of that pass's events. Every kCheckEvery passes it also appends a check holding the
 * session digest, the player position and the elapsed time. close() adds a final check for the
 * last pass so playback compares the end too, and restart() clears everything for a new setup.
 */
#include "game/RunRecording.h"

#include "game/GameSession.h"
#include "game/ReplayCodec.h"
#include "game/SessionDigest.h"

RunRecording::RunRecording(const SessionSetup& setup) {
    restart(setup);
}

void RunRecording::restart(const SessionSetup& setup) {
    run.setup = setup;
    run.passes.clear();
    run.checks.clear();
    run.marks = ReplayMarks{};
    run.passes.reserve(kReservedPasses);
    run.checks.reserve(kReservedPasses / kCheckEvery + 2);
}

void RunRecording::record(const FrameInput& input, float passTime, const GameSession& session,
                          const GameEvents& events) {
    // Past kMaxPasses nothing more is stored, so the replay ends there and stays within what
    // decoding accepts.
    if (session.refusal() || run.passes.size() >= ReplayCodec::kMaxPasses)
        return;
    run.passes.push_back({input, passTime});
    for (const GameEvent& event : events) {
        switch (event.type) {
        case GameEventType::KeyCollected:
            run.marks.keyTaken = session.elapsed();
            break;
        case GameEventType::DoorOpening:
            run.marks.doorOpening = session.elapsed();
            break;
        case GameEventType::Won:
            // The win mark takes the event's own amount, not the session's elapsed time.
            run.marks.won = event.amount;
            break;
        case GameEventType::Lost:
            run.marks.lost = session.elapsed();
            break;
        default:
            break;
        }
    }
    // The size counts passes so far: with 30, checks land after passes 30, 60 and so on, the pass
    // numbers ReplayPlayer compares at.
    if (run.passes.size() % kCheckEvery == 0)
        check(session);
}

void RunRecording::close(const GameSession& session) {
    // Skipped when the last pass already has a check (60 passes ends on a boundary), so close()
    // never duplicates one and can be called again.
    if (!run.passes.empty() && (run.checks.empty() || run.checks.back().pass != run.passes.size()))
        check(session);
}

void RunRecording::check(const GameSession& session) {
    run.checks.push_back({static_cast<std::uint32_t>(run.passes.size()), sessionDigest(session),
                          session.player().getPosition(), session.elapsed()});
}
