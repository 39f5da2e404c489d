#pragma once
// The sweep: walks a small loop on the weapon's side, one to three times, so the swinging
// weapon passes over everything around the bot.
#include <vector>

#include "engine/core/Math.h"
#include "game/bots/TaskCoroutine.h"

namespace game {

class E_MoveSpinAround_TaskCoroutine : public TaskCoroutine {
  public:
    using Path = std::vector<engine::Vec3>;

    Path path;  // world points of the loop chosen by the last Run
    bool isPathOK = false;
    int loopCount = 1;

    // Offsets from the frog along the map's own axes (not turned with its heading); the
    // last point is the start again.
    static inline const Path leftForwardPath{{-1, 0, 1}, {0, 0, 2}, {1, 0, 1}, {0, 0, 0}};
    static inline const Path rightForwardPath{{1, 0, 1}, {0, 0, 2}, {-1, 0, 1}, {0, 0, 0}};
    static inline const Path leftBackPath{{1, 0, -1}, {0, 0, -2}, {-1, 0, -1}, {0, 0, 0}};
    static inline const Path rightBackPath{{-1, 0, -1}, {0, 0, -2}, {1, 0, -1}, {0, 0, 0}};
    static inline const std::vector<const Path*> allLeftPaths{&leftForwardPath, &leftBackPath};
    static inline const std::vector<const Path*> allRightPaths{&rightForwardPath, &rightBackPath};
    static inline const std::vector<const Path*> allPaths{&leftForwardPath, &rightForwardPath,
                                                          &leftBackPath, &rightBackPath};

    void Run() override;
    engine::Routine IE_Task() override;
};

}  // namespace game
