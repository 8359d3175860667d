#pragma once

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
// mouseButtonCallback only counts left-button presses; the frame loop takes them with
// takeLeftClicks() right after applyInputRequests and acts on each, before anything else of the pass
// moves the camera or steps the physics.

extern bool firstMouse; // the next cursor sample only sets the reference point
extern double lastX;    // cursor position of the previous frame (virtual, unbounded: cursor disabled)
extern double lastY;
extern int savedWindowX; // window position saved when entering full screen
extern int savedWindowY;

void keyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);
void mouseButtonCallback(GLFWwindow* window, int button, int action, int mods);

// How many left-button presses were recorded since the last call; the count starts again from 0.
int takeLeftClicks();

// Applies what keyCallback queued: the polygon mode after F1, the window-mode switches after F11.
// Without a primary monitor or its video mode (a headless X server, a monitor unplugged) a switch to
// full screen does nothing.
void applyInputRequests(GLFWwindow* window);

// Turns the cursor motion since the last frame into camera rotation (0.1 degrees per pixel). The
// reference point moves every frame; the camera turns only while `lookEnabled` (false once the game
// is won or lost).
void processMouseLook(GLFWwindow* window, Camera& camera, bool lookEnabled);
