#pragma once

// A game's window on the X server DISPLAY names, reached as a player's desk reaches it: keys, clicks
// and mouse moves typed into it through xdotool, its size as the server reports it, and its pixels
// read back with xwd. Every command has a time limit; what they print is read through a pipe, so no
// scratch file is left behind.

#include "PpmImage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include <sys/types.h>
#include <sys/wait.h>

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

class GameWindow {
  public:
    GameWindow() = default;

    // The visible window of process `pid`, waiting up to `seconds` for it to be shown; invalid when
    // none appeared. Look it up once the frame loop runs (the countdown is printed on every pass):
    // on a GPU the game replaces its first window with a multisampled one, and a lookup before that
    // may name the one that is gone.
    static GameWindow of(pid_t pid, int seconds = 20) {
        GameWindow window;
        std::string found;
        if (run("timeout " + std::to_string(seconds) + " xdotool search --sync --onlyvisible --pid " +
                    std::to_string(pid),
                found))
            window.id = found.substr(0, found.find('\n'));
        return window;
    }

    bool valid() const { return !id.empty(); }

    // Runs xdotool with `commands` after giving the window the keyboard focus (and waiting until it
    // has it, as a player's keys reach only the focused window).
    bool type(const std::string& commands) const {
        std::string ignored;
        return valid() && run("xdotool windowfocus --sync " + id + " " + commands, ignored);
    }

    // Moves the pointer to (x, y) pixels in the window and clicks the left button there, as a player's
    // mouse would with the cursor free.
    bool clickAt(int x, int y) const {
        return type("mousemove --window " + id + " " + std::to_string(x) + " " + std::to_string(y) +
                    " click 1");
    }

    // Width and height in pixels as the X server reports them now; (0, 0) when they cannot be read.
    std::pair<int, int> size() const {
        std::string geometry;
        if (!valid() || !run("xdotool getwindowgeometry --shell " + id, geometry))
            return {0, 0};
        const auto value = [&geometry](const std::string& name) {
            const std::size_t at = geometry.find("\n" + name + "=");
            return at == std::string::npos ? 0 : std::atoi(geometry.c_str() + at + name.size() + 2);
        };
        return {value("WIDTH"), value("HEIGHT")};
    }

    // The window's pixels as the X server shows them now (top row first); invalid when they cannot be
    // read.
    PpmImage capture() const {
        std::string dump;
        if (!valid() || !run("xwd -silent -id " + id, dump))
            return PpmImage{};
        return readXwd(dump);
    }

  private:
    // Runs `command` in a shell with its standard output in `output`; true when it exited with 0.
    static bool run(const std::string& command, std::string& output) {
        output.clear();
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return false;
        char buffer[65536];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
            output.append(buffer, n);
        const int status = pclose(pipe);
        return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    std::string id; // as xdotool prints it, decimal
};
