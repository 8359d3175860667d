/*
 * Defines the window state shared with the callbacks, each zero or off.
 */
#include "app/ShellGlobals.h"

int windowWidth = 0;
int windowHeight = 0;
bool wireframe = false;
bool backfaceCulling = false;
bool drawNormals = false;
bool fullscreen = false;
