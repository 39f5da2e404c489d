/*
 * Tests the screen-shape checks, the loading screen, and two components that show a shared float
 * as clock text or as an image fill. Time moves when Frames steps the engine, so waits are frame
 * counts and run the same on any machine. Both fixtures reset the engine before and after a test,
 * because scenes, objects and the loader are reached through static calls and would otherwise
 * carry over.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/platform/Audio.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/ui/ImageFillSetter.h"
#include "game/ui/Loader.h"
#include "game/ui/ThisPlatform.h"
#include "game/ui/TimeTextSetter.h"

namespace game::testing {
namespace {

void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::HeadlessFrame();
}

// Height over width decides. 2400/1080 is about 2.22 and 3120/1440 about 2.17, both tall;
// 2048/1536 is about 1.33, a tablet; 1920/1080 and 960/540 are about 1.78 and count as neither.
TEST(ThisPlatform, TallPhonesAndTabletsByTheirShape) {
    const struct {
        int w, h;
        bool tall, tablet;
    } cases[] = {{1080, 2400, true, false},
                 {1080, 1920, false, false},
                 {1440, 3120, true, false},
                 {1536, 2048, false, true},
                 {540, 960, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(ThisPlatform::IsIphoneX(c.w, c.h), c.tall) << c.w << "x" << c.h;
        EXPECT_EQ(ThisPlatform::IsTablet(c.w, c.h), c.tablet) << c.w << "x" << c.h;
    }
}

class Loading : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::TemplateLibrary::Clear();
        engine::Engine::Reset();
        // Registered after the reset, under the name the tests pass to LoadScene and then look for
        // as the active scene.
        engine::SceneManager::Register(
            "Next", [](engine::Scene& s) { engine::GameObject::Create("NextRoot", &s); });
    }
    void TearDown() override {
        engine::TemplateLibrary::Clear();
        engine::Engine::Reset();
    }
};

// PercentText adds 0.1 before formatting, so a load at 0.45 reads 55% and one at 0.9 already reads
// 100%.
TEST_F(Loading, TheBarRunsATenthAheadOfTheLoad) {
    EXPECT_EQ(Loader::PercentText(0.45f), "Loading 55%");
    EXPECT_EQ(Loader::PercentText(0.9f), "Loading 100%");
    EXPECT_EQ(Loader::PercentText(0.0f), "Loading 10%");
}

TEST_F(Loading, OneLoaderForTheRunAndEachLookupForgetsAPendingContinue) {
    Loader* loader = Loader::GetInstance();
    ASSERT_NE(loader, nullptr) << "the shipped loader template";
    // An empty lambda still makes onBtnNext test true, so the false below has to come from the
    // second GetInstance call clearing it.
    loader->onBtnNext = [] {};
    EXPECT_EQ(Loader::GetInstance(), loader);
    EXPECT_FALSE(loader->onBtnNext);
}

TEST_F(Loading, ALoadShowsItsProgressThenTheSceneThenFadesWithinASecond) {
    Loader* loader = Loader::GetInstance();
    ASSERT_NE(loader, nullptr);
    loader->LoadScene("Next", true);
    engine::Text* text = loader->txt_LoadingPercent.Get();
    engine::Image* bar = loader->img_LoadingBar.Get();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(text->text, "Loading...");
    bool sawProgress = false;
    // The limit of 30 frames makes a load that never finishes fail the scene check below instead
    // of hanging the test.
    for (int i = 0; i < 30 && engine::SceneManager::ActiveScene().name() != "Next"; ++i) {
        Frames(1);
        // A percentage has a space after the word, where the opening "Loading..." has a dot. The
        // bar already includes the extra tenth, so it is taken off before PercentText adds it
        // again: a fill of 0.55 gives 0.45 and then "Loading 55%".
        if (text->text.rfind("Loading ", 0) == 0 && text->text != "Loading...") {
            sawProgress = true;
            // The text and the bar show the same moment of the load.
            EXPECT_EQ(text->text, Loader::PercentText(bar->fillAmount - 0.1f));
        }
    }
    EXPECT_TRUE(sawProgress);
    EXPECT_EQ(engine::SceneManager::ActiveScene().name(), "Next");
    EXPECT_TRUE(loader->gameObject()->activeSelf()) << "it survives the load and fades";
    Frames(70);
    EXPECT_FALSE(loader->gameObject()->activeSelf());
}

TEST_F(Loading, WithoutAutoContinueTheSceneWaitsForThePlayer) {
    Loader* loader = Loader::GetInstance();
    ASSERT_NE(loader, nullptr);
    bool done = false;
    loader->LoadScene("Next", false, [&done] { done = true; });
    // The same number of frames is enough for the automatic load in the test above, so still being
    // outside "Next" is due to the false flag.
    Frames(30);
    EXPECT_NE(engine::SceneManager::ActiveScene().name(), "Next");
    EXPECT_EQ(loader->txt_LoadingPercent.Get()->text, "Press any key to continue...");
    ASSERT_TRUE(loader->btn_Next.Get()->interactable);
    loader->btn_Next.Get()->OnPointerClick();
    // The callback has run by the time the click returns, while the scene change is given two more
    // frames.
    EXPECT_TRUE(done);
    Frames(2);
    EXPECT_EQ(engine::SceneManager::ActiveScene().name(), "Next");
}

class Binders : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Reset();
        // Without a device, sounds land in the silent one, whose list of played names Countdowns
        // searches. The tests compare absolute counts, so that list must hold no "Countdown" when
        // a test starts.
        engine::Audio::SetDevice(nullptr);
    }
    void TearDown() override { engine::Engine::Reset(); }
    int Countdowns() const {
        int n = 0;
        for (const std::string& s : engine::Audio::Silent()->played) n += s == "Countdown";
        return n;
    }
};

TEST_F(Binders, TheClockTicksOncePerWholeSecondOfItsLastTenAndStaysRed) {
    auto* object = engine::GameObject::Create("Clock");
    auto* text = object->AddComponent<engine::Text>();
    auto* clock = object->AddComponent<TimeTextSetter>();
    // Link hands back the variable the clock watches. Keeping the reference lets the test change
    // the time as the game would.
    engine::Variable<float>& cell = clock->floatRef.Link();
    cell.SetValue(10.4f);
    Frames(1);
    EXPECT_EQ(text->text, "00:10");
    EXPECT_EQ(Countdowns(), 0);
    // Ticks are running totals. 9.9, 9.5 and 9.1 share the whole second 9 and give one tick
    // between them; 8.9 adds the second. The jump to 0.2 adds just one more, not one for each
    // second skipped.
    const struct {
        float value;
        int ticks;
        const char* shown;
    } steps[] = {{9.9f, 1, "00:09"},
                 {9.5f, 1, "00:09"},
                 {9.1f, 1, "00:09"},
                 {8.9f, 2, "00:08"},
                 {0.2f, 3, "00:00"}};
    for (const auto& s : steps) {
        // No frame is stepped here, so the clock has to react inside SetValue itself.
        cell.SetValue(s.value);
        EXPECT_EQ(Countdowns(), s.ticks) << s.value;
        EXPECT_EQ(text->text, s.shown);
    }
    EXPECT_EQ(text->color.g, 0.0f) << "red";
}

TEST_F(Binders, AClockStartingInItsLastSecondsTicksAtOnce) {
    auto* object = engine::GameObject::Create("Clock");
    object->AddComponent<engine::Text>();
    auto* clock = object->AddComponent<TimeTextSetter>();
    // Set before the first frame, so the clock never sees a value above ten and must tick from its
    // starting value alone.
    clock->floatRef.Link().SetValue(7.5f);
    Frames(1);
    EXPECT_EQ(Countdowns(), 1);
    EXPECT_EQ(TimeTextSetter::Format(75.0f), "01:15");
}

TEST_F(Binders, AFillPastItsMaximumIsFull) {
    // The ratio is clamped to 0..1: 12/10 would be 1.2 and -1/10 would be -0.1.
    EXPECT_EQ(ImageFillSetter::FillOf(12.0f, 10.0f), 1.0f);
    EXPECT_EQ(ImageFillSetter::FillOf(-1.0f, 10.0f), 0.0f);
    auto* object = engine::GameObject::Create("Bar");
    auto* image = object->AddComponent<engine::Image>();
    // Starting from empty means the half fill below can only come from the setter.
    image->fillAmount = 0.0f;
    auto* setter = object->AddComponent<ImageFillSetter>();
    setter->variable.Link().SetValue(5.0f);
    setter->maxValue = 10.0f;
    Frames(10);
    EXPECT_NEAR(image->fillAmount, 0.5f, 1e-4f);
    setter->variable.SetValue(30.0f);
    Frames(10);
    EXPECT_NEAR(image->fillAmount, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace game::testing
