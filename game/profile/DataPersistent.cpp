#include "game/profile/DataPersistent.h"

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"
#include "game/profile/nrbf/NrbfByteReader.h"
#include "game/profile/nrbf/UserDataReader.h"
#include "game/profile/nrbf/UserDataWriter.h"

namespace game {

std::string DataPersistent::FullPath(std::string_view path, bool saveInPersistentFolder) {
    return saveInPersistentFolder ? engine::Storage::PathInDataDir(path) : std::string(path);
}

DataReadResult DataPersistent::ReadDataExist(std::string_view path, bool saveInPersistentFolder) {
    DataReadResult result;
    result.fullPath = FullPath(path, saveInPersistentFolder);
    // A profile is a few kilobytes; anything near this size is not one.
    constexpr std::size_t kMaxProfileBytes = 16 * 1024 * 1024;
    engine::StorageReadResult file = engine::Storage::ReadFile(result.fullPath, kMaxProfileBytes);
    if (!file.bytes) {
        result.missing = file.missing;
        result.error = file.error;
    } else {
        try {
            result.data = nrbf::UserDataReader::Read(*file.bytes);
        } catch (const nrbf::NrbfError& e) {
            result.error = result.fullPath + " is not a readable profile: " + e.what();
        }
    }
    // No file yet is a new player, not a fault.
    if (!result.data && !result.missing) engine::Log::Warning(result.error);
    return result;
}

bool DataPersistent::SaveData(std::string_view path, const UserData* data,
                              bool saveInPersistentFolder) {
    if (!data) return false;
    const std::string full = FullPath(path, saveInPersistentFolder);
    std::string error;
    if (!engine::Storage::WriteFileAtomic(full, nrbf::UserDataWriter::Write(*data), &error)) {
        engine::Log::Error("Saving " + full + " failed: " + error);
        return false;
    }
    engine::Log::Info("Saving " + full + " success!");
    return true;
}

bool DataPersistent::ClearData(std::string_view path, bool saveInPersistentFolder) {
    std::string error;
    if (engine::Storage::DeleteFile(FullPath(path, saveInPersistentFolder), &error)) return true;
    engine::Log::Error(error);
    return false;
}

std::optional<std::string> DataPersistent::MoveAside(std::string_view path,
                                                     bool saveInPersistentFolder) {
    std::string error;
    auto aside =
        engine::Storage::MoveAside(FullPath(path, saveInPersistentFolder), "damaged", &error);
    if (!aside) engine::Log::Error(error);
    return aside;
}

}  // namespace game
