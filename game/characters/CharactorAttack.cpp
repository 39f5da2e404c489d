/*
 * Registers the component and its three state actions, whose bodies are empty, so attacking does
 * nothing here.
 */
#include "game/characters/CharactorAttack.h"

#include "engine/core/ComponentType.h"
#include "game/characters/StateAction.h"

namespace game {

PB_COMPONENT(CharactorAttack);
PB_STATE_ACTION(CharactorAttack, Attack_Start);
PB_STATE_ACTION(CharactorAttack, Attack_Update);
PB_STATE_ACTION(CharactorAttack, Attack_Stop);

}  // namespace game
