// The session soak: the game's GameSession on the committed level, played by a RandomPlayer that
// presses everything at any frame rate, with every pass checked against SessionInvariants.
//
//   vexa_soak [--seconds S] [--first-seed N]     runs N, N+1, ... for S seconds (default 60 s from 1)
//   vexa_soak --seed N --passes P                replays run N up to pass P, tracing its last passes
//
// A broken rule is reported with the run's number, the pass, the rule and the command that replays
// it. The last line sums up: seeds, passes, violations. Exit code 0 when no rule was broken, 1 when one
// was, 2 for a usage error or a level that cannot be read.

#include "SessionSoak.h"

#include "framework/AssetLocator.h"
#include "game/LevelBodies.h"
#include "render/ModelImporter.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::shared_ptr<CollisionMesh> cookModel(const AssetLocator& assets, const std::string& name) {
    const std::string path = assets.filePath("assets/objects/" + name);
    std::vector<ImportedMesh> meshes;
    std::string error;
    if (!ModelImporter::importScene(path, meshes, error)) {
        std::cerr << "Cannot read the level model: " << error << std::endl;
        return nullptr;
    }
    return cookTriangleMesh(gatherTriangles(meshes));
}

bool number(const char* text, unsigned long long& value) {
    char* end = nullptr;
    value = std::strtoull(text, &end, 10);
    return *text != '\0' && *text != '-' && *end == '\0';
}

int usage() {
    std::cerr << "usage: vexa_soak [--seconds S] [--first-seed N] | --seed N --passes P" << std::endl;
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    unsigned long long seconds = 60;
    unsigned long long firstSeed = 1;
    unsigned long long replaySeed = 0;
    unsigned long long replayPasses = 0;
    bool replaySeedGiven = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        unsigned long long value = 0;
        if (!number(argv[i + 1], value))
            return usage();
        if (option == "--seconds")
            seconds = value;
        else if (option == "--first-seed")
            firstSeed = value;
        else if (option == "--seed")
            replaySeed = value, replaySeedGiven = true;
        else if (option == "--passes" && value >= 1 && value <= SessionSoak::kPassesPerRun)
            replayPasses = value;
        else
            return usage();
    }
    const bool replay = replayPasses > 0;
    if (argc % 2 == 0 || replay != replaySeedGiven)
        return usage();

    const AssetLocator assets = AssetLocator::forThisProgram();
    const LevelMeshes level{cookModel(assets, "maze.obj"), cookModel(assets, "roof_maze.obj"),
                            cookModel(assets, "door_maze.obj")};
    if (!level.maze || !level.roof || !level.door)
        return 2;

    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    SessionSoak soak(level, self, std::cout);
    const auto start = std::chrono::steady_clock::now();
    if (replay) {
        const bool kept =
            soak.run(replaySeed, static_cast<int>(replayPasses), start + std::chrono::hours(24), true);
        if (kept)
            std::cout << "Run " << replaySeed << " kept every rule up to pass " << replayPasses << std::endl;
    } else {
        const auto deadline = start + std::chrono::seconds(seconds);
        for (unsigned long long seed = firstSeed; std::chrono::steady_clock::now() < deadline; ++seed)
            soak.run(seed, SessionSoak::kPassesPerRun, deadline);
    }
    const SoakFigures& f = soak.figures();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "Soak details: %.0f s of play in %.0f s, pass times %.4f to %.3f s; %ld games, %ld keys picked up, "
        "%ld trap resets, %ld doors opened, %ld wins, %ld crate pushes, %ld placements; deepest into the "
        "level: the player %.4f m, the crate %.4f m\n",
        f.played, took, f.shortestPass, f.longestPass, f.games, f.keys, f.trapResets, f.doorsOpened, f.wins,
        f.cratePushes, f.placements, f.deepestPlayer, f.deepestCrate);
    std::printf("Soak: %ld seeds, %ld passes, %ld violations\n", f.seeds, f.passes, f.violations);
    return f.violations == 0 ? 0 : 1;
}
