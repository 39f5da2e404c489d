/*
 * Matches a kept set of cells to the current list of maps. On each show MakeCells adds the cells
 * that are lacking, then OnShow fills cell i from map i and hides any surplus, so the order of
 * mapCells is the map order. Cells are reused between shows and are not removed when the list
 * shrinks.
 */
#include "game/ui/PopupSelectMap.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Content.h"
#include "game/match/MapManager.h"
#include "game/match/MapPrefab.h"
#include "game/profile/User.h"
#include "game/ui/MapCellView.h"

namespace game {

PB_COMPONENT(PopupSelectMap);

const char* const PopupSelectMap::kObjects[] = {"cellParent"};
const int PopupSelectMap::kObjectCount = sizeof(kObjects) / sizeof(kObjects[0]);

void PopupSelectMap::MakeCells(std::size_t count) {
    if (!cellParent) cellParent = Find<engine::RectTransform>("cellParent");
    engine::RectTransform* parent = cellParent.Get();
    // Dead handles go first, so the size compared with count covers live cells only. With 3 live
    // cells and 5 maps the loop below adds two, their names ending in 3 and 4.
    std::erase_if(mapCells, [](const engine::Weak<MapCellView>& c) { return !c; });
    if (parent == nullptr || mapCells.size() >= count) return;
    // The cells are part of the screen, made once and kept with it.
    engine::GameObject* templ = Content::GetPrefab(mapCellTemplate);
    // A template without the component would put null handles in mapCells; the next show would
    // erase them and make another set of copies.
    if (templ == nullptr || templ->GetComponent<MapCellView>() == nullptr) {
        engine::Log::Error("PopupSelectMap: no map cell template \"" + mapCellTemplate + "\"");
        return;
    }
    while (mapCells.size() < count) {
        engine::GameObject* copy = engine::GameObject::Instantiate(*templ, &parent->transform());
        copy->setName(templ->name() + std::to_string(mapCells.size()));
        copy->SetActive(true);
        mapCells.emplace_back(copy->GetComponent<MapCellView>());
    }
}

void PopupSelectMap::OnShow() {
    Popup::OnShow();
    const std::vector<MapPrefab*> maps = MapManager::mapPrefabs();
    MakeCells(maps.size());
    const int current = User::Instance().Map();
    for (std::size_t i = 0; i < mapCells.size(); ++i) {
        MapCellView* cell = mapCells[i].Get();
        if (cell == nullptr) continue;
        const bool shown = i < maps.size();
        cell->gameObject()->SetActive(shown);
        // The saved map number is compared with the cell's index, so at most one cell gets the
        // new-complete flag.
        if (shown) cell->SetData(*maps[i], isNewComplete && static_cast<int>(i) == current);
    }
    if (engine::RectTransform* parent = cellParent.Get())
        engine::LayoutGroup::RebuildAll(*parent->gameObject());
}

}  // namespace game
