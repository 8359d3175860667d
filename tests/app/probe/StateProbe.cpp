// Test entry point: the real game with some game-state flags already set, for looking at what each
// state shows (key icon, end screens) without playing there.
//
//   vexa_state_probe <flags> [game arguments...]
//
// <flags> is a comma-separated list of key, won, lost (or "none"). The flags are set before start-up,
// exactly as the rules would have set them, and the game then runs unchanged.

#include "app/Application.h"
#include "game/GameState.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <key,won,lost|none> [game arguments...]\n", argv[0]);
        return 2;
    }
    std::stringstream flags(argv[1]);
    for (std::string flag; std::getline(flags, flag, ',');) {
        if (flag == "key")
            keyCollected = true;
        else if (flag == "won")
            gameWon = true;
        else if (flag == "lost")
            gameLost = true;
        else if (flag != "none") {
            std::fprintf(stderr, "unknown flag '%s'\n", flag.c_str());
            return 2;
        }
    }
    std::vector<char*> gameArgs{argv[0]};
    for (int i = 2; i < argc; ++i)
        gameArgs.push_back(argv[i]);
    return runApplication(static_cast<int>(gameArgs.size()), gameArgs.data());
}
