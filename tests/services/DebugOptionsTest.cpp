/*
 * Drives the debug menu's commands and checks their effect on the profile, the match switch and
 * the haptics. Setters on DebugOptions change fields of the menu and notify listeners, while
 * commands such as PlayerRank() carry those fields over into User or GameManager. The options and
 * the switch are shared by the whole process, so the fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Haptics.h"
#include "game/match/GameEvent.h"
#include "game/match/GameManager.h"
#include "game/match/ItemType.h"
#include "game/services/DebugOptions.h"
#include "game/services/VibrateManager.h"
#include "services/ServicesFixture.h"

namespace game::testing {
namespace {

// Resets the shared debug state before the base class tears down the services and the profile.
class Debug : public ServicesFixture {
  protected:
    void TearDown() override {
        DebugOptions::Current() = DebugOptions{};
        GameManager::neverDie = false;
        ServicesFixture::TearDown();
    }
};

TEST_F(Debug, MedalAddsItsValueToTheFrogMedals) {
    User& user = User::Instance();
    user.SetItem(ItemID::FrogMedal, 10);
    const int total = user.Item(ItemID::TotalMedal);
    // The listener holds a reference to this local, so it is removed before the test returns.
    int changes = 0;
    GameEvent::OnItemChanged.Add(this, [&changes](ItemID, int) { ++changes; });
    DebugOptions& d = DebugOptions::Current();
    d.Medal();  // value 0
    EXPECT_EQ(changes, 0);
    // A negative value lowers the medals in hand, 10 - 4 = 6, but leaves the running total alone.
    // The later 5 raises both: 6 + 5 = 11 and total + 5.
    d.SetValue(-4);
    d.Medal();
    EXPECT_EQ(user.Item(ItemID::FrogMedal), 6);
    EXPECT_EQ(user.Item(ItemID::TotalMedal), total);
    d.SetValue(5);
    d.Medal();
    EXPECT_EQ(user.Item(ItemID::FrogMedal), 11);
    EXPECT_EQ(user.Item(ItemID::TotalMedal), total + 5);
    GameEvent::OnItemChanged.Remove(this);
}

TEST_F(Debug, CommandsChangeTheProfileAndTheSwitch) {
    DebugOptions& d = DebugOptions::Current();
    std::vector<std::string> changed;
    d.PropertyChanged.push_back([&changed](const std::string& name) { changed.push_back(name); });
    d.SetRank(4);
    d.SetWinCountField(7);
    d.SetWinCountField(7);  // unchanged: no notification
    // Three setter calls give two notifications, and the profile is still untouched at this point.
    EXPECT_EQ(changed, (std::vector<std::string>{"Rank", "WinCount"}));
    d.PlayerRank();
    d.SetWinCount();
    EXPECT_EQ(User::Instance().Rank(), 4);
    EXPECT_EQ(User::Instance().Item(ItemID::Win), 7);

    d.NeverDie();
    EXPECT_TRUE(GameManager::neverDie);
    d.NeverDie();
    EXPECT_FALSE(GameManager::neverDie);

    d.UnlockAll();
    for (ItemID id : ItemType::frogs()) EXPECT_EQ(User::Instance().Item(id), 1);
    for (ItemID id : ItemType::weapons()) EXPECT_EQ(User::Instance().Item(id), 1);
    // Without a match the match commands have nothing to act on.
    d.WinGame();
    d.HideUI();
}

// Counts rumbles in an int it doesn't own, which must outlive the device. Rumble() reports
// success, since the raised count is above 0.
struct CountingRumble : engine::HapticsDevice {
    int* count;
    explicit CountingRumble(int* c) : count(c) {}
    std::string Name() const override { return "test pad"; }
    bool Rumble(float, int) override { return ++*count > 0; }
};

TEST_F(Debug, VibrationSwitchOffSilencesTheHaptics) {
    int rumbles = 0;
    engine::Haptics::SetDevice(std::make_unique<CountingRumble>(&rumbles));
    User::Instance().SetEnableVibrate(true);
    VibrateManager::Init();
    VibrateManager::Haptic(engine::HapticType::LightImpact);
    EXPECT_EQ(rumbles, 1);
    User::Instance().SetEnableVibrate(false);
    // Init() is called again after the switch has changed; the count then stays at 1.
    VibrateManager::Init();
    VibrateManager::Haptic(engine::HapticType::LightImpact);
    EXPECT_EQ(rumbles, 1);
    // The device points at the local counter, so it is removed before the counter goes away. The
    // haptics are switched on again for later tests.
    engine::Haptics::SetDevice(nullptr);
    engine::Haptics::SetEnabled(true);
}

}  // namespace
}  // namespace game::testing
