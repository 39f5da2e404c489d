// How the toolkit's controls reach the renderer (states, switches, clipping, the caret)
// and the window's input reaches the controls; with a GL context, the icons rendered from
// the models and the renderer's clip windows.
#include <gtest/gtest.h>

#include <memory>

#include "RendererGpuTest.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/VirtualStick.h"
#include "frontend/binding/UiBinding.h"
#include "frontend/icons/IconBaker.h"
#include "frontend/input/InputDevice.h"
#include "frontend/models/ArtCatalog.h"
#include "frontend/render/FrameRenderer.h"
#include "frontend/render/RenderTarget.h"

namespace frontend {
namespace {

using engine::Color;
using engine::Vec2;

// Builds a 1080x1920 screen with one canvas for each test. A test adds controls under canvasObj,
// drives them through the event system or an InputDevice, and reads back with Items() what the
// binding would hand to the renderer.
class UiDrawTest : public ::testing::Test {
  protected:
    // The engine and screen are reached through static calls, so their state outlives a test
    // object. The reset comes before the canvas is created, and TearDown puts back the default
    // screen size for tests that follow.
    void SetUp() override {
        engine::Engine::Reset();
        engine::Screen::SetSize(1080, 1920);
        canvasObj = engine::GameObject::Create("Canvas");
        canvasObj->AddComponent<engine::Canvas>();
        canvasObj->AddComponent<engine::RectTransform>();
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }
    // Both anchors are set to the same point, so sizeDelta is the element's whole size and not an
    // addition to a stretched parent. The default anchor centres it: a 400x200 element on the
    // canvas spans x 340..740 and y 860..1060.
    engine::GameObject* Element(const char* name, engine::Transform& parent, Vec2 size,
                                Vec2 anchor = Vec2(0.5f)) {
        engine::GameObject* o = engine::GameObject::CreateChild(name, parent);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->sizeDelta = size;
        rt->anchorMin = rt->anchorMax = anchor;
        return o;
    }
    // Describes the scene as it stands now and joins the canvases' items in their order. It
    // returns a copy, so a list taken earlier can still be compared after a later call has
    // described the frame again.
    std::vector<UiItem> Items() {
        binding.Describe(frame, 1080, 1920);
        std::vector<UiItem> all;
        for (const UiCanvas& c : frame.canvases)
            all.insert(all.end(), c.items.begin(), c.items.end());
        return all;
    }
    engine::GameObject* canvasObj = nullptr;
    UiBinding binding;
    FrameDescription frame;
};

TEST_F(UiDrawTest, PressedAndDisabledButtonsLookTheirState) {
    engine::GameObject* o = Element("btnPlay", canvasObj->transform(), {400, 200});
    o->AddComponent<engine::Image>();
    auto* button = o->AddComponent<engine::Button>();
    Element("Label", o->transform(), {400, 200})->AddComponent<engine::Text>()->text = "PLAY";

    std::vector<UiItem> normal = Items();
    ASSERT_EQ(normal.size(), 2u);
    // The middle of the 1080x1920 screen, which is also the middle of the button.
    engine::UIEventSystem::PointerDown(0, Vec2(540, 960));
    std::vector<UiItem> pressed = Items();
    ASSERT_EQ(pressed.size(), 2u);
    // Item 0 is the button's image and item 1 its child label: the pressed scale and tint must
    // reach both, or the text would stay large on a shrunken button.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(pressed[i].size.x, normal[i].size.x * button->pressedScale);
        // Shrunk about its centre, which stays put.
        EXPECT_NEAR(pressed[i].position.x + pressed[i].size.x * 0.5f,
                    normal[i].position.x + normal[i].size.x * 0.5f, 1e-3f);
        EXPECT_EQ(pressed[i].color, normal[i].color * button->pressedColor);
    }
    EXPECT_NEAR(pressed[1].fontSize, normal[1].fontSize * button->pressedScale, 1e-4f);
    // Released before the button is disabled, so the pressed scale is gone and the size below can
    // be compared with the normal one.
    engine::UIEventSystem::PointerUp(0, Vec2(540, 960));

