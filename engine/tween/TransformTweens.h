#pragma once
// Tweens of a scene object's transform, on the game's TweenManager. Each one is keyed by
// the transform (KillTweens(transform) ends them all) and tied to its object, so a tween
// never writes to a destroyed object.
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Transform;

// Position, world or local.
TweenHandle TweenPosition(Transform& transform, const Vec3& world, float duration);
TweenHandle TweenLocalPosition(Transform& transform, const Vec3& local, float duration);
// Hops to the world (or local) point: jumps hops, each height above the straight line.
TweenHandle TweenJump(Transform& transform, const Vec3& world, float height, int jumps,
                      float duration);
TweenHandle TweenLocalJump(Transform& transform, const Vec3& local, float height, int jumps,
                           float duration);

// Rotation to Euler degrees, the shortest way.
TweenHandle TweenRotation(Transform& transform, const Vec3& worldEulerDegrees, float duration);
TweenHandle TweenLocalRotation(Transform& transform, const Vec3& localEulerDegrees, float duration);
TweenHandle TweenLocalRotation(Transform& transform, const Quat& local, float duration);
// Turns by Euler degrees on top of the rotation at the start, the long way when asked
// (-360 about z is a full turn, not standing still): for spinning glows.
TweenHandle TweenLocalRotationBy(Transform& transform, const Vec3& eulerDegrees, float duration);

TweenHandle TweenLocalScale(Transform& transform, const Vec3& scale, float duration);
TweenHandle TweenLocalScale(Transform& transform, float uniformScale, float duration);

// Punches (see TweenManager::Punch): out by punch and back to where it started.
TweenHandle PunchLocalScale(Transform& transform, const Vec3& punch, float duration,
                            int vibrato = 10, float elasticity = 1.0f);
TweenHandle PunchLocalPosition(Transform& transform, const Vec3& punch, float duration,
                               int vibrato = 10, float elasticity = 1.0f);

// Ends every tween keyed by the transform; returns how many.
int KillTweens(const Transform& transform, bool complete = false);

}  // namespace engine
