#pragma once

// The game in a real window on an X server of the test's own, typed into through xdotool, its
// console read as it runs. For tests of the game as a process (label app).

#include "FileContents.h"
#include "GameProcess.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// An X server of the test's own: keys, clicks and focus changes of tests that run at the same time on
// the shared server cannot reach its windows, nor can ours reach theirs. DISPLAY names it while it
// lives, so the game and xdotool use it.
class PrivateDisplay {
  public:
    PrivateDisplay() {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        server = fork();
        if (server == 0) {
            close(fds[0]);
            const int devNull = open("/dev/null", O_RDWR);
            dup2(devNull, STDIN_FILENO);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            const std::string fd = std::to_string(fds[1]);
            // -displayfd: the server picks a free display and writes its number there once it accepts
            // connections.
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-noreset",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c = 0;
        pollfd readable{fds[0], POLLIN, 0};
        while (poll(&readable, 1, static_cast<int>(GameProcess::kPatience * 1000)) > 0 &&
               read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (c != '\n' || number.empty())
            return;
        if (const char* shared = std::getenv("DISPLAY"))
            previous = shared;
        setenv("DISPLAY", (":" + number).c_str(), 1);
        ready = true;
    }
    ~PrivateDisplay() {
        if (ready) {
            if (previous.empty())
                unsetenv("DISPLAY");
            else
                setenv("DISPLAY", previous.c_str(), 1);
        }
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
    }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool isReady() const { return ready; }

  private:
    pid_t server = -1;
    std::string previous;
    bool ready = false;
};

// The game through its test entry point, alone on an X server of its own, with its console read as it
// runs.
class LiveGame {
  public:
    // `probeArgs` place the player or fix the key spot; `gameArgs` go to the game itself.
    LiveGame(std::vector<std::string> probeArgs, const std::vector<std::string>& gameArgs) {
        if (!display.isReady())
            return;
        probeArgs.push_back("--");
        probeArgs.insert(probeArgs.end(), gameArgs.begin(), gameArgs.end());
        process = GameProcess::start(VEXA_STATE_PROBE_EXE, std::filesystem::current_path(), probeArgs);
        const std::string windowFile = "live-window-" + std::to_string(process.pid) + ".txt";
        if (std::system(("timeout 20 xdotool search --sync --onlyvisible --pid " +
                         std::to_string(process.pid) + " > " + windowFile)
                            .c_str()) == 0) {
            window = readTextFile(windowFile);
            window = window.substr(0, window.find('\n'));
        }
        std::filesystem::remove(windowFile);
    }
    ~LiveGame() {
        if (!finished && process.pid > 0)
            kill(process.pid, SIGKILL); // never leave a game running behind a failed test
    }

    bool hasDisplay() const { return display.isReady(); }
    bool hasWindow() const { return !window.empty(); }

    // Runs xdotool with `commands` after giving the game's window the keyboard focus.
    bool type(const std::string& commands) const {
        return std::system(("xdotool windowfocus --sync " + window + " " + commands).c_str()) == 0;
    }

    // Reads the console until `text` has appeared after what earlier waits consumed, or `seconds` passed.
    bool waitFor(const std::string& text, double seconds) { return process.waitFor(text, seconds); }

    // Waits until the frame loop has made `count` more passes (each rewrites the countdown line).
    bool waitForPasses(int count, double seconds) {
        for (int i = 0; i < count; ++i)
            if (!waitFor("Time left: ", seconds))
                return false;
        return true;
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

  private:
    PrivateDisplay display; // first in, last out: the game ends before its server
    GameProcess process;
    std::string window;
    bool finished = false;
};
