#pragma once

#include <AL/alc.h>
#include <glm/glm.hpp>

#include <memory>
#include <string>

// The sound output: OpenAL's default playback device with one context, made current for the whole
// process while this object lives. OpenAL Soft mixes on a thread of its own; this object only sets
// what it mixes. Distances follow the inverse-distance-clamped model, each source with its own
// reference distance and roll-off.
//
// The listener is in world space (metres, y up), like the game's camera.
//
// Ownership: owns the device and the context and closes them in its destructor. Every buffer and
// source made while it lives must be deleted before it goes. Neither copied nor moved.
class AudioDevice {
  public:
    // Opens the default device. On failure returns null and `failure` reads "no audio device (...)"
    // or "OpenAL cannot start (...)". The libraries' own messages during the attempt (OpenAL Soft's
    // log, ALSA's complaints about missing cards) are kept off the console: the caller reports once.
    static std::unique_ptr<AudioDevice> open(std::string& failure);
    ~AudioDevice();

    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Gain applied to everything heard, 0 to 1.
    void setMasterGain(float gain);
    // The ears: at `position`, looking along `forward`, `up` pointing up from the head.
    void placeListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up);

    // The device's name as OpenAL reports it.
    const std::string& name() const { return deviceName; }

  private:
    AudioDevice(ALCdevice* device, ALCcontext* context, std::string name);

    ALCdevice* device;
    ALCcontext* context;
    std::string deviceName;
};
