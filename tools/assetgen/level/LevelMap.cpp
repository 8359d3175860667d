/*
 * Renders a top-down RGB picture of the level and saves it as a PNG. draw() sizes the image to the
 * grid's outer edges plus margin and colours each pixel from the grid cell under its centre,
 * shading open floor by the matching lightmap texel. It then paints the door, exit, fountain,
 * crate, TV, keys and start in that order, each later shape covering earlier ones. Canvas holds
 * the pixel buffer and the world-to-pixel mapping; write() hands draw()'s buffer to
 * stb_image_write.
 */
#include "level/LevelMap.h"

#include "level/LightmapBaker.h"

#include <stb_easy_font.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

namespace {

constexpr float margin = 2.0f; // metres around the grid

class Canvas {
  public:
    Canvas(int w, int h, float x0, float z0)
        : w_(w), h_(h), x0_(x0), z0_(z0), rgb_(static_cast<size_t>(w) * h * 3) {}

    // Pixel (0, 0) starts at world (x0, z0) and each pixel spans 1 / pixelsPerMetre; with x0 =
    // -34, px(-33.95) is 0 and worldX(0) is -33.95, that pixel's centre.
    int px(float x) const { return static_cast<int>(std::floor((x - x0_) * LevelMap::pixelsPerMetre)); }
    int py(float z) const { return static_cast<int>(std::floor((z - z0_) * LevelMap::pixelsPerMetre)); }
    float worldX(int i) const { return x0_ + (static_cast<float>(i) + 0.5f) / LevelMap::pixelsPerMetre; }
    float worldZ(int j) const { return z0_ + (static_cast<float>(j) + 0.5f) / LevelMap::pixelsPerMetre; }

    // Writes outside the canvas are dropped, which clips shapes and labels at the image border;
    // colours are clamped to 0..1 and rounded, so 0.86 becomes 219.
    void set(int i, int j, const glm::vec3& c) {
        if (i < 0 || j < 0 || i >= w_ || j >= h_) {
            return;
        }
        const glm::vec3 v = glm::clamp(c, 0.0f, 1.0f) * 255.0f;
        unsigned char* p = &rgb_[(static_cast<size_t>(j) * w_ + i) * 3];
        p[0] = static_cast<unsigned char>(std::lround(v.r));
        p[1] = static_cast<unsigned char>(std::lround(v.g));
        p[2] = static_cast<unsigned char>(std::lround(v.b));
    }
    void fillPixels(int i0, int j0, int i1, int j1, const glm::vec3& c) {
        for (int j = j0; j < j1; ++j) {
            for (int i = i0; i < i1; ++i) {
                set(i, j, c);
            }
        }
    }
    void fill(const LevelDescription::Rect& r, const glm::vec3& c) {
        // Pixel ranges are half-open: a rectangle from x = 0 to 1 m with x0 = 0 fills pixels 0 to
        // 9, and nothing is drawn when the far edge is not past the near one.
        fillPixels(px(r.x0), py(r.z0), px(r.x1), py(r.z1), c);
    }
    // Four bands t pixels wide, all inside the area fill() would cover, so an outline drawn after
    // a fill frames it without growing it.
    void outline(const LevelDescription::Rect& r, const glm::vec3& c, int t) {
        const int i0 = px(r.x0), j0 = py(r.z0), i1 = px(r.x1), j1 = py(r.z1);
        fillPixels(i0, j0, i1, j0 + t, c);
        fillPixels(i0, j1 - t, i1, j1, c);
        fillPixels(i0, j0, i0 + t, j1, c);
        fillPixels(i1 - t, j0, i1, j1, c);
    }
    void disc(float x, float z, float radius, const glm::vec3& c) {
        const int r = static_cast<int>(std::ceil(radius * LevelMap::pixelsPerMetre));
        const float cx = (x - x0_) * LevelMap::pixelsPerMetre;
        const float cz = (z - z0_) * LevelMap::pixelsPerMetre;
        // Scans the bounding square one pixel beyond the radius and lights each pixel whose centre
        // lies within it; a 0.4 m radius is 4 pixels at 10 pixels per metre.
        for (int j = static_cast<int>(cz) - r - 1; j <= static_cast<int>(cz) + r + 1; ++j) {
            for (int i = static_cast<int>(cx) - r - 1; i <= static_cast<int>(cx) + r + 1; ++i) {
                if (std::hypot(i + 0.5f - cx, j + 0.5f - cz) <= radius * LevelMap::pixelsPerMetre) {
                    set(i, j, c);
                }
            }
        }
    }
    // Text from stb_easy_font's quads, `scale` pixels per font unit, with a dark shadow.
    void text(float x, float z, const std::string& s, const glm::vec3& c, int scale = 2) {
        // stb_easy_font needs about 270 bytes per character; each quad is 4 vertices of 16 bytes.
        std::vector<char> buffer(s.size() * 300 + 64);
        // stb_easy_font_print takes a non-const char pointer, hence the copy; it returns the
        // number of quads it wrote into the buffer.
        std::string copy = s;
        const int quads = stb_easy_font_print(0.0f, 0.0f, copy.data(), nullptr, buffer.data(),
                                              static_cast<int>(buffer.size()));
        const int ox = px(x);
        const int oy = py(z);
        // Pass 0 draws every quad near-black, one pixel right and down, and pass 1 draws it again
        // in the colour on top, which leaves a shadow.
        for (int pass = 0; pass < 2; ++pass) {
            const int shadow = pass == 0 ? 1 : 0;
            for (int q = 0; q < quads; ++q) {
                const float* v0 = reinterpret_cast<const float*>(buffer.data() + q * 64);
                const float* v2 = reinterpret_cast<const float*>(buffer.data() + q * 64 + 32);
                fillPixels(ox + static_cast<int>(v0[0]) * scale + shadow,
                           oy + static_cast<int>(v0[1]) * scale + shadow,
                           ox + static_cast<int>(v2[0]) * scale + shadow,
                           oy + static_cast<int>(v2[1]) * scale + shadow, pass == 0 ? glm::vec3(0.05f) : c);
            }
        }
    }
    std::vector<unsigned char>& pixels() { return rgb_; }

