// Floating labels over the arena: the stacking rule of name tags and the shortening of
// long names on small fixtures, then the tags and the food pointer in a real match.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "RunningMatchFixture.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/platform/Storage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/CharactorInfo.h"
#include "game/characters/MainCharactor.h"
#include "game/match/ItemSpawn.h"
#include "game/match/MatchRun.h"
#include "game/match/RunState.h"
#include "game/ui/FlagManager.h"
#include "game/ui/FloatingLabels.h"
#include "game/ui/FrogUI.h"
#include "game/ui/GameScene.h"
#include "game/ui/ItemUI.h"
#include "game/ui/LabelText.h"
#include "game/ui/TagStack.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

// Builds a tag of fixed size, 100 wide and 20 high, with its lower corner at the given point. Only
// positions and the flag for keeping its place differ between cases.
TagStack::Box At(float x, float y, bool first = false) {
    return {Vec2(x, y), Vec2(100.0f, 20.0f), first};
}

// A tag that has to move goes to the top of the one in its way plus the gap: 20 + 2 = 22 for each
// place in the column. In "player first" the kept tag starts at 10, so the other lands on 10 + 22
// = 32. Tags whose edges merely touch do not overlap.
TEST(TagStackTest, OverlappingTagsMoveUpIntoAColumnAndOthersStay) {
    const struct {
        const char* what;
        std::vector<TagStack::Box> in;
        std::vector<float> expectedY;
    } cases[] = {
        {"apart", {At(0, 0), At(200, 0), At(0, 100)}, {0, 0, 100}},
        {"side by side, touching", {At(0, 0), At(100, 0)}, {0, 0}},
        {"three on one spot", {At(0, 0), At(10, 0), At(-10, 0)}, {0, 22, 44}},
        // The lower (nearer) tag keeps its place, whatever the list order.
        {"lower stays", {At(0, 10), At(0, 0)}, {22, 0}},
        // A tag that must stay (the player's) keeps its place even when higher.
        {"player first", {At(0, 0), At(0, 10, true)}, {32, 10}},
        // Moving up past one tag can land on another: it climbs past both.
        {"climbs past several", {At(0, 0), At(60, 22, true), At(30, 10)}, {0, 22, 44}},
    };
    for (const auto& c : cases) {
        std::vector<TagStack::Box> boxes = c.in;
        // Stack changes the boxes in place, so it works on a copy and the input remains for
        // comparing x, which must not change.
        TagStack::Stack(boxes, 2.0f);
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_FLOAT_EQ(boxes[i].min.y, c.expectedY[i]) << c.what << " #" << i;
            EXPECT_FLOAT_EQ(boxes[i].min.x, c.in[i].min.x) << c.what << " #" << i;
        }
        // Compares each pair once, which also catches a tag that cleared one neighbour but landed
        // on another.
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(TagStack::Overlap(boxes[i], boxes[j])) << c.what;
    }
}

