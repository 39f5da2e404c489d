/*
 * Connects the switches to the user profile. On each show the objects are looked up again, every
 * switch takes its saved value, and its listener then writes changes straight back through User.
 * The control switch also rewrites its label, and Home goes through OnHome, which decides by the
 * current scene.
 */
#include "game/ui/PopupSetting.h"

#include <functional>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/platform/Audio.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/profile/User.h"
#include "game/services/AdsManager.h"
#include "game/ui/BaseScene.h"
#include "game/ui/Loader.h"

namespace game {

PB_COMPONENT(PopupSetting);

const char* const PopupSetting::kObjects[] = {"btnVibrate", "btnMusic", "btnSound",  "btnControl",
                                              "txtControl", "btnHome",  "txtVersion"};
const int PopupSetting::kObjectCount = sizeof(kObjects) / sizeof(kObjects[0]);

namespace {

// The order matters: old listeners go first, then the value is set, and the new listener comes
// last, so showing a saved value neither clicks nor writes the profile. It also leaves one
// listener per switch after repeated shows. A missing toggle is skipped.
void BindSwitch(engine::Toggle* toggle, bool value, std::function<void(bool)> write) {
    if (toggle == nullptr) return;
    toggle->onValueChanged.RemoveAll();
    toggle->SetIsOn(value, false);
    toggle->onValueChanged.Add([write = std::move(write)](bool on) {
        engine::Audio::PlaySound("BtnClick");
        write(on);
    });
}

}  // namespace

void PopupSetting::Bind() {
    btnVibrate = Find<engine::Toggle>("btnVibrate");
    btnMusic = Find<engine::Toggle>("btnMusic");
    btnSound = Find<engine::Toggle>("btnSound");
    btnControl = Find<engine::Toggle>("btnControl");
    txtControl = Find<engine::Text>("txtControl");
    btnHome = Find<engine::Button>("btnHome");
    txtVersion = Find<engine::Text>("txtVersion");
}

void PopupSetting::OnShow() {
    Popup::OnShow();
    Bind();
    if (engine::Text* version = txtVersion.Get()) version->text = std::string("v.") + PB_VERSION;

    User& user = User::Instance();
    BindSwitch(btnVibrate.Get(), user.EnableVibrate(),
               [](bool on) { User::Instance().SetEnableVibrate(on); });
    BindSwitch(btnMusic.Get(), user.EnableMusic(),
               [](bool on) { User::Instance().SetEnableMusic(on); });
    BindSwitch(btnSound.Get(), user.EnableSound(),
               [](bool on) { User::Instance().SetEnableSound(on); });

    if (engine::Text* t = txtControl.Get()) t->text = ControlText(user.JoystickPos());
    engine::Weak<engine::Text> label = txtControl;
    BindSwitch(btnControl.Get(), user.JoystickPos(), [label](bool on) {
        User::Instance().SetJoystickPos(on);
        // The label is taken from the profile after the write, so it shows what was stored. Its
        // weak handle covers a label destroyed before the toggle.
        if (engine::Text* t = label.Get()) t->text = ControlText(User::Instance().JoystickPos());
    });

    if (engine::Button* home = btnHome.Get()) {
        home->onClick.RemoveAll();
        engine::Weak<PopupSetting> self(this);
        home->onClick.Add([self] {
            if (PopupSetting* p = self.Get()) p->OnHome();
        });
    }
}

void PopupSetting::OnHome() {
    engine::Audio::PlaySound("BtnClick");
    if (BaseScene::currentSceneName == SceneName::MenuScene) {
        Close();
        return;
    }
    // The scene change does not wait for the interstitial: no callbacks are passed, and the menu
    // is loaded even without an ads manager.
    if (AdsManager* ads = AdsManager::Instance()) ads->TryToShowInterstitial(nullptr, nullptr);
    Loader::ChangeScene(SceneName::MenuScene);
}

}  // namespace game
