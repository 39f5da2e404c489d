/*
 * Casts a ray against a box by clipping it to three slabs, and against a sphere or capsule by
 * taking the nearest entry into the two end spheres and the cylinder side between them.
 * RaycastShape picks the path by shape type. Both paths turn away an origin inside or on the shape
 * before they solve for a distance.
 */
#include "engine/physics/ShapeRaycast.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ShapeOverlap.h"

namespace engine {
namespace {

constexpr float kEpsilon = 1e-8f;

// Entry distance of the ray into a sphere, the origin known to be outside it.
std::optional<float> RaySphere(const Vec3& o, const Vec3& d, const Vec3& c, float r) {
    const Vec3 m = o - c;
    const float b = glm::dot(m, d);
    const float k = glm::dot(m, m) - r * r;
    if (k > 0.0f && b > 0.0f) return std::nullopt;
    // With d of unit length the hit solves t*t + 2*b*t + k = 0. Five units from the centre of a
    // unit sphere and aimed at it, b = -5 and k = 24, so disc = 1 and t = 4.
    const float disc = b * b - k;
    if (disc < 0.0f) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    if (t < 0.0f) return std::nullopt;
    return t;
}

// Entry distance into the side of the cylinder around a..b, origin outside the capsule.
std::optional<float> RayCylinderSide(const Vec3& o, const Vec3& n, const Vec3& a, const Vec3& b,
                                     float r) {
    const Vec3 d = b - a;
    const Vec3 m = o - a;
    const float dd = glm::dot(d, d);
    // A sphere has a zero-length core and so no side; its end spheres give the answer.
    if (dd < kEpsilon) return std::nullopt;
    const float md = glm::dot(m, d);
    const float nd = glm::dot(n, d);
    const float mn = glm::dot(m, n);
    const float qa = dd - nd * nd;
    if (std::abs(qa) < kEpsilon * dd) return std::nullopt;  // along the axis: the caps decide
    const float k = glm::dot(m, m) - r * r;
    const float qc = dd * k - md * md;
    const float qb = dd * mn - nd * md;
    const float disc = qb * qb - qa * qc;
    if (disc < 0.0f) return std::nullopt;
    const float t = (-qb - std::sqrt(disc)) / qa;
    if (t < 0.0f) return std::nullopt;
    // Position along the axis scaled by dd, so 0..dd is the stretch between the ends; outside it
    // only an end sphere can be hit.
    const float s = md + t * nd;
    if (s < 0.0f || s > dd) return std::nullopt;
    return t;
}

std::optional<ShapeHit> RaycastRound(const WorldShape& s, const Vec3& o, const Vec3& d,
                                     float maxDistance) {
    const float r = s.radius;
    const Vec3 fromCore = o - ClosestPointOnSegment(o, s.segmentA, s.segmentB);
    if (glm::dot(fromCore, fromCore) <= r * r) return std::nullopt;
    std::optional<float> best;
    for (auto t : {RaySphere(o, d, s.segmentA, r), RaySphere(o, d, s.segmentB, r),
                   RayCylinderSide(o, d, s.segmentA, s.segmentB, r)}) {
        if (t && (!best || *t < *best)) best = t;
    }
    if (!best || *best > maxDistance) return std::nullopt;
    const Vec3 p = o + d * *best;
    const Vec3 out = p - ClosestPointOnSegment(p, s.segmentA, s.segmentB);
    const float len = glm::length(out);
    // On a hit the surface point is radius away from the core; with a radius near zero that offset
    // has no usable direction, so the normal faces back along the ray.
    return ShapeHit{*best, len > kEpsilon ? out / len : -d};
}

std::optional<ShapeHit> RaycastBox(const WorldShape& s, const Vec3& o, const Vec3& d,
                                   float maxDistance) {
    // Undoing the rotation keeps lengths, so distances found in box space hold in the world.
    const Quat inv = glm::conjugate(s.rotation);
    const Vec3 lo = inv * (o - s.center);
    const Vec3 ld = inv * d;
    const Vec3& h = s.halfExtents;
    if (std::abs(lo.x) <= h.x && std::abs(lo.y) <= h.y && std::abs(lo.z) <= h.z)
        return std::nullopt;
    float tEnter = 0.0f;
    // Starting at maxDistance makes a box entered beyond the range fail the tEnter > tExit test.
    float tExit = maxDistance;
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(ld[i]) < kEpsilon) {
            if (lo[i] < -h[i] || lo[i] > h[i]) return std::nullopt;
            continue;
        }
        float t0 = (-h[i] - lo[i]) / ld[i];
        float t1 = (h[i] - lo[i]) / ld[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > tEnter) {
            tEnter = t0;
            enterAxis = i;
        }
        tExit = std::min(tExit, t1);
        if (tEnter > tExit) return std::nullopt;
    }
    // Without an entered slab there is no axis to index the normal with.
    if (enterAxis < 0) return std::nullopt;
    Vec3 localNormal(0.0f);
    localNormal[enterAxis] = ld[enterAxis] > 0.0f ? -1.0f : 1.0f;
    return ShapeHit{tEnter, s.rotation * localNormal};
}

}  // namespace

std::optional<ShapeHit> RaycastShape(const WorldShape& shape, const Vec3& origin,
                                     const Vec3& direction, float maxDistance) {
    if (shape.type == ShapeType::Box) return RaycastBox(shape, origin, direction, maxDistance);
    return RaycastRound(shape, origin, direction, maxDistance);
}

}  // namespace engine
