#pragma once

#include <glm/glm.hpp>

class SoundBuffer;

// One OpenAL source: plays a buffer once or in a loop, placed in the world or carried with the
// listener. Without a valid buffer (or when OpenAL has no source left to give) it stays silent and
// every call does nothing.
//
// World positions are metres, y up. Loudness over distance follows the inverse-distance-clamped model:
// full gain up to the reference distance, then ref / (ref + rolloff * (d - ref)), no quieter than at
// the maximum distance.
//
// Ownership: creates its source name at construction and deletes it once, in its destructor (stopped
// and with its buffer let go first); moves, never copies. Needs a current OpenAL context for its whole
// life, and the buffer it plays must outlive it.
class SoundSource {
  public:
    SoundSource();
    ~SoundSource();
    SoundSource(SoundSource&& other) noexcept;
    SoundSource& operator=(SoundSource&& other) noexcept;
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    // Stops the source and gives it `buffer` to play.
    void setBuffer(const SoundBuffer& buffer);
    void placeInWorld(const glm::vec3& position, float referenceDistance, float rolloff, float maxDistance);
    // Carried with the listener at `offset` (metres in the listener's frame: x right, y up, -z ahead),
    // at full gain whatever the distance.
    void placeAtListener(const glm::vec3& offset);
    void setGain(float gain);
    void setPitch(float pitch); // 1 plays at the recorded speed
    void setLooping(bool looping);

    void play(); // from the start, or on from where a pause left it
    void pause();
    void stop();
    bool playing() const;
    bool paused() const;

  private:
    void release();

    unsigned int source = 0;
    bool hasSound = false;
};
