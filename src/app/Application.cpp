#include "app/Application.h"

#include "app/FrameLoop.h"
#include "app/GameWindow.h"
#include "app/ReplayFile.h"
#include "app/RunObjects.h"
#include "app/StartupSettings.h"
#include "framework/AssetLocator.h"
#include "framework/Settings.h"
#include "framework/UserFolders.h"

#include <GLFW/glfw3.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Ends start-up after a failure: the message stays readable until the player presses Enter.
int failStartup(const std::string& message) {
    glfwTerminate();
    std::cout << "ERROR: " << message << std::endl;
    std::getchar();
    return 1;
}

} // namespace

std::string LaunchOverrides::setFlags(const std::string& list) {
    std::stringstream names(list);
    for (std::string name; std::getline(names, name, ',');) {
        if (name == "key")
            flags.keyCollected = true;
        else if (name == "won")
            flags.gameWon = true;
        else if (name == "lost")
            flags.gameLost = true;
        else if (name == "open")
            flags.doorOpen = true;
        else if (name != "none")
            return name;
    }
    return "";
}

int runApplication(int argc, char** argv, const LaunchOverrides& overrides) {
    // Start-up: the assets, the settings, the window with its context.
    std::cout << ":::::: WELCOME TO VEXA 2025 ::::::" << std::endl;
    const AssetLocator assets = AssetLocator::forThisProgram();
    if (assets.assetsFolder().empty())
        return failStartup("Cannot find the game's assets: " + assets.searchedPlaces());
    setPlayerSettingsFolder(UserFolders::forProgram("vexa").config);
    const StartupSettings settings = StartupSettings::read(argc, argv, std::cout);
    // A replay to play is read before the window opens: a file that cannot be played ends the start.
    std::optional<Replay> replay;
    if (!settings.commandLine.replay.empty()) {
        const std::filesystem::path file = ReplayFile::named(settings.commandLine.replay);
        const std::string problem = ReplayFile::read(file, replay.emplace());
        if (!problem.empty())
            return failStartup("Cannot play the replay '" + file.string() + "': " + problem + ".");
    }
    std::string failure;
    const std::unique_ptr<GameWindow> window = GameWindow::open(settings, failure);
    if (!window)
        return failStartup(failure);

    // The run's objects and the loop; shutdown is the reverse of start-up: the loop and the run's
    // objects go at the end of the block, the window (with the framework and GLFW) on return.
    bool screenshotSaved = true;
    {
        RunObjects run(settings, window->renderPath(), overrides, replay ? &replay->setup : nullptr);
        FrameLoop loop(window->handle(), settings, overrides, std::move(replay));
        screenshotSaved = loop.run(run);
    }
    // A headless run is for its screenshot: a script must see that none was written.
    return screenshotSaved ? 0 : 1;
}
