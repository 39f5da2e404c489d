/*
 * Checks the rules that lie beneath the controls: how anchors, pivot and scale give a rectangle,
 * how the canvas fits a screen, and who receives a touch. A press goes to the topmost element that
 * blocks it, judged by canvas layer, sorting order and place among siblings; the floating stick
 * gets it when no such element is in the way. Tests send pointer events straight to UIEventSystem
 * and read the result at once, without running frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/VirtualStick.h"

namespace engine {
namespace {

class UiModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Reset();
        // The event system's state is static, and the stick test ends with pointer 2 still down.
        UIEventSystem::Reset();
        Screen::SetSize(1080, 1920);
        canvasObj = GameObject::Create("Canvas");
        canvas = canvasObj->AddComponent<Canvas>();
        canvasObj->AddComponent<RectTransform>();
    }
    void TearDown() override {
        Engine::Reset();
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }
    RectTransform* Element(const char* name, Transform& parent, Vec2 anchor, Vec2 size) {
        GameObject* o = GameObject::CreateChild(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->sizeDelta = size;
        return rt;
    }
    GameObject* canvasObj = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(UiModelTest, AnchorsPivotAndScaleLayOutRectangles) {
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    RectTransform* panel = Element("Panel", canvasObj->transform(), {0.5f, 0.5f}, {200, 100});
    Rect r = panel->CanvasRect();
    // The panel is centred at (540, 960): 540 - 200 / 2 = 440 and 960 - 100 / 2 = 910.
    EXPECT_FLOAT_EQ(r.x, 440.0f);
    EXPECT_FLOAT_EQ(r.y, 910.0f);
    RectTransform* stretch = Element("Stretch", panel->transform(), {0, 0}, {0, 0});
    stretch->anchorMax = {1, 1};
    EXPECT_FLOAT_EQ(stretch->CanvasRect().width, 200.0f);
    panel->transform().setLocalScale(Vec3(2, 2, 1));
    r = stretch->CanvasRect();
    EXPECT_FLOAT_EQ(r.width, 400.0f);
    // The panel's scale works about its centred pivot and reaches the child: 540 - 400 / 2 = 340.
    EXPECT_FLOAT_EQ(r.x, 340.0f);
    Screen::SetSize(540, 960);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    // ScreenRect is in pixels: 200 units, scaled by 2 and then by the canvas's 0.5.
    EXPECT_FLOAT_EQ(panel->ScreenRect().width, 200.0f);
}

TEST_F(UiModelTest, ExpandScalingFitsTheWholeReferenceOnEveryScreenShape) {
    canvas->scaleMode = CanvasScaleMode::Expand;
    const struct {
        int w, h;
        Vec2 size;  // canvas units
    } cases[] = {{1080, 1920, {1080, 1920}},
                 {540, 960, {1080, 1920}},
                 {1440, 3120, {1080, 2340}},   // tall phone: taller, never narrower
                 {1536, 2048, {1440, 1920}}};  // tablet: wider, never shorter
    // Expand takes the smaller of width / 1080 and height / 1920. For 1440x3120 that is 1.33
    // rather than 1.625, so the height is 3120 / 1.33 = 2340 units; for 1536x2048 it is 1.07, so
    // the width is 1440.
    for (const auto& c : cases) {
        Screen::SetSize(c.w, c.h);
        EXPECT_NEAR(canvas->size().x, c.size.x, 0.5f) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas->size().y, c.size.y, 0.5f) << c.w << "x" << c.h;
    }
}

TEST_F(UiModelTest, ClickGoesToTopmostInteractableButtonAndGroupsCanBlock) {
    RectTransform* under = Element("Under", canvasObj->transform(), {0.5f, 0.5f}, {300, 300});
    under->gameObject()->AddComponent<Image>();
    auto* underButton = under->gameObject()->AddComponent<Button>();
    // A later sibling under the same parent lies on top; both buttons cover the centre.
    RectTransform* over = Element("Over", canvasObj->transform(), {0.5f, 0.5f}, {100, 100});
    over->gameObject()->AddComponent<Image>();
    auto* overButton = over->gameObject()->AddComponent<Button>();
    int underClicks = 0, overClicks = 0;
    underButton->onClick.Add([&] { ++underClicks; });
    overButton->onClick.Add([&] { ++overClicks; });

    const Vec2 centre(540, 960);
    UIEventSystem::PointerDown(0, centre);
    UIEventSystem::PointerUp(0, centre);
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 0);

    auto* group = over->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    UIEventSystem::PointerDown(0, centre);
    UIEventSystem::PointerUp(0, centre);
    EXPECT_EQ(overClicks, 1) << "a non-interactable group takes the press but does not click";
    EXPECT_EQ(underClicks, 0);
    // interactable is still false, but the press now passes through to the button below.
    group->blocksRaycasts = false;
    UIEventSystem::PointerDown(0, centre);
    UIEventSystem::PointerUp(0, centre);
    EXPECT_EQ(underClicks, 1);
}

TEST_F(UiModelTest, StickFloatsUnderTheThumbOnItsSide) {
    GameObject* o = GameObject::CreateChild("Movement", canvasObj->transform());
    o->AddComponent<RectTransform>();
    auto* stick = o->AddComponent<VirtualStick>();
    stick->stickName = "Movement";
    stick->radius = 100;
    ASSERT_EQ(VirtualStick::Find("Movement"), stick);

    EXPECT_FALSE(UIEventSystem::PointerDown(0, Vec2(900, 300))) << "right half: not the left stick";
    // The stick's origin goes to the point of the press, so the moves below are measured from
    // (200, 300).
    EXPECT_TRUE(UIEventSystem::PointerDown(1, Vec2(200, 300)));
    EXPECT_TRUE(stick->isHold());
    UIEventSystem::PointerMove(1, Vec2(400, 300));
    EXPECT_FLOAT_EQ(stick->Horizontal(), 1.0f) << "clamped to full deflection";
    // 50 up over a radius of 100 gives 0.5.
    UIEventSystem::PointerMove(1, Vec2(200, 350));
    EXPECT_NEAR(stick->Vertical(), 0.5f, 1e-5);
    UIEventSystem::PointerUp(1, Vec2(200, 350));
    EXPECT_FALSE(stick->isHold());
    EXPECT_EQ(stick->Direction(), Vec2(0));

    stick->SetSide(StickSide::Right);
    stick->UpdatePlacement();
    // The same point was refused while the stick served the left half.
    EXPECT_TRUE(UIEventSystem::PointerDown(2, Vec2(900, 300)));
}

TEST_F(UiModelTest, PopupCanvasOverTheHudTakesTheTouchAndTheStickDoesNot) {
    GameObject* stickObj = GameObject::CreateChild("Movement", canvasObj->transform());
    stickObj->AddComponent<RectTransform>();
    auto* stick = stickObj->AddComponent<VirtualStick>();
    stick->stickName = "Movement";
    RectTransform* hudButton =
        Element("btnSetting", canvasObj->transform(), {0.1f, 0.1f}, {150, 150});
    hudButton->gameObject()->AddComponent<Image>();
    int hudClicks = 0;
    hudButton->gameObject()->AddComponent<Button>()->onClick.Add([&] { ++hudClicks; });

    // The popup canvas is created first but sorts above by its layer.
    GameObject* popupCanvas = GameObject::Create("PopupCanvas");
    popupCanvas->AddComponent<Canvas>()->sortingLayerName = "Popup";
    popupCanvas->AddComponent<RectTransform>();
    RectTransform* panel = Element("PopupSetting", popupCanvas->transform(), {0, 0}, {0, 0});
    // Stretched over the whole canvas, so both touch points used below land on the panel's image.
    panel->anchorMax = {1, 1};
    panel->gameObject()->AddComponent<Image>();

    const Vec2 onHudButton = hudButton->ScreenRect().center();
    // This point is in the left half, where the stick would take it if the popup weren't there.
    // The same point does reach the stick further down, once the popup is hidden.
    EXPECT_TRUE(UIEventSystem::PointerDown(0, Vec2(200, 900)));
    EXPECT_FALSE(stick->isHold()) << "the popup's panel took the touch";
    UIEventSystem::PointerUp(0, Vec2(200, 900));
    UIEventSystem::Tap(onHudButton);
    EXPECT_EQ(hudClicks, 0);

    popupCanvas->SetActive(false);
    UIEventSystem::Tap(onHudButton);
    EXPECT_EQ(hudClicks, 1);
    EXPECT_TRUE(UIEventSystem::PointerDown(1, Vec2(200, 900)));
    EXPECT_TRUE(stick->isHold());
    UIEventSystem::PointerUp(1, Vec2(200, 900));

    // A sorting order above the HUD's within one layer wins as well.
    GameObject* overlay = GameObject::Create("Overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 5;
    overlay->AddComponent<RectTransform>();
    GameObject* blocker = GameObject::CreateChild("lockUI", overlay->transform());
    // The rectangle is just 1x1, yet (5, 5) and the button are both blocked: the blocker doesn't
    // go by its own size.
    blocker->AddComponent<RectTransform>()->sizeDelta = Vec2(1, 1);
    blocker->AddComponent<InputBlocker>();
    EXPECT_TRUE(UIEventSystem::IsPointerOverUI(Vec2(5, 5))) << "the blocker covers the screen";
    UIEventSystem::Tap(onHudButton);
    EXPECT_EQ(hudClicks, 1);
    EXPECT_FALSE(stick->isHold());
    blocker->SetActive(false);
    UIEventSystem::Tap(onHudButton);
    EXPECT_EQ(hudClicks, 2);
}

TEST(SliderTest, ValueIsClampedAndNotifiesOnChangeOnly) {
    Slider s;
    int calls = 0;
    s.onValueChanged.Add([&](float) { ++calls; });
    // The slider works here without a GameObject or canvas. 2 is held at 1, the upper end of the
    // default range, so setting 1 next changes nothing and the count stays at 1.
    s.setValue(2.0f);
    EXPECT_FLOAT_EQ(s.value(), 1.0f);
    s.setValue(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(s.normalizedValue(), 1.0f);
}

}  // namespace
}  // namespace engine
