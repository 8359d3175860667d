#pragma once

#include "app/Application.h"
#include "app/GameSounds.h"
#include "app/StartupSettings.h"
#include "framework/Geometry.h"
#include "game/GameRandom.h"
#include "game/GameSession.h"
#include "game/LevelBodies.h"
#include "game/PointLight.h"
#include "render/LightVolume.h"
#include "render/LightVolumeTexture.h"
#include "render/ParticleFountain.h"
#include "render/RenderPath.h"
#include "render/VideoTexture.h"
#include "scene/GameModels.h"
#include "scene/GamePrograms.h"
#include "scene/GameTextures.h"
#include "scene/GhostView.h"
#include "scene/HudOverlay.h"
#include "scene/HudText.h"
#include "scene/ScenePass.h"
#include "scene/StaticSurfaces.h"

#include <cstddef>
#include <future>
#include <memory>
#include <string>
#include <vector>

// Everything a run creates once the context exists: the programs, textures and models, the session
// and what draws and sounds it.
//
// Ownership: members are declared in creation order and destroyed in reverse by the language's rule,
// all of them while the context still exists (the window that owns the context outlives this object),
// and the physics world after every body in it. Neither copyable nor movable; one per run.
class RunObjects {
  public:
    // Draws the first game (its key spot from the random start or as a tool fixed it), then loads
    // and builds everything with its console lines. With `replaySetup` (not kept) the session starts
    // as that recorded run did, drawn in this window's shape.
    RunObjects(const StartupSettings& settings, const RenderPath& renderPath,
               const LaunchOverrides& overrides, const SessionSetup* replaySetup = nullptr);

    RunObjects(const RunObjects&) = delete;
    RunObjects& operator=(const RunObjects&) = delete;

    // A new game in the same window, the key at another spot.
    void restart();

    // Draws each game's key spot and the start of its session's random numbers: from the time, or
    // from the number a tool gave, so that a run's games repeat.
    GameRandom games;
    NewGame firstGame;
    // The software path's still light and light volume, computed on other threads from the start where
    // there are threads (platform::bakeLaunch): neither needs the context, so they overlap the loading
    // of the textures and the models.
    std::future<StaticSurfacesBake> stillLight;
    std::future<LightVolume> volumeSamples;
    GamePrograms programs;
    GameTextures textures;
    HudOverlay overlay;
    Geometry playerDrawable; // never drawn, but always where the player's capsule is
    GhostView ghost;         // the best run's figure, drawn where the frame loop says
    GameModels models;
    VideoTexture video;
    ParticleFountain fountain;
    LevelMeshes levelMeshes;
    std::unique_ptr<GameSession> session; // never null; a new game replaces it
    std::vector<PointLight> lavaLights;
    std::unique_ptr<LightVolumeTexture> lightVolume; // software path only
    std::unique_ptr<StaticSurfaces> staticSurfaces;  // software path only
    ScenePass scene;
    // What opening the sound printed ("Sound is off: ..."), for the window; filled while sounds is made.
    std::string soundNote;
    std::unique_ptr<GameSounds> sounds; // null: no sound (headless, switched off, or no device)
    // The text over the game; null in a headless run (its frame is the scene's) or when the text is
    // switched off. Draws nothing without a font.
    std::unique_ptr<HudText> text;

  private:
    static NewGame drawFirstGame(GameRandom& games, const LaunchOverrides& overrides);
    static SessionSetup sessionSetup(const StartupSettings& settings, const NewGame& game,
                                     const LaunchOverrides& overrides, std::size_t videoFrames);
    static std::unique_ptr<GameSounds> openSounds(const StartupSettings& settings, std::string& note);
    static std::unique_ptr<HudText> openText(const StartupSettings& settings,
                                             const LaunchOverrides& overrides);
    static VideoTexture loadVideo();
    static LightVolume volumeOf(const std::vector<PointLight>& lights);
    static std::vector<PointLight> lightsOverThePools();
};
