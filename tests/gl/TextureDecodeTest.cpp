#include "framework/AssetSearch.h"
#include "framework/DDSImage.h"
#include "framework/Texture.h"

#include "../support/GlTestContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> levelAsRgba8(GLuint texture, int level) {
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

} // namespace

// Decoded at load, every level of every game texture holds the texels the compressed one samples.
TEST(TextureDecode, EveryLevelKeepsTheCompressedTexels) {
    GlTestContext gl;
    ASSERT_TRUE(gl.isReady());
    for (const char* name :
         {"door_diffuse", "floor_tiles", "game_over_transparent", "key_diffuse", "key_hud", "lava_diffuse",
          "lightmap", "maze_diffuse", "paused_transparent", "wood_texture", "you_won_transparent"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string("assets/textures/") + name + ".dds";
        const Texture compressed(path, TextureUpload::Compressed);
        const Texture decoded(path, TextureUpload::Decoded);
        ASSERT_TRUE(compressed.isValid() && decoded.isValid());
        EXPECT_NE(compressed.getHandle(), decoded.getHandle());
        glBindTexture(GL_TEXTURE_2D, decoded.getHandle());
        GLint internalFormat = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internalFormat);
        EXPECT_EQ(internalFormat, GL_RGBA8);
        for (int level = 0; level < 20; ++level) {
            const std::vector<std::uint8_t> want = levelAsRgba8(compressed.getHandle(), level);
            EXPECT_EQ(levelAsRgba8(decoded.getHandle(), level), want) << "level " << level;
            if (want.size() == 4)
                break;
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
