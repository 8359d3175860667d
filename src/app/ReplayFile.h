#pragma once

#include "game/Replay.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

// Replay files on the disk: the player's last run ($XDG_DATA_HOME/vexa/last.replay) and best run
// (best.replay, beside the best time), and any file a player names. A file is only ever read whole
// through a size limit (ReplayCodec::kMaxBytes) and written whole through a temporary file and a
// rename (replaceFileAtomically), so a crash while saving leaves the old file as it was. No GL, no
// window.
class ReplayFile {
  public:
    // The player's files; empty when the player has no data folder (no HOME).
    static std::filesystem::path last();
    static std::filesystem::path best();

    // The file a `--replay` argument names: "best" and "last" are the player's own files, anything
    // else a path as given (relative to the working folder: "./best" is a file called best there).
    static std::filesystem::path named(const std::string& argument);

    // The replay in `file`. Nothing, after one line on `console` naming the file and what is wrong
    // with it ("ERROR: Cannot play the replay '/x/y.replay': it is cut short."), when it cannot be
    // read or is not a replay this game can play.
    static std::optional<Replay> load(const std::filesystem::path& file, std::ostream& console);
    // Quietly: "" and `replay` filled, or what is wrong.
    static std::string read(const std::filesystem::path& file, Replay& replay);

    // Writes `replay` to `file` (creating the player's folder when it is missing). False, after one line
    // on `console` saying why, when it could not be saved; the old file then stays as it was.
    static bool save(const Replay& replay, const std::filesystem::path& file, std::ostream& console);
};
