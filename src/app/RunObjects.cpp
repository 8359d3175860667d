#include "app/RunObjects.h"

#include "framework/AssetLocator.h"
#include "framework/GeometryData.h"
#include "framework/Material.h"
#include "framework/Platform.h"
#include "game/LevelLayout.h"
#include "physics/Player.h"

#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdint>
#include <ctime>
#include <iostream>
#include <sstream>

namespace {

// The player's drawable body: a cylinder of 20 segments as tall and wide as the player's capsule body.
constexpr unsigned int kPlayerSegments = 20;
const glm::vec3 kPlayerColour(0.1f, 0.7f, 0.1f);

// Lava glow: one light above each pool.
const glm::vec3 kLavaLightColor(1.0f, 0.5f, 0.1f);
const glm::vec3 kLavaLightAttenuation(1.0f, 0.2f, 0.05f); // constant, linear, quadratic

} // namespace

RunObjects::RunObjects(const StartupSettings& settings, const RenderPath& renderPath,
                       const LaunchOverrides& overrides, const SessionSetup* replaySetup)
    : games(overrides.randomSeed.value_or(static_cast<std::uint64_t>(std::time(nullptr)))),
      firstGame(drawFirstGame(games, overrides)),
      stillLight(renderPath.lightAtlas
                     ? std::async(platform::bakeLaunch(), StaticSurfacesBake::bake, lightsOverThePools())
                     : std::future<StaticSurfacesBake>()),
      volumeSamples(renderPath.lightVolume
                        ? std::async(platform::bakeLaunch(), volumeOf, lightsOverThePools())
                        : std::future<LightVolume>()),
      programs(renderPath),
      textures(renderPath.decodeTextures ? TextureUpload::Decoded : TextureUpload::Compressed),
      overlay(programs.hud, textures),
      playerDrawable(glm::translate(glm::mat4(1.0f), overrides.playerStart.value_or(runStartPosition)),
                     createCylinderGeometry(kPlayerSegments, Player::kHeight, Player::kRadius),
                     std::make_shared<Material>(programs.player, kPlayerColour, 1.0f)),
      ghost(programs.player), video(loadVideo()),
      levelMeshes(cookLevelMeshes(gatherTriangles(models.maze.meshes), gatherTriangles(models.roof.meshes),
                                  gatherTriangles(models.door.meshes))),
      session(std::make_unique<GameSession>(
          levelMeshes,
          replaySetup ? *replaySetup : sessionSetup(settings, firstGame, overrides, video.frameCount()),
          std::cout)),
      lavaLights(lightsOverThePools()),
      lightVolume(renderPath.lightVolume ? std::make_unique<LightVolumeTexture>(volumeSamples.get())
                                         : nullptr),
      staticSurfaces(renderPath.lightAtlas ? std::make_unique<StaticSurfaces>(stillLight.get()) : nullptr),
      scene(programs, models, textures, video, lavaLights, lightVolume.get(), staticSurfaces.get()),
      sounds(openSounds(settings, soundNote)), text(openText(settings, overrides)) {
    // A replay's view was shaped for the window it was recorded in; only the picture follows this one.
    if (replaySetup)
        session->setProjection(glm::perspective(glm::radians(replaySetup->fov),
                                                static_cast<float>(settings.windowWidth) /
                                                    static_cast<float>(settings.windowHeight),
                                                replaySetup->nearPlane, replaySetup->farPlane));
}

// One key spot per game; runs started in the same second share their first.
NewGame RunObjects::drawFirstGame(GameRandom& games, const LaunchOverrides& overrides) {
    NewGame first;
    first.keySpot = games.below(static_cast<std::uint32_t>(keySpawnPositions.size()));
    first.randomStart = games.next64();
    if (overrides.keySpawn)
        first.keySpot = static_cast<std::size_t>(*overrides.keySpawn);
    return first;
}

void RunObjects::restart() {
    startNewGame(session, levelMeshes, drawNewGame(session->getSetup().keySpot, games), std::cout);
}

// How the run's session starts: the settings' view, the key spot and what a tool fixed in advance.
SessionSetup RunObjects::sessionSetup(const StartupSettings& settings, const NewGame& game,
                                      const LaunchOverrides& overrides, std::size_t videoFrames) {
    SessionSetup setup;
    setup.keySpot = game.keySpot;
    setup.randomStart = game.randomStart;
    setup.playerStart = overrides.playerStart.value_or(runStartPosition);
    setup.flags = overrides.flags;
    setup.fov = settings.camera.fov;
    setup.nearPlane = settings.camera.nearPlane;
    setup.farPlane = settings.camera.farPlane;
    setup.viewWidth = settings.windowWidth;
    setup.viewHeight = settings.windowHeight;
    setup.yaw = settings.camera.yaw;
    setup.pitch = settings.camera.pitch;
    setup.videoFrames = videoFrames;
    // The lava's clock starts where a tool put it, else at the seconds GLFW has counted so far.
    setup.clockStart = static_cast<float>(overrides.clockAtFirstPass.value_or(glfwGetTime()));
    return setup;
}

// A headless run renders one frame: it opens no audio device and says nothing about sound. What
// opening prints goes to the console as it is, and is kept for the window to show.
std::unique_ptr<GameSounds> RunObjects::openSounds(const StartupSettings& settings, std::string& note) {
    if (settings.commandLine.run_headless || !settings.audio.enabled)
        return nullptr;
    std::ostringstream printed;
    std::unique_ptr<GameSounds> sounds = GameSounds::open(settings.audio.volume, printed);
    note = printed.str();
    std::cout << note << std::flush;
    return sounds;
}

// A headless run's frame is the scene as the reference pictures and the renderer comparisons have it:
// no text over it.
std::unique_ptr<HudText> RunObjects::openText(const StartupSettings& settings,
                                              const LaunchOverrides& overrides) {
    if (settings.commandLine.run_headless || overrides.hudText == false)
        return nullptr;
    return std::make_unique<HudText>(findHudFont(), settings.hud.textScale, std::cout);
}

VideoTexture RunObjects::loadVideo() {
    VideoTexture video(AssetLocator::forThisProgram().folderPath("assets/videos/frames"));
    // A broken frame was named already: the video is not whole.
    if (video.brokenFrame().empty())
        std::cout << "Videotexture successfully loaded" << std::endl;
    return video;
}

LightVolume RunObjects::volumeOf(const std::vector<PointLight>& lights) {
    return LightVolume::build(lights, lightVolumeMin, lightVolumeMax, lightVolumeSpacing);
}

std::vector<PointLight> RunObjects::lightsOverThePools() {
    std::vector<PointLight> lights;
    for (const LavaPool& pool : lavaPools)
        lights.emplace_back(kLavaLightColor, pool.position + lavaLightLift, kLavaLightAttenuation);
    return lights;
}
