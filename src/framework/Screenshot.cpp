#include "framework/Screenshot.h"

#include "framework/PpmWriter.h"

#include <GL/glew.h>

#include <cstdint>
#include <vector>

void saveScreenshot(std::string filename, unsigned int width, unsigned int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    // Rows of width * 3 bytes are not 4-byte aligned for every width: pack them tightly.
    GLint previousAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGB, GL_UNSIGNED_BYTE,
                 pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, previousAlignment);
    writePpm(filename + ".ppm", static_cast<int>(width), static_cast<int>(height), pixels.data());
}
