#pragma once

#include "framework/Shader.h"

#include <memory>

// Framework start-up and shutdown around the window's OpenGL context.
//
// initFramework() needs a current context with GLEW initialised; it makes the built-in Shader current
// when no program is current yet, and uploads the teapot control net. destroyFramework() releases
// exactly what initFramework() created, while the context still exists. Both run once per run.

// False (after printing why) when there is no current context or GLEW is not initialised.
bool initFramework();
void destroyFramework();

// Draws the teapot's control net with whatever program is current.
void drawTeapot();

// The built-in shader made by initFramework(), or empty when a program was already current.
std::shared_ptr<Shader> getDefaultShader();
// Number of teapot indices uploaded (0 before start-up).
int getTeapotIndexCount();
