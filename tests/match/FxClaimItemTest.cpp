/*
 * Drives the FxClaimItem overlay: floating points, the combo banner, the boss warning, the call to
 * fight and item icons that fly while the screen is locked. SetUp places the overlay and keeps the
 * singleton in fx. A test calls one of its methods, lets time pass and then looks at the live
 * FxPoint and ItemMove objects, which leave the list when their effect ends. Many checks sit just
 * before and just after the moment an effect should finish.
 */
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/SpriteManager.h"
#include "game/match/FxClaimItem.h"
#include "game/match/FxPoint.h"
#include "game/match/ItemMove.h"
#include "match/HudFixture.h"

namespace game::testing {
namespace {

class FxClaimItemTest : public HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        engine::GameObject* overlay = Place("FxClaimItem");
        ASSERT_NE(overlay, nullptr);
        fx = overlay->GetComponent<FxClaimItem>();
        ASSERT_EQ(FxClaimItem::Instance(), fx);
        // The overlay must work without a camera; the camera test calls this again with a real
        // one.
        fx->OnSetupCamera(nullptr);
        target = engine::GameObject::Create("Frog");
    }
    static std::vector<FxPoint*> Texts() { return ILiveContent::GetAll<FxPoint>(); }
    static std::vector<game::ItemMove*> Icons() { return ILiveContent::GetAll<game::ItemMove>(); }
    // Reads the blocker object itself rather than lockCount, so the tests can check that the two
    // agree.
    bool Locked() const { return fx->lockUI()->activeSelf(); }

    FxClaimItem* fx = nullptr;
    engine::GameObject* target = nullptr;
};

TEST_F(FxClaimItemTest, CameraSetupPutsTheOverlayInFrontOfTheCamera) {
    auto* camera = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
    fx->OnSetupCamera(camera);
    engine::Canvas* canvas = fx->canvas();
    EXPECT_EQ(canvas->renderMode, engine::CanvasRenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->worldCamera.Get(), camera);
    EXPECT_FLOAT_EQ(canvas->planeDistance, 2.0f);
    EXPECT_EQ(canvas->sortingLayerName, "UI");
    EXPECT_EQ(canvas->sortingOrder, 50);
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(fx->rectCombo()->gameObject()->activeSelf());
}

