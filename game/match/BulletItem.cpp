/*
 * Carries a bullet from shot to impact: Init gives it its speed and shows the muzzle effect,
 * FixedUpdate moves it, and Hit stops it, shows the impact and kills it.
 */
#include "game/match/BulletItem.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/match/ItemSpawn.h"

namespace game {

PB_COMPONENT(BulletItem);

void BulletItem::Init(engine::Component* _root) {
    root_ = _root;
    // Hit leaves curSpeed at zero, so a bullet used again needs its speed back.
    curSpeed = speed;
    if (ILiveContent* fx = ItemSpawn::EmitTemplate(flash)) {
        engine::Transform& t = fx->transform();
        t.setPosition(transform().position());
        t.setRotation(engine::QuatIdentity());
        t.LookAt(t.position() + transform().forward());
    }
}

void BulletItem::Hit() {
    curSpeed = 0.0f;
    if (ILiveContent* fx = ItemSpawn::EmitTemplate(hit))
        fx->transform().setPosition(transform().position());
    Kill();
}

void BulletItem::FixedUpdate() {
    if (curSpeed == 0.0f) return;
    transform().Translate(transform().forward() * (curSpeed * engine::Time::fixedDeltaTime()));
}

}  // namespace game
