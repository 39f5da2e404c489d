#pragma once
// The player's points on the match screen. The record is the one set on the scene, or the
// match manager's player record when the scene leaves it empty.
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class CharactorData_SO;

class UI_Point : public engine::Component {
  public:
    std::shared_ptr<CharactorData_SO> data;
    engine::Text* text = nullptr;  // found on the first frame

    void Start() override;
    void OnDestroy() override;
    // Follows another record from now on.
    void SetData(std::shared_ptr<CharactorData_SO> record);

  private:
    void Show(int point);
};

}  // namespace game
