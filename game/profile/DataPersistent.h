#pragma once
// Whole-file helpers for the profile: read and decode, encode and write, delete, and move
// an unusable file aside. With saveInPersistentFolder the path is relative to the
// application's persistent data folder; the profile always sets it.
#include <optional>
#include <string>
#include <string_view>

#include "game/profile/UserData.h"

namespace game {

struct DataReadResult {
    std::optional<UserData> data;
    bool missing = false;  // there was no file at all
    std::string error;     // why there is no data
    std::string fullPath;
};

class DataPersistent {
  public:
    static std::string FullPath(std::string_view path, bool saveInPersistentFolder);

    // The record in the file; on any failure the failure's message is logged and the
    // result holds no data.
    static DataReadResult ReadDataExist(std::string_view path, bool saveInPersistentFolder);

    // Writes the whole record atomically and logs "Saving <full path> success!". A failed
    // write is logged, leaves the previous file as it was and returns false.
    static bool SaveData(std::string_view path, const UserData* data, bool saveInPersistentFolder);

    static bool ClearData(std::string_view path, bool saveInPersistentFolder);

    // Renames the file to a name with the time it was found unusable; returns that name.
    static std::optional<std::string> MoveAside(std::string_view path, bool saveInPersistentFolder);
};

}  // namespace game
