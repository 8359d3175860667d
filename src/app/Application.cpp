#include "app/Application.h"

#include "app/CameraSettings.h"
#include "app/FpsCounter.h"
#include "app/FrameProfiler.h"
#include "app/FrameTimer.h"
#include "app/Input.h"
#include "app/ShellGlobals.h"
#include "app/WindowSettings.h"
#include "framework/AssetLocator.h"
#include "framework/CommandLine.h"
#include "framework/ContextHints.h"
#include "framework/DebugOutput.h"
#include "framework/Framework.h"
#include "framework/GeometryData.h"
#include "framework/Material.h"
#include "framework/Screenshot.h"
#include "framework/Settings.h"
#include "framework/Shader.h"
#include "framework/Texture.h"
#include "framework/UserFolders.h"
#include "game/DoorAnimation.h"
#include "game/GameRules.h"
#include "game/GameState.h"
#include "game/HudOverlay.h"
#include "game/LavaPool.h"
#include "game/LevelBodies.h"
#include "game/PointerInteraction.h"
#include "game/ScenePass.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "physics/Player.h"
#include "render/Camera.h"
#include "render/LightVolumeTexture.h"
#include "render/Model.h"
#include "render/ParticleFountain.h"
#include "render/PointLight.h"
#include "render/RenderPath.h"
#include "render/ShaderProgram.h"
#include "render/VideoTexture.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The eye is one metre above the player's capsule centre.
const glm::vec3 kEyeAbovePlayer(0.0f, 1.0f, 0.0f);
const glm::vec3 kWorldUp(0.0f, 1.0f, 0.0f);

// The player's drawable body: a cylinder of 20 segments, 1 m high, 0.25 m in radius.
constexpr unsigned int kPlayerSegments = 20;
constexpr float kPlayerBodyHeight = 1.0f;
constexpr float kPlayerBodyRadius = 0.25f;

// Lava glow: one light two metres above each pool.
const glm::vec3 kLavaLightColor(1.0f, 0.5f, 0.1f);
const glm::vec3 kLavaLightAttenuation(1.0f, 0.2f, 0.05f); // constant, linear, quadratic
const glm::vec3 kLavaLightLift(0.0f, 2.0f, 0.0f);
// The light volume covers the whole map (the lightmap's square) from the pit floors to the roof.
const glm::vec3 kLightVolumeMin(-32.0f, -1.5f, -32.0f);
const glm::vec3 kLightVolumeMax(32.0f, 6.5f, 32.0f);
constexpr float kLightVolumeSpacing = 0.5f; // metres

// The game's own loaders open the path they are given: the asset's full path, found from the
// executable's folder wherever the game was started.
std::string gameAsset(const std::string& relativePath) {
    return AssetLocator::forThisProgram().filePath(relativePath);
}

// One of the game's programs: assets/shaders/<name>.vert and .frag, with `defines` in both stages.
ShaderProgram gameProgram(const std::string& name, const std::string& defines = "") {
    return ShaderProgram(gameAsset("assets/shaders/" + name + ".vert").c_str(),
                         gameAsset("assets/shaders/" + name + ".frag").c_str(), defines);
}

// Ends start-up after a failure: the message stays readable until the player presses Enter.
int failStartup(const std::string& message) {
    glfwTerminate();
    std::cout << "ERROR: " << message << std::endl;
    std::getchar();
    return 1;
}

// Step 1: the command line and the three settings files, with their console lines. Also sets the
// shell's window size and renderer toggles.
struct StartupSettings {
    CMDLineArgs commandLine;
    int refreshRate = 60;
    std::string title;
    CameraSettings camera;
    bool depthTest = true;
    SoftwarePathSetting softwarePath = SoftwarePathSetting::Auto;
};

