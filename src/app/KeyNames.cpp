/*
 * Converts between the key names a player writes and GLFW key codes, in both directions. Letters,
 * digits, keypad digits and F1-F12 are worked out from GLFW's consecutive code ranges. Every other
 * key comes from the fixed table. keyFromName, keyName and readableKeyName therefore share one set
 * of names.
 */
#include "app/KeyNames.h"

#include <GL/glew.h> // before GLFW, like everywhere: GLFW's header would bring the system's gl.h
#include <GLFW/glfw3.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace {

struct NamedKey {
    const char* name;
    int key;
};

// Every key but the letters, the digits, F1-F12 and the keypad digits, which are generated below.
constexpr std::array<NamedKey, 39> kNamedKeys{{
    {"SPACE", GLFW_KEY_SPACE},
    {"APOSTROPHE", GLFW_KEY_APOSTROPHE},
    {"COMMA", GLFW_KEY_COMMA},
    {"MINUS", GLFW_KEY_MINUS},
    {"PERIOD", GLFW_KEY_PERIOD},
    {"SLASH", GLFW_KEY_SLASH},
    {"SEMICOLON", GLFW_KEY_SEMICOLON},
    {"EQUAL", GLFW_KEY_EQUAL},
    {"LEFT_BRACKET", GLFW_KEY_LEFT_BRACKET},
    {"BACKSLASH", GLFW_KEY_BACKSLASH},
    {"RIGHT_BRACKET", GLFW_KEY_RIGHT_BRACKET},
    {"GRAVE_ACCENT", GLFW_KEY_GRAVE_ACCENT},
    {"ESCAPE", GLFW_KEY_ESCAPE},
    {"ENTER", GLFW_KEY_ENTER},
    {"TAB", GLFW_KEY_TAB},
    {"BACKSPACE", GLFW_KEY_BACKSPACE},
    {"INSERT", GLFW_KEY_INSERT},
    {"DELETE", GLFW_KEY_DELETE},
    {"RIGHT", GLFW_KEY_RIGHT},
    {"LEFT", GLFW_KEY_LEFT},
    {"DOWN", GLFW_KEY_DOWN},
    {"UP", GLFW_KEY_UP},
    {"PAGE_UP", GLFW_KEY_PAGE_UP},
    {"PAGE_DOWN", GLFW_KEY_PAGE_DOWN},
    {"HOME", GLFW_KEY_HOME},
    {"END", GLFW_KEY_END},
    {"CAPS_LOCK", GLFW_KEY_CAPS_LOCK},
    {"KP_DECIMAL", GLFW_KEY_KP_DECIMAL},
    {"KP_DIVIDE", GLFW_KEY_KP_DIVIDE},
    {"KP_MULTIPLY", GLFW_KEY_KP_MULTIPLY},
    {"KP_SUBTRACT", GLFW_KEY_KP_SUBTRACT},
    {"KP_ADD", GLFW_KEY_KP_ADD},
    {"KP_ENTER", GLFW_KEY_KP_ENTER},
    {"LEFT_SHIFT", GLFW_KEY_LEFT_SHIFT},
    {"LEFT_CONTROL", GLFW_KEY_LEFT_CONTROL},
    {"LEFT_ALT", GLFW_KEY_LEFT_ALT},
    {"RIGHT_SHIFT", GLFW_KEY_RIGHT_SHIFT},
    {"RIGHT_CONTROL", GLFW_KEY_RIGHT_CONTROL},
    {"RIGHT_ALT", GLFW_KEY_RIGHT_ALT},
}};

// Each char goes through unsigned char, so bytes above 127 reach toupper as valid values.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// A number 1..limit written in decimal without leading zeros, else -1.
int smallNumber(const std::string& digits, int limit) {
    // Two digits at most, because 12 is the highest; "0", "012" and "5x" all give -1.
    if (digits.empty() || digits.size() > 2 || digits[0] == '0')
        return -1;
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value <= limit ? value : -1;
}

} // namespace

std::optional<int> keyFromName(const std::string& written) {
    const std::string name = upper(written);
    // Matching runs on the upper-cased text, so "w" finds the same key as "W".
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return GLFW_KEY_A + (name[0] - 'A');
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return GLFW_KEY_0 + (name[0] - '0');
    // Only "KP_" plus one digit is taken here; longer keypad names such as "KP_ADD" fall through
    // to the table.
    if (name.size() == 4 && name.compare(0, 3, "KP_") == 0 && name[3] >= '0' && name[3] <= '9')
        return GLFW_KEY_KP_0 + (name[3] - '0');
    // "F13" fails the limit and goes on to the table, which has no F entry, so it ends as nothing;
    // a lone "F" is the letter key above.
    if (name.size() >= 2 && name[0] == 'F') {
        const int number = smallNumber(name.substr(1), 12);
        if (number > 0)
            return GLFW_KEY_F1 + number - 1;
    }
    for (const NamedKey& named : kNamedKeys)
        if (name == named.name)
            return named.key;
    return std::nullopt;
}

std::string keyName(int key) {
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z)
        return std::string(1, static_cast<char>('A' + (key - GLFW_KEY_A)));
    if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9)
        return std::string(1, static_cast<char>('0' + (key - GLFW_KEY_0)));
    if (key >= GLFW_KEY_KP_0 && key <= GLFW_KEY_KP_9)
        return "KP_" + std::string(1, static_cast<char>('0' + (key - GLFW_KEY_KP_0)));
    if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F12)
        return "F" + std::to_string(key - GLFW_KEY_F1 + 1);
    for (const NamedKey& named : kNamedKeys)
        if (key == named.key)
            return named.name;
    // An empty name marks a code with no name; MenuModel::pressKey refuses such keys.
    return "";
}

std::string readableKeyName(int key) {
    std::string name = keyName(key);
    // Starts at index 1, so the first character keeps its case: "LEFT_SHIFT" becomes "Left shift"
    // and "KP_0" becomes "Kp 0". An empty name stays empty.
    for (std::size_t i = 1; i < name.size(); ++i)
        name[i] = name[i] == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    return name;
}
