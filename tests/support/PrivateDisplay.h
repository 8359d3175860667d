#pragma once

// An X server of the test's own: keys, clicks and focus changes of tests that run at the same time on
// the shared server cannot reach its windows, nor can ours reach theirs, and a window search cannot
// fail because another test's window went away under it. DISPLAY names it while it lives, so the game,
// xdotool and xwd use it.
//
// The server is the kind scripts/xvfb.sh starts for the whole suite: a 1280x1024 screen in 24-bit
// colour (larger than the game's 1280x768 window, so full screen differs) and -noreset (by default
// Xvfb resets whenever its last client disconnects, and a client that connects during that reset
// cannot open the display).

#include "GameProcess.h"

#include <csignal>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

class PrivateDisplay {
  public:
    // The screen's usual size in pixels, as the full-screen test expects it.
    static constexpr int kScreenWidth = 1280;
    static constexpr int kScreenHeight = 1024;

    // A screen of `width` x `height` pixels (full screen at 1920x1080, say).
    explicit PrivateDisplay(int width = kScreenWidth, int height = kScreenHeight) {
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
            const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            // -displayfd: the server picks a free display and writes its number there once it accepts
            // connections.
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-noreset",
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
