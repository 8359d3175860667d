#pragma once

#include "game/FrameInput.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

class Camera;

// Keyboard toggles, mouse clicks and mouse look.
//
// keyCallback only records: every key acts on release (never on press or repeat) and flips a flag or
// queues a request. N flips drawNormals, Escape sets the window's close flag, F1 flips wireframe and
// F11 queues a switch between windowed and full-screen mode. The frame loop calls
// applyInputRequests() right after polling events, where the GL and window calls happen, so the
// rest of the frame already sees the new state.
//
// mouseButtonCallback only counts left-button presses. After applyInputRequests the frame loop takes
// a snapshot of everything the player did since the last pass with readFrameInput(): the walking keys
// and space as held now, the clicks counted, and the cursor's motion.

extern bool firstMouse; // the next cursor sample only sets the reference point
extern double lastX;    // cursor position of the previous frame (virtual, unbounded: cursor disabled)
extern double lastY;
extern int savedWindowX; // window position saved when entering full screen
extern int savedWindowY;

void keyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);
void mouseButtonCallback(GLFWwindow* window, int button, int action, int mods);

// How many left-button presses were recorded since the last call; the count starts again from 0.
int takeLeftClicks();

// Applies what keyCallback queued: the polygon mode after F1, the window-mode switches after F11 (the
// camera's projection follows the new size). Without a primary monitor or its video mode (a headless
// X server, a monitor unplugged) a switch to full screen does nothing.
void applyInputRequests(GLFWwindow* window, Camera& camera);

// What the player did since the last call: W/S/A/D and space as held now, the left clicks counted
// since, and the cursor's motion in pixels (the reference point moves with every call; the first call
// only sets it).
FrameInput readFrameInput(GLFWwindow* window);