    button->interactable = false;
    const std::vector<UiItem> disabled = Items();
    EXPECT_EQ(disabled[0].color, normal[0].color * button->disabledColor);
    EXPECT_EQ(disabled[0].size, normal[0].size);
}

TEST_F(UiDrawTest, SwitchIsItsTrackAndKnobAndTheKnobFollowsTheSlide) {
    engine::GameObject* o = Element("tglSound", canvasObj->transform(), {200, 100});
    // The touch area, as the settings' switches have: never painted behind the pill.
    o->AddComponent<engine::Image>()->sprite = "Panel/Switch";
    auto* toggle = o->AddComponent<engine::Toggle>();
    // The state is set without notifying listeners, since only the look is under test. Each
    // Items() call then describes the switch at its end position, with no frame run in between.
    toggle->SetIsOnWithoutNotify(false);
    std::vector<UiItem> off = Items();
    ASSERT_EQ(off.size(), 2u) << "track and knob";
    EXPECT_EQ(off[0].color, toggle->offColor);
    toggle->SetIsOnWithoutNotify(true);
    std::vector<UiItem> on = Items();
    EXPECT_EQ(on[0].color, toggle->onColor);
    // Knob 80 across, 10 from each end: it travels 100.
    EXPECT_NEAR(on[1].position.x - off[1].position.x, 100.0f, 1e-3f);
    // A radius of half its width makes the knob a full circle.
    EXPECT_FLOAT_EQ(on[1].cornerRadius, on[1].size.x * 0.5f);
}

TEST_F(UiDrawTest, ScrollListRowsAreClippedToTheirWindowAndHiddenOnesLeftOut) {
    engine::GameObject* view = Element("List", canvasObj->transform(), {600, 400});
    view->AddComponent<engine::ScrollRect>();
    engine::GameObject* content = Element("Content", view->transform(), {0, 1200}, Vec2(0, 1));
    // Content is anchored along the view's whole top edge with a sizeDelta.x of 0, so it takes the
    // view's width of 600. Its top pivot makes the 1200 units of height hang down from that edge.
    auto* crt = content->GetComponent<engine::RectTransform>();
    crt->anchorMax = Vec2(1, 1);
    crt->pivot = Vec2(0.5f, 1);
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* row = Element("Row", content->transform(), {600, 200}, Vec2(0.5f, 1));
        auto* rt = row->GetComponent<engine::RectTransform>();
        rt->pivot = Vec2(0.5f, 1);
        // Rows start at 0, -200, -400 and so on. The first two fill the 400-unit window exactly;
        // the third begins right on its lower edge, so touching the window must not count as being
        // inside.
        rt->anchoredPosition = Vec2(0, -200.0f * static_cast<float>(i));
        row->AddComponent<engine::Image>();
    }
    const std::vector<UiItem> items = Items();
    ASSERT_EQ(items.size(), 2u) << "only the two rows inside the 400-unit window";
    for (const UiItem& u : items) {
        // The clip is x, y, width and height in canvas units. The centred 600x400 view gives (1080
        // - 600) / 2 = 240 and (1920 - 400) / 2 = 760.
        EXPECT_FLOAT_EQ(u.clip.x, 240.0f);
        EXPECT_FLOAT_EQ(u.clip.y, 760.0f);
        EXPECT_FLOAT_EQ(u.clip.z, 600.0f);
        EXPECT_FLOAT_EQ(u.clip.w, 400.0f);
    }
}

