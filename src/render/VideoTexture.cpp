#include "render/VideoTexture.h"

#include "render/TightPixelRows.h"

#include <stb_image.h>

#include <iomanip>
#include <iostream>
#include <sstream>

VideoTexture::VideoTexture(const std::string& folder, int framesPerSecond) : clock(framesPerSecond) {
    for (int number = 1;; ++number) {
        std::ostringstream filename;
        filename << folder << "/frame_" << std::setw(4) << std::setfill('0') << number << ".png";
        int width = 0;
        int height = 0;
        int nrChannels = 0;
        // Always decoded as RGB, whatever the file holds.
        unsigned char* pixels = stbi_load(filename.str().c_str(), &width, &height, &nrChannels, 3);
        if (!pixels)
            break;

        GLuint texID = 0;
        glGenTextures(1, &texID);
        glBindTexture(GL_TEXTURE_2D, texID);
        {
            const TightPixelRows tightRows;
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        frames.push_back(texID);
        stbi_image_free(pixels);
    }
    std::cout << "Loaded " << frames.size() << " video frames." << std::endl;
}

void VideoTexture::update(float deltaTime) {
    clock.update(deltaTime, frames.size());
}

GLuint VideoTexture::currentTexture() const {
    return frames.empty() ? 0 : frames[clock.getCurrentFrame()];
}
