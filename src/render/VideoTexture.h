#pragma once

#include "framework/GlHandle.h"

#include <GL/glew.h>

#include <string>
#include <vector>

// A looping video held as one 2D texture per frame, all decoded and uploaded at construction.
// Frames are folder + "/frame_0001.png", "/frame_0002.png", ... (at least 4 digits); the first
// number that can't be decoded ends the sequence: a missing number silently, a frame file that is
// there but cannot be decoded with one line, before the count:
//   ERROR: Failed to decode video frame '<path>'. The video keeps the N frames before it.
// Which frame shows is the game's business (a VideoFrameClock it advances); this class only holds the
// pictures. Every frame is stored as 8-bit RGB at its own size, linearly filtered without mipmaps, so
// video memory holds frame count x width x height x 3 bytes.
//
// Guarantees: prints "Loaded N video frames." once. With no frames, frameTexture() is 0 (no
// texture).
//
// Ownership: owns its frame textures, created in the constructor and deleted in the destructor. Not
// copyable; moving hands the frames over and leaves the source with none (frameTexture() 0, deletes
// nothing). Needs a current OpenGL context from construction to destruction.
class VideoTexture {
  public:
    // folder without a trailing '/'.
    explicit VideoTexture(const std::string& folder);

    VideoTexture(const VideoTexture&) = delete;
    VideoTexture& operator=(const VideoTexture&) = delete;
    VideoTexture(VideoTexture&& other) noexcept = default;
    VideoTexture& operator=(VideoTexture&& other) noexcept = default;

    // The texture of frame `index` (from 0, wrapping round the frame count); 0 without frames. The
    // caller binds it.
    GLuint frameTexture(std::size_t index) const;

    std::size_t frameCount() const { return frames.size(); }
    // The frame file that was there but could not be decoded and so ended the video; empty when the
    // video ended at a missing number.
    const std::string& brokenFrame() const { return broken; }

  private:
    std::vector<GlHandle> frames;
    std::string broken;
};
