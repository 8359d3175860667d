#include "audio/SoundDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// libsndfile reads through these callbacks from a byte range that stays put while the file is open.
struct MemoryFile {
    const std::uint8_t* data;
    sf_count_t size;
    sf_count_t position = 0;
};

sf_count_t fileLength(void* user) {
    return static_cast<MemoryFile*>(user)->size;
}

sf_count_t seek(sf_count_t offset, int whence, void* user) {
    MemoryFile& file = *static_cast<MemoryFile*>(user);
    sf_count_t base = 0;
    if (whence == SEEK_CUR)
        base = file.position;
    else if (whence == SEEK_END)
        base = file.size;
    else if (whence != SEEK_SET)
        return -1;
    // Offsets are the library's sums of header fields: keep them from overflowing.
    if ((offset > 0 && base > std::numeric_limits<sf_count_t>::max() - offset) || base + offset < 0)
        return -1;
    file.position = base + offset; // past the end reads nothing
    return file.position;
}

sf_count_t read(void* destination, sf_count_t count, void* user) {
    MemoryFile& file = *static_cast<MemoryFile*>(user);
    if (count <= 0 || file.position >= file.size)
        return 0;
    const sf_count_t n = std::min(count, file.size - file.position);
    std::copy_n(file.data + file.position, n, static_cast<std::uint8_t*>(destination));
    file.position += n;
    return n;
}

sf_count_t write(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t tell(void* user) {
    return static_cast<MemoryFile*>(user)->position;
}

struct CloseSoundFile {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

SoundClip refuse(std::string& error, std::string reason) {
    error = std::move(reason);
    return SoundClip{};
}

} // namespace

SoundClip SoundDecoder::decode(const std::uint8_t* data, std::size_t size, std::string& error) {
    error.clear();
    if (data == nullptr || size == 0)
        return refuse(error, "the file is empty");
    MemoryFile file{data, static_cast<sf_count_t>(size)};
    SF_VIRTUAL_IO io{fileLength, seek, read, write, tell};
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, CloseSoundFile> sound(sf_open_virtual(&io, SFM_READ, &info, &file));
    if (!sound)
        return refuse(error,
                      std::string("not a sound file libsndfile can read (") + sf_strerror(nullptr) + ")");

    const int container = info.format & SF_FORMAT_TYPEMASK;
    const int encoding = info.format & SF_FORMAT_SUBMASK;
    // libsndfile names a WAV in the extensible format (what most tools write for more than 16 bits or
    // more than two channels) WAVEX; its samples read like any WAV's.
    const bool wav = container == SF_FORMAT_WAV || container == SF_FORMAT_WAVEX;
    if (!wav && !(container == SF_FORMAT_OGG && encoding == SF_FORMAT_VORBIS))
        return refuse(error, "neither WAV nor Ogg Vorbis");
    if (info.channels < 1 || info.channels > kMaxChannels)
        return refuse(error, std::to_string(info.channels) + " channels");
    if (info.samplerate < kMinRate || info.samplerate > kMaxRate)
        return refuse(error, "a rate of " + std::to_string(info.samplerate) + " Hz");
    if (info.frames <= 0)
        return refuse(error, "no samples");
    if (static_cast<double>(info.frames) > kMaxSeconds * info.samplerate)
        return refuse(error, "declares " + std::to_string(info.frames) + " samples, longer than " +
                                 std::to_string(static_cast<int>(kMaxSeconds)) + " s");

    // Decoded in blocks, so that memory follows what the file really holds.
    constexpr sf_count_t kBlockFrames = 4096;
    std::vector<float> block(static_cast<std::size_t>(kBlockFrames * info.channels));
    SoundClip clip;
    clip.sampleRate = info.samplerate;
    sf_count_t decoded = 0;
    while (decoded < info.frames) {
        const sf_count_t wanted = std::min(kBlockFrames, info.frames - decoded);
        const sf_count_t got = sf_readf_float(sound.get(), block.data(), wanted);
        if (got <= 0)
            break;
        for (sf_count_t frame = 0; frame < got; ++frame) {
            float sum = 0.0f;
            for (int channel = 0; channel < info.channels; ++channel)
                sum += block[static_cast<std::size_t>(frame * info.channels + channel)];
            const float mono = sum / static_cast<float>(info.channels);
            // NaN (a float WAV can hold one) becomes silence; everything is clipped to full scale.
            const float clipped = std::isnan(mono) ? 0.0f : std::clamp(mono, -1.0f, 1.0f);
            clip.samples.push_back(static_cast<std::int16_t>(std::lround(clipped * 32767.0f)));
        }
        decoded += got;
    }
    if (decoded < info.frames)
        return refuse(error, "ends after " + std::to_string(decoded) + " of " + std::to_string(info.frames) +
                                 " samples");
    return clip;
}
