#pragma once
// Encodes a UserData record as the object graph a .NET BinaryFormatter writes for the
// [Serializable] UserData class of the "Assembly-CSharp" library: the same records, type
// names, comparers and object ids, so a .NET runtime reads it back as its own.
#include <cstdint>
#include <vector>

#include "game/profile/UserData.h"

namespace game::nrbf {

class UserDataWriter {
  public:
    static std::vector<std::uint8_t> Write(const UserData& data);
    // The same bytes into `out`, reusing its storage.
    static void WriteInto(const UserData& data, std::vector<std::uint8_t>& out);

    // The bucket count a .NET dictionary has after `count` additions, which its serializer
    // stores as HashSize.
    static std::int32_t HashSizeFor(std::size_t count);
};

}  // namespace game::nrbf
