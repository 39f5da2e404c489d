// The window's keys and gamepad as the game's back key, and the window's focus as the
// application's pause and resume.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Input.h"
#include "frontend/input/InputDevice.h"

namespace frontend {
namespace {

class InputDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::AppLifecycle::Reset();
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::AppLifecycle::Reset();
    }
    // One frame of `in`, as the engine's frame turns the reported keys into presses.
    bool BackAfter(const InputSnapshot& in) {
        device.Apply(in);
        engine::Input::BeginFrame();
        return engine::Input::BackPressed();
    }
    InputDevice device;
};

TEST_F(InputDeviceTest, EscapeAndTheGamepadsBOrBackAreTheBackKey) {
    struct Case {
        const char* what;
        bool escape, hasGamepad, padBack, back;
    } cases[] = {
        {"Escape", true, false, false, true},
        {"the pad's B or Back", false, true, true, true},
        {"a pad without its back held", false, true, false, false},
        {"a stale back flag without a pad", false, false, true, false},
    };
    for (const Case& c : cases) {
        engine::Input::Reset();
        InputSnapshot in;
        in.escape = c.escape;
        in.hasGamepad = c.hasGamepad;
        in.gamepadBack = c.padBack;
        EXPECT_EQ(BackAfter(in), c.back) << c.what;
        // Held on: pressed once, not every frame.
        EXPECT_FALSE(BackAfter(in)) << c.what;
    }
}

TEST_F(InputDeviceTest, FocusChangesPauseAndResumeTheApplicationOnce) {
    std::vector<bool> heard;
    engine::AppLifecycle::OnPause().Add([&](bool paused) { heard.push_back(paused); });
    InputSnapshot in;
    in.events.focus = {true};  // the window opening focused is no resume
    device.Apply(in);
    in.events.focus = {false, true, false};
    device.Apply(in);
    in.events.focus = {false};
    device.Apply(in);
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(engine::AppLifecycle::Paused());
}

}  // namespace
}  // namespace frontend
