#include "images/VideoFrames.h"

#include "images/StrokeText.h"
#include "images/TextureCanvas.h"

#include "game/VideoFrameClock.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <system_error>

static constexpr float twoPi = 6.2831853f;

static float saturate(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

static float smoothstep(float e0, float e1, float x) {
    const float t = saturate((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

// One frame of a retro sunset: a striped sun over a neon grid that scrolls towards the viewer, and
// the "VEXA" logo bobbing and shimmering in front. `phase` runs 0..1 over the whole loop; every
// motion is periodic in it.
static TextureCanvas paintFrame(float phase, const StrokeText& logo) {
    const int w = VideoFrameFormat::width;
    const int h = VideoFrameFormat::height;
    TextureCanvas canvas(w, h);
    const float horizon = 112.0f;
    const glm::vec2 sunCentre(128.0f, 96.0f);
    const float sunRadius = 52.0f;
    const float logoScale = 1.0f;
    const glm::vec2 logoOrigin((w - logo.width() * logoScale) * 0.5f, 28.0f + 7.0f * std::sin(twoPi * phase));
    const float hueShift = 0.5f + 0.5f * std::sin(twoPi * phase * 2.0f);

    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            glm::vec3 colour;
            if (p.y < horizon) {
                // Sky: violet at the top to hot pink at the horizon.
                const float t = p.y / horizon;
                colour = glm::mix(glm::vec3(0.08f, 0.02f, 0.2f), glm::vec3(0.85f, 0.2f, 0.5f), t * t);
                // The sun, cut by bars that slide down and thicken towards the horizon.
                const float d = glm::length(p - sunCentre);
                if (d < sunRadius) {
                    const float s = (p.y - (sunCentre.y - sunRadius)) / (2.0f * sunRadius);
                    const glm::vec3 sun =
                        glm::mix(glm::vec3(1.0f, 0.95f, 0.4f), glm::vec3(1.0f, 0.3f, 0.45f), s);
                    const float bars = std::fmod(p.y * 0.125f - phase * 2.0f + 8.0f, 1.0f);
                    const bool cut = s > 0.45f && bars < (s - 0.45f) * 0.9f;
                    const float edge = saturate(sunRadius - d);
                    if (!cut) {
                        colour = glm::mix(colour, sun, edge);
                    }
                }
                colour += glm::vec3(1.0f, 0.4f, 0.6f) * 0.25f * std::exp(-std::fabs(d - sunRadius) / 10.0f);
            } else {
                // Ground plane in perspective: depth from the row, grid lines every unit, scrolling
                // exactly one grid cell per loop so the last frame meets the first.
                const float row = p.y - horizon + 0.5f;
                const float depth = 40.0f / row;
                const float gz = depth + phase * 2.0f;
                const float gx = (p.x - 128.0f) * depth / 40.0f;
                const float lineWidth = 0.03f * depth + 0.02f;
                const float fz = std::fabs(gz - std::round(gz));
                const float fx = std::fabs(gx * 2.0f - std::round(gx * 2.0f)) * 0.5f;
                const float line =
                    std::max(1.0f - smoothstep(0.0f, lineWidth, fz), 1.0f - smoothstep(0.0f, lineWidth, fx));
                const glm::vec3 neon =
                    glm::mix(glm::vec3(0.1f, 0.9f, 1.0f), glm::vec3(1.0f, 0.2f, 0.9f), hueShift);
                // Lines thin out into the haze at the horizon instead of shimmering there.
                const float fade = smoothstep(0.0f, 50.0f, row);
                colour = glm::mix(glm::vec3(0.04f, 0.0f, 0.08f), neon, line * fade);
                colour += glm::vec3(0.6f, 0.1f, 0.4f) * std::exp(-row / 6.0f);
            }

            // Logo with a dark outline and a glow that pulses twice per loop.
            const float d = logo.distance((p - logoOrigin) / logoScale) * logoScale;
            const float pen = 5.0f;
            const float pulse = 0.6f + 0.4f * std::sin(twoPi * phase * 2.0f);
            colour += glm::vec3(0.2f, 0.9f, 1.0f) * pulse * 0.7f * std::exp(-std::max(0.0f, d - pen) / 6.0f);
            colour = glm::mix(colour, glm::vec3(0.05f, 0.0f, 0.1f), saturate(pen + 2.5f - d));
            const float sweep = std::fmod(p.x / 256.0f - phase + 1.0f, 1.0f);
            glm::vec3 fill = glm::mix(glm::vec3(1.0f, 1.0f, 1.0f), glm::vec3(0.4f, 1.0f, 1.0f),
                                      saturate((p.y - logoOrigin.y) / logo.height()));
            fill += glm::vec3(0.6f) * (1.0f - smoothstep(0.0f, 0.08f, std::fabs(sweep - 0.5f)));
            colour = glm::mix(colour, fill, saturate(pen - d));

            // CRT scanlines and a soft vignette.
            colour *= (y % 2 == 0) ? 1.0f : 0.82f;
            const glm::vec2 c = (p - glm::vec2(w, h) * 0.5f) / glm::vec2(w, h) * 2.0f;
            colour *= 1.0f - 0.35f * glm::dot(c, c) * 0.5f;
            canvas.at(x, y) = glm::vec4(colour, 1.0f);
        }
    }
    return canvas;
}

bool generateVideoFrames(const std::filesystem::path& framesDir) {
    std::error_code ec;
    std::filesystem::create_directories(framesDir, ec);
    if (ec) {
        std::cerr << "cannot create " << framesDir.string() << ": " << ec.message() << std::endl;
        return false;
    }
    const StrokeText logo("VEXA", 42.0f);
    for (int i = 0; i < VideoFrameFormat::count; ++i) {
        const float phase = static_cast<float>(i) / VideoFrameFormat::count;
        const TextureCanvas frame = paintFrame(phase, logo);
        const std::filesystem::path path = videoFramePath(framesDir.string(), i + 1);
        const std::vector<unsigned char> rgb = frame.toRgb8();
        if (stbi_write_png(path.string().c_str(), frame.width(), frame.height(), 3, rgb.data(),
                           frame.width() * 3) == 0) {
            std::cerr << "cannot write " << path.string() << std::endl;
            return false;
        }
    }
    std::cout << "wrote " << VideoFrameFormat::count << " video frames to " << framesDir.string()
              << std::endl;
    return true;
}
