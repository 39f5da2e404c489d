// The match as the player sees it: a real match rendered offscreen at a moment must show
// the arena and the HUD; the pieces that turn the game's state into draw items (map
// shapes, canvases, sticks) and the input mapping are checked on small fixtures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/platform/Input.h"
#include "engine/platform/Storage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/VirtualStick.h"
#include "frontend/binding/MapItems.h"
#include "frontend/binding/UiBinding.h"
#include "frontend/input/InputDevice.h"
#include "frontend/session/MatchShot.h"
#include "game/characters/MainCharactor.h"
#include "game/foundation/ILiveContent.h"
#include "game/match/FxClaimItem.h"
#include "game/match/ItemMove.h"
#include "game/match/MapGeometry.h"
#include "game/match/MatchRun.h"
#include "game/match/RunState.h"
#include "game/ui/PopupManager.h"

namespace frontend {
namespace {

using engine::Vec2;

// Checks the path from game state to picture at three levels: a whole match rendered to pixels, a
// live match described as a frame, and small fixtures for map shapes, UI elements and sticks. The
// two tests that run a match hold a scratch profile, declared before the match so that it is
// destroyed after it and the match never outlives its data directory. The fixture tests build a
// canvas by hand and read back the frame description, or feed key snapshots and read the sticks.
// Engine, screen and input state is shared by the whole process, so fixtures reset it around each
// test.
class ScratchProfile {
  public:
    ScratchProfile() {
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/pb-frontend-test-XXXXXX";
        if (::mkdtemp(pattern) != nullptr) dir_ = pattern;
        // The redirect comes before the profile is loaded; the other way round, the load would run
        // against the normal data directory.
        engine::Storage::SetDataDirOverride(dir_);
        game::MatchRun::LoadScratchProfile();
    }
    ~ScratchProfile() {
        // The run state is reset while the redirect still holds, and the directory is deleted
        // last, once storage no longer points at it.
        game::RunState::ResetAll();
        engine::Storage::SetDataDirOverride("");
        // With an error code remove_all does not throw on a failed delete; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

  private:
    std::string dir_;
};

// A pixel rectangle, half open: x1 and y1 are the first column and row outside it, so neighbouring
// regions share no pixel.
struct Region {
    int x0, y0, x1, y1;
};

// Share of the region's pixels that pass the test.
template <class Test>
double Share(const std::vector<uint8_t>& rgba, int width, Region r, Test test) {
    int hits = 0, all = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            // Four bytes per pixel, rows without padding: at width 270, pixel (3, 2) starts at (2
            // * 270 + 3) * 4 = 2172. The fourth byte, alpha, is not passed to the test.
            const size_t i =
                (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            hits += test(rgba[i], rgba[i + 1], rgba[i + 2]) ? 1 : 0;
            ++all;
        }
    // An empty region gives 0 instead of a division by zero.
    return all > 0 ? static_cast<double>(hits) / all : 0.0;
}

TEST(MatchFrameTest, ShotOfARunningMatchShowsArenaFrogsAndHud) {
    ScratchProfile profile;
    ShotOptions o;
    o.seed = 3;
    o.atSeconds = 6.0;
    o.width = 270;
    o.height = 480;
    const ShotResult r = RenderMatchShot(o);
    // Only a failure that speaks of the context skips the test; every other error goes on to the
    // assertion below and fails it.
    if (!r.ok && r.error.find("context") != std::string::npos) GTEST_SKIP() << r.error;
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.rgba.size(), static_cast<size_t>(o.width * o.height * 4));
    EXPECT_GE(r.matchSeconds, 5.9);
    EXPECT_GE(r.frogs, 2);
    EXPECT_GE(r.canvases, 2);

