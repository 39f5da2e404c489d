#pragma once
#include <cstdint>
#include <vector>

namespace frontend {

// The window's back buffer as opaque RGBA rows, top row first, ready for WritePng.
std::vector<uint8_t> ReadWindowPixels(int width, int height);

}  // namespace frontend
