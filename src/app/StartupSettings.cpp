#include "app/StartupSettings.h"

#include "app/RendererSettings.h"
#include "app/WindowSettings.h"
#include "framework/Settings.h"

StartupSettings StartupSettings::read(int argc, char** argv, std::ostream& console) {
    StartupSettings settings;
    parseCommandLine(settings.commandLine, argc, argv);
    const CMDLineArgs& args = settings.commandLine;

    const INIReader windowReader = loadSettings("assets/settings/window.ini");
    const WindowSettings windowSettings =
        WindowSettings::read(windowReader, "assets/settings/window.ini", console);
    settings.windowWidth = windowSettings.width;
    settings.windowHeight = windowSettings.height;
    settings.refreshRate = windowSettings.refreshRate;
    settings.title = windowReader.Get("window", "title", "QOR 2023");

    const std::string cameraFile =
        args.init_camera ? args.init_camera_filepath : "assets/settings/camera_front.ini";
    const INIReader cameraReader =
        loadSettings(cameraFile, args.init_camera ? PlayerCopy::Ignored : PlayerCopy::Preferred);
    settings.camera = CameraSettings::read(
        cameraReader, cameraFile,
        static_cast<float>(settings.windowWidth) / static_cast<float>(settings.windowHeight), console);

    const std::string rendererFile =
        args.init_renderer ? args.init_renderer_filepath : "assets/settings/renderer_standard.ini";
    const RendererSettings renderer = RendererSettings::read(
        loadSettings(rendererFile, args.init_renderer ? PlayerCopy::Ignored : PlayerCopy::Preferred),
        rendererFile, console);
    settings.view.wireframe = renderer.wireframe;
    settings.view.normals = renderer.normals;
    settings.backfaceCulling = renderer.backfaceCulling;
    settings.depthTest = renderer.depthTest;
    settings.softwarePath = renderer.softwarePath;

    const std::string controlsFile = "assets/settings/controls.ini";
    settings.controls = ControlsSettings::read(loadSettings(controlsFile), controlsFile, console);

    if (!args.run_headless) {
        const std::string audioFile = "assets/settings/audio.ini";
        settings.audio = AudioSettings::read(loadSettings(audioFile), audioFile, console);
    }
    return settings;
}
