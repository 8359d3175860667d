#include "render/ImageTexture.h"

#include "render/TightPixelRows.h"

#include <stb_image.h>

#include <iostream>

namespace {

// 0 for component counts stb_image never returns.
GLenum formatForComponents(int components) {
    switch (components) {
    case 1:
        return GL_RED;
    case 2:
        return GL_RG;
    case 3:
        return GL_RGB;
    case 4:
        return GL_RGBA;
    default:
        return 0;
    }
}

} // namespace

GLuint loadTextureFile(const char* path, const std::string& directory) {
    const std::string filename = directory + '/' + path;

    GLuint textureID = 0;
    glGenTextures(1, &textureID);

    int width = 0;
    int height = 0;
    int nrComponents = 0;
    unsigned char* pixels = stbi_load(filename.c_str(), &width, &height, &nrComponents, 0);
    const GLenum format = formatForComponents(nrComponents);
    if (pixels && format != 0) {
        glBindTexture(GL_TEXTURE_2D, textureID);
        {
            const TightPixelRows tightRows;
            glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format,
                         GL_UNSIGNED_BYTE, pixels);
        }
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        std::cout << "Texture failed to load at path: " << path << std::endl;
    }
    stbi_image_free(pixels);
    return textureID;
}
