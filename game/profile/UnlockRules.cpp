/*
 * Answers unlock questions from the catalogues' terms and a callback that gives the player's value
 * of an item; nothing is stored between calls. Medal items take two steps: BuildMedalPath() fixes
 * the order in which they are paid for, and WalkMedalPath() spends a medal count along it, which
 * CanUnlockItem() then joins with the advertisement items. The rank and map grants filter the
 * frogs, then the weapons, by unlock type, condition and a value of 0 or less.
 */
#include "game/profile/UnlockRules.h"

#include <algorithm>

#include "game/match/ItemType.h"

namespace game {
namespace {

void AddUnique(std::vector<ItemID>& list, ItemID id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

// Returns pointers into the list passed in, which must outlive the result.
std::vector<const UnlockEntry*> MedalItems(const std::vector<UnlockEntry>& list, ItemID excluded) {
    std::vector<const UnlockEntry*> out;
    for (const UnlockEntry& e : list)
        if (e.unlockType == UnlockType::Medal && e.id != excluded) out.push_back(&e);
    return out;
}

}  // namespace

MedalPath UnlockRules::BuildMedalPath(const std::vector<UnlockEntry>& frogs,
                                      const std::vector<UnlockEntry>& weapons) {
    const auto f = MedalItems(frogs, ItemType::defaultFrog);
    const auto w = MedalItems(weapons, ItemType::defaultWeapon);
    MedalPath path;
    auto add = [&path](const UnlockEntry* e) {
        const bool known =
            std::any_of(path.begin(), path.end(), [e](const auto& p) { return p.first == e->id; });
        if (!known) path.emplace_back(e->id, e->requireMedal);
    };
    // Frogs A, B, C and weapon X give A, X, B, C: each side is added only while it still has an
    // item at i.
    for (std::size_t i = 0; i < std::max(f.size(), w.size()); ++i) {
        if (i < f.size()) add(f[i]);
        if (i < w.size()) add(w[i]);
    }
    return path;
}

// With 50 medals and unowned items costing 20, 40 and 10, the first is affordable and leaves 30,
// the second becomes the goal with 30 of 40, and the third is not looked at although it costs
// less. When everything is owned or covered, progressItem stays None.
MedalWalk UnlockRules::WalkMedalPath(const MedalPath& path, int medals,
                                     const ItemValueOf& valueOf) {
    MedalWalk walk;
    int m = medals;
    for (const auto& [id, required] : path) {
        if (valueOf(id) > 0) continue;
        if (m < required) {
            walk.progressItem = id;
            walk.medalsTowards = m;
            walk.required = required;
            break;
        }
        // Deducted from the local count only; the player's medals are untouched.
        m -= required;
        walk.affordable.push_back(id);
    }
    return walk;
}

std::vector<ItemID> UnlockRules::CanUnlockItem(const MedalWalk& walk,
                                               const std::vector<UnlockEntry>& frogs,
                                               const std::vector<UnlockEntry>& weapons,
                                               const ItemValueOf& valueOf) {
    std::vector<ItemID> result;
    for (ItemID id : walk.affordable) AddUnique(result, id);
    for (const auto* list : {&frogs, &weapons})
        for (const UnlockEntry& e : *list)
            if (e.unlockType == UnlockType::Ads && valueOf(e.id) <= 0) AddUnique(result, e.id);
    return result;
}

std::vector<ItemID> UnlockRules::CanUnlockByRank(const std::vector<UnlockEntry>& frogs,
                                                 const std::vector<UnlockEntry>& weapons, int rank,
                                                 const ItemValueOf& valueOf) {
    std::vector<ItemID> result;
    for (const auto* list : {&frogs, &weapons})
        for (const UnlockEntry& e : *list)
            if (e.unlockType == UnlockType::Rank && e.requireRank <= rank && valueOf(e.id) <= 0)
                AddUnique(result, e.id);
    return result;
}

std::vector<ItemID> UnlockRules::PrevLocked(const std::vector<UnlockEntry>& list, ItemID check,
                                            const ItemValueOf& valueOf) {
    std::vector<ItemID> result;
    for (const UnlockEntry& e : list) {
        if (e.id == check) break;
        if (valueOf(e.id) == 0) result.push_back(e.id);
    }
    return result;
}

bool UnlockRules::IsMapCompleted(int map, int winsOnMap,
                                 const std::vector<int>& completeWinCounts) {
    // A negative map must go before the cast, which would turn it into a huge index and so into
    // the last map; with an empty list, size() - 1 would wrap.
    if (completeWinCounts.empty() || map < 0) return false;
    // Counts {3, 5}: map 0 needs 3 wins, maps 1 and 4 both need 5.
    const std::size_t index = std::min(static_cast<std::size_t>(map), completeWinCounts.size() - 1);
    return winsOnMap >= completeWinCounts[index];
}

std::vector<ItemID> UnlockRules::CanUnlockByCompleteMap(const std::vector<UnlockEntry>& frogs,
                                                        const std::vector<UnlockEntry>& weapons,
                                                        const std::function<bool(int)>& isCompleted,
                                                        const ItemValueOf& valueOf) {
    std::vector<ItemID> result;
    for (const auto* list : {&frogs, &weapons})
        for (const UnlockEntry& e : *list)
            if (e.unlockType == UnlockType::CompleteMap && valueOf(e.id) <= 0 &&
                isCompleted(e.requireCompleteMap))
                AddUnique(result, e.id);
    return result;
}

}  // namespace game
