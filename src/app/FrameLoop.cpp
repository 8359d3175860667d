#include "app/FrameLoop.h"

#include "app/BestTimeRecord.h"
#include "app/FrameProfiler.h"
#include "app/InputMapping.h"
#include "app/MenuLayout.h"
#include "app/ReplayFile.h"
#include "app/RunObjects.h"
#include "framework/Screenshot.h"
#include "framework/UserFolders.h"
#include "game/LevelLayout.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The player's text settings, or for the frame benchmark's run with the text all of it.
HudSettings hudSettings(const HudSettings& player, const LaunchOverrides& overrides) {
    HudSettings hud = player;
    if (overrides.hudText == true)
        hud.clock = hud.hints = hud.captions = hud.showFps = true;
    return hud;
}

// The games are recorded and race the best run but for a headless frame and a tool that moves the
// player itself (its frames are measured, and its runs are no player's).
WindowReplays windowReplays(const StartupSettings& settings, const LaunchOverrides& overrides,
                            std::optional<Replay> replay) {
    if (replay)
        return WindowReplays(std::move(*replay), ReplayFile::named(settings.commandLine.replay).string());
    const bool play = !settings.commandLine.run_headless && !overrides.passScript;
    return WindowReplays({play && overrides.keepsBestTime, play && settings.hud.ghost});
}

HudRect hudRect(const MenuRect& rect) {
    return HudRect{rect.left, rect.top, rect.right, rect.bottom};
}

} // namespace

FrameLoop::FrameLoop(GLFWwindow* window, const StartupSettings& settings, const LaunchOverrides& overrides,
                     std::optional<Replay> replay)
    : window(window), settings(settings), overrides(overrides),
      input(settings.view, settings.windowWidth, settings.windowHeight),
      fpsCounter(settings.title, glfwGetTime()), hud(hudSettings(settings.hud, overrides), settings.controls),
      menu(PlayerOptions::fromStartup(settings), WindowInput::monitorModes()),
      replays(windowReplays(settings, overrides, std::move(replay))) {
    input.attach(window, !settings.commandLine.run_headless);
    if (settings.fullscreen && !settings.commandLine.run_headless)
        input.setFullscreen(true, settings.fullscreenWidth, settings.fullscreenHeight);
}

bool FrameLoop::run(RunObjects& game) {
    begin(game);
    while (!glfwWindowShouldClose(window) && pass(game)) {
    }
    replays.endGame(*game.session, std::cout);
    return finished();
}

void FrameLoop::begin(RunObjects& game) {
    hud.newGame(game.session->state());
    replays.begin(*game.session, std::cout);
    // Of what opening the sound printed, the player is told only that there is none.
    if (game.soundNote.rfind("Sound is off", 0) == 0)
        hud.post(game.soundNote.substr(0, game.soundNote.find('\n')), glfwGetTime());
}

