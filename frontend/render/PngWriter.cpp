/*
 * Checks that the buffer covers the whole picture before stb reads it, and turns either failure
 * into a log line and false.
 */
#include "frontend/render/PngWriter.h"

#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace frontend {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        engine::Log::Error("PNG: no image to write to " + path);
        return false;
    }
    // Rows are tightly packed, so the stride is width * 4 bytes; stb returns 0 on failure.
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        engine::Log::Error("PNG: could not write " + path);
        return false;
    }
    return true;
}

}  // namespace frontend
