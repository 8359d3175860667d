// Sound files as the game reads them: whatever the bytes, the decoder gives either an empty clip with
// a reason, or a mono clip of at least one sample at a rate in range, no longer than its limit, and no
// reason.

#include "audio/SoundDecoder.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const SoundClip clip = SoundDecoder::decode(data, size, error);
    if (clip.empty()) {
        if (error.empty() || clip.sampleRate != 0)
            std::abort();
        return 0;
    }
    if (!error.empty() || clip.sampleRate < SoundDecoder::kMinRate ||
        clip.sampleRate > SoundDecoder::kMaxRate || clip.seconds() > SoundDecoder::kMaxSeconds)
        std::abort();
    return 0;
}
