/*
 * Saves the current unpack alignment, sets it to 1, and restores the saved value on destruction.
 */
#include "render/TightPixelRows.h"

TightPixelRows::TightPixelRows() {
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

TightPixelRows::~TightPixelRows() {
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
}
