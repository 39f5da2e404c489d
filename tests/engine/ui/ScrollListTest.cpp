/*
 * Tests a recycling list inside a scroll view. A drag or fling moves the content's
 * anchoredPosition.y, the list assigns indexes to the rows now in view, and onBindRow fills them
 * in. A listener has to be added before SetCount, or be followed by RefreshRows, to reach the
 * first rows. Motion after release advances only as frames are run.
 */
#include <set>
#include <string>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

// A 600x800 viewport in the middle of the screen (x 240..840, y 560..1360) with a
// top-anchored content and a row template holding a button and a label.
class ScrollListTest : public UiFixture {
  protected:
    void SetUp() override {
        // Must come first: it resets the engine and creates the canvasObj used below.
        UiFixture::SetUp();
        RectTransform* view = Panel("List", canvasObj->transform(), {0.5f, 0.5f}, {600, 800});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = Element("Content", view->transform(), {0, 1}, {0, 0});
        content->anchorMax = {1, 1};
        // A pivot at the top edge makes anchoredPosition.y the scroll distance: 0 at the start,
        // growing as the content moves up.
        content->pivot = {0.5f, 1.0f};
        RectTransform* row = Panel("Row", content->transform(), {0.5f, 0.5f}, {0, 100});
        row->gameObject()->AddComponent<Button>();
        GameObject::CreateChild("Label", row->transform())->AddComponent<Text>();
        list = view->gameObject()->AddComponent<RecyclingList>();
        list->rowTemplate = "Row";
        list->rowHeight = 100;
        list->spacing = 0;
    }
    // Runs one frame per step, so the step count sets the speed: 400 pixels in 4 steps is a flick,
    // 300 in 30 a slow drag. The cast keeps i / steps from being an integer division, which would
    // give 0 until the last step.
    void Drag(Vec2 from, Vec2 to, int steps) {
        UIEventSystem::PointerDown(0, from);
        for (int i = 1; i <= steps; ++i) {
            UIEventSystem::PointerMove(0, from + (to - from) * (static_cast<float>(i) / steps));
            Frames(1);
        }
        UIEventSystem::PointerUp(0, to);
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    RecyclingList* list = nullptr;
};

TEST_F(ScrollListTest, KeepsOnlyTheRowsInViewAndRebindsThemAsTheyScroll) {
    std::set<int> bound;
    list->onBindRow.Add([&](GameObject& row, int i) {
        row.transform().children()[0]->gameObject()->GetComponent<Text>()->text =
            "Entry " + std::to_string(i);
        bound.insert(i);
    });
    list->SetCount(500);
    EXPECT_FLOAT_EQ(content->size().y, 50000.0f);
    // Eight rows fill 800 units; the ninth starts exactly on the lower edge and still counts.
    EXPECT_EQ(list->visibleRowCount(), 9) << "rows 0..8 touch the 800-unit view";
    EXPECT_LE(list->createdRowCount(), 10);
    ASSERT_NE(list->RowFor(0), nullptr);
    EXPECT_EQ(list->RowFor(20), nullptr);

    list->ScrollToIndex(250);
    GameObject* row = list->RowFor(250);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->transform().children()[0]->gameObject()->GetComponent<Text>()->text,
              "Entry 250");
    EXPECT_LE(list->createdRowCount(), 10) << "scrolling reuses the rows it has";
    const Rect r = row->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(r.y + r.height, 1360.0f, 0.5f) << "the entry's row sits at the view's top";
    EXPECT_TRUE(bound.count(250));

    // The furthest offset is 50000 - 800 = 49200, which puts the last row at the bottom of the
    // view.
    list->ScrollToIndex(1000);
    EXPECT_NE(list->RowFor(499), nullptr) << "scrolling past the end stops at the last row";
    list->SetCount(3);
    EXPECT_EQ(list->visibleRowCount(), 3);
    EXPECT_EQ(list->RowFor(3), nullptr);
}

TEST_F(ScrollListTest, DragScrollsInsteadOfClickingAndFlingGlidesThenStops) {
    list->SetCount(50);
    int clicks = 0;
    list->onBindRow.Add([&](GameObject& row, int) {
        auto* b = row.GetComponent<Button>();
        // Rows are reused, so a row bound again would otherwise gather listeners and count one tap
        // several times.
        b->onClick.RemoveAll();
        b->onClick.Add([&] { ++clicks; });
    });
    // SetCount bound the first rows before the listener existed.
    list->RefreshRows();

    // Slow drag up by 300 pixels: content follows, the row's button does not click.
    Drag(Vec2(540, 900), Vec2(540, 1200), 30);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->anchoredPosition.y, 300.0f, 1.0f);
    // The scroll range is 5000 - 800 = 4200 and 1 is the top, so 300 down gives 1 - 300 / 4200 =
    // 0.93.
    EXPECT_GT(scroll->verticalNormalizedPosition(), 0.9f);

    // A quick flick keeps the content moving after release, slowing down.
    const float before = content->anchoredPosition.y;
    Drag(Vec2(540, 700), Vec2(540, 1100), 4);
    const float released = content->anchoredPosition.y;
    EXPECT_GT(scroll->velocity().y, 1000.0f);
    Frames(30);
    EXPECT_GT(content->anchoredPosition.y, released + 100.0f);
    EXPECT_GT(released, before);
    Frames(600);
    EXPECT_EQ(scroll->velocity(), Vec2(0.0f));

    // Dragged past the start it springs back to the top.
    scroll->SetVerticalNormalizedPosition(1.0f);
    Drag(Vec2(540, 1200), Vec2(540, 700), 10);
    EXPECT_LT(content->anchoredPosition.y, 0.0f);
    Frames(120);
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 0.5f);

    // A plain tap on a row still clicks it.
    UIEventSystem::Tap(Vec2(540, 1300));
    // 1300 is 60 below the view's top, inside row 0. A count of 1 also shows that none of the
    // drags clicked.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
