/*
 * Shows a record's killedFrog cell as text. Start picks the record, the one already set or else
 * the match manager's, and SetData moves the listener over to it; later changes of the cell
 * rewrite the label. The listener is keyed by this object, which is how SetData and OnDestroy take
 * it off again.
 */
#include "game/match/UI_KilledFrog.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/characters/CharactorCells.h"
#include "game/characters/CharactorData_SO.h"
#include "game/match/GameManager.h"

namespace game {

PB_COMPONENT(UI_KilledFrog);

engine::Text* UI_KilledFrog::txtCount() const {
    if (!txtCountPath.empty())
        if (engine::Transform* t = transform().Find(txtCountPath))
            return t->gameObject()->GetComponent<engine::Text>();
    return gameObject()->GetComponentInChildren<engine::Text>(true);
}

void UI_KilledFrog::Start() {
    std::shared_ptr<CharactorData_SO> record = data;
    if (!record)
        if (GameManager* manager = GameManager::Instance()) record = manager->playerData;
    SetData(record);
    // Written after SetData, so the label starts at 0 whatever count the record holds.
    if (engine::Text* label = txtCount()) label->text = "0";
}

void UI_KilledFrog::SetData(std::shared_ptr<CharactorData_SO> record) {
    if (data && data != record) data->killedFrog.RemoveListener(this);
    data = std::move(record);
    if (!data) return;
    ListenCell(data->killedFrog, this, [this](const int& v) {
        if (engine::Text* label = txtCount()) label->text = std::to_string(v);
    });
}

void UI_KilledFrog::OnDestroy() {
    if (data) data->killedFrog.RemoveListener(this);
    Singleton<UI_KilledFrog>::OnDestroy();
}

}  // namespace game
