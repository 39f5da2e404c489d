#pragma once
// The scene component every scene carries. It owns what all scenes share when they go
// away: the match hub's listeners and the live objects belong to one scene and must not
// reach the next.
#include "engine/core/Event.h"
#include "game/foundation/Singleton.h"

namespace game {

class BaseScene : public Singleton<BaseScene> {
  public:
    // Listeners bound by the scene; invoked when the scene component is disabled.
    engine::Event<> Reset;

    // Clears every listener of the match hub and kills every live object. The end of a
    // match calls it before the end-of-match popups open.
    static void CleanUp();

    // Scene tear-down: hub listeners, Reset, live objects, open popups.
    void OnDisable() override;
};

}  // namespace game