StartupSettings readSettings(int argc, char** argv) {
    StartupSettings settings;
    parseCommandLine(settings.commandLine, argc, argv);
    const CMDLineArgs& args = settings.commandLine;

    const INIReader windowReader = loadSettings("assets/settings/window.ini");
    const WindowSettings windowSize =
        WindowSettings::read(windowReader, "assets/settings/window.ini", std::cout);
    windowWidth = windowSize.width;
    windowHeight = windowSize.height;
    settings.refreshRate = static_cast<int>(windowReader.GetInteger("window", "refresh_rate", 60));
    settings.title = windowReader.Get("window", "title", "QOR 2023");

    const std::string cameraFile =
        args.init_camera ? args.init_camera_filepath : "assets/settings/camera_front.ini";
    const INIReader cameraReader =
        loadSettings(cameraFile, args.init_camera ? PlayerCopy::Ignored : PlayerCopy::Preferred);
    settings.camera =
        CameraSettings::read(cameraReader, cameraFile,
                             static_cast<float>(windowWidth) / static_cast<float>(windowHeight), std::cout);

    const std::string rendererFile =
        args.init_renderer ? args.init_renderer_filepath : "assets/settings/renderer_standard.ini";
    const INIReader rendererReader =
        loadSettings(rendererFile, args.init_renderer ? PlayerCopy::Ignored : PlayerCopy::Preferred);
    wireframe = rendererReader.GetBoolean("renderer", "wireframe", false);
    backfaceCulling = rendererReader.GetBoolean("renderer", "backface_culling", false);
    drawNormals = rendererReader.GetBoolean("renderer", "normals", false);
    settings.depthTest = rendererReader.GetBoolean("renderer", "depthtest", true);
    settings.softwarePath = parseSoftwarePathSetting(rendererReader.Get("renderer", "software_path", "auto"),
                                                     rendererFile, std::cout);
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
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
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

    std::string failure = openWindow(settings, 4, window);
    if (!failure.empty())
        return failure;
    std::cout << "GLEW was initialized." << std::endl;

    // Only a context can name the renderer. A software rasterizer gets its window again without
    // multisampling: with samples, every sample is written and resolved even with GL_MULTISAMPLE off.
    const GLubyte* rendererName = glGetString(GL_RENDERER);
    const std::string glRenderer = rendererName ? reinterpret_cast<const char*>(rendererName) : "";
    renderPath = chooseRenderPath(glRenderer, settings.softwarePath);
    if (renderPath.software) {
        std::cout << describeRenderPath(renderPath, glRenderer) << std::endl;
        glfwDestroyWindow(window);
        failure = openWindow(settings, renderPath.samples, window);
        if (!failure.empty())
            return failure;
    }

    if (glDebugMessageCallback) {
        glDebugMessageCallback(debugMessageCallback, nullptr);
        glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    }
    if (!initFramework())
        return "Failed to init framework";
    std::cout << "Framework was initialized." << std::endl;
    return "";
}

