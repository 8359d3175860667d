#pragma once

// The game as a player runs it in a real window: the test entry point (the state probe, which places
// the player or fixes the key spot) alone on an X server of the test's own, driven with real keys and
// mouse through xdotool, with its console read as it runs and its window's pixels read back with xwd.

#include "GameProcess.h"
#include "GameWindow.h"
#include "PpmImage.h"
#include "PrivateDisplay.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// The game through its test entry point, alone on an X server of its own, with its console read as it
// runs.
class LiveGame {
  public:
    // `probeArgs` place the player or fix the key spot; `gameArgs` go to the game itself; `environment`
    // is added to the game's (a player's settings folder, say). `probe` is the state probe's
    // executable (a copy in a scratch project, for a test that changes assets). `screen` is the
    // private X server's screen size in pixels.
    LiveGame(std::vector<std::string> probeArgs, const std::vector<std::string>& gameArgs,
             const GameProcess::Environment& environment = {},
             const std::filesystem::path& probe = VEXA_STATE_PROBE_EXE,
             std::pair<int, int> screen = {PrivateDisplay::kScreenWidth, PrivateDisplay::kScreenHeight})
        : display(screen.first, screen.second) {
        if (!display.isReady())
            return;
        probeArgs.push_back("--");
        probeArgs.insert(probeArgs.end(), gameArgs.begin(), gameArgs.end());
        process = GameProcess::start(probe, std::filesystem::current_path(), probeArgs, true, environment);
        window = GameWindow::of(process.pid);
    }
    ~LiveGame() {
        if (!finished && process.pid > 0)
            kill(process.pid, SIGKILL); // never leave a game running behind a failed test
    }

    bool hasDisplay() const { return display.isReady(); }
    bool hasWindow() const { return window.valid(); }
    // The window's size in pixels as the X server reports it now.
    std::pair<int, int> windowSize() const { return window.size(); }

    // Runs xdotool with `commands` after giving the game's window the keyboard focus.
    bool type(const std::string& commands) const { return window.type(commands); }

    // Clicks the left button at (x, y) pixels in the window.
    bool clickAt(int x, int y) const { return window.clickAt(x, y); }

    // Reads the console until `text` has appeared after what earlier waits consumed, or `seconds` passed.
    bool waitFor(const std::string& text, double seconds) { return process.waitFor(text, seconds); }

    // Reads what the game has printed by now without waiting; later waits look only after it.
    void catchUp() { process.catchUp(); }

    // Waits until the frame loop has made `count` more passes (each rewrites the countdown line).
    bool waitForPasses(int count, double seconds) {
        for (int i = 0; i < count; ++i)
            if (!waitFor("Time left: ", seconds))
                return false;
        return true;
    }

    // Holds `key` (an xdotool key name) and clicks once a pass until the console says `answer`, for
    // as long as the game's patience lasts; releases the key. False when the answer never came.
    bool holdAndClickUntil(const std::string& key, const std::string& answer) {
        if (!type("keydown " + key))
            return false;
        bool answered = false;
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(GameProcess::kPatience);
        while (!answered && std::chrono::steady_clock::now() < deadline) {
            if (!waitForPasses(1, GameProcess::kPatience) || !type("click 1"))
                break;
            answered = waitFor(answer, 0.5);
        }
        type("keyup " + key);
        return answered;
    }

    // Escape, then everything the game printed from its start to its end.
    GameRun quit() {
        if (process.pid <= 0)
            return GameRun{};
        if (hasWindow())
            type("key Escape");
        GameRun run = process.finish();
        finished = true;
        return run;
    }

    const std::string& consoleSoFar() const { return process.output; }

    // The window's pixels as the X server shows them now (top row first); invalid when it cannot be
    // read.
    PpmImage capture() const { return window.capture(); }

  private:
    PrivateDisplay display; // first in, last out: the game ends before its server
    GameProcess process;
    GameWindow window;
    bool finished = false;
};
