#pragma once
// Layout groups place the active children of their object one after another: in a
// column (VerticalLayoutGroup), a row (HorizontalLayoutGroup) or a grid of equal cells
// (GridLayoutGroup), inside the padding, with `spacing` between them, the whole run
// aligned by childAlignment. Children keep their own sizes unless the group controls
// them (stretched across the cross axis). With fitContent the group's own rectangle
// grows or shrinks along its run to hold the children (a scroll list's content).
// Groups lay out again every late frame; Rebuild() does it at once, and RebuildAll()
// for every group under an object (inner groups first), after the code has added or
// shown children and wants to read their rectangles in the same frame.
#include "engine/core/Component.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component {
  public:
    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool controlChildWidth = false;   // stretch children to the inner width (columns)
    bool controlChildHeight = false;  // ... to the inner height (rows)
    bool fitContent = false;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("paddingLeft", &LayoutGroup::paddingLeft);
        f.Field("paddingRight", &LayoutGroup::paddingRight);
        f.Field("paddingTop", &LayoutGroup::paddingTop);
        f.Field("paddingBottom", &LayoutGroup::paddingBottom);
        f.Field("spacing", &LayoutGroup::spacing);
        f.Field("childAlignment", &LayoutGroup::childAlignment);
        f.Field("controlChildWidth", &LayoutGroup::controlChildWidth);
        f.Field("controlChildHeight", &LayoutGroup::controlChildHeight);
        f.Field("fitContent", &LayoutGroup::fitContent);
    }

    void Rebuild();
    static void RebuildAll(GameObject& root);
    void LateUpdate() override { Rebuild(); }

  protected:
    // Places one child with its top-left corner at `topLeft` (from the group's top-left
    // corner, y down) and the given size.
    static void Place(RectTransform& child, const Vec2& topLeft, const Vec2& size);
    // The children's sizes and the run's total size; positions of each child's top-left.
    virtual Vec2 Arrange(const std::vector<RectTransform*>& children, const Vec2& inner,
                         std::vector<Vec2>& sizes, std::vector<Vec2>& offsets) const = 0;
    // One child after another along axis 0 (x) or 1 (y, downwards).
    Vec2 ArrangeInLine(int axis, const std::vector<RectTransform*>& children, const Vec2& inner,
                       std::vector<Vec2>& sizes, std::vector<Vec2>& offsets) const;
    // Which axes fitContent resizes.
    virtual bool FitsWidth() const { return false; }
    virtual bool FitsHeight() const { return false; }
};

class VerticalLayoutGroup : public LayoutGroup {
  public:
    template <class F>
    static void DescribeFields(F& f) {
        LayoutGroup::DescribeFields(f);
    }

  protected:
    Vec2 Arrange(const std::vector<RectTransform*>& children, const Vec2& inner,
                 std::vector<Vec2>& sizes, std::vector<Vec2>& offsets) const override {
        return ArrangeInLine(1, children, inner, sizes, offsets);
    }
    bool FitsHeight() const override { return true; }
};

class HorizontalLayoutGroup : public LayoutGroup {
  public:
    template <class F>
    static void DescribeFields(F& f) {
        LayoutGroup::DescribeFields(f);
    }

  protected:
    Vec2 Arrange(const std::vector<RectTransform*>& children, const Vec2& inner,
                 std::vector<Vec2>& sizes, std::vector<Vec2>& offsets) const override {
        return ArrangeInLine(0, children, inner, sizes, offsets);
    }
    bool FitsWidth() const override { return true; }
};

// Cells of cellSize, filled row by row; `columns` per row (0: as many as fit the width).
// `spacing` separates columns, rowSpacing rows.
class GridLayoutGroup : public LayoutGroup {
  public:
    Vec2 cellSize{200.0f, 200.0f};
    float rowSpacing = 0.0f;
    int columns = 0;

    template <class F>
    static void DescribeFields(F& f) {
        LayoutGroup::DescribeFields(f);
        f.Field("cellSize", &GridLayoutGroup::cellSize);
        f.Field("rowSpacing", &GridLayoutGroup::rowSpacing);
        f.Field("columns", &GridLayoutGroup::columns);
    }
    // Columns per row for the group's current width.
    int ColumnCount() const;

  protected:
    Vec2 Arrange(const std::vector<RectTransform*>& children, const Vec2& inner,
                 std::vector<Vec2>& sizes, std::vector<Vec2>& offsets) const override;
    bool FitsHeight() const override { return true; }
};

}  // namespace engine