bool FrameLoop::pass(RunObjects& game) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    input.setKeyUse(!menu.isOpen()         ? WindowInput::KeyUse::Play
                    : menu.waitingForKey() ? WindowInput::KeyUse::Binding
                                           : WindowInput::KeyUse::Menu);
    glfwPollEvents();
    // The window's new shape after F11 is drawn at once, paused or not.
    if (const std::optional<glm::mat4> projection = input.applyRequests())
        game.session->setProjection(*projection);
    if (input.isFullscreen() != menu.options().fullscreen)
        menu.noteFullscreen(input.isFullscreen());

    // The pad's lines go to the console as they come, and to the window.
    const ControlsSettings& controls = menu.options().controls;
    std::ostringstream padLines;
    const GamepadInput::Pass padPass = input.readGamepad(controls.gamepadLookSpeed, glfwGetTime(), padLines);
    if (!padLines.str().empty()) {
        std::cout << padLines.str() << std::flush;
        hud.post(padLines.str(), glfwGetTime());
    }
    PlayControl::Requests requests = input.takePlayRequests();
    requests.padStart = padPass.start;
    MenuModel::Outcome chosen = driveMenu(padPass);
    requests.resume = chosen.resume;
    requests.newGame = chosen.newGame;
    requests.quit = chosen.quit;
    const GameState& state = game.session->state();
    // A replay plays no new game: it stops on its last frame.
    if (replays.replaying()) {
        requests.restart = requests.newGame = false;
        requests.padStart = requests.padStart && !(state.gameWon || state.gameLost);
    }
    changePlay(play.apply(requests, state.gameWon || state.gameLost), game);
    const GameState& now = game.session->state(); // a new game replaced the session
    // Menus open only where they can be seen: without the text (no font, a headless run) a pause shows
    // the PAUSED picture and an invisible button is never pressed by chance.
    const bool menusShown = game.text && game.text->ready();
    chosen += menu.follow(menusShown && play.isPaused(),
                          menusShown && (now.gameWon || now.gameLost) && !replays.replaying());
    applyOptions(chosen, game);
    // The cursor is the player's while a menu is open, the end screen's buttons included.
    input.captureCursor(!menu.isOpen());
    // Taken every pass, paused or not, so that nothing done while paused acts later.
    FrameInput frameInput = mapInput(input.readKeyboardMouse(controls), padPass, controls);

    GameSession& session = *game.session;
    if (overrides.passScript && !overrides.passScript(passNumber++, session, frameInput))
        return false;

    // Seconds since the previous pass, always > 0: what the simulation steps of the pass advance by.
    // Measured while paused too, so the first pass after a pause does not count the pause.
    float deltaTime = frameTimer.advance(static_cast<float>(glfwGetTime()));
    const bool fast =
        glfwGetKey(window, GLFW_KEY_TAB) == GLFW_PRESS || glfwGetKey(window, GLFW_KEY_RIGHT) == GLFW_PRESS;
    for (int i = play.isPaused() ? 0 : replays.passesThisFrame(fast); i > 0; --i) {
        replays.preparePass(frameInput, deltaTime);
        const GameEvents& events = session.update(frameInput, deltaTime);
        for (const std::string& line : replays.afterPass(frameInput, deltaTime, session, events, std::cout))
            hud.post(line, glfwGetTime());
        for (const GameEvent& event : events)
            recordEnd(event, session);
        if (game.sounds)
            game.sounds->update(events, session);
        const Camera& eye = session.camera();
        hud.pass(events, session.state(), session.elapsed(), eye.getPosition(), eye.getYaw(), glfwGetTime());
    }

    drawFrame(game);

    std::string newTitle;
    if (fpsCounter.frame(glfwGetTime(), newTitle))
        glfwSetWindowTitle(window, newTitle.c_str());

    if (settings.commandLine.run_headless) {
        // Read the finished frame from the back buffer before presenting it: after the swap the
        // back buffer's content is undefined, so a later read could capture anything.
        screenshotSaved = saveFrame();
        glfwSwapBuffers(window);
        return false;
    }
    glfwSwapBuffers(window);
    return true;
}

// Every change of play (pause, resume, a new game, the focus lost) goes through here, so the console,
// the cursor and the sound always follow the decision together. The game's end is handed to the
// decision every pass; by itself it changes nothing: the end screen runs with the cursor held.
void FrameLoop::changePlay(const PlayControl::Decision& decision, RunObjects& game) {
    const char* said = nullptr;
    switch (decision.change) {
    case PlayControl::Change::None:
        if (decision.quit)
            glfwSetWindowShouldClose(window, GLFW_TRUE);
        return;
    case PlayControl::Change::Paused:
        said = "Paused";
        break;
    case PlayControl::Change::Resumed:
        said = "Resumed";
        break;
    case PlayControl::Change::NewGame:
        said = "New game";
        break;
    }
    if (decision.quit)
        glfwSetWindowShouldClose(window, GLFW_TRUE);
    std::cout << said << std::endl;
    hud.post(said, glfwGetTime());
    if (decision.change == PlayControl::Change::NewGame) {
        replays.endGame(*game.session, std::cout);
        game.restart();
        if (game.sounds)
            game.sounds->restart();
        hud.newGame(game.session->state());
        replays.begin(*game.session, std::cout);
    }
    input.captureCursor(decision.cursorCaptured);
    if (game.sounds)
        game.sounds->setPaused(decision.soundPaused);
}

