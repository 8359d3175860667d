/*
 * Plays one seeded run of GameSession against SessionInvariants and adds what it did to the soak's
 * totals. All setup numbers come from one SoakRandom in a fixed order, and the RandomPlayer gets
 * its own stream forked from it, so a seed always names the same run. Each pass does five things
 * in order: get the player's input, report any placement to the rules, update the session, check
 * the rules, then count. The run stops at the first pass whose check finds anything. Once the game
 * is won or lost, a new game starts after a random delay with fresh rules.
 */
#include "SessionSoak.h"

#include "RandomPlayer.h"
#include "SoakRandom.h"

#include "game/GameSession.h"
#include "game/LevelLayout.h"
#include "physics/PhysicsBody.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <sstream>

namespace {

// How many final passes are traced: with lastPass 100, passes 71 to 100 are written.
constexpr int kTracedPasses = 30;

std::string text(const glm::vec3& v) {
    std::ostringstream out;
    out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
    return out.str();
}

// Indexed by the event type's value, so the order must follow GameEventType's enumerators.
const char* name(GameEventType type) {
    static const char* const names[] = {"KeyCollected", "DoorRefused", "DoorOpening", "DoorOpened",
                                        "CratePushed",  "TrapReset",   "KeyLost",     "Won",
                                        "Lost",         "Jumped",      "Landed",      "Walked"};
    return names[static_cast<int>(type)];
}

void trace(std::ostream& out, int pass, const SoakPass& input, const GameSession& session,
           const GameEvents& events) {
    const FrameInput& in = input.input;
    out << "pass " << pass << ": ";
    if (!input.action.empty())
        out << "[" << input.action << "] ";
    out << "dt " << input.deltaTime << " walk (" << in.walk.x << ", " << in.walk.y << ") jump " << in.jump
        << " clicks " << in.clicks << " look (" << in.look.x << ", " << in.look.y << ") turn (" << in.turn.x
        << ", " << in.turn.y << ")\n    player " << text(session.player().getPosition()) << " yaw "
        << session.camera().getYaw() << " pitch " << session.camera().getPitch();
    // A session may hold no crate; the crate is printed only when there is one.
    if (const PhysicsBody* crate = session.crate())
        out << " crate " << text(crate->getPosition()) << (crate->isSleeping() ? " asleep" : " awake");
    const GameState& s = session.state();
    out << " key " << s.keyCollected << " door " << session.doorAnimation().getOffset()
        << (s.doorOpen ? " open" : "") << " won " << s.gameWon;
    for (const GameEvent& e : events)
        out << ' ' << name(e.type);
    out << '\n';
}

} // namespace

SessionSoak::SessionSoak(const LevelMeshes& level, std::string replayProgram, std::ostream& report)
    : level(level), replayProgram(std::move(replayProgram)), report(report) {}

bool SessionSoak::run(std::uint64_t seed, int lastPass, std::chrono::steady_clock::time_point deadline,
                      bool tracing) {
    // Every draw below comes from this one stream in this order: reordering or adding a draw
    // changes what each seed plays, and older replay commands no longer reproduce their runs.
    SoakRandom random(seed);
    SessionSetup setup;
    setup.randomStart = random.next(); // the fountain's numbers
    // One run in three races the clock: a won game must stay won, a lost one lost.
    setup.countdown = random.below(3) == 0;
    setup.keySpot = static_cast<std::size_t>(random.below(static_cast<int>(keySpawnPositions.size())));
    setup.yaw = random.uniform(-180.0f, 180.0f);
    setup.clockStart = random.uniform(0.0f, 1000.0f);
    setup.videoFrames = 48;
    // A separate stream keeps the later new-game draws from `random` independent of how many
    // numbers the player consumes.
    RandomPlayer player(SoakRandom(random.next()));

    std::ostringstream console;
    auto session = std::make_unique<GameSession>(level, setup, console);
    auto rules = std::make_unique<SessionInvariants>(*session);
    ++totals.seeds;
    ++totals.games;
    // Negative means no new game is pending; the guard below draws a delay only once per ended
    // game.
    float newGameIn = -1.0f; // seconds until the next game, once won or lost
    std::vector<Violation> found;

    // Bounded by both lastPass and kPassesPerRun; a run cut short by the deadline still returns
    // true.
    for (int pass = 1; pass <= lastPass && pass <= kPassesPerRun; ++pass) {
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        // Once won or lost, R comes a while later.
        if ((session->state().gameWon || session->state().gameLost) && newGameIn < 0.0f)
            newGameIn = random.uniform(0.2f, 3.0f);

        const SoakPass next = player.next(*session);
        // This must come before update, so the rules measure the pass from where the player was
        // put and do not read the placement as a move.
        if (next.before != SoakPass::Before::Nothing)
            rules->placed(*session);
        totals.placements += next.before == SoakPass::Before::Placed;
        const GameEvents& events = session->update(next.input, next.deltaTime);
        rules->afterPass(*session, events, next.deltaTime, found);
        totals.deepestPlayer = std::max(totals.deepestPlayer, rules->deepestPlayer());
        totals.deepestCrate = std::max(totals.deepestCrate, rules->deepestCrate());

        ++totals.passes;
        totals.played += next.deltaTime;
        // Totals start at zero, so the first pass seeds both extremes; otherwise the shortest pass
        // would stay 0.
        if (totals.passes == 1 || next.deltaTime < totals.shortestPass)
            totals.shortestPass = next.deltaTime;
        if (totals.passes == 1 || next.deltaTime > totals.longestPass)
            totals.longestPass = next.deltaTime;
        for (const GameEvent& e : events) {
            totals.wins += e.type == GameEventType::Won;
            totals.keys += e.type == GameEventType::KeyCollected;
            totals.trapResets += e.type == GameEventType::TrapReset;
            totals.doorsOpened += e.type == GameEventType::DoorOpened;
            totals.cratePushes += e.type == GameEventType::CratePushed;
        }
        if (tracing && pass > lastPass - kTracedPasses)
            trace(report, pass, next, *session, events);

        // afterPass only appends, and any entry ends the run here, so `found` never carries into
        // another pass or run.
        if (!found.empty()) {
            totals.violations += static_cast<long>(found.size());
            for (const Violation& v : found)
                report << "VIOLATION run " << seed << ", pass " << pass << ": " << v.invariant << ": "
                       << v.detail << '\n';
            // The flush puts the replay line out at once.
            report << "  replay: " << replayProgram << " --seed " << seed << " --passes " << pass
                   << std::endl;
            return false;
        }

        // The delay counts game time, not wall time: 0.5 s with 0.2 s passes goes 0.3, 0.1, -0.1,
        // so the new game starts after the third pass.
        if (newGameIn >= 0.0f) {
            newGameIn -= next.deltaTime;
            if (newGameIn <= 0.0f) {
                NewGame game;
                game.keySpot =
                    nextKeySpot(session->getSetup().keySpot, static_cast<std::uint32_t>(random.next()));
                game.randomStart = random.next();
                const std::size_t spot = game.keySpot;
                startNewGame(session, level, game, console);
                // The new game begins with a state that is no longer won or lost and has fresh
                // clocks, which the old snapshot's "stays won" and clock rules would reject, so
                // the rules start over from it.
                rules = std::make_unique<SessionInvariants>(*session);
                newGameIn = -1.0f;
                ++totals.games;
                if (tracing && pass > lastPass - kTracedPasses)
                    report << "new game, the key at spot " << spot << '\n';
            }
        }
        // Clearing the console each pass keeps its buffer from growing over a run's thousands of
        // passes.
        console.str("");
    }
    return true;
}
