#pragma once

// Reading the text a player sees in the game's window: a part of a captured frame, its bright text
// (the game's text is white, gold or red on dark backings) made black on white and enlarged, read by
// the tesseract OCR program. OCR is fuzzy: the text comes back in lower case with every run of
// blanks one space, and callers look for robust pieces of it.

#include "LiveGame.h"
#include "PpmImage.h"
#include "TempDir.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include <sys/wait.h>

// A part of the frame as fractions of its width and height (0 = left or top edge).
struct ScreenPart {
    double left, top, right, bottom;
};

inline constexpr ScreenPart kClockPart{0.3, 0.0, 0.7, 0.16};
inline constexpr ScreenPart kLowerThird{0.1, 0.55, 0.9, 1.0};

// Whether a pixel is the game's text: bright and not lava-coloured (white, the hint's gold, the last
// seconds' red all have a strong first channel with the others close to it or clearly apart from the
// lava's glow). `colourful` also takes gold and red.
inline bool isTextPixel(const std::uint8_t* p, bool colourful) {
    const int r = p[0], g = p[1], b = p[2];
    if (r > 190 && g > 190 && b > 190)
        return true;
    return colourful && r > 200 && ((g > 170 && b < 140) || (g < 110 && b < 110));
}

// The text tesseract reads in `part` of `image`: lower case, blanks folded; "" when it reads nothing
// or cannot run.
inline std::string readScreenText(const PpmImage& image, ScreenPart part, bool colourful = false) {
    if (!image.valid())
        return "";
    const int x0 = static_cast<int>(part.left * image.width), x1 = static_cast<int>(part.right * image.width);
    const int y0 = static_cast<int>(part.top * image.height),
              y1 = static_cast<int>(part.bottom * image.height);
    // Small windows have small letters: enlarged, every letter has the height tesseract reads best.
    const int zoom = image.height < 600 ? 3 : image.height < 900 ? 2 : 1;
    const int w = (x1 - x0) * zoom, h = (y1 - y0) * zoom;
    TempDir dir;
    const std::string picture = (dir.path() / "part.pgm").string();
    {
        std::ofstream out(picture, std::ios::binary);
        out << "P5\n" << w << ' ' << h << "\n255\n";
        std::string row(static_cast<std::size_t>(w), '\0');
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                row[static_cast<std::size_t>(x)] =
                    isTextPixel(image.at(x0 + x / zoom, y0 + y / zoom), colourful) ? '\0' : '\xff';
            out.write(row.data(), static_cast<std::streamsize>(row.size()));
        }
    }
    const std::string command = "timeout 60 tesseract '" + picture + "' stdout --psm 6 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return "";
    std::string text;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        text.append(buffer, n);
    pclose(pipe);
    std::string folded;
    for (const char c : text) {
        const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (blank && (folded.empty() || folded.back() == ' '))
            continue;
        folded += blank ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    while (!folded.empty() && folded.back() == ' ')
        folded.pop_back();
    return folded;
}

// The seconds left on the clock as read ("4:58" is 298), or -1 when no M:SS was read. OCR may take
// the colon for a full stop, a semicolon or nothing at all.
inline int readClockSeconds(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            continue;
        std::size_t j = i + 1;
        while (j < text.size() && (text[j] == ':' || text[j] == '.' || text[j] == ';' || text[j] == ' '))
            ++j;
        if (j + 1 < text.size() + 0 && std::isdigit(static_cast<unsigned char>(text[j])) &&
            std::isdigit(static_cast<unsigned char>(text[j + 1])) &&
            (j + 2 == text.size() || !std::isdigit(static_cast<unsigned char>(text[j + 2])))) {
            const int minutes = text[i] - '0';
            const int seconds = (text[j] - '0') * 10 + (text[j + 1] - '0');
            if (minutes <= 5 && seconds < 60 &&
                (i == 0 || !std::isdigit(static_cast<unsigned char>(text[i - 1]))))
                return minutes * 60 + seconds;
        }
    }
    return -1;
}

// Reads `part` of the window until `wanted` holds for the text, or `seconds` passed; the last text.
inline std::string waitForText(const LiveGame& game, ScreenPart part,
                               const std::function<bool(const std::string&)>& wanted,
                               double seconds = GameProcess::kPatience, bool colourful = false) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::string text;
    do {
        text = readScreenText(game.capture(), part, colourful);
        if (wanted(text))
            return text;
    } while (std::chrono::steady_clock::now() < deadline);
    return text;
}
