#include "game/GameState.h"

bool keyCollected = false;
bool doorOpening = false;
bool doorOpen = false;
bool crateHintShown = false;
bool gameWon = false;
bool gameLost = false;
