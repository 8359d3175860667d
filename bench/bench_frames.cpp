// Frame rate of the real game in a real window: every asset, shader and draw of a normal run, with the
// player carried along a fixed walk through the level (start hall, a lava pit, the long corridor, the
// exit room behind the sunk door) at a fixed distance per frame, so every run draws the same frames.
// Reports the start-up (from the entry function's call to the first pass), frames per second, the
// median and 95th-percentile frame time, and in a second, profiled run the share of the frame spent
// in the scene pass, the particles, the overlay and the text over the game (all of it on: clock,
// hint, captions, frame rate) with the text's time a frame; a third run draws no text, for its median.
// Sound plays as in the game: bench/run.sh runs it once with OpenAL Soft mixing to nothing
// (ALSOFT_DRIVERS=null) and once without a device. Then the floor: a window of the game's size and
// sample count that only clears and swaps, as many frames, in the same run; the game's median frame
// time is reported as a multiple of the floor's; and the floor again drawing a full screen of text.
//
//   bench_frames [frames] [-- game arguments, e.g. --init_renderer bench/renderer_msaa.ini]
//
// Run from its own folder under an X server (bench/run.sh uses Xvfb).

#include "app/Application.h"
#include "app/FrameProfiler.h"
#include "app/HudModel.h"
#include "framework/ContextHints.h"
#include "game/GameSession.h"
#include "scene/HudText.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The walk: capsule centres on the floor (metres), joined by straight lines.
const std::vector<glm::vec2> kWalk = {
    {-19.5f, 0.0f}, {-14.0f, 0.0f}, {-13.9f, 6.0f}, {-9.5f, 6.0f}, // start hall, north to the inner band
    {-4.5f, 6.0f},  {-1.0f, 5.0f},  {-1.0f, -2.7f},                // over the second pit, into the column
    {12.0f, -2.7f}, {16.3f, -2.7f}, {16.3f, 13.0f},                // the long band east, north
    {8.0f, 13.0f},  {3.5f, 13.8f},  {3.5f, 26.0f},                 // west, then up the door corridor
};
constexpr float kStep = 0.12f;    // metres per frame
constexpr float kCentreY = 0.76f; // capsule centre standing on the floor
constexpr int kWarmUpFrames = 10; // shader compilation and first uploads

struct WalkPoint {
    glm::vec2 position;
    float yawDegrees;
};

WalkPoint walkAt(float distance) {
    for (std::size_t i = 0; i + 1 < kWalk.size(); ++i) {
        const glm::vec2 delta = kWalk[i + 1] - kWalk[i];
        const float length = glm::length(delta);
        if (distance <= length || i + 2 == kWalk.size()) {
            const float t = std::min(distance / length, 1.0f);
            return {kWalk[i] + delta * t, glm::degrees(std::atan2(delta.y, delta.x))};
        }
        distance -= length;
    }
    return {kWalk.back(), 90.0f};
}

struct Run {
    double startupMs = 0.0;
    std::vector<double> frameMs;
    // The game's window as the frames were drawn into it.
    int width = 0;
    int height = 0;
    int samples = 0;
};

