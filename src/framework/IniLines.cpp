/*
 * Splits settings text into bounded lines and scans for white space and inline comments, giving
 * the settings reader and editor the same view of the text.
 */
#include "framework/IniLines.h"

#include <cctype>
#include <cstring>

std::vector<IniLine> splitIniLines(const std::string& text) {
    std::vector<IniLine> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        bool lineFeed = false;
        // The scan stops one past a '\n' or once the limit is reached. A 450-byte line with no
        // line feed gives pieces of 199, 199 and 52 bytes, ended Limit, Limit and EndOfText.
        while (end < text.size() && end - pos < kIniMaxLineChars) {
            if (text[end++] == '\n') {
                lineFeed = true;
                break;
            }
        }
        const IniLineEnd ending = lineFeed            ? IniLineEnd::LineFeed
                                  : end < text.size() ? IniLineEnd::Limit
                                                      : IniLineEnd::EndOfText;
        // The '\n' is counted in end but dropped from the text.
        lines.push_back({text.substr(pos, end - pos - (lineFeed ? 1 : 0)), ending});
        pos = end;
    }
    return lines;
}

bool isIniSpace(char c) {
    // The cast keeps bytes above 127 from reaching isspace as negative values.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::size_t skipIniSpace(const std::string& s, std::size_t from) {
    while (from < s.size() && isIniSpace(s[from]))
        ++from;
    return from;
}

std::size_t findIniCharsOrComment(const std::string& s, std::size_t from, const char* chars) {
    bool wasSpace = false;
    for (std::size_t i = from; i < s.size(); ++i) {
        if (chars && std::strchr(chars, s[i]))
            return i;
        // wasSpace starts false, so a ';' exactly at `from` is no comment.
        if (wasSpace && s[i] == ';')
            return i;
        wasSpace = isIniSpace(s[i]);
    }
    return s.size();
}