TEST_F(UiDrawTest, BlockerCoversTheScreenAndTheFocusedFieldShowsACaret) {
    engine::GameObject* field = Element("inputName", canvasObj->transform(), {400, 80});
    field->AddComponent<engine::Image>();
    auto* input = field->AddComponent<engine::InputField>();
    Element("Text", field->transform(), {400, 80})->AddComponent<engine::Text>();
    input->SetText("Ana");
    input->ActivateInputField();
    // The flags gather over many frames, so the test needs no knowledge of which phase the caret
    // starts in, only that both phases turn up.
    bool caretSeen = false, plainSeen = false;
    for (int i = 0; i < 70; ++i) {  // more than a second of blinking
        for (const UiItem& u : Items()) {
            if (u.text == "Ana|") caretSeen = true;
            if (u.text == "Ana") plainSeen = true;
        }
        engine::Engine::HeadlessFrame();
    }
    EXPECT_TRUE(caretSeen);
    EXPECT_TRUE(plainSeen);

    engine::GameObject* top = engine::GameObject::Create("Top");
    top->AddComponent<engine::Canvas>()->sortingLayerName = "Top";
    top->AddComponent<engine::RectTransform>();
    // The element is only 1x1, yet its item has to span the whole screen: a blocker's drawn size
    // does not come from its rectangle.
    Element("lockUI", top->transform(), {1, 1})->AddComponent<engine::InputBlocker>()->color =
        Color(0, 0, 0, 0.5f);
    const std::vector<UiItem> items = Items();
    // The last item is the one drawn on top, so this also checks that the "Top" layer's canvas is
    // placed after the first one.
    const UiItem& dim = items.back();
    EXPECT_LE(dim.position.x, 0.0f);
    EXPECT_GE(dim.size.x, 1080.0f);
    EXPECT_GE(dim.size.y, 1920.0f);
}

TEST_F(UiDrawTest, WindowInputReachesTheControls) {
    engine::GameObject* o = Element("btnPlay", canvasObj->transform(), {400, 200});
    o->AddComponent<engine::Image>();
    int clicks = 0;
    o->AddComponent<engine::Button>()->onClick.Add([&] { ++clicks; });
    InputDevice input;
    // A click quicker than a frame: pressed and released between two polls.
    InputSnapshot quick;
    quick.pointer = Vec2(540, 960);
    // The snapshot never sets pointerDown, so the click can only come from the ordered press and
    // release events. Looking at the held state alone would miss it.
    quick.events.pointer = {{true, Vec2(540, 960)}, {false, Vec2(540, 960)}};
    input.Apply(quick);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(input.PointerHeld());

    // Typing into a focused field: the movement keys type, they do not walk.
    engine::GameObject* f =
        Element("inputName", canvasObj->transform(), {400, 80}, Vec2(0.5f, 0.9f));
    f->AddComponent<engine::Image>();
    auto* field = f->AddComponent<engine::InputField>();
    auto* stick =
        Element("Movement", canvasObj->transform(), {10, 10})->AddComponent<engine::VirtualStick>();
    // Focus is what decides between typing and walking here; the stick is watched to show that the
    // same input does not reach it.
    field->ActivateInputField();
    InputSnapshot typing;
    typing.events.typed = "wasd";
    typing.up = true;
    // Typed text is applied before the keys of the same snapshot: "wasd" and then Backspace leaves
    // "was". The other way round, Backspace would meet an empty field and "wasd" would remain.
    typing.events.keys = {WindowEvents::Key::Backspace};
    input.Apply(typing);
    EXPECT_EQ(field->text, "was");
    EXPECT_FALSE(stick->isHold());
    // Only the events are cleared. The up key stays held through the next two polls, so the stick
    // can start moving once the field has let go of the keyboard.
    typing.events = WindowEvents{};
    typing.events.keys = {WindowEvents::Key::Enter};
    input.Apply(typing);
    EXPECT_FALSE(field->isFocused());
    input.Apply(typing);
    EXPECT_TRUE(stick->isHold()) << "with the edit over, the keys walk again";

    // Losing the window's focus lets go of a held press without clicking.
    InputSnapshot held;
    held.pointerDown = true;
    held.pointer = Vec2(540, 960);
    input.Apply(held);
    // Without focusLost, this change from down to up over the button would be an ordinary release
    // and count as a second click.
    InputSnapshot lost = held;
    lost.pointerDown = false;
    lost.events.focusLost = true;
    input.Apply(lost);
    EXPECT_EQ(clicks, 1);
}

