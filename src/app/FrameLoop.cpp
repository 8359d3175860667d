#include "app/FrameLoop.h"

#include "app/BestTimeRecord.h"
#include "app/FrameProfiler.h"
#include "app/InputMapping.h"
#include "app/RunObjects.h"
#include "framework/Screenshot.h"
#include "game/LevelLayout.h"

#include <glm/gtc/matrix_transform.hpp>

#include <iostream>
#include <optional>
#include <string>

FrameLoop::FrameLoop(GLFWwindow* window, const StartupSettings& settings, const LaunchOverrides& overrides)
    : window(window), settings(settings), overrides(overrides),
      input(settings.view, settings.windowWidth, settings.windowHeight),
      fpsCounter(settings.title, glfwGetTime()) {
    input.attach(window, !settings.commandLine.run_headless);
}

bool FrameLoop::run(RunObjects& game) {
    int pass = 0;
    while (!glfwWindowShouldClose(window)) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glfwPollEvents();
        // The window's new shape after F11 is drawn at once, paused or not.
        if (const std::optional<glm::mat4> projection = input.applyRequests())
            game.session->setProjection(*projection);

        const GamepadInput::Pass padPass = input.readGamepad(settings.controls.gamepadLookSpeed, std::cout);
        PlayControl::Requests requests = input.takePlayRequests();
        requests.padStart = padPass.start;
        const GameState& state = game.session->state();
        changePlay(play.apply(requests, state.gameWon || state.gameLost), game);
        // Taken every pass, paused or not, so that nothing done while paused acts later.
        FrameInput frameInput =
            mapInput(input.readKeyboardMouse(settings.controls), padPass, settings.controls);

        GameSession& session = *game.session;
        if (overrides.passScript && !overrides.passScript(pass++, session, frameInput))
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

// Every change of play (pause, resume, a new game, the focus lost) goes through here, so the console,
// the cursor and the sound always follow the decision together. The game's end is handed to the
// decision every pass; by itself it changes nothing: the end screen runs with the cursor held.
void FrameLoop::changePlay(const PlayControl::Decision& decision, RunObjects& game) {
    switch (decision.change) {
    case PlayControl::Change::None:
        return;
    case PlayControl::Change::Paused:
        std::cout << "Paused" << std::endl;
        break;
    case PlayControl::Change::Resumed:
        std::cout << "Resumed" << std::endl;
        break;
    case PlayControl::Change::NewGame:
        std::cout << "New game" << std::endl;
        game.restart();
        if (game.sounds)
            game.sounds->restart();
        break;
    }
    input.captureCursor(decision.cursorCaptured);
    if (game.sounds)
        game.sounds->setPaused(decision.soundPaused);
}

// Draws the frame the session shows: the scene, the fountain and the overlay, each pass timed by the
// benchmark's profiler when there is one.
void FrameLoop::drawFrame(RunObjects& game) const {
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
