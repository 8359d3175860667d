// The monkey: the real game in its window, on an X server of its own, hammered through the X server by
// a player who presses everything: walking and jump keys held and let go, F1, N, F11, P and R, mouse
// motion and clicks, for a minute (VEXA_MONKEY_SECONDS sets another time; scripts/soak.sh runs it as
// long as asked, and scripts/sanitize.sh runs it on the build with the sanitizers). The game must stay
// alive, print no error line and no sanitizer report, keep its resident memory from growing after the
// first 30 s by more than 10 %, and end with exit code 0 on Escape, paused or not. A menu's Quit (the
// monkey's clicks and Space reach the menus too) is a normal end: the monkey plays on in a new game.

#include "../support/GameProcess.h"
#include "../support/GameWindow.h"
#include "../support/PrivateDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace {

constexpr double kDefaultSeconds = 60.0;
constexpr double kSettleSeconds = 30.0; // memory is measured from here on
constexpr double kAllowedGrowth = 0.10; // share of the resident memory at kSettleSeconds

double monkeySeconds() {
    const char* text = std::getenv("VEXA_MONKEY_SECONDS");
    const double seconds = text ? std::atof(text) : kDefaultSeconds;
    return seconds > 0.0 ? seconds : kDefaultSeconds;
}

// Resident memory of process `pid` in KiB; -1 when it is gone.
long residentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// Lines (split at line feeds and carriage returns) that report a problem: the game's and the
// framework's error lines, OpenGL debug messages, GLFW errors and the sanitizers' reports.
std::string problemLines(const std::string& output) {
    std::string problems;
    std::string line;
    std::istringstream in(output);
    while (std::getline(in, line)) {
        std::string lower = line;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lower.find("error") != std::string::npos || lower.find("sanitizer") != std::string::npos ||
            lower.find("leak") != std::string::npos)
            problems += line + "\n";
    }
    return problems;
}

// One burst of a player who presses everything, as xdotool commands.
class Monkey {
  public:
    explicit Monkey(unsigned int seed) : random(seed) {}

    std::string burst() {
        std::string commands;
        const int actions = 2 + pick(6);
        for (int i = 0; i < actions; ++i)
            commands += action() + " ";
        return commands;
    }

    // Lets go of every key and button still held.
    std::string release() {
        std::string commands;
        for (const std::string& key : held)
            commands += "keyup " + key + " ";
        held.clear();
        return commands + "mouseup 1";
    }

    int toggles = 0; // F1, N, F11, P and R presses
    int fullScreens = 0;
    int clicks = 0;

  private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

    std::string action() {
        static const char* const walkKeys[] = {"w", "a", "s", "d", "space"};
        const int roll = pick(100);
        if (roll < 35) { // a walking or jump key down or up
            const std::string key = walkKeys[pick(5)];
            const bool down = held.insert(key).second;
            if (!down)
                held.erase(key);
            return (down ? "keydown " : "keyup ") + key;
        }
        if (roll < 65) // the mouse, a nudge or a sweep
            return "mousemove_relative -- " + std::to_string(pick(401) - 200) + " " +
                   std::to_string(pick(201) - 100);
        if (roll < 75) {
            ++clicks;
            return pick(4) == 0 ? "click --repeat 3 1" : "click 1";
        }
        if (roll < 80)
            return pick(2) == 0 ? "mousedown 1" : "mouseup 1";
        if (roll < 90) { // the toggles; full screen now and then only, it is the slowest
            static const char* const toggleKeys[] = {"F1", "n", "p", "r", "F1", "n"};
            ++toggles;
            if (pick(8) == 0) {
                ++fullScreens;
                return "key F11";
            }
            return std::string("key ") + toggleKeys[pick(6)];
        }
        return "sleep 0.0" + std::to_string(1 + pick(9));
    }

    std::mt19937 random;
    std::set<std::string> held;
};

} // namespace

