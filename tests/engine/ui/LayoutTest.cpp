/*
 * Builds small element trees, lays them out and compares the resulting corners with offsets worked
 * out by hand. The group tests put settings and children in place first and then call RebuildAll
 * or Rebuild. The safe area test calls no rebuild: it just reads the rectangles again after the
 * insets change.
 */
#include "UiFixture.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/SafeArea.h"

namespace engine {
namespace {

using LayoutTest = UiFixture;

// y grows upward and a Rect starts at its lower left, so the top edge is y + height and a step
// down is negative.
Vec2 TopLeft(const RectTransform* rt) {
    const Rect r = rt->CanvasRect();
    return {r.x, r.y + r.height};
}

TEST_F(LayoutTest, VerticalGroupStacksActiveChildrenAndFitsItsHeight) {
    RectTransform* panel = Element("Panel", canvasObj->transform(), {0.5f, 0.5f}, {400, 0});
    panel->pivot = {0.5f, 1.0f};
    auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->paddingTop = 10;
    group->paddingLeft = 20;
    group->paddingRight = 20;
    group->spacing = 5;
    group->controlChildWidth = true;
    group->fitContent = true;
    RectTransform* a = Element("A", panel->transform(), {0, 0}, {50, 100});
    // If inactive children counted, this 999 would show in the panel's height, which has to come
    // out as 175.
    RectTransform* hidden = Element("Hidden", panel->transform(), {0, 0}, {50, 999});
    RectTransform* b = Element("B", panel->transform(), {0, 0}, {50, 60});
    hidden->gameObject()->SetActive(false);

    LayoutGroup::RebuildAll(*canvasObj);
    EXPECT_FLOAT_EQ(panel->size().y, 10 + 100 + 5 + 60);
    const Vec2 top = TopLeft(panel);
    EXPECT_EQ(TopLeft(a), top + Vec2(20, -10));
    // 115 is the top padding, A's height and one gap: 10 + 100 + 5. The hidden child adds no gap
    // of its own.
    EXPECT_EQ(TopLeft(b), top + Vec2(20, -115));
    EXPECT_FLOAT_EQ(b->size().x, 360.0f) << "stretched to the inner width";
}

TEST_F(LayoutTest, HorizontalGroupCentresItsRowAndGridWrapsByColumns) {
    RectTransform* bar = Element("Bar", canvasObj->transform(), {0.5f, 0.5f}, {1000, 200});
    auto* row = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 20;
    row->childAlignment = TextAnchor::MiddleCenter;
    RectTransform* x = Element("X", bar->transform(), {0, 0}, {200, 100});
    Element("Y", bar->transform(), {0, 0}, {200, 100});
    row->Rebuild();
    // The 50 down is the vertical centring: (200 - 100) / 2.
    EXPECT_EQ(TopLeft(x), TopLeft(bar) + Vec2(290, -50)) << "(1000 - 420) / 2 from the left";

    RectTransform* grid = Element("Grid", canvasObj->transform(), {0.5f, 0.5f}, {700, 0});
    grid->pivot = {0.5f, 1.0f};
    auto* cells = grid->gameObject()->AddComponent<GridLayoutGroup>();
    cells->cellSize = {200, 150};
    cells->spacing = 30;
    cells->rowSpacing = 10;
    cells->fitContent = true;
    RectTransform* items[7];
    for (auto*& item : items) item = Element("Cell", grid->transform(), {0, 0}, {1, 1});
    cells->Rebuild();
    // A fourth column would need 4 x 200 + 3 x 30 = 890.
    EXPECT_EQ(cells->ColumnCount(), 3) << "3 x 200 + 2 x 30 fit in 700";
    EXPECT_FLOAT_EQ(grid->size().y, 3 * 150 + 2 * 10);
    // Cells fill row by row: index 4 is column 1 of row 1, counted from 0, so 200 + 30 across and
    // 150 + 10 down.
    EXPECT_EQ(TopLeft(items[4]), TopLeft(grid) + Vec2(230, -160));
    EXPECT_EQ(items[6]->size(), Vec2(200, 150));
}

TEST_F(LayoutTest, SafeAreaKeepsEdgeButtonsClearOfATallPhonesInsets) {
    Screen::SetSize(1440, 3120);
    SafeArea::SetInsets({0, 0, 140, 100});  // notch at the top, home bar at the bottom
    RectTransform* safe = Element("Safe", canvasObj->transform(), {0, 0}, {0, 0});
    safe->anchorMax = {1, 1};
    safe->fitSafeArea = true;
    RectTransform* top = Element("btnSetting", safe->transform(), {1, 1}, {150, 150});
    // With the pivot on the anchored corner, the button's outer edges lie right on the safe area's
    // edges, so the checks below can read off the insets.
    top->pivot = {1, 1};
    RectTransform* bottom = Element("btnPlay", safe->transform(), {0.5f, 0}, {400, 150});
    bottom->pivot = {0.5f, 0};

    const Rect t = top->ScreenRect();
    const Rect b = bottom->ScreenRect();
    EXPECT_NEAR(t.y + t.height, 3120.0f - 140.0f, 0.5f);
    EXPECT_NEAR(t.x + t.width, 1440.0f, 0.5f);
    EXPECT_NEAR(b.y, 100.0f, 0.5f);

    SafeArea::Reset();
    EXPECT_NEAR(top->ScreenRect().y + top->ScreenRect().height, 3120.0f, 0.5f);
}

}  // namespace
}  // namespace engine
