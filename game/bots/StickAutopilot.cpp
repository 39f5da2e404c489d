#include "game/bots/StickAutopilot.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/VirtualStick.h"

namespace game {

PB_COMPONENT(StickAutopilot);

void StickAutopilot::SetDestination(const engine::Vec3& destination) {
    destination_ = destination;
    hasDestination_ = true;
    bestDistance_ = GroundDistance();
    sinceProgress_ = 0.0f;
}

float StickAutopilot::GroundDistance() const {
    const engine::Vec3 d = destination_ - transform().position();
    return glm::length(engine::Vec2(d.x, d.z));
}

bool StickAutopilot::IsReachDestination() const {
    return !hasDestination_ || GroundDistance() <= kArrivalDistance ||
           sinceProgress_ >= kStuckSeconds;
}

engine::VirtualStick* StickAutopilot::Stick(engine::Weak<engine::VirtualStick>& cache,
                                            const char* name) {
    if (!cache) cache = engine::VirtualStick::Find(name);
    return cache.Get();
}

void StickAutopilot::Update() {
    engine::VirtualStick* move = Stick(moveStick_, "Movement");
    engine::VirtualStick* jump = Stick(jumpStick_, "Jump");
    if (jump != nullptr) jump->SetInput(engine::Vec2(0.0f), jumpHeld_);
    if (move == nullptr) return;
    const float distance = GroundDistance();
    if (distance < bestDistance_ - 0.05f) {
        bestDistance_ = distance;
        sinceProgress_ = 0.0f;
    } else {
        sinceProgress_ += engine::Time::deltaTime();
    }
    if (IsReachDestination()) {
        move->SetInput(engine::Vec2(0.0f), false);
        return;
    }
    const engine::Vec3 d = destination_ - transform().position();
    move->SetInput(glm::normalize(engine::Vec2(d.x, d.z)), true);
}

void StickAutopilot::OnDisable() {
    if (engine::VirtualStick* move = Stick(moveStick_, "Movement"))
        move->SetInput(engine::Vec2(0.0f), false);
    if (engine::VirtualStick* jump = Stick(jumpStick_, "Jump"))
        jump->SetInput(engine::Vec2(0.0f), false);
}

}  // namespace game
