/*
 * Gives a run its own temporary folder and clears away those of runs that died. Each folder holds
 * a .owner file that its maker keeps locked with flock; the kernel drops that lock when the
 * process ends, however it ends, so a sweep that can take the lock treats the folder as abandoned.
 * Make sweeps first, then creates, locks and registers a folder in slots. The destructor does the
 * normal removal, a stop signal runs OnStopSignal over slots, and a later sweep covers runs that
 * got to neither.
 */
#include "engine/platform/ScratchFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kOwnerFile = ".owner";
// A folder without its lock file is an older build's, or one caught in its first moments;
// only a day-old one is taken for abandoned.
constexpr std::time_t kUnmarkedAge = 24 * 3600;

// The folders the signal handler removes. Fixed storage: the handler may not allocate.
struct Slot {
    // Claimed by compare-exchange in Make, so two threads cannot take the same slot; the handler
    // skips slots where it is false.
    std::atomic<bool> used{false};
    char path[4096] = {};
};
Slot slots[8];

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT};

// Removes what is inside the open folder `fd` with system calls only, so a signal handler
// may run it. Entries are removed while they are listed, so the listing starts over until
// a pass removes nothing.
void EmptyFolder(int fd, int depth) {
    // Bounded, so a process that keeps adding files cannot hold the handler here for good.
    for (int pass = 0; pass < 32; ++pass) {
        bool removedAny = false;
        ::lseek(fd, 0, SEEK_SET);
        // One buffer per level on the stack: depths 0 to 16 make 17 buffers, about 136 KiB. The
        // alignment lets the records be read in place.
        alignas(struct dirent64) char buffer[8192];
        for (;;) {
            const long n = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
            if (n <= 0) break;
            for (long at = 0; at < n;) {
                const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
                at += entry->d_reclen;
                const char* name = entry->d_name;
                if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
                if (::unlinkat(fd, name, 0) == 0) {
                    removedAny = true;
                    continue;
                }
                // unlinkat gives EISDIR for a folder; anything else that cannot be unlinked is
                // left. A symbolic link was unlinked itself above, and O_NOFOLLOW keeps one put in
                // the folder's place from being entered.
                if (errno != EISDIR || depth >= 16) continue;
                const int sub = ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (sub < 0) continue;
                EmptyFolder(sub, depth + 1);
                ::close(sub);
                if (::unlinkat(fd, name, AT_REMOVEDIR) == 0) removedAny = true;
            }
        }
        if (!removedAny) return;
    }
}

void RemoveTreeNow(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    EmptyFolder(fd, 0);
    ::close(fd);
    ::rmdir(path);
}

void OnStopSignal(int sig) {
    const int savedErrno = errno;
    for (Slot& slot : slots)
        if (slot.used.load()) RemoveTreeNow(slot.path);
    // Then stop as the signal would have stopped the process without us.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(sig, &fallback, nullptr);
    // sig is blocked while its own handler runs, so the raise takes effect on return, now with the
    // default action, and the parent sees a death by that signal.
    errno = savedErrno;
    ::raise(sig);
}

// Only signals whose action is still the default are taken over: a signal the process
// ignores (nohup) or handles itself stays as it is.
void InstallStopHandlers() {
    static const bool installed = [] {
        for (int sig : kStopSignals) {
            struct sigaction old {};
            if (::sigaction(sig, nullptr, &old) != 0) continue;
            if ((old.sa_flags & SA_SIGINFO) != 0 || old.sa_handler != SIG_DFL) continue;
            struct sigaction mine {};
            mine.sa_handler = OnStopSignal;
            sigemptyset(&mine.sa_mask);
            ::sigaction(sig, &mine, nullptr);
        }
        return true;
    }();
    (void)installed;
}

std::filesystem::path TempRoot() {
    std::error_code ec;
    std::filesystem::path root = std::filesystem::temp_directory_path(ec);
    return ec ? std::filesystem::path("/tmp") : root;
}

