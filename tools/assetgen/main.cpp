// vexa_assetgen: builds every model, the lightmap, the level map and (through the surface painter)
// every other texture and the video frames from the level description, and synthesises the sounds,
// deterministically.
//
//   vexa_assetgen [--level <level file>] [--out <assets folder>]
//
// Defaults are this project's assets/level/maze.txt and assets/. Exit code 0 on success, 1 when the
// level is broken or a file cannot be written, 2 on a bad command line.

#include "images/AppIcon.h"
#include "images/DdsWriter.h"
#include "images/SurfaceTextures.h"
#include "level/LevelAgreement.h"
#include "level/LevelDescription.h"
#include "level/LevelGrid.h"
#include "level/LevelMap.h"
#include "level/LevelModels.h"
#include "level/LightmapBaker.h"
#include "sounds/SoundEffects.h"

#include "framework/BoundedFile.h"

#include <filesystem>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Prints the problem and the usage line to stderr and returns 2, the exit code for a bad command
// line.
int usage(const std::string& problem) {
    std::cerr << problem << "\nusage: vexa_assetgen [--level <level file>] [--out <assets folder>]"
              << std::endl;
    return 2;
}

// A level file is a few kilobytes of statements; a larger one is refused unread.
constexpr std::size_t kMaxLevelFileBytes = std::size_t{1} << 20;

} // namespace

int main(int argc, char** argv) {
    // Both defaults hang off the project root given by the VEXA_ASSETGEN_PROJECT_ROOT macro.
    const fs::path projectRoot = VEXA_ASSETGEN_PROJECT_ROOT;
    fs::path levelPath = projectRoot / "assets" / "level" / "maze.txt";
    fs::path outDir = projectRoot / "assets";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A flag and its path are consumed together, and a repeated flag overrides the earlier
        // one; a flag given as the last argument has no path and is refused.
        if ((arg == "--level" || arg == "--out") && i + 1 < argc) {
            (arg == "--level" ? levelPath : outDir) = argv[++i];
        } else if (arg == "--level" || arg == "--out") {
            return usage(arg + " needs a path");
        } else {
            return usage("unknown argument \"" + arg + "\"");
        }
    }

    std::string text;
    const BoundedFile::Result read = BoundedFile::read(levelPath, kMaxLevelFileBytes, text);
    if (read == BoundedFile::Result::TooLarge) {
        std::cerr << "the level file " << levelPath.string() << " is larger than "
                  << BoundedFile::sizeText(kMaxLevelFileBytes) << std::endl;
        return 1;
    }
    // Any result other than Read or TooLarge is reported as an unreadable file.
    if (read != BoundedFile::Result::Read) {
        std::cerr << "cannot read the level file " << levelPath.string() << std::endl;
        return 1;
    }
    LevelDescription level;
    std::string error;
    if (!LevelDescription::parse(text, level, error)) {
        std::cerr << levelPath.string() << ": " << error << std::endl;
        return 1;
    }
    // The grid is built and checked before anything is written; any non-empty problems text stops
    // the run with exit code 1.
    const LevelGrid grid(level);
    const std::string problems = grid.problems(level);
    if (!problems.empty()) {
        std::cerr << levelPath.string() << ": the level cannot be built:\n" << problems << std::flush;
        return 1;
    }
    // The raw level text and the shaders folder are checked too, so a level that parses and builds
    // can still be refused here.
    const std::string disagreements =
        LevelAgreement::problems(level, text, projectRoot / "assets" / "shaders");
    if (!disagreements.empty()) {
        std::cerr << levelPath.string() << ": the level file does not agree with the game:\n"
                  << disagreements << std::flush;
        return 1;
    }

    const fs::path objects = outDir / "objects";
    const fs::path textures = outDir / "textures";
    const fs::path maps = outDir / "level";
    // All output folders are created up front, so a folder that cannot be made stops the run
    // before any asset is written.
    for (const fs::path& dir : {objects, textures, maps}) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) {
            std::cerr << "cannot create " << dir.string() << ": " << ec.message() << std::endl;
            return 1;
        }
    }

    bool ok = true;
    // Putting the call before "&& ok" makes every writer run even after an earlier one failed, so
    // every failure gets its own message.
    ok = LevelModels::maze(level, grid).write(objects, "maze") && ok;
    ok = LevelModels::roof(grid).write(objects, "roof_maze") && ok;
    ok = LevelModels::door(level).write(objects, "door_maze") && ok;
    ok = LevelModels::lava(level).write(objects, "lava") && ok;
    ok = LevelModels::crate(level).write(objects, "crate") && ok;
    ok = LevelModels::tvPlane(level).write(objects, "tvPlane") && ok;
    ok = LevelModels::endScreen().write(objects, "endScreen") && ok;
    ok = LevelModels::key().write(objects, "key") && ok;

    // The lightmap is baked once and feeds both the DDS texture and the level map image.
    const std::vector<unsigned char> lightmap = LightmapBaker::bake(level, grid);
    ok = writeDds(textures / "lightmap.dds", LightmapBaker::size, LightmapBaker::size, lightmap, false) && ok;
    ok = LevelMap::write(maps / "map.png", level, grid, lightmap) && ok;

    ok = generateSurfaceAssets(outDir) && ok;
    ok = generateAppIcons(outDir) && ok;
    ok = SoundEffects::generate(outDir / "sounds") && ok;
    // Files that were written stay in place; the run still exits with 1 if any one failed.
    if (!ok) {
        std::cerr << "some assets could not be written" << std::endl;
        return 1;
    }
    std::cout << "assets written to " << outDir.string() << std::endl;
    return 0;
}
