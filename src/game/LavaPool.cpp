/*
 * Returns the seven pools at fixed positions, all at height −1, with only the third turned.
 */
#include "game/LavaPool.h"

std::vector<LavaPool> makeLavaPools() {
    return {
        {{-20.6f, -1.0f, 14.6f}, false}, {{-6.9f, -1.0f, 6.0f}, false},    {{-1.0f, -1.0f, -7.0f}, true},
        {{-6.9f, -1.0f, -13.0f}, false}, {{-20.6f, -1.0f, -13.0f}, false}, {{20.6f, -1.0f, -13.0f}, false},
        {{20.6f, -1.0f, 13.0f}, false},
    };
}
