#pragma once
// Base of a frog's modules. A module raises changes on itself; they go to the root, which
// hands them to every module in list order (this one included).
#include "game/characters/BaseCharactor.h"

namespace game {

class MainCharactor;

class BaseCharactorModule : public BaseCharactor {
  public:
    MainCharactor* root = nullptr;  // set by the root when it initialises its modules

    void ChangeState(State newState, State oldState = State::None, BaseCharactor* sender = nullptr,
                     TransferDataPtr transferData = nullptr) override;

  protected:
    engine::GameObject* FrogObject() const override;
    void OnMachineChanged() override;
};

}  // namespace game
