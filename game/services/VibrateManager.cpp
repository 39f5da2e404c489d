/*
 * Connects the profile's vibration switch and the match's haptic requests to the engine's haptics
 * library. Awake installs two callbacks, so callers need no reference to this class.
 */
#include "game/services/VibrateManager.h"

#include "engine/core/ComponentType.h"
#include "game/characters/CharactorMatchLinks.h"
#include "game/profile/User.h"

namespace game {

PB_COMPONENT(VibrateManager);

void VibrateManager::Awake() {
    Singleton::Awake();
    User::Services().reinitHaptics = [] { Init(); };
    CharactorMatchLinks::lightHaptic = [] { Haptic(engine::HapticType::LightImpact); };
}

void VibrateManager::OnDestroy() {
    Singleton::OnDestroy();
    // The hook is cleared only when no instance remains, so destroying a surplus copy leaves the
    // registered one working.
    if (Instance() == nullptr) CharactorMatchLinks::lightHaptic = nullptr;
}

void VibrateManager::Init() {
    // Only a count of exactly 1 enables haptics.
    engine::Haptics::SetEnabled(User::Instance().Item(ItemID::Vibrate) == 1);
}

void VibrateManager::Haptic(engine::HapticType type) {
    engine::Haptics::Play(type, /*fallbackToVibrate=*/false, /*allowRumble=*/true,
                          /*allControllers=*/true);
}

}  // namespace game
