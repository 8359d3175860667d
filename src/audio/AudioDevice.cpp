#include "audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdio>
#include <string>

#include <unistd.h>

namespace {

// Catches what the process writes to standard error while it lives. Opening a device makes OpenAL
// Soft and ALSA print several lines of their own on a machine without a sound card; the game says
// once, in its own words, that sound is off, with OpenAL's reason.
class CapturedStandardError {
  public:
    CapturedStandardError() : file(std::tmpfile()) {
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        if (file && saved >= 0)
            dup2(fileno(file), STDERR_FILENO);
    }
    ~CapturedStandardError() {
        restore();
        if (file)
            std::fclose(file);
    }
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;

    // Puts standard error back and returns what was written meanwhile (its first 64 KiB).
    std::string restore() {
        std::fflush(stderr);
        if (saved >= 0) {
            dup2(saved, STDERR_FILENO);
            close(saved);
            saved = -1;
        }
        std::string text;
        if (file) {
            std::rewind(file);
            char chunk[4096];
            std::size_t n = 0;
            while (text.size() < (64u << 10) && (n = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
                text.append(chunk, n);
        }
        return text;
    }

  private:
    std::FILE* file;
    int saved = -1;
};

// The last error OpenAL Soft logged ("AL lib: (EE) function: reason"): the reason, or "".
std::string lastOpenAlError(const std::string& log) {
    const std::string marker = "AL lib: (EE) ";
    const std::size_t at = log.rfind(marker);
    if (at == std::string::npos)
        return "";
    std::string line = log.substr(at + marker.size());
    line = line.substr(0, line.find('\n'));
    const std::size_t colon = line.find(": ");
    if (colon != std::string::npos)
        line = line.substr(colon + 2);
    return line.substr(0, 200);
}

std::string text(const ALCchar* characters) {
    return characters ? characters : "";
}

} // namespace

std::unique_ptr<AudioDevice> AudioDevice::open(std::string& failure) {
    failure.clear();
    CapturedStandardError captured;
    ALCdevice* device = alcOpenDevice(nullptr);
    const std::string reason = lastOpenAlError(captured.restore());
    if (!device) {
        failure =
            "no audio device (" + (reason.empty() ? std::string("OpenAL found none to open") : reason) + ")";
        return nullptr;
    }
    const std::string name = text(alcGetString(device, ALC_DEVICE_SPECIFIER));
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        failure = "OpenAL cannot start (no context on \"" + name + "\")";
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return std::unique_ptr<AudioDevice>(new AudioDevice(device, context, name));
}

AudioDevice::AudioDevice(ALCdevice* device, ALCcontext* context, std::string name)
    : device(device), context(context), deviceName(std::move(name)) {}

AudioDevice::~AudioDevice() {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

void AudioDevice::setMasterGain(float gain) {
    alListenerf(AL_GAIN, gain);
}

void AudioDevice::placeListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) {
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    const ALfloat orientation[6] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}
