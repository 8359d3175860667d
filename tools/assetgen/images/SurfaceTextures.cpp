#include "images/SurfaceTextures.h"

#include "images/DdsWriter.h"
#include "images/KeyShape.h"
#include "images/StrokeText.h"
#include "images/TextureCanvas.h"
#include "images/TileNoise.h"
#include "images/VideoFrames.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iostream>
#include <string>
#include <system_error>

// Texture sizes in pixels. Surfaces tile; 512 keeps stone joints crisp on a 6 m wall.
static constexpr int surfaceSize = 512;
static constexpr int smallSurfaceSize = 256;
static constexpr int overlayWidth = 1024;
static constexpr int overlayHeight = 512;
static constexpr int iconSize = 256;

// The game's window is 1280 x 768; the full-screen overlay quad stretches 1024 x 512 texels over it,
// and the key icon's 0.2 x 0.2 NDC square covers 128 x 77 pixels. Artwork is laid out in screen
// proportions and squeezed into the texture by these factors so that it appears undistorted.
static constexpr float screenAspect = 1280.0f / 768.0f;

static float saturate(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

static float smoothstep(float e0, float e1, float x) {
    const float t = saturate((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

// Small integer hash, stable across platforms, for per-brick and per-plank variation. Result 0..1.
static float hash01(int a, int b, int salt) {
    std::uint32_t h = static_cast<std::uint32_t>(a) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(b) * 0xd8163841u ^
                      static_cast<std::uint32_t>(salt) * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// Runs `shade(u, v)` for every pixel centre; u, v in [0, 1), v = 0 on the first row.
static void paint(TextureCanvas& canvas, const std::function<glm::vec4(float, float)>& shade) {
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(canvas.width());
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(canvas.height());
            canvas.at(x, y) = shade(u, v);
        }
    }
}

static bool save(const TextureCanvas& canvas, const std::filesystem::path& path, bool withAlpha) {
    const bool ok = writeDds(path, canvas.width(), canvas.height(), canvas.toRgba8(), withAlpha);
    if (ok) {
        std::cout << "wrote " << path.string() << std::endl;
    }
    return ok;
}

// Rough-hewn stone blocks in courses of uneven lengths, with thin recessed mortar; also reads as a
// flagstone floor. Four courses per tile, each cut into two or three blocks at hashed positions.
static TextureCanvas paintMazeStone() {
    TextureCanvas canvas(surfaceSize, surfaceSize);
    const int courses = 4;
    paint(canvas, [](float u, float v) {
        // Wobble the joints a little so the blocks look hand-cut.
        const float wu = u + 0.005f * TileNoise::noise(u, v, 8, 1.3f);
        const float wv = v + 0.005f * TileNoise::noise(u, v, 8, 9.7f);
        const float courseF = wv * courses;
        const int course = ((static_cast<int>(std::floor(courseF)) % courses) + courses) % courses;
        const float ly = courseF - std::floor(courseF);

        // Joints of this course in u, spread evenly with jitter and a per-course shift; measured from
        // the first joint so the course wraps cleanly at the tile edge.
        const int blocks = hash01(course, 0, 31) < 0.5f ? 2 : 3;
        const float shift = hash01(course, 1, 31);
        float joints[4];
        for (int k = 0; k < blocks; ++k) {
            joints[k] = (static_cast<float>(k) + 0.3f * (hash01(course, k + 2, 31) - 0.5f)) / blocks;
        }
        for (int k = blocks - 1; k >= 0; --k) {
            joints[k] -= joints[0];
        }
        joints[blocks] = 1.0f;
        const float along = wu - shift;
        const float x = along - std::floor(along);
        int block = 0;
        while (block + 1 < blocks && x >= joints[block + 1]) {
            ++block;
        }
        const float start = joints[block];
        const float stop = joints[block + 1];
        const float dx = std::min(x - start, stop - x);
        const float dy = std::min(ly, 1.0f - ly) / courses;
        const float edge = std::min(dx, dy); // tile units to the nearest joint
        const float chip = 0.005f * TileNoise::turbulence(u, v, 16, 3, 4.2f);
        const float mortarHalf = 0.004f;
        const float inside = smoothstep(mortarHalf + chip, mortarHalf + chip + 0.003f, edge);

        const float tone = hash01(course, block, 11);
        const float tint = hash01(course, block, 23);
        glm::vec3 stone = glm::mix(glm::vec3(0.44f, 0.42f, 0.39f), glm::vec3(0.6f, 0.55f, 0.48f), tone);
        stone = glm::mix(stone, glm::vec3(0.46f, 0.47f, 0.5f), 0.4f * tint);
        const float grain = TileNoise::fbm(u, v, 32, 4, 2.5f + static_cast<float>(course));
        const float blotch = TileNoise::fbm(u, v, 2, 4, 6.1f);
        const float pits = smoothstep(0.55f, 0.8f, TileNoise::fbm(u, v, 64, 2, 3.9f));
        const float cracks = smoothstep(0.86f, 0.96f, 1.0f - TileNoise::turbulence(u, v, 8, 4, 17.3f));
        stone *= 0.9f + 0.1f * grain + 0.14f * blotch;
        stone *= 1.0f - 0.25f * pits - 0.3f * cracks;
        // Each face bulges a little: lit on its upper rim, shadowed on its lower one.
        const float rim = 1.0f - smoothstep(0.0f, 0.018f, edge);
        const bool upper = ly < 0.5f && dy <= dx;
        stone *= 1.0f + (upper ? 0.1f : -0.12f) * rim;

        const glm::vec3 mortar = glm::vec3(0.33f, 0.31f, 0.28f) * (0.85f + 0.2f * grain);
        return glm::vec4(glm::mix(mortar, stone, inside), 1.0f);
    });
    return canvas;
}

// Square floor slabs with grout, slightly uneven in colour.
static TextureCanvas paintFloorTiles() {
    TextureCanvas canvas(surfaceSize, surfaceSize);
    paint(canvas, [](float u, float v) {
        const int tiles = 4;
        const float fu = u * tiles;
        const float fv = v * tiles;
        const int cx = static_cast<int>(std::floor(fu));
        const int cy = static_cast<int>(std::floor(fv));
        const float lx = fu - cx;
        const float ly = fv - cy;
        const float edge = std::min(std::min(lx, 1.0f - lx), std::min(ly, 1.0f - ly)) / tiles;
        const float inside = smoothstep(0.004f, 0.007f, edge);
        const float tone = hash01(cx, cy, 5);
        glm::vec3 slab = glm::mix(glm::vec3(0.52f, 0.42f, 0.34f), glm::vec3(0.62f, 0.55f, 0.46f), tone);
        slab *= 0.9f + 0.1f * TileNoise::fbm(u, v, 16, 4, 3.3f) + 0.08f * TileNoise::fbm(u, v, 2, 2, 8.8f);
        slab *= 0.9f + 0.1f * smoothstep(0.0f, 0.02f, edge);
        const glm::vec3 grout(0.2f, 0.19f, 0.18f);
        return glm::vec4(glm::mix(grout, slab, inside), 1.0f);
    });
    return canvas;
}

// A heavy riveted iron gate: brushed steel panels in a frame, rust streaks, hazard stripes at both ends.
static TextureCanvas paintDoor() {
    TextureCanvas canvas(surfaceSize, surfaceSize);
    paint(canvas, [](float u, float v) {
        // Brushing runs horizontally: the noise is stretched 16:1 along u.
        const float brushed =
            TileNoise::fbm(u, v, 64, 3, 3.7f) * 0.3f + TileNoise::fbm(u * 0.0625f, v, 256, 1, 5.1f);
        glm::vec3 steel = glm::vec3(0.4f, 0.42f, 0.45f) * (0.92f + 0.08f * brushed);

        // Frame of 2 x 3 recessed panels; the raised bands between them are 0.11 of the door wide.
        const float border = 0.055f;
        const float px = u * 2.0f;
        const float py = v * 3.0f;
        const int panelX = static_cast<int>(std::floor(px));
        const int panelY = static_cast<int>(std::floor(py));
        const float lx = px - panelX;
        const float ly = py - panelY;
        const float edge = std::min(std::min(lx, 1.0f - lx) / 2.0f, std::min(ly, 1.0f - ly) / 3.0f);
        const float panel = smoothstep(border - 0.003f, border, edge);
        glm::vec3 colour = steel * (1.0f - panel * (0.2f + 0.08f * hash01(panelX, panelY, 3)));
        // Bevel: the recess's upper rim catches the light, the lower one is shadowed.
        const float rim = 1.0f - smoothstep(0.0f, 0.006f, std::fabs(edge - border));
        const bool upperRim = ly - std::floor(ly) < 0.5f;
        colour *= 1.0f + (upperRim ? 0.3f : -0.3f) * rim;

        // Round rivets along the centre lines of the bands, every 1/16 of the door.
        const float pitch = 1.0f / 16.0f;
        auto nearestOnLine = [pitch](float along) { return pitch * (std::floor(along / pitch) + 0.5f); };
        const float bandU = std::round(u * 2.0f) / 2.0f; // vertical bands at u = 0, 0.5, 1
        const float bandV = std::round(v * 3.0f) / 3.0f; // horizontal bands at v = 0, 1/3, 2/3, 1
        const glm::vec2 toVertical(u - bandU, v - nearestOnLine(v));
        const glm::vec2 toHorizontal(u - nearestOnLine(u), v - bandV);
        const glm::vec2 offset =
            glm::length(toVertical) < glm::length(toHorizontal) ? toVertical : toHorizontal;
        const float rivetRadius = 0.009f;
        const float r = glm::length(offset) / rivetRadius;
        if (r < 1.6f) {
            // Domed head lit from the upper left, with a dark ring where it meets the plate.
            const float dome = std::sqrt(std::max(0.0f, 1.0f - r * r));
            const float light =
                saturate(0.55f + 0.6f * glm::dot(glm::vec3(-offset / rivetRadius, dome),
                                                 glm::normalize(glm::vec3(-0.5f, -0.6f, 0.7f))));
            const glm::vec3 head = glm::vec3(0.55f, 0.56f, 0.58f) * light;
            colour *= 1.0f - 0.4f * (1.0f - smoothstep(1.0f, 1.6f, r));
            colour = glm::mix(colour, head, 1.0f - smoothstep(0.9f, 1.0f, r));
        }

        // Rust bleeds downwards from every rivet row and gathers along the bottom.
        const float streaks = TileNoise::fbm(u, v * 0.125f, 32, 3, 12.5f) * 0.5f + 0.5f;
        const float below = v - bandV;
        const float drip =
            (below > 0.0f ? std::exp(-below * 14.0f) : 0.0f) * smoothstep(0.55f, 0.8f, streaks);
        const float rust = saturate(drip + 0.6f * smoothstep(0.75f, 1.0f, v) * streaks);
        colour = glm::mix(colour, glm::vec3(0.45f, 0.22f, 0.1f) * (0.8f + 0.4f * streaks), 0.7f * rust);

        // Yellow-black warning stripes along the top and bottom edge.
        if (std::min(v, 1.0f - v) < 0.04f) {
            const float diag = (u * 2.0f + v) * 12.0f;
            const bool yellow = static_cast<int>(std::floor(diag)) % 2 == 0;
            const glm::vec3 paintColour =
                yellow ? glm::vec3(0.9f, 0.7f, 0.1f) : glm::vec3(0.08f, 0.08f, 0.08f);
            const float worn = smoothstep(0.3f, 0.7f, TileNoise::fbm(u, v, 32, 3, 21.0f) * 0.5f + 0.5f);
            colour = glm::mix(paintColour, colour, 0.35f * worn);
        }
        return glm::vec4(colour, 1.0f);
    });
    return canvas;
}

// Tiling cellular noise: distance to the nearest and second-nearest of one jittered point per cell.
static glm::vec2 worley(float u, float v, int cells, int salt) {
    const float fu = u * cells;
    const float fv = v * cells;
    const int cx = static_cast<int>(std::floor(fu));
    const int cy = static_cast<int>(std::floor(fv));
    float d1 = 10.0f;
    float d2 = 10.0f;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int gx = cx + dx;
            const int gy = cy + dy;
            const int wx = ((gx % cells) + cells) % cells;
            const int wy = ((gy % cells) + cells) % cells;
            const glm::vec2 point(gx + 0.15f + 0.7f * hash01(wx, wy, salt),
                                  gy + 0.15f + 0.7f * hash01(wx, wy, salt + 1));
            const float d = glm::length(point - glm::vec2(fu, fv));
            if (d < d1) {
                d2 = d1;
                d1 = d;
            } else if (d < d2) {
                d2 = d;
            }
        }
    }
    return {d1, d2};
}

// Molten rock: glowing yellow-orange channels between dark, cooling crust plates.
static TextureCanvas paintLava() {
    TextureCanvas canvas(surfaceSize, surfaceSize);
    paint(canvas, [](float u, float v) {
        const float wu = u + 0.04f * TileNoise::fbm(u, v, 4, 3, 2.2f);
        const float wv = v + 0.04f * TileNoise::fbm(u, v, 4, 3, 5.9f);
        const glm::vec2 f = worley(wu, wv, 6, 41);
        const float crack = f.y - f.x; // small near the boundary between two plates
        const float heat = 1.0f - smoothstep(0.04f, 0.4f, crack + 0.08f * TileNoise::fbm(u, v, 32, 3, 7.7f));
        const float crustNoise = TileNoise::fbm(u, v, 16, 4, 13.1f);
        const glm::vec3 crust = glm::vec3(0.16f, 0.05f, 0.03f) * (0.7f + 0.5f * crustNoise);
        const float glow = heat + 0.25f * smoothstep(0.2f, 0.9f, TileNoise::fbm(u, v, 8, 3, 27.5f));
        // Black body ramp: deep red, orange, then yellow-white in the hottest seams.
        glm::vec3 molten = glm::mix(glm::vec3(0.55f, 0.06f, 0.0f), glm::vec3(1.0f, 0.45f, 0.02f),
                                    smoothstep(0.1f, 0.6f, glow));
        molten = glm::mix(molten, glm::vec3(1.0f, 0.9f, 0.45f), smoothstep(0.7f, 1.0f, glow));
        return glm::vec4(glm::mix(crust, molten, smoothstep(0.1f, 0.45f, glow)), 1.0f);
    });
    return canvas;
}

// Wood grain value at tile coordinates: stretched along u, rings warped by noise. 0..1.
static float woodGrain(float u, float v, float layer) {
    const float warp = TileNoise::fbm(u, v, 4, 2, layer) + 0.3f * TileNoise::fbm(u, v, 16, 2, layer + 1.5f);
    const float rings = std::sin((v * 18.0f + warp * 1.1f) * 6.2831853f);
    const float fibres = TileNoise::fbm(u * 0.0625f, v, 128, 2, layer + 3.0f);
    return saturate(0.5f + 0.35f * rings + 0.25f * fibres);
}

// A crate side: horizontal planks inside a frame of boards with a diagonal brace and nails.
static TextureCanvas paintCrate() {
    TextureCanvas canvas(surfaceSize, surfaceSize);
    paint(canvas, [](float u, float v) {
        const float frame = 0.11f;
        const bool inFrame = u < frame || u > 1.0f - frame || v < frame || v > 1.0f - frame;
        // Brace from corner to corner, as wide as the frame boards.
        const float braceDist = std::fabs(u - v) / 1.41421356f;
        const bool inBrace = !inFrame && braceDist < frame * 0.5f;

        float grain;
        float joint = 1.0f;
        int board;
        if (inFrame) {
            const bool horizontal =
                (v < frame || v > 1.0f - frame) && u > frame * 0.5f && u < 1.0f - frame * 0.5f;
            board = horizontal ? (v < 0.5f ? 1 : 2) : (u < 0.5f ? 3 : 4);
            grain = horizontal ? woodGrain(u, v * 3.0f, 1.0f + board) : woodGrain(v, u * 3.0f, 1.0f + board);
            const float d = horizontal ? std::min(v, 1.0f - v) : std::min(u, 1.0f - u);
            joint = smoothstep(0.0f, 0.006f, std::min(d, frame - d));
        } else if (inBrace) {
            board = 5;
            const float along = (u + v) * 0.7071f;
            grain = woodGrain(along, braceDist * 4.0f, 6.0f);
            joint = smoothstep(0.0f, 0.006f, frame * 0.5f - braceDist);
        } else {
            const int planks = 5;
            const float pv = (v - frame) / (1.0f - 2.0f * frame) * planks;
            board = 10 + static_cast<int>(std::floor(pv));
            grain = woodGrain(u, pv / planks + 0.13f * board, 9.0f + board);
            const float lp = pv - std::floor(pv);
            joint = smoothstep(0.0f, 0.04f, std::min(lp, 1.0f - lp));
        }
        const float tone = hash01(board, 3, 77);
        const glm::vec3 light = glm::mix(glm::vec3(0.72f, 0.52f, 0.3f), glm::vec3(0.8f, 0.62f, 0.38f), tone);
        const glm::vec3 dark = glm::vec3(0.45f, 0.29f, 0.15f);
        glm::vec3 wood = glm::mix(dark, light, grain);
        // Frame boards and the brace sit proud of the planks and are a little darker with age.
        if (inFrame || inBrace) {
            wood *= 0.88f;
        }
        wood *= 0.55f + 0.45f * joint;
        // Nail heads where the frame crosses the planks.
        const float nailU = std::min(std::fabs(u - frame * 0.5f), std::fabs(u - 1.0f + frame * 0.5f));
        const float nailV = std::min(std::fabs(v - frame * 0.5f), std::fabs(v - 1.0f + frame * 0.5f));
        const float nail = std::min(std::hypot(nailU, nailV), std::hypot(nailU, std::fabs(v - 0.5f)));
        const float nailMask = 1.0f - smoothstep(0.008f, 0.012f, nail);
        wood = glm::mix(wood, glm::vec3(0.25f, 0.25f, 0.27f), nailMask);
        return glm::vec4(wood, 1.0f);
    });
    return canvas;
}

// Polished brass with faint brushing; the model's shading does the rest.
static TextureCanvas paintKeyMetal() {
    TextureCanvas canvas(smallSurfaceSize, smallSurfaceSize);
    paint(canvas, [](float u, float v) {
        const float brushed = TileNoise::fbm(u, v * 0.0625f, 64, 2, 4.4f);
        const float patina = smoothstep(0.4f, 0.9f, TileNoise::fbm(u, v, 4, 3, 8.1f) * 0.5f + 0.5f);
        glm::vec3 brass = glm::vec3(0.98f, 0.78f, 0.32f) * (0.93f + 0.1f * brushed);
        brass = glm::mix(brass, glm::vec3(0.8f, 0.55f, 0.2f), 0.3f * patina);
        return glm::vec4(brass, 1.0f);
    });
    return canvas;
}

struct TitleStyle {
    glm::vec3 fillTop;
    glm::vec3 fillBottom;
    glm::vec3 glow;
    glm::vec3 backdrop;
};

// Paints a centred title line and a subtitle onto a translucent dark backdrop. Layout is in screen
// proportions: x is stretched back by the screen-to-texture aspect so letters keep their shape.
static TextureCanvas paintOverlay(const std::string& title, const std::string& subtitle,
                                  const TitleStyle& style) {
    TextureCanvas canvas(overlayWidth, overlayHeight);
    const float textureAspect = static_cast<float>(overlayWidth) / overlayHeight;
    const float squeeze = screenAspect / textureAspect; // screen x units per texel
    const float screenWidth = overlayWidth * squeeze;   // the canvas width in screen-shaped units
    // Titles fill at most 80% of the screen's width.
    const float bigCap = std::min(100.0f, 100.0f * 0.8f * screenWidth / StrokeText(title, 100.0f).width());
    const float smallCap = std::min(32.0f, 32.0f * 0.8f * screenWidth / StrokeText(subtitle, 32.0f).width());
    const StrokeText big(title, bigCap);
    const StrokeText small(subtitle, smallCap);
    const glm::vec2 bigOrigin((screenWidth - big.width()) * 0.5f, overlayHeight * 0.45f - bigCap * 0.5f);
    const glm::vec2 smallOrigin((screenWidth - small.width()) * 0.5f, bigOrigin.y + bigCap + 48.0f);
    const float pen = bigCap * 0.11f;
    const float smallPen = smallCap * 0.13f;
    const float outline = 5.0f;

    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const glm::vec2 p((static_cast<float>(x) + 0.5f) * squeeze, static_cast<float>(y) + 0.5f);
            // Backdrop: dim the scene, darker towards the screen's edges, densest behind the text.
            const glm::vec2 c = (p - glm::vec2(screenWidth, overlayHeight) * 0.5f) /
                                glm::vec2(screenWidth, overlayHeight) * 2.0f;
            const float vignette = saturate(glm::dot(c, c) * 0.5f);
            const float band = 1.0f - smoothstep(0.2f, 0.75f, std::fabs(c.y + 0.05f));
            glm::vec4 colour(style.backdrop, 0.45f + 0.3f * vignette + 0.25f * band);

            const float dBig = big.distance(p - bigOrigin);
            const float dSmall = small.distance(p - smallOrigin);
            // Soft glow around the title.
            const float glow = std::exp(-std::max(0.0f, dBig - pen) / 22.0f) * 0.85f;
            colour = glm::mix(colour, glm::vec4(style.glow, 1.0f), glow * 0.6f);
            // Dark outline, then the fill with a vertical gradient and a bright core line.
            const float outlineCover = saturate(pen + outline - dBig + 0.5f);
            colour = glm::mix(colour, glm::vec4(0.02f, 0.01f, 0.01f, 1.0f), outlineCover);
            const float fillCover = saturate(pen - dBig + 0.5f);
            const float gradient = saturate((p.y - bigOrigin.y) / big.height());
            glm::vec3 fill = glm::mix(style.fillTop, style.fillBottom, gradient);
            fill = glm::mix(fill, glm::vec3(1.0f), 0.35f * (1.0f - smoothstep(0.0f, pen * 0.6f, dBig)));
            colour = glm::mix(colour, glm::vec4(fill, 1.0f), fillCover);

            const float smallOutline = saturate(smallPen + 3.0f - dSmall + 0.5f);
            colour = glm::mix(colour, glm::vec4(0.02f, 0.02f, 0.02f, 1.0f), smallOutline * 0.9f);
            const float smallFill = saturate(smallPen - dSmall + 0.5f);
            colour = glm::mix(colour, glm::vec4(0.95f, 0.93f, 0.88f, 1.0f), smallFill);
            canvas.at(x, y) = colour;
        }
    }
    return canvas;
}