// The limit includes the three dots: 12 leaves nine letters, "Chloe_Gre". With 9 the first six are
// "Tomas_", whose trailing separator is dropped. The limit counts letters and not bytes, so the
// accented letter of two bytes counts once. A limit of 2 has room for dots alone.
TEST(LabelTextTest, LongNamesEndInAnEllipsis) {
    const struct {
        const char* in;
        int max;
        const char* out;
    } cases[] = {
        {"Frog", 12, "Frog"},
        {"Exactly_12ch", 12, "Exactly_12ch"},
        {"Chloe_Grenouille", 12, "Chloe_Gre..."},
        {"Tomas_Skocidlo", 9, "Tomas..."},  // no separator left before the dots
        {"\xc3\x89lise_\xc3\x89tang_Long", 8, "\xc3\x89lise..."},  // letters kept whole
        {"Anything", 2, ".."},
        {"", 5, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LabelText::Shorten(c.in, c.max), c.out) << c.in;
    // The estimate depends on which letters are used and not just on how many: both strings have
    // four.
    EXPECT_LT(LabelText::EstimateWidth("iiii", 30), LabelText::EstimateWidth("WWWW", 30));
}

// A real match of the shipped content, a few seconds in: every frog is on the map.
class FloatingLabelsMatchTest : public testing::RunningMatchFixture {
  protected:
    void SetUp() override {
        RunningMatchFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that method, so it is checked here
        // before anything relies on a running match.
        if (HasFatalFailure()) return;
        FloatingLabels::Place();  // as the screen does before it draws
        scene_ = dynamic_cast<GameScene*>(BaseScene::Instance());
        ASSERT_NE(scene_, nullptr);
    }
    // Gives null when the frog has no CharactorInfo module or its label is not a FrogUI, so
    // callers test the result before using it.
    static FrogUI* TagOf(const MainCharactor& frog) {
        const auto* info = frog.GetModule<CharactorInfo>();
        return info ? dynamic_cast<FrogUI*>(info->frogUI()) : nullptr;
    }

    GameScene* scene_ = nullptr;
};

TEST_F(FloatingLabelsMatchTest, EveryFrogWearsItsTagOnTheOverlay) {
    const std::vector<MainCharactor*> frogs = run_.Frogs();
    ASSERT_GE(frogs.size(), 3u);
    const engine::Canvas* overlay = scene_->sceneOverlayCanvas.Get();
    ASSERT_NE(overlay, nullptr);
    for (MainCharactor* frog : frogs) {
        // Inactive frogs are skipped, since the checks below hold for frogs that are in play.
        if (!frog->gameObject()->activeInHierarchy()) continue;
        FrogUI* tag = TagOf(*frog);
        ASSERT_NE(tag, nullptr) << frog->playerInfo->name;
        EXPECT_EQ(tag->charactor(), frog);
        // The tag hangs on the shared overlay canvas and not on the frog, so it has to be placed
        // from the frog's position.
        EXPECT_EQ(tag->transform().parent(), &overlay->transform());
        EXPECT_EQ(tag->txtName()->text, LabelText::Shorten(frog->playerInfo->name, 14));
        // The flag shows exactly when the frog's country has a picture.
        const std::string flag = FlagManager::Instance()->GetCountryFlag(frog->playerInfo->cc);
        EXPECT_EQ(tag->flag()->gameObject()->activeSelf(), !flag.empty());
        if (!flag.empty()) {
            EXPECT_EQ(tag->flag()->sprite, flag);
        }
        // The colour depends on the side alone here; the boss colour is checked in the next test.
        const engine::Color expected = frog->isEnemy ? tag->enemyColor : tag->playerColor;
        EXPECT_EQ(tag->txtName()->color, expected) << frog->playerInfo->name;
        EXPECT_FLOAT_EQ(tag->txtName()->transform().localScale().y, 1.0f);
        // Content shows exactly while the frog is on screen.
        EXPECT_EQ(tag->full()->activeSelf(), tag->onScreen());
    }
}

TEST_F(FloatingLabelsMatchTest, TagsOfCloseFrogsDoNotOverlapAndTheBossReadsLarger) {
    std::vector<MainCharactor*> frogs;
    // Keeps only active frogs that have a tag, so the rectangles collected below belong to tags
    // that can be shown.
    for (MainCharactor* f : run_.Frogs())
        if (f->gameObject()->activeInHierarchy() && TagOf(*f)) frogs.push_back(f);
    ASSERT_GE(frogs.size(), 3u);
    // Crowd them: every frog on the player's spot.
    const Vec3 spot = frogs.front()->transform().position();
    for (MainCharactor* f : frogs) f->transform().setPosition(spot);
    // The match takes a step with the frogs in their new places, then the tags are laid out again.
    // Without the second call the rectangles would still be those from before the move.
    run_.StepHeadless();
    FloatingLabels::Place();
    std::vector<engine::Rect> rects;
    for (MainCharactor* f : frogs) {
        FrogUI* tag = TagOf(*f);
        ASSERT_TRUE(tag->onScreen());
        rects.push_back(tag->full()->GetComponent<engine::RectTransform>()->ScreenRect());
    }
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const engine::Rect& a = rects[i];
            const engine::Rect& b = rects[j];
            // Strict comparisons: two tags that share an edge do not count as overlapping.
            const bool overlap = a.x < b.x + b.width && b.x < a.x + a.width &&
                                 a.y < b.y + b.height && b.y < a.y + a.height;
            EXPECT_FALSE(overlap) << i << " and " << j;
        }

    // A frog at the screen's side: its tag moves in and shows whole.
    MainCharactor* side = frogs.back();
    engine::Camera* camera = scene_->GameCamera.Get();
    // The z of a screen point is its depth. Handing it back to ScreenToWorldPoint moves the frog
    // sideways on the screen while keeping it as far from the camera as before.
    const float depth = camera->WorldToScreenPoint(spot).z;
    // The frog stands 45 pixels from the right edge. A tag centred on it and wider than 90 pixels
    // would stick out, so it has to be shifted inwards.
    side->transform().setPosition(
        camera->ScreenToWorldPoint(Vec3(static_cast<float>(engine::Screen::width()) - 45.0f,
                                        camera->WorldToScreenPoint(spot).y, depth)));
    FloatingLabels::Place();
    ASSERT_TRUE(TagOf(*side)->onScreen());
    const engine::Rect edge =
        TagOf(*side)->full()->GetComponent<engine::RectTransform>()->ScreenRect();
    // Half a pixel of tolerance allows for rounding when the rectangle is converted to screen
    // units.
    EXPECT_LE(edge.x + edge.width, static_cast<float>(engine::Screen::width()) + 0.5f);
    EXPECT_GE(edge.x, -0.5f);

    MainCharactor* bot = frogs.back();
    bot->isBoss = true;
    FrogUI* tag = TagOf(*bot);
    // The flag was changed after the tag had been filled, so SetData runs again to apply the
    // boss's scale and colour.
    tag->SetData(bot);
    EXPECT_FLOAT_EQ(tag->txtName()->transform().localScale().y, tag->bossNameScale);
    EXPECT_EQ(tag->txtName()->color, tag->bossColor);
    // The flag is put back so that the fixture is torn down with the frog as it was.
    bot->isBoss = false;
}

