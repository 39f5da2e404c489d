#pragma once
// One row of the matching popup: a spinner and "Waiting." with one to three dots while it
// waits, then the participant's flag, name and frog icon. The row's animations keep
// running behind the filled content.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "game/ui/PlayerInfo.h"

namespace game {

class UserMatchingCell : public engine::Component {
  public:
    // ---- scene objects, found by name below the row
    engine::Weak<engine::Text> txtWaiting;
    engine::Weak<engine::Image> imgFlag;
    engine::Weak<engine::Text> txtPlayerName;
    engine::Weak<engine::Image> imgFrog;
    engine::Weak<engine::GameObject> objActive;  // "Active": shown once filled
    engine::Weak<engine::GameObject> objWating;  // "Waiting": shown while the row waits
    engine::Weak<engine::GameObject> objRotate;  // "Spinner"

    static constexpr int kSpinnerSteps = 13;  // 0, -30, ..., -360 degrees
    static constexpr float kWaitingSeconds = 0.5f;
    static constexpr float kRotateSeconds = 0.1f;

    // The spinner's rotations about the screen axis.
    static const std::array<engine::Quat, kSpinnerSteps>& quaternions();
    // "Waiting." with 1 to 3 dots, for step 0, 1, 2, 3 ... of the cycle.
    static std::string WaitingText(int step);

    // Shows the waiting content and starts the two animations.
    void Init();
    // Fills the row and shows it.
    void SetData(const PlayerInfo& info);
    bool IsFilled() const { return filled_; }

  private:
    void Bind();
    engine::Routine IE_Waiting();
    engine::Routine IE_Rotate();

    bool filled_ = false;
};

}  // namespace game
