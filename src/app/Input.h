#pragma once

#include "app/ControlsSettings.h"
#include "app/GamepadInput.h"
#include "app/InputMapping.h"
#include "app/PlayControl.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <ostream>

class Camera;

// The window's input: keyboard toggles, mouse clicks, mouse look, the gamepad, focus.
//
// The callbacks only record: every key acts on release (never on press or repeat) and flips a flag or
// queues a request. N flips drawNormals, Escape sets the window's close flag, F1 flips wireframe, F11
// queues a switch between windowed and full-screen mode, P a pause and R a new game; losing the focus
// and a gamepad coming or going are noted. The frame loop calls applyInputRequests() right after
// polling events, where the GL and window calls happen, so the rest of the frame already sees the new
// state, and then takes the pass's input: takePlayRequests(), readKeyboardMouse() and readGamepad().

extern bool firstMouse; // the next cursor sample only sets the reference point
extern double lastX;    // cursor position of the previous frame (virtual, unbounded: cursor disabled)
extern double lastY;
extern int savedWindowX; // window position saved when entering full screen
extern int savedWindowY;

void keyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);
void mouseButtonCallback(GLFWwindow* window, int button, int action, int mods);
void windowFocusCallback(GLFWwindow* window, int focused);
void joystickCallback(int joystick, int event);

// How many left-button presses were recorded since the last call; the count starts again from 0.
int takeLeftClicks();

// Applies what keyCallback queued: the polygon mode after F1, the window-mode switches after F11 (the
// camera's projection follows the new size). Without a primary monitor or its video mode (a headless
// X server, a monitor unplugged) a switch to full screen does nothing.
void applyInputRequests(GLFWwindow* window, Camera& camera);

// The pause, focus and new-game requests recorded since the last call.
PlayControl::Requests takePlayRequests();

// The keyboard and mouse since the last call: the bound keys as held now, the left clicks counted
// since, and the cursor's motion in pixels (the reference point moves with every call; the first call
// after start-up or after the cursor is captured again only sets it).
KeyboardMouse readKeyboardMouse(GLFWwindow* window, const ControlsSettings& controls);

// The first connected gamepad's pass, nothing without one. Announces a pad that is there at the first
// call or comes later ("Gamepad connected: <name>") and one that goes ("Gamepad disconnected") on `out`.
GamepadInput::Pass readGamepad(GamepadInput& pad, float lookSpeed, std::ostream& out);

// Captures the cursor for mouse look (hidden, unbounded) or gives it back to the desktop.
void captureCursor(GLFWwindow* window, bool captured);
