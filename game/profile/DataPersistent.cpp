/*
 * Carries a profile between its file and a UserData record. Reading goes through Storage and then
 * the decoder, and sorts what went wrong into a DataReadFailure, so that a caller can tell a new
 * player from a damaged file. Saving encodes the record and passes the bytes to SaveBytes, the one
 * place that writes. No state is kept between calls, and each resolves its path through FullPath.
 */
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
    // The limit is 16 MiB, or 16,777,216 bytes; a file refused for its size is reported as
    // Damaged, like one that does not decode.
    engine::StorageReadResult file = engine::Storage::ReadFile(result.fullPath, kMaxProfileBytes);
    if (!file.bytes) {
        result.error = file.error;
        switch (file.failure) {
            case engine::StorageFailure::Missing:
                result.failure = DataReadFailure::Missing;
                break;
            case engine::StorageFailure::TooLarge:
                result.failure = DataReadFailure::Damaged;
                break;
            // Any other failure says nothing about the content, so it must not be reported as
            // Damaged: the file may still hold good progress.
            default:
                result.failure = DataReadFailure::Unreadable;
                break;
        }
    } else {
        try {
            result.data = nrbf::UserDataReader::Read(*file.bytes);
            // Moved only after the decoder has finished with the bytes. If it throws, both data
            // and bytes stay empty.
            result.bytes = std::move(*file.bytes);
        } catch (const nrbf::NrbfError& e) {
            // Only the decoder's own error type is turned into a result; any other exception
            // passes on to the caller.
            result.failure = DataReadFailure::Damaged;
            result.error = result.fullPath + " is not a readable profile: " + e.what();
        }
    }
    // No file yet is a new player, not a fault.
    if (!result.data && result.failure != DataReadFailure::Missing)
        engine::Log::Warning(result.error);
    return result;
}

bool DataPersistent::SaveData(std::string_view path, const UserData* data,
                              bool saveInPersistentFolder, std::string* error) {
    // A null record returns false before anything is written, with no log line and `error` left
    // untouched.
    if (!data) return false;
    return SaveBytes(path, nrbf::UserDataWriter::Write(*data), saveInPersistentFolder, error);
}

bool DataPersistent::SaveBytes(std::string_view path, const std::vector<std::uint8_t>& bytes,
                               bool saveInPersistentFolder, std::string* error) {
    const std::string full = FullPath(path, saveInPersistentFolder);
    std::string why;
    // The reason is collected locally because `error` may be null, while the log needs it either
    // way.
    if (!engine::Storage::WriteFileAtomic(full, bytes, &why)) {
        engine::Log::Error("Saving " + full + " failed: " + why);
        if (error) *error = why;
        return false;
    }
    engine::Log::Info("Saving " + full + " success!");
    return true;
}

void DataPersistent::SweepTemporaryFiles(std::string_view path, bool saveInPersistentFolder) {
    for (const std::string& removed :
         engine::Storage::SweepTemporaryFiles(FullPath(path, saveInPersistentFolder)))
        engine::Log::Info("Removed " + removed + ", left by a save that was interrupted");
}

bool DataPersistent::ClearData(std::string_view path, bool saveInPersistentFolder,
                               std::string* error) {
    std::string why;
    if (engine::Storage::DeleteFile(FullPath(path, saveInPersistentFolder), &why)) return true;
    engine::Log::Error(why);
    if (error) *error = why;
    return false;
}

std::optional<std::string> DataPersistent::MoveAside(std::string_view path,
                                                     bool saveInPersistentFolder) {
    std::string error;
    auto aside =
        engine::Storage::MoveAside(FullPath(path, saveInPersistentFolder), "damaged", &error);
    // On failure the reason goes only to the log; the caller just gets an empty optional.
    if (!aside) engine::Log::Error(error);
    return aside;
}

}  // namespace game
