#pragma once
// The labels that float over the arena (name tags, food pointers) follow their objects on
// the frames that are drawn: the screen calls Place after the frame's game logic and
// before it draws the canvases.
namespace game {

class FloatingLabels {
  public:
    static void Place();
};

}  // namespace game
