#pragma once

#include <GL/glew.h>

#include <string>

// A texture a mesh's material names. type is the sampler's base name ("texture_diffuse",
// "texture_specular", "texture_normal", "texture_height"); path is exactly as the material wrote it.
// The texture name belongs to the Model that loaded the image, which deletes it once; every mesh of
// that model using the image refers to the same name and deletes nothing.
struct MeshTexture {
    GLuint id = 0;
    std::string type;
    std::string path;
};
