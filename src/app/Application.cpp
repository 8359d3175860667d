#include "app/Application.h"

#include "app/CameraSettings.h"
#include "app/FpsCounter.h"
#include "app/FrameProfiler.h"
#include "app/FrameTimer.h"
#include "app/Input.h"
#include "app/ShellGlobals.h"
#include "app/WindowSettings.h"
#include "framework/CommandLine.h"
#include "framework/DebugOutput.h"
#include "framework/Framework.h"
#include "framework/GeometryData.h"
#include "framework/Material.h"
#include "framework/Screenshot.h"
#include "framework/Settings.h"
#include "framework/Shader.h"
#include "framework/Texture.h"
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
#include <string>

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

// Ends start-up after a failure: the message stays readable until the player presses Enter.
int failStartup(const std::string& message) {
    glfwTerminate();
    std::cout << "ERROR: " << message << std::endl;
    std::getchar();
    return 1;
}

} // namespace

int runApplication(int argc, char** argv, const LaunchOverrides& overrides) {
    std::cout << ":::::: WELCOME TO VEXA 2025 ::::::" << std::endl;

    CMDLineArgs cmdline_args;
    parseCommandLine(cmdline_args, argc, argv);

    INIReader window_reader = loadSettings("assets/settings/window.ini");
    const WindowSettings windowSize =
        WindowSettings::read(window_reader, "assets/settings/window.ini", std::cout);
    windowWidth = windowSize.width;
    windowHeight = windowSize.height;
    const int refreshRate = static_cast<int>(window_reader.GetInteger("window", "refresh_rate", 60));
    const std::string window_title = window_reader.Get("window", "title", "QOR 2023");

    const std::string init_camera_filepath =
        cmdline_args.init_camera ? cmdline_args.init_camera_filepath : "assets/settings/camera_front.ini";
    INIReader camera_reader = loadSettings(init_camera_filepath);
    const CameraSettings cameraSettings =
        CameraSettings::read(camera_reader, init_camera_filepath,
                             static_cast<float>(windowWidth) / static_cast<float>(windowHeight), std::cout);
    const float fov = cameraSettings.fov;
    const float nearPlane = cameraSettings.nearPlane;
    const float farPlane = cameraSettings.farPlane;
    const float yaw = cameraSettings.yaw;
    const float pitch = cameraSettings.pitch;

    const std::string init_renderer_filepath = cmdline_args.init_renderer
                                                   ? cmdline_args.init_renderer_filepath
                                                   : "assets/settings/renderer_standard.ini";
    INIReader renderer_reader = loadSettings(init_renderer_filepath);
    wireframe = renderer_reader.GetBoolean("renderer", "wireframe", false);
    backfaceCulling = renderer_reader.GetBoolean("renderer", "backface_culling", false);
    drawNormals = renderer_reader.GetBoolean("renderer", "normals", false);
    const bool depthTest = renderer_reader.GetBoolean("renderer", "depthtest", true);
    const SoftwarePathSetting softwarePath = parseSoftwarePathSetting(
        renderer_reader.Get("renderer", "software_path", "auto"), init_renderer_filepath, std::cout);

    glfwSetErrorCallback(glfwErrorCallback);
    if (!glfwInit())
        return failStartup("Failed to init GLFW");
    std::cout << "GLFW was initialized." << std::endl;

    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_TRUE);
    glfwWindowHint(GLFW_REFRESH_RATE, refreshRate);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_SAMPLES, 4);

    GLFWwindow* window = nullptr;
    // Opens the window with `samples` framebuffer samples and makes its context current.
    const auto openWindow = [&](int samples) {
        glfwWindowHint(GLFW_SAMPLES, samples);
        window = glfwCreateWindow(windowWidth, windowHeight, window_title.c_str(), nullptr, nullptr);
        if (!window)
            return false;
        glfwMakeContextCurrent(window);
        glfwSwapInterval(1); // one vertical blank per swap
        glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
        return true;
    };
    if (!openWindow(4))
        return failStartup("Failed to create window");
    glewExperimental = GL_TRUE;
    GLenum glewStatus = glewInit();
    if (glewStatus != GLEW_OK)
        return failStartup(std::string("Failed to init GLEW: ") +
                           reinterpret_cast<const char*>(glewGetErrorString(glewStatus)));
    std::cout << "GLEW was initialized." << std::endl;

    // Only a context can name the renderer. A software rasterizer gets its window again without
    // multisampling: with samples, every sample is written and resolved even with GL_MULTISAMPLE off.
    const GLubyte* rendererName = glGetString(GL_RENDERER);
    const std::string glRenderer = rendererName ? reinterpret_cast<const char*>(rendererName) : "";
    const RenderPath renderPath = chooseRenderPath(glRenderer, softwarePath);
    if (renderPath.software) {
        std::cout << describeRenderPath(renderPath, glRenderer) << std::endl;
        glfwDestroyWindow(window);
        if (!openWindow(renderPath.samples))
            return failStartup("Failed to create window");
        glewStatus = glewInit();
        if (glewStatus != GLEW_OK)
            return failStartup(std::string("Failed to init GLEW: ") +
                               reinterpret_cast<const char*>(glewGetErrorString(glewStatus)));
    }

    if (glDebugMessageCallback) {
        glDebugMessageCallback(debugMessageCallback, nullptr);
        glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    }

    if (!initFramework())
        return failStartup("Failed to init framework");
    std::cout << "Framework was initialized." << std::endl;

    // One key spot per run, fixed for the whole run; runs started in the same second share it.
    std::srand(static_cast<unsigned int>(std::time(nullptr)));
    keyPosition = keySpawnPositions[static_cast<std::size_t>(std::rand()) % keySpawnPositions.size()];
    if (overrides.keySpawn)
        keyPosition = keySpawnPositions.at(static_cast<std::size_t>(*overrides.keySpawn));

    glfwSetKeyCallback(window, keyCallback);
    glfwSetMouseButtonCallback(window, mouseButtonCallback);

    glClearColor(1.0f, 0.8f, 1.0f, 1.0f);
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    if (backfaceCulling)
        glEnable(GL_CULL_FACE);
    if (wireframe)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);

    HudOverlay overlay;
    overlay.hudQuadVAO = createHudQuad(hudVertices, sizeof(hudVertices));
    overlay.keyIconVAO = createHudQuad(smallHud, sizeof(smallHud));

    std::unique_ptr<PhysicsWorld> world = initPhysics();

    auto playerShader = std::make_shared<Shader>("assets/shaders/player.vert", "assets/shaders/player.frag");
    ShaderProgram modelShader("../../../assets/shaders/modelLoading.vert",
                              "../../../assets/shaders/modelLoading.frag");
    // The light volume's variants of the scene shaders; see ScenePass.
    const std::string lightVolumeDefine = renderPath.lightVolume ? "#define LIGHT_VOLUME\n" : "";
    ShaderProgram lavaShader("../../../assets/shaders/lava.vert", "../../../assets/shaders/lava.frag",
                             lightVolumeDefine);
    ShaderProgram particleShader("../../../assets/shaders/particle.vert",
                                 "../../../assets/shaders/particle.frag");
    ShaderProgram hudShader("../../../assets/shaders/hud.vert", "../../../assets/shaders/hud.frag");
    // Without a depth test a pre-pass would reject nothing.
    std::unique_ptr<ShaderProgram> depthShader;
    if (renderPath.depthPrepass && depthTest)
        depthShader = std::make_unique<ShaderProgram>("../../../assets/shaders/depth.vert",
                                                      "../../../assets/shaders/depth.frag");
    overlay.hudShader = &hudShader;

    const TextureUpload textureUpload =
        renderPath.decodeTextures ? TextureUpload::Decoded : TextureUpload::Compressed;
    auto floorTiles = std::make_shared<Texture>("assets/textures/floor_tiles.dds", textureUpload);
    auto keyTexture = std::make_shared<Texture>("assets/textures/key_diffuse.dds", textureUpload);
    auto mazeTexture = std::make_shared<Texture>("assets/textures/maze_diffuse.dds", textureUpload);
    auto mazeLightmap = std::make_shared<Texture>("assets/textures/lightmap.dds", textureUpload);
    std::cout << "Lightmap successfully loaded" << std::endl;
    auto doorTexture = std::make_shared<Texture>("assets/textures/door_diffuse.dds", textureUpload);
    auto lavaTexture = std::make_shared<Texture>("assets/textures/lava_diffuse.dds", textureUpload);
    auto crateTexture = std::make_shared<Texture>("assets/textures/wood_texture.dds", textureUpload);
    overlay.gameOver = std::make_shared<Texture>("assets/textures/game_over_transparent.dds", textureUpload);
    overlay.youWon = std::make_shared<Texture>("assets/textures/you_won_transparent.dds", textureUpload);
    overlay.keyHud = std::make_shared<Texture>("assets/textures/key_hud.dds", textureUpload);
    std::cout << "Textures successfully loaded" << std::endl;

    auto playerMaterial = std::make_shared<Material>(playerShader, glm::vec3(0.1f, 0.7f, 0.1f), 1.0f);

    auto maze = std::make_unique<Model>("../../../assets/objects/maze.obj");
    auto key = std::make_unique<Model>("../../../assets/objects/key.obj");
    auto roof = std::make_unique<Model>("../../../assets/objects/roof_maze.obj");
    auto door = std::make_unique<Model>("../../../assets/objects/door_maze.obj");
    auto lava = std::make_unique<Model>("../../../assets/objects/lava.obj");
    auto crate = std::make_unique<Model>("../../../assets/objects/crate.obj");
    auto tv = std::make_unique<Model>("../../../assets/objects/tvPlane.obj");
    auto endScreen = std::make_unique<Model>("../../../assets/objects/endScreen.obj");
    std::cout << "Models succesfully loaded" << std::endl;

    videoTexture = new VideoTexture("../../../assets/videos/frames", 24);
    std::cout << "Videotexture successfully loaded" << std::endl;

    initParticles();

    auto playerBody = std::make_unique<Player>(
        *world, glm::translate(glm::mat4(1.0f), overrides.playerStart.value_or(runStartPosition)),
        createCylinderGeometry(kPlayerSegments, kPlayerBodyHeight, kPlayerBodyRadius), playerMaterial,
        window);
    player = playerBody.get();

    const LevelBodies levelBodies = createLevelBodies(
        *world, cookTriangleMesh(*maze), cookTriangleMesh(*roof), cookTriangleMesh(*door), doorPosition);
    PhysicsBody* doorActor = levelBodies.door;
    crateActor = levelBodies.crate;
    // An open door has no body; only a run whose state was fixed in advance starts with one.
    if (doorOpen && doorActor) {
        world->removeBody(doorActor);
        doorActor = nullptr;
    }

    Camera camera(fov, static_cast<float>(windowWidth) / static_cast<float>(windowHeight), nearPlane,
                  farPlane);
    camera.setYaw(yaw);
    camera.setPitch(pitch);
    activeCamera = &camera;

    auto lavaPools = std::make_unique<std::vector<LavaPool>>(makeLavaPools());
    auto lavaLights = std::make_unique<std::vector<PointLight>>();
    for (const LavaPool& pool : *lavaPools)
        lavaLights->emplace_back(kLavaLightColor, pool.position + kLavaLightLift, kLavaLightAttenuation);

    std::unique_ptr<ShaderProgram> mazeShader;
    std::unique_ptr<LightVolumeTexture> lightVolume;
    if (renderPath.lightVolume) {
        mazeShader =
            std::make_unique<ShaderProgram>("../../../assets/shaders/modelLoading.vert",
                                            "../../../assets/shaders/modelLoading.frag", lightVolumeDefine);
        lightVolume = std::make_unique<LightVolumeTexture>(
            LightVolume::build(*lavaLights, kLightVolumeMin, kLightVolumeMax, kLightVolumeSpacing));
    }

    DoorAnimation doorAnimation(doorPosition);
    const ScenePass scene{modelShader,
                          lavaShader,
                          *maze,
                          *roof,
                          *lava,
                          *door,
                          *crate,
                          *tv,
                          *key,
                          *mazeTexture,
                          *mazeLightmap,
                          *lavaTexture,
                          *doorTexture,
                          *crateTexture,
                          *keyTexture,
                          *videoTexture,
                          *lavaPools,
                          doorAnimation,
                          depthShader.get(),
                          mazeShader.get(),
                          lightVolume.get()};

    glDisable(GL_BLEND);

    const auto startTime = std::chrono::steady_clock::now(); // the countdown's origin
    FrameTimer frameTimer;
    FpsCounter fpsCounter(window_title, glfwGetTime());

    int pass = 0;
    while (!glfwWindowShouldClose(window)) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glfwPollEvents();
        applyInputRequests(window);
        // Clicks act on the world as it was when they happened: the camera has not turned or moved
        // since the poll, and the physics has not stepped.
        for (int clicks = takeLeftClicks(); clicks > 0; --clicks)
            handleClick(*world, camera, windowWidth, windowHeight, std::cout);
        if (overrides.passScript && !overrides.passScript(pass++, *player, camera))
            break;

        // Seconds since the previous pass, always > 0: what the simulation steps of the pass advance by.
        const float deltaTime = frameTimer.advance(static_cast<float>(glfwGetTime()));

        const auto cT = std::chrono::steady_clock::now();
        const float elapsedTime = std::chrono::duration<float>(cT - startTime).count(); // seconds
        runCountdown(elapsedTime, std::cout);

        processMouseLook(window, camera, !(gameWon || gameLost));

        setPointLights(modelShader, *lavaLights);
        setPointLights(lavaShader, *lavaLights);
        modelShader.activate();

        world->step(deltaTime);

        updateParticles(deltaTime);

        if (gameWon || gameLost) {
            player->stop();
        } else {
            const glm::vec3 camForward = glm::normalize(camera.getForward());
            const glm::vec3 camRight = glm::normalize(glm::cross(camForward, kWorldUp));
            player->move(deltaTime, camForward, camRight);
        }
        const glm::vec3 playerPos = player->getPosition();
        if (checkTrap(playerPos, std::cout))
            player->teleport(startPosition);
        checkExit(playerPos, std::cout);
        camera.setPosition(playerPos + kEyeAbovePlayer);

        const glm::mat4 crateModelMatrix = crateActor->getPoseMatrix();
        if (overrides.profiler)
            overrides.profiler->begin();
        scene.render(camera, deltaTime, static_cast<float>(glfwGetTime()), &crateModelMatrix);
        if (overrides.profiler)
            overrides.profiler->end(FrameProfiler::Scene);
        // The door's body blocks the doorway for the whole animation and goes the moment it ends.
        if (doorAnimation.justOpened() && doorActor) {
            world->removeBody(doorActor);
            doorActor = nullptr;
        }

        std::string newTitle;
        if (fpsCounter.frame(glfwGetTime(), newTitle))
            glfwSetWindowTitle(window, newTitle.c_str());

        if (overrides.profiler)
            overrides.profiler->begin();
        drawParticles(particleShader, camera);
        if (overrides.profiler) {
            overrides.profiler->end(FrameProfiler::Particles);
            overrides.profiler->begin();
        }
        overlay.draw(keyCollected, gameWon, gameLost);
        if (overrides.profiler)
            overrides.profiler->end(FrameProfiler::Overlay);

        if (cmdline_args.run_headless) {
            // Read the finished frame from the back buffer before presenting it: after the swap the
            // back buffer's content is undefined, so a later read could capture anything.
            const std::string screenshot_filename =
                cmdline_args.set_filename ? cmdline_args.filename : std::string("screenshot");
            saveScreenshot(screenshot_filename, static_cast<unsigned int>(windowWidth),
                           static_cast<unsigned int>(windowHeight));
            glfwSwapBuffers(window);
            break;
        }
        glfwSwapBuffers(window);
    }

    // Shutdown, in reverse order of creation, except that the player and the physics world go after the
    // GL resources they do not use. The game's shader programs, overlay quads, video frames and particle
    // buffers are never released: they go with the context at the end of the process.
    lightVolume.reset();
    lavaLights.reset();
    lavaPools.reset();
    activeCamera = nullptr;
    endScreen.reset();
    tv.reset();
    crate.reset();
    lava.reset();
    door.reset();
    roof.reset();
    key.reset();
    maze.reset();
    playerMaterial.reset();
    overlay.keyHud.reset();
    overlay.youWon.reset();
    overlay.gameOver.reset();
    crateTexture.reset();
    lavaTexture.reset();
    doorTexture.reset();
    mazeLightmap.reset();
    mazeTexture.reset();
    keyTexture.reset();
    floorTiles.reset();
    playerShader.reset();
    // The player's drawable holds GL buffers and a share of playerMaterial: it still needs the context.
    player = nullptr;
    playerBody.reset();
    crateActor = nullptr;
    world.reset();
    destroyFramework();
    glfwTerminate();
    return 0;
}
