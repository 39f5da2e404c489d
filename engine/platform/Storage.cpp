#include "engine/platform/Storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

std::string& DataDirOverride() {
    static std::string dir;
    return dir;
}

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

std::string ErrnoText(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be opened is not worth failing for.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

}  // namespace

void Storage::SetDataDirOverride(std::string dir) {
    DataDirOverride() = std::move(dir);
}

std::string Storage::DataDir() {
    if (!DataDirOverride().empty()) return DataDirOverride();
    if (std::string dir = EnvOrEmpty("PONDBRAWL_DATA_DIR"); !dir.empty()) return dir;
    if (std::string xdg = EnvOrEmpty("XDG_DATA_HOME"); !xdg.empty()) return xdg + "/pondbrawl";
    std::string home = EnvOrEmpty("HOME");
    if (home.empty()) home = ".";
    return home + "/.local/share/pondbrawl";
}

std::string Storage::PathInDataDir(std::string_view name) {
    return DataDir() + "/" + std::string(name);
}

bool Storage::Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

StorageReadResult Storage::ReadFile(const std::string& path, std::size_t maxBytes) {
    StorageReadResult result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.missing = errno == ENOENT;
        result.error = ErrnoText("cannot open", path);
        return result;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = ErrnoText("cannot read", path);
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        if (static_cast<std::size_t>(n) > maxBytes - bytes.size()) {
            result.error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return result;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    result.bytes = std::move(bytes);
    return result;
}

bool Storage::WriteFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes,
                              std::string* error) {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            SetError(error, "cannot create folder " + folder.string() + ": " + ec.message());
            return false;
        }
    }
    const std::string temp =
        path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        SetError(error, ErrnoText("cannot create", temp));
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    if (!ok) SetError(error, ErrnoText("cannot write", temp));
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        SetError(error, ErrnoText("cannot flush", temp));
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        SetError(error, ErrnoText("cannot close", temp));
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        SetError(error, ErrnoText("cannot rename over", path));
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

bool Storage::DeleteFile(const std::string& path, std::string* error) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    SetError(error, ErrnoText("cannot delete", path));
    return false;
}

std::optional<std::string> Storage::MoveAside(const std::string& path, std::string_view reason,
                                              std::string* error) {
    const std::string base = path + "." + std::string(reason) + "-" + UtcStamp();
    std::string aside = base;
    for (int n = 1; Exists(aside); ++n) aside = base + "-" + std::to_string(n);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        SetError(error, ErrnoText("cannot move aside", path));
        return std::nullopt;
    }
    return aside;
}

}  // namespace engine
