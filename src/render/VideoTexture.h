#pragma once

#include "render/VideoFrameClock.h"

#include <GL/glew.h>

#include <string>
#include <vector>

// A looping video held as one 2D texture per frame, all decoded and uploaded at construction.
// Frames are folder + "/frame_0001.png", "/frame_0002.png", ... (at least 4 digits); the first
// number that can't be decoded ends the sequence. Every frame is stored as 8-bit RGB at its own size,
// linearly filtered without mipmaps, so video memory holds frame count x width x height x 3 bytes.
//
// Guarantees: prints "Loaded N video frames." once. With no frames, currentTexture() is 0 (no
// texture) and update() is harmless.
//
// Ownership: owns its frame textures, created in the constructor and deleted in the destructor. Not
// copyable; moving hands the frames over and leaves the source with none (currentTexture() 0,
// deletes nothing). Needs a current OpenGL context from construction to destruction.
class VideoTexture {
  public:
    // folder without a trailing '/'.
    VideoTexture(const std::string& folder, int framesPerSecond);
    ~VideoTexture();

    VideoTexture(const VideoTexture&) = delete;
    VideoTexture& operator=(const VideoTexture&) = delete;
    VideoTexture(VideoTexture&& other) noexcept;
    VideoTexture& operator=(VideoTexture&& other) noexcept;

    // deltaTime in seconds since the previous game frame.
    void update(float deltaTime);
    // The texture to show now; the caller binds it.
    GLuint currentTexture() const;

    std::size_t frameCount() const { return frames.size(); }
    // The texture of frame `index`, counted from 0; index < frameCount().
    GLuint frameTexture(std::size_t index) const { return frames[index]; }

    // The file of frame `number` (from 1) in `folder`: folder + "/frame_0001.png" for 1.
    static std::string framePath(const std::string& folder, int number);

  private:
    void releaseFrames();

    std::vector<GLuint> frames;
    VideoFrameClock clock;
};
