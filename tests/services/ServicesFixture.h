/*
 * Isolates each service test by pointing storage at its own temporary folder and resetting the
 * engine, services and profile both before and after the test body.
 */
#pragma once
// A scratch data folder, a fresh engine and a fresh run of the services for each test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/AdService.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Http.h"
#include "engine/platform/ServiceClock.h"
#include "engine/platform/Storage.h"
#include "game/profile/User.h"
#include "game/services/Services.h"

namespace game::testing {

class ServicesFixture : public ::testing::Test {
  protected:
    // User is reset but not loaded, so a test that wants the stored profile calls Load() itself.
    void SetUp() override {
        // mkdtemp() writes the final name into this buffer, so it has to be a modifiable array.
        char pattern[] = "/tmp/pb-services-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        engine::Storage::SetDataDirOverride(dir_.string());
        engine::Engine::Reset();
        engine::Time::setTimeScale(1.0f);
        Services::ResetRun();
        Services::SetOptions({});
        User::ResetInstance();
    }
    void TearDown() override {
        // Outstanding requests are finished first, while the services and the folder they may use
        // still exist.
        engine::Http::Drain();
        Services::ResetRun();
        engine::AdService::Instance().SetDrawsCards(false);
        engine::Engine::Reset();
        engine::Time::setTimeScale(1.0f);
        User::ResetInstance();
        engine::Storage::SetDataDirOverride("");
        std::filesystem::remove_all(dir_);
    }

    // Seconds() counts 60 of these frames to a second and rounds: 0.1 s gives 6 frames.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::HeadlessFrame();
    }
    // Frames covering `seconds` of the headless clock.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
};

}  // namespace game::testing