// The key icon shown while the key is held. Its quad maps v = 1 to the top of the screen, so the
// picture is stored bottom row first.
static TextureCanvas paintKeyIcon() {
    TextureCanvas canvas(iconSize, iconSize);
    const float iconHeight = 256.0f / screenAspect; // the icon's height in its own screen-shaped units
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f,
                              (static_cast<float>(y) + 0.5f) * iconHeight / iconSize);
            const float d = keySignedDistance(p);
            const float shadowD = keySignedDistance(p - glm::vec2(4.0f, 5.0f));
            glm::vec4 colour(0.0f, 0.0f, 0.0f, 0.55f * (1.0f - smoothstep(-2.0f, 8.0f, shadowD)));
            const float outlineCover = saturate(3.5f - d);
            colour = glm::mix(colour, glm::vec4(0.18f, 0.1f, 0.02f, 1.0f), outlineCover);
            // Gold with a highlight along the upper side of every part.
            const float inner = saturate(-d - 0.5f);
            const float shine = saturate(1.0f - std::fabs(-d - 6.0f) / 5.0f) * (p.y < 70.0f ? 1.0f : 0.35f);
            glm::vec3 gold = glm::mix(glm::vec3(1.0f, 0.85f, 0.35f), glm::vec3(0.85f, 0.55f, 0.12f),
                                      saturate(p.y / 130.0f));
            gold = glm::mix(gold, glm::vec3(1.0f, 0.97f, 0.8f), 0.6f * shine);
            colour = glm::mix(colour, glm::vec4(gold, 1.0f), inner);
            canvas.at(x, y) = colour;
        }
    }
    canvas.flipRows();
    return canvas;
}

