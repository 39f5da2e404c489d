/*
 * Clicks through the shipped settings popup and checks what follows in the audio volumes, the
 * saved profile and the scene. Each test has its own data folder, so it starts as a new player and
 * can reload what the clicks saved.
 */
#include <unistd.h>

#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/platform/Storage.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/profile/User.h"
#include "game/ui/PopupSetting.h"
#include "game/ui/SplashScene.h"
#include "tests/ui/PopupFixture.h"

namespace game::testing {
namespace {

// The shipped settings popup on the popup fixture, over a profile of its own.
class Settings : public PopupFixture {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name into this array, so it cannot be a string literal.
        char pattern[] = "/tmp/pb-settings-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        engine::Storage::SetDataDirOverride(dir_.string());
        // Reset after the folder override, so the next User loads from the new folder. InitAudio
        // comes after Load because it sets the volumes from the profile.
        User::ResetInstance();
        PopupFixture::SetUp();
        auto loaded = engine::TemplateLibrary::Load("Templates/Popups");
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        Content::main()->AddEntry(engine::TemplateLibrary::Find("PopupSetting"), "Popups");
        User::Instance().Load();  // a new player, as the splash finds one
        SplashScene::InitAudio();
        menuLoads = 0;
        // Counting the loads lets a test tell that the menu was not loaded at all.
        engine::SceneManager::Register("MenuScene", [this](engine::Scene& s) {
            ++menuLoads;
            engine::GameObject::Create("Menu", &s);
        });
    }
    void TearDown() override {
        PopupFixture::TearDown();
        User::ResetInstance();
        engine::Storage::SetDataDirOverride("");
        std::filesystem::remove_all(dir_);
    }
    PopupSetting* Open() { return popups->OpenPopup<PopupSetting>(PopupID::PopupSetting); }
    std::filesystem::path dir_;
    int menuLoads = 0;
};

TEST_F(Settings, EverySwitchWritesTheProfileAndHoldsAcrossARestart) {
    PopupSetting* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The click flips the switch, so silence afterwards proves something only if music starts out
    // on.
    ASSERT_TRUE(User::Instance().EnableMusic());
    EXPECT_EQ(popup->btnMusic.Get()->isOn, true);
    popup->btnMusic.Get()->OnPointerClick();
    EXPECT_EQ(engine::Audio::MusicVolume(), 0.0f) << "at once";
    popup->btnSound.Get()->OnPointerClick();
    EXPECT_EQ(engine::Audio::SoundVolume(), 0.0f);
    popup->btnVibrate.Get()->OnPointerClick();
    // The starting side is read rather than assumed, and the checks expect its opposite.
    const bool joystick = User::Instance().JoystickPos();
    popup->btnControl.Get()->OnPointerClick();
    EXPECT_EQ(popup->txtControl.Get()->text, PopupSetting::ControlText(!joystick));

    // Nothing here saves explicitly, so the values loaded below must have been written by the
    // clicks.
    User::ResetInstance();  // a restart
    User& user = User::Instance();
    user.Load();
    EXPECT_FALSE(user.EnableMusic());
    EXPECT_FALSE(user.EnableSound());
    EXPECT_FALSE(user.EnableVibrate());
    EXPECT_EQ(user.JoystickPos(), !joystick);
    SplashScene::InitAudio();
    EXPECT_EQ(engine::Audio::MusicVolume(), 0.0f);
    // The volumes belong to the whole engine, so they are put back to full for the tests that
    // follow.
    engine::Audio::SetMusicVolume(1.0f);
    engine::Audio::SetSoundVolume(1.0f);
}

TEST_F(Settings, HomeClosesInTheMenuAndLeavesTheMatchForTheMenu) {
    PopupSetting* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->txtVersion.Get()->text.rfind("v.", 0), std::string::npos);
    popup->btnHome.Get()->OnPointerClick();
    Seconds(0.6f);
    EXPECT_FALSE(popups->hasPopup());
    EXPECT_EQ(menuLoads, 0);

    // The current scene name decides what Home does: before this line the click just closed the
    // popup, and now the same click loads MenuScene once.
    BaseScene::currentSceneName = SceneName::GameScene;
    popup = Open();
    popup->btnHome.Get()->OnPointerClick();
    Frames(5);
    EXPECT_EQ(menuLoads, 1);
}

}  // namespace
}  // namespace game::testing
