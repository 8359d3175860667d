/*
 * Runs a recorded replay without a window. run() resolves and loads the replay file, imports the
 * three level models as collision meshes and plays the replay through ReplayPlayer. It then writes
 * the end line and the check result to `out`. A failure at any step returns 1 after whatever line
 * that step wrote; only a full match returns 0.
 */
#include "app/HeadlessReplay.h"

#include "app/ReplayFile.h"
#include "framework/AssetLocator.h"
#include "render/ModelImporter.h"

#include <iomanip>
#include <ostream>
#include <sstream>
#include <vector>

namespace {

// Imports one model from assets/objects under the program's asset location and flattens its meshes
// into triangles. On failure it writes one ERROR line and leaves `triangles` as it was.
bool importModel(const char* name, GatheredTriangles& triangles, std::ostream& out) {
    std::vector<ImportedMesh> meshes;
    std::string error;
    const std::string path = AssetLocator::forThisProgram().filePath(std::string("assets/objects/") + name);
    if (!ModelImporter::importScene(path, meshes, error)) {
        out << "ERROR: " << error << std::endl;
        return false;
    }
    triangles = gatherTriangles(meshes);
    return true;
}

} // namespace

LevelMeshes HeadlessReplay::loadLevel(std::ostream& out) {
    GatheredTriangles maze, roof, door;
    // The || chain stops at the first model that fails, so only one error line is written and the
    // later models are not read. run() then tests each mesh of the empty result.
    if (!importModel("maze.obj", maze, out) || !importModel("roof_maze.obj", roof, out) ||
        !importModel("door_maze.obj", door, out))
        return {};
    return cookLevelMeshes(std::move(maze), std::move(roof), std::move(door));
}

std::string HeadlessReplay::endText(const std::string& file, const GameSession& session) {
    const GameState& state = session.state();
    std::ostringstream text;
    // The outcome is tested as won, then lost, else not over; the door prefers open over opening.
    // Seconds print with three decimals, so 53.1174 prints as 53.117.
    text << "Replay '" << file << "': "
         << (state.gameWon    ? "won"
             : state.gameLost ? "lost"
                              : "not over")
         << ", " << std::fixed << std::setprecision(3) << session.elapsed() << " s played, "
         << (state.keyCollected ? "key taken" : "key not taken") << ", "
         << (state.doorOpen      ? "door open"
             : state.doorOpening ? "door opening"
                                 : "door closed")
         << '.';
    return text.str();
}

int HeadlessReplay::run(const std::string& argument, std::ostream& out) {
    const std::filesystem::path file = ReplayFile::named(argument);
    const std::optional<Replay> replay = ReplayFile::load(file, out);
    if (!replay)
        return 1;
    const LevelMeshes meshes = loadLevel(out);
    if (!meshes.maze || !meshes.roof || !meshes.door)
        return 1;
    // The rules' own lines (the countdown on every pass) are the window's, not this report's.
    std::ostream rules(nullptr);
    const ReplayPlayer::Run run = ReplayPlayer::play(meshes, *replay, rules);
    // The end line is written before the match result, so a failing run still reports how it
    // ended.
    out << endText(file.string(), *run.session) << '\n';
    if (!run.matched) {
        out << run.mismatch << std::endl;
        return 1;
    }
    out << "All " << run.checks << " checks matched." << std::endl;
    return 0;
}
