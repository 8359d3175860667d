#include "audio/SoundDecoder.h"

// stb_vorbis's declarations only; its code is compiled once in web/StbVorbis.c.
#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

// The browser's sound decoder: the same guarantees as the desktop's libsndfile one (SoundDecoder.h),
// with stb_vorbis for Ogg Vorbis and the WAV reader here. Every length a header claims is checked
// against the bytes that are there before anything is read.

namespace {

SoundClip refuse(std::string& error, std::string reason) {
    error = std::move(reason);
    return SoundClip{};
}

std::uint32_t le16(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}

std::uint32_t le32(const std::uint8_t* p) {
    return le16(p) | le16(p + 2) << 16;
}

std::uint64_t le64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(le32(p)) | static_cast<std::uint64_t>(le32(p + 4)) << 32;
}

bool startsWith(const std::uint8_t* data, std::size_t size, const char* tag) {
    const std::size_t length = std::strlen(tag);
    return size >= length && std::memcmp(data, tag, length) == 0;
}

// One frame of `channels` samples in [-1, 1] (beyond is clipped, NaN is silence) as one mono sample.
void appendMono(SoundClip& clip, const float* frame, int channels) {
    float sum = 0.0f;
    for (int channel = 0; channel < channels; ++channel)
        sum += frame[channel];
    const float mono = sum / static_cast<float>(channels);
    const float clipped = std::isnan(mono) ? 0.0f : std::clamp(mono, -1.0f, 1.0f);
    clip.samples.push_back(static_cast<std::int16_t>(std::lround(clipped * 32767.0f)));
}

// The checks both formats share, on what the header says; "" when the sound may be decoded.
std::string unusableHeader(int channels, long long rate, long long frames) {
    if (channels < 1 || channels > SoundDecoder::kMaxChannels)
        return std::to_string(channels) + " channels";
    if (rate < SoundDecoder::kMinRate || rate > SoundDecoder::kMaxRate)
        return "a rate of " + std::to_string(rate) + " Hz";
    if (frames <= 0)
        return "no samples";
    if (static_cast<double>(frames) > SoundDecoder::kMaxSeconds * static_cast<double>(rate))
        return "declares " + std::to_string(frames) + " samples, longer than " +
               std::to_string(static_cast<int>(SoundDecoder::kMaxSeconds)) + " s";
    return "";
}

// One sample of a WAV's encoding, as a float in [-1, 1]: integers of 8 (unsigned), 16, 24 or 32 bits,
// or IEEE floats of 32 or 64 bits.
float wavSample(const std::uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        if (bits == 32) {
            float value;
            std::memcpy(&value, p, sizeof(value));
            return value;
        }
        double value;
        std::memcpy(&value, p, sizeof(value));
        return static_cast<float>(value);
    }
    switch (bits) {
    case 8:
        return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
        return static_cast<float>(static_cast<std::int16_t>(le16(p))) / 32768.0f;
    case 24:
        // The three bytes in the top of a 32-bit integer, shifted back down with the sign.
        return static_cast<float>(static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                            static_cast<std::uint32_t>(p[1]) << 16 |
                                                            static_cast<std::uint32_t>(p[2]) << 24) /
                                  256) /
               8388608.0f;
    default:
        return static_cast<float>(static_cast<std::int32_t>(le32(p))) / 2147483648.0f;
    }
}

