#include "app/Application.h"

#include "app/AudioSettings.h"
#include "app/CameraSettings.h"
#include "app/ControlsSettings.h"
#include "app/FpsCounter.h"
#include "app/FrameProfiler.h"
#include "app/FrameTimer.h"
#include "app/Input.h"
#include "app/InputMapping.h"
#include "app/PlayControl.h"
#include "app/RendererSettings.h"
#include "app/ShellGlobals.h"
#include "app/WindowSettings.h"
#include "framework/AssetLocator.h"
#include "framework/CommandLine.h"
#include "framework/ContextHints.h"
#include "framework/DebugOutput.h"
#include "framework/Framework.h"
#include "framework/Geometry.h"
#include "framework/GeometryData.h"
#include "framework/Material.h"
#include "framework/Screenshot.h"
#include "framework/Settings.h"
#include "framework/UserFolders.h"
#include "game/BestTimeRecord.h"
#include "game/GameModels.h"
#include "game/GamePrograms.h"
#include "game/GameSession.h"
#include "game/GameSounds.h"
#include "game/GameTextures.h"
#include "game/HudOverlay.h"
#include "game/LevelBodies.h"
#include "game/LevelLayout.h"
#include "game/ScenePass.h"
#include "game/StaticSurfaces.h"
#include "physics/Player.h"
#include "render/LightVolume.h"
#include "render/LightVolumeTexture.h"
#include "render/ParticleFountain.h"
#include "render/PointLight.h"
#include "render/RenderPath.h"
#include "render/VideoTexture.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The player's drawable body: a cylinder of 20 segments as tall and wide as the player's capsule body.
constexpr unsigned int kPlayerSegments = 20;
const glm::vec3 kPlayerColour(0.1f, 0.7f, 0.1f);

// Lava glow: one light above each pool.
const glm::vec3 kLavaLightColor(1.0f, 0.5f, 0.1f);
const glm::vec3 kLavaLightAttenuation(1.0f, 0.2f, 0.05f); // constant, linear, quadratic

// Ends start-up after a failure: the message stays readable until the player presses Enter.
int failStartup(const std::string& message) {
    glfwTerminate();
    std::cout << "ERROR: " << message << std::endl;
    std::getchar();
    return 1;
}

// Step 1: the command line and the settings files, with their console lines. Also sets the shell's
// window size and renderer toggles. A headless run has no sound and does not read its settings.
struct StartupSettings {
    CMDLineArgs commandLine;
    int refreshRate = 60;
    std::string title;
    CameraSettings camera;
    bool depthTest = true;
    SoftwarePathSetting softwarePath = SoftwarePathSetting::Auto;
    ControlsSettings controls;
    AudioSettings audio;
};

StartupSettings readSettings(int argc, char** argv) {
    StartupSettings settings;
    parseCommandLine(settings.commandLine, argc, argv);
    const CMDLineArgs& args = settings.commandLine;

    // Each reader names the file its values came from: the player's copy when that was read.
    const LoadedSettings window = loadSettings("assets/settings/window.ini");
    const WindowSettings windowSettings = WindowSettings::read(window.reader, window.path, std::cout);
    windowWidth = windowSettings.width;
    windowHeight = windowSettings.height;
    settings.refreshRate = windowSettings.refreshRate;
    settings.title = window.reader.Get("window", "title", "QOR 2023");

    const std::string cameraFile =
        args.init_camera ? args.init_camera_filepath : "assets/settings/camera_front.ini";
    const LoadedSettings camera =
        loadSettings(cameraFile, args.init_camera ? PlayerCopy::Ignored : PlayerCopy::Preferred);
    settings.camera =
        CameraSettings::read(camera.reader, camera.path,
                             static_cast<float>(windowWidth) / static_cast<float>(windowHeight), std::cout);

    const std::string rendererFile =
        args.init_renderer ? args.init_renderer_filepath : "assets/settings/renderer_standard.ini";
    const LoadedSettings rendererSettings =
        loadSettings(rendererFile, args.init_renderer ? PlayerCopy::Ignored : PlayerCopy::Preferred);
    const RendererSettings renderer =
        RendererSettings::read(rendererSettings.reader, rendererSettings.path, std::cout);
    wireframe = renderer.wireframe;
    backfaceCulling = renderer.backfaceCulling;
    drawNormals = renderer.normals;
    settings.depthTest = renderer.depthTest;
    settings.softwarePath = renderer.softwarePath;

    const LoadedSettings controls = loadSettings("assets/settings/controls.ini");
    settings.controls = ControlsSettings::read(controls.reader, controls.path, std::cout);

    if (!args.run_headless) {
        const LoadedSettings audio = loadSettings("assets/settings/audio.ini");
        settings.audio = AudioSettings::read(audio.reader, audio.path, std::cout);
    }
    return settings;
}

