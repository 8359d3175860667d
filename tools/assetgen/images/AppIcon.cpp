#include "images/AppIcon.h"

#include "images/KeyShape.h"
#include "images/TextureCanvas.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <system_error>

namespace {

constexpr int kIconSizes[] = {48, 128, 256};

float saturate(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Signed distance to a square of half size `half` with corners rounded by `radius`.
float roundedSquare(const glm::vec2& p, float half, float radius) {
    const glm::vec2 q = glm::abs(p) - glm::vec2(half - radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// The icon in unit coordinates: p in [-1, 1]^2, y downwards; `pixel` is one pixel's size in them.
glm::vec4 shade(const glm::vec2& p, float pixel) {
    // The tile: dark stone, warmer and brighter towards the glowing bottom edge.
    const float tile = roundedSquare(p, 0.94f, 0.2f);
    const float tileCover = saturate(0.5f - tile / pixel);
    if (tileCover <= 0.0f)
        return glm::vec4(0.0f);
    const float glow = std::exp(-std::max(0.0f, 0.95f - p.y) * 2.2f);
    glm::vec3 colour =
        glm::mix(glm::vec3(0.07f, 0.06f, 0.07f), glm::vec3(0.16f, 0.11f, 0.09f), saturate(p.y * 0.5f + 0.5f));
    colour = glm::mix(colour, glm::vec3(1.0f, 0.42f, 0.06f), 0.85f * glow);
    // A thin rim of light along the tile's edge.
    colour = glm::mix(colour, glm::vec3(0.45f, 0.3f, 0.2f),
                      0.6f * saturate(1.0f - std::fabs(tile + 0.035f) / 0.025f));

    // The key, turned to run from the upper left (bow) to the lower right (tip), in key units.
    const float keyScale = 232.0f / 1.5f; // key units per icon unit: the key spans about 1.5 of 2
    const float turn = -0.7853982f;       // 45 degrees
    const glm::vec2 r(std::cos(turn) * p.x - std::sin(turn) * p.y,
                      std::sin(turn) * p.x + std::cos(turn) * p.y);
    const glm::vec2 keyCentre(127.0f, 72.0f);
    const glm::vec2 k = r * keyScale + keyCentre;
    const float keyPixel = pixel * keyScale;
    const float d = keySignedDistance(k);
    const float shadow = keySignedDistance(k - glm::vec2(0.0f, 0.06f * keyScale));
    colour *= 1.0f - 0.6f * (1.0f - saturate((shadow + 2.0f) / 14.0f));
    const float outline = saturate(0.5f + (4.0f - d) / keyPixel);
    colour = glm::mix(colour, glm::vec3(0.18f, 0.1f, 0.02f), outline);
    const float inner = saturate(0.5f - d / keyPixel);
    const float shine = saturate(1.0f - std::fabs(-d - 7.0f) / 6.0f);
    glm::vec3 gold =
        glm::mix(glm::vec3(1.0f, 0.86f, 0.38f), glm::vec3(0.86f, 0.52f, 0.1f), saturate(p.y * 0.5f + 0.5f));
    gold = glm::mix(gold, glm::vec3(1.0f, 0.97f, 0.82f), 0.55f * shine);
    colour = glm::mix(colour, gold, inner);
    return glm::vec4(colour, tileCover);
}

bool writeIcon(int size, const std::filesystem::path& path) {
    TextureCanvas canvas(size, size);
    // Four samples per pixel keep the small sizes smooth.
    const float pixel = 2.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            glm::vec4 sum(0.0f);
            for (const glm::vec2 offset : {glm::vec2(0.25f, 0.25f), glm::vec2(0.75f, 0.25f),
                                           glm::vec2(0.25f, 0.75f), glm::vec2(0.75f, 0.75f)}) {
                const glm::vec2 p((static_cast<float>(x) + offset.x) * pixel - 1.0f,
                                  (static_cast<float>(y) + offset.y) * pixel - 1.0f);
                const glm::vec4 c = shade(p, pixel);
                sum += glm::vec4(glm::vec3(c) * c.a, c.a);
            }
            // Straight alpha for the file.
            canvas.at(x, y) =
                sum.a > 0.0f ? glm::vec4(glm::vec3(sum) / sum.a, sum.a * 0.25f) : glm::vec4(0.0f);
        }
    }
    const std::vector<unsigned char> rgba = canvas.toRgba8();
    if (stbi_write_png(path.string().c_str(), size, size, 4, rgba.data(), size * 4) == 0) {
        std::cerr << "cannot write " << path.string() << std::endl;
        return false;
    }
    std::cout << "wrote " << path.string() << std::endl;
    return true;
}

} // namespace

bool generateAppIcons(const std::filesystem::path& assetsDir) {
    const std::filesystem::path icons = assetsDir / "icons";
    std::error_code ec;
    std::filesystem::create_directories(icons, ec);
    if (ec) {
        std::cerr << "cannot create " << icons.string() << ": " << ec.message() << std::endl;
        return false;
    }
    bool ok = true;
    for (const int size : kIconSizes)
        ok = writeIcon(size, icons / ("vexa_" + std::to_string(size) + ".png")) && ok;
    return ok;
}