Run runGame(int frames, std::vector<char*> args, FrameProfiler* profiler, bool text = true) {
    Run run;
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    LaunchOverrides overrides;
    overrides.keySpawn = 3;
    overrides.profiler = profiler;
    overrides.passScript = [&](int pass, GameSession& session, FrameInput& input) {
        const auto now = std::chrono::steady_clock::now();
        if (pass == 0)
            run.startupMs = std::chrono::duration<double, std::milli>(now - start).count();
        if (pass == kWarmUpFrames && profiler)
            profiler->reset();
        if (pass > kWarmUpFrames)
            run.frameMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        if (pass == 0) {
            glfwGetFramebufferSize(glfwGetCurrentContext(), &run.width, &run.height);
            glGetIntegerv(GL_SAMPLES, &run.samples);
        }
        last = now;
        if (pass >= frames + kWarmUpFrames)
            return false;
        const WalkPoint at = walkAt(kStep * static_cast<float>(pass));
        session.placePlayer(glm::vec3(at.position.x, kCentreY, at.position.y));
        input.aim = glm::vec2(at.yawDegrees, -5.0f);
        return true;
    };
    overrides.flags.doorOpen = true; // the walk ends in the exit room
    overrides.keepsBestTime = false; // reaching it is no win of the player's
    // With the text: all of it (clock, hint, captions, frame rate), whatever the settings say.
    overrides.hudText = text;
    // The game's console (start-up lines, the countdown) would bury the report.
    std::ostringstream console;
    std::streambuf* const standardOut = std::cout.rdbuf(console.rdbuf());
    runApplication(static_cast<int>(args.size()), args.data(), overrides);
    std::cout.rdbuf(standardOut);
    return run;
}

// The floor: a window of the game's size and sample count, with the game's hints, that only clears
// colour and depth and swaps, `frames` times after the same warm-up. Empty when no window opens.
// With `textDraws` > 0, every frame also draws the text of `shown` that many times. The software renderer
// charges the first draw after a clear for drawing at all (the clear is no longer a plain fill), which the
// game pays for its scene anyway; each further draw costs what the text adds to a frame of the game.
std::vector<double> floorRun(int frames, int width, int height, int samples, int textDraws = 0,
                             const HudFrame& shown = HudFrame{}) {
    std::vector<double> frameMs;
    if (!glfwInit())
        return frameMs;
    hintGameWindow(60, samples);
    GLFWwindow* window = glfwCreateWindow(width, height, "floor", nullptr, nullptr);
    if (window) {
        glfwMakeContextCurrent(window);
        glfwSwapInterval(1);
        glewExperimental = GL_TRUE;
        if (glewInit() == GLEW_OK) {
            std::ostringstream log;
            std::unique_ptr<HudText> hud =
                textDraws > 0 ? std::make_unique<HudText>(findHudFont(), 1.0f, log) : nullptr;
            glClearColor(1.0f, 0.8f, 1.0f, 1.0f);
            auto last = std::chrono::steady_clock::now();
            for (int pass = 0; pass <= frames + kWarmUpFrames; ++pass) {
                const auto now = std::chrono::steady_clock::now();
                if (pass > kWarmUpFrames)
                    frameMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
                last = now;
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                glfwPollEvents();
                for (int i = 0; hud && i < textDraws; ++i)
                    hud->draw(shown, width, height);
                glfwSwapBuffers(window);
            }
        }
        glfwDestroyWindow(window);
    }
    glfwTerminate();
    return frameMs;
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * (values.size() - 1) + 0.5))];
}

} // namespace