// Opens the window with `samples` framebuffer samples, makes its context current and loads GLEW.
// Returns the failure's message, or "".
std::string openWindow(const StartupSettings& settings, int samples, GLFWwindow*& window) {
    hintGameWindow(settings.refreshRate, samples);
    window = glfwCreateWindow(windowWidth, windowHeight, settings.title.c_str(), nullptr, nullptr);
    if (!window)
        return "Failed to create window";
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1); // one vertical blank per swap
    glewExperimental = GL_TRUE;
    const GLenum glewStatus = glewInit();
    if (glewStatus != GLEW_OK)
        return std::string("Failed to init GLEW: ") +
               reinterpret_cast<const char*>(glewGetErrorString(glewStatus));
    return "";
}

// Step 2: GLFW, the window and its context, the renderer's path, debug output and the framework.
// Returns the failure's message, or "".
std::string openContext(const StartupSettings& settings, GLFWwindow*& window, RenderPath& renderPath) {
    glfwSetErrorCallback(glfwErrorCallback);
    if (!glfwInit())
        return "Failed to init GLFW";
    std::cout << "GLFW was initialized." << std::endl;

    // Only a context can name the renderer, so the window opens single-sampled, as a software
    // rasterizer keeps it (with samples, it writes and resolves every sample even with
    // GL_MULTISAMPLE off), and opens again with the samples a GPU draws with. It opens shown: a
    // window shown only after its context was made now and then had its captured cursor report a
    // jump of hundreds of pixels once the focus came, turning the view as the game started.
    std::string failure = openWindow(settings, 0, window);
    if (!failure.empty())
        return failure;
    std::cout << "GLEW was initialized." << std::endl;

    const GLubyte* rendererName = glGetString(GL_RENDERER);
    const std::string glRenderer = rendererName ? reinterpret_cast<const char*>(rendererName) : "";
    renderPath = chooseRenderPath(glRenderer, settings.softwarePath);
    if (renderPath.software)
        std::cout << describeRenderPath(renderPath, glRenderer) << std::endl;
    if (renderPath.samples != 0) {
        glfwDestroyWindow(window);
        failure = openWindow(settings, renderPath.samples, window);
        if (!failure.empty())
            return failure;
    }
    // Captured once the window that stays is shown and has the focus, so the cursor is grabbed now,
    // before the first pass reads it.
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);

    if (glDebugMessageCallback) {
        glDebugMessageCallback(debugMessageCallback, nullptr);
        glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    }
    if (!initFramework())
        return "Failed to init framework";
    std::cout << "Framework was initialized." << std::endl;
    return "";
}