SoundClip decodeWav(const std::uint8_t* data, std::size_t size, std::string& error) {
    const char* const broken = "not a sound file the game can read (a broken WAV)";
    // The chunks are walked inside the bytes there are, whatever the RIFF size says.
    const std::uint8_t* format = nullptr;
    std::uint32_t formatSize = 0;
    std::size_t samplesAt = 0;
    std::uint64_t samplesSize = 0;
    bool haveSamples = false;
    for (std::size_t at = 12; at + 8 <= size && !haveSamples;) {
        const std::uint32_t length = le32(data + at + 4);
        const std::size_t body = at + 8;
        if (std::memcmp(data + at, "fmt ", 4) == 0) {
            if (length > size - body)
                return refuse(error, broken);
            format = data + body;
            formatSize = length;
        } else if (std::memcmp(data + at, "data", 4) == 0) {
            samplesAt = body;
            samplesSize = length;
            haveSamples = true;
        }
        at = body + static_cast<std::size_t>(length) + (length & 1u);
        if (at < body) // wrapped round
            break;
    }
    if (!format || formatSize < 16 || !haveSamples)
        return refuse(error, broken);

    std::uint32_t tag = le16(format);
    const int channels = static_cast<int>(le16(format + 2));
    const std::uint32_t rate = le32(format + 4);
    const int bits = static_cast<int>(le16(format + 14));
    // The extensible format names its encoding in the first two bytes of its sub-format GUID.
    if (tag == 0xFFFEu) {
        if (formatSize < 40)
            return refuse(error, broken);
        tag = le16(format + 24);
    }
    const bool isFloat = tag == 3;
    const bool known = (tag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
                       (isFloat && (bits == 32 || bits == 64));
    if (!known)
        return refuse(error, "a WAV encoding the game cannot read (format " + std::to_string(tag) + ", " +
                                 std::to_string(bits) + " bits)");
    const std::size_t sampleBytes = static_cast<std::size_t>(bits / 8);
    const std::size_t frameBytes = sampleBytes * static_cast<std::size_t>(std::max(channels, 1));
    const std::uint64_t frames = samplesSize / frameBytes;
    const std::string unusable = unusableHeader(channels, rate, static_cast<long long>(frames));
    if (!unusable.empty())
        return refuse(error, unusable);

    const std::uint64_t present = std::min<std::uint64_t>(samplesSize, size - samplesAt) / frameBytes;
    SoundClip clip;
    clip.sampleRate = static_cast<int>(rate);
    clip.samples.reserve(static_cast<std::size_t>(present));
    std::vector<float> frame(static_cast<std::size_t>(channels));
    for (std::uint64_t f = 0; f < present; ++f) {
        const std::uint8_t* p = data + samplesAt + static_cast<std::size_t>(f) * frameBytes;
        for (int channel = 0; channel < channels; ++channel)
            frame[static_cast<std::size_t>(channel)] =
                wavSample(p + static_cast<std::size_t>(channel) * sampleBytes, bits, isFloat);
        appendMono(clip, frame.data(), channels);
    }
    if (present < frames)
        return refuse(error,
                      "ends after " + std::to_string(present) + " of " + std::to_string(frames) + " samples");
    return clip;
}

struct CloseVorbis {
    void operator()(stb_vorbis* vorbis) const { stb_vorbis_close(vorbis); }
};

// Whether the comment header (at the start of `packets`) holds what its lengths and count say.
// stb_vorbis takes them as they stand: a length of 0xFFFFFFFF has it write before the string it
// allocated, a count it cannot allocate a list for has it walk a list it does not have.
bool commentsFit(const std::vector<std::uint8_t>& packets) {
    const std::size_t size = packets.size();
    if (size < 11 || std::memcmp(packets.data(), "\x03vorbis", 7) != 0)
        return false;
    std::size_t at = 7;
    const auto text = [&]() {
        if (size - at < 4)
            return false;
        const std::size_t length = le32(packets.data() + at);
        at += 4;
        if (length > size - at)
            return false;
        at += length;
        return true;
    };
    if (!text() || size - at < 4) // the vendor's name, then the count
        return false;
    const std::size_t comments = le32(packets.data() + at);
    at += 4;
    // Each comment takes at least its length's 4 bytes.
    if (comments > (size - at) / 4)
        return false;
    for (std::size_t i = 0; i < comments; ++i)
        if (!text())
            return false;
    return true;
}

SoundClip decodeOgg(const std::uint8_t* data, std::size_t size, std::string& error) {
    // The pages first: a whole stream is a run of complete pages ending in the one marked last, whose
    // position is the stream's length in samples. A file cut anywhere has no such page.
    std::size_t end = 0;
    std::uint64_t lastPosition = 0;
    bool ended = false;
    bool firstPage = true;
    std::vector<std::uint8_t> packets; // the pages' bodies after the first: the comment header first
    while (!ended) {
        if (size - end < 27 || std::memcmp(data + end, "OggS", 4) != 0)
            return refuse(error, "the Ogg stream is cut or broken before its last page");
        const std::size_t segments = data[end + 26];
        if (size - end - 27 < segments)
            return refuse(error, "the Ogg stream is cut inside a page");
        std::size_t bodySize = 0;
        for (std::size_t s = 0; s < segments; ++s)
            bodySize += data[end + 27 + s];
        const std::size_t body = end + 27 + segments;
        if (size - body < bodySize)
            return refuse(error, "the Ogg stream is cut inside a page");
        if (firstPage && (bodySize < 7 || std::memcmp(data + body, "\x01vorbis", 7) != 0))
            return refuse(error, "neither WAV nor Ogg Vorbis");
        if (!firstPage)
            packets.insert(packets.end(), data + body, data + body + bodySize);
        firstPage = false;
        const std::uint64_t position = le64(data + end + 6);
        if (position != ~std::uint64_t{0})
            lastPosition = position;
        ended = (data[end + 5] & 4u) != 0;
        end = body + bodySize;
    }

    if (!commentsFit(packets))
        return refuse(error, "a broken Ogg Vorbis comment header");

    int failure = 0;
    const std::unique_ptr<stb_vorbis, CloseVorbis> vorbis(stb_vorbis_open_memory(
        data, static_cast<int>(std::min<std::size_t>(end, 0x7FFFFFFF)), &failure, nullptr));
    if (!vorbis)
        return refuse(error, "not an Ogg Vorbis stream the game can read (stb_vorbis error " +
                                 std::to_string(failure) + ")");
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    const std::string unusable =
        unusableHeader(info.channels, info.sample_rate,
                       static_cast<long long>(std::min<std::uint64_t>(lastPosition, 1ull << 40)));
    if (!unusable.empty())
        return refuse(error, unusable);

    // Decoded in blocks, never past the length the last page gave.
    constexpr int kBlockFrames = 4096;
    std::vector<float> block(static_cast<std::size_t>(kBlockFrames * info.channels));
    SoundClip clip;
    clip.sampleRate = static_cast<int>(info.sample_rate);
    while (clip.samples.size() < lastPosition) {
        const int got = stb_vorbis_get_samples_float_interleaved(vorbis.get(), info.channels, block.data(),
                                                                 static_cast<int>(block.size()));
        if (got <= 0)
            break;
        const std::size_t usable =
            std::min<std::size_t>(static_cast<std::size_t>(got), lastPosition - clip.samples.size());
        for (std::size_t frame = 0; frame < usable; ++frame)
            appendMono(clip, block.data() + frame * static_cast<std::size_t>(info.channels), info.channels);
    }
    if (clip.samples.empty())
        return refuse(error, "no samples");
    return clip;
}

} // namespace

SoundClip SoundDecoder::decode(const std::uint8_t* data, std::size_t size, std::string& error) {
    error.clear();
    if (data == nullptr || size == 0)
        return refuse(error, "the file is empty");
    if (size >= 12 && startsWith(data, size, "RIFF") && std::memcmp(data + 8, "WAVE", 4) == 0)
        return decodeWav(data, size, error);
    if (startsWith(data, size, "OggS"))
        return decodeOgg(data, size, error);
    for (const char* other : {"FORM", "fLaC", "RF64", ".snd", "caff"})
        if (startsWith(data, size, other))
            return refuse(error, "neither WAV nor Ogg Vorbis");
    return refuse(error, "not a sound file the game can read");
}
