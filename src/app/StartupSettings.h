#pragma once

#include "app/AudioSettings.h"
#include "app/CameraSettings.h"
#include "app/ControlsSettings.h"
#include "app/DrawOptions.h"
#include "app/HudSettings.h"
#include "framework/CommandLine.h"
#include "render/RenderPath.h"

#include <ostream>
#include <string>

// What a run starts with: the command line and the settings files (window, camera, renderer, controls
// and, unless the run is headless, head-up display and audio), read once before the window opens.
// Each reader reports a bad value on its own line and keeps its default; nothing here fails.
struct StartupSettings {
    CMDLineArgs commandLine;
    int windowWidth = 0; // pixels; the windowed size, kept in full screen too
    int windowHeight = 0;
    int refreshRate = 60;    // Hz, a hint for full-screen mode
    bool fullscreen = false; // start in full screen
    int fullscreenWidth = 0; // pixels of the full-screen mode; 0 x 0: the monitor's current mode
    int fullscreenHeight = 0;
    std::string title;
    CameraSettings camera;
    DrawOptions view; // the view toggles at start-up
    bool backfaceCulling = false;
    bool depthTest = true;
    SoftwarePathSetting softwarePath = SoftwarePathSetting::Auto;
    ControlsSettings controls;
    HudSettings hud;     // defaults in a headless run, which draws no text
    AudioSettings audio; // defaults in a headless run, which has no sound and does not read its settings

    // Reads the command line and the settings files, the readers' reports going to `console`.
    static StartupSettings read(int argc, char** argv, std::ostream& console);
};
