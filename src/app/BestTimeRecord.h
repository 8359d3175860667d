#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

// The player's best winning time, kept across runs in one small file of the player's data folder
// ($XDG_DATA_HOME/vexa/best_time, or ~/.local/share/vexa/best_time).
//
// The file is this game's own two lines, "VEXA best time" and the time in whole milliseconds. A file
// that says anything else (broken, cut short, another program's) gets one line on the console and
// counts as no record; it is left as it is until a new best replaces it. A new best never overwrites
// the record in place: it is written to a temporary file beside it, flushed to the disk and renamed
// over the old one, so a crash or a full disk while writing leaves the old record whole. The folder is
// created (mode 0700) when it is missing; nothing is written but on a new best.
//
// A plain value naming the file; every call reads the file afresh. No GL, no window.
class BestTimeRecord {
  public:
    // The record kept in `file`; an empty path means the player has no data folder (no HOME).
    explicit BestTimeRecord(std::filesystem::path file);

    // The record in the player's data folder (see UserFolders).
    static BestTimeRecord forPlayer();

    const std::filesystem::path& file() const { return file_; }

    // The best time stored now, in milliseconds. Nothing when there is no record; also nothing, after
    // one line on `console`, when the file cannot be read or is not a record.
    std::optional<long long> best(std::ostream& console) const;

    // A run was won `seconds` after its start. Prints
    //   Time: MM:SS
    // and, when that beats the record or there is none, saves it and prints "NEW BEST TIME!"; then
    //   Best time: MM:SS
    // (the record after this win). A save that fails prints one "ERROR: " line saying why and keeps
    // the old record. Returns true when a new best was saved.
    bool recordWin(double seconds, std::ostream& console) const;

    // "MM:SS" of the whole seconds in `milliseconds` (02:13 for 133999).
    static std::string clockText(long long milliseconds);

    // The file's text for a record of `milliseconds`, and back; nothing for text that is not a record.
    static std::string fileText(long long milliseconds);
    static std::optional<long long> parse(const std::string& text);

  private:
    // Writes `text` through a temporary file and a rename; "" on success, else the reason.
    std::string replaceAtomically(const std::string& text) const;

    std::filesystem::path file_;
};
