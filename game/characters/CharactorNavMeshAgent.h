#pragma once
// A bot's legs: its tasks give destinations (EnemySetDestination) and this module walks
// the frog's navigation agent there. Every destination ends up on the walkable area, and
// the agent's speed follows the frog's moveSpeed (sprints, skills).
#include "engine/core/Math.h"
#include "game/characters/BaseCharactorModule.h"

namespace engine {
class Collider;
class NavMeshAgentComponent;
}  // namespace engine

namespace game {

class CharactorNavMeshAgent : public BaseCharactorModule {
  public:
    engine::NavMeshAgentComponent* agent = nullptr;
    engine::Collider* col = nullptr;
    engine::Vec3 targetPos{0.0f};

    template <class F>
    static void DescribeFields(F& f) {
        BaseCharactor::DescribeFields(f);
    }

    void Init() override;
    void OnDestroy() override;

    virtual void SetDestination(const engine::Vec3& position);
    virtual bool IsReachDestination() const;
    void ActiveAgent(bool active);

    // ---- state actions
    void NavMeshAgent_Start();
    // The body turns to where the agent walks.
    void NavMeshAgent_Update();
    void NavMeshAgent_Stop() { ActiveAgent(false); }

  protected:
    std::span<const State> DataStates() const override;
};

}  // namespace game
