/*
 * Adapts a weapon to the generic cell: RecordOf copies the catalogue fields into a CellRecord, and
 * SetData hands that to the base class's Fill. The overrides connect selection and preview to the
 * user profile and name the event that reports a change of the weapon in use. No pointer to the
 * weapon is kept.
 */
#include "game/ui/WeaponCellView.h"

#include "engine/core/ComponentType.h"
#include "game/match/GameEvent.h"
#include "game/profile/User.h"
#include "game/profile/WeaponDataManager.h"

namespace game {

PB_COMPONENT(WeaponCellView);

CellRecord WeaponCellView::RecordOf(const WeaponData& weapon) {
    CellRecord r;
    r.id = weapon.id;
    r.name = weapon.weaponName;
    r.description = weapon.description;
    r.star = weapon.star;
    r.unlockType = weapon.unlockType;
    r.requireRank = weapon.requireRank;
    r.requireCompleteMap = weapon.requireCompleteMap;
    r.requireMedal = weapon.requireMedal;
    return r;
}

void WeaponCellView::SetData(const WeaponData& weapon, AdLocation location, bool bonus,
                             std::function<void()> unlocked, bool changeUI, bool showBigUnlock,
                             bool rotate) {
    Fill(RecordOf(weapon), location, bonus, std::move(unlocked), changeUI, showBigUnlock, rotate);
}

const WeaponData* WeaponCellView::weaponData() const {
    // Looked up by the record's id on each call, so the caller gets the catalogue's own entry and
    // not the cell's copy.
    return WeaponDataManager::Instance().Get(record().id);
}

ItemID WeaponCellView::SelectedItem() const {
    return User::Instance().usingWeapon();
}

void WeaponCellView::Select(ItemID id) const {
    User::Instance().SetUsingWeapon(id);
}

void WeaponCellView::Preview(ItemID id) const {
    User::Instance().SetUiWeapon(id);
}

engine::Event<ItemID>& WeaponCellView::SelectionChanged() const {
    // Returns a reference to the shared event, so all weapon cells listen to the same one.
    return GameEvent::ChangeUsingWeapon;
}

}  // namespace game
