#pragma once
// Decodes a UserData record from an MS-NRBF stream. Members are taken by name, whatever
// library, namespace or dictionary comparer the file names; a file without `winCountMap`
// (older profiles) gets an empty one. Anything else missing or of the wrong shape throws
// NrbfError with a message that says what.
#include <cstdint>
#include <span>

#include "game/profile/UserData.h"

namespace game::nrbf {

class UserDataReader {
  public:
    static UserData Read(std::span<const std::uint8_t> bytes);
    // The general reader alone, which Read falls back on for a layout other than the
    // writer's own.
    static UserData ReadAnyLayout(std::span<const std::uint8_t> bytes);
};

}  // namespace game::nrbf
