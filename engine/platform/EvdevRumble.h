#pragma once
// Gamepad rumble through Linux's force-feedback events: the first /dev/input/event*
// device that offers a rumble effect, opened for writing. GLFW has no rumble of its own.
#include <memory>
#include <string>

#include "engine/platform/Haptics.h"

namespace engine {

class EvdevRumble : public HapticsDevice {
  public:
    // The first rumble-capable input device, or nothing.
    static std::unique_ptr<EvdevRumble> OpenFirst();
    ~EvdevRumble() override;

    std::string Name() const override { return name_; }
    bool Rumble(float strength, int milliseconds) override;

  private:
    EvdevRumble(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
    int fd_ = -1;
    int effect_ = -1;
    std::string name_;
};

}  // namespace engine
