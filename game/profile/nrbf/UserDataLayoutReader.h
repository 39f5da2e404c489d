#pragma once
// The quick way in for the files this game (and the .NET runtime) writes: it reads the
// record straight off the known sequence of records, without building an object graph,
// then encodes what it read and accepts it only if that gives back the very same bytes.
// Whatever it accepts, the general reader would read to the same record; anything else
// (another layout, a damaged file) is left to the general reader, which decides.
#include <cstdint>
#include <optional>
#include <span>

#include "game/profile/UserData.h"

namespace game::nrbf {

class UserDataLayoutReader {
  public:
    static std::optional<UserData> TryRead(std::span<const std::uint8_t> bytes);
};

}  // namespace game::nrbf
