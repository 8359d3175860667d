#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Settings text taken apart the way inih's reader takes it apart, for the settings reader
// (Settings.h) and the settings editor (SettingsEditor.h) alike, so that both see the same lines and
// the same inline comments. Pure text: no files.

// inih reads with a 200-byte buffer: a line holds at most this many bytes, the rest of a longer
// physical line is read as further lines.
inline constexpr std::size_t kIniMaxLineChars = 199;

// What ended a line.
enum class IniLineEnd {
    LineFeed,  // a '\n', which is not part of the line's text
    Limit,     // the kIniMaxLineChars limit, with more text after it
    EndOfText, // the end of the text (a last line without a line feed)
};

// One line as the reader delivers it. A CRLF file's line keeps its '\r' in `text`.
struct IniLine {
    std::string text;
    IniLineEnd end = IniLineEnd::EndOfText;
};

// `text` in lines of at most kIniMaxLineChars bytes, each ending at a line feed. Joining each line's
// text with a '\n' after those that LineFeed ended gives `text` back. Empty text has no lines.
std::vector<IniLine> splitIniLines(const std::string& text);

// White space as inih sees it (isspace in the "C" locale).
bool isIniSpace(char c);

// The position of the first byte at or after `from` that is not white space; s.size() when none is.
std::size_t skipIniSpace(const std::string& s, std::size_t from);

// The position of the first of `chars` (none when null), or of an inline comment (a ';' right after
// white space), from `from` on; s.size() when there is neither. White space before `from` does not
// count.
std::size_t findIniCharsOrComment(const std::string& s, std::size_t from, const char* chars);
