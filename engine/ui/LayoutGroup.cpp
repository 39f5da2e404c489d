/*
 * Computes where a group's children go and writes the result into their RectTransforms. Rebuild
 * collects the active children, asks Arrange for sizes, offsets and the total run, optionally
 * resizes the group, then shifts the run by its alignment and places each child. Line groups share
 * ArrangeInLine, while the grid has its own Arrange. Offsets run downwards from the top-left
 * corner until Place converts them to the upward y of RectTransform.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PB_COMPONENT(VerticalLayoutGroup);
PB_COMPONENT(HorizontalLayoutGroup);
PB_COMPONENT(GridLayoutGroup);

namespace {

// 0 left/top, 0.5 centre, 1 right/bottom.
Vec2 AlignmentOf(TextAnchor a) {
    // Relies on TextAnchor listing three columns per row, top row first. MiddleRight is 5: 5 % 3 =
    // 2 gives x = 1, and 5 / 3 = 1 gives y = 0.5.
    const int i = static_cast<int>(a);
    return Vec2(static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f);
}

}  // namespace

void LayoutGroup::Place(RectTransform& child, const Vec2& topLeft, const Vec2& size) {
    // With both anchors on the same point the parent adds nothing to the size, so sizeDelta is the
    // full size.
    child.anchorMin = child.anchorMax = Vec2(0.0f, 1.0f);
    child.sizeDelta = size;
    // Moves from the corner to the pivot. Corner (10, 20), size (100, 50) and a centred pivot give
    // (60, -45).
    child.anchoredPosition =
        Vec2(topLeft.x + size.x * child.pivot.x, -topLeft.y - size.y * (1.0f - child.pivot.y));
}

void LayoutGroup::Rebuild() {
    auto* self = GetComponent<RectTransform>();
    if (self == nullptr) return;
    std::vector<RectTransform*> children;
    for (Transform* t : transform().children())
        if (t->gameObject()->activeSelf())
            if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) children.push_back(rt);
    std::vector<Vec2> sizes, offsets;
    Vec2 inner = self->size() - Vec2(paddingLeft + paddingRight, paddingTop + paddingBottom);
    const Vec2 run = Arrange(children, inner, sizes, offsets);
    if (fitContent) {
        // Resize around the fixed edge the pivot names (a top-pivoted list grows down).
        const Vec2 want = run + Vec2(paddingLeft + paddingRight, paddingTop + paddingBottom);
        const Vec2 have = self->size();
        // Adds the difference instead of assigning, because sizeDelta is not the size when the
        // anchors are apart.
        if (FitsWidth()) self->sizeDelta.x += want.x - have.x;
        if (FitsHeight()) self->sizeDelta.y += want.y - have.y;
        inner = self->size() - Vec2(paddingLeft + paddingRight, paddingTop + paddingBottom);
    }
    const Vec2 align = AlignmentOf(childAlignment);
    // A run larger than the inner area gets no shift and overflows from the padded top-left
    // corner. With 500 available, a run of 300 centred moves by 100.
    const Vec2 slack = glm::max(inner - run, Vec2(0.0f)) * align;
    for (size_t i = 0; i < children.size(); ++i)
        Place(*children[i], Vec2(paddingLeft, paddingTop) + slack + offsets[i], sizes[i]);
}

void LayoutGroup::RebuildAll(GameObject& root) {
    // Children first, so a group sizing itself to its children sees their final sizes.
    for (Transform* t : root.transform().children()) RebuildAll(*t->gameObject());
    // Neither active nor enabled state is checked on this path.
    for (auto* g : root.GetComponents<LayoutGroup>()) g->Rebuild();
}

Vec2 LayoutGroup::ArrangeInLine(int axis, const std::vector<RectTransform*>& children,
                                const Vec2& inner, std::vector<Vec2>& sizes,
                                std::vector<Vec2>& offsets) const {
    const int cross = 1 - axis;
    const bool stretch = cross == 0 ? controlChildWidth : controlChildHeight;
    const float align = AlignmentOf(childAlignment)[cross];
    float along = 0.0f;
    for (RectTransform* c : children) {
        Vec2 s = c->size();
        if (stretch) s[cross] = inner[cross];
        Vec2 offset(0.0f);
        offset[axis] = along;
        // A child wider than the area gets a negative offset when centred, so it overhangs both
        // sides equally.
        offset[cross] = (inner[cross] - s[cross]) * align;
        sizes.push_back(s);
        offsets.push_back(offset);
        along += s[axis] + spacing;
    }
    // The loop adds a gap after the last child too. Three children of 50 with spacing 10 reach
    // 180, and the run is 170.
    if (!children.empty()) along -= spacing;
    // The cross axis is placed per child above; only the run's length aligns as a whole.
    Vec2 run = inner;
    run[axis] = along;
    return run;
}

int GridLayoutGroup::ColumnCount() const {
    if (columns > 0) return columns;
    const auto* self = GetComponent<RectTransform>();
    const float inner = self ? self->size().x - paddingLeft - paddingRight : 0.0f;
    // Adding one spacing to the width makes up for the last column having no gap after it: 640
    // wide, cells of 200 and spacing 20 give 660 / 220 = 3. The minimum of 1 keeps Arrange from
    // dividing by zero in a narrow group.
    return std::max(1, static_cast<int>(std::floor((inner + spacing) / (cellSize.x + spacing))));
}

Vec2 GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children, const Vec2&,
                              std::vector<Vec2>& sizes, std::vector<Vec2>& offsets) const {
    const int cols = ColumnCount();
    const int count = static_cast<int>(children.size());
    // Rounds up, so 7 children in 3 columns take 3 rows and no children take none.
    const int rows = (count + cols - 1) / cols;
    for (int i = 0; i < count; ++i) {
        sizes.push_back(cellSize);
        offsets.push_back(Vec2(static_cast<float>(i % cols) * (cellSize.x + spacing),
                               static_cast<float>(i / cols) * (cellSize.y + rowSpacing)));
    }
    // A partly filled single row is aligned by the columns it uses, not by all that would fit.
    const int usedCols = std::min(cols, count);
    // Without children the trailing gap would make the run negative, hence the floor of zero.
    return Vec2(std::max(0.0f, static_cast<float>(usedCols) * (cellSize.x + spacing) - spacing),
                std::max(0.0f, static_cast<float>(rows) * (cellSize.y + rowSpacing) - rowSpacing));
}

}  // namespace engine