TEST_F(FloatingLabelsMatchTest, ThePlayersTagBecomesAnEdgeArrowWhenItsFrogIsOffScreen) {
    MainCharactor* player = run_.Frogs().front();
    // The test relies on the player being first in the list, so that is checked before its tag is
    // used.
    ASSERT_FALSE(player->isEnemy);
    FrogUI* tag = TagOf(*player);
    ASSERT_NE(tag, nullptr);
    // The arrow has to be off beforehand, or finding it on after the turn would prove nothing.
    EXPECT_FALSE(tag->arrow()->activeSelf());
    engine::Camera* camera = scene_->GameCamera.Get();
    // Look the other way.
    camera->transform().setRotation(camera->transform().rotation() *
                                    engine::QuatFromEulerDegrees(Vec3(0.0f, 180.0f, 0.0f)));
    // Turning the camera changes no tag by itself; Place works out anew which frogs are in view.
    FloatingLabels::Place();
    EXPECT_FALSE(tag->onScreen());
    EXPECT_FALSE(tag->full()->activeSelf());
    EXPECT_TRUE(tag->arrow()->activeSelf());
    // A bot off screen shows nothing at all.
    for (MainCharactor* f : run_.Frogs()) {
        // Only the player's tag turns into an arrow, so the arrows of enemies must stay off
        // although their frogs may be out of view as well.
        if (f->isEnemy && TagOf(*f)) {
            EXPECT_FALSE(TagOf(*f)->arrow()->activeSelf());
        }
    }
}

