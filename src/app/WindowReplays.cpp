/*
 * Sits around each session pass: preparePass rounds the window's input and pass time or
 * substitutes a recorded one, and afterPass records the pass, prints ghost splits and saves
 * last.replay once a game is won or lost. With a player present nothing is recorded; afterPass
 * instead feeds the player each pass and reports the end once. begin must precede a game's first
 * pass, as it restarts the recording and rereads the best run.
 */
#include "app/WindowReplays.h"

#include "app/HeadlessReplay.h"
#include "app/HudModel.h"
#include "app/ReplayFile.h"
#include "game/GameSession.h"
#include "game/ReplayCodec.h"

#include <ostream>
#include <utility>

WindowReplays::WindowReplays(const Options& options) : options(options), recording(SessionSetup{}) {}

// Both options are off, so begin never records and readGhost returns at once.
WindowReplays::WindowReplays(Replay replay, std::string name)
    : options{false, false}, recording(SessionSetup{}), player(std::in_place, std::move(replay)),
      replayName(std::move(name)) {}

void WindowReplays::begin(const GameSession& session, std::ostream& console) {
    // The look remainder that quantise carries between passes starts from zero for each game.
    lookCarry = glm::vec2(0.0f);
    recordingGame = options.record;
    unsaved = false;
    if (recordingGame)
        recording.restart(session.getSetup());
    readGhost(console);
}

void WindowReplays::setGhost(bool on, std::ostream& console) {
    // A replay and a tool's run race no ghost, whatever the options say.
    if (player || !options.record || on == options.ghost)
        return;
    options.ghost = on;
    readGhost(console);
}

void WindowReplays::readGhost(std::ostream& console) {
    // The old ghost goes first, so a ghost switched off or a best run that fails to read leaves
    // none.
    ghost.reset();
    if (!options.ghost)
        return;
    Replay best;
    const std::filesystem::path file = ReplayFile::best();
    std::error_code error;
    if (file.empty() || !std::filesystem::exists(file, error))
        return;
    const std::string problem = ReplayFile::read(file, best);
    if (problem.empty())
        ghost.emplace(best);
    else if (problem != ghostProblem)
        console << "ERROR: The best run '" << file.string() << "' races no ghost: " << problem << '.'
                << std::endl;
    ghostProblem = problem;
}

int WindowReplays::passesThisFrame(bool fast) const {
    if (!player)
        return 1;
    // With a player, fast held gives 4 passes, otherwise 1, and 0 after its last pass.
    return player->finished() ? 0 : fast ? kFastPasses : 1;
}

void WindowReplays::preparePass(FrameInput& input, float& passTime) {
    if (player) {
        if (!player->finished()) {
            input = player->nextPass().input;
            passTime = player->nextPass().passTime;
        }
        return;
    }
    // Rounded before the session runs them, so the recorded values are the very ones it ran with.
    ReplayCodec::quantise(input, lookCarry);
    passTime = ReplayCodec::quantisePassTime(passTime);
}

std::vector<std::string> WindowReplays::afterPass(const FrameInput& input, float passTime,
                                                  const GameSession& session, const GameEvents& events,
                                                  std::ostream& console) {
    std::vector<std::string> lines;
    if (player) {
        if (player->finished())
            return lines;
        player->passed(session);
        if (!player->finished() || endSaid)
            return lines;
        endSaid = true;
        console << HeadlessReplay::endText(replayName, session) << std::endl;
        if (player->matches())
            console << "All " << player->checksMatched() << " checks matched." << std::endl;
        else
            lines.push_back(player->mismatch());
        for (const std::string& line : lines)
            console << line << std::endl;
        return lines;
    }

    // unsaved tells endGame that the recording holds passes it must still save.
    if (recordingGame && !session.refusal()) {
        recording.record(input, passTime, session, events);
        unsaved = true;
    }
    bool over = false;
    for (const GameEvent& event : events) {
        if (ghost && event.type == GameEventType::DoorOpening && ghost->marks().doorOpening)
            lines.push_back(splitLine("Door", session.elapsed(), *ghost->marks().doorOpening));
        if (ghost && event.type == GameEventType::Won && ghost->marks().won)
            lines.push_back(splitLine("Exit", event.amount, *ghost->marks().won));
        over = over || event.type == GameEventType::Won || event.type == GameEventType::Lost;
    }
    for (const std::string& line : lines)
        console << line << std::endl;
    // The game's recording ends with it: the end screen's passes are the window's, not the game's.
    if (over && recordingGame) {
        recording.close(session);
        save(ReplayFile::last(), console);
        // Cleared so the end screen's passes are not recorded and endGame saves nothing again.
        recordingGame = false;
    }
    return lines;
}

void WindowReplays::keepAsBest(std::ostream& console) {
    // Writes the whole current recording, even if last.replay holds it already.
    if (options.record && !recording.empty())
        save(ReplayFile::best(), console);
}

void WindowReplays::endGame(const GameSession& session, std::ostream& console) {
    if (recordingGame && unsaved) {
        recording.close(session);
        save(ReplayFile::last(), console);
    }
    recordingGame = false;
}

void WindowReplays::save(const std::filesystem::path& file, std::ostream& console) {
    ReplayFile::save(recording.replay(), file, console);
    // Cleared whatever ReplayFile::save reports, so a failed write is not retried by endGame.
    unsaved = false;
}

std::optional<glm::vec3> WindowReplays::ghostAt(float played) const {
    return ghost ? ghost->at(played) : std::nullopt;
}

void WindowReplays::decorate(HudFrame& frame) const {
    if (!player)
        return;
    frame.banner = "REPLAY";
    if (!player->matches())
        frame.messages.push_back({player->mismatch(), 1.0f});
    // The end screen's go-on line, matched against HudModel::kGoOn, becomes a quit prompt.
    if (!frame.endLines.empty() && frame.endLines.back() == HudModel::kGoOn)
        frame.endLines.back() = "Escape: quit";
}

std::string WindowReplays::splitLine(const char* place, float played, float best) {
    return std::string(place) + ": " + GhostTrack::splitText(played, best) + " on the best run";
}
