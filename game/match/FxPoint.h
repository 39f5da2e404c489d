#pragma once
// A floating text of the overlay (points rising over a frog, the boss warning, the call to
// fight), with an optional item icon. Pooled; its text label and icon are the first Text
// and Image below it.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/foundation/ILiveContentPoolable.h"
#include "game/match/ItemID.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class FxPoint : public ILiveContentPoolable {
  public:
    std::vector<engine::Color> colors;  // text colour by tens of the amount

    template <class F>
    static void DescribeFields(F& f) {
        ILiveContentPoolable::DescribeFields(f);
        f.Field("colors", &FxPoint::colors);
    }

    engine::Text* txtPoint() const;
    engine::Image* icon() const;

    // lable followed by the amount; colour element amount / 10 (the last for more).
    void SetData(int point, const std::string& lable, ItemID itemID);
    void SetData(const std::string& text, const engine::Color& color, ItemID itemID);

    void OnDespawn() override;

  private:
    void SetIcon(ItemID itemID);
};

}  // namespace game