TEST_F(FloatingLabelsMatchTest, TheFoodPointerShowsOnlyWhileTheFoodIsOffScreen) {
    auto* marker = ItemSpawn::Emit<ItemUI>(ItemID::ItemUI);
    ASSERT_NE(marker, nullptr);
    engine::Camera* camera = scene_->GameCamera.Get();
    engine::GameObject* food = engine::GameObject::Create("Food");
    // The middle of a 540 by 960 screen, ten units in front of the camera, so the food starts in
    // plain view.
    const Vec3 ahead = camera->ScreenToWorldPoint(Vec3(270.0f, 480.0f, 10.0f));
    food->transform().setPosition(ahead);
    // The marker is given the food's transform, so the food can be moved later without calling
    // SetData again; Place alone picks up the new position.
    marker->SetData(ItemID::Bomb_No_Tron, food->transform());
    EXPECT_EQ(marker->icon()->sprite, engine::Image::IconSprite("Bomb_No_Tron"));
    marker->Place();
    EXPECT_FALSE(marker->obj()->activeSelf());

    // Far to the right of the view: the pointer sits on the right border.
    food->transform().setPosition(camera->ScreenToWorldPoint(Vec3(5000.0f, 480.0f, 10.0f)));
    marker->Place();
    ASSERT_TRUE(marker->obj()->activeSelf());
    const engine::Rect r = marker->rect()->ScreenRect();
    // The food lies at x = 5000, far beyond the screen, yet the pointer must stop near the right
    // border. Its height should stay close to the food's 480, with 60 pixels of leeway.
    EXPECT_GT(r.center().x, 400.0f);
    EXPECT_NEAR(r.center().y, 480.0f, 60.0f);
    marker->Kill();
}

TEST_F(FloatingLabelsMatchTest, TheFoodPointerOnTheBorderStaysWholeOnScreenAtEverySize) {
    auto* marker = ItemSpawn::Emit<ItemUI>(ItemID::ItemUI);
    ASSERT_NE(marker, nullptr);
    engine::Camera* camera = scene_->GameCamera.Get();
    engine::GameObject* food = engine::GameObject::Create("Food");
    marker->SetData(ItemID::Bomb_No_Tron, food->transform());
    ASSERT_NE(marker->outline(), nullptr);
    // Different sizes and proportions, as a margin that works on one screen may cut the pointer
    // off on a taller or wider one.
    const struct { int w, h; } screens[] = {{540, 960}, {1080, 1920}, {1080, 2400}, {1536, 2048}};
    for (const auto& screen : screens) {
        engine::Screen::SetSize(screen.w, screen.h);
        const Vec2 size(static_cast<float>(screen.w), static_cast<float>(screen.h));
        // Sixteen directions make a full circle: 0.3926991 radians is 22.5 degrees, so both the
        // sides and the slanted directions are tried.
        for (int i = 0; i < 16; ++i) {
            // Far off towards every side and corner of the view.
            const float a = static_cast<float>(i) * 0.3926991f;
            // Twenty screen sizes away from the centre. For 540 by 960 and i = 0 this is x = 270 +
            // 10800 = 11070 with y = 480, so the food is out of view in each direction.
            const Vec2 far = size * 0.5f + 20.0f * size * Vec2(std::cos(a), std::sin(a));
            food->transform().setPosition(camera->ScreenToWorldPoint(Vec3(far, 10.0f)));
            marker->Place();
            SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h) + " towards " +
                         std::to_string(i));
            ASSERT_TRUE(marker->obj()->activeSelf());
            // The outline at the top of its pulse, and the nub on its rim.
            engine::Rect ring =
                marker->outline()->GetComponent<engine::RectTransform>()->ScreenRect();
            // A tenth is added on each side, which makes the ring 1.2 times as large about the
            // same centre: one from 50 to 150 becomes 40 to 160. Testing the largest size covers
            // the smaller ones of the pulse.
            const Vec2 grow = Vec2(ring.width, ring.height) * 0.1f;
            ring = {ring.x - grow.x, ring.y - grow.y, ring.width * 1.2f, ring.height * 1.2f};
            const engine::Rect tip = marker->transform()
                                         .Find("Pointer/Nub")
                                         ->gameObject()
                                         ->GetComponent<engine::RectTransform>()
                                         ->ScreenRect();
            // The ring and the nub are checked separately, because the nub sits on the rim and may
            // reach past the border where the ring does not.
            for (const engine::Rect& r : {ring, tip}) {
                EXPECT_GE(r.x, -0.5f);
                EXPECT_GE(r.y, -0.5f);
                EXPECT_LE(r.x + r.width, size.x + 0.5f);
                EXPECT_LE(r.y + r.height, size.y + 0.5f);
            }
        }
    }
    // The screen size is shared by the whole program, so it is put back for the tests that run
    // afterwards.
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    marker->Kill();
}

}  // namespace
}  // namespace game
