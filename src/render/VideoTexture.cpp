/*
 * Loads numbered video frames from a folder, one linear-filtered texture each. Loading starts at 1
 * and stops at the first frame that doesn't decode. A missing frame ends the video quietly, while
 * a file that exists but fails to decode is recorded in broken and reported. frameTexture picks a
 * frame by its index modulo the frame count.
 */
#include "render/VideoTexture.h"

#include "game/VideoFrameClock.h"
#include "render/DecodedImage.h"

#include <filesystem>
#include <iostream>
#include <utility>

VideoTexture::VideoTexture(const std::string& folder) {
    for (int number = 1;; ++number) {
        // Always decoded as RGB, whatever the file holds.
        const std::string path = videoFramePath(folder, number);
        const DecodedImage image(path, 3);
        if (!image.isValid()) {
            std::error_code error;
            // symlink_status also counts a dangling link as present, so only a truly absent path
            // ends the video without an error.
            if (std::filesystem::symlink_status(path, error).type() !=
                std::filesystem::file_type::not_found) {
                broken = path;
                std::cout << "ERROR: Failed to decode video frame '" << path << "'. The video keeps the "
                          << frames.size() << " frames before it." << std::endl;
            }
            break;
        }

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
    // With no frames this returns 0, which is no texture. Indices wrap: index 5 with 3 frames
    // gives frame 2.
    return frames.empty() ? 0 : frames[index % frames.size()].get();
}
