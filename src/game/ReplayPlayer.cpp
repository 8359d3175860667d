/*
 * Steps a recorded replay through a session one pass at a time and compares the session against
 * each recorded check. passed() advances the pass count. When the next unread check was recorded
 * after exactly that many passes, it hashes the session and either counts a match or marks the
 * replay diverged with a one-line message. play() drives that loop without a window: it feeds each
 * pass into a fresh session and gathers every pass's events in order.
 */
#include "game/ReplayPlayer.h"

#include "game/SessionDigest.h"

#include <cmath>
#include <utility>

ReplayPlayer::ReplayPlayer(Replay replay) : recorded(std::move(replay)) {}

bool ReplayPlayer::passed(const GameSession& session) {
    // Incrementing first makes `next` the number of passes run, which is what a check's pass field
    // counts: the check taken after the 30th pass carries 30.
    ++next;
    if (nextCheck >= recorded.checks.size() || recorded.checks[nextCheck].pass != next)
        return true;
    // Only a check whose pass equals `next` is consumed, so checks are met strictly in recorded
    // order.
    const ReplayCheck& check = recorded.checks[nextCheck++];
    if (sessionDigest(session) == check.digest) {
        ++matched;
        return true;
    }
    diverged = true;
    mismatchLine = "This replay was recorded by another version of the game: it no longer matches at pass " +
                   std::to_string(check.pass) + " (" + playedText(check.played) + " played). Stopped there.";
    return false;
}

ReplayPlayer::Run ReplayPlayer::play(const LevelMeshes& meshes, const Replay& replay, std::ostream& console,
                                     const Tamper& tamper) {
    Run run;
    run.session = std::make_unique<GameSession>(meshes, replay.setup, console);
    ReplayPlayer player(replay);
    while (!player.finished()) {
        RecordedPass pass = player.nextPass();
        if (tamper)
            tamper(player.passesRun(), pass.input, pass.passTime);
        const GameEvents& events = run.session->update(pass.input, pass.passTime);
        run.events.insert(run.events.end(), events.begin(), events.end());
        player.passed(*run.session);
    }
    run.matched = player.matches();
    run.checks = player.checksMatched();
    run.mismatch = player.mismatch();
    return run;
}

std::string ReplayPlayer::playedText(float seconds) {
    // Non-finite or non-positive seconds read as zero; 125.7 truncates to 125, giving 2 minutes
    // and rest 5, shown as 2:05.
    const long long whole = std::isfinite(seconds) && seconds > 0.0f ? static_cast<long long>(seconds) : 0;
    const long long rest = whole % 60;
    return std::to_string(whole / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}
