#pragma once
#include <cstdint>

namespace game {

// Colour theme of the build; stored in the profile by number.
enum class Theme : std::int32_t { Normal = 0, Snow = 1 };

}  // namespace game
