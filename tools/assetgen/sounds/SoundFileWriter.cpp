/*
 * Turns a float signal into a mono file at SoundSynth::kRate. write picks the format from the
 * extension; writeWav rounds to 16-bit PCM through toPcm for libsndfile; writeOgg drives libvorbis
 * and libogg directly and streams each finished page to an ofstream. Both clamp samples to ±1 and
 * print failures before returning false.
 */
#include "sounds/SoundFileWriter.h"

#include <ogg/ogg.h>
#include <sndfile.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <vector>

namespace {

// Vorbis quality, -0.1 to 1: 0.3 keeps noise and tones clean at 22 kHz mono for about 4 KB a second.
constexpr float kVorbisQuality = 0.3f;
// Every stream gets this number; a file holds one stream, so it need not differ between files.
constexpr int kStreamNumber = 0x56455841; // "VEXA"

// Clamps to ±1 and scales by 32767 with rounding, so values span -32767 to 32767: 0.5 gives
// 16383.5, which lround takes to 16384.
std::int16_t toPcm(float sample) {
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

} // namespace

bool SoundFileWriter::write(const std::filesystem::path& path, const SoundSynth::Signal& signal) {
    // The extension is compared exactly, so ".WAV" falls through to the error.
    if (path.extension() == ".wav")
        return writeWav(path, signal);
    if (path.extension() == ".ogg")
        return writeOgg(path, signal);
    std::cerr << "cannot write " << path.string() << ": neither .wav nor .ogg" << std::endl;
    return false;
}

bool SoundFileWriter::writeWav(const std::filesystem::path& path, const SoundSynth::Signal& signal) {
    SF_INFO info{};
    info.samplerate = SoundSynth::kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    // On failure, sf_strerror(nullptr) reports why the last open failed.
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        std::cerr << "cannot write " << path.string() << ": " << sf_strerror(nullptr) << std::endl;
        return false;
    }
    std::vector<std::int16_t> pcm(signal.size());
    std::transform(signal.begin(), signal.end(), pcm.begin(), toPcm);
    const sf_count_t written = sf_write_short(file, pcm.data(), static_cast<sf_count_t>(pcm.size()));
    // A short write counts as failure, and sf_close must also return 0, since libsndfile completes
    // the WAV header's sizes on close.
    const bool ok = written == static_cast<sf_count_t>(pcm.size()) && sf_close(file) == 0;
    if (!ok)
        std::cerr << "cannot write " << path.string() << std::endl;
    return ok;
}

// The encoder as libvorbis's own example drives it: three header packets, then the samples in blocks,
// every finished page written out.
bool SoundFileWriter::writeOgg(const std::filesystem::path& path, const SoundSynth::Signal& signal) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::cerr << "cannot write " << path.string() << std::endl;
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    // If the settings are refused, only info has been set up, so only it is cleared.
    if (vorbis_encode_init_vbr(&info, 1, SoundSynth::kRate, kVorbisQuality) != 0) {
        vorbis_info_clear(&info);
        std::cerr << "cannot encode " << path.string() << ": libvorbis refused the settings" << std::endl;
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kStreamNumber);

    ogg_page page;
    // Writes whatever page the last ogg_stream_flush or ogg_stream_pageout left in the shared
    // `page`.
    const auto writePage = [&]() {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    };
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream, &identification);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    // Flushing gives the three header packets pages of their own, so the first audio packet starts
    // a fresh page, as Vorbis streams require.
    while (ogg_stream_flush(&stream, &page) != 0)
        writePage();

    // Encodes every block the analyser has ready and passes its packets through the bitrate
    // manager into the stream, writing only the pages that libogg reports full.
    const auto drain = [&]() {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                    writePage();
            }
        }
    };
    constexpr std::size_t kBlock = 1024;
    for (std::size_t next = 0; next < signal.size(); next += kBlock) {
        // The last block is shorter: 2500 samples go in as 1024, 1024 and 452. An empty signal
        // still gets headers and an end-of-stream page.
        const std::size_t count = std::min(kBlock, signal.size() - next);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        for (std::size_t i = 0; i < count; ++i)
            buffer[0][i] = std::clamp(signal[next + i], -1.0f, 1.0f);
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0); // the end of the samples: the last page is marked
    drain();
    // Writes the partial last page that pageout held back.
    while (ogg_stream_flush(&stream, &page) != 0)
        writePage();

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    out.close();
    // Closing flushes the buffered bytes, and the stream's fail state, which stays set after any
    // earlier failed write, decides the result.
    if (!out) {
        std::cerr << "cannot write " << path.string() << std::endl;
        return false;
    }
    return true;
}
