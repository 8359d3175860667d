#pragma once

#include "SoakRandom.h"

#include "game/FrameInput.h"

#include <glm/glm.hpp>

#include <string>

class GameSession;

// One pass as the random player makes it: what it did to the session beforehand (if anything), the
// input and the pass time.
struct SoakPass {
    enum class Before { Nothing, Placed, Projected };

    FrameInput input;
    float deltaTime = 0.0f; // seconds
    // What was done to the session beforehand, as a tool does it: the player put somewhere, or the
    // projection changed.
    Before before = Before::Nothing;
    // What the pass does beyond the habit's keys, in words, for a trace: an aim, its clicks, a
    // placing or a projection.
    std::string action;
};

// A player who presses everything, at any frame rate: it keeps a habit for a while (keys held, a
// stick turning, the mouse jerking, clicks, a pace of passes), then takes up another. Now and then it
// stands and aims at the key, the door or the crate within reach (FrameInput::aim) and clicks in the
// next pass, changes the view's projection as full screen would, or, as a tool would, puts the player
// at one of the level's busy places (a key spot, beside the crate, before the door, at a pit's edge)
// so that a run reaches every part of the game. Everything it does comes from its own random numbers:
// the same numbers give the same run.
class RandomPlayer {
  public:
    static constexpr float kShortestPass = 1.0f / 240.0f; // seconds
    static constexpr float kLongestPass = 1.0f;           // a hitch, a loaded machine

    explicit RandomPlayer(SoakRandom random) : random(random) {}

    // Decides the next pass, changing `session` first where it places the player or changes the
    // projection.
    SoakPass next(GameSession& session);

  private:
    enum class Pace { Steady, Jittery, Spiky };

    void takeUpHabit();
    float passTime();
    void aim(GameSession& session, SoakPass& pass);
    void place(GameSession& session, SoakPass& pass);

    SoakRandom random;
    float habitLeft = 0.0f; // seconds of play until the next habit
    glm::vec2 walk{0.0f};
    float jumpChance = 0.0f;  // per pass
    glm::vec2 turn{0.0f};     // degrees per second, a stick held over
    float lookSpread = 0.0f;  // degrees per pass, the mouse
    float clickChance = 0.0f; // per pass
    Pace pace = Pace::Steady;
    float steadyPass = 1.0f / 60.0f;
    int aimedClicks = 0; // clicks for the next pass, at what this one aimed at
};
