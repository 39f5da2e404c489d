#pragma once
// A cell of the frog catalogue (see ItemCellView): choosing an owned frog selects it
// (the profile's usingFrog), choosing a locked one previews it (uiFrog).
#include <functional>

#include "game/ui/ItemCellView.h"

namespace game {

class FrogCellView : public ItemCellView {
  public:
    static constexpr const char* kTemplate = "FrogCellView";

    template <class F>
    static void DescribeFields(F& f) {
        ItemCellView::DescribeFields(f);
    }

    void SetData(const CharactorData_SO& frogData, AdLocation adLocation, bool bonusMedal,
                 std::function<void()> onUnlock, bool isChangeUI, bool isShowBigUnlock,
                 bool showRotate);
    // The catalogue record the cell shows, or nothing.
    const CharactorData_SO* frogData() const;

    static CellRecord RecordOf(const CharactorData_SO& frog);

  protected:
    ItemID SelectedItem() const override;
    void Select(ItemID id) const override;
    void Preview(ItemID id) const override;
    engine::Event<ItemID>& SelectionChanged() const override;
};

}  // namespace game
