#pragma once
// A long vertical list that keeps only the rows in view: put it next to a ScrollRect.
// Rows are copies of a row template, either a child of the content named `rowTemplate`
// (kept hidden) or, when there is none, the content template of that name. Rows that
// scroll out of view go back to a pool and come back for the rows scrolling in, bound
// again through onBindRow(row, index): a list of 500 entries keeps about a screen's
// worth of rows.
//   list->onBindRow.Add(this, [this](GameObject& row, int i) { FillCell(row, items[i]); });
//   list->SetCount(items.size());
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class ScrollRect;

class RecyclingList : public Component {
  public:
    std::string rowTemplate;
    float rowHeight = 160.0f;  // canvas units
    float spacing = 12.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;
    Event<GameObject&, int> onBindRow;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("rowTemplate", &RecyclingList::rowTemplate);
        f.Field("rowHeight", &RecyclingList::rowHeight);
        f.Field("spacing", &RecyclingList::spacing);
        f.Field("paddingTop", &RecyclingList::paddingTop);
        f.Field("paddingBottom", &RecyclingList::paddingBottom);
    }

    // Sets how many entries the list has, sizes the content and binds the rows in view
    // again (also when the count is unchanged: the entries may have changed).
    void SetCount(int count);
    int count() const { return count_; }
    // Binds every row in view again.
    void RefreshRows();
    // Lays the rows out for the current scroll position now (done every late frame).
    void Layout();
    // Scrolls so that the entry's row is at the top (as far as the list allows).
    void ScrollToIndex(int index);

    // The row showing this entry now, or nullptr when it is out of view.
    GameObject* RowFor(int index) const;
    // Rows in view, and rows made in all (in view plus pooled).
    int visibleRowCount() const;
    int createdRowCount() const { return static_cast<int>(rows_.size()); }

    void LateUpdate() override;

  private:
    struct Row {
        Weak<GameObject> object;
        int index = -1;  // -1: pooled
    };
    GameObject* RowTemplate();
    float Pitch() const { return rowHeight + spacing; }

    Weak<GameObject> template_;
    std::vector<Row> rows_;
    int count_ = 0;
    bool rebindAll_ = false;
};

}  // namespace engine
