#pragma once
// A scratch persistent data folder, a clean event hub and the rank rule of the rank table
// for each test of the profile.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Storage.h"
#include "game/match/GameEvent.h"
#include "game/profile/User.h"

namespace game::testing {

// 0-8 medals give rank 1, 9-19 rank 2, 20-32 rank 3, 33-47 rank 4, then one rank per 15.
inline int RankForMedals(int total) {
    int rank = 1;
    int needed = 0;
    for (int j = 2; j <= 60; ++j) {
        needed += std::min(5 + 2 * j, 15);
        if (total >= needed) rank = j;
    }
    return rank;
}

class ProfileFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/pb-profile-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        engine::Storage::SetDataDirOverride(dir_.string());
        GameEvent::ClearDelegates();
        engine::Random::Seed(7);
        User::Services() = {};
        User::Services().rankForMedalTotal = RankForMedals;
        User::Services().reportLevelUp = [this](int r) { levelUps_.push_back(r); };
    }
    void TearDown() override {
        GameEvent::ClearDelegates();
        User::Services() = {};
        engine::Storage::SetDataDirOverride("");
        std::filesystem::remove_all(dir_);
    }

    std::string ProfilePath() const { return (dir_ / "UserDataPath").string(); }

    // Every file name in the data folder.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A second, independent load of what is on disk.
    UserData OnDisk() const {
        User other;
        other.Load();
        return other.userData;
    }

    static std::vector<ItemValue> Defaults() {
        return {{ItemID::Frog_Blue, 1},
                {ItemID::CayChoi, 1},
                {ItemID::Music, 1},
                {ItemID::Sound, 1},
                {ItemID::Vibrate, 1}};
    }

    std::filesystem::path dir_;
    std::vector<int> levelUps_;
};

}  // namespace game::testing
