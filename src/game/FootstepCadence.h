#pragma once

// When the player's feet are heard: one footstep per stride of ground actually walked, the first one
// soon after setting off, none while standing, pushing against a wall or in the air. Pure logic,
// fed with the distance the player covered on the ground each pass.
class FootstepCadence {
  public:
    // Metres between two footsteps: the player runs at 10 m/s, so about four steps a second.
    static constexpr float kStride = 2.6f;
    // Metres from setting off to the first footstep.
    static constexpr float kFirstStep = 0.3f;

    // The player walked `metres` on the ground in this pass; true when a footstep falls in it. A pass
    // longer than a stride (a slow frame) still gives one footstep, never a burst.
    bool walked(float metres);
    // A pass without walking: the next walk starts afresh.
    void stopped();
    // The player came down: the landing is heard instead, the next footstep a stride later.
    void landed();

  private:
    float untilNextStep = kFirstStep; // metres
};