TEST(Monkey, PressingEverythingLeavesTheGameWellAndEscapeEndsIt) {
    const double seconds = monkeySeconds();
    const unsigned int seed = static_cast<unsigned int>(std::random_device{}());
    std::cout << "Monkey: " << seconds << " s, random numbers from " << seed << std::endl;

    PrivateDisplay display;
    ASSERT_TRUE(display.isReady()) << "no private X server (Xvfb is part of the set-up)";
    // Starts the game and finds its window. The window is looked up once the frame loop runs: on a GPU
    // the game replaces its first window with a multisampled one, and a lookup before that may name
    // the one that is gone.
    GameProcess game;
    GameWindow window;
    std::chrono::steady_clock::time_point gameStart;
    const auto startGame = [&game, &window, &gameStart]() -> std::string {
        game = GameProcess::start(VEXA_GAME_EXE, std::filesystem::current_path(), {});
        gameStart = std::chrono::steady_clock::now();
        if (game.pid <= 0)
            return "the game did not start";
        const bool looping = game.waitFor("Time left: ", 2.0 * GameProcess::kPatience);
        window = looping ? GameWindow::of(game.pid, 30) : GameWindow{};
        if (window.valid())
            return "";
        kill(game.pid, SIGKILL);
        return std::string(looping ? "no game window" : "the frame loop never started") + "; console:\n" +
               game.finish().output;
    };
    const std::string started = startGame();
    ASSERT_EQ(started, "");

    Monkey monkey(seed);
    int bursts = 0;
    int failedBursts = 0; // xdotool could not deliver them
    int menuQuits = 0;    // games the monkey ended through the pause menu's or the end screen's Quit
    long settledKiB = -1;
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const auto played = [&gameStart] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - gameStart).count();
    };
    // A click or Space on a menu's Quit ends the game as a player would: a normal end (exit code 0, no
    // problem line) after which the monkey plays on in a new game, its memory measured from its own
    // settling. "" when the game is still there or ended so; else what went wrong.
    const auto playOnAfterAQuit = [&]() -> std::string {
        if (residentKiB(game.pid) >= 0)
            return "";
        const GameRun ended = game.finish();
        const std::string tail =
            ended.output.substr(ended.output.size() - std::min<std::size_t>(ended.output.size(), 4000));
        if (ended.exitCode != 0)
            return "the game ended by itself with exit code " + std::to_string(ended.exitCode) + ":\n" + tail;
        if (!problemLines(ended.output).empty())
            return "the game quit with problem lines:\n" + problemLines(ended.output);
        ++menuQuits;
        settledKiB = -1;
        monkey.release(); // a new window has nothing held
        return startGame();
    };
    while (elapsed() < seconds) {
        // The window keeps the focus, as a player's would: losing it would pause the game.
        const bool delivered = window.type(monkey.burst());
        ++bursts;
        game.catchUp(); // reads what the game printed meanwhile, so that it never waits on a full pipe
        bool wasThere = residentKiB(game.pid) >= 0;
        // A menu's Quit closes the window a moment before the game has ended: a burst sent then finds
        // no window, which is no refusal of the X server. Such a game ends within the patience.
        for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
             !delivered && wasThere && std::chrono::steady_clock::now() < until;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            game.catchUp();
            wasThere = residentKiB(game.pid) >= 0;
        }
        const std::string quit = playOnAfterAQuit();
        ASSERT_EQ(quit, "");
        if (!delivered && wasThere)
            ++failedBursts;
        if (settledKiB < 0 && played() >= kSettleSeconds) {
            settledKiB = residentKiB(game.pid);
            ASSERT_GT(settledKiB, 0) << "the game is gone after " << elapsed() << " s:\n"
                                     << game.finish().output;
        }
    }
    window.type(monkey.release());
    const std::string lastQuit = playOnAfterAQuit();
    ASSERT_EQ(lastQuit, "");
    const long endKiB = residentKiB(game.pid);
    ASSERT_GT(endKiB, 0) << "the game is gone at the end:\n" << game.finish().output;

    window.type("key Escape");
    const GameRun run = game.finish();
    std::size_t passes = 0; // passes not paused: each rewrites the countdown
    for (auto at = run.output.find("Time left: "); at != std::string::npos;
         at = run.output.find("Time left: ", at + 1))
        ++passes;
    std::cout << "Monkey: " << bursts << " bursts, " << monkey.clicks << " clicks, " << monkey.toggles
              << " toggles (" << monkey.fullScreens << " full-screen switches), " << menuQuits
              << " games quit through a menu, " << passes << " passes played in the last; resident "
              << settledKiB / 1024 << " MiB after " << kSettleSeconds << " s, " << endKiB / 1024
              << " MiB at the end" << std::endl;

    EXPECT_EQ(run.exitCode, 0) << "Escape must end the game normally; its last output:\n"
                               << run.output.substr(run.output.size() -
                                                    std::min<std::size_t>(run.output.size(), 4000));
    EXPECT_EQ(failedBursts, 0) << "of " << bursts << " bursts, the X server refused some";
    EXPECT_EQ(problemLines(run.output), "");
    if (settledKiB > 0) {
        EXPECT_LE(static_cast<double>(endKiB), (1.0 + kAllowedGrowth) * static_cast<double>(settledKiB))
            << "resident memory grew from " << settledKiB << " KiB to " << endKiB << " KiB";
    }
}
