/*
 * Sends a module's state changes up to the root, and applies them to its own machine only when the
 * root is the sender or there is none.
 */
#include "game/characters/BaseCharactorModule.h"

#include "game/characters/MainCharactor.h"

namespace game {

void BaseCharactorModule::ChangeState(State newState, State oldState, BaseCharactor* sender,
                                      TransferDataPtr transferData) {
    // Filled in before the hand-over, so the root learns which state this module is leaving.
    if (oldState == State::None) oldState = GetState();
    if (root != nullptr && sender != root) {
        root->ChangeState(newState, oldState, sender, std::move(transferData));
        return;
    }
    ApplyChange(newState, oldState, transferData);
}

void BaseCharactorModule::OnMachineChanged() {
    if (root != nullptr) root->ModulesChanged();
}

engine::GameObject* BaseCharactorModule::FrogObject() const {
    return root != nullptr ? root->gameObject() : gameObject();
}

}  // namespace game
