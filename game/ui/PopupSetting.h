#pragma once
// The settings: vibration, music and sound switches, the stick layout, the version, and
// Home (closes the popup in the menu; leaves the match for the menu elsewhere). Every
// switch writes the profile at once, so it holds across a restart.
#include "engine/core/Object.h"
#include "game/ui/Popup.h"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class PopupSetting : public Popup {
  public:
    // The objects below the popup, found by these names.
    engine::Weak<engine::Toggle> btnVibrate, btnMusic, btnSound, btnControl;
    engine::Weak<engine::Text> txtControl;
    engine::Weak<engine::Button> btnHome;
    engine::Weak<engine::Text> txtVersion;

    static const char* const kObjects[];
    static const int kObjectCount;

    void OnShow() override;
    // Home: close in the menu, else an interstitial request and the menu.
    void OnHome();

    static const char* ControlText(bool joystickPos) {
        return joystickPos ? "Control 1" : "Control 2";
    }

  private:
    void Bind();
};

}  // namespace game
