#pragma once

// State the shell shares with the GLFW callbacks. Everything runs on the main thread: callbacks run
// inside glfwPollEvents, so no locking is needed. Values are set once at start-up unless noted.

extern int windowWidth; // window size in pixels, from the window settings; kept in full screen too
extern int windowHeight;
extern bool wireframe;       // toggled by F1
extern bool backfaceCulling; // start-up only
extern bool drawNormals;     // toggled by N; uploaded as "draw_normals"
extern bool fullscreen;      // toggled by F11; the window always starts windowed
