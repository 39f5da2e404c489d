/*
 * Shows a record's point cell as text. Start finds the label and picks the record, and SetData
 * shows the present value and then listens for changes until another record is set or the object
 * is destroyed.
 */
#include "game/match/UI_Point.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/characters/CharactorCells.h"
#include "game/characters/CharactorData_SO.h"
#include "game/match/GameManager.h"

namespace game {

PB_COMPONENT(UI_Point);

void UI_Point::Start() {
    // Found before SetData, because Show silently skips a null label and the first value would be
    // lost.
    text = gameObject()->GetComponentInChildren<engine::Text>(true);
    std::shared_ptr<CharactorData_SO> record = data;
    if (!record)
        if (GameManager* manager = GameManager::Instance()) record = manager->playerData;
    SetData(record);
}

void UI_Point::SetData(std::shared_ptr<CharactorData_SO> record) {
    if (data && data != record) data->point.RemoveListener(this);
    data = std::move(record);
    if (!data) return;
    Show(data->point.Value());
    ListenCell(data->point, this, [this](const int& v) { Show(v); });
}

void UI_Point::Show(int point) {
    if (text != nullptr) text->text = std::to_string(point);
}

void UI_Point::OnDestroy() {
    if (data) data->point.RemoveListener(this);
}

}  // namespace game
