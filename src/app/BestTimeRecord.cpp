/*
 * Keeps the best time as a header line and a millisecond line. best reads up to one byte past the
 * longest record and hands it to parse. recordWin checks that a file path exists and calls best.
 * Only when the new time is strictly lower does it write fileText through replaceAtomically.
 * replaceAtomically first creates the folder, then turns the atomic-write step that failed into a
 * message.
 */
#include "app/BestTimeRecord.h"

#include "framework/AtomicFile.h"
#include "framework/UserFolders.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>

namespace {

// A constant, not a std::string: fileText may be called while other files' statics are made.
constexpr char kHeader[] = "VEXA best time";
// The length without the terminating null, so parse compares exactly the header plus its line
// feed.
constexpr std::size_t kHeaderLength = sizeof(kHeader) - 1;
// A record never has more than its two short lines; a longer file is not one.
constexpr std::size_t kLongestRecord = 64;
// Times beyond this (about eleven days) are not a real run's.
constexpr long long kLongestTime = 999999999;

} // namespace

BestTimeRecord::BestTimeRecord(std::filesystem::path file) : file_(std::move(file)) {}

BestTimeRecord BestTimeRecord::forPlayer() {
    const std::filesystem::path folder = UserFolders::forProgram("vexa").data;
    // An empty folder stays an empty path rather than becoming a relative "best_time", so
    // recordWin can tell there is no data folder.
    return BestTimeRecord(folder.empty() ? folder : folder / "best_time");
}

std::string BestTimeRecord::clockText(long long milliseconds) {
    const long long wholeSeconds = milliseconds / 1000;
    std::ostringstream text;
    // setw is a minimum width and resets after each field. 3725000 ms gives 3725 s, which prints
    // as "62:05", since minutes are not capped.
    text << std::setfill('0') << std::setw(2) << wholeSeconds / 60 << ':' << std::setw(2)
         << wholeSeconds % 60;
    return text.str();
}

std::string BestTimeRecord::fileText(long long milliseconds) {
    return std::string(kHeader) + "\n" + std::to_string(milliseconds) + "\n";
}

std::optional<long long> BestTimeRecord::parse(const std::string& text) {
    if (text.size() > kLongestRecord || text.compare(0, kHeaderLength + 1, std::string(kHeader) + "\n") != 0)
        return std::nullopt;
    std::string digits = text.substr(kHeaderLength + 1);
    // Only one trailing line feed is dropped, so "12\n\n" fails the digit check.
    if (!digits.empty() && digits.back() == '\n')
        digits.pop_back();
    // Nine digits at most means stoll cannot go out of range or throw here.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const long long milliseconds = std::stoll(digits);
    if (milliseconds > kLongestTime)
        return std::nullopt;
    return milliseconds;
}

std::optional<long long> BestTimeRecord::best(std::ostream& console) const {
    std::error_code error;
    // With symlink_status, a dangling link still counts as present. It then fails to open and is
    // reported, instead of passing silently as no record.
    if (file_.empty() || !std::filesystem::exists(std::filesystem::symlink_status(file_, error)))
        return std::nullopt;
    std::ifstream in(file_, std::ios::binary);
    // One byte more than a record may hold, so an overlong file reaches parse longer than
    // kLongestRecord and is refused.
    std::string text(kLongestRecord + 1, '\0');
    if (in.is_open())
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A short read sets only eof and fail, so only a failed open or a read error counts as
    // unreadable.
    if (!in.is_open() || in.bad()) {
        console << "ERROR: Cannot read the best time record '" << file_.string()
                << "'. It counts as no record." << std::endl;
        return std::nullopt;
    }
    // Drops the unread zero fill.
    text.resize(static_cast<std::size_t>(in.gcount()));
    const std::optional<long long> milliseconds = parse(text);
    if (!milliseconds)
        console << "ERROR: '" << file_.string()
                << "' is not a best time record of this game. It counts as no record until a new best "
                   "replaces it."
                << std::endl;
    return milliseconds;
}

std::string BestTimeRecord::replaceAtomically(const std::string& text) const {
    const std::string folderProblem = createPrivateFolder(file_.parent_path());
    if (!folderProblem.empty())
        return folderProblem;
    const AtomicFileFailure failure = replaceFileAtomicallyStep(file_, text);
    const std::string reason = std::strerror(failure.error);
    switch (failure.step) {
    case AtomicFileFailure::None:
        return "";
    case AtomicFileFailure::Create:
        return "cannot create a file in " + file_.parent_path().string() + ": " + reason;
    case AtomicFileFailure::Write:
        return "cannot write " + failure.temporary + ": " + reason;
    case AtomicFileFailure::Flush:
        return "cannot flush " + failure.temporary + " to the disk: " + reason;
    case AtomicFileFailure::Replace:
        // Falls through to the final return.
        break;
    }
    return "cannot replace " + file_.string() + ": " + reason;
}

bool BestTimeRecord::recordWin(double seconds, std::ostream& console) const {
    const long long milliseconds =
        std::isfinite(seconds) && seconds > 0.0 ? std::min(std::llround(seconds * 1000.0), kLongestTime) : 0;
    console << "Time: " << clockText(milliseconds) << std::endl;
    if (file_.empty()) {
        console << "ERROR: The best time is not kept: there is no folder for the player's data (HOME is not "
                   "set)."
                << std::endl;
        return false;
    }
    // An unreadable or foreign file yields nothing here, so this win replaces it.
    const std::optional<long long> old = best(console);
    // A tie keeps the old record.
    if (old && *old <= milliseconds) {
        console << "Best time: " << clockText(*old) << std::endl;
        return false;
    }
    const std::string problem = replaceAtomically(fileText(milliseconds));
    if (!problem.empty()) {
        console << "ERROR: Cannot save the best time: " << problem << (old ? ". The old record stays." : ".")
                << std::endl;
        console << "Best time: " << clockText(milliseconds) << std::endl;
        return false;
    }
    console << "NEW BEST TIME!" << std::endl;
    console << "Best time: " << clockText(milliseconds) << std::endl;
    return true;
}
