/*
 * Finds a Linux input device that can rumble and plays one effect on it. OpenFirst probes the
 * devices and hands the open descriptor to the object it returns, which closes it when destroyed.
 * The first Rumble uploads an effect and keeps its id; later calls update that same effect instead
 * of adding more.
 */
#include "engine/platform/EvdevRumble.h"

#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace engine {
namespace {

bool HasBit(const unsigned long* bits, int bit) {
    constexpr int kBits = 8 * sizeof(unsigned long);
    return (bits[bit / kBits] >> (bit % kBits)) & 1UL;
}

}  // namespace

std::unique_ptr<EvdevRumble> EvdevRumble::OpenFirst() {
    std::error_code ec;
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/input", ec))
        if (entry.path().filename().string().rfind("event", 0) == 0)
            paths.push_back(entry.path().string());
    // Directory order is arbitrary; sorting as text makes the pick repeatable, with event10 ahead
    // of event2.
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths) {
        const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        // FF_MAX + 1 bits rounded up to whole longs: (127 + 64) / 64 = 2 longs of 64 bits.
        unsigned long ff[(FF_MAX + 8 * sizeof(unsigned long)) / (8 * sizeof(unsigned long))] = {};
        if (::ioctl(fd, EVIOCGBIT(EV_FF, sizeof ff), ff) >= 0 && HasBit(ff, FF_RUMBLE)) {
            char name[128] = "gamepad";
            ::ioctl(fd, EVIOCGNAME(sizeof name), name);
            return std::unique_ptr<EvdevRumble>(
                new EvdevRumble(fd, std::string(name) + " (" + path + ")"));
        }
        ::close(fd);
    }
    return nullptr;
}

EvdevRumble::~EvdevRumble() {
    if (fd_ < 0) return;
    if (effect_ >= 0) ::ioctl(fd_, EVIOCRMFF, effect_);
    ::close(fd_);
}

bool EvdevRumble::Rumble(float strength, int milliseconds) {
    ff_effect effect{};
    effect.type = FF_RUMBLE;
    effect.id = static_cast<short>(effect_);  // -1 uploads a new effect, else replaces ours
    // 0.5 becomes 32767 of 65535; strengths outside 0..1 are clamped before the cast.
    const auto magnitude = static_cast<unsigned short>(std::clamp(strength, 0.0f, 1.0f) * 0xffff);
    effect.u.rumble.strong_magnitude = magnitude;
    effect.u.rumble.weak_magnitude = magnitude;
    effect.replay.length = static_cast<unsigned short>(std::clamp(milliseconds, 1, 5000));
    if (::ioctl(fd_, EVIOCSFF, &effect) < 0) return false;
    // The kernel wrote the id it gave into effect.id; the next call and the destructor both need
    // it.
    effect_ = effect.id;
    input_event play{};
    play.type = EV_FF;
    play.code = static_cast<unsigned short>(effect_);
    play.value = 1;
    return ::write(fd_, &play, sizeof play) == static_cast<ssize_t>(sizeof play);
}

}  // namespace engine
