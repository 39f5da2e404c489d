#include "game/ui/PopupEndGame.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

namespace game {

PB_COMPONENT(PopupEndGame);

void PopupEndGame::SetData(bool win) {
    isWin = win;
    if (engine::GameObject* shown = objWin.Get()) shown->SetActive(win);
    if (engine::Text* title = txtTitle.Get()) title->text = win ? "VICTORY" : "LOSE";
}

}  // namespace game
