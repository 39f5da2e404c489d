#pragma once
// The card of one frog or weapon in a popup: its icon, name, description and star marks,
// filled from the catalogue. The try-now and unlock popups show items this way.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "game/match/ItemID.h"

namespace engine {
class GameObject;
}

namespace game {

class ItemCard {
  public:
    engine::Weak<engine::Image> imgIcon;
    engine::Weak<engine::Text> txtName;
    engine::Weak<engine::Text> txtDescription;
    std::vector<engine::Weak<engine::GameObject>> stars;  // the first `star` are shown

    static constexpr int kStarMarks = 5;

    // Finds "imgIcon", "txtName", "txtDescription" and "Star0".."Star4" below `root`;
    // what is already found stays.
    void Find(const engine::GameObject& root);
    // Fills the card; returns the item's star count (0 for an item of no catalogue).
    int Fill(ItemID id);
};

}  // namespace game
