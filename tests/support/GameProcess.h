#pragma once

// Runs the real game executable as a child process, the way a player's shell would: its own working
// directory, standard input empty, standard output and error captured together. Every wait has a time
// limit, so a game that hangs fails its test in seconds instead of holding it until ctest gives up.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

struct GameRun {
    int exitCode = -1; // -1 when the process did not exit normally or had to be killed
    std::string output;
};

struct GameProcess {
    // Seconds a test waits for the game by default; a software renderer under Xvfb can be slow to start.
    static constexpr double kPatience = 30.0;

    pid_t pid = -1;
    int outputFd = -1;
    std::string output;         // everything read from the child so far
    std::size_t searchFrom = 0; // waitFor looks only after what earlier waits found

    // Variables set for the child only, as (name, value).
    using Environment = std::vector<std::pair<std::string, std::string>>;

    // Starts `exe` in `workingDirectory`. Environment changes apply to the child only.
    static GameProcess start(const std::filesystem::path& exe, const std::filesystem::path& workingDirectory,
                             const std::vector<std::string>& args, bool withDisplay = true,
                             const Environment& environment = {}) {
        int fds[2];
        GameProcess process;
        if (pipe(fds) != 0)
            return process;
        process.pid = fork();
        if (process.pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            dup2(fds[1], STDERR_FILENO);
            close(fds[0]);
            close(fds[1]);
            const int devNull = open("/dev/null", O_RDONLY);
            dup2(devNull, STDIN_FILENO);
            if (!withDisplay)
                unsetenv("DISPLAY");
            for (const auto& [name, value] : environment)
                setenv(name.c_str(), value.c_str(), 1);
            if (chdir(workingDirectory.c_str()) != 0)
                _exit(127);
            std::vector<char*> argv;
            std::string program = exe.string();
            argv.push_back(program.data());
            std::vector<std::string> copies = args;
            for (std::string& a : copies)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(fds[1]);
        process.outputFd = fds[0];
        return process;
    }

    // Reads the console until `text` has appeared after what earlier waits found. False when `seconds`
    // passed first or the game closed its output.
    bool waitFor(const std::string& text, double seconds = kPatience) {
        const auto deadline = deadlineIn(seconds);
        while (true) {
            const std::size_t at = output.find(text, searchFrom);
            if (at != std::string::npos) {
                searchFrom = at + text.size();
                return true;
            }
            if (readSome(deadline) != ReadResult::Data)
                return false;
        }
    }

    // Reads what the child has printed by now without waiting for more; later waits look only after
    // it. Before counting passes from now on (each rewrites the countdown line), so that lines
    // printed while the test did something else do not count.
    void catchUp() {
        pollfd readable{outputFd, POLLIN, 0};
        char buffer[4096];
        while (outputFd >= 0 && poll(&readable, 1, 0) > 0) {
            const ssize_t n = read(outputFd, buffer, sizeof(buffer));
            if (n <= 0)
                break;
            output.append(buffer, static_cast<std::size_t>(n));
        }
        searchFrom = output.size();
    }

    // Reads everything the child prints until it exits. A child still running after `seconds` is
    // killed: its run then has exit code -1 and its output ends with a line that says so.
    GameRun finish(double seconds = kPatience) {
        if (pid <= 0)
            return GameRun{}; // never started
        const auto deadline = deadlineIn(seconds);
        ReadResult result = ReadResult::Data;
        while (result == ReadResult::Data)
            result = readSome(deadline);
        close(outputFd);
        outputFd = -1;

        int status = 0;
        bool exited = waitpid(pid, &status, WNOHANG) == pid;
        while (!exited && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            exited = waitpid(pid, &status, WNOHANG) == pid;
        }
        GameRun run;
        if (!exited) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            output += "\n[the game was still running after " + std::to_string(static_cast<int>(seconds)) +
                      " s and was killed]\n";
        } else if (WIFEXITED(status)) {
            run.exitCode = WEXITSTATUS(status);
        }
        run.output = output;
        return run;
    }

  private:
    enum class ReadResult { Data, Ended, TimedOut };

    static std::chrono::steady_clock::time_point deadlineIn(double seconds) {
        return std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(seconds));
    }

    // Appends what the child printed next, waiting for it until `deadline`.
    ReadResult readSome(std::chrono::steady_clock::time_point deadline) {
        while (true) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return ReadResult::TimedOut;
            pollfd readable{outputFd, POLLIN, 0};
            const int ready = poll(&readable, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno != EINTR)
                return ReadResult::Ended;
            if (ready <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = read(outputFd, buffer, sizeof(buffer));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return ReadResult::Ended;
            output.append(buffer, static_cast<std::size_t>(n));
            return ReadResult::Data;
        }
    }
};

inline GameRun runGame(const std::filesystem::path& exe, const std::filesystem::path& workingDirectory,
                       const std::vector<std::string>& args, bool withDisplay = true,
                       const GameProcess::Environment& environment = {}) {
    return GameProcess::start(exe, workingDirectory, args, withDisplay, environment).finish();
}