  private:
    int w_, h_;
    float x0_, z0_;
    std::vector<unsigned char> rgb_;
};

} // namespace

std::vector<unsigned char> LevelMap::draw(const LevelDescription& level, const LevelGrid& grid,
                                          const std::vector<unsigned char>& lightmapRgba, int& width,
                                          int& height) {
    // The image origin lies margin metres before the grid's first edges; a grid from -30 to 30 m
    // spans 64 m with margins, so 640 pixels.
    const float x0 = grid.xs().front() - margin;
    const float z0 = grid.zs().front() - margin;
    width = static_cast<int>(std::ceil((grid.xs().back() + margin - x0) * pixelsPerMetre));
    height = static_cast<int>(std::ceil((grid.zs().back() + margin - z0) * pixelsPerMetre));
    Canvas canvas(width, height, x0, z0);

    const glm::vec3 rockColour(0.16f, 0.16f, 0.19f);
    const glm::vec3 floorColour(0.86f, 0.84f, 0.78f);
    const float texelsPerMetre = LightmapBaker::size / (2.0f * LevelDescription::worldHalfSize);
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            const float x = canvas.worldX(i);
            const float z = canvas.worldZ(j);
            const LevelGrid::Cell c = grid.at(x, z);
            glm::vec3 colour = rockColour;
            if (c != LevelGrid::Cell::Rock) {
                // The lightmap spans the whole world square, so x = -32 maps to texel 0 and x = 32
                // would map to size, which the clamp turns into the last texel.
                const int ti =
                    std::clamp(static_cast<int>((x + LevelDescription::worldHalfSize) * texelsPerMetre), 0,
                               LightmapBaker::size - 1);
                const int tj =
                    std::clamp(static_cast<int>((z + LevelDescription::worldHalfSize) * texelsPerMetre), 0,
                               LightmapBaker::size - 1);
                // Four bytes per texel, row tj first; only the RGB light is used, each channel
                // scaling the floor colour, so full white keeps floorColour.
                const unsigned char* l =
                    &lightmapRgba[(static_cast<size_t>(tj) * LightmapBaker::size + ti) * 4];
                colour = floorColour * glm::vec3(l[0], l[1], l[2]) / 255.0f;
                // A faint one-metre grid helps to read distances.
                const bool gridLine = (std::fmod(std::fabs(x), 1.0f) < 1.0f / pixelsPerMetre) ||
                                      (std::fmod(std::fabs(z), 1.0f) < 1.0f / pixelsPerMetre);
                // The band is the first 1 / pixelsPerMetre of each metre of |x| or |z|, about one
                // pixel wide.
                if (gridLine) {
                    colour *= 0.93f;
                }
            }
            if (c == LevelGrid::Cell::Pit) {
                colour = glm::vec3(0.95f, 0.42f, 0.06f);
            }
            canvas.set(i, j, colour);
        }
    }

    const glm::vec3 d = level.doorPosition;
    // The slab spans doorSize.x along x and doorSize.y along z about its centre; its label sits
    // 0.3 m past its +x end.
    canvas.fill({d.x - level.doorSize.x * 0.5f, d.z - level.doorSize.y * 0.5f, d.x + level.doorSize.x * 0.5f,
                 d.z + level.doorSize.y * 0.5f},
                glm::vec3(0.55f, 0.3f, 0.1f));
    canvas.text(d.x + level.doorSize.x * 0.5f + 0.3f, d.z - 0.5f, "DOOR", glm::vec3(1.0f, 0.75f, 0.45f));

    canvas.fill(level.exitArea, glm::vec3(0.55f, 0.85f, 0.55f));
    // The exit is filled before the fountain outline and label so both stay visible;
    // fountainCentre holds x and z, so its y is the z coordinate.
    const glm::vec2 f = level.fountainCentre;
    const float s = level.fountainSpread;
    canvas.outline({f.x - s, f.y - s, f.x + s, f.y + s}, glm::vec3(0.95f, 0.85f, 0.1f), 1);
    canvas.text(level.exitArea.x0 + 0.3f, level.exitArea.z0 + 0.3f, "EXIT", glm::vec3(0.1f, 0.4f, 0.1f), 2);

    const glm::vec3 c = level.cratePosition;
    const glm::vec3 h = level.crateHalfExtents;
    const LevelDescription::Rect crate{c.x - h.x, c.z - h.z, c.x + h.x, c.z + h.z};
    canvas.fill(crate, glm::vec3(0.72f, 0.5f, 0.25f));
    canvas.outline(crate, glm::vec3(0.35f, 0.2f, 0.08f), 2);
    canvas.text(c.x - 2.5f, c.z + h.z + 0.3f, "CRATE", glm::vec3(0.85f, 0.6f, 0.3f));

    const glm::vec3 tv = level.tvPosition;
    // A 0.25 m strip on the -x side of the screen plane x = tv.x, spanning the screen width along
    // z.
    canvas.fill({tv.x - 0.25f, tv.z - level.tvSize.x * 0.5f, tv.x, tv.z + level.tvSize.x * 0.5f},
                glm::vec3(0.2f, 0.5f, 1.0f));
    canvas.text(tv.x - 2.0f, tv.z + level.tvSize.x * 0.5f + 0.3f, "TV", glm::vec3(0.4f, 0.7f, 1.0f));

    for (size_t k = 0; k < level.keys.size(); ++k) {
        const glm::vec3& key = level.keys[k];
        // A 0.4 m yellow disc over a 0.55 m dark one leaves a 0.15 m dark rim; labels count from
        // K1 in file order.
        canvas.disc(key.x, key.z, 0.55f, glm::vec3(0.1f));
        canvas.disc(key.x, key.z, 0.4f, glm::vec3(1.0f, 0.85f, 0.1f));
        canvas.text(key.x + 0.6f, key.z - 0.6f, "K" + std::to_string(k + 1), glm::vec3(1.0f, 0.9f, 0.3f));
    }

    const glm::vec3 st = level.startPosition;
    // 21 discs at 0.1 m steps make a 2 m shaft towards +x, and two discs 0.3 m to each side of its
    // end widen the head.
    for (int step = 0; step <= 20; ++step) {
        // The start view looks along +x: a short arrow from the start position.
        canvas.disc(st.x + 0.1f * step, st.z, 0.12f, glm::vec3(0.1f, 0.3f, 1.0f));
    }
    canvas.disc(st.x + 2.0f, st.z - 0.3f, 0.12f, glm::vec3(0.1f, 0.3f, 1.0f));
    canvas.disc(st.x + 2.0f, st.z + 0.3f, 0.12f, glm::vec3(0.1f, 0.3f, 1.0f));
    canvas.disc(st.x, st.z, 0.45f, glm::vec3(0.1f, 0.3f, 1.0f));
    canvas.text(st.x - 2.0f, st.z + 0.7f, "START", glm::vec3(0.5f, 0.7f, 1.0f));
    return canvas.pixels();
}

bool LevelMap::write(const std::filesystem::path& path, const LevelDescription& level, const LevelGrid& grid,
                     const std::vector<unsigned char>& lightmapRgba) {
    int width = 0;
    int height = 0;
    const std::vector<unsigned char> rgb = draw(level, grid, lightmapRgba, width, height);
    // Three bytes per pixel, so each row's stride is width * 3; stbi_write_png returns 0 when it
    // fails.
    if (!stbi_write_png(path.string().c_str(), width, height, 3, rgb.data(), width * 3)) {
        std::cerr << "cannot write " << path.string() << std::endl;
        return false;
    }
    return true;
}
