// The match HUD's top row on the screen shapes the game meets: the scoreboard, the
// points with their plate, the clock, the kill counter and the settings button never
// overlap, however narrow the canvas gets in its own units (tall phones).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "RunningMatchFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/platform/Storage.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/MainCharactor.h"
#include "game/match/MatchRun.h"
#include "game/match/RunState.h"
#include "game/ui/UiLookup.h"

namespace game {
namespace {

class HudLayoutTest : public testing::RunningMatchFixture {
  protected:
    void SetUp() override {
        RunningMatchFixture::SetUp();
        if (HasFatalFailure()) return;
        // Everyone scores, so the scoreboard shows all its rows, at its tallest.
        int points = 10;
        for (MainCharactor* frog : run_.Frogs()) frog->data->point = points++;
        run_.StepHeadless();
    }
    void TearDown() override {
        RunningMatchFixture::TearDown();
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }
};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST_F(HudLayoutTest, TheTopRowKeepsApartOnPhonesTallPhonesAndTablets) {
    const char* names[] = {"PointBoard", "Plate", "Clock", "KilledFrog", "btnSetting"};
    const struct { int w, h; } screens[] = {{540, 960}, {1080, 1920}, {1080, 2400}, {1536, 2048}};
    for (const auto& screen : screens) {
        engine::Screen::SetSize(screen.w, screen.h);
        std::vector<engine::Rect> rects;
        for (const char* name : names) {
            engine::GameObject* o = UiLookup::FindInScenes(name);
            ASSERT_NE(o, nullptr) << name;
            rects.push_back(o->GetComponent<engine::RectTransform>()->ScreenRect());
        }
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(Overlap(rects[i], rects[j]))
                    << names[i] << " and " << names[j] << " at " << screen.w << "x" << screen.h;
    }
}

}  // namespace
}  // namespace game
