/*
 * Turns a haptic type into one strength and duration and sends it to the installed device. The
 * device is a single process-wide object, reached through Current by SetDevice, Device and Play.
 * Play gives up when haptics are switched off, then when there is no device or rumble is not
 * allowed.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

std::unique_ptr<HapticsDevice>& Current() {
    static std::unique_ptr<HapticsDevice> device;
    return device;
}

struct Pattern {
    float strength;
    int milliseconds;
};

Pattern PatternOf(HapticType type) {
    switch (type) {
        case HapticType::Selection:
            return {0.2f, 20};
        case HapticType::LightImpact:
            return {0.35f, 40};
        case HapticType::MediumImpact:
            return {0.6f, 60};
        case HapticType::HeavyImpact:
            return {1.0f, 80};
        case HapticType::Success:
            return {0.5f, 120};
        case HapticType::Warning:
            return {0.7f, 150};
        case HapticType::Failure:
            return {0.9f, 200};
    }
    // Reached only by a value outside the enumerators, which then plays as a light impact.
    return {0.35f, 40};
}

}  // namespace

// The previous device is destroyed here, so a pointer taken earlier from Device() goes stale.
void Haptics::SetDevice(std::unique_ptr<HapticsDevice> device) {
    Current() = std::move(device);
    if (Current()) Log::Info("Haptics: rumble on " + Current()->Name());
}

HapticsDevice* Haptics::Device() {
    return Current().get();
}

void Haptics::Play(HapticType type, bool fallbackToVibrate, bool allowRumble, bool allControllers) {
    if (!enabled_) return;
    // Counted before the device check but after the enabled one, so patterns that are switched off
    // do not count.
    ++played_;
    HapticsDevice* device = Current().get();
    if (device == nullptr || !allowRumble) {
        if (!saidNoDevice_) {
            saidNoDevice_ = true;
            Log::Info("Haptics: no rumble device here; haptic patterns play nowhere");
        }
        (void)fallbackToVibrate;
        return;
    }
    (void)allControllers;  // one device is driven: the first gamepad that can rumble
    const Pattern p = PatternOf(type);
    device->Rumble(p.strength, p.milliseconds);
}

}  // namespace engine
