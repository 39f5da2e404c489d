/*
 * Adapts the generic catalogue cell to frogs. SetData turns a frog into a CellRecord for the
 * shared Fill, and the overrides tie selection, preview and change notice to the profile's frog
 * fields and the match hub.
 */
#include "game/ui/FrogCellView.h"

#include "engine/core/ComponentType.h"
#include "game/match/GameEvent.h"
#include "game/profile/FrogDataManager.h"
#include "game/profile/User.h"

namespace game {

PB_COMPONENT(FrogCellView);

CellRecord FrogCellView::RecordOf(const CharactorData_SO& frog) {
    CellRecord r;
    r.id = frog.frogID;
    r.name = frog.frogName;
    r.description = frog.frogDescription;
    r.star = frog.star;
    r.unlockType = frog.unlockType;
    r.requireRank = frog.requireRank;
    r.requireCompleteMap = frog.requireCompleteMap;
    r.requireMedal = frog.requireMedal;
    return r;
}

void FrogCellView::SetData(const CharactorData_SO& frog, AdLocation location, bool bonus,
                           std::function<void()> unlocked, bool changeUI, bool showBigUnlock,
                           bool rotate) {
    Fill(RecordOf(frog), location, bonus, std::move(unlocked), changeUI, showBigUnlock, rotate);
}

// Looked up by id on each call, so the cell holds no pointer into the catalogue.
const CharactorData_SO* FrogCellView::frogData() const {
    return FrogDataManager::Instance().Get(record().id);
}

ItemID FrogCellView::SelectedItem() const {
    return User::Instance().usingFrog();
}

void FrogCellView::Select(ItemID id) const {
    User::Instance().SetUsingFrog(id);
}

void FrogCellView::Preview(ItemID id) const {
    User::Instance().SetUiFrog(id);
}

// Returns the shared hub event itself, so clearing the hub's listeners also drops those added
// through this reference.
engine::Event<ItemID>& FrogCellView::SelectionChanged() const {
    return GameEvent::ChangeUsingFrog;
}

}  // namespace game