    const Region whole{0, 0, o.width, o.height};
    // The island's grass: green well above red and blue.
    const double grass = Share(r.rgba, o.width, whole, [](int red, int green, int blue) {
        return green > red + 40 && green > blue + 20;
    });
    // The pond around it.
    const double water =
        Share(r.rgba, o.width, whole, [](int red, int, int blue) { return blue > red + 60; });
    // Of 270 * 480 = 129600 pixels, more than 19440 must be grass and more than 6480 water.
    EXPECT_GT(grass, 0.15);
    EXPECT_GT(water, 0.05);
    // The scoreboard's names in the top-left corner: white letters (the bots'; small at
    // this size, so their cores are a little dimmer), which neither the water nor the
    // grass has.
    const double letters =
        Share(r.rgba, o.width, {0, 0, o.width / 3, o.height / 7}, [](int red, int green, int blue) {
            // The smallest channel decides, so a pixel passes only when all three are bright:
            // strong blue or green alone has a low channel and is left out.
            return std::min({red, green, blue}) > 190;
        });
    // The region is 90 by 68 pixels, 6120 in all, so 19 white ones are enough.
    EXPECT_GT(letters, 0.003);
}

// There is no skip for a missing context here, so the size has to be refused before a context
// error could be reported in its place.
TEST(MatchFrameTest, ShotRefusesAnImpossibleSize) {
    ShotOptions o;
    o.width = 0;
    const ShotResult r = RenderMatchShot(o);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("size"), std::string::npos);
}

// Where in the frame's drawing order (canvases draw first to last) the first canvas holding
// an item that passes `has` comes; -1 when none does.
template <class Has>
int CanvasOf(const FrameDescription& frame, Has has) {
    for (size_t c = 0; c < frame.canvases.size(); ++c)
        for (const UiItem& u : frame.canvases[c].items)
            if (has(u)) return static_cast<int>(c);
    return -1;
}

TEST(MatchFrameTest, PopupsCoverTheMatchOverlayAndFlyingMedalsCoverPopups) {
    ScratchProfile profile;
    game::MatchRun run;
    game::MatchRunOptions options;
    options.autopilot = false;
    ASSERT_TRUE(run.Start(options));
    // Steps until play begins, with a limit so that a match that never gets there fails the
    // assertion below instead of looping forever.
    for (int i = 0; i < 600 && run.State() != game::GameState::Playing; ++i) run.StepHeadless();
    ASSERT_EQ(run.State(), game::GameState::Playing);
    ASSERT_FALSE(run.Frogs().empty());
    game::FxClaimItem* fx = game::FxClaimItem::Instance();
    ASSERT_NE(fx, nullptr);
    // The amount and the prefix are joined on screen: 2 and "+" are looked up below as the text
    // "+2".
    fx->ShowPoint(2, run.Frogs().front()->gameObject(), "+", game::ItemID::None);
    fx->ItemMove(game::ItemID::FrogMedal, 1, engine::Vec3(540, 960, 0), engine::Vec3(100, 100, 0),
                 0.0f);
    const std::vector<game::ItemMove*> icons = game::ILiveContent::GetAll<game::ItemMove>();
    ASSERT_FALSE(icons.empty());
    // The medal's own sprite name is overwritten with one used nowhere else in this test, so that
    // the search below cannot find another medal picture.
    icons.back()->icon()->sprite = "Icon/FlyingMedal";  // so the frame names it
    game::PopupManager::Instance()->OpenPopup(game::PopupID::PopupSetting);
    // One more step lets the popup, the points and the medal take their places before the frame is
    // described.
    run.StepHeadless();

    UiBinding binding;
    FrameDescription frame;
    binding.Describe(frame, 1080, 1920);
    const int popup = CanvasOf(frame, [](const UiItem& u) { return u.text == "SETTINGS"; });
    // Must be asserted before the comparisons: a popup that was not found is -1, and any found
    // medal would then count as lying above it.
    ASSERT_GE(popup, 0);
    const int point = CanvasOf(frame, [](const UiItem& u) { return u.text == "+2"; });
    ASSERT_GE(point, 0);
    EXPECT_LT(point, popup) << "the floating points";
    for (const game::MatchParticipant& p : run.Result().participants) {
        const int tag = CanvasOf(frame, [&](const UiItem& u) { return u.text == p.name; });
        // A name that is not drawn gives -1 and passes; the order is checked for the names that
        // are on some canvas.
        EXPECT_LT(tag, popup) << p.name;
    }
    const int medal =
        CanvasOf(frame, [](const UiItem& u) { return u.image == "Icon/FlyingMedal"; });
    ASSERT_GE(medal, 0);
    EXPECT_GT(medal, popup) << "medals fly over the end-of-match popup";
}

TEST(MapItemsTest, PiecesBecomeOutlinesAndRingsBecomeWedges) {
    game::MapShape rect;
    rect.shape = "rect";
    rect.center = Vec2(0.0f, 0.0f);
    rect.size = Vec2(2.0f, 4.0f);
    rect.rotation = 90.0f;  // the long side (z) turns towards +x
    const auto outline = ShapeOutline(rect);
    ASSERT_EQ(outline.size(), 4u);
    float maxX = 0.0f;
    for (const Vec2& p : outline) maxX = std::max(maxX, p.x);
    // Unturned, the largest x would be half the width, 1. After the quarter turn it is half the
    // length, 4 / 2 = 2.
    EXPECT_NEAR(maxX, 2.0f, 1e-4f);

    game::MapGeometry g;
    game::MapShape ring;
    ring.shape = "ring";
    ring.innerRadius = 4.0f;
    ring.outerRadius = 8.0f;
    ring.segments = 12;
    g.ground.push_back(ring);
    game::MapShape pool;
    pool.shape = "circle";
    pool.radius = 1.0f;
    pool.kind = "pool";
    g.obstacles.push_back(pool);
    game::MapShape broken;
    broken.shape = "polygon";  // no points: nothing to draw, nothing drawn
    g.obstacles.push_back(broken);
    const auto items = BuildMapItems(g);
    int wedges = 0, waters = 0, obstacles = 0;
    for (const DrawItem& d : items) {
        if (d.kind == ModelKind::Ground) {
            ++wedges;
            // No wedge covers the ring's inner water.
            for (const Vec2& p : d.outline) EXPECT_GE(glm::length(p), 3.99f);
        }
        if (d.kind == ModelKind::Water) ++waters;
        if (d.kind == ModelKind::Obstacle) ++obstacles;
    }
    EXPECT_EQ(wedges, 12);
    EXPECT_EQ(waters, 2);  // the open pond and the pool
    // The pool was listed among the obstacles but counts as water, and the polygon without points
    // yields no item, so none is left.
    EXPECT_EQ(obstacles, 0);

    // A ring that only rims a disc of ground is one piece.
    game::MapShape disc;
    disc.shape = "circle";
    disc.radius = 5.0f;
    g.ground.push_back(disc);
    int pieces = 0;
    for (const DrawItem& d : BuildMapItems(g)) pieces += d.kind == ModelKind::Ground ? 1 : 0;
    // The disc's radius of 5 reaches past the ring's inner radius of 4, so the hole holds no open
    // water to keep clear. The ring then needs no wedges: one piece for it and one for the disc.
    EXPECT_EQ(pieces, 2);
}

TEST(MapItemsTest, EveryMapOfTheContentHasGroundWaterAndObstacles) {
    for (const char* name : {"LilyIsland", "MoatRing", "StonePond", "ThreeIsles", "TwinLagoon"}) {
        std::string error;
        const auto g = game::MapGeometry::Load(std::string("Maps/Geometry/") + name, &error);
        ASSERT_TRUE(g.has_value()) << error;
        int ground = 0, water = 0, obstacles = 0;
        for (const DrawItem& d : BuildMapItems(*g)) {
            ground += d.kind == ModelKind::Ground ? 1 : 0;
            water += d.kind == ModelKind::Water ? 1 : 0;
            obstacles += d.kind == ModelKind::Obstacle ? 1 : 0;
        }
        EXPECT_GE(ground, 1) << name;
        EXPECT_GE(water, 1) << name;
        // Not every obstacle becomes an obstacle item, since pools turn into water. Half, rounded
        // down, must remain: 7 listed obstacles need at least 3 items.
        EXPECT_GE(obstacles, static_cast<int>(g->obstacles.size()) / 2) << name;
    }
}

// Gives each test an engine with one root canvas on a 1080 by 1920 screen, the same size the tests
// pass to Describe, so that UI units and frame pixels agree.
class UiBindingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::UIEventSystem::Reset();
        engine::Screen::SetSize(1080, 1920);
        canvasObj = engine::GameObject::Create("Canvas");
        canvasObj->AddComponent<engine::Canvas>();
        canvasObj->AddComponent<engine::RectTransform>();
    }
    void TearDown() override {
        engine::Engine::Reset();
        // The screen size is static and would carry over into later tests.
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }
    // Adds a child with a rect of the given size and leaves its position at the default, which
    // puts it in the middle of its parent.
    engine::GameObject* Element(const char* name, engine::Transform& parent, Vec2 size) {
        engine::GameObject* o = engine::GameObject::CreateChild(name, parent);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->sizeDelta = size;
        return o;
    }
    engine::GameObject* canvasObj = nullptr;
};

