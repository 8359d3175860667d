/*
 * Maps replay names to files and moves replays between disk and memory. best and last live in the
 * player's data folder. read bounds the file's size and decodes it, while load and save print an
 * error line on the console when they fail. An empty path stands for a player without a data
 * folder, and read and save both turn it into the same reason.
 */
#include "app/ReplayFile.h"

#include "framework/AtomicFile.h"
#include "framework/BoundedFile.h"
#include "framework/UserFolders.h"
#include "game/ReplayCodec.h"

#include <ostream>

namespace {

// Returns an empty path when the program has no data folder, instead of a bare name that would
// resolve against the current folder.
std::filesystem::path playerFile(const char* name) {
    const std::filesystem::path folder = UserFolders::forProgram("vexa").data;
    return folder.empty() ? folder : folder / name;
}

} // namespace

std::filesystem::path ReplayFile::last() {
    return playerFile("last.replay");
}

std::filesystem::path ReplayFile::best() {
    return playerFile("best.replay");
}

// Only the exact words "best" and "last" are shortcuts; any other argument, "Best" included, is
// used as a path as given.
std::filesystem::path ReplayFile::named(const std::string& argument) {
    if (argument == "best")
        return best();
    if (argument == "last")
        return last();
    return argument;
}

std::string ReplayFile::read(const std::filesystem::path& file, Replay& replay) {
    if (file.empty())
        return "there is no folder for the player's data (HOME is not set)";
    std::string bytes;
    switch (BoundedFile::read(file, ReplayCodec::kMaxBytes, bytes)) {
    // Unreadable alone cannot tell a missing file from one that cannot be read, so existence is
    // checked separately; an error in that check reads as no such file.
    case BoundedFile::Result::Unreadable: {
        std::error_code error;
        return std::filesystem::exists(file, error) ? "it cannot be read" : "there is no such file";
    }
    case BoundedFile::Result::TooLarge:
        return "it is larger than " + BoundedFile::sizeText(ReplayCodec::kMaxBytes);
    case BoundedFile::Result::Read:
        break;
    }
    // A file within the bound goes to the codec, and its reason (empty on success, as load reads
    // it) is returned as it is.
    return ReplayCodec::decode(bytes, replay);
}

std::optional<Replay> ReplayFile::load(const std::filesystem::path& file, std::ostream& console) {
    Replay replay;
    const std::string problem = read(file, replay);
    if (problem.empty())
        return replay;
    console << "ERROR: Cannot play the replay '" << file.string() << "': " << problem << '.' << std::endl;
    return std::nullopt;
}

// The parent folder is created first, and the file is written only if that worked; the first
// problem found is the one reported.
bool ReplayFile::save(const Replay& replay, const std::filesystem::path& file, std::ostream& console) {
    std::string problem;
    if (file.empty())
        problem = "there is no folder for the player's data (HOME is not set)";
    else
        problem = createPrivateFolder(file.parent_path());
    if (problem.empty())
        problem = replaceFileAtomically(file, ReplayCodec::encode(replay));
    if (problem.empty())
        return true;
    console << "ERROR: Cannot save the replay '" << file.string() << "': " << problem << '.' << std::endl;
    return false;
}
