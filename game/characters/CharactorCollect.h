#pragma once
// Eating: pulls the targeted item into the frog's mouth (this module's object, which the
// appearance module hangs on the skin's eat point) and, on arrival, raises Collect_Done
// with the item. The module holds Collect and Collect_Done as its own states.
#include "engine/core/Object.h"
#include "game/characters/BaseCharactorModule.h"

namespace game {

class Item;

class CharactorCollect : public BaseCharactorModule {
  public:
    static constexpr float kArrivalDistance = 0.3f;

    engine::Weak<Item> target;  // the item being eaten
    float eatSpeed = 0.0f;      // pull rate for the current item

    template <class F>
    static void DescribeFields(F& f) {
        BaseCharactor::DescribeFields(f);
    }

    void Init() override;

    // ---- state actions
    void Collect_Start();
    void Collect_Update();
    // Leaving Collect without finishing (death, match end, a new target) puts the item
    // back on the map for others.
    void Collect_Stop();
    // Abandons the meal.
    void ForceCollectStop();

  private:
    void FinishMeal(Item& item);
    static void SetItemAgentEnabled(Item& item, bool enabled);
    static void HoldItem(Item& item);
    static void ReleaseItem(Item& item);

  protected:
    std::span<const State> DataStates() const override;
};

}  // namespace game
