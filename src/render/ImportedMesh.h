#pragma once

#include "render/Vertex.h"

#include <cstdint>
#include <string>
#include <vector>

// One mesh as read from a model file, before anything touches the GPU: vertices in file coordinates,
// three indices per triangle (points and lines keep their own counts), and the textures its material
// names, in the order diffuse, specular, normal, height.
struct ImportedMesh {
    struct TextureReference {
        std::string type; // sampler base name, e.g. "texture_diffuse"
        std::string path; // exactly as the material wrote it
    };

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<TextureReference> textures;
};
