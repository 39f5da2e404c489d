#pragma once
// The scripted first match. The match manager calls Show instead of starting the map
// while the profile's tutorial is not completed.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Controls.h"
#include "game/foundation/Singleton.h"

namespace game {

class TutorialManager : public Singleton<TutorialManager> {
  public:
    static constexpr int MaxStep = 4;

    // ---- scene data
    engine::Weak<engine::GameObject> bg;  // full-screen background shown during the tutorial
    std::vector<engine::Weak<engine::GameObject>> dialogs;  // panel i belongs to step i
    engine::Weak<engine::Button> btnContinue;
    std::vector<engine::Vec3> playerMovePath;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("playerMovePath", &TutorialManager::playerMovePath);
    }

    int curPath = 0;  // next path point, used modulo the path's length
    int step = 0;
    int prevStep = -1;  // the step last started

    // Starts the tutorial from its first step.
    void Show();
    // The Continue button: on to the next step.
    void OnContinue();
};

}  // namespace game
