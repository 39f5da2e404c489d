/*
 * Turns trigger contacts into the Collider state when the other object carries a kill tag and
 * really overlaps the frog's body. Init caches the body's colliders and the tag strings;
 * OnTriggerEnter runs the cheap checks first and leaves the shape test in TouchesBody to the end.
 * Changes to isKill or to the record's kill tags take effect at the next Init.
 */
#include "game/characters/CharactorCollider.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/ShapeOverlap.h"
#include "game/characters/CharactorData_SO.h"
#include "game/foundation/TagManager.h"

namespace game {

PB_COMPONENT(CharactorCollider);

void CharactorCollider::Init() {
    bodies_.clear();
    for (engine::Collider* c : gameObject()->GetComponents<engine::Collider>())
        bodies_.push_back(c);
    killTags.clear();
    hasKillTags_ = isKill && data;
    if (!hasKillTags_) return;
    for (TagID tag : data->killTags) killTags.push_back(TagManager::Get(tag));
}

bool CharactorCollider::TouchesBody(const engine::Collider& other) const {
    engine::PhysicsWorld& world = engine::Physics::World();
    // The shape lookups below need a valid collider id, so an invalid one counts as no contact.
    if (!world.IsValid(other.colliderId())) return false;
    for (const engine::Weak<engine::Collider>& weak : bodies_) {
        engine::Collider* body = weak.Get();
        if (body == nullptr) continue;
        const engine::ColliderId id = body->colliderId();
        // Disabled body colliders and those without a valid shape in the physics world are passed
        // over.
        if (!body->isActiveAndEnabled() || !world.IsValid(id)) continue;
        if (engine::ShapesOverlap(world.ShapeInWorld(id), world.ShapeInWorld(other.colliderId())))
            return true;
    }
    return false;
}

void CharactorCollider::OnTriggerEnter(engine::Collider& other) {
    if (!hasKillTags_ || !IsInit || GetState() != State::Collider) return;
    if (other.gameObject() == gameObject()) return;
    if (std::find(killTags.begin(), killTags.end(), other.gameObject()->tag()) == killTags.end())
        return;
    // The frog's own weapon rides on its body, so a blade crossing that weapon reaches this
    // hook too; only a touch of the body itself counts.
    if (!TouchesBody(other)) return;
    ChangeState(State::Collider, State::None, nullptr,
                std::make_shared<CollierTransferData>(&other));
}

}  // namespace game
