#include "framework/Texture.h"

#include "framework/AssetSearch.h"
#include "framework/DDSImage.h"
#include "framework/FatalExit.h"

#include <iostream>

Texture::Texture(std::string path) {
    const std::string fullPath = findAssetFile(path);
    if (fullPath.empty()) {
        std::cout << "Could not find texture file: " << path << std::endl;
        exitAfterKeypress(1);
    }

    const DDSImage image = loadDDS(fullPath);
    if (image.empty())
        return;

    glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, image.format, image.width, image.height, 0, image.size,
                           image.image_data.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_R, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    valid = true;
}

Texture::~Texture() {
    if (valid)
        glDeleteTextures(1, &handle);
}

void Texture::bind(unsigned int unit) const {
    if (!valid)
        return;
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, handle);
}
