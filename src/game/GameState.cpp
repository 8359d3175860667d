#include "game/GameState.h"

bool keyCollected = false;
bool doorOpening = false;
bool doorOpen = false;
bool crateHintShown = false;
bool gameWon = false;
bool gameLost = false;

const std::vector<glm::vec3> keySpawnPositions = {
    {-14.0f, 0.0f, -14.5f},
    {0.0f, 0.0f, -13.5f},
    {13.0f, 0.0f, -13.5f},
    {14.0f, 0.0f, 21.0f},
};
glm::vec3 keyPosition(0.0f);
const glm::vec3 doorPosition(3.5f, 3.0f, 24.0f);