int main(int argc, char** argv) {
    int frames = 300;
    std::vector<char*> gameArgs{argv[0]};
    int i = 1;
    if (i < argc && std::strcmp(argv[i], "--") != 0)
        frames = std::max(10, std::atoi(argv[i++]));
    if (i < argc && std::strcmp(argv[i], "--") == 0)
        for (++i; i < argc; ++i)
            gameArgs.push_back(argv[i]);

    const Run timed = runGame(frames, gameArgs, nullptr);
    if (timed.frameMs.empty()) {
        std::fprintf(stderr, "bench_frames: the game did not run\n");
        return 1;
    }
    double total = 0.0;
    for (double ms : timed.frameMs)
        total += ms;
    FrameProfiler profiler;
    const Run profiled = runGame(frames, gameArgs, &profiler);
    double profiledTotal = 0.0;
    for (double ms : profiled.frameMs)
        profiledTotal += ms;
    const auto share = [&](FrameProfiler::Section section) {
        return 100.0 * profiler.milliseconds(section) / std::max(profiledTotal, 1e-9);
    };
    std::printf("Start-up to the first pass: %.0f ms\n", timed.startupMs);
    std::printf(
        "Frames over the walk (%zu frames): %.1f FPS, frame time median %.1f ms, 95th percentile %.1f ms\n",
        timed.frameMs.size(), 1000.0 * timed.frameMs.size() / total, percentile(timed.frameMs, 0.5),
        percentile(timed.frameMs, 0.95));
    std::printf("  profiled run (glFinish after each part): scene %.0f%%, particles %.0f%%, overlay %.0f%%, "
                "text %.0f%%, rest %.0f%%\n",
                share(FrameProfiler::Scene), share(FrameProfiler::Particles), share(FrameProfiler::Overlay),
                share(FrameProfiler::Text),
                100.0 - share(FrameProfiler::Scene) - share(FrameProfiler::Particles) -
                    share(FrameProfiler::Overlay) - share(FrameProfiler::Text));
    const int profiledFrames = std::max(profiler.passes(), 1);
    std::printf("  the text over the game: %.3f ms a frame (profiled: finished on its own)\n",
                profiler.milliseconds(FrameProfiler::Text) / profiledFrames);
    const Run textless = runGame(frames, gameArgs, nullptr, false);
    if (!textless.frameMs.empty())
        std::printf("  the same walk without the text: frame time median %.2f ms against %.2f ms with it\n",
                    percentile(textless.frameMs, 0.5), percentile(timed.frameMs, 0.5));

    const std::vector<double> floorMs = floorRun(frames, timed.width, timed.height, timed.samples);
    if (floorMs.empty()) {
        std::fprintf(stderr, "bench_frames: the floor's window did not open\n");
        return 1;
    }
    const double floorMedian = percentile(floorMs, 0.5);
    std::printf(
        "  floor (a %dx%d window, %d samples, that only clears and swaps): frame time median %.1f ms, "
        "95th percentile %.1f ms; the game's median is %.1fx the floor\n",
        timed.width, timed.height, timed.samples, floorMedian, percentile(floorMs, 0.95),
        percentile(timed.frameMs, 0.5) / std::max(floorMedian, 1e-9));
    // The text's cost a frame: (eleven draws - one draw) / 10, means over the frames; for what a player
    // mostly sees (the clock and a message) and for everything at once (clock, hint, three messages,
    // three captions, the frame rate).
    const auto mean = [](const std::vector<double>& values) {
        double sum = 0.0;
        for (double v : values)
            sum += v;
        return values.empty() ? 0.0 : sum / values.size();
    };
    HudFrame usual;
    usual.clock = "4:58";
    usual.messages = {{"You need the KEY to open the door!", 1.0f}};
    HudFrame full = usual;
    full.fps = "60 FPS";
    full.hint = HudModel::hintText(ControlsSettings{});
    full.messages = {{"KEY COLLECTED!", 1.0f}, {"DOOR IS OPENING!", 1.0f}, {"Gamepad disconnected", 0.5f}};
    full.captions = {
        {"[footsteps]", 1.0f}, {"[lava bubbling, left]", 1.0f}, {"[door grinding, ahead]", 1.0f}};
    for (const auto& [name, shown] : {std::make_pair("the clock and a message", usual),
                                      std::make_pair("all of the text at once", full)}) {
        const std::vector<double> onceMs =
            floorRun(frames, timed.width, timed.height, timed.samples, 1, shown);
        const std::vector<double> elevenMs =
            floorRun(frames, timed.width, timed.height, timed.samples, 11, shown);
        if (!onceMs.empty() && !elevenMs.empty())
            std::printf(
                "  the floor drawing %s: once a frame mean %.2f ms (floor %.2f ms), eleven times %.2f ms: "
                "the text costs %.3f ms a frame\n",
                name, mean(onceMs), mean(floorMs), mean(elevenMs), (mean(elevenMs) - mean(onceMs)) / 10.0);
    }
    return 0;
}