TEST_F(FxClaimItemTest, FloatingPointsColourByTensAndRiseThenGo) {
    // Zero points show nothing at all.
    fx->ShowPoint(0, target, "+", ItemID::None);
    EXPECT_TRUE(Texts().empty());
    // The colour index is the number of tens, capped at 4: 5 gives 0, 25 gives 2, 49 gives 4, and
    // 120 would give 12 but stays at 4.
    struct Case {
        int point;
        int colour;
    } cases[] = {{5, 0}, {25, 2}, {49, 4}, {120, 4}};
    for (const Case& c : cases) {
        fx->ShowPoint(c.point, target, "+", ItemID::None);
        // The newest text is last in the list.
        FxPoint* text = Texts().back();
        EXPECT_EQ(text->txtPoint()->text, "+" + std::to_string(c.point));
        EXPECT_EQ(text->txtPoint()->color, text->colors[static_cast<std::size_t>(c.colour)])
            << c.point;
        EXPECT_FALSE(text->icon()->gameObject()->activeSelf());
    }
    // No time has passed since the texts were shown, so all of them are at the start of their
    // rise.
    FxPoint* text = Texts().front();
    auto* rect = text->GetComponent<engine::RectTransform>();
    const float y0 = rect->anchoredPosition.y;  // no game camera: the middle of the area
    EXPECT_FLOAT_EQ(y0, fx->rectTf()->size().y * 0.5f);
    RunUntil(engine::Time::time() + 0.45);
    EXPECT_GT(rect->anchoredPosition.y, y0 + 50.0f);
    // That makes 0.55 s in total, by which time the texts are gone.
    RunUntil(engine::Time::time() + 0.1);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(FxClaimItemTest, AnItemIconShowsOnlyWithACatalogueSprite) {
    fx->ShowPoint(3, target, "+", ItemID::Tao);
    FxPoint* text = Texts().back();
    EXPECT_TRUE(text->icon()->gameObject()->activeSelf());
    EXPECT_EQ(text->icon()->sprite, *SpriteManager::Instance().GetSprite(ItemID::Tao));
    fx->ShowPoint(3, target, "+", ItemID::None);
    // ItemID::None has no sprite to show, so the icon is switched off instead of staying blank.
    EXPECT_FALSE(Texts().back()->icon()->gameObject()->activeSelf());
}

TEST_F(FxClaimItemTest, ComboBannerNamesTheLevelAndRestartsOnANewCombo) {
    // The combo number picks both text and sprite and is capped at 4, so 7 shows the same as 4.
    struct Case {
        int combo;
        const char* text;
        std::size_t sprite;
    } cases[] = {{1, "Double Kill", 1}, {4, "Penta Kill", 4}, {7, "Penta Kill", 4}, {0, "Kill", 0}};
    for (const Case& c : cases) {
        fx->Combo(c.combo);
        EXPECT_EQ(fx->txtCombo()->text, c.text);
        EXPECT_EQ(fx->imgCombo()->sprite, fx->comboSprites[c.sprite]);
    }
    engine::GameObject* banner = fx->rectCombo()->gameObject();
    EXPECT_TRUE(banner->activeSelf());
    // The banner starts transparent and at 1.5 times its size, and ends at scale 1.
    EXPECT_FLOAT_EQ(fx->imgCombo()->color.a, 0.0f);
    EXPECT_FLOAT_EQ(banner->transform().localScale().x, 1.5f);
    // A banner lasts between 0.8 and 1.1 s. The new combo at 0.8 s restarts it, so at 1.6 s it is
    // still up, though the first one would have ended by then. It is gone 1.1 s after the restart.
    RunUntil(engine::Time::time() + 0.8);
    fx->Combo(2);
    RunUntil(engine::Time::time() + 0.8);
    EXPECT_TRUE(banner->activeSelf());  // the first banner's end no longer hides it
    RunUntil(engine::Time::time() + 0.3);
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_FLOAT_EQ(banner->transform().localScale().x, 1.0f);
}

TEST_F(FxClaimItemTest, BossWarningPunchesForThreeSeconds) {
    fx->BossComming();
    ASSERT_EQ(Texts().size(), 1u);
    FxPoint* text = Texts().front();
    EXPECT_EQ(text->txtPoint()->text, "BOSS IS COMING");
    EXPECT_EQ(text->txtPoint()->color, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(Played("Danger"), 1);
    const engine::Vec2 size = fx->rectTf()->size();
    // Centred across the area, at 0.7 of its height.
    EXPECT_EQ(text->GetComponent<engine::RectTransform>()->anchoredPosition,
              engine::Vec2(size.x * 0.5f, size.y * 0.7f));
    // Still there at 2.9 s and gone at 3.1 s.
    RunUntil(engine::Time::time() + 2.9);
    EXPECT_EQ(Texts().size(), 1u);
    RunUntil(engine::Time::time() + 0.2);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(FxClaimItemTest, CallToFightGrowsFromNothingInOneSecond) {
    fx->Ready("FIGHT", engine::Color(1.0f));
    FxPoint* text = Texts().front();
    EXPECT_EQ(text->txtPoint()->text, "FIGHT");
    // The scale starts at zero, has passed 2 after half a second, and the text is gone by 1.1 s.
    EXPECT_FLOAT_EQ(text->transform().localScale().x, 0.0f);
    RunUntil(engine::Time::time() + 0.5);
    EXPECT_GT(text->transform().localScale().x, 2.0f);
    RunUntil(engine::Time::time() + 0.6);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(FxClaimItemTest, OverlappingFlightsKeepTheBlockerUntilTheLastLands) {
    // The first callback runs once for each icon that lands, the second once per ItemMove call.
    // Both write to these locals, so the flights have to finish before the test returns.
    int landed = 0, done = 0;
    const engine::Vec3 from(0, 0, 0), to(100, 200, 0);
    fx->ItemMove(
        ItemID::FrogMedal, 3, from, to, 0.0f, [&] { ++landed; }, [&] { ++done; });
    EXPECT_TRUE(Locked());
    RunUntil(engine::Time::time() + 0.5);
    fx->ItemMove(
        ItemID::FrogMedal, 1, from, to, 0.5f, [&] { ++landed; }, [&] { ++done; });
    // The lock counts calls, not icons: 3 icons and 1 icon make 2.
    EXPECT_EQ(fx->lockCount, 2);
    // Now 1.7 s after the first call and 1.2 s after the second, whose single icon is still
    // flying, so the blocker must stay.
    RunUntil(engine::Time::time() + 1.2);  // the first routine's icons have all landed
    EXPECT_EQ(landed, 3);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Locked());
    RunUntil(engine::Time::time() + 0.5);
    EXPECT_EQ(landed, 4);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(Locked());
    EXPECT_EQ(fx->lockCount, 0);
    EXPECT_TRUE(Icons().empty());
}

TEST_F(FxClaimItemTest, IconsFlyWhileTheGameIsPaused) {
    // Game time stands still at scale 0, so this test counts frames instead of waiting for a time.
    engine::Time::setTimeScale(0.0f);
    bool done = false;
    fx->ItemMove(ItemID::FrogMedal, 2, engine::Vec3(0), engine::Vec3(50, 50, 0), 0.2f, {},
                 [&] { done = true; });
    for (int i = 0; i < 30; ++i) engine::Engine::HeadlessFrame();
    // After 30 frames both icons are still in flight, and the first has already left its start at
    // x = 0.
    ASSERT_EQ(Icons().size(), 2u);
    const engine::Vec3 p = Icons().front()->transform().position();
    EXPECT_GT(p.x, 0.0f);
    // Stops as soon as the flight reports its end, with 90 more frames as the limit.
    for (int i = 0; i < 90 && !done; ++i) engine::Engine::HeadlessFrame();
    EXPECT_TRUE(done);
    EXPECT_FALSE(Locked());
    // The scale is global and would otherwise stay at 0 after this test.
    engine::Time::setTimeScale(1.0f);
}

}  // namespace
}  // namespace game::testing
