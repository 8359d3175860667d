/*
 * Uploads a clip into one OpenAL buffer, leaving buffer at 0 when the clip is empty or either
 * OpenAL call fails. The destructor and move assignment delete only a nonzero name, and a move
 * hands the name over by leaving 0 behind.
 */
#include "audio/SoundBuffer.h"

#include <AL/al.h>

#include <utility>

SoundBuffer::SoundBuffer(const SoundClip& clip) {
    if (clip.empty())
        return;
    // Clears any earlier error so that the checks below see only the errors of these calls.
    alGetError();
    ALuint name = 0;
    alGenBuffers(1, &name);
    if (alGetError() != AL_NO_ERROR)
        return;
    alBufferData(name, AL_FORMAT_MONO16, clip.samples.data(), static_cast<ALsizei>(clip.bytes()),
                 clip.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &name);
        return;
    }
    buffer = name;
    size = clip.bytes();
}

SoundBuffer::~SoundBuffer() {
    if (buffer != 0)
        alDeleteBuffers(1, &buffer);
}

SoundBuffer::SoundBuffer(SoundBuffer&& other) noexcept
    : buffer(std::exchange(other.buffer, 0)), size(std::exchange(other.size, 0)) {}

SoundBuffer& SoundBuffer::operator=(SoundBuffer&& other) noexcept {
    if (this != &other) {
        if (buffer != 0)
            alDeleteBuffers(1, &buffer);
        buffer = std::exchange(other.buffer, 0);
        size = std::exchange(other.size, 0);
    }
    return *this;
}
