#pragma once
// The application's persistent data folder and whole-file access to it.
//
// The folder is, first match wins: the folder set from the command line (--data-dir),
// the environment variable PONDBRAWL_DATA_DIR, $XDG_DATA_HOME/pondbrawl, and
// ~/.local/share/pondbrawl. Writes are atomic: a file on disk is always either the old
// or the new content, never a half-written mix, even if the process dies mid-write.
//
// Only regular files are read or replaced: a FIFO, a device or a folder in a file's place
// is refused at once, without opening it (so nothing ever blocks on one). A symbolic link
// is followed: the file it points to is read, and a write replaces that file atomically
// and leaves the link in place.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Why a file could not be read. Only TooLarge says something about the content; the
// others are about the file system and leave the content unknown.
enum class StorageFailure {
    None,
    Missing,     // there is no file
    Unreadable,  // permission denied, an I/O error, a broken path
    NotAFile,    // a FIFO, a device, a folder, a socket
    TooLarge,    // longer than the reader accepts
};

struct StorageReadResult {
    std::optional<std::vector<std::uint8_t>> bytes;  // set when the file was read
    StorageFailure failure = StorageFailure::None;
    std::string error;  // why it could not be read
};

class Storage {
  public:
    // An empty folder clears the override.
    static void SetDataDirOverride(std::string dir);
    static std::string DataDir();
    // DataDir() + "/" + name.
    static std::string PathInDataDir(std::string_view name);

    static bool Exists(const std::string& path);
    // A file longer than `maxBytes` is not read (error set), so a runaway file cannot
    // exhaust memory.
    static StorageReadResult ReadFile(const std::string& path,
                                      std::size_t maxBytes = static_cast<std::size_t>(-1));

    // Writes a temporary file beside `path` (beside the file a link points to), flushes it
    // to disk and renames it over that file, creating the folder first when it is missing.
    // On failure `path` is untouched, the temporary file is removed and `error` says why.
    static bool WriteFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                std::string* error = nullptr);

    // Removes the temporary files that writes of `path` left behind when the process died
    // in the middle: those of processes that no longer run, of this process, or older than
    // an hour. Returns the removed paths.
    static std::vector<std::string> SweepTemporaryFiles(const std::string& path);

    // A missing file counts as deleted.
    static bool DeleteFile(const std::string& path, std::string* error = nullptr);

    // Renames `path` to `path` + "." + reason + "-" + UTC time (and a counter when that name
    // is taken), so a file that cannot be used is kept for inspection. Returns the new path.
    static std::optional<std::string> MoveAside(const std::string& path, std::string_view reason,
                                                std::string* error = nullptr);
};

}  // namespace engine
