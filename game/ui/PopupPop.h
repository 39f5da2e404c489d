#pragma once
// The look of a popup's "Open" and "Close" clips: while the popup's animation controller
// plays one of them, the panel scales in from a little smaller (or out to it) and the
// whole popup fades in (or out). Runs on the controller's time, so it animates while the
// game is paused.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace game {

class PopupPop : public engine::Component {
  public:
    std::string panel;  // path of the panel that scales; empty: the popup's own object

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("panel", &PopupPop::panel);
    }

    static constexpr float kSmallest = 0.8f;  // scale at the closed end of the clips

    // Scale and alpha at a normalized time of a clip.
    static float ScaleAt(bool opening, float t);
    static float AlphaAt(bool opening, float t);

    void Awake() override;
    void LateUpdate() override;

  private:
    engine::Weak<engine::Animator> animator_;
    engine::Weak<engine::CanvasGroup> group_;
    engine::Weak<engine::GameObject> panel_;
};

}  // namespace game
