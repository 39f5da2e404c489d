#pragma once
// Shows the frog's name tag while the template's states want it (Show/Hide are bound in
// the frog's template).
#include "engine/core/Object.h"
#include "game/characters/BaseCharactorModule.h"

namespace game {

class Item;

class CharactorInfo : public BaseCharactorModule {
  public:
    Item* frogUI() const { return frogUI_.Get(); }

    // ---- state actions
    void Show();
    void Hide();

    void OnDestroy() override;

  private:
    engine::Weak<Item> frogUI_;
};

}  // namespace game
