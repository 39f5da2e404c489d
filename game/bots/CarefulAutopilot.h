#pragma once
// The player's frog played as an attentive person would play it, through the same two
// sticks a thumb holds: it keeps clear of armed rivals that are bigger than it or face it,
// eats food that no such rival stands near, strikes at smaller or turned-away rivals when
// its own weapon reaches them, and holds the sprint while danger is close.
//
// Each frame it scores a ring of headings: how well a heading serves the goal (food or a
// rival to strike), how much danger lies a short run along it, and whether the ground
// there is walkable. It never draws random numbers, so it leaves the match's seeded draws
// as they are.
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
    // How far a rival's weapon reaches from its body, per unit of the rival's size, and
    // the margin the frog keeps beyond that (world units).
    static constexpr float kReachPerScale = 1.6f;
    static constexpr float kMargin = 0.9f;
    static constexpr float kSmallMargin = 0.5f;  // for a rival that is no threat

    // One rival as the autopilot sees it.
    struct Rival {
        engine::Vec2 position{0.0f};
        engine::Vec2 forward{0.0f, 1.0f};
        float scale = 1.0f;
        bool armed = true;
        bool mortal = true;  // past its protection
        int killValue = 0;   // points a kill of it earns
        float side = 1.0f;   // where its weapon hangs: 1 right, -1 left, 0 in front
    };
    // The frog itself.
    struct Self {
        engine::Vec2 position{0.0f};
        engine::Vec2 forward{0.0f, 1.0f};
        float scale = 1.0f;
        bool armed = true;
        float side = 1.0f;  // where its weapon hangs, as for a rival
    };

    // Whether a rival is one to keep away from: armed, and bigger or facing the frog.
    static bool IsThreat(const Self& self, const Rival& rival);
    // Danger of standing at `point` (0 = none; grows towards 1 and past it inside reach).
    // `ignore` (an index into `rivals`) is left out: the rival being struck.
    static float DangerAt(const engine::Vec2& point, const Self& self,
                          const std::vector<Rival>& rivals, int ignore = -1);
    // Whether the frog can strike `rival`: armed, bigger, the rival not facing it.
    static bool CanStrike(const Self& self, const Rival& rival);

    void Update() override;
    void OnDisable() override;

  private:
    MainCharactor* Frog();
    engine::VirtualStick* Stick(engine::Weak<engine::VirtualStick>& cache, const char* name);
    // Where the frog wants to go this frame; `target` is the rival it strikes at (-1: none).
    bool ChooseGoal(const Self& self, const std::vector<Rival>& rivals, engine::Vec2& goal,
                    int& target) const;
    engine::Vec2 ChooseHeading(const Self& self, const std::vector<Rival>& rivals,
                               const engine::Vec2* goal, int target) const;

    engine::Weak<engine::VirtualStick> moveStick_;
    engine::Weak<engine::VirtualStick> jumpStick_;
    engine::Weak<MainCharactor> frog_;
    engine::Vec2 heading_{0.0f, 1.0f};
    bool sprinting_ = false;
};

}  // namespace game
