/*
 * Locates the data folder and reads, replaces, deletes and renames whole files through POSIX
 * calls. Writes, deletes, sweeps and moves first walk a path's links to the file at their end, so
 * the link itself stays. A write fills a uniquely named temporary file beside that target and
 * touches the target only by renaming over it. The temporary name carries the writer's process id,
 * which the sweep reads back to tell leftovers from writes still under way.
 */
#include "engine/platform/Storage.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

namespace engine {
namespace {

// Built on first use, so it also works during static initialisation. An empty string stands for no
// override.
std::string& DataDirOverride() {
    static std::string dir;
    return dir;
}

// An unset variable and one set to nothing look the same here, so DataDir passes over both.
std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// Reads errno as it stands: call it right after the failed call, before a close or unlink can
// overwrite it.
std::string ErrnoText(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than offered: if 6 of 10 go out, the next round offers 4
        // from offset 6. An empty vector writes nothing and succeeds.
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

// What a non-regular file is, for the message that refuses it.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// The file that `path` stands for: `path` itself, or where its chain of links ends.
std::optional<std::filesystem::path> ResolveLinks(const std::string& path, std::string* error) {
    std::filesystem::path p(path);
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        // A path that does not exist also ends the walk and is returned, so a file can be created,
        // even where a dangling link points.
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::error_code ec;
        const std::filesystem::path target = std::filesystem::read_symlink(p, ec);
        if (ec) {
            SetError(error, "cannot follow the link " + p.string() + ": " + ec.message());
            return std::nullopt;
        }
        // A relative target counts from the link's own folder: /a/link to ../b/f becomes
        // /a/../b/f.
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    SetError(error, "cannot follow the link " + path + ": too many levels of links");
    return std::nullopt;
}

constexpr std::string_view kTempMark = ".tmp-";

// Stays in the target's folder because a rename cannot cross file systems. Process 812 writing
// save.json gets save.json.tmp-812-0, then -1: the id keeps processes apart, the counter keeps
// writes within one apart.
std::string TemporaryName(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    return target.string() + std::string(kTempMark) + std::to_string(::getpid()) + "-" +
           std::to_string(counter.fetch_add(1));
}

// The writing process of a temporary name "<file>.tmp-<pid>-<n>", or 0 when the name
// is not one.
pid_t WriterOf(std::string_view suffix) {
    const std::size_t dash = suffix.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == suffix.size()) return 0;
    // Just the first dash is exempt, so "812-0" passes while "812-0-1" and "812-0.bak" are
    // refused.
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (i != dash && (suffix[i] < '0' || suffix[i] > '9')) return 0;
    const long long pid = std::atoll(std::string(suffix.substr(0, dash)).c_str());
    // Keeps the cast within range and keeps 0 for "no writer"; kill would take 0 as the whole
    // process group.
    return pid > 0 && pid < (1LL << 31) ? static_cast<pid_t>(pid) : 0;
}

// Resolves to whole seconds, so two calls may give the same text; MoveAside adds a counter for
// that.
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

// Follows links, so a dangling link counts as absent, while a folder or a device counts as
// present.
bool Storage::Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

StorageReadResult Storage::ReadFile(const std::string& path, std::size_t maxBytes) {
    StorageReadResult result;
    auto fail = [&](StorageFailure failure, std::string error) {
        result.failure = failure;
        result.error = std::move(error);
        return result;
    };
    // Looked at before it is opened: opening a FIFO waits for a writer, and opening some
    // devices does something.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return fail(errno == ENOENT ? StorageFailure::Missing : StorageFailure::Unreadable,
                    ErrnoText("cannot open", path));
    if (!S_ISREG(st.st_mode))
        return fail(StorageFailure::NotAFile, path + " is " + KindOf(st.st_mode) + ", not a file");
    const std::string tooLarge = path + " is larger than " + std::to_string(maxBytes) + " bytes";
    // Refuses by the reported size before opening. The read loop counts again, since a file can
    // grow or report less than it yields.
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        return fail(StorageFailure::TooLarge, tooLarge);
    // O_NONBLOCK keeps the open from waiting if a FIFO has taken the name since the stat; O_NOCTTY
    // keeps a terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fail(errno == ENOENT ? StorageFailure::Missing : StorageFailure::Unreadable,
                    ErrnoText("cannot open", path));
    // The name may have been swapped for something else since the look.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(StorageFailure::NotAFile, path + " is not a file");
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            // The message is built before close, which could change errno.
            result = fail(StorageFailure::Unreadable, ErrnoText("cannot read", path));
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        // Subtracting cannot wrap, as the bytes held never exceed maxBytes; adding could, with the
        // default limit. With a limit of 100 and 60 held, 40 more fit and 41 are refused.
        if (static_cast<std::size_t>(n) > maxBytes - bytes.size()) {
            ::close(fd);
            return fail(StorageFailure::TooLarge, tooLarge);
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    // An empty file yields a present but empty vector, so test whether bytes is set, not whether
    // it has content.
    result.bytes = std::move(bytes);
    return result;
}

bool Storage::WriteFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes,
                              std::string* error) {
    if (const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        !folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            SetError(error, "cannot create folder " + folder.string() + ": " + ec.message());
            return false;
        }
    }
    const std::optional<std::filesystem::path> resolved = ResolveLinks(path, error);
    if (!resolved) return false;
    const std::string target = resolved->string();
    const std::filesystem::path folder = resolved->parent_path();
    // A missing target passes, as stat fails. The check is needed because rename would replace a
    // FIFO or device node without complaint.
    if (struct stat st{}; ::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        SetError(error, target + " is " + KindOf(st.st_mode) + ", not a file; it is left as it is");
        return false;
    }
    const std::string temp = TemporaryName(*resolved);
    // O_EXCL refuses a name already there, such as a leftover from an earlier process with the
    // same id. The file keeps mode 0600 after the rename.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        SetError(error, ErrnoText("cannot create", temp));
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    if (!ok) SetError(error, ErrnoText("cannot write", temp));
    // Must come before the rename, or a power cut could leave the target's name on data that never
    // reached the disk.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        SetError(error, ErrnoText("cannot flush", temp));
    }
    // Closes whatever happened before, but reports a failure only when no earlier step has, so the
    // first message survives.
    if (::close(fd) != 0 && ok) {
        ok = false;
        SetError(error, ErrnoText("cannot close", temp));
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        SetError(error, ErrnoText("cannot rename over", target));
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The new content is already in place by now, so a failure here does not fail the write.
    SyncFolder(folder);
    return true;
}

