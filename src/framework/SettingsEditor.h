#pragma once

#include <string>
#include <vector>

// Editing settings text in place, in the dialect parseSettingsText reads (see Settings.h), so that a
// player's own file keeps everything a change does not touch: comments, blank lines, unknown keys and
// sections, a UTF-8 byte-order mark, its line endings (CRLF or LF), an inline comment after a value,
// and each entry's own spelling ("key = v", "key: v", its spacing). Pure text: no files.

// One value to set: `key` in `[section]`, matched as the reader folds names (any letter case).
struct SettingsChange {
    std::string section;
    std::string key;
    // One line: a line feed or carriage return and what follows it are dropped, so an edit never adds
    // a line. Written as given: white space around it, or a ';' after white space, would not read back.
    std::string value;
};

// `text` with every change applied, in order. The reader uses a key's first entry, so that is the
// one rewritten, and its continuation lines go (they would join the new value). A key its section
// lacks is added after the section's last entry; a section the text lacks is added at its end. For
// every change, parseSettingsText of the result reads the new value, and every other key its old one.
std::string applySettingsChanges(const std::string& text, const std::vector<SettingsChange>& changes);
