#pragma once
// Whole-file helpers for the profile: read and decode, encode and write, delete, and move
// an unusable file aside. With saveInPersistentFolder the path is relative to the
// application's persistent data folder; the profile always sets it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/profile/UserData.h"

namespace game {

// Why a read gave no record. Only Damaged says the file holds something that is not a
// profile (it does not decode, or it is far too large to be one); Unreadable means the
// content is unknown (permission denied, an I/O error, a FIFO, device or folder in its
// place), so it may well be the player's progress.
enum class DataReadFailure { None, Missing, Unreadable, Damaged };

struct DataReadResult {
    std::optional<UserData> data;
    std::vector<std::uint8_t> bytes;  // the file as read, when it decoded
    DataReadFailure failure = DataReadFailure::None;
    std::string error;  // why there is no data
    std::string fullPath;
};

class DataPersistent {
  public:
    static std::string FullPath(std::string_view path, bool saveInPersistentFolder);

    // The record in the file; on any failure the failure's message is logged and the
    // result holds no data.
    static DataReadResult ReadDataExist(std::string_view path, bool saveInPersistentFolder);

    // Writes the whole record atomically and logs "Saving <full path> success!". A failed
    // write is logged, leaves the previous file as it was and returns false with `error`
    // set.
    static bool SaveData(std::string_view path, const UserData* data, bool saveInPersistentFolder,
                         std::string* error = nullptr);
    // The same for a record already encoded.
    static bool SaveBytes(std::string_view path, const std::vector<std::uint8_t>& bytes,
                          bool saveInPersistentFolder, std::string* error = nullptr);

    // Removes, and logs, the temporary files that an interrupted save left beside the file.
    static void SweepTemporaryFiles(std::string_view path, bool saveInPersistentFolder);

    // False, with the reason logged and in `error`, when the file exists and stays.
    static bool ClearData(std::string_view path, bool saveInPersistentFolder,
                          std::string* error = nullptr);

    // Renames the file to a name with the time it was found unusable; returns that name.
    static std::optional<std::string> MoveAside(std::string_view path, bool saveInPersistentFolder);
};

}  // namespace game
