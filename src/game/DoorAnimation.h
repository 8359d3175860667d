#pragma once

#include "game/GameState.h"

#include <glm/glm.hpp>

// The exit door's sinking animation. While `doorOpening` is set the door goes down at 2 m/s until it
// has sunk 5.95 m (its top then level with the floor); then `doorOpening` is cleared and `doorOpen`
// set for good. Its model matrix is a pure translation of the rest position. Pure logic: it reads and
// writes the run's flags, nothing else.
class DoorAnimation {
  public:
    static constexpr float kSpeed = 2.0f;   // metres per second, downwards
    static constexpr float kTravel = 5.95f; // metres

    // A door that starts `open` has sunk already.
    DoorAnimation(const glm::vec3& restPosition, bool open);

    // Advances by `deltaTime` seconds.
    void step(GameState& state, float deltaTime);

    // The door's model matrix (world space) as the last step left it.
    glm::mat4 modelMatrix() const;
    // True exactly after the step in which the door finished opening; whoever owns the door's
    // collision body removes it then.
    bool justOpened() const { return openedThisStep; }
    // Metres sunk, 0 to kTravel.
    float getOffset() const { return doorOffset; }

  private:
    glm::vec3 restPosition;
    float doorOffset = 0.0f;
    bool openedThisStep = false;
};
