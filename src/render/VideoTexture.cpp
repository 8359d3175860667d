#include "render/VideoTexture.h"

#include "render/DecodedImage.h"

#include <iomanip>
#include <iostream>
#include <sstream>
#include <utility>

std::string VideoTexture::framePath(const std::string& folder, int number) {
    std::ostringstream path;
    path << folder << "/frame_" << std::setw(4) << std::setfill('0') << number << ".png";
    return path.str();
}

VideoTexture::VideoTexture(const std::string& folder) {
    for (int number = 1;; ++number) {
        // Always decoded as RGB, whatever the file holds.
        const DecodedImage image(framePath(folder, number), 3);
        if (!image.isValid())
            break;

        GlHandle texture = GlHandle::create(GlKind::Texture);
        glBindTexture(GL_TEXTURE_2D, texture.get());
        image.uploadLevel0();
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        frames.push_back(std::move(texture));
    }
    std::cout << "Loaded " << frames.size() << " video frames." << std::endl;
}

GLuint VideoTexture::frameTexture(std::size_t index) const {
    return frames.empty() ? 0 : frames[index % frames.size()].get();
}
