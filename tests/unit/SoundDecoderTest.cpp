// Sound files as the game reads them (from memory, mixed to mono; with libsndfile on the desktop, and
// built a second time against the browser's decoder): the committed sounds decode to what the game
// expects, and hostile files give a reason and an empty clip, never a crash or a read past the bytes.

#include "audio/SoundDecoder.h"
#include "game/SoundCues.h"

#include "../support/FileContents.h"
#include "../support/TempDir.h"

#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSounds = fs::path(VEXA_SOURCE_DIR) / "assets" / "sounds";

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> fileBytes(const fs::path& path) {
    return bytesOf(readTextFile(path));
}

// A sound file as libsndfile writes it, in memory: the interleaved `samples` of `channels` channels.
std::vector<std::uint8_t> writtenSamples(int format, int channels, int rate,
                                         const std::vector<float>& samples) {
    TempDir dir;
    const fs::path path = dir.path() / "sound";
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return {};
    sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()) / channels);
    sf_close(file);
    return fileBytes(path);
}

// `frames` frames of a quiet tone.
std::vector<std::uint8_t> written(int format, int channels, int rate, int frames) {
    std::vector<float> samples(static_cast<std::size_t>(frames * channels));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.25f * std::sin(0.05f * static_cast<float>(i));
    return writtenSamples(format, channels, rate, samples);
}

void putLe32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes.at(at + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(value >> (8 * i));
}

std::size_t chunkAt(const std::vector<std::uint8_t>& bytes, const char* id) {
    const auto at = std::search(bytes.begin(), bytes.end(), id, id + 4);
    return static_cast<std::size_t>(at - bytes.begin());
}

std::uint16_t le16At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes.at(at) | bytes.at(at + 1) << 8);
}

// The format tag of a WAV's "fmt " chunk: 1 for plain PCM, 0xFFFE for the extensible format.
std::uint16_t wavFormatTag(const std::vector<std::uint8_t>& bytes) {
    return le16At(bytes, chunkAt(bytes, "fmt ") + 8);
}

struct Decoded {
    SoundClip clip;
    std::string error;
};

Decoded decode(const std::vector<std::uint8_t>& bytes) {
    Decoded d;
    d.clip = SoundDecoder::decode(bytes.data(), bytes.size(), d.error);
    return d;
}

} // namespace

TEST(SoundDecoder, EverySoundTheGameNamesDecodesAsTheGameExpects) {
    std::uintmax_t folderBytes = 0;
    for (const auto& entry : fs::directory_iterator(kSounds))
        folderBytes += entry.file_size();
    EXPECT_LT(folderBytes, 300u * 1024u) << "the sounds should stay small";

    float loudestLoop = 0.0f;
    float quietestShot = 1.0f;
    for (std::size_t i = 0; i < kSoundCount; ++i) {
        const Sound sound = static_cast<Sound>(i);
        const fs::path path = kSounds / soundFile(sound);
        std::string error;
        const SoundClip clip = SoundDecoder::load(path.string(), error);
        ASSERT_FALSE(clip.empty()) << path << ": " << error;
        EXPECT_EQ(clip.sampleRate, 22050) << path;
        const bool loop = i <= static_cast<std::size_t>(Sound::DoorGrinding);
        const float peak = static_cast<float>(std::max<int>(
                               std::abs(*std::max_element(clip.samples.begin(), clip.samples.end())),
                               std::abs(*std::min_element(clip.samples.begin(), clip.samples.end())))) /
                           32767.0f;
        EXPECT_LT(peak, 0.8f) << path << " comes close to clipping";
        EXPECT_GT(peak, 0.1f) << path << " is barely audible";
        if (loop) {
            EXPECT_GE(clip.seconds(), 1.0) << path;
            EXPECT_LE(clip.seconds(), 4.0) << path;
            // Seamless: the step from the last sample back to the first is no larger than the loop's
            // ordinary steps (its 99th percentile).
            std::vector<int> steps;
            for (std::size_t k = 1; k < clip.samples.size(); ++k)
                steps.push_back(std::abs(clip.samples[k] - clip.samples[k - 1]));
            std::sort(steps.begin(), steps.end());
            const int ordinary = steps[steps.size() * 99 / 100];
            EXPECT_LE(std::abs(clip.samples.front() - clip.samples.back()), ordinary) << path;
            loudestLoop = std::max(loudestLoop, peak);
        } else {
            EXPECT_LT(clip.seconds(), 1.5) << path;
            // One-shots start and end at silence (Vorbis leaves a trace of noise, 2 % of full scale
            // at most): no click when they begin or stop.
            EXPECT_LT(std::abs(clip.samples.front()), 655) << path;
            EXPECT_LT(std::abs(clip.samples.back()), 655) << path;
            quietestShot = std::min(quietestShot, peak);
        }
    }
    EXPECT_LT(loudestLoop, quietestShot) << "the loops should sit under the one-shots";
}