// With an offscreen context: icons and clip windows.
class UiGpuTest : public RendererGpuTest {
  protected:
    // Pixels are rows of four bytes with alpha last. In a 64-pixel icon, (63, 63) is at (63 * 64 +
    // 63) * 4 + 3 = 16383, the final byte.
    static int Alpha(const std::vector<uint8_t>& rgba, int size, int x, int y) {
        return rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) *
                        4 +
                    3];
    }
};

TEST_F(UiGpuTest, IconsAreRenderedFromTheModelsOnAClearBackground) {
    IconBaker baker(art, renderer->Scene(), 64);
    for (const char* id : {"Frog_Blue", "Iron_Sword", "Cherry"}) {
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(baker.BakePixels(id, rgba)) << id;
        ASSERT_EQ(rgba.size(), 64u * 64u * 4u);
        int covered = 0;
        // Counts nearly opaque pixels by stepping through the alpha bytes. Of 4096 pixels, more
        // than 163 and fewer than 3686 must be covered, loose bounds that leave room for changes
        // to the models.
        for (size_t i = 3; i < rgba.size(); i += 4) covered += rgba[i] > 200;
        EXPECT_GT(covered, 64 * 64 / 25) << id << ": the model fills a good part";
        EXPECT_LT(covered, 64 * 64 * 9 / 10) << id << ": and leaves background around it";
        EXPECT_EQ(Alpha(rgba, 64, 0, 0), 0) << id;
        EXPECT_EQ(Alpha(rgba, 64, 63, 63), 0) << id;
    }
    std::vector<uint8_t> none;
    EXPECT_FALSE(baker.BakePixels("FrogMedal", none)) << "a counter has no model";
    EXPECT_FALSE(baker.BakePixels("NoSuchThing", none));
}

TEST_F(UiGpuTest, ImagesNameIconsAndItemsStayInsideTheirClipWindow) {
    const int w = 200, h = 200;
    UiCanvas canvas;
    // The reference size equals the captured size, so one canvas unit is one pixel and the
    // positions below can be read as pixel coordinates.
    canvas.referenceSize = Vec2(w, h);
    UiItem icon;
    icon.kind = UiKind::Image;
    icon.image = "Icon/Frog_Blue";
    icon.position = Vec2(0, 0);
    icon.pivot = Vec2(0);
    icon.size = Vec2(100, 100);
    icon.color = Color(1.0f);
    canvas.items.push_back(icon);
    UiItem clipped;
    clipped.position = Vec2(100, 100);
    clipped.pivot = Vec2(0);
    clipped.size = Vec2(100, 100);
    clipped.color = Color(1, 0, 0, 1);
    // The item spans 100..200 but its window only 100..150, so (120, 120) is painted while (180,
    // 180), though within the item, is not.
    clipped.clip = engine::Vec4(100, 100, 50, 50);
    canvas.items.push_back(clipped);
    FrameDescription frame;
    frame.clearColor = Color(0, 0, 0, 1);
    frame.canvases.push_back(canvas);
    const std::vector<uint8_t> px = renderer->Capture(frame, w, h);
    ASSERT_EQ(px.size(), static_cast<size_t>(w * h * 4));
    auto red = [&](int x, int y) { return px[(static_cast<size_t>(y) * w + x) * 4]; };
    EXPECT_GT(red(120, 120), 200) << "inside the window";
    EXPECT_LT(red(180, 180), 30) << "cut off outside it";
    // The background is black, so any blue above the threshold in this square comes from the icon.
    int lit = 0;  // the icon drew something in its square
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) lit += px[(static_cast<size_t>(y) * w + x) * 4 + 2] > 60;
    EXPECT_GT(lit, 500);

    // An opaque rectangle over the whole screen hides what came before it, and only that.
    UiItem cover;
    cover.pivot = Vec2(0);
    cover.size = Vec2(w, h);
    cover.color = Color(0, 0, 1, 1);
    UiItem after = clipped;
    // A zero clip means no clipping. Pixel (150, 150) lies just past the old window, so it turns
    // green only if that holds.
    after.clip = engine::Vec4(0.0f);
    after.color = Color(0, 1, 0, 1);
    // The cover goes into a copy, which leaves the original frame uncovered for the text check
    // below.
    FrameDescription covered = frame;
    covered.canvases[0].items.push_back(cover);
    covered.canvases[0].items.push_back(after);
    const std::vector<uint8_t> c = renderer->Capture(covered, w, h);
    auto at = [&](int x, int y, int k) { return c[(static_cast<size_t>(y) * w + x) * 4 + k]; };
    EXPECT_GT(at(20, 20, 2), 200) << "the icon is covered";
    EXPECT_LT(at(20, 20, 0), 30);
    EXPECT_GT(at(150, 150, 1), 200) << "what follows the cover is drawn";

    // The same frame again lays out no new text.
    UiItem label;
    label.kind = UiKind::Text;
    label.text = "Ana";
    frame.canvases[0].items.push_back(label);
    renderer->Capture(frame, w, h);
    // The first capture has filled the cache with the label, hence at least one run; the second
    // must find it there and add nothing.
    const size_t runs = renderer->Ui().CachedRuns();
    renderer->Capture(frame, w, h);
    EXPECT_EQ(renderer->Ui().CachedRuns(), runs);
    EXPECT_GE(runs, 1u);
}

