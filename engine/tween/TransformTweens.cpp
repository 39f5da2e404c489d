/*
 * Starts tweens that move, turn or scale a Transform through the shared TweenManager. Each starter
 * wraps the transform's address in a getter and a setter, hands them over with the goal and
 * duration, and passes the new handle through Bind. Bind keys the tween by that address, which
 * KillTweens later uses to find it, and links it to the owning object. The lambdas' bare pointer
 * does not keep the transform alive, so a new starter must go through Bind too.
 */
#include "engine/tween/TransformTweens.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

TweenHandle Bind(TweenHandle handle, Transform& transform) {
    handle.SetTarget(&transform);
    // A transform without an object gets the key but no link; its tweens must then be ended before
    // it is destroyed.
    if (GameObject* owner = transform.gameObject()) handle.SetLink(*owner);
    return handle;
}

TweenManager& Tweens() {
    return TweenManager::Instance();
}

}  // namespace

TweenHandle TweenPosition(Transform& transform, const Vec3& world, float duration) {
    // The lambdas outlive this call, so they carry a copied pointer. The start value is read
    // through the getter, not passed in.
    Transform* t = &transform;
    return Bind(Tweens().To([t] { return t->position(); },
                            [t](const Vec3& v) { t->setPosition(v); }, world, duration),
                transform);
}

// Works in the parent's space: if the parent moves meanwhile, the object goes along and still ends
// at the same local point.
TweenHandle TweenLocalPosition(Transform& transform, const Vec3& local, float duration) {
    Transform* t = &transform;
    return Bind(Tweens().To([t] { return t->localPosition(); },
                            [t](const Vec3& v) { t->setLocalPosition(v); }, local, duration),
                transform);
}

// Getter, setter and goal must share one space; mixing world and local would make the object leap
// under a moved parent.
TweenHandle TweenJump(Transform& transform, const Vec3& world, float height, int jumps,
                      float duration) {
    Transform* t = &transform;
    return Bind(
        Tweens().Jump([t] { return t->position(); }, [t](const Vec3& v) { t->setPosition(v); },
                      world, height, jumps, duration),
        transform);
}

// The height is in the parent's units as well, so a parent scaled by 2 doubles the hops seen in
// the world.
TweenHandle TweenLocalJump(Transform& transform, const Vec3& local, float height, int jumps,
                           float duration) {
    Transform* t = &transform;
    return Bind(Tweens().Jump([t] { return t->localPosition(); },
                              [t](const Vec3& v) { t->setLocalPosition(v); }, local, height, jumps,
                              duration),
                transform);
}

// Turning the angles into a quaternion drops whole turns: 360 about an axis goes nowhere, and 270
// becomes 90 the other way. TweenLocalRotationBy keeps them.
TweenHandle TweenRotation(Transform& transform, const Vec3& worldEulerDegrees, float duration) {
    Transform* t = &transform;
    return Bind(
        Tweens().To([t] { return t->rotation(); }, [t](const Quat& q) { t->setRotation(q); },
                    QuatFromEulerDegrees(worldEulerDegrees), duration),
        transform);
}

TweenHandle TweenLocalRotation(Transform& transform, const Vec3& localEulerDegrees,
                               float duration) {
    return TweenLocalRotation(transform, QuatFromEulerDegrees(localEulerDegrees), duration);
}

TweenHandle TweenLocalRotation(Transform& transform, const Quat& local, float duration) {
    Transform* t = &transform;
    return Bind(Tweens().To([t] { return t->localRotation(); },
                            [t](const Quat& q) { t->setLocalRotation(q); }, local, duration),
                transform);
}

TweenHandle TweenLocalRotationBy(Transform& transform, const Vec3& eulerDegrees, float duration) {
    // The turn is tweened as angles from 0 and applied on top of the rotation found when the
    // tween starts, so that it may pass 360 degrees.
    Transform* t = &transform;
    struct Turn {
        Quat base = QuatIdentity();
        Vec3 angles{0.0f};
    };
    // Shared because the getter writes the base rotation and the setter reads it; it lives as long
    // as either lambda does.
    auto turn = std::make_shared<Turn>();
    return Bind(
        Tweens().To(
            [t, turn] {
                // Stores the base and reports zero angles as the start, so the getter has to run
                // before the setter. At an even pace, -360 about z stands at -180 halfway and ends
                // on the base again.
                turn->base = t->localRotation();
                return Vec3(0.0f);
            },
            [t, turn](const Vec3& a) { t->setLocalRotation(turn->base * QuatFromEulerDegrees(a)); },
            eulerDegrees, duration),
        transform);
}

TweenHandle TweenLocalScale(Transform& transform, const Vec3& scale, float duration) {
    Transform* t = &transform;
    return Bind(Tweens().To([t] { return t->localScale(); },
                            [t](const Vec3& v) { t->setLocalScale(v); }, scale, duration),
                transform);
}

TweenHandle TweenLocalScale(Transform& transform, float uniformScale, float duration) {
    return TweenLocalScale(transform, Vec3(uniformScale), duration);
}

// The punch is an offset, not a goal. One that starts while another still swings the scale reads
// that passing value as its start, so end the earlier one first.
TweenHandle PunchLocalScale(Transform& transform, const Vec3& punch, float duration, int vibrato,
                            float elasticity) {
    Transform* t = &transform;
    return Bind(
        Tweens().Punch([t] { return t->localScale(); }, [t](const Vec3& v) { t->setLocalScale(v); },
                       punch, duration, vibrato, elasticity),
        transform);
}

TweenHandle PunchLocalPosition(Transform& transform, const Vec3& punch, float duration, int vibrato,
                               float elasticity) {
    Transform* t = &transform;
    return Bind(Tweens().Punch([t] { return t->localPosition(); },
                               [t](const Vec3& v) { t->setLocalPosition(v); }, punch, duration,
                               vibrato, elasticity),
                transform);
}

// The key covers position, rotation, scale and punch tweens alike, so stopping just one of them
// needs its own handle.
int KillTweens(const Transform& transform, bool complete) {
    return Tweens().KillAll(&transform, complete);
}

}  // namespace engine
