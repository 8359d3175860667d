// The player's best time: what a win prints, what the record file holds, and that the old record
// survives every way a save can fail.

#include "app/BestTimeRecord.h"

#include "../support/FileContents.h"
#include "../support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sstream>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs `body` in a child process and returns what it printed on its console; limits and identities the
// body takes on stay in the child.
std::string consoleOfChild(const std::function<void(std::ostream&)>& body) {
    // If the pipe cannot be made, the returned "no pipe" matches no expected line, so the caller's
    // search fails and shows it.
    int fds[2];
    if (pipe(fds) != 0)
        return "no pipe";
    const pid_t pid = fork();
    // Only the child runs the body, so setrlimit, an ignored signal or a changed user id never
    // reach the test process. _exit ends the child without running exit handlers or returning into
    // the test framework.
    if (pid == 0) {
        close(fds[0]);
        std::ostringstream console;
        body(console);
        const std::string text = console.str();
        const ssize_t ignored = write(fds[1], text.data(), text.size());
        (void)ignored;
        _exit(0);
    }
    // The parent must close its write end, or read would never see end-of-file and the loop below
    // would block after the child exits.
    close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof(buffer))) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    // This reaps the child, but its exit status is not checked. A child that stops with 3 in
    // becomeAPlayerWithoutRoot shows only as missing console lines.
    waitpid(pid, &status, 0);
    return text;
}

// Root may write anywhere: a player who may not is the unprivileged user "nobody".
void becomeAPlayerWithoutRoot() {
    // Nothing happens unless the effective user is root. The group is set before the user because
    // a process that has given up root can no longer change its group.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
        _exit(3);
}

// Files in `folder` other than the record: temporary files a failed save must not leave behind.
std::vector<std::string> leftovers(const fs::path& folder, const fs::path& record) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error_code overload, a folder that cannot be opened gives an empty list instead of
    // throwing.
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path() != record)
            names.push_back(entry.path().filename().string());
    return names;
}

// Used both as the bytes before a save and as the bytes expected after it, showing that a failed
// save left the old record untouched.
const std::string kOneMinute = BestTimeRecord::fileText(60000);

} // namespace

TEST(BestTimeRecord, TheFileTextAndTheClock) {
    // The record is a header line, then the milliseconds, then a newline. parse accepts 0 up to
    // 999999999 digits, with or without a final newline. It rejects signs, spaces, exponents,
    // CRLF, a lowercase header, NUL bytes, extra lines, trailing text and 1000000000 or more.
    EXPECT_EQ(BestTimeRecord::fileText(133250), "VEXA best time\n133250\n");
    struct Case {
        std::string text;
        std::optional<long long> milliseconds;
    };
    const std::vector<Case> cases = {
        {"VEXA best time\n133250\n", 133250},
        {"VEXA best time\n133250", 133250},
        {"VEXA best time\n0\n", 0},
        {"VEXA best time\n999999999\n", 999999999},
        {"", std::nullopt},
        {"VEXA best time\n", std::nullopt},
        {"VEXA best time\n\n", std::nullopt},
        {"VEXA best time\n-5\n", std::nullopt},
        {"VEXA best time\n+5\n", std::nullopt},
        {"VEXA best time\n 5\n", std::nullopt},
        {"VEXA best time\n1e5\n", std::nullopt},
        {"VEXA best time\n5\n\n", std::nullopt},
        {"VEXA best time\n5\nmore\n", std::nullopt},
        {"VEXA best time\r\n5\r\n", std::nullopt},
        {"VEXA best time\n1000000000\n", std::nullopt},
        {"VEXA best time\n99999999999999999999999\n", std::nullopt},
        {"vexa best time\n5\n", std::nullopt},
        {"[window]\nwidth = 320\n", std::nullopt},
        {std::string("VEXA best time\n5\0\n", 18), std::nullopt},
        {"VEXA best time\n5\n" + std::string(100, ' '), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BestTimeRecord::parse(c.text), c.milliseconds);
    }
    // clockText truncates to whole seconds (133999 ms is 02:13, not 02:14), and the minutes do not
    // wrap at 60.
    EXPECT_EQ(BestTimeRecord::clockText(0), "00:00");
    EXPECT_EQ(BestTimeRecord::clockText(133999), "02:13");
    EXPECT_EQ(BestTimeRecord::clockText(3600000), "60:00");
}

