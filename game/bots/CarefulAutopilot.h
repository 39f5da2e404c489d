#pragma once
// The player's frog played as an attentive person would play it, through the same two
// sticks a thumb holds: it keeps clear of armed rivals that are bigger than it or face it,
// eats food that no such rival stands near, closes on a near rival that is smaller and
// turned away (or empty-handed) to bring its own blade onto it, and holds the sprint
// while danger is close.
//
// Each frame it scores a ring of headings: how well a heading serves the goal (food or a
// rival to strike), how much danger lies a short run along it, and whether the ground
// there is walkable. It never draws random numbers, so it leaves the match's seeded draws
// as they are.
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class VirtualStick;
}

namespace game {

class MainCharactor;

class CarefulAutopilot : public engine::Component {
  public:
    // A rival counts as facing the frog when the frog lies within this half-angle of its
    // heading (degrees).
    static constexpr float kFacingDegrees = 70.0f;
    // The margin the frog keeps from a rival's blade (world units).
    static constexpr float kMargin = 1.2f;
    static constexpr float kSmallMargin = 1.0f;  // for a rival that is no threat
    static constexpr float kPreyMargin = 0.7f;   // for the rival it closes on

    // One rival as the autopilot sees it.
    struct Rival {
        engine::Vec2 position{0.0f};
        engine::Vec2 forward{0.0f, 1.0f};
        float scale = 1.0f;
        bool armed = true;
        bool mortal = true;     // past its protection
        int killValue = 0;      // points a kill of it earns
        float side = 1.0f;      // how its weapon is held: 1 right, -1 left, 0 in front
        float turnRate = 0.0f;  // how fast it has been turning lately (radians a second)
    };
    // A rival turning at least this fast (radians a second) walks a tight loop: its blade
    // sweeps the whole circle round it, whichever way it faces now.
    static constexpr float kSpinningRate = 2.0f;
    // The frog itself.
    struct Self {
        engine::Vec2 position{0.0f};
        engine::Vec2 forward{0.0f, 1.0f};
        float scale = 1.0f;
        bool armed = true;
        float side = 1.0f;  // where its weapon hangs, as for a rival
    };

    // A food lying on the map.
    struct Food {
        engine::Vec2 position{0.0f};
        int point = 1;
    };
    // Everything the autopilot looks at in one frame.
    struct Situation {
        Self self;
        std::vector<Rival> rivals;
        std::vector<Food> foods;
        float stamina = 100.0f;
    };
    // What it does about it: where to push the stick, whether to hold the sprint, and the
    // rival it closes on (-1: none).
    struct Choice {
        engine::Vec2 heading{0.0f, 1.0f};
        bool sprint = false;
        int target = -1;
    };
    // Whether the ground at a point can be walked on.
    using Walkable = std::function<bool(const engine::Vec2&)>;

    // Whether a rival is one to keep away from: armed, and bigger, facing the frog or
    // spinning.
    static bool IsThreat(const Self& self, const Rival& rival);
    // Danger of standing at `point` (0 = none; grows towards 1 near a rival's blade and
    // past it on the blade; less within the circle a rival's turn sweeps).
    // `ignore` (an index into `rivals`) is left out; of `prey`, the rival being struck,
    // only its blade counts, not the circle its turn sweeps.
    static float DangerAt(const engine::Vec2& point, const Self& self,
                          const std::vector<Rival>& rivals, int ignore = -1, int prey = -1);
    // Whether the frog can strike `rival`: armed with a blade held ahead, and the rival
    // empty-handed or both smaller and not facing it.
    static bool CanStrike(const Self& self, const Rival& rival);
    // The frame's choice, given the last frame's heading and sprint.
    static Choice Decide(const Situation& situation, const engine::Vec2& lastHeading,
                         bool wasSprinting, const Walkable& walkable);

    void Update() override;
    void OnDisable() override;

  private:
    MainCharactor* Frog();
    engine::VirtualStick* Stick(engine::Weak<engine::VirtualStick>& cache, const char* name);
    Situation Look(MainCharactor& frog);
    // How fast a rival has turned, smoothed over the last frames.
    float TurnRate(const MainCharactor& rival, const engine::Vec2& forward);

    struct Turning {
        engine::Vec2 forward{0.0f, 1.0f};
        float rate = 0.0f;
        double seenAt = 0.0;
    };

    engine::Weak<engine::VirtualStick> moveStick_;
    engine::Weak<engine::VirtualStick> jumpStick_;
    engine::Weak<MainCharactor> frog_;
    engine::Vec2 heading_{0.0f, 1.0f};
    bool sprinting_ = false;
    std::unordered_map<engine::ObjectId, Turning> turning_;
};

}  // namespace game