TEST_F(UiBindingTest, SliderFillGroupAlphaAndHiddenElements) {
    engine::GameObject* bar = Element("Bar", canvasObj->transform(), {400, 40});
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->setValue(0.25f);
    engine::GameObject* fill = Element("Fill", bar->transform(), {400, 40});
    fill->AddComponent<engine::Image>();
    // The group and the slider sit on the bar while the image is on its child, so both the alpha
    // and the fill amount have to reach the item from the parent.
    bar->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    engine::GameObject* hidden = Element("Hidden", canvasObj->transform(), {10, 10});
    hidden->AddComponent<engine::Text>()->text = "never seen";
    hidden->SetActive(false);

    UiBinding binding;
    FrameDescription frame;
    binding.Describe(frame, 1080, 1920);
    ASSERT_EQ(frame.canvases.size(), 1u);
    // Only the fill is drawn: the bar has no graphic of its own, and the inactive text is left
    // out.
    ASSERT_EQ(frame.canvases[0].items.size(), 1u);
    const UiItem& u = frame.canvases[0].items[0];
    EXPECT_EQ(u.fill, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(u.fillAmount, 0.25f);
    EXPECT_FLOAT_EQ(u.alpha, 0.5f);
    // Screen pixels from the top-left: the bar is centred.
    EXPECT_FLOAT_EQ(u.position.x, 340.0f);
    // (1920 - 40) / 2 = 940 down, as (1080 - 400) / 2 = 340 across: the position is that of the
    // top-left corner.
    EXPECT_FLOAT_EQ(u.position.y, 940.0f);
}

TEST_F(UiBindingTest, SpriteLooksMatchTheLongestNameAndSurviveADamagedFile) {
    UiBinding binding;
    EXPECT_FLOAT_EQ(binding.LookOf("Panel/Clock").roundness, 0.5f);
    EXPECT_FLOAT_EQ(binding.LookOf("Panel/Board").roundness, 0.12f);

    const std::string dir = std::filesystem::temp_directory_path() / "pb-ui-sprites-damaged";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the binding reads it.
    std::ofstream(dir + "/UiSprites.json") << "{ not json";
    UiBinding damaged(dir);
    // The same name has roundness 0.5 with the intact file, so 0.2 shows that the fallback was
    // used.
    EXPECT_FLOAT_EQ(damaged.LookOf("Panel/Clock").roundness, 0.2f);  // the plain default
    std::filesystem::remove_all(dir);
}

TEST_F(UiBindingTest, HeldSticksAreDrawnUnderTheThumb) {
    engine::GameObject* o = Element("Movement", canvasObj->transform(), {10, 10});
    auto* stick = o->AddComponent<engine::VirtualStick>();
    UiBinding binding;
    FrameDescription frame;
    binding.Describe(frame, 1080, 1920);
    EXPECT_TRUE(frame.canvases.empty());  // at rest nothing is drawn
    stick->PointerDown(Vec2(200.0f, 300.0f));
    binding.Describe(frame, 1080, 1920);
    ASSERT_EQ(frame.canvases.size(), 1u);
    ASSERT_FALSE(frame.canvases[0].items.empty());
    // Bottom-left screen origin becomes top-left.
    EXPECT_FLOAT_EQ(frame.canvases[0].items[0].position.x, 200.0f);
    // 1920 - 300 = 1620: y is flipped against the screen height while x stays as it is.
    EXPECT_FLOAT_EQ(frame.canvases[0].items[0].position.y, 1620.0f);
}

TEST_F(UiBindingTest, KeysDriveTheSticksWithoutFightingTheThumb) {
    auto* move =
        Element("Movement", canvasObj->transform(), {10, 10})->AddComponent<engine::VirtualStick>();
    auto* jump =
        Element("Jump", canvasObj->transform(), {10, 10})->AddComponent<engine::VirtualStick>();
    // The keys tell the sticks apart by side, so the second one must be moved to the right before
    // input is applied.
    jump->SetSide(engine::StickSide::Right);
    InputDevice input;
    InputSnapshot in;
    in.up = in.right = true;
    in.jump = true;
    input.Apply(in);
    EXPECT_TRUE(move->isHold());
    // Up and right together make (1, 1), of length about 1.41, which has to be scaled back to 1.
    EXPECT_NEAR(glm::length(move->Direction()), 1.0f, 1e-4f);  // diagonals are not faster
    EXPECT_GT(move->Vertical(), 0.0f);
    EXPECT_TRUE(jump->isHold());
    // A default snapshot has no key down, so the device lets go of the sticks that its keys were
    // holding.
    input.Apply(InputSnapshot{});
    EXPECT_FALSE(move->isHold());
    EXPECT_FALSE(jump->isHold());

    // A thumb on the stick keeps it; the keys do not take it over or let it go.
    move->PointerDown(Vec2(100.0f, 100.0f));
    move->PointerDrag(Vec2(100.0f, 300.0f));
    in = InputSnapshot{};
    in.left = true;
    input.Apply(in);
    EXPECT_GT(move->Vertical(), 0.5f);
    input.Apply(InputSnapshot{});
    // The release of the left key must not end a hold that the thumb began.
    EXPECT_TRUE(move->isHold());

    in = InputSnapshot{};
    in.escape = true;
    input.Apply(in);
    // The reported key becomes a press only when the next input frame begins, so BackPressed is
    // read after this call.
    engine::Input::BeginFrame();
    EXPECT_TRUE(engine::Input::BackPressed());
    // This fixture's teardown does not reset the input, so the press is cleared here.
    engine::Input::Reset();
}

}  // namespace
}  // namespace frontend