bool generateSurfaceAssets(const std::filesystem::path& assetsDir) {
    const std::filesystem::path textures = assetsDir / "textures";
    std::error_code ec;
    std::filesystem::create_directories(textures, ec);
    if (ec) {
        std::cerr << "cannot create " << textures.string() << ": " << ec.message() << std::endl;
        return false;
    }
    bool ok = true;
    ok = save(paintFloorTiles(), textures / "floor_tiles.dds", false) && ok;
    ok = save(paintMazeStone(), textures / "maze_diffuse.dds", false) && ok;
    ok = save(paintDoor(), textures / "door_diffuse.dds", false) && ok;
    ok = save(paintLava(), textures / "lava_diffuse.dds", false) && ok;
    ok = save(paintCrate(), textures / "wood_texture.dds", false) && ok;
    ok = save(paintKeyMetal(), textures / "key_diffuse.dds", false) && ok;
    ok = save(paintOverlay(
                  "GAME OVER", "TIME IS UP",
                  {{1.0f, 0.35f, 0.2f}, {0.7f, 0.02f, 0.02f}, {0.8f, 0.05f, 0.0f}, {0.06f, 0.0f, 0.0f}}),
              textures / "game_over_transparent.dds", true) &&
         ok;
    ok = save(paintOverlay(
                  "YOU WON", "YOU ESCAPED THE MAZE",
                  {{1.0f, 0.95f, 0.55f}, {0.95f, 0.6f, 0.1f}, {1.0f, 0.75f, 0.2f}, {0.0f, 0.03f, 0.06f}}),
              textures / "you_won_transparent.dds", true) &&
         ok;
    ok = save(paintOverlay(
                  "PAUSED", "PRESS P TO PLAY ON",
                  {{0.85f, 0.95f, 1.0f}, {0.3f, 0.55f, 0.95f}, {0.35f, 0.6f, 1.0f}, {0.0f, 0.02f, 0.06f}}),
              textures / "paused_transparent.dds", true) &&
         ok;
    ok = save(paintKeyIcon(), textures / "key_hud.dds", true) && ok;
    ok = generateVideoFrames(assetsDir / "videos" / "frames") && ok;
    return ok;
}
