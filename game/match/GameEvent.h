#pragma once
// The match hub: static events through which the profile, popups, frogs, the map and the
// match manager notify each other. They outlive scenes; a scene that cleans up calls
// ClearDelegates, and every subscriber removes its handler before adding it.
#include "engine/core/Event.h"
#include "game/foundation/Events.h"
#include "game/foundation/Singleton.h"
#include "game/match/GameState.h"
#include "game/match/ItemID.h"

namespace game {

class GameEvent : public Singleton<GameEvent> {
  public:
    // A stored item value changed: the item and its new value.
    static inline Event<ItemID, int> OnItemChanged;
    static inline Event<ItemID> ChangeUsingFrog;
    static inline Event<ItemID> ChangeUiFrog;
    static inline Event<ItemID> ChangeUsingWeapon;
    static inline Event<ItemID> ChangeUiWeapon;
    static inline Event<bool> OnJoystickPosChanged;
    // To the match manager.
    static inline Event<CharactorMessageID> OnGameManagerMessage;
    // From the match manager (and dying bots) to every frog and the map.
    static inline Event<CharactorMessageID> OnAllCharactorMessage;
    static inline Event<CharactorMessageID> OnAllEnemyMessage;

    // Removes every listener of every event above.
    static void ClearDelegates();
};

}  // namespace game
