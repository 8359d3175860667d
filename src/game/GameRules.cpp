#include "game/GameRules.h"

#include "game/LevelLayout.h"

#include <iomanip>
#include <ostream>

float timeLeft(float elapsedSeconds) {
    const float left = gameDuration - elapsedSeconds;
    // Written so that a time that is not a number leaves none: the countdown line converts it to
    // whole seconds, which is undefined for NaN.
    return left > 0.0f ? left : 0.0f;
}

void runCountdown(GameState& state, float elapsedSeconds, std::ostream& out) {
    const float left = timeLeft(elapsedSeconds);
    const int wholeSeconds = static_cast<int>(left);
    const char fill = out.fill('0');
    out << "Time left: " << std::setw(2) << wholeSeconds / 60 << ':' << std::setw(2) << wholeSeconds % 60
        << '\r' << std::flush;
    out.fill(fill);
    if (left <= 0.0f)
        state.gameLost = true;
}

bool checkTrap(GameState& state, const glm::vec3& playerPos, std::ostream& out) {
    if (playerPos.y >= trapHeight)
        return false;
    out << "Player fell into a trap and was reset!" << std::endl;
    if (state.keyCollected) {
        out << "Key lost!" << std::endl;
        state.keyCollected = false;
    }
    return true;
}

bool checkExit(GameState& state, const glm::vec3& playerPos, std::ostream& out) {
    if (state.gameWon || !exitArea.contains(playerPos))
        return false;
    state.gameWon = true;
    out << "Congratulations, you won the game!!" << std::endl;
    return true;
}