TEST_F(UiGpuTest, PaintedPicturesDrawAndImagesTurnAboutTheirCentre) {
    const int n = 64;
    // A picture inked in its top half only, shown whole and turned a quarter clockwise.
    std::vector<uint8_t> rgba(16 * 16 * 4, 0);
    // Sets the first 512 of 1024 bytes, which are rows 0 to 7, to opaque white. The remaining rows
    // stay clear.
    std::fill(rgba.begin(), rgba.begin() + 16 * 8 * 4, uint8_t{255});
    Texture top;
    ASSERT_TRUE(top.Upload(16, 16, 4, rgba));
    renderer->Ui().RegisterTexture("Top", std::move(top));
    // Draws one image over the whole 64x64 frame on black, so a dark pixel means the picture is
    // clear there.
    auto shot = [&](const std::string& image, float rotation) {
        UiCanvas canvas;
        canvas.referenceSize = Vec2(n);
        UiItem u;
        u.kind = UiKind::Image;
        u.image = image;
        u.pivot = Vec2(0);
        u.size = Vec2(n);
        u.rotation = rotation;
        canvas.items.push_back(u);
        FrameDescription frame;
        frame.clearColor = Color(0, 0, 0, 1);
        frame.canvases.push_back(canvas);
        return renderer->Capture(frame, n, n);
    };
    auto red = [&](const std::vector<uint8_t>& px, int x, int y) {
        return px[(static_cast<size_t>(y) * n + x) * 4];
    };
    const std::vector<uint8_t> still = shot("Top", 0.0f);
    EXPECT_GT(red(still, 32, 12), 200);
    EXPECT_LT(red(still, 32, 52), 30);
    // A quarter turn in radians; positive angles turn clockwise. The corner point (12, 6), lit
    // before the turn, must go dark as well.
    const std::vector<uint8_t> turned = shot("Top", 1.5707963f);
    EXPECT_GT(red(turned, 52, 32), 200) << "the top went to the right";
    EXPECT_LT(red(turned, 12, 32), 30);
    EXPECT_LT(red(turned, 12, 6), 30);

    // A painted sprite is made on first use: the medal's gold in the middle, clear corners.
    const std::vector<uint8_t> medal = shot("Icons/FrogMedal", 0.0f);
    EXPECT_GT(red(medal, 32, 40), 180);
    EXPECT_LT(medal[(static_cast<size_t>(40) * n + 32) * 4 + 2], 120) << "gold, not white";
    EXPECT_LT(red(medal, 1, 1), 30);
}

}  // namespace
}  // namespace frontend
