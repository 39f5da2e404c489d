#pragma once
// A short message with a title, opened when something the player asked for cannot happen
// now (no rewarded advertisement ready). The opener fills it in the open callback.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "game/ui/Popup.h"

namespace game {

class PopupNotice : public Popup {
  public:
    engine::Weak<engine::Text> txtTitle;   // the object "txtTitle" below the popup
    engine::Weak<engine::Text> txtNotice;  // the object "txtNotice"

    void Awake() override;
    void SetData(const std::string& title, const std::string& notice);

  private:
    void Bind();
};

}  // namespace game
