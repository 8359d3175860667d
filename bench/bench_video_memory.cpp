// Video memory the TV's frames take once uploaded: every frame is stored as 8-bit RGB at its own
// size, so the sum of width x height x 3 over the frames the game loads (frame_0001.png upward until
// the first missing number). Reads only the image headers. The folder is the game's, found from the
// executable's place three levels below the project root, or the first argument.

#include "framework/AssetSearch.h"
#include "game/VideoFrameClock.h"
#include "render/VideoTexture.h"

#include <stb_image.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    const std::string folder =
        argc > 1 ? argv[1]
                 : (executableDirectory() / "../../../assets/videos/frames").lexically_normal().string();
    long long bytes = 0;
    int frames = 0;
    int width = 0;
    int height = 0;
    for (;; ++frames) {
        int components = 0;
        if (!stbi_info(videoFramePath(folder, frames + 1).c_str(), &width, &height, &components))
            break;
        bytes += 3LL * width * height;
    }
    std::printf("Video frames in %s: %d frames, %lld bytes (%.2f MiB) of RGB texture data\n", folder.c_str(),
                frames, bytes, static_cast<double>(bytes) / (1024.0 * 1024.0));
    return frames > 0 ? 0 : 1;
}
