#pragma once
// A scene object's animation controller (see AnimatorController). Content describes the
// controller under "controller"; each object gets its own copy, built when it wakes, so clip
// overrides and state never leak between objects made from one template. The controller
// advances in the object's frame hook, on game time, or on unscaled time with
// ignoreTimeScale (popups animate while the game is paused).
#include <string>
#include <utility>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorControllerData.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
  public:
    // ---- content
    AnimatorControllerData controllerData;
    bool ignoreTimeScale = false;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("controller", &Animator::controllerData);
        f.Field("ignoreTimeScale", &Animator::ignoreTimeScale);
    }

    AnimatorController& controller() { return controller_; }
    const AnimatorController& controller() const { return controller_; }
    void SetController(AnimatorController controller) { controller_ = std::move(controller); }

    bool Play(const std::string& state) { return controller_.Play(state); }
    bool CrossFade(const std::string& state, float fadeSeconds) {
        return controller_.CrossFade(state, fadeSeconds);
    }
    void SetTrigger(const std::string& name) { controller_.SetTrigger(name); }
    void ResetTrigger(const std::string& name) { controller_.ResetTrigger(name); }

    void Awake() override;
    void Update() override;

  private:
    AnimatorController controller_;
};

}  // namespace engine