TEST(SoundDecoder, HostileFilesGiveAReasonAndNoSound) {
    const std::vector<std::uint8_t> wav = written(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 2205);
    const std::vector<std::uint8_t> ogg = fileBytes(kSounds / "key.ogg");
    ASSERT_GT(wav.size(), 1000u);
    ASSERT_GT(ogg.size(), 1000u);
    const std::size_t fmt = chunkAt(wav, "fmt ");
    const std::size_t data = chunkAt(wav, "data");
    ASSERT_LT(data, wav.size());

    std::vector<std::uint8_t> noChannels = wav;
    noChannels.at(fmt + 10) = 0; // the channel count, 16 bits after "fmt " and its size
    noChannels.at(fmt + 11) = 0;
    std::vector<std::uint8_t> nineChannels = wav;
    nineChannels.at(fmt + 10) = 9;
    std::vector<std::uint8_t> noRate = wav;
    putLe32(noRate, fmt + 12, 0);
    // A data chunk that claims 4 GB and a RIFF size to match: only what is there may be read.
    std::vector<std::uint8_t> hugeData = wav;
    putLe32(hugeData, 4, 0xFFFFFFF0u);
    putLe32(hugeData, data + 4, 0xFFFFFFC0u);
    // An hour of sound declared in a header that holds it: refused before any of it is decoded.
    std::vector<std::uint8_t> anHour = written(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000, 1);
    const std::size_t hourData = chunkAt(anHour, "data");
    anHour.resize(hourData + 8 + 3600u * 8000u * 2u, 0);
    putLe32(anHour, 4, static_cast<std::uint32_t>(anHour.size() - 8));
    putLe32(anHour, hourData + 4, 3600u * 8000u * 2u);

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason; // part of the error
    };
    const std::vector<Case> cases = {
        {"empty", {}, "empty"},
        {"text", bytesOf("[audio]\nvolume = 1\n"), "not a sound file"},
        {"a PNG", fileBytes(fs::path(VEXA_SOURCE_DIR) / "assets" / "level" / "map.png"), "not a sound file"},
        {"WAV cut inside its header", std::vector<std::uint8_t>(wav.begin(), wav.begin() + 30),
         "not a sound file"},
        {"Ogg cut inside its headers", std::vector<std::uint8_t>(ogg.begin(), ogg.begin() + 200), ""},
        {"Ogg cut after its headers", std::vector<std::uint8_t>(ogg.begin(), ogg.begin() + ogg.size() / 2),
         ""},
        {"0 channels", noChannels, ""},
        {"9 channels", nineChannels, ""},
        {"a rate of 0 Hz", noRate, ""},
        {"an hour long", anHour, "longer than 30 s"},
        {"AIFF", written(SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, 22050, 100), "neither WAV nor Ogg Vorbis"},
        {"FLAC", written(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 22050, 100), "neither WAV nor Ogg Vorbis"},
        // Found by the fuzzer: stb_vorbis fails inside this setup (and keeps what it took for it).
        {"an Ogg Vorbis setup that cannot be read",
         fileBytes(fs::path(VEXA_TEST_DATA_DIR) / "sounds" / "vorbis_broken_setup.ogg"), ""},
        // Found by the fuzzer: a comment header claiming more than it holds, which stb_vorbis takes as
        // it stands.
        {"an Ogg Vorbis comment count beyond its header",
         fileBytes(fs::path(VEXA_TEST_DATA_DIR) / "sounds" / "vorbis_comments_beyond_header.ogg"), ""},
    };
    for (const Case& c : cases) {
        const Decoded d = decode(c.bytes);
        EXPECT_TRUE(d.clip.empty()) << c.what;
        EXPECT_FALSE(d.error.empty()) << c.what;
        EXPECT_NE(d.error.find(c.reason), std::string::npos) << c.what << ": " << d.error;
        EXPECT_EQ(d.error.find('\n'), std::string::npos) << c.what << ": one line";
    }

    // Cut inside the samples or with a header that claims more than is there: either the samples that
    // are there or a reason, never more than the bytes hold.
    for (const auto& [what, bytes] : std::vector<std::pair<const char*, std::vector<std::uint8_t>>>{
             {"WAV cut inside its samples",
              std::vector<std::uint8_t>(wav.begin(), wav.begin() + data + 8 + 1000)},
             {"4 GB of data declared", hugeData}}) {
        const Decoded d = decode(bytes);
        EXPECT_NE(d.clip.empty(), d.error.empty()) << what;
        EXPECT_LE(d.clip.samples.size(), (bytes.size() - data) / 2) << what;
    }

    // Several channels are mixed down to mono; a float WAV's NaN is silence.
    const Decoded stereo = decode(written(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, 441));
    EXPECT_EQ(stereo.clip.samples.size(), 441u) << stereo.error;
    EXPECT_EQ(stereo.clip.sampleRate, 44100);
    std::vector<std::uint8_t> floats = written(SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 22050, 100);
    const std::size_t floatData = chunkAt(floats, "data") + 8;
    const float nan = std::nanf("");
    std::memcpy(floats.data() + floatData, &nan, sizeof(nan));
    const Decoded withNan = decode(floats);
    ASSERT_EQ(withNan.clip.samples.size(), 100u) << withNan.error;
    EXPECT_EQ(withNan.clip.samples[0], 0);

    // Files that cannot be read at all.
    TempDir dir;
    for (const fs::path& path : {dir.path() / "none.ogg", dir.path()}) {
        std::string error;
        EXPECT_TRUE(SoundDecoder::load(path.string(), error).empty()) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
}

