/*
 * Builds the run's StartupSettings in one pass. The command line comes first, because it can name
 * other camera and renderer files and marks a headless run. The window, camera, renderer and
 * controls files follow, then the head-up display and audio files only for a run with a window.
 * Each file goes through loadSettings and its own reader, which is handed the path actually read
 * and writes its reports to the console, and the values are copied field by field into the struct.
 */
#include "app/StartupSettings.h"

#include "app/RendererSettings.h"
#include "app/WindowSettings.h"
#include "framework/Settings.h"

StartupSettings StartupSettings::read(int argc, char** argv, std::ostream& console) {
    StartupSettings settings;
    parseCommandLine(settings.commandLine, argc, argv);
    const CMDLineArgs& args = settings.commandLine;

    // Each reader names the file its values came from: the player's copy when that was read.
    const LoadedSettings window = loadSettings("assets/settings/window.ini");
    const WindowSettings windowSettings = WindowSettings::read(window.reader, window.path, console);
    settings.windowWidth = windowSettings.width;
    settings.windowHeight = windowSettings.height;
    settings.refreshRate = windowSettings.refreshRate;
    settings.fullscreen = windowSettings.fullscreen;
    settings.fullscreenWidth = windowSettings.fullscreenWidth;
    settings.fullscreenHeight = windowSettings.fullscreenHeight;
    settings.title = window.reader.Get("window", "title", "QOR 2023");

    const std::string cameraFile =
        args.init_camera ? args.init_camera_filepath : "assets/settings/camera_front.ini";
    // A camera file named on the command line is read as given, with no player's copy in its
    // place; the default file prefers the player's copy.
    const LoadedSettings camera =
        loadSettings(cameraFile, args.init_camera ? PlayerCopy::Ignored : PlayerCopy::Preferred);
    // The aspect comes from the windowed size just read: 1280 x 720 gives 1.777…
    settings.camera = CameraSettings::read(
        camera.reader, camera.path,
        static_cast<float>(settings.windowWidth) / static_cast<float>(settings.windowHeight), console);

    const std::string rendererFile =
        args.init_renderer ? args.init_renderer_filepath : "assets/settings/renderer_standard.ini";
    const LoadedSettings rendererSettings =
        loadSettings(rendererFile, args.init_renderer ? PlayerCopy::Ignored : PlayerCopy::Preferred);
    const RendererSettings renderer =
        RendererSettings::read(rendererSettings.reader, rendererSettings.path, console);
    settings.view.wireframe = renderer.wireframe;
    settings.view.normals = renderer.normals;
    settings.backfaceCulling = renderer.backfaceCulling;
    settings.depthTest = renderer.depthTest;
    settings.softwarePath = renderer.softwarePath;

    const LoadedSettings controls = loadSettings("assets/settings/controls.ini");
    settings.controls = ControlsSettings::read(controls.reader, controls.path, console);

    // A headless run leaves hud and audio at their defaults, and RunObjects opens no sound and no
    // text for it.
    if (!args.run_headless) {
        const LoadedSettings hud = loadSettings("assets/settings/hud.ini");
        settings.hud = HudSettings::read(hud.reader, hud.path, console);

        const LoadedSettings audio = loadSettings("assets/settings/audio.ini");
        settings.audio = AudioSettings::read(audio.reader, audio.path, console);
    }
    return settings;
}
