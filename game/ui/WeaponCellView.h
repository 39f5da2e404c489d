#pragma once
// A cell of the weapon catalogue (see ItemCellView): choosing an owned weapon selects it
// (usingWeapon), choosing a locked one previews it (uiWeapon).
#include <functional>

#include "game/profile/WeaponData.h"
#include "game/ui/ItemCellView.h"

namespace game {

class WeaponCellView : public ItemCellView {
  public:
    static constexpr const char* kTemplate = "WeaponCellView";

    template <class F>
    static void DescribeFields(F& f) {
        ItemCellView::DescribeFields(f);
    }

    void SetData(const WeaponData& weaponData, AdLocation adLocation, bool bonusMedal,
                 std::function<void()> onUnlock, bool isChangeUI, bool isShowBigUnlock,
                 bool showRotate);
    // The catalogue record the cell shows, or nothing.
    const WeaponData* weaponData() const;

    static CellRecord RecordOf(const WeaponData& weapon);

  protected:
    ItemID SelectedItem() const override;
    void Select(ItemID id) const override;
    void Preview(ItemID id) const override;
    engine::Event<ItemID>& SelectionChanged() const override;
};

}  // namespace game
