#pragma once

// The window hints every VEXA context is made with, in one place: the game's window, the GL test
// context and the bare-context benchmark must all get the same kind of context. GLFW must be
// initialised; the hints apply to the next glfwCreateWindow.

// OpenGL 4.3 core profile with a debug context.
void hintOpenGlContext();

// The game's window on top of that: fixed size, the refresh rate for full screen (Hz) and the
// framebuffer's sample count.
void hintGameWindow(int refreshRate, int samples);
