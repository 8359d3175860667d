#include "render/VideoTexture.h"

#include "render/DecodedImage.h"

#include <filesystem>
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
        const std::string path = framePath(folder, number);
        const DecodedImage image(path, 3);
        if (!image.isValid()) {
            std::error_code error;
            if (std::filesystem::symlink_status(path, error).type() !=
                std::filesystem::file_type::not_found) {
                broken = path;
                std::cout << "ERROR: Failed to decode video frame '" << path << "'. The video keeps the "
                          << frames.size() << " frames before it." << std::endl;
            }
            break;
        }

        GLuint texID = 0;
        glGenTextures(1, &texID);
        glBindTexture(GL_TEXTURE_2D, texID);
        image.uploadLevel0();
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        frames.push_back(texID);
    }
    std::cout << "Loaded " << frames.size() << " video frames." << std::endl;
}

VideoTexture::~VideoTexture() {
    releaseFrames();
}

VideoTexture::VideoTexture(VideoTexture&& other) noexcept
    : frames(std::exchange(other.frames, {})), broken(std::exchange(other.broken, {})) {}

VideoTexture& VideoTexture::operator=(VideoTexture&& other) noexcept {
    if (this != &other) {
        releaseFrames();
        frames = std::exchange(other.frames, {});
        broken = std::exchange(other.broken, {});
    }
    return *this;
}

void VideoTexture::releaseFrames() {
    if (!frames.empty())
        glDeleteTextures(static_cast<GLsizei>(frames.size()), frames.data());
    frames.clear();
}

GLuint VideoTexture::frameTexture(std::size_t index) const {
    return frames.empty() ? 0 : frames[index % frames.size()];
}