TEST(BestTimeRecord, OnlyABetterTimeReplacesTheRecord) {
    TempDir dir;
    // One record serves every win, so each case depends on the stored value the previous case
    // left. The vexa folder does not exist yet, so the first win must create it.
    const BestTimeRecord record(dir.path() / "vexa" / "best_time");
    struct Win {
        double seconds;
        bool newBest;
        std::string console;
        long long stored;
    };
    // Seconds become milliseconds by rounding: 59.9996 stores 60000, and 133.25 stores 133250.
    const std::vector<Win> wins = {
        {133.25, true, "Time: 02:13\nNEW BEST TIME!\nBest time: 02:13\n", 133250},
        {140.0, false, "Time: 02:20\nBest time: 02:13\n", 133250},
        // The same time is no record.
        {133.25, false, "Time: 02:13\nBest time: 02:13\n", 133250},
        // Better by a fraction of a second: a new best, although the clock shows the same.
        {133.0, true, "Time: 02:13\nNEW BEST TIME!\nBest time: 02:13\n", 133000},
        {59.9996, true, "Time: 01:00\nNEW BEST TIME!\nBest time: 01:00\n", 60000},
    };
    for (const Win& win : wins) {
        SCOPED_TRACE(win.seconds);
        std::ostringstream console;
        EXPECT_EQ(record.recordWin(win.seconds, console), win.newBest);
        EXPECT_EQ(console.str(), win.console);
        EXPECT_EQ(readTextFile(record.file()), BestTimeRecord::fileText(win.stored));
        // After each save, the record must be the only file in its folder.
        EXPECT_TRUE(leftovers(record.file().parent_path(), record.file()).empty());
    }
    std::ostringstream quiet;
    // Reading the stored 60000 back prints nothing.
    EXPECT_EQ(record.best(quiet), 60000);
    EXPECT_EQ(quiet.str(), "");
}

