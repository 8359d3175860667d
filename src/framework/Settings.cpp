#include "framework/Settings.h"

#include "framework/AssetLocator.h"
#include "framework/BoundedFile.h"
#include "framework/IniLines.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// Set once by the program at start-up; empty: no player's folder.
std::filesystem::path playerSettingsFolder;

// Shipped settings files live here; the player's copies carry the same file names.
const std::string kShippedSettingsFolder = "assets/settings/";

// The value a look-up converts: the stored text up to its first line feed.
std::string firstLine(const std::string& value) {
    return value.substr(0, value.find('\n'));
}

std::string rtrim(std::string s) {
    while (!s.empty() && isIniSpace(s.back()))
        s.pop_back();
    return s;
}

// Rewrites one line so that inih parses it as the dialect says. Only entries and continuations
// change, and they only get shorter.
std::string normaliseLine(const std::string& line, bool firstLine, bool& entryRemembered) {
    std::size_t lineStart = 0;
    if (firstLine && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
        lineStart = 3;
    const std::size_t start = skipIniSpace(line, lineStart);
    if (start >= line.size() || line[start] == ';' || line[start] == '#')
        return line;
    const std::string indent = line.substr(0, start);

    if (entryRemembered && start > 0) {
        // Continuation: the inline comment goes, the rest is one more value of the previous entry.
        const std::size_t end = findIniCharsOrComment(line, start, nullptr);
        return indent + rtrim(line.substr(start, end - start));
    }
    if (line[start] == '[') {
        // Only a complete header opens a section; one whose "]" is missing, or follows an inline
        // comment, is an error line and the entry stays remembered.
        const std::size_t close = findIniCharsOrComment(line, start + 1, "]");
        if (close < line.size() && line[close] == ']')
            entryRemembered = false;
        return line;
    }
    const std::size_t separator = findIniCharsOrComment(line, start, "=:");
    if (separator >= line.size() || line[separator] == ';')
        return line; // an error line: inih reports it
    // Only a named entry can be continued ("= x" has no name for a next line to join).
    entryRemembered = separator > start;
    // The value's leading white space is dropped before the comment search: "name = ;x" is ";x".
    const std::size_t valueStart = skipIniSpace(line, separator + 1);
    return line.substr(0, separator + 1) + line.substr(valueStart);
}

} // namespace

INIReader parseSettingsText(const std::string& text) {
    std::string normalised;
    normalised.reserve(text.size());
    bool entryRemembered = false;
    bool firstLine = true;
    for (const IniLine& piece : splitIniLines(text)) {
        const std::string line = normaliseLine(piece.text, firstLine, entryRemembered);
        normalised += line;
        // inih cuts a 199-character line by itself; a line feed after it would make one more line
        // and put every later line number one too high.
        if (!(piece.end == IniLineEnd::Limit && line.size() == kIniMaxLineChars))
            normalised += '\n';
        firstLine = false;
    }
    return INIReader(normalised.c_str(), normalised.size());
}

void setPlayerSettingsFolder(const std::filesystem::path& folder) {
    playerSettingsFolder = folder;
}

std::string playerSettingsFile(const std::string& relativePath, const std::filesystem::path& playerFolder,
                               std::ostream& log) {
    if (!playerFolder.is_absolute() ||
        relativePath.compare(0, kShippedSettingsFolder.size(), kShippedSettingsFolder) != 0)
        return relativePath;
    const std::string name = relativePath.substr(kShippedSettingsFolder.size());
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return relativePath;
    const std::filesystem::path candidate = playerFolder / name;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(candidate, error);
    // Only "no such file" (the file or a folder on its way missing, a dangling link) means the player
    // has no copy; any other failure to look it up (a loop of links, no permission) is a copy that
    // cannot be read.
    if (status.type() == std::filesystem::file_type::not_found)
        return relativePath;
    if (error || !std::filesystem::is_regular_file(status) || !std::ifstream(candidate).is_open()) {
        log << "ERROR: Cannot read the player's settings file '" << candidate.string() << "'. Using '"
            << relativePath << "' instead." << std::endl;
        return relativePath;
    }
    log << "Using the player's settings file '" << candidate.string() << "'" << std::endl;
    return candidate.string();
}

LoadedSettings loadSettings(const std::string& relativePath, PlayerCopy playerCopy) {
    std::string path = playerCopy == PlayerCopy::Preferred
                           ? playerSettingsFile(relativePath, playerSettingsFolder, std::cout)
                           : relativePath;
    const std::string fullPath = findAssetFile(path);
    std::string text;
    const BoundedFile::Result result = fullPath.empty()
                                           ? BoundedFile::Result::Unreadable
                                           : BoundedFile::read(fullPath, kMaxSettingsFileBytes, text);
    if (result != BoundedFile::Result::Read) {
        std::cout << "ERROR: Failed to load '" << path << "'"
                  << (result == BoundedFile::Result::TooLarge
                          ? ": larger than " + BoundedFile::sizeText(kMaxSettingsFileBytes)
                          : std::string())
                  << ". Using default values instead." << std::endl;
        // inih's own "cannot open" state: parse result -1, every look-up answers its default.
        return {INIReader(std::string()), std::move(path)};
    }
    return {parseSettingsText(text), std::move(path)};
}

void reportUnusableSetting(std::ostream& log, const std::string& path, const INIReader& reader,
                           const std::string& section, const std::string& name,
                           const std::string& defaultText) {
    const std::string value = reader.Get(section, name, "");
    log << "ERROR: Unusable value in '" << path << "': " << name << " = " << firstLine(value)
        << ". Using the default " << defaultText << " instead." << std::endl;
}

long readIntegerSetting(const INIReader& reader, const std::string& path, const std::string& section,
                        const std::string& name, long defaultValue, long minimum, long maximum,
                        std::ostream& log) {
    if (!reader.HasValue(section, name))
        return defaultValue;
    const std::string text = firstLine(reader.Get(section, name, ""));
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 0);
    const bool whole = end != text.c_str() && *end == '\0' && errno != ERANGE;
    if (whole && value >= minimum && value <= maximum)
        return value;
    reportUnusableSetting(log, path, reader, section, name, std::to_string(defaultValue));
    return defaultValue;
}

double readRealSetting(const INIReader& reader, const std::string& path, const std::string& section,
                       const std::string& name, double defaultValue, bool (*accepts)(double),
                       std::ostream& log) {
    if (!reader.HasValue(section, name))
        return defaultValue;
    const std::string text = firstLine(reader.Get(section, name, ""));
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    const bool whole = end != text.c_str() && *end == '\0' && errno != ERANGE && std::isfinite(value);
    if (whole && accepts(value))
        return value;
    std::ostringstream shown;
    shown << defaultValue;
    reportUnusableSetting(log, path, reader, section, name, shown.str());
    return defaultValue;
}

bool readBooleanSetting(const INIReader& reader, const std::string& path, const std::string& section,
                        const std::string& name, bool defaultValue, std::ostream& log) {
    if (!reader.HasValue(section, name))
        return defaultValue;
    std::string word = firstLine(reader.Get(section, name, ""));
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word == "true" || word == "yes" || word == "on" || word == "1")
        return true;
    if (word == "false" || word == "no" || word == "off" || word == "0")
        return false;
    reportUnusableSetting(log, path, reader, section, name, defaultValue ? "true" : "false");
    return defaultValue;
}
