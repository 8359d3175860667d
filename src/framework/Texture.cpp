#include "framework/Texture.h"

#include "framework/AssetLocator.h"
#include "framework/DDSImage.h"
#include "framework/FatalExit.h"
#include "framework/Platform.h"
#include "framework/S3tcDecoder.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <vector>

Texture::Texture(std::string path, TextureUpload upload) {
    const std::string fullPath = findAssetFile(path);
    if (fullPath.empty()) {
        std::cout << "Could not find texture file: " << path << std::endl;
        exitAfterKeypress(1);
    }

    const DDSImage image = loadDDS(fullPath);
    if (image.empty())
        return;

    handle = GlHandle::create(GlKind::Texture);
    glBindTexture(GL_TEXTURE_2D, handle.get());
    if (upload == TextureUpload::Decoded && !platform::readsBackTextures()) {
        // Nothing can be read back from the driver: the file's blocks are decoded here and the
        // mipmaps built from the decoded texels.
        std::vector<std::uint8_t> texels = decodeS3tc(image.format, image.width, image.height,
                                                      image.image_data.data(), image.image_data.size());
        texels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
    } else {
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, image.format, image.width, image.height, 0, image.size,
                               image.image_data.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        if (upload == TextureUpload::Decoded)
            replaceWithDecodedLevels(image.format);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_R, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
}

void Texture::replaceWithDecodedLevels(std::uint32_t format) {
    // Every level the driver holds, the mipmaps it built included, decoded as the driver decodes
    // them, so the texels sampled are exactly those of the compressed texture. The blocks are read
    // back as they are and decoded here: the driver's own read-back decodes texel by texel, several
    // times slower.
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<std::vector<std::uint8_t>> levels;
    for (int level = 0;; ++level) {
        const GLint w = std::max(1, width >> level);
        const GLint h = std::max(1, height >> level);
        GLint compressedSize = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_COMPRESSED_IMAGE_SIZE, &compressedSize);
        std::vector<std::uint8_t> blocks(static_cast<std::size_t>(std::max(compressedSize, 0)));
        if (!blocks.empty())
            glGetCompressedTexImage(GL_TEXTURE_2D, level, blocks.data());
        levels.push_back(decodeS3tc(format, w, h, blocks.data(), blocks.size()));
        if (levels.back().empty()) {
            levels.back().resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
            glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, levels.back().data());
        }
        if (w == 1 && h == 1)
            break;
    }
    // Deleted first, so the compressed and the decoded texture never take video memory together.
    handle.reset();
    handle = GlHandle::create(GlKind::Texture);
    glBindTexture(GL_TEXTURE_2D, handle.get());
    for (std::size_t level = 0; level < levels.size(); ++level)
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, std::max(1, width >> level),
                     std::max(1, height >> level), 0, GL_RGBA, GL_UNSIGNED_BYTE, levels[level].data());
}

void Texture::bind(unsigned int unit) const {
    if (!handle)
        return;
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, handle.get());
}