TEST(BestTimeRecord, TheOldRecordSurvivesEverySaveThatFails) {
    struct Case {
        const char* what;
        std::string before; // the record file's bytes before the win; "" for no file
        std::function<void(const fs::path&)> prepare; // given the record's folder, before the child runs
        std::function<void()> inChild;                // limits the child takes on before the win
        double seconds;
        std::vector<std::string> lines; // console lines in order ("@" is the record's path)
        std::string after;              // the record file's bytes afterwards
    };
    const std::vector<Case> cases = {
        {"no folder yet: it is made",
         "",
         [](const fs::path& folder) { fs::remove_all(folder); },
         [] {},
         75.5,
         {"Time: 01:15", "NEW BEST TIME!", "Best time: 01:15"},
         BestTimeRecord::fileText(75500)},
        {"read-only folder",
         kOneMinute,
         [](const fs::path& folder) {
             // The player may reach the folder and read the record, but not write there.
             for (const fs::path& above : {folder.parent_path().parent_path(), folder.parent_path()})
                 fs::permissions(above, fs::perms::others_exec, fs::perm_options::add);
             // Without write permission on the folder, and with the file read-only, a player who
             // is not root cannot create or replace anything there. The parent folders only get
             // search permission for others.
             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
             fs::permissions(folder / "best_time", fs::perms::owner_read | fs::perms::others_read);
         },
         becomeAPlayerWithoutRoot,
         30.0,
         {"Time: 00:30",
          "ERROR: Cannot save the best time: cannot create a file in @folder: Permission denied. "
          "The old record stays.",
          "Best time: 00:30"},
         kOneMinute},
        {"garbage in the file: no record, replaced by the next win",
         "\x7f"
         "ELF\x02\x01\x01 not a record",
         [](const fs::path&) {},
         [] {},
         250.0,
         {"Time: 04:10",
          "ERROR: '@' is not a best time record of this game. It counts as no record until a new "
          "best replaces it.",
          "NEW BEST TIME!", "Best time: 04:10"},
         BestTimeRecord::fileText(250000)},
        {"the disk fills up half-way through the new record",
         kOneMinute,
         [](const fs::path&) {},
         [] {
             // Writes past the 10th byte of any file fail, as on a full disk.
             std::signal(SIGXFSZ, SIG_IGN);
             // Writes past 10 bytes now fail. Because SIGXFSZ is ignored, the write fails with
             // "File too large" instead of the signal ending the child. The 21-byte record cannot
             // fit.
             const rlimit limit{10, 10};
             setrlimit(RLIMIT_FSIZE, &limit);
         },
         30.0,
         {"Time: 00:30", "ERROR: Cannot save the best time: cannot write @.",
          "File too large. The old record stays.", "Best time: 00:30"},
         kOneMinute},
        {"a folder in the record's place",
         "",
         [](const fs::path& folder) { fs::create_directories(folder / "best_time" / "inside"); },
         [] {},
         30.0,
         {"Time: 00:30", "ERROR: Cannot read the best time record '@'. It counts as no record.",
          "ERROR: Cannot save the best time: cannot replace @: Is a directory.", "Best time: 00:30"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts in its own temporary folder, so no case sees another's files or
        // permissions.
        TempDir dir;
        const fs::path folder = dir.path() / "data" / "vexa";
        const BestTimeRecord record(folder / "best_time");
        fs::create_directories(folder);
        if (!c.before.empty())
            dir.write("data/vexa/best_time", c.before);
        // prepare runs in the parent before the fork, so changes to files and permissions are made
        // as the test's own user.
        c.prepare(folder);

        const std::string console = consoleOfChild([&](std::ostream& out) {
            c.inChild();
            record.recordWin(c.seconds, out);
        });
        // Each line is searched from the end of the previous match, so lines must appear in order,
        // but any text may come between them. Splitting "cannot write @." from "File too large..."
        // lets the message carry any name between the two parts.
        std::size_t from = 0;
        for (std::string line : c.lines) {
            // "@folder" must be replaced first, since the single-'@' loop would otherwise turn it
            // into the record path followed by "folder".
            for (std::size_t at; (at = line.find("@folder")) != std::string::npos;)
                line.replace(at, 7, folder.string());
            for (std::size_t at; (at = line.find('@')) != std::string::npos;)
                line.replace(at, 1, record.file().string());
            const std::size_t at = console.find(line, from);
            ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line << "\n--- console:\n"
                                             << console;
            from = at + line.size();
        }
        // A missing record, or a folder in its place, must match an expected "" for "no file".
        if (fs::is_regular_file(record.file()))
            EXPECT_EQ(readTextFile(record.file()), c.after);
        else
            EXPECT_EQ(c.after, "");
        const std::vector<std::string> left = leftovers(folder, record.file());
        // The streamed message is only evaluated when the check fails, so front() is called only
        // on a non-empty list.
        EXPECT_TRUE(left.empty()) << left.front();
        // Gives the owner full access again, since the read-only case leaves the folder without
        // write permission.
        fs::permissions(folder, fs::perms::owner_all);
    }
}

TEST(BestTimeRecord, ReadingAForeignFileLeavesItAlone) {
    TempDir dir;
    const fs::path file = dir.write("vexa/best_time", "[window]\nwidth = 320\n");
    const BestTimeRecord record(file);
    // Reading twice gives the same message both times, and the final check shows that neither read
    // rewrote the foreign file.
    for (int read = 0; read < 2; ++read) {
        std::ostringstream console;
        EXPECT_EQ(record.best(console), std::nullopt);
        EXPECT_EQ(console.str(),
                  "ERROR: '" + file.string() +
                      "' is not a best time record of this game. It counts as no record until a new "
                      "best replaces it.\n");
    }
    EXPECT_EQ(readTextFile(file), "[window]\nwidth = 320\n");
}

TEST(BestTimeRecord, WithoutADataFolderTheTimeIsStillSaid) {
    std::ostringstream console;
    // An empty path means there is no data folder. The time is still printed, the error names HOME
    // and no win counts as a new best.
    EXPECT_FALSE(BestTimeRecord(fs::path()).recordWin(42.0, console));
    EXPECT_EQ(console.str(),
              "Time: 00:42\nERROR: The best time is not kept: there is no folder for the player's "
              "data (HOME is not set).\n");
}

TEST(BestTimeRecord, ThePlayersRecordIsInTheXdgDataFolder) {
    // The test programs run as a fresh player (tests/support/FreshPlayer.cpp).
    ASSERT_NE(std::getenv("XDG_DATA_HOME"), nullptr);
    // The ASSERT above stops the test before a null getenv result could be turned into a path.
    EXPECT_EQ(BestTimeRecord::forPlayer().file(),
              fs::path(std::getenv("XDG_DATA_HOME")) / "vexa" / "best_time");
}
