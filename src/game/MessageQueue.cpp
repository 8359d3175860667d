/*
 * Keeps the timed overlay lines in one vector, oldest first: post refreshes the entry with the
 * same key in place or appends one and trims from the front, and visible first drops each entry
 * whose show and fade time have both passed, then turns every remaining entry's age into an alpha.
 */
#include "game/MessageQueue.h"

#include <algorithm>

MessageQueue::MessageQueue(float showSeconds, float fadeSeconds, std::size_t maxLines)
    : showSeconds(showSeconds), fadeSeconds(fadeSeconds), maxLines(std::max<std::size_t>(maxLines, 1)) {}

void MessageQueue::post(const std::string& key, const std::string& text, double now) {
    const auto same = std::find_if(lines.begin(), lines.end(), [&](const Entry& e) { return e.key == key; });
    if (same != lines.end()) {
        same->text = text;
        same->posted = now;
        return;
    }
    lines.push_back({key, text, now});
    // With maxLines 3, a fourth new key erases exactly the first entry.
    if (lines.size() > maxLines)
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(lines.size() - maxLines));
}

std::vector<MessageQueue::Line> MessageQueue::visible(double now) {
    // With the defaults, life is 3.5 s; a line aged exactly 3.5 s is dropped.
    const double life = static_cast<double>(showSeconds) + fadeSeconds;
    lines.erase(
        std::remove_if(lines.begin(), lines.end(), [&](const Entry& e) { return now - e.posted >= life; }),
        lines.end());
    std::vector<Line> shown;
    shown.reserve(lines.size());
    for (const Entry& e : lines) {
        const double age = std::max(0.0, now - e.posted);
        float alpha = 1.0f;
        // Example with the defaults: age 3.25 s gives alpha 1 - 0.25 / 0.5 = 0.5.
        if (age > showSeconds)
            alpha = fadeSeconds > 0.0f ? static_cast<float>(1.0 - (age - showSeconds) / fadeSeconds) : 0.0f;
        shown.push_back({e.text, std::clamp(alpha, 0.0f, 1.0f)});
    }
    return shown;
}
