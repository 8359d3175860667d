#include "app/FrameLoop.h"

#include "app/FrameProfiler.h"
#include "app/GameRun.h"
#include "app/InputMapping.h"
#include "framework/Screenshot.h"
#include "game/BestTimeRecord.h"
#include "game/LevelLayout.h"

#include <glm/gtc/matrix_transform.hpp>

#include <iostream>
#include <string>

FrameLoop::FrameLoop(GLFWwindow* window, const StartupSettings& settings, const LaunchOverrides& overrides)
    : window(window), settings(settings), overrides(overrides),
      input(settings.view, settings.windowWidth, settings.windowHeight),
      fpsCounter(settings.title, glfwGetTime()) {
    input.attach(window, !settings.commandLine.run_headless);
}

bool FrameLoop::run(GameRun& game) {
    int pass = 0;
    while (!glfwWindowShouldClose(window)) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glfwPollEvents();
        input.applyRequests(game.session->camera());

        const GamepadInput::Pass padPass = input.readGamepad(settings.controls.gamepadLookSpeed, std::cout);
        PlayControl::Requests requests = input.takePlayRequests();
        requests.padStart = padPass.start;
        const GameState& state = game.session->state();
        changePlay(play.apply(requests, state.gameWon || state.gameLost), game);
        // Taken every pass, paused or not, so that nothing done while paused acts later.
        const FrameInput frameInput =
            mapInput(input.readKeyboardMouse(settings.controls), padPass, settings.controls);

        GameSession& session = *game.session;
        if (overrides.passScript && !overrides.passScript(pass++, session))
            break;

        // Seconds since the previous pass, always > 0: what the simulation steps of the pass advance by.
        // Measured while paused too, so the first pass after a pause does not count the pause.
        const float deltaTime = frameTimer.advance(static_cast<float>(glfwGetTime()));
        if (!play.isPaused()) {
            const GameEvents& events = session.update(frameInput, deltaTime);
            for (const GameEvent& event : events)
                if (event.type == GameEventType::Won && overrides.keepsBestTime)
                    BestTimeRecord::forPlayer().recordWin(event.amount, std::cout);
            if (game.sounds)
                game.sounds->update(events, session);
        }

        drawFrame(game);

        std::string newTitle;
        if (fpsCounter.frame(glfwGetTime(), newTitle))
            glfwSetWindowTitle(window, newTitle.c_str());

        if (settings.commandLine.run_headless) {
            // Read the finished frame from the back buffer before presenting it: after the swap the
            // back buffer's content is undefined, so a later read could capture anything.
            const bool saved = saveFrame();
            glfwSwapBuffers(window);
            return saved;
        }
        glfwSwapBuffers(window);
    }
    return true;
}

void FrameLoop::changePlay(PlayControl::Change change, GameRun& game) {
    switch (change) {
    case PlayControl::Change::Paused:
        std::cout << "Paused" << std::endl;
        input.captureCursor(false);
        if (game.sounds)
            game.sounds->setPaused(true);
        break;
    case PlayControl::Change::Resumed:
        std::cout << "Resumed" << std::endl;
        input.captureCursor(true);
        if (game.sounds)
            game.sounds->setPaused(false);
        break;
    case PlayControl::Change::NewGame:
        std::cout << "New game" << std::endl;
        game.restart();
        if (game.sounds) {
            game.sounds->restart();
            game.sounds->setPaused(false);
        }
        break;
    case PlayControl::Change::None:
        break;
    }
}

// Draws the frame the session shows: the scene, the fountain and the overlay, each pass timed by the
// benchmark's profiler when there is one.
void FrameLoop::drawFrame(GameRun& game) const {
    const GameSession& session = *game.session;
    FrameProfiler* profiler = overrides.profiler;
    game.playerDrawable.setModelMatrix(glm::translate(glm::mat4(1.0f), session.player().getPosition()));
    if (profiler)
        profiler->begin();
    game.scene.render(session, input.drawOptions().normals);
    if (profiler) {
        profiler->end(FrameProfiler::Scene);
        profiler->begin();
    }
    game.fountain.draw(game.programs.particle, session.camera(), session.particles(), particleOrigin);
    if (profiler) {
        profiler->end(FrameProfiler::Particles);
        profiler->begin();
    }
    game.overlay.draw(session.state(), play.isPaused());
    if (profiler)
        profiler->end(FrameProfiler::Overlay);
}

// The headless run's frame, from the back buffer, as the file the command line named.
bool FrameLoop::saveFrame() const {
    const CMDLineArgs& args = settings.commandLine;
    const std::string screenshotName = args.set_filename ? args.filename : std::string("screenshot");
    return saveScreenshot(screenshotName, static_cast<unsigned int>(settings.windowWidth),
                          static_cast<unsigned int>(settings.windowHeight));
}
