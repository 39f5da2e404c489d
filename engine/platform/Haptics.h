#pragma once
// The haptics library: on/off and short patterns played on a rumble device. Without a
// device (headless runs, no gamepad with force feedback) patterns play nowhere, which is
// said once in the log. The window's run installs the gamepad rumble of EvdevRumble.
#include <memory>
#include <string>

namespace engine {

enum class HapticType {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact
};

class HapticsDevice {
  public:
    virtual ~HapticsDevice() = default;
    virtual std::string Name() const = 0;
    // strength 0..1 for `milliseconds`; false when the device refused.
    virtual bool Rumble(float strength, int milliseconds) = 0;
};

class Haptics {
  public:
    static void SetEnabled(bool on) { enabled_ = on; }
    static bool Enabled() { return enabled_; }
    // Plays `type` when enabled. Without a rumble device a plain vibration is the only
    // fallback, used only when `fallbackToVibrate` is set (a computer has none).
    static void Play(HapticType type, bool fallbackToVibrate, bool allowRumble,
                     bool allControllers);
    // nullptr: no device.
    static void SetDevice(std::unique_ptr<HapticsDevice> device);
    static HapticsDevice* Device();
    // Patterns played since start-up (on a device or nowhere), for tests and the panel.
    static int Played() { return played_; }

  private:
    static inline bool enabled_ = true;
    static inline int played_ = 0;
    static inline bool saidNoDevice_ = false;
};

}  // namespace engine
