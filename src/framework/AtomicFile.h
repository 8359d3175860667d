#pragma once

#include <filesystem>
#include <string>

// Files replaced whole, so that a crash, a full disk or a power cut while writing leaves either the
// old file or the new one, never a mix or a stump. No GL, no window.

// Writes `text` to a new temporary file beside `file` (same folder, a unique name, created
// exclusively, mode 0600 or the old file's own mode), flushes it to the disk, renames it over `file`
// and flushes the folder so that the rename lasts too. Returns "" on success, else a short reason a
// player can read ("Permission denied", "No space left on device"); then `file` is as it was and no
// temporary file is left behind.
std::string replaceFileAtomically(const std::filesystem::path& file, const std::string& text);

// What replaceFileAtomicallyStep reports: the step that failed (None on success), the temporary
// file's name once there was one, and the errno of the failure.
struct AtomicFileFailure {
    enum Step { None, Create, Write, Flush, Replace };
    Step step = None;
    std::string temporary;
    int error = 0;
};

// replaceFileAtomically for callers that name the failing step in their own words.
AtomicFileFailure replaceFileAtomicallyStep(const std::filesystem::path& file, const std::string& text);

// Creates `folder` and any missing folders above it, each one created private to the player (mode
// 0700) as the XDG rules ask; folders already there are left as they are. Returns "" when `folder` is
// a folder afterwards, else a short reason naming the part that failed.
std::string createPrivateFolder(const std::filesystem::path& folder);
