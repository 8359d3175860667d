#pragma once

// The game as a player runs it in a real window: the test entry point (the state probe, which places
// the player or fixes the key spot) alone on an X server of the test's own, driven with real keys and
// mouse through xdotool, with its console read as it runs and its window's pixels read back with xwd.

#include "FileContents.h"
#include "GameProcess.h"
#include "PpmImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// An X window dump (xwd's format: a big-endian header, the colour map, then rows of pixels) of a
// true-colour window with 32 bits a pixel, as Xvfb gives; invalid for anything else.
inline PpmImage readXwd(const std::string& bytes) {
    const auto field = [&bytes](std::size_t index) -> std::uint32_t {
        const std::size_t at = index * 4;
        if (at + 4 > bytes.size())
            return 0;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    const std::uint32_t headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7),
                        bitsPerPixel = field(11), bytesPerLine = field(12), redMask = field(14),
                        greenMask = field(15), blueMask = field(16), colours = field(19);
    const std::size_t pixels = std::size_t(headerSize) + std::size_t(colours) * 12;
    if (field(1) != 7 || bitsPerPixel != 32 || width == 0 || height == 0 || width > 16384 || height > 16384 ||
        bytesPerLine < width * 4 || pixels + std::size_t(bytesPerLine) * height > bytes.size())
        return PpmImage{};
    const auto shift = [](std::uint32_t mask) {
        int s = 0;
        while (mask && !(mask & 1u)) {
            mask >>= 1;
            ++s;
        }
        return s;
    };
    PpmImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgb.reserve(std::size_t(width) * height * 3);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::size_t at = pixels + std::size_t(y) * bytesPerLine + std::size_t(x) * 4;
            std::uint32_t value = 0;
            for (std::size_t i = 0; i < 4; ++i) {
                const std::uint32_t byte = static_cast<unsigned char>(bytes[at + i]);
                value |=
                    byteOrder == 0 ? byte << (8 * i) : byte << (8 * (3 - i)); // 0: least significant first
            }
            for (const std::uint32_t mask : {redMask, greenMask, blueMask})
                image.rgb.push_back(static_cast<std::uint8_t>((value & mask) >> shift(mask)));
        }
    }
    return image;
}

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
    // `probeArgs` place the player or fix the key spot; `gameArgs` go to the game itself; `environment`
    // is added to the game's (a player's settings folder, say). `probe` is the state probe's
    // executable (a copy in a scratch project, for a test that changes assets).
    LiveGame(std::vector<std::string> probeArgs, const std::vector<std::string>& gameArgs,
             const GameProcess::Environment& environment = {},
             const std::filesystem::path& probe = VEXA_STATE_PROBE_EXE) {
        if (!display.isReady())
            return;
        probeArgs.push_back("--");
        probeArgs.insert(probeArgs.end(), gameArgs.begin(), gameArgs.end());
        process = GameProcess::start(probe, std::filesystem::current_path(), probeArgs, true, environment);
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
    PpmImage capture() const {
        const std::string file = "live-capture-" + std::to_string(process.pid) + ".xwd";
        PpmImage image;
        if (std::system(("xwd -silent -id " + window + " > " + file).c_str()) == 0)
            image = readXwd(readTextFile(file));
        std::filesystem::remove(file);
        return image;
    }

  private:
    PrivateDisplay display; // first in, last out: the game ends before its server
    GameProcess process;
    std::string window;
    bool finished = false;
};
