#pragma once

#include <INIReader.h>

#include <filesystem>
#include <ostream>
#include <string>

// Settings files: INI text parsed by the distribution's inih `INIReader`, located by the upward asset
// search so that the working directory plays no part.
//
// The dialect (what the settings files rely on): lines of at most 199 characters (a longer physical
// line is cut and its rest read as further lines); a UTF-8 byte-order mark skipped on the first line;
// ';' or '#' comment lines; an inline comment is a ';' right after white space; `name = value` or
// `name: value`, the value's leading white space skipped BEFORE the comment search (so `name = ;x`
// is ";x"); an indented line after an entry continues that entry's value, its inline comment cut;
// repeated entries and continuations joined by line feeds; section and entry names folded to lower
// case and cut to 49 characters; error lines skipped, the first one's number kept.
//
// The packaged inih (r55) differs in two points: it looks for the inline comment before skipping
// the value's leading white space, and it keeps inline comments in continuation lines. The text is
// normalised line by line before inih sees it, so the rules above hold with any inih release.

// Parses settings text (a whole file's bytes).
INIReader parseSettingsText(const std::string& text);

// The player's own settings: a shipped file "assets/settings/<name>" is replaced, file by file, by
// "<folder>/<name>" when the player has one there. The program names the folder once at start-up;
// until then (and with an empty folder) only the shipped files are read. Nothing is ever written there.
void setPlayerSettingsFolder(const std::filesystem::path& folder);

// Whether loadSettings may take the player's copy. A file the player named on the command line is
// read as named: it wins over the player's folder and the shipped file alike.
enum class PlayerCopy { Preferred, Ignored };

// The file to read for `relativePath`: with an absolute `playerFolder`, "<playerFolder>/<name>" for
// "assets/settings/<name>" (a plain file name) when that is a readable file, with one line on `log`
//   Using the player's settings file '<full path>'
// and otherwise `relativePath` itself. A player's file that is there but cannot be read (a folder,
// no permission) prints
//   ERROR: Cannot read the player's settings file '<full path>'. Using '<relativePath>' instead.
std::string playerSettingsFile(const std::string& relativePath, const std::filesystem::path& playerFolder,
                               std::ostream& log);

// Finds `relativePath` (the player's copy first, see above) with the asset search and parses it. A
// file that exists nowhere or cannot be read prints
//   ERROR: Failed to load '<relativePath>'. Using default values instead.
// and yields a reader whose ParseError() is -1 and whose every look-up returns its default. A file
// found at two or more levels ends the process with the asset search's ambiguity report.
INIReader loadSettings(const std::string& relativePath, PlayerCopy playerCopy = PlayerCopy::Preferred);

// Reports a value that was read but cannot be used, on one line:
//   ERROR: Unusable value in '<path>': <name> = <value>. Using the default <defaultText> instead.
// <value> is the stored text up to its first line feed (a repeated key joins its values with line
// feeds; look-ups convert the first). The caller then uses its default.
void reportUnusableSetting(std::ostream& log, const std::string& path, const INIReader& reader,
                           const std::string& section, const std::string& name,
                           const std::string& defaultText);