// Step 3: the run's key spot (returned), the input callbacks and the fixed GL state.
std::size_t prepareRun(GLFWwindow* window, const StartupSettings& settings,
                       const LaunchOverrides& overrides) {
    // One key spot per run, fixed for the whole run; runs started in the same second share it.
    std::srand(overrides.randomSeed.value_or(static_cast<unsigned int>(std::time(nullptr))));
    std::size_t keySpot = static_cast<std::size_t>(std::rand()) % keySpawnPositions.size();
    if (overrides.keySpawn)
        keySpot = static_cast<std::size_t>(*overrides.keySpawn);

    glfwSetKeyCallback(window, keyCallback);
    glfwSetMouseButtonCallback(window, mouseButtonCallback);
    // A headless run is one frame: nothing to pause.
    if (!settings.commandLine.run_headless) {
        glfwSetWindowFocusCallback(window, windowFocusCallback);
        glfwSetJoystickCallback(joystickCallback);
    }

    glClearColor(1.0f, 0.8f, 1.0f, 1.0f);
    if (settings.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    if (backfaceCulling)
        glEnable(GL_CULL_FACE);
    if (wireframe)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glDisable(GL_BLEND);
    return keySpot;
}

// How the run's session starts: the settings' view, the key spot and what a tool fixed in advance.
SessionSetup sessionSetup(const StartupSettings& settings, std::size_t keySpot,
                          const LaunchOverrides& overrides, std::size_t videoFrames) {
    SessionSetup setup;
    setup.keySpot = keySpot;
    setup.playerStart = overrides.playerStart.value_or(runStartPosition);
    setup.flags = overrides.flags;
    setup.fov = settings.camera.fov;
    setup.nearPlane = settings.camera.nearPlane;
    setup.farPlane = settings.camera.farPlane;
    setup.viewWidth = windowWidth;
    setup.viewHeight = windowHeight;
    setup.yaw = settings.camera.yaw;
    setup.pitch = settings.camera.pitch;
    setup.videoFrames = videoFrames;
    // The lava's clock starts where a tool put it, else at the seconds GLFW has counted so far.
    setup.clockStart = static_cast<float>(overrides.clockAtFirstPass.value_or(glfwGetTime()));
    return setup;
}

// Everything a run creates once the context exists, declared in creation order: members are
// destroyed in reverse by the language's rule, all of them while the context still exists (the entry
// function ends GLFW only after this is gone), and the physics world after every body in it.
struct GameRun {
    GameRun(const StartupSettings& settings, const RenderPath& renderPath, std::size_t keySpot,
            const LaunchOverrides& overrides)
        : stillLight(renderPath.lightAtlas
                         ? std::async(std::launch::async, StaticSurfaces::bake, lightsOverThePools())
                         : std::future<StaticSurfaces::Baked>()),
          volumeSamples(renderPath.lightVolume
                            ? std::async(std::launch::async, volumeOf, lightsOverThePools())
                            : std::future<LightVolume>()),
          programs(renderPath),
          textures(renderPath.decodeTextures ? TextureUpload::Decoded : TextureUpload::Compressed),
          overlay(programs.hud, textures),
          playerDrawable(glm::translate(glm::mat4(1.0f), overrides.playerStart.value_or(runStartPosition)),
                         createCylinderGeometry(kPlayerSegments, Player::kHeight, Player::kRadius),
                         std::make_shared<Material>(programs.player, kPlayerColour, 1.0f)),
          video(loadVideo()), levelMeshes(cookLevelMeshes(models.maze, models.roof, models.door)),
          session(std::make_unique<GameSession>(
              levelMeshes, sessionSetup(settings, keySpot, overrides, video.frameCount()), std::cout)),
          lavaLights(lightsOverThePools()),
          lightVolume(renderPath.lightVolume ? std::make_unique<LightVolumeTexture>(volumeSamples.get())
                                             : nullptr),
          staticSurfaces(renderPath.lightAtlas ? std::make_unique<StaticSurfaces>(stillLight.get())
                                               : nullptr),
          scene(programs, models, textures, video, lavaLights, lightVolume.get(), staticSurfaces.get()),
          sounds(openSounds(settings)) {}

    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // A new game in the same window, the key at another spot.
    void restart() {
        const std::size_t keySpot =
            nextKeySpot(session->getSetup().keySpot, static_cast<unsigned int>(std::rand()));
        startNewGame(session, levelMeshes, keySpot, std::cout);
    }

    // The software path's still light and light volume, computed on other threads from the start:
    // neither needs the context, so they overlap the loading of the textures and the models.
    std::future<StaticSurfaces::Baked> stillLight;
    std::future<LightVolume> volumeSamples;
    GamePrograms programs;
    GameTextures textures;
    HudOverlay overlay;
    Geometry playerDrawable; // never drawn, but always where the player's capsule is
    GameModels models;
    VideoTexture video;
    ParticleFountain fountain;
    LevelMeshes levelMeshes;
    std::unique_ptr<GameSession> session; // never null; a new game replaces it
    std::vector<PointLight> lavaLights;
    std::unique_ptr<LightVolumeTexture> lightVolume; // software path only
    std::unique_ptr<StaticSurfaces> staticSurfaces;  // software path only
    ScenePass scene;
    std::unique_ptr<GameSounds> sounds; // null: no sound (headless, switched off, or no device)

  private:
    // A headless run renders one frame: it opens no audio device and says nothing about sound.
    static std::unique_ptr<GameSounds> openSounds(const StartupSettings& settings) {
        if (settings.commandLine.run_headless || !settings.audio.enabled)
            return nullptr;
        return GameSounds::open(settings.audio.volume, std::cout);
    }

    static VideoTexture loadVideo() {
        VideoTexture video(AssetLocator::forThisProgram().folderPath("assets/videos/frames"));
        // A broken frame was named already: the video is not whole.
        if (video.brokenFrame().empty())
            std::cout << "Videotexture successfully loaded" << std::endl;
        return video;
    }

    static LightVolume volumeOf(const std::vector<PointLight>& lights) {
        return LightVolume::build(lights, lightVolumeMin, lightVolumeMax, lightVolumeSpacing);
    }

    static std::vector<PointLight> lightsOverThePools() {
        std::vector<PointLight> lights;
        for (const LavaPool& pool : lavaPools)
            lights.emplace_back(kLavaLightColor, pool.position + lavaLightLift, kLavaLightAttenuation);
        return lights;
    }
};

// Draws the frame the session shows: the scene, the fountain and the overlay, each pass timed by the
// benchmark's profiler when there is one.
void drawFrame(GameRun& run, bool paused, FrameProfiler* profiler) {
    const GameSession& session = *run.session;
    run.playerDrawable.setModelMatrix(glm::translate(glm::mat4(1.0f), session.player().getPosition()));
    if (profiler)
        profiler->begin();
    run.scene.render(session, drawNormals);
    if (profiler) {
        profiler->end(FrameProfiler::Scene);
        profiler->begin();
    }
    run.fountain.draw(run.programs.particle, session.camera(), session.particles(), particleOrigin);
    if (profiler) {
        profiler->end(FrameProfiler::Particles);
        profiler->begin();
    }
    run.overlay.draw(session.state(), paused);
    if (profiler)
        profiler->end(FrameProfiler::Overlay);
}

// The frame loop, until the window closes (or after the one frame of a headless run). False when the
// headless run's screenshot could not be saved.
bool runFrames(GLFWwindow* window, const StartupSettings& settings, const LaunchOverrides& overrides,
               GameRun& run) {
    FrameTimer frameTimer;
    FpsCounter fpsCounter(settings.title, glfwGetTime());
    PlayControl play;
    GamepadInput pad;

    int pass = 0;
    while (!glfwWindowShouldClose(window)) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glfwPollEvents();
        applyInputRequests(window, run.session->camera());

        const GamepadInput::Pass padPass = readGamepad(pad, settings.controls.gamepadLookSpeed, std::cout);
        PlayControl::Requests requests = takePlayRequests();
        requests.padStart = padPass.start;
        const GameState& state = run.session->state();
        switch (play.apply(requests, state.gameWon || state.gameLost)) {
        case PlayControl::Change::Paused:
            std::cout << "Paused" << std::endl;
            captureCursor(window, false);
            if (run.sounds)
                run.sounds->setPaused(true);
            break;
        case PlayControl::Change::Resumed:
            std::cout << "Resumed" << std::endl;
            captureCursor(window, true);
            if (run.sounds)
                run.sounds->setPaused(false);
            break;
        case PlayControl::Change::NewGame:
            std::cout << "New game" << std::endl;
            run.restart();
            if (run.sounds) {
                run.sounds->restart();
                run.sounds->setPaused(false);
            }
            break;
        case PlayControl::Change::None:
            break;
        }
        // Taken every pass, paused or not, so that nothing done while paused acts later.
        const FrameInput input =
            mapInput(readKeyboardMouse(window, settings.controls), padPass, settings.controls);

        GameSession& session = *run.session;
        if (overrides.passScript && !overrides.passScript(pass++, session))
            break;

        // Seconds since the previous pass, always > 0: what the simulation steps of the pass advance by.
        // Measured while paused too, so the first pass after a pause does not count the pause.
        const float deltaTime = frameTimer.advance(static_cast<float>(glfwGetTime()));
        if (!play.isPaused()) {
            const GameEvents& events = session.update(input, deltaTime);
            for (const GameEvent& event : events)
                if (event.type == GameEventType::Won && overrides.keepsBestTime)
                    BestTimeRecord::forPlayer().recordWin(event.amount, std::cout);
            if (run.sounds)
                run.sounds->update(events, session);
        }

        drawFrame(run, play.isPaused(), overrides.profiler);

        std::string newTitle;
        if (fpsCounter.frame(glfwGetTime(), newTitle))
            glfwSetWindowTitle(window, newTitle.c_str());

        if (settings.commandLine.run_headless) {
            // Read the finished frame from the back buffer before presenting it: after the swap the
            // back buffer's content is undefined, so a later read could capture anything.
            const CMDLineArgs& args = settings.commandLine;
            const std::string screenshotName = args.set_filename ? args.filename : std::string("screenshot");
            const bool saved = saveScreenshot(screenshotName, static_cast<unsigned int>(windowWidth),
                                              static_cast<unsigned int>(windowHeight));
            glfwSwapBuffers(window);
            return saved;
        }
        glfwSwapBuffers(window);
    }
    return true;
}

} // namespace

int runApplication(int argc, char** argv, const LaunchOverrides& overrides) {
    std::cout << ":::::: WELCOME TO VEXA 2025 ::::::" << std::endl;
    const AssetLocator assets = AssetLocator::forThisProgram();
    if (assets.assetsFolder().empty())
        return failStartup("Cannot find the game's assets: " + assets.searchedPlaces());
    setPlayerSettingsFolder(UserFolders::forProgram("vexa").config);
    const StartupSettings settings = readSettings(argc, argv);

    GLFWwindow* window = nullptr;
    RenderPath renderPath;
    const std::string failure = openContext(settings, window, renderPath);
    if (!failure.empty())
        return failStartup(failure);
    const std::size_t keySpot = prepareRun(window, settings, overrides);

    bool screenshotSaved = true;
    {
        GameRun run(settings, renderPath, keySpot, overrides);
        screenshotSaved = runFrames(window, settings, overrides, run);
    }

    destroyFramework();
    glfwTerminate();
    // A headless run is for its screenshot: a script must see that none was written.
    return screenshotSaved ? 0 : 1;
}
