#pragma once
// Makes an object with a navigation agent (NavMeshAgent) roam the map: it walks to a
// random walkable point, and picks the next one once it has arrived. Insects use it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class NavMeshAgentComponent;
}

namespace game {

class AutoMove : public engine::Component {
  public:
    float speedMin = 1.0f;  // units per second
    float speedMax = 3.0f;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("speedMin", &AutoMove::speedMin, {0, 100});
        f.Field("speedMax", &AutoMove::speedMax, {0, 100});
    }

    void OnEnable() override;
    void OnDisable() override;

    // Heads for target, put on the map: a target farther than 0.2 from the mesh becomes
    // the closest edge point (or a random map point without one); an agent off the mesh
    // is first moved onto its closest edge.
    void SetDestination(const engine::Vec3& target);
    // Arrived, or standing off the mesh (then there is nowhere to walk).
    bool IsReachDestination() const;

    const engine::Vec3& lastTarget() const { return lastTarget_; }

    static constexpr float kCheckInterval = 1.0f;  // seconds between arrival checks

  private:
    engine::Routine IE_Roam();
    engine::NavMeshAgentComponent* Agent() const;

    engine::Vec3 lastTarget_{0.0f};
};

}  // namespace game