// Call it when this process has no write of the same path under way: its own temporary files go
// whatever their age.
std::vector<std::string> Storage::SweepTemporaryFiles(const std::string& path) {
    std::vector<std::string> removed;
    const std::optional<std::filesystem::path> target = ResolveLinks(path, nullptr);
    if (!target) return removed;
    const std::string prefix = target->filename().string() + std::string(kTempMark);
    const std::time_t hourAgo = std::time(nullptr) - 3600;
    std::error_code ec;
    for (std::filesystem::directory_iterator
             it(target->parent_path().empty() ? std::filesystem::path(".") : target->parent_path(),
                ec),
         end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const pid_t writer = WriterOf(std::string_view(name).substr(prefix.size()));
        struct stat st {};
        if (writer == 0 || ::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // Signal 0 only asks whether the process exists. Failure with EPERM means it does, under
        // another user, so ESRCH alone counts as gone.
        const bool writerGone = ::kill(writer, 0) != 0 && errno == ESRCH;
        // A live writer's file stays for an hour: at 10 minutes it is kept, at 2 hours removed, as
        // the id may by then belong to another process.
        if (writer != ::getpid() && !writerGone && st.st_mtime > hourAgo) continue;
        if (::unlink(it->path().c_str()) == 0) removed.push_back(it->path().string());
    }
    return removed;
}

bool Storage::DeleteFile(const std::string& path, std::string* error) {
    const std::optional<std::filesystem::path> target = ResolveLinks(path, error);
    if (!target) return false;
    // Removes the file behind a link and leaves the link dangling.
    if (::unlink(target->c_str()) == 0 || errno == ENOENT) return true;
    SetError(error, ErrnoText("cannot delete", target->string()));
    return false;
}

std::optional<std::string> Storage::MoveAside(const std::string& linkOrFile,
                                              std::string_view reason, std::string* error) {
    const std::optional<std::filesystem::path> target = ResolveLinks(linkOrFile, error);
    if (!target) return std::nullopt;
    const std::string path = target->string();
    const std::string base = path + "." + std::string(reason) + "-" + UtcStamp();
    std::string aside = base;
    // Rename would silently replace an existing file, so a free name is sought first: the base,
    // then base-1, base-2.
    for (int n = 1; Exists(aside); ++n) aside = base + "-" + std::to_string(n);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        SetError(error, ErrnoText("cannot move aside", path));
        return std::nullopt;
    }
    return aside;
}

}  // namespace engine
