#pragma once

#include <INIReader.h>

#include <cstddef>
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
// no permission, a loop of symbolic links, any failure to look it up but its absence) prints
//   ERROR: Cannot read the player's settings file '<full path>'. Using '<relativePath>' instead.
std::string playerSettingsFile(const std::string& relativePath, const std::filesystem::path& playerFolder,
                               std::ostream& log);

// A settings file as loadSettings read it: the parsed text, and the file it came from as the console
// names it (the player's copy by its full path, the shipped or named file as asked for). Reports on
// its values name `path`.
struct LoadedSettings {
    INIReader reader;
    std::string path;
};

// Settings files are small: a larger file is not read (see loadSettings).
inline constexpr std::size_t kMaxSettingsFileBytes = std::size_t{1} << 20;

// Finds `relativePath` (the player's copy first, see above) with the asset search and parses it. A
// file that exists nowhere or cannot be read prints
//   ERROR: Failed to load '<path>'. Using default values instead.
// and one larger than kMaxSettingsFileBytes (never read further than that) prints
//   ERROR: Failed to load '<path>': larger than 1 MB. Using default values instead.
// and either yields a reader whose ParseError() is -1 and whose every look-up returns its default.
// <path> is the returned path. A file found at two or more levels ends the process with the asset
// search's ambiguity report.
LoadedSettings loadSettings(const std::string& relativePath, PlayerCopy playerCopy = PlayerCopy::Preferred);

// Reports a value that was read but cannot be used, on one line:
//   ERROR: Unusable value in '<path>': <name> = <value>. Using the default <defaultText> instead.
// <value> is the stored text up to its first line feed (a repeated key joins its values with line
// feeds; look-ups convert the first). The caller then uses its default.
void reportUnusableSetting(std::ostream& log, const std::string& path, const INIReader& reader,
                           const std::string& section, const std::string& name,
                           const std::string& defaultText);

// Checked look-ups for values the player may get wrong. A key that is absent gives the default
// silently; a key that is present is converted from its first line (a repeated key joins its values
// with line feeds), and text that does not convert whole, or a value outside what the caller accepts,
// is reported with reportUnusableSetting and gives the default.
//
// An integer is written like GetInteger reads one (decimal, hexadecimal after 0x, octal after a
// leading 0, with an optional sign) but with nothing after its digits: "1e20", "nan", "12px" and an
// empty value are unusable, where GetInteger would give 1, the default, 12 and the default.
long readIntegerSetting(const INIReader& reader, const std::string& path, const std::string& section,
                        const std::string& name, long defaultValue, long minimum, long maximum,
                        std::ostream& log);

// A real number is written like GetReal reads one, with nothing after it, finite, and accepted by
// `accepts` (the caller's range): "nan", "inf", "0.1x" and an empty value are unusable.
double readRealSetting(const INIReader& reader, const std::string& path, const std::string& section,
                       const std::string& name, double defaultValue, bool (*accepts)(double),
                       std::ostream& log);

// A boolean is one of GetBoolean's words in any letter case: "true", "yes", "on", "1" or "false",
// "no", "off", "0".
bool readBooleanSetting(const INIReader& reader, const std::string& path, const std::string& section,
                        const std::string& name, bool defaultValue, std::ostream& log);
