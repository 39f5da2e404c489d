#pragma once
// One map of the map screen: its name in its colour, its icon, the frog it rewards, and
// either "Owned" with the completed mark or the wins so far of the wins it needs. A map
// completed by the match just played celebrates with fireworks.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/match/ItemID.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class MapPrefab;

class MapCellView : public engine::Component {
  public:
    // ---- template data
    engine::Color ownedColor{0.49f, 1.0f, 0.54f, 1.0f};
    engine::Color lockColor{0.62f, 0.69f, 0.75f, 1.0f};

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("ownedColor", &MapCellView::ownedColor);
        f.Field("lockColor", &MapCellView::lockColor);
    }

    // The objects below the cell, found by these names.
    static const char* const kObjects[];
    static const int kObjectCount;
    engine::Weak<engine::Text> txtName, txtRewardName, txtDescription, txtProgress;
    engine::Weak<engine::GameObject> objCompleted, objPhaoHoa;
    engine::Weak<engine::Image> iconMap, iconReward;
    engine::Weak<engine::Slider> winProgress;

    ItemID rewardID = ItemID::None;
    int mapIndex = -1;  // the map shown (its index)

    static constexpr const char* kStrOwned = "Owned";
    static constexpr const char* kStrLocked = "Locked";
    static constexpr float kSlideSeconds = 0.1f;
    static constexpr float kBurstSeconds = 0.9f;  // one burst of the fireworks

    void SetData(const MapPrefab& mapPrefab, bool isNewComplte);

    void Awake() override;

    // The first CompleteMap frog of the catalogue tied to map `index`; None without one.
    static ItemID RewardOf(int index);

  private:
    void Bind();
    void Celebrate(bool on);
    bool bound_ = false;
    std::vector<engine::TweenHandle> fireworks_;
};

}  // namespace game
