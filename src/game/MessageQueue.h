#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The lines shown over the game for a few seconds: the game's messages, or the sound captions. Each
// line has a key; posting a line whose key is shown already refreshes it (its time starts again and
// its text follows the new one) and keeps its place instead of adding another. At most `maxLines`
// lines show at once: a new line beyond that pushes out the oldest. A line shows fully for
// `showSeconds`, then fades out over `fadeSeconds` and is gone.
//
// Pure logic: times are the caller's clock in seconds, which must not run backwards between calls
// (a clock that does leaves every line as if no time had passed).
class MessageQueue {
  public:
    static constexpr float kShowSeconds = 3.0f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr std::size_t kMaxLines = 3;

    struct Line {
        std::string text;
        float alpha; // 1 while fully shown, falling to 0 at the end of the fade
    };

    explicit MessageQueue(float showSeconds = kShowSeconds, float fadeSeconds = kFadeSeconds,
                          std::size_t maxLines = kMaxLines);

    // Shows `text` from `now` on. The key is the text itself.
    void post(const std::string& text, double now) { post(text, text, now); }
    void post(const std::string& key, const std::string& text, double now);

    // The lines showing at `now`, oldest first (the order they were first posted); forgets the lines
    // that have gone.
    std::vector<Line> visible(double now);

    void clear() { lines.clear(); }

  private:
    struct Entry {
        std::string key;
        std::string text;
        double posted; // seconds, the last post of the key
    };

    float showSeconds;
    float fadeSeconds;
    std::size_t maxLines;
    std::vector<Entry> lines; // oldest first
};
