// The game in a browser page: the same start-up as the desktop's runApplication, then one pass of the
// frame loop per animation frame (emscripten_set_main_loop) instead of a loop of its own. What the
// page adds (the cover, pointer lock, the player's storage) is in web/index.html and web/page.js.
//
// The page may pass, from its query string, the test positions the desktop's state probe takes:
// --flags key,won,lost,open, --start x,y,z (the player's capsule centre, metres), --key-spawn 0..3,
// --seed N and --clock SECONDS; and --look yaw,pitch (degrees) for the view the desktop's tests give in
// a camera file.

#include "app/Application.h"
#include "app/FrameLoop.h"
#include "app/GameWindow.h"
#include "app/RunObjects.h"
#include "app/StartupSettings.h"
#include "framework/AssetLocator.h"
#include "framework/Settings.h"
#include "framework/UserFolders.h"
#include "game/LevelLayout.h"

#include <emscripten.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Everything the run owns, alive for the page's life: a browser page never returns from its loop.
struct WebRun {
    StartupSettings settings;
    LaunchOverrides overrides;
    std::optional<glm::vec2> look; // yaw, pitch
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<RunObjects> objects;
    std::unique_ptr<FrameLoop> loop;
};
WebRun* run = nullptr;

// Tells the page that start-up failed, with the message it shows.
int failStartup(const std::string& message) {
    std::cout << "ERROR: " << message << std::endl;
    EM_ASM(
        {
            if (Module.vexaFailed)
                Module.vexaFailed(UTF8ToString($0));
        },
        message.c_str());
    return 1;
}

// The canvas's drawing buffer follows its size on the page times the display's pixel ratio and the
// page's render scale (Module.vexaRenderScale, 1 unless the page chose less: the browser stretches the
// smaller picture over the canvas). Returns true when it changed; GLFW's idea of the window's size
// changes with it.
bool fitCanvas() {
    return EM_ASM_INT({
               var canvas = Module.canvas;
               var ratio = (window.devicePixelRatio || 1) * (Module.vexaRenderScale || 1);
               var width = Math.max(1, Math.round(canvas.clientWidth * ratio));
               var height = Math.max(1, Math.round(canvas.clientHeight * ratio));
               if (canvas.width == width && canvas.height == height)
                   return 0;
               canvas.width = width;
               canvas.height = height;
               if (GLFW.active) {
                   GLFW.active.width = width;
                   GLFW.active.height = height;
               }
               return 1;
           }) != 0;
}

void frame() {
    // Escape belongs to the browser here: it releases the pointer and the page pauses the game; it never
    // closes the page's game.
    glfwSetWindowShouldClose(run->window->handle(), GLFW_FALSE);
    static bool first = true;
    if (fitCanvas() || first) {
        int width = 0;
        int height = 0;
        glfwGetFramebufferSize(run->window->handle(), &width, &height);
        glViewport(0, 0, width, height);
        const CameraSettings& camera = run->settings.camera;
        run->objects->session->setProjection(
            glm::perspective(glm::radians(camera.fov), static_cast<float>(width) / static_cast<float>(height),
                             camera.nearPlane, camera.farPlane));
    }
    run->loop->pass(*run->objects);
    if (first) {
        first = false;
        EM_ASM({
            if (Module.vexaFirstFrame)
                Module.vexaFirstFrame();
        });
    }
}

// The test positions; anything else on the command line is the game's own.
bool readTestOptions(int argc, char** argv, LaunchOverrides& overrides, std::optional<glm::vec2>& look) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const char* value = argv[i + 1];
        if (std::strcmp(argv[i], "--start") == 0) {
            glm::vec3 start;
            if (std::sscanf(value, "%f,%f,%f", &start.x, &start.y, &start.z) != 3)
                return false;
            overrides.playerStart = start;
        } else if (std::strcmp(argv[i], "--flags") == 0) {
            if (!overrides.setFlags(value).empty())
                return false;
        } else if (std::strcmp(argv[i], "--key-spawn") == 0) {
            const int spot = std::atoi(value);
            if (spot < 0 || spot >= static_cast<int>(keySpawnPositions.size()))
                return false;
            overrides.keySpawn = spot;
        } else if (std::strcmp(argv[i], "--look") == 0) {
            glm::vec2 view;
            if (std::sscanf(value, "%f,%f", &view.x, &view.y) != 2 || !(std::abs(view.y) < 90.0f))
                return false;
            look = view;
        } else if (std::strcmp(argv[i], "--seed") == 0) {
            overrides.randomSeed = static_cast<unsigned int>(std::strtoul(value, nullptr, 10));
        } else if (std::strcmp(argv[i], "--clock") == 0) {
            overrides.clockAtFirstPass = std::strtod(value, nullptr);
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    run = new WebRun();
    if (!readTestOptions(argc, argv, run->overrides, run->look))
        return failStartup("Unusable test options in the page's address");
    std::cout << ":::::: WELCOME TO VEXA 2025 ::::::" << std::endl;
    const AssetLocator assets = AssetLocator::forThisProgram();
    if (assets.assetsFolder().empty())
        return failStartup("Cannot find the game's assets: " + assets.searchedPlaces());
    setPlayerSettingsFolder(UserFolders::forProgram("vexa").config);
    char* noArguments[] = {argv[0], nullptr};
    run->settings = StartupSettings::read(1, noArguments, std::cout);
    // WebGL gives no renderer's name and runs on anything from SwiftShader to a phone's GPU: the page
    // always draws the software path's way (single-sampled, decoded textures, baked still light).
    run->settings.softwarePath = SoftwarePathSetting::On;
    if (run->look) {
        run->settings.camera.yaw = run->look->x;
        run->settings.camera.pitch = run->look->y;
    }
    std::string failure;
    run->window = GameWindow::open(run->settings, failure);
    if (!run->window)
        return failStartup(failure);
    run->objects = std::make_unique<RunObjects>(run->settings, run->window->renderPath(), run->overrides);
    run->loop = std::make_unique<FrameLoop>(run->window->handle(), run->settings, run->overrides);
    run->loop->begin(*run->objects);
    emscripten_set_main_loop(frame, 0, true);
    return 0;
}
