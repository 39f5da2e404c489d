#pragma once
// Polygon flags the baker writes and the queries filter on. Detour skips polygons whose
// flags are 0, so every walkable polygon carries kNavPolyWalk.
#include <cstdint>

namespace engine {

inline constexpr std::uint16_t kNavPolyWalk = 0x01;

}  // namespace engine
