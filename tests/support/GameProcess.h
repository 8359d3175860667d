#pragma once

// Runs the real game executable as a child process, the way a player's shell would: its own working
// directory, standard input empty, standard output and error captured together.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

struct GameRun {
    int exitCode = -1; // -1 when the process did not exit normally
    std::string output;
};

struct GameProcess {
    pid_t pid = -1;
    int outputFd = -1;

    // Starts `exe` in `workingDirectory`. Environment changes apply to the child only.
    static GameProcess start(const std::filesystem::path& exe, const std::filesystem::path& workingDirectory,
                             const std::vector<std::string>& args, bool withDisplay = true) {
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

    // Reads everything the child prints until it exits.
    GameRun finish() {
        GameRun run;
        char buffer[4096];
        ssize_t n;
        while ((n = read(outputFd, buffer, sizeof(buffer))) > 0)
            run.output.append(buffer, static_cast<std::size_t>(n));
        close(outputFd);
        int status = 0;
        waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }
};

inline GameRun runGame(const std::filesystem::path& exe, const std::filesystem::path& workingDirectory,
                       const std::vector<std::string>& args, bool withDisplay = true) {
    return GameProcess::start(exe, workingDirectory, args, withDisplay).finish();
}
