/*
 * Wraps one OpenAL source name, with 0 meaning none. The constructor asks OpenAL for a name, every
 * setter and playback call does nothing while the name is 0, and release() is the one place that
 * stops, detaches and deletes it. Moves hand the name over and leave 0 behind, so the moved-from
 * object deletes nothing. play() also needs hasSound, which setBuffer sets from the buffer's
 * validity.
 */
#include "audio/SoundSource.h"

#include "audio/SoundBuffer.h"

#include <AL/al.h>

#include <utility>

SoundSource::SoundSource() {
    // Clears any error left by earlier calls, so the check below sees only alGenSources' own
    // outcome; on failure source stays 0 and the object stays silent.
    alGetError();
    ALuint name = 0;
    alGenSources(1, &name);
    if (alGetError() == AL_NO_ERROR)
        source = name;
}

SoundSource::~SoundSource() {
    release();
}

SoundSource::SoundSource(SoundSource&& other) noexcept
    : source(std::exchange(other.source, 0)), hasSound(std::exchange(other.hasSound, false)) {}

SoundSource& SoundSource::operator=(SoundSource&& other) noexcept {
    if (this != &other) {
        // The name held until now is deleted first, or it would be lost when overwritten.
        release();
        source = std::exchange(other.source, 0);
        hasSound = std::exchange(other.hasSound, false);
    }
    return *this;
}

void SoundSource::release() {
    if (source == 0)
        return;
    alSourceStop(source);
    // The source lets go of its buffer before the name is deleted.
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
    source = 0;
    hasSound = false;
}

void SoundSource::setBuffer(const SoundBuffer& buffer) {
    if (source == 0)
        return;
    alSourceStop(source);
    // OpenAL refuses a new buffer on a playing or paused source, hence the stop above; hasSound
    // then follows the buffer, so an invalid one turns play() into a no-op.
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer.name()));
    hasSound = buffer.valid();
}

void SoundSource::placeInWorld(const glm::vec3& position, float referenceDistance, float rolloff,
                               float maxDistance) {
    if (source == 0)
        return;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(source, AL_POSITION, position.x, position.y, position.z);
    alSourcef(source, AL_REFERENCE_DISTANCE, referenceDistance);
    alSourcef(source, AL_ROLLOFF_FACTOR, rolloff);
    alSourcef(source, AL_MAX_DISTANCE, maxDistance);
}

void SoundSource::placeAtListener(const glm::vec3& offset) {
    if (source == 0)
        return;
    // Relative to the listener, AL_POSITION is an offset, and a rolloff of 0 turns off distance
    // attenuation; placeInWorld sets the rolloff again when it switches back.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, offset.x, offset.y, offset.z);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
}

void SoundSource::setGain(float gain) {
    if (source != 0)
        alSourcef(source, AL_GAIN, gain);
}

void SoundSource::setPitch(float pitch) {
    if (source != 0)
        alSourcef(source, AL_PITCH, pitch);
}

void SoundSource::setLooping(bool looping) {
    if (source != 0)
        alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

void SoundSource::play() {
    if (source != 0 && hasSound)
        alSourcePlay(source);
}

void SoundSource::pause() {
    if (source != 0)
        alSourcePause(source);
}

void SoundSource::stop() {
    if (source != 0)
        alSourceStop(source);
}

namespace {
ALint stateOf(ALuint source) {
    // AL_INITIAL stands for a source without a name, so playing() and paused() are both false for
    // it.
    ALint state = AL_INITIAL;
    if (source != 0)
        alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}
} // namespace

bool SoundSource::playing() const {
    return stateOf(source) == AL_PLAYING;
}

bool SoundSource::paused() const {
    return stateOf(source) == AL_PAUSED;
}