// The menu's commands from the keys and the pad, its keys for a binding, and the mouse: a move onto a
// row selects it, a click presses it (or sets a slider where its bar was hit). Nothing while no menu is
// open: the clicks then are the game's.
MenuModel::Outcome FrameLoop::driveMenu(const GamepadInput::Pass& pad) {
    MenuModel::Outcome outcome;
    const std::vector<MenuCommand> commands = input.takeMenuCommands();
    const std::vector<int> keys = input.takeMenuKeys();
    if (!menu.isOpen()) {
        lastPointer = glm::dvec2(-1.0);
        return outcome;
    }
    for (const MenuCommand command : commands)
        outcome += menu.command(command);
    for (const int key : keys)
        outcome += menu.pressKey(key);
    for (const MenuCommand command : pad.menu)
        outcome += menu.command(command);

    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    const glm::dvec2 pointer = input.cursorPosition();
    const MenuLayout layout(menu.page(), static_cast<int>(menu.rows().size()), width, height,
                            menu.options().hud.textScale);
    const int row = layout.rowAt(pointer.x, pointer.y);
    // Only a move selects: the cursor freed where it was held (the window's middle) selects nothing.
    if (lastPointer != glm::dvec2(-1.0) && pointer != lastPointer && row >= 0)
        menu.hover(row);
    lastPointer = pointer;
    for (int clicks = input.takeLeftClicks(); clicks > 0 && row >= 0; --clicks)
        outcome += menu.click(row, layout.barFraction(row, pointer.x, pointer.y));
    return outcome;
}

// Options take effect the pass they change: the text, the hint's keys, the volume (heard at once: the
// game's own sounds are held while the menu is open), the window's mode. Leaving Options saves them.
void FrameLoop::applyOptions(MenuModel::Outcome outcome, RunObjects& game) {
    // The shipped files are read when they are asked for: a broken one is named then.
    if (outcome.defaults)
        outcome += menu.putBack(PlayerOptions::shipped(std::cout));
    const PlayerOptions& options = menu.options();
    if (outcome.optionsChanged) {
        hud.setSettings(hudSettings(options.hud, overrides), options.controls);
        replays.setGhost(options.hud.ghost, std::cout);
        if (game.text)
            game.text->setTextScale(options.hud.textScale);
    }
    if (outcome.volumeChanged && game.sounds) {
        game.sounds->setVolume(options.audio.volume);
        game.sounds->playVolumeSample();
    }
    if (outcome.windowChanged)
        input.setFullscreen(options.fullscreen, options.fullscreenWidth, options.fullscreenHeight);
    if (outcome.save)
        saveOptions();
}

// What changed since Options was opened goes to the player's settings folder, the folder the settings
// are read from. A failure is said on the console and on screen; the options hold for this run.
void FrameLoop::saveOptions() {
    const std::vector<SettingsFileChanges> files = changedSettings(menu.optionsAtOpen(), menu.options());
    if (files.empty())
        return;
    const std::string failed = savePlayerSettings(UserFolders::forProgram("vexa").config, files);
    if (failed.empty())
        return;
    std::cout << failed << std::flush;
    hud.post(failed, glfwGetTime());
    menu.setNotice(failed.substr(0, failed.find('\n')));
}

// The open menu as drawn, laid out as driveMenu() hit-tests it.
HudMenu FrameLoop::menuPicture(int width, int height) const {
    const std::vector<MenuModel::Row> rows = menu.rows();
    const MenuLayout layout(menu.page(), static_cast<int>(rows.size()), width, height,
                            menu.options().hud.textScale);
    HudMenu picture;
    picture.dim = menu.page() != MenuModel::Page::End;
    if (picture.dim) {
        picture.panel = hudRect(layout.panel());
        // Without a notice the panel ends under the last row rather than round an empty line.
        if (menu.notice().empty() && !layout.rows().empty())
            picture.panel.bottom =
                layout.rows().back().bottom + (layout.rows().back().left - layout.panel().left);
    }
    picture.textSize = layout.textSize();
    picture.title = menu.title();
    picture.titleArea = hudRect(layout.title());
    picture.notice = menu.notice();
    picture.noticeArea = hudRect(layout.notice());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        HudMenuRow row;
        row.area = hudRect(layout.rows()[i]);
        row.label = rows[i].label;
        row.value = rows[i].value;
        row.slider = rows[i].slider;
        row.bar = hudRect(layout.bar(static_cast<int>(i)));
        row.selected = static_cast<int>(i) == menu.selected();
        picture.rows.push_back(row);
    }
    return picture;
}

