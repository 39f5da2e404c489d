#pragma once
// The end-of-match popup. The opener passes the result in the open callback, before the
// popup shows.
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "game/ui/Popup.h"

namespace game {

class PopupEndGame : public Popup {
  public:
    // ---- scene data (optional)
    engine::Weak<engine::Text> txtTitle;
    engine::Weak<engine::GameObject> objWin;  // shown exactly after a win

    bool isWin = false;

    void SetData(bool win);
};

}  // namespace game
