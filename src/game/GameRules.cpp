#include "game/GameRules.h"

#include "game/GameState.h"

#include <iomanip>
#include <ostream>

bool ExitArea::contains(const glm::vec3& point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
}

float timeLeft(float elapsedSeconds) {
    const float left = gameDuration - elapsedSeconds;
    return left < 0.0f ? 0.0f : left;
}

void runCountdown(float elapsedSeconds, std::ostream& out) {
    const float left = timeLeft(elapsedSeconds);
    const int wholeSeconds = static_cast<int>(left);
    const char fill = out.fill('0');
    out << "Time left: " << std::setw(2) << wholeSeconds / 60 << ':' << std::setw(2) << wholeSeconds % 60
        << '\r' << std::flush;
    out.fill(fill);
    if (left <= 0.0f)
        gameLost = true;
}

bool checkTrap(const glm::vec3& playerPos, std::ostream& out) {
    if (playerPos.y >= trapHeight)
        return false;
    out << "Player fell into a trap and was reset!" << std::endl;
    if (keyCollected) {
        out << "Key lost!" << std::endl;
        keyCollected = false;
    }
    return true;
}

void checkExit(const glm::vec3& playerPos, std::ostream& out) {
    if (gameWon || !exitArea.contains(playerPos))
        return;
    gameWon = true;
    out << "Congratulations, you won the game!!" << std::endl;
}
