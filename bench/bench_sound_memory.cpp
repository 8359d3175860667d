// Memory the sounds take: the committed files, the samples OpenAL holds for them (mono 16-bit, one
// buffer per sound) and how much the process grows when the game opens its audio device and loads
// every sound (OpenAL Soft's mixer included). Run with a device, or with ALSOFT_DRIVERS=null as
// bench/run.sh does: OpenAL Soft then mixes to nothing.

#include "app/GameSounds.h"
#include "game/SoundCues.h"

#include "framework/AssetLocator.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

// Resident memory of this process in KiB.
long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

} // namespace

int main() {
    std::uintmax_t fileBytes = 0;
    for (std::size_t i = 0; i < kSoundCount; ++i) {
        const std::string path =
            findAssetFile(std::string("assets/sounds/") + soundFile(static_cast<Sound>(i)));
        if (!path.empty())
            fileBytes += std::filesystem::file_size(path);
    }
    const long before = residentKiB();
    const std::unique_ptr<GameSounds> sounds = GameSounds::open(0.8f, std::cout);
    if (!sounds)
        return 1;
    const long after = residentKiB();
    std::printf(
        "Sounds: %zu files, %.0f KiB on disk, %.0f KiB of samples in OpenAL's buffers; the process grows "
        "by %ld KiB on opening the device and loading them\n",
        kSoundCount, static_cast<double>(fileBytes) / 1024.0,
        static_cast<double>(sounds->bufferBytes()) / 1024.0, after - before);
    return 0;
}
