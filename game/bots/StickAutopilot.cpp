#include "game/bots/StickAutopilot.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgentComponent.h"
#include "engine/ui/VirtualStick.h"
#include "game/characters/CharactorMove.h"
#include "game/characters/CharactorNavMeshAgent.h"
#include "game/characters/MainCharactor.h"
#include "game/foundation/Content.h"

namespace game {

PB_COMPONENT(StickAutopilot);

namespace {
constexpr float kWalkingSpeed = 0.1f;  // slower than this the body stands

// The navigation body of the bots' template, so the frog keeps the distance bots keep.
const engine::NavMeshAgentComponent* BotAgentTemplate() {
    MainCharactor* bot = Content::GetPrefab<MainCharactor>(
        [](MainCharactor* f) { return f->isEnemy && !f->isBoss; });
    if (bot == nullptr) return nullptr;
    return bot->gameObject()->GetComponent<engine::NavMeshAgentComponent>();
}
}  // namespace

CharactorNavMeshAgent* StickAutopilot::Body() {
    return body_.Get();
}

CharactorNavMeshAgent* StickAutopilot::MakeBody() {
    auto* frog = gameObject()->GetComponent<MainCharactor>();
    if (frog == nullptr) return nullptr;
    if (CharactorNavMeshAgent* body = body_.Get()) {
        // A frog set up again (a revive) has a new working record to follow.
        if (body->data != frog->data) {
            body->data = frog->data;
            body->dataSave = frog->dataSave;
            body->BaseInit();
        }
        return body;
    }
    auto* agent = gameObject()->AddComponent<engine::NavMeshAgentComponent>();
    if (const engine::NavMeshAgentComponent* t = BotAgentTemplate()) {
        agent->agent().setRadius(t->radius);
        agent->agent().setAcceleration(t->acceleration);
        agent->agent().setStoppingDistance(t->stoppingDistance);
    }
    // Outside the frog's module list: only these legs drive it.
    auto* body = gameObject()->AddComponent<CharactorNavMeshAgent>();
    body->root = frog;
    body->dataSave = frog->dataSave;
    body->data = frog->data;
    body->BaseInit();
    body_ = body;
    agent_ = agent;
    return body;
}

void StickAutopilot::SetDestination(const engine::Vec3& destination) {
    if (CharactorNavMeshAgent* body = MakeBody()) body->SetDestination(destination);
}

bool StickAutopilot::IsReachDestination() const {
    const CharactorNavMeshAgent* body = body_.Get();
    return body == nullptr || body->IsReachDestination();
}

void StickAutopilot::PressJump() {
    if (jumpWritten_) pressAgain_ = true;
    jumpHeld_ = true;
}

void StickAutopilot::ReleaseJump() {
    jumpHeld_ = false;
    pressAgain_ = false;
}

engine::VirtualStick* StickAutopilot::Stick(engine::Weak<engine::VirtualStick>& cache,
                                            const char* name) {
    if (!cache) cache = engine::VirtualStick::Find(name);
    return cache.Get();
}

void StickAutopilot::Update() {
    engine::VirtualStick* move = Stick(moveStick_, "Movement");
    engine::VirtualStick* jump = Stick(jumpStick_, "Jump");
    if (jump != nullptr) {
        jumpWritten_ = jumpHeld_ && !pressAgain_;
        pressAgain_ = false;
        jump->SetInput(engine::Vec2(0.0f), jumpWritten_);
    }
    engine::NavMeshAgentComponent* agent = agent_.Get();
    if (agent == nullptr) return;
    if (auto* frog = gameObject()->GetComponent<MainCharactor>()) {
        // A dead frog is no obstacle, as a dead bot's body is not; the next destination
        // (after a revive) puts the body back.
        if (frog->IsDead()) {
            if (agent->enabled()) agent->setEnabled(false);
            return;
        }
        // The body walks the frog; the player's own push forward would walk it twice.
        if (auto* own = frog->GetModule<CharactorMove>()) own->setCanMove(false);
    }
    if (move == nullptr) return;
    engine::Vec3 v = agent->agent().velocity();
    const engine::Vec2 ground(v.x, v.z);
    if (glm::length(ground) < kWalkingSpeed) {
        move->SetInput(engine::Vec2(0.0f), false);
        return;
    }
    move->SetInput(glm::normalize(ground), true);
}

void StickAutopilot::OnDisable() {
    if (auto* frog = gameObject()->GetComponent<MainCharactor>())
        if (auto* own = frog->GetModule<CharactorMove>()) own->setCanMove(true);
    if (engine::VirtualStick* move = Stick(moveStick_, "Movement"))
        move->SetInput(engine::Vec2(0.0f), false);
    if (engine::VirtualStick* jump = Stick(jumpStick_, "Jump"))
        jump->SetInput(engine::Vec2(0.0f), false);
    jumpWritten_ = false;
}

}  // namespace game
