/*
 * Reads the bound framebuffer and turns it into opaque, top-first rows.
 */
#include "frontend/render/WindowPixels.h"

#include <algorithm>

#include "frontend/render/Gl.h"

namespace frontend {

std::vector<uint8_t> ReadWindowPixels(int width, int height) {
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> rows(row * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    std::vector<uint8_t> flipped(rows.size());
    // GL's first row is the bottom one: with height 3, output row 0 comes from row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(rows.data() + static_cast<size_t>(height - 1 - y) * row, row,
                    flipped.data() + static_cast<size_t>(y) * row);
    // Starts at 3, the first pixel's alpha byte.
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    return flipped;
}

}  // namespace frontend
