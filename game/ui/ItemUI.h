#pragma once
// The pointer to a special food: while the food is off screen it sits on the screen's
// border in the food's direction, showing the food's icon in a pulsing outline, its tip
// turned to the food; while the food is on screen nothing shows. Placed for every drawn
// frame, as the name tags are (FloatingLabels::Place).
//
// Scene objects are found by path below the pointer ("objPath": "Pointer").
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/foundation/Item.h"
#include "game/match/IItemMarker.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class GameScene;

class ItemUI : public Item, public IItemMarker {
  public:
    // ---- template data
    std::string objPath = "Pointer";
    std::string outlinePath = "Pointer/Outline";
    std::string iconPath = "Pointer/Icon";
    std::string nubPath = "Pointer/Nub";
    engine::Vec3 offset{0.0f, 0.7f, 0.0f};

    template <class F>
    static void DescribeFields(F& f) {
        Item::DescribeFields(f);
        f.Field("objPath", &ItemUI::objPath);
        f.Field("outlinePath", &ItemUI::outlinePath);
        f.Field("iconPath", &ItemUI::iconPath);
        f.Field("nubPath", &ItemUI::nubPath);
        f.Field("offset", &ItemUI::offset);
    }

    engine::GameObject* obj() const;
    engine::GameObject* outline() const;
    engine::Image* icon() const;
    engine::RectTransform* rect() const;
    const engine::GameObject* target() const { return target_.Get(); }

    void SetData(ItemID id, engine::Transform& target) override;
    // Follows the target: on the border towards it while it is off screen.
    void Place();
    static void PlaceAll();
    void OnDespawn() override;
    void OnDestroy() override;

  private:
    engine::GameObject* Child(const std::string& path) const;

    engine::Weak<engine::GameObject> target_;
    engine::Weak<GameScene> gameScene_;
    engine::TweenHandle pulse_;

    static inline std::vector<ItemUI*> shown_;  // bound pointers, in the order they were bound
};

}  // namespace game
