#pragma once

#include <glm/glm.hpp>

// The exit door's sinking animation. While `doorOpening` is set the door goes down at 2 m/s until it
// has sunk 5.95 m (its top then level with the floor); then `doorOpening` is cleared and `doorOpen`
// set for good. Its model matrix is a pure translation of the rest position. Pure logic: it reads and
// writes the game-state flags, nothing else.
class DoorAnimation {
  public:
    static constexpr float kSpeed = 2.0f;   // metres per second, downwards
    static constexpr float kTravel = 5.95f; // metres

    explicit DoorAnimation(const glm::vec3& restPosition);

    // Advances by `deltaTime` seconds and returns the door's model matrix (world space) for this frame.
    glm::mat4 step(float deltaTime);

    // True exactly on the step in which the door finished opening; whoever owns the door's collision
    // body removes it then.
    bool justOpened() const { return openedThisStep; }
    float getOffset() const { return doorOffset; }

  private:
    glm::vec3 restPosition;
    float doorOffset = 0.0f;
    bool openedThisStep = false;
};
