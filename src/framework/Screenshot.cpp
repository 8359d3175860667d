#include "framework/Screenshot.h"

#include "framework/PpmWriter.h"

#include <GL/glew.h>

#include <climits>
#include <cstdint>
#include <iostream>
#include <memory>
#include <new>

bool saveScreenshot(std::string filename, unsigned int width, unsigned int height) {
    const std::string path = filename + ".ppm";
    // Sides beyond an int are no GL frame; below that the byte count cannot overflow.
    const bool readable = width <= INT_MAX && height <= INT_MAX;
    const std::size_t bytes = readable ? static_cast<std::size_t>(width) * height * 3 : 0;
    // Checked instead of thrown: a frame this machine cannot hold is a failed save, not the end of
    // the program.
    std::unique_ptr<std::uint8_t[]> pixels(readable ? new (std::nothrow) std::uint8_t[bytes] : nullptr);
    if (!pixels) {
        std::cerr << "Unable to allocate the pixels of the " << width << " x " << height << " screenshot '"
                  << path << "'" << std::endl;
        return false;
    }
    // Rows of width * 3 bytes are not 4-byte aligned for every width: pack them tightly.
    GLint previousAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGB, GL_UNSIGNED_BYTE,
                 pixels.get());
    glPixelStorei(GL_PACK_ALIGNMENT, previousAlignment);
    return writePpm(path, static_cast<int>(width), static_cast<int>(height), pixels.get());
}