// The extensible WAV format, as sox, most editors and libsndfile (its WAVEX) write a WAV of more than
// 16 bits or more than two channels: decoded like any WAV, each frame mixed down to the mean of its
// channels for a source placed in the world.
TEST(SoundDecoder, ExtensibleWavsDecodeLikeAnyWavMixedDownToMono) {
    struct Case {
        const char* what;
        int format;
        int channels;
        int rate;
    };
    const Case cases[] = {
        {"24-bit mono at 96 kHz", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 1, 96000},
        {"16-bit, 6 channels", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 6, 48000},
        {"32-bit stereo", SF_FORMAT_WAVEX | SF_FORMAT_PCM_32, 2, 44100},
        {"float, 8 channels", SF_FORMAT_WAVEX | SF_FORMAT_FLOAT, 8, 22050},
    };
    constexpr int kFrames = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each channel holds a level of its own, and every frame the same: channel k at
        // (k + 1) / 10 - 0.45, with a small ramp over the frames so that their order shows.
        std::vector<float> samples;
        std::vector<float> mean;
        for (int frame = 0; frame < kFrames; ++frame) {
            float sum = 0.0f;
            for (int channel = 0; channel < c.channels; ++channel) {
                const float value = 0.1f * static_cast<float>(channel + 1) - 0.45f + 0.001f * frame / 10.0f;
                samples.push_back(value);
                sum += value;
            }
            mean.push_back(sum / static_cast<float>(c.channels));
        }
        const std::vector<std::uint8_t> bytes = writtenSamples(c.format, c.channels, c.rate, samples);
        ASSERT_FALSE(bytes.empty()) << "libsndfile cannot write it";
        ASSERT_EQ(wavFormatTag(bytes), 0xFFFE) << "not in the extensible format";

        const Decoded d = decode(bytes);
        EXPECT_EQ(d.error, "");
        EXPECT_EQ(d.clip.sampleRate, c.rate);
        ASSERT_EQ(d.clip.samples.size(), static_cast<std::size_t>(kFrames));
        for (int frame = 0; frame < kFrames; ++frame)
            EXPECT_NEAR(d.clip.samples[frame] / 32767.0f, mean[frame], 2.0f / 32767.0f) << "frame " << frame;
    }

    // The ones kept for the fuzzer's corpus are of the same kind and decode too.
    for (const char* name : {"wavex_24bit_mono.wav", "wavex_6_channels.wav"}) {
        const std::vector<std::uint8_t> bytes = fileBytes(fs::path(VEXA_TEST_DATA_DIR) / "sounds" / name);
        ASSERT_GT(bytes.size(), 44u) << name;
        EXPECT_EQ(wavFormatTag(bytes), 0xFFFE) << name;
        const Decoded d = decode(bytes);
        EXPECT_FALSE(d.clip.empty()) << name << ": " << d.error;
    }
}
