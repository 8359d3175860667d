/*
 * Turns one game pass into caption lines: first the one-shot cues SoundCues picks for the pass,
 * then the looped sounds within hearing. Each caption names its sound. A sound placed in the world
 * also names the side it lies on, found by turning the source's horizontal offset into the
 * listener's view frame.
 */
#include "game/SoundCaptions.h"

#include "game/LevelLayout.h"

#include <cmath>

namespace {

// What each sound is called on screen, in Sound order.
const char* captionOf(Sound sound) {
    static constexpr std::array<const char*, kSoundCount> names{
        "lava bubbling",
        "TV music",
        "fountain splashing",
        "",
        "door grinding",
        "footsteps",
        "jump",
        "landing",
        "key chime",
        "door locked",
        "door thuds",
        "crate scraping",
        "lava hisses",
        "clock ticking",
        "victory fanfare",
        "time is up",
    };
    // at throws std::out_of_range for a value past the table, so the table must keep kSoundCount
    // entries in Sound's order.
    return names.at(static_cast<std::size_t>(sound));
}

float horizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

Caption captionAt(Sound sound, const std::string& direction) {
    const std::string name = captionOf(sound);
    // Sound::Tv heard from the left gives key "TV music" and text "[TV music, left]"; with no
    // direction the text is "[TV music]".
    return {name, "[" + name + (direction.empty() ? "" : ", " + direction) + "]"};
}

} // namespace

std::string directionOf(const glm::vec3& listener, float yawDegrees, const glm::vec3& source) {
    const glm::vec2 offset(source.x - listener.x, source.z - listener.z);
    if (glm::length(offset) < 0.5f)
        return "";
    const float yaw = glm::radians(yawDegrees);
    const float ahead = offset.x * std::cos(yaw) + offset.y * std::sin(yaw);
    // ahead and right are the offset in the view's frame: at yaw 0, a source 1 m along +X and 2 m
    // along +Z gives ahead 1 and right 2, so the result is "right".
    const float right = -offset.x * std::sin(yaw) + offset.y * std::cos(yaw);
    // 45 degrees either side of the view is ahead; either side of straight back, behind.
    if (ahead >= std::abs(right))
        return "ahead";
    if (-ahead >= std::abs(right))
        return "behind";
    return right > 0.0f ? "right" : "left";
}

const std::vector<Caption>& SoundCaptions::pass(const GameEvents& events, const GameState& state,
                                                float secondsLeft, const glm::vec3& listener,
                                                float yawDegrees) {
    captions.clear();
    // cues.pass also moves the footstep cadence and the clock on, so this should run once per game
    // pass.
    for (const SoundCue& cue : cues.pass(events, state, secondsLeft))
        captions.push_back(
            captionAt(cue.sound, cue.atListener ? "" : directionOf(listener, yawDegrees, cue.position)));

    // Only the nearest pool in range is captioned, however many are heard; on a tie the earlier
    // pool stays.
    const LavaPool* nearest = nullptr;
    for (const LavaPool& pool : lavaPools)
        if (horizontalDistance(pool.position, listener) <= kLavaHeard &&
            (!nearest ||
             horizontalDistance(pool.position, listener) < horizontalDistance(nearest->position, listener)))
            nearest = &pool;
    if (nearest)
        captions.push_back(captionAt(Sound::Lava, directionOf(listener, yawDegrees, nearest->position)));
    if (horizontalDistance(tvPosition, listener) <= kTvHeard)
        captions.push_back(captionAt(Sound::Tv, directionOf(listener, yawDegrees, tvPosition)));
    if (horizontalDistance(particleOrigin, listener) <= kFountainHeard)
        captions.push_back(captionAt(Sound::Fountain, directionOf(listener, yawDegrees, particleOrigin)));
    // The grinding door is captioned whenever it sinks, at any distance.
    if (SoundCues::doorGrinding(state))
        captions.push_back(captionAt(Sound::DoorGrinding, directionOf(listener, yawDegrees, doorPosition)));
    return captions;
}
