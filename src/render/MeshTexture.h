#pragma once

#include <GL/glew.h>

#include <string>

// A texture a mesh's material names. type is the sampler's base name ("texture_diffuse",
// "texture_specular", "texture_normal", "texture_height"); path is exactly as the material wrote it.
// The texture name is shared by every mesh of the model that uses the image and is never deleted.
struct MeshTexture {
    GLuint id = 0;
    std::string type;
    std::string path;
};