// Step 3: the run's key spot, the input callbacks and the fixed GL state.
void prepareRun(GLFWwindow* window, const StartupSettings& settings, const LaunchOverrides& overrides) {
    // One key spot per run, fixed for the whole run; runs started in the same second share it.
    std::srand(overrides.randomSeed.value_or(static_cast<unsigned int>(std::time(nullptr))));
    keyPosition = keySpawnPositions[static_cast<std::size_t>(std::rand()) % keySpawnPositions.size()];
    if (overrides.keySpawn)
        keyPosition = keySpawnPositions.at(static_cast<std::size_t>(*overrides.keySpawn));

    glfwSetKeyCallback(window, keyCallback);
    glfwSetMouseButtonCallback(window, mouseButtonCallback);

    glClearColor(1.0f, 0.8f, 1.0f, 1.0f);
    if (settings.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    if (backfaceCulling)
        glEnable(GL_CULL_FACE);
    if (wireframe)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
}

// Step 4: the shader programs. The game's programs are never deleted: they go with the context.
struct Programs {
    Programs(const RenderPath& renderPath, bool depthTest)
        : player(std::make_shared<Shader>("assets/shaders/player.vert", "assets/shaders/player.frag")),
          model(gameProgram("modelLoading")), lava(gameProgram("lava", lightVolumeDefine(renderPath))),
          particle(gameProgram("particle")), hud(gameProgram("hud")) {
        // Without a depth test a pre-pass would reject nothing.
        if (renderPath.depthPrepass && depthTest)
            depth.emplace(gameProgram("depth"));
        if (renderPath.lightVolume)
            maze.emplace(gameProgram("modelLoading", lightVolumeDefine(renderPath)));
    }

    // The light volume's variants of the scene and lava shaders; see ScenePass.
    static std::string lightVolumeDefine(const RenderPath& renderPath) {
        return renderPath.lightVolume ? "#define LIGHT_VOLUME\n" : "";
    }

    std::shared_ptr<Shader> player;
    ShaderProgram model;
    ShaderProgram lava;
    ShaderProgram particle;
    ShaderProgram hud;
    std::optional<ShaderProgram> depth; // the depth pre-pass, software path only
    std::optional<ShaderProgram> maze;  // the maze's light-volume variant, software path only
};

// Step 5: the DDS textures.
struct Textures {
    explicit Textures(TextureUpload upload)
        : floorTiles(std::make_shared<Texture>("assets/textures/floor_tiles.dds", upload)),
          key(std::make_shared<Texture>("assets/textures/key_diffuse.dds", upload)),
          maze(std::make_shared<Texture>("assets/textures/maze_diffuse.dds", upload)),
          lightmap(loaded(std::make_shared<Texture>("assets/textures/lightmap.dds", upload), "Lightmap")),
          door(std::make_shared<Texture>("assets/textures/door_diffuse.dds", upload)),
          lava(std::make_shared<Texture>("assets/textures/lava_diffuse.dds", upload)),
          crate(std::make_shared<Texture>("assets/textures/wood_texture.dds", upload)),
          gameOver(std::make_shared<Texture>("assets/textures/game_over_transparent.dds", upload)),
          youWon(std::make_shared<Texture>("assets/textures/you_won_transparent.dds", upload)),
          keyHud(loaded(std::make_shared<Texture>("assets/textures/key_hud.dds", upload), "Textures")) {}

    std::shared_ptr<Texture> floorTiles, key, maze, lightmap, door, lava, crate, gameOver, youWon, keyHud;

  private:
    static std::shared_ptr<Texture> loaded(std::shared_ptr<Texture> texture, const char* what) {
        std::cout << what << " successfully loaded" << std::endl;
        return texture;
    }
};

// Step 6: the models, in the files' coordinates.
struct Models {
    Models()
        : maze(gameAsset("assets/objects/maze.obj")), key(gameAsset("assets/objects/key.obj")),
          roof(gameAsset("assets/objects/roof_maze.obj")), door(gameAsset("assets/objects/door_maze.obj")),
          lava(gameAsset("assets/objects/lava.obj")), crate(gameAsset("assets/objects/crate.obj")),
          tv(gameAsset("assets/objects/tvPlane.obj")), endScreen(gameAsset("assets/objects/endScreen.obj")) {
        std::cout << "Models succesfully loaded" << std::endl;
    }

    Model maze, key, roof, door, lava, crate, tv, endScreen;
};

// Everything a run creates once the context exists, declared in creation order: members are
// destroyed in reverse by the language's rule, all of them while the context still exists (the entry
// function ends GLFW only after this is gone), and the physics world after every body in it.
struct GameRun {
    GameRun(GLFWwindow* window, const StartupSettings& settings, const RenderPath& renderPath,
            const LaunchOverrides& overrides)
        : overlay(overlayWithQuads()), world(initPhysics()), programs(renderPath, settings.depthTest),
          textures(renderPath.decodeTextures ? TextureUpload::Decoded : TextureUpload::Compressed),
          playerMaterial(std::make_shared<Material>(programs.player, glm::vec3(0.1f, 0.7f, 0.1f), 1.0f)),
          video(loadVideo()),
          playerBody(*world,
                     glm::translate(glm::mat4(1.0f), overrides.playerStart.value_or(runStartPosition)),
                     createCylinderGeometry(kPlayerSegments, kPlayerBodyHeight, kPlayerBodyRadius),
                     playerMaterial, window),
          levelBodies(createLevelBodies(*world, cookTriangleMesh(models.maze), cookTriangleMesh(models.roof),
                                        cookTriangleMesh(models.door), doorPosition)),
          camera(settings.camera.fov, static_cast<float>(windowWidth) / static_cast<float>(windowHeight),
                 settings.camera.nearPlane, settings.camera.farPlane),
          lavaPools(makeLavaPools()), lavaLights(lightsOver(lavaPools)),
          lightVolume(renderPath.lightVolume ? volumeOf(lavaLights) : nullptr),
          doorAnimation(doorPosition), scene{programs.model,
                                             programs.lava,
                                             models.maze,
                                             models.roof,
                                             models.lava,
                                             models.door,
                                             models.crate,
                                             models.tv,
                                             models.key,
                                             *textures.maze,
                                             *textures.lightmap,
                                             *textures.lava,
                                             *textures.door,
                                             *textures.crate,
                                             *textures.key,
                                             *video,
                                             lavaPools,
                                             doorAnimation,
                                             programs.depth ? &*programs.depth : nullptr,
                                             programs.maze ? &*programs.maze : nullptr,
                                             lightVolume.get()} {
        overlay.hudShader = &programs.hud;
        overlay.gameOver = textures.gameOver;
        overlay.youWon = textures.youWon;
        overlay.keyHud = textures.keyHud;
        player = &playerBody;
        doorActor = levelBodies.door;
        crateActor = levelBodies.crate;
        // An open door has no body; only a run whose state was fixed in advance starts with one.
        if (doorOpen && doorActor) {
            world->removeBody(doorActor);
            doorActor = nullptr;
        }
        camera.setYaw(settings.camera.yaw);
        camera.setPitch(settings.camera.pitch);
        activeCamera = &camera;
    }

    ~GameRun() {
        activeCamera = nullptr;
        player = nullptr;
        crateActor = nullptr;
    }

    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    HudOverlay overlay;
    std::unique_ptr<PhysicsWorld> world;
    Programs programs;
    Textures textures;
    std::shared_ptr<Material> playerMaterial;
    Models models;
    std::unique_ptr<VideoTexture> video;
    // The fountain's buffers, made once here and never deleted (they go with the context).
    struct Particles {
        Particles() { initParticles(); }
    } particles;
    Player playerBody;
    LevelBodies levelBodies;
    PhysicsBody* doorActor = nullptr; // null once the door has sunk
    Camera camera;
    std::vector<LavaPool> lavaPools;
    std::vector<PointLight> lavaLights;
    std::unique_ptr<LightVolumeTexture> lightVolume; // software path only
    DoorAnimation doorAnimation;
    ScenePass scene;

  private:
    // The overlay's two quads are the run's first GL objects; its pictures follow with the textures.
    static HudOverlay overlayWithQuads() {
        HudOverlay overlay;
        overlay.hudQuadVAO = createHudQuad(hudVertices, sizeof(hudVertices));
        overlay.keyIconVAO = createHudQuad(smallHud, sizeof(smallHud));
        return overlay;
    }

    static std::unique_ptr<VideoTexture> loadVideo() {
        auto video = std::make_unique<VideoTexture>(
            AssetLocator::forThisProgram().folderPath("assets/videos/frames"), 24);
        std::cout << "Videotexture successfully loaded" << std::endl;
        return video;
    }

    static std::unique_ptr<LightVolumeTexture> volumeOf(const std::vector<PointLight>& lights) {
        return std::make_unique<LightVolumeTexture>(
            LightVolume::build(lights, kLightVolumeMin, kLightVolumeMax, kLightVolumeSpacing));
    }

    static std::vector<PointLight> lightsOver(const std::vector<LavaPool>& pools) {
        std::vector<PointLight> lights;
        for (const LavaPool& pool : pools)
            lights.emplace_back(kLavaLightColor, pool.position + kLavaLightLift, kLavaLightAttenuation);
        return lights;
    }
};

// The frame loop, until the window closes (or after the one frame of a headless run).
void runFrames(GLFWwindow* window, const StartupSettings& settings, const LaunchOverrides& overrides,
               GameRun& run) {
    PhysicsWorld& world = *run.world;
    Camera& camera = run.camera;
    glDisable(GL_BLEND);

    if (overrides.clockAtFirstPass)
        glfwSetTime(*overrides.clockAtFirstPass);
    const auto startTime = std::chrono::steady_clock::now(); // the countdown's origin
    FrameTimer frameTimer;
    FpsCounter fpsCounter(settings.title, glfwGetTime());

    int pass = 0;
    while (!glfwWindowShouldClose(window)) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glfwPollEvents();
        applyInputRequests(window);
        // Clicks act on the world as it was when they happened: the camera has not turned or moved
        // since the poll, and the physics has not stepped.
        for (int clicks = takeLeftClicks(); clicks > 0; --clicks)
            handleClick(world, camera, windowWidth, windowHeight, std::cout);
        if (overrides.passScript && !overrides.passScript(pass++, run.playerBody, camera))
            break;

        // Seconds since the previous pass, always > 0: what the simulation steps of the pass advance by.
        const float deltaTime = frameTimer.advance(static_cast<float>(glfwGetTime()));

        const auto cT = std::chrono::steady_clock::now();
        const float elapsedTime = std::chrono::duration<float>(cT - startTime).count(); // seconds
        runCountdown(elapsedTime, std::cout);

        processMouseLook(window, camera, !(gameWon || gameLost));

        setPointLights(run.programs.model, run.lavaLights);
        setPointLights(run.programs.lava, run.lavaLights);
        run.programs.model.activate();

        world.step(deltaTime);

        updateParticles(deltaTime);

        if (gameWon || gameLost) {
            run.playerBody.stop();
        } else {
            const glm::vec3 camForward = glm::normalize(camera.getForward());
            const glm::vec3 camRight = glm::normalize(glm::cross(camForward, kWorldUp));
            run.playerBody.move(deltaTime, camForward, camRight);
        }
        const glm::vec3 playerPos = run.playerBody.getPosition();
        if (checkTrap(playerPos, std::cout))
            run.playerBody.teleport(startPosition);
        checkExit(playerPos, std::cout);
        camera.setPosition(playerPos + kEyeAbovePlayer);

        const glm::mat4 crateModelMatrix = crateActor->getPoseMatrix();
        if (overrides.profiler)
            overrides.profiler->begin();
        run.scene.render(camera, deltaTime, static_cast<float>(glfwGetTime()), &crateModelMatrix,
                         drawNormals);
        if (overrides.profiler)
            overrides.profiler->end(FrameProfiler::Scene);
        // The door's body blocks the doorway for the whole animation and goes the moment it ends.
        if (run.doorAnimation.justOpened() && run.doorActor) {
            world.removeBody(run.doorActor);
            run.doorActor = nullptr;
        }

        std::string newTitle;
        if (fpsCounter.frame(glfwGetTime(), newTitle))
            glfwSetWindowTitle(window, newTitle.c_str());

        if (overrides.profiler)
            overrides.profiler->begin();
        drawParticles(run.programs.particle, camera);
        if (overrides.profiler) {
            overrides.profiler->end(FrameProfiler::Particles);
            overrides.profiler->begin();
        }
        run.overlay.draw(keyCollected, gameWon, gameLost);
        if (overrides.profiler)
            overrides.profiler->end(FrameProfiler::Overlay);

        if (settings.commandLine.run_headless) {
            // Read the finished frame from the back buffer before presenting it: after the swap the
            // back buffer's content is undefined, so a later read could capture anything.
            const CMDLineArgs& args = settings.commandLine;
            const std::string screenshotName = args.set_filename ? args.filename : std::string("screenshot");
            saveScreenshot(screenshotName, static_cast<unsigned int>(windowWidth),
                           static_cast<unsigned int>(windowHeight));
            glfwSwapBuffers(window);
            break;
        }
        glfwSwapBuffers(window);
    }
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
    prepareRun(window, settings, overrides);

    {
        GameRun run(window, settings, renderPath, overrides);
        runFrames(window, settings, overrides, run);
    }

    destroyFramework();
    glfwTerminate();
    return 0;
}
