/*
 * Empties the hub's static events in one call; an event added to the class needs its own line here
 * to be cleared too.
 */
#include "game/match/GameEvent.h"

#include "engine/core/ComponentType.h"

namespace game {

void GameEvent::ClearDelegates() {
    OnItemChanged.RemoveAll();
    ChangeUsingFrog.RemoveAll();
    ChangeUiFrog.RemoveAll();
    ChangeUsingWeapon.RemoveAll();
    ChangeUiWeapon.RemoveAll();
    OnJoystickPosChanged.RemoveAll();
    OnGameManagerMessage.RemoveAll();
    OnAllCharactorMessage.RemoveAll();
    OnAllEnemyMessage.RemoveAll();
}

PB_COMPONENT(GameEvent);

}  // namespace game
