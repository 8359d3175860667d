#pragma once

// How the frame is drawn apart from the game itself: the player's view toggles, starting from the
// renderer settings.
struct DrawOptions {
    bool wireframe = false; // polygons as lines (F1)
    bool normals = false;   // surface normals shown as colours (N); uploaded as "draw_normals"
};
