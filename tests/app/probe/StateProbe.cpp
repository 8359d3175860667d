// Test entry point: the real game with some of its state fixed in advance, for looking at what a
// state or a place shows (key icon, end screens, the lava, the key, the door) without playing there.
//
//   vexa_state_probe [--flags key,won,lost,open] [--start x,y,z] [--key-spawn 0..3] [--seed N]
//                    [--clock SECONDS] [-- game arguments...]
//
// --flags sets game-state flags (open: the door has sunk) before start-up, exactly as the rules would have
// set them; --start puts the player's body (its capsule centre, metres) somewhere else at start-up, from
// where it walks and falls as usual; --key-spawn picks the key spot; --seed fixes the random numbers
// (the particles) and --clock sets the clock the lava and the video follow when the frame loop starts,
// so a frame repeats exactly. The game then runs unchanged with the arguments after "--".

#include "app/Application.h"
#include "game/LevelLayout.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [--flags key,won,lost,open] [--start x,y,z] [--key-spawn 0..3] [--seed N] "
                 "[--clock SECONDS] [-- game args]\n",
                 program);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    LaunchOverrides overrides;
    std::vector<char*> gameArgs{argv[0]};
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--flags") == 0 && hasValue) {
            const std::string unknown = overrides.setFlags(argv[++i]);
            if (!unknown.empty()) {
                std::fprintf(stderr, "unknown flag '%s'\n", unknown.c_str());
                return usage(argv[0]);
            }
        } else if (std::strcmp(argv[i], "--start") == 0 && hasValue) {
            glm::vec3 start;
            if (std::sscanf(argv[++i], "%f,%f,%f", &start.x, &start.y, &start.z) != 3)
                return usage(argv[0]);
            overrides.playerStart = start;
        } else if (std::strcmp(argv[i], "--key-spawn") == 0 && hasValue) {
            const int spawn = std::atoi(argv[++i]);
            if (spawn < 0 || spawn >= static_cast<int>(keySpawnPositions.size()))
                return usage(argv[0]);
            overrides.keySpawn = spawn;
        } else if (std::strcmp(argv[i], "--seed") == 0 && hasValue) {
            overrides.randomSeed = static_cast<unsigned int>(std::strtoul(argv[++i], nullptr, 10));
        } else if (std::strcmp(argv[i], "--clock") == 0 && hasValue) {
            overrides.clockAtFirstPass = std::strtod(argv[++i], nullptr);
        } else {
            return usage(argv[0]);
        }
    }
    for (++i; i < argc; ++i)
        gameArgs.push_back(argv[i]);
    return runApplication(static_cast<int>(gameArgs.size()), gameArgs.data(), overrides);
}
