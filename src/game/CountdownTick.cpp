#include "game/CountdownTick.h"

#include <cmath>

bool CountdownTick::pass(float secondsLeft) {
    const float before = previous;
    previous = secondsLeft;
    if (before < 0.0f || !(secondsLeft < before) || !(secondsLeft > 0.0f))
        return false;
    // The lowest whole second that ran out in this pass (the countdown shows the seconds rounded down,
    // so second b runs out as the time left drops below b).
    const float ranOut = std::floor(secondsLeft) + 1.0f;
    return ranOut <= before && ranOut <= static_cast<float>(kLastSeconds);
}
