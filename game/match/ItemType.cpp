/*
 * Sorts item identifiers into foods, frogs and weapons by number range. Each list is built on its
 * first request and kept for the run, and the Is... tests search those same lists.
 */
#include "game/match/ItemType.h"

#include <algorithm>

namespace game {
namespace {

// Inclusive ranges; the end markers (FoodEnd, FrogEnd, WeaponEnd) lie outside them.
std::vector<ItemID> Range(int first, int last) {
    // The ids come out in ascending order because the table is ascending. Gaps in the numbers add
    // nothing, since only values present in the table are taken.
    std::vector<ItemID> ids;
    for (const auto& e : kAllItemIDs)
        if (ToInt(e.id) >= first && ToInt(e.id) <= last) ids.push_back(e.id);
    return ids;
}

bool Contains(const std::vector<ItemID>& ids, ItemID id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

const std::vector<ItemID>& ItemType::foods() {
    // Built once, so callers may keep the returned reference. Bomb_Ngao (112) is in, FoodEnd (119)
    // is out.
    static const std::vector<ItemID> list = Range(100, 118);
    return list;
}

const std::vector<ItemID>& ItemType::frogs() {
    static const std::vector<ItemID> list = Range(300, 314);
    return list;
}

const std::vector<ItemID>& ItemType::weapons() {
    static const std::vector<ItemID> list = Range(500, 519);
    return list;
}

const std::vector<ItemID>& ItemType::famousFrogs() {
    static const std::vector<ItemID> list = {ItemID::Frog_Poppy, ItemID::Frog_Squidy,
                                             ItemID::Frog_Spider_Man, ItemID::Frog_Imposter,
                                             ItemID::Frog_Younghee};
    return list;
}

bool ItemType::IsFood(ItemID id) {
    return Contains(foods(), id);
}
bool ItemType::IsFrog(ItemID id) {
    return Contains(frogs(), id);
}
bool ItemType::IsWeapon(ItemID id) {
    return Contains(weapons(), id);
}

}  // namespace game
