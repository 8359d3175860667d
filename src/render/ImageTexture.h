#pragma once

#include "framework/GlHandle.h"

#include <string>

// Loads the image directory + '/' + path (joined as plain strings) into a new mipmapped 2D texture
// with repeat wrapping and trilinear filtering, and returns its name. Components map to formats as
// 1 -> GL_RED, 2 -> GL_RG (grey + alpha arrive as red + green), 3 -> GL_RGB, 4 -> GL_RGBA, unsized
// and 8 bits each; rows are stored top row first, unflipped (model imports flip v instead).
//
// An unreadable image prints "Texture failed to load at path: " + path and still returns a fresh
// texture name, with no image (sampled as black). The texture stays bound to the active unit. The
// caller owns the name through the returned handle; nothing here caches. Needs a current OpenGL context.
GlHandle loadTextureFile(const char* path, const std::string& directory);