// The end of a game as the end screen shows it. A win is recorded as the player's best time when it is
// one; the record's lines go to the console as they always have, and to the end screen. A lost game
// shows its time and the record to beat (read quietly: a broken record was named at the last win).
void FrameLoop::recordEnd(const GameEvent& event, const GameSession& session) {
    std::ostringstream printed;
    if (event.type == GameEventType::Won && overrides.keepsBestTime && !replays.replaying()) {
        if (BestTimeRecord::forPlayer().recordWin(event.amount, printed))
            replays.keepAsBest(printed);
        std::cout << printed.str() << std::flush;
    } else if (event.type == GameEventType::Lost && !session.state().gameWon) {
        printed << "Time: " << BestTimeRecord::clockText(std::llround(session.elapsed() * 1000.0)) << '\n';
        std::ostringstream quiet;
        if (overrides.keepsBestTime)
            if (const auto best = BestTimeRecord::forPlayer().best(quiet))
                printed << "Best time: " << BestTimeRecord::clockText(*best) << '\n';
    } else {
        return;
    }
    std::vector<std::string> lines;
    std::istringstream in(printed.str());
    for (std::string line; std::getline(in, line);)
        if (line.rfind("ERROR", 0) != 0)
            lines.push_back(line);
    hud.setEndLines(lines);
}

// Draws the frame the session shows: the scene, the fountain, the overlay and the text, each pass timed
// by the benchmark's profiler when there is one.
void FrameLoop::drawFrame(RunObjects& game) {
    const GameSession& session = *game.session;
    FrameProfiler* profiler = overrides.profiler;
    game.playerDrawable.setModelMatrix(glm::translate(glm::mat4(1.0f), session.player().getPosition()));
    if (profiler)
        profiler->begin();
    game.scene.render(session, input.drawOptions().normals);
    if (const std::optional<glm::vec3> ghost = replays.ghostAt(session.elapsed()))
        game.ghost.draw(session.camera(), *ghost);
    if (profiler) {
        profiler->end(FrameProfiler::Scene);
        profiler->begin();
    }
    game.fountain.draw(game.programs.particle, session.camera(), session.particles(), particleOrigin);
    if (profiler) {
        profiler->end(FrameProfiler::Particles);
        profiler->begin();
    }
    // The pause menu takes the PAUSED picture's place; without a font the picture says it.
    game.overlay.draw(session.state(), play.isPaused() && !(game.text && game.text->ready()));
    if (profiler)
        profiler->end(FrameProfiler::Overlay);
    if (game.text) {
        if (profiler)
            profiler->begin();
        int width = 0;
        int height = 0;
        glfwGetFramebufferSize(window, &width, &height);
        HudFrame frame = hud.frame(session.state(), session.elapsed(), glfwGetTime(), fpsCounter.rate());
        replays.decorate(frame);
        if (menu.isOpen()) {
            frame.menu = menuPicture(width, height);
            // Over the pause menu and Options the clock alone stays: the rest would run under the
            // panel, and the menu's notice says what the player must know.
            if (frame.menu->dim) {
                frame.hint.clear();
                frame.messages.clear();
                frame.captions.clear();
            }
        }
        game.text->draw(frame, width, height);
        if (profiler)
            profiler->end(FrameProfiler::Text);
    }
}

// The headless run's frame, from the back buffer, as the file the command line named.
bool FrameLoop::saveFrame() const {
    const CMDLineArgs& args = settings.commandLine;
    const std::string screenshotName = args.set_filename ? args.filename : std::string("screenshot");
    return saveScreenshot(screenshotName, static_cast<unsigned int>(settings.windowWidth),
                          static_cast<unsigned int>(settings.windowHeight));
}