// "pondbrawl-<kind>-XXXXXX", the names Make gives.
bool IsScratchName(const std::string& name) {
    if (name.rfind("pondbrawl-", 0) != 0) return false;
    // With the kind "test" the last dash is at 14 and the name is 21 long: 21 - 14 - 1 = 6. A last
    // dash at 9 is the prefix's own, so the kind part is missing.
    const std::size_t dash = name.rfind('-');
    return dash > 9 && name.size() - dash - 1 == 6;
}

}  // namespace

ScratchFolder::ScratchFolder(std::string path, int lockFd, int slot)
    : path_(std::move(path)), lockFd_(lockFd), slot_(slot) {}

ScratchFolder::~ScratchFolder() {
    // The slot is freed before the removal, so the handler leaves this path alone from here on.
    // The lock is closed last, so another run's sweep cannot lock .owner while the folder is being
    // emptied.
    if (slot_ >= 0) slots[slot_].used.store(false);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    if (ec) Log::Warning("cannot remove the scratch folder " + path_ + ": " + ec.message());
    if (lockFd_ >= 0) ::close(lockFd_);
}

std::unique_ptr<ScratchFolder> ScratchFolder::Make(std::string_view kind, std::string* error) {
    for (const std::string& gone : SweepAbandoned())
        Log::Info("Removed " + gone + ", a scratch folder left by a run that did not end");
    auto fail = [&](const std::string& why) -> std::unique_ptr<ScratchFolder> {
        if (error) *error = why;
        return nullptr;
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::string pattern =
            (TempRoot() / ("pondbrawl-" + std::string(kind) + "-XXXXXX")).string();
        // mkdtemp replaces the X's in place, so after it pattern is the real path.
        if (::mkdtemp(pattern.data()) == nullptr)
            return fail("cannot make a scratch folder " + pattern + ": " + std::strerror(errno));
        const std::string owner = pattern + "/" + kOwnerFile;
        // O_CLOEXEC matters: a started program that inherited the descriptor would keep the lock
        // after this process had died.
        const int fd = ::open(owner.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            const std::string why = std::strerror(errno);
            ::rmdir(pattern.c_str());
            return fail("cannot make " + owner + ": " + why);
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // A sweep of another run took it for abandoned in its first moment: start over.
            ::close(fd);
            continue;
        }
        int slot = -1;
        for (int i = 0; i < static_cast<int>(std::size(slots)) && slot < 0; ++i) {
            bool expected = false;
            if (pattern.size() < sizeof slots[i].path &&
                slots[i].used.compare_exchange_strong(expected, true))
                slot = i;
        }
        // With all slots taken, or a path too long for one, slot stays -1; the destructor and
        // later sweeps still remove the folder.
        if (slot >= 0) {
            std::memcpy(slots[slot].path, pattern.c_str(), pattern.size() + 1);
            InstallStopHandlers();
        } else {
            Log::Warning("too many scratch folders: " + pattern +
                         " is not removed if the run is stopped");
        }
        return std::unique_ptr<ScratchFolder>(new ScratchFolder(pattern, fd, slot));
    }
    return fail("cannot make a scratch folder in " + TempRoot().string());
}

std::vector<std::string> ScratchFolder::SweepAbandoned() {
    std::vector<std::string> removed;
    std::error_code ec;
    const std::time_t dayAgo = std::time(nullptr) - kUnmarkedAge;
    for (std::filesystem::directory_iterator it(TempRoot(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsScratchName(name)) continue;
        struct stat st {};
        // lstat does not follow links, so a link with a fitting name is passed over, as are other
        // users' folders.
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
            st.st_uid != ::getuid())
            continue;
        const std::string owner = (it->path() / kOwnerFile).string();
        const int fd = ::open(owner.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        bool abandoned = false;
        if (fd >= 0) {
            // The lock belongs to the open file, not to the process, so folders this very process
            // is using refuse it too.
            abandoned = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        } else {
            // Only a missing .owner counts; any other failure to open it spares the folder.
            // Without one, a folder changed an hour ago stays and one unchanged for 25 hours goes.
            abandoned = errno == ENOENT && st.st_mtime < dayAgo;
        }
        if (abandoned) {
            std::error_code removeError;
            std::filesystem::remove_all(it->path(), removeError);
            if (!removeError) removed.push_back(it->path().string());
        }
        if (fd >= 0) ::close(fd);
    }
    return removed;
}

}  // namespace engine
