#pragma once

#include "audio/SoundClip.h"

#include <cstddef>

// One OpenAL buffer holding a clip's samples (mono 16-bit). An empty clip makes no buffer: such a
// buffer is not valid() and a source given it stays silent.
//
// Ownership: creates its buffer name at construction and deletes it once, in its destructor; moves,
// never copies. Needs a current OpenAL context for its whole life (AudioDevice), and no source may
// still hold it when it goes.
class SoundBuffer {
  public:
    explicit SoundBuffer(const SoundClip& clip);
    ~SoundBuffer();
    SoundBuffer(SoundBuffer&& other) noexcept;
    SoundBuffer& operator=(SoundBuffer&& other) noexcept;
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    bool valid() const { return buffer != 0; }
    unsigned int name() const { return buffer; }
    // Bytes of samples the buffer holds (OpenAL keeps its own copy).
    std::size_t bytes() const { return size; }

  private:
    unsigned int buffer = 0;
    std::size_t size = 0;
};
