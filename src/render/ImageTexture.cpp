/*
 * Decodes an image file and uploads it with mipmaps and repeat wrapping into a freshly created
 * texture.
 */
#include "render/ImageTexture.h"

#include "render/DecodedImage.h"

#include <iostream>

GlHandle loadTextureFile(const char* path, const std::string& directory) {
    const std::string filename = directory + '/' + path;

    // Created before decoding, so a failed load still returns a texture name.
    GlHandle texture = GlHandle::create(GlKind::Texture);

    const DecodedImage image(filename, 0);
    if (image.isValid()) {
        glBindTexture(GL_TEXTURE_2D, texture.get());
        image.uploadLevel0();
        // Built from level 0, which GL_LINEAR_MIPMAP_LINEAR needs for the texture to be complete.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        // Prints only the path, not the joined filename.
        std::cout << "Texture failed to load at path: " << path << std::endl;
    }
    return texture;
}
