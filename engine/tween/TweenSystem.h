#pragma once
// Plugs the game's TweenManager into the frame loop, after the routines and before the
// late frame hooks. It is installed by a static initialiser of this library, so linking
// the library is enough; Install may be called again at no cost.
namespace engine {

class TweenSystem {
  public:
    static void Install();
    static void Uninstall();
    static constexpr const char* kSystemName = "tweens";
};

}  // namespace engine
