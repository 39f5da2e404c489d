#pragma once
// Haptics: the player's vibration switch turns the haptics library on or off, and the
// match asks for a light impact when the player's frog kills or dies.
#include "engine/platform/Haptics.h"
#include "game/foundation/Singleton.h"

namespace game {

class VibrateManager : public Singleton<VibrateManager> {
  public:
    void Awake() override;
    void OnDestroy() override;

    // Haptics on when the profile's Vibrate counter is 1, off otherwise.
    static void Init();
    static void Haptic(engine::HapticType type);
};

}  // namespace game
