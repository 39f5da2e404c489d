#pragma once
// A folder for one run's throwaway files (the profile of a sim or a bench run), in the
// system's temporary folder. It is removed when the object goes, and also when the process
// is stopped by a signal (interrupt, terminate, hang-up, quit) or aborts. A folder that a
// crash left behind is removed by the next run that makes one: each folder holds a lock
// for as long as its process lives, so a folder whose lock is free has no owner.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ScratchFolder {
  public:
    // Makes <temp>/pondbrawl-<kind>-XXXXXX after sweeping abandoned ones; nothing when it
    // cannot (`error` says why).
    static std::unique_ptr<ScratchFolder> Make(std::string_view kind, std::string* error = nullptr);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }

    // Removes the scratch folders of processes that are gone; returns their paths.
    static std::vector<std::string> SweepAbandoned();

  private:
    ScratchFolder(std::string path, int lockFd, int slot);

    std::string path_;
    int lockFd_ = -1;
    int slot_ = -1;  // its entry in the table the signal handler removes
};

}  // namespace engine
