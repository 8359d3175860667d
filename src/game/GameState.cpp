/*
 * Two run states are equal when every flag and the key position match exactly, member by member.
 */
#include "game/GameState.h"

bool GameState::operator==(const GameState& other) const {
    return keyCollected == other.keyCollected && doorOpening == other.doorOpening &&
           doorOpen == other.doorOpen && crateHintShown == other.crateHintShown && gameWon == other.gameWon &&
           gameLost == other.gameLost && keyPosition == other.keyPosition;
}
