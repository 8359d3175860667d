#pragma once

#include <glm/glm.hpp>

// The key's flat silhouette, shared by the key icon of the head-up display and the program's icon.
// Signed distance from `p` to a rounded key lying horizontally (negative inside): a ring bow on the
// left, a shaft to the right with two teeth hanging down. Units are the HUD icon's screen-shaped
// units, 0..256 wide, 0..154 high, y downwards.
float keySignedDistance(const glm::vec2& p);
