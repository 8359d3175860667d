#include "framework/SettingsEditor.h"

#include "framework/IniLines.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

namespace {

const std::string kByteOrderMark = "\xEF\xBB\xBF";

std::string lowerCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::size_t rtrimEnd(const std::string& s, std::size_t from, std::size_t end) {
    while (end > from && isIniSpace(s[end - 1]))
        --end;
    return end;
}

// One line as the reader sees it (see IniLines.h) and what ends it in the edited text: "\n" as read,
// the text's own line ending after an added line, "" where the line limit or the end of the text did.
struct Piece {
    std::string text;
    std::string ending;
};

std::vector<Piece> splitPieces(const std::string& text) {
    std::vector<Piece> pieces;
    for (IniLine& line : splitIniLines(text))
        pieces.push_back({std::move(line.text), line.end == IniLineEnd::LineFeed ? "\n" : ""});
    return pieces;
}

// Blank and comment lines are Other; an Error is any other line the reader skips.
enum class Kind { Other, Error, Header, Entry, Continuation };

// What the reader makes of one piece, and for an entry where its name and value lie.
struct LineInfo {
    Kind kind = Kind::Other;
    std::string name;           // a header's section or an entry's key, folded to lower case
    std::size_t valueStart = 0; // an entry's value, [valueStart, valueEnd)
    std::size_t valueEnd = 0;
};

LineInfo classify(const std::string& line, bool first, bool& entryRemembered) {
    LineInfo info;
    std::size_t lineStart = 0;
    if (first && line.compare(0, 3, kByteOrderMark) == 0)
        lineStart = 3;
    const std::size_t start = skipIniSpace(line, lineStart);
    if (start >= line.size() || line[start] == ';' || line[start] == '#')
        return info;
    if (entryRemembered && start > 0) {
        info.kind = Kind::Continuation;
        return info;
    }
    if (line[start] == '[') {
        const std::size_t close = findIniCharsOrComment(line, start + 1, "]");
        if (close < line.size() && line[close] == ']') {
            entryRemembered = false;
            info.kind = Kind::Header;
            // The reader keeps the name as written between the brackets, spaces included, cut to 49.
            info.name = lowerCase(line.substr(start + 1, std::min<std::size_t>(close - start - 1, 49)));
        } else {
            info.kind = Kind::Error;
        }
        return info;
    }
    const std::size_t separator = findIniCharsOrComment(line, start, "=:");
    if (separator >= line.size() || line[separator] == ';') {
        info.kind = Kind::Error;
        return info;
    }
    info.kind = Kind::Entry;
    info.name = lowerCase(line.substr(start, rtrimEnd(line, start, separator) - start));
    // inih continues only a named entry: after "= value" an indented line is read on its own.
    entryRemembered = !info.name.empty();
    // Leading white space goes before the inline comment search, as the reader does it.
    info.valueStart = skipIniSpace(line, separator + 1);
    info.valueEnd = rtrimEnd(line, info.valueStart, findIniCharsOrComment(line, info.valueStart, nullptr));
    return info;
}

std::string sectionKey(const std::string& section) {
    return lowerCase(section.substr(0, 49));
}

bool startsWithMark(const std::string& text) {
    return text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0;
}

// `entry` (the first piece of the text when `first`) with its value replaced by `value`.
std::string rewriteEntry(const std::string& entry, const LineInfo& info, bool first,
                         const SettingsChange& change, const std::string& value) {
    std::string line = entry.substr(0, info.valueStart) + value;
    // An inline comment stays, unless an empty value would make it the value.
    if (!value.empty())
        line += entry.substr(info.valueEnd);
    else if (!entry.empty() && entry.back() == '\r')
        line += '\r';
    if (line.size() <= kIniMaxLineChars)
        return line;
    // A spacing so wide that the new value would pass the reader's line limit: plainly written.
    return (first && startsWithMark(entry) ? kByteOrderMark : "") + change.key + " = " + value +
           (entry.back() == '\r' ? "\r" : "");
}

// Applies one change to `pieces`, in place; `eol` ends the lines it adds.
void applyChange(std::vector<Piece>& pieces, const SettingsChange& change, const std::string& eol) {
    const std::string section = sectionKey(change.section);
    const std::string key = lowerCase(change.key);
    const std::string value = change.value.substr(0, change.value.find_first_of("\r\n"));

    std::string current; // before any header: the nameless section
    bool entryRemembered = false;
    std::optional<std::size_t> edited;        // the entry rewritten, while its continuations follow
    std::optional<std::size_t> sectionHeader; // the first header of `section`
    // The last line under that header the reader does not skip as blank or a comment: an indented
    // line after it would continue an entry added there.
    std::optional<std::size_t> lastInSection;
    bool firstRunOver = false;
    bool runEndsIndented = false; // the header after the run is indented: an entry before it would
                                  // make it a continuation line
    for (std::size_t i = 0; i < pieces.size();) {
        const LineInfo info = classify(pieces[i].text, i == 0, entryRemembered);
        if (info.kind == Kind::Continuation && edited) {
            // It would join the new value.
            pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (info.kind == Kind::Header || info.kind == Kind::Entry)
            if (edited)
                return;
        if (info.kind == Kind::Header) {
            if (sectionHeader && current == section && !firstRunOver) {
                firstRunOver = true;
                runEndsIndented = isIniSpace(pieces[i].text[0]);
            }
            current = info.name;
            if (current == section && !sectionHeader)
                sectionHeader = i;
        } else if (current == section && info.kind == Kind::Entry && info.name == key && !edited) {
            // The reader uses the first entry: the new value goes there.
            Piece& piece = pieces[i];
            piece.text = rewriteEntry(piece.text, info, i == 0, change, value);
            // A piece the line limit ended goes on as a line of its own, as the reader read it.
            if (piece.ending.empty() && i + 1 < pieces.size())
                piece.ending = eol;
            edited = i;
        } else if (current == section && !firstRunOver && info.kind != Kind::Other) {
            lastInSection = i;
        }
        ++i;
    }
    if (edited)
        return;

    const std::string line = change.key + " = " + value;
    if (sectionHeader && !runEndsIndented) {
        const std::size_t after = lastInSection.value_or(*sectionHeader);
        if (pieces[after].ending.empty())
            pieces[after].ending = eol;
        pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(after) + 1, Piece{line, eol});
        return;
    }
    // A section's name written again opens more of it: the reader joins both.
    if (!pieces.empty() && pieces.back().ending.empty())
        pieces.back().ending = eol;
    pieces.push_back({"[" + change.section + "]", eol});
    pieces.push_back({line, eol});
}

} // namespace

std::string applySettingsChanges(const std::string& text, const std::vector<SettingsChange>& changes) {
    std::vector<Piece> pieces = splitPieces(text);
    // The text's own line ending for added lines: that of its first line, else a line feed.
    const std::size_t firstLineFeed = text.find('\n');
    const std::string eol =
        firstLineFeed != std::string::npos && firstLineFeed > 0 && text[firstLineFeed - 1] == '\r' ? "\r\n"
                                                                                                   : "\n";
    for (const SettingsChange& change : changes)
        applyChange(pieces, change, eol);
    std::string result;
    result.reserve(text.size() + 64 * changes.size());
    for (const Piece& piece : pieces) {
        // A CRLF file's piece keeps its '\r' in its text; an added line carries the whole ending.
        result += piece.text;
        result += piece.ending;
    }
    return result;
}
