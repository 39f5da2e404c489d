#include "engine/physics/ShapeOverlap.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kEpsilon = 1e-8f;

float DistanceSq(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return glm::dot(d, d);
}

bool IsRound(ShapeType t) {
    return t != ShapeType::Box;
}

// Whether the segment a..b (box-local) passes through the box [-h, h].
bool SegmentHitsLocalBox(const Vec3& a, const Vec3& b, const Vec3& h) {
    float t0 = 0.0f;
    float t1 = 1.0f;
    const Vec3 d = b - a;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < kEpsilon) {
            if (a[i] < -h[i] || a[i] > h[i]) return false;
            continue;
        }
        float ta = (-h[i] - a[i]) / d[i];
        float tb = (h[i] - a[i]) / d[i];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

float LocalPointBoxDistanceSq(const Vec3& p, const Vec3& h) {
    return DistanceSq(p, glm::clamp(p, -h, h));
}

// Relative slack of the shortcut tests below, far above the rounding of the exact test,
// so that they never answer where the exact test could answer otherwise.
constexpr float kSphereSlack = 1e-3f;

// A round shape (sphere or capsule) against a box. The box lies inside the sphere through
// its corners and holds the sphere touching its nearest faces, so the distance from the
// core segment to the box centre settles most pairs before the exact test; of the pairs
// left, most touch and show it at the core's point nearest that centre.
bool RoundBoxOverlap(const WorldShape& round, const WorldShape& box) {
    const Vec3 nearest = ClosestPointOnSegment(box.center, round.segmentA, round.segmentB);
    const float d2 = DistanceSq(nearest, box.center);
    const Vec3& h = box.halfExtents;
    const float outer = round.radius + glm::length(h);
    if (d2 > outer * outer * (1.0f + kSphereSlack)) return false;
    const float inner = round.radius + std::min({h.x, h.y, h.z});
    if (d2 < inner * inner * (1.0f - kSphereSlack)) return true;
    const float r2 = round.radius * round.radius;
    if (DistanceSq(nearest, ClosestPointOnBox(nearest, box)) < r2 * (1.0f - kSphereSlack))
        return true;
    return SegmentBoxDistanceSq(round.segmentA, round.segmentB, box) <= r2;
}

}  // namespace

Vec3 ClosestPointOnSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 d = b - a;
    const float dd = glm::dot(d, d);
    if (dd < kEpsilon) return a;
    const float t = std::clamp(glm::dot(p - a, d) / dd, 0.0f, 1.0f);
    return a + d * t;
}

float SegmentSegmentDistanceSq(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2) {
    const Vec3 d1 = q1 - p1;
    const Vec3 d2 = q2 - p2;
    const Vec3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kEpsilon && e <= kEpsilon) return glm::dot(r, r);
    if (a <= kEpsilon) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEpsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments: any s works; 0 is as good as another.
            s = denom > kEpsilon * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return DistanceSq(p1 + d1 * s, p2 + d2 * t);
}

Vec3 ClosestPointOnBox(const Vec3& p, const WorldShape& box) {
    const Quat inv = glm::conjugate(box.rotation);
    const Vec3 local = inv * (p - box.center);
    return box.center + box.rotation * glm::clamp(local, -box.halfExtents, box.halfExtents);
}

float SegmentBoxDistanceSq(const Vec3& a, const Vec3& b, const WorldShape& box) {
    const Quat inv = glm::conjugate(box.rotation);
    const Vec3 la = inv * (a - box.center);
    const Vec3 lb = inv * (b - box.center);
    const Vec3& h = box.halfExtents;
    if (SegmentHitsLocalBox(la, lb, h)) return 0.0f;
    // Apart from the box, the nearest box point lies on a face, an edge or a corner. Along
    // a face the distance changes linearly, so an endpoint is nearest there; edges and
    // corners are covered by the segment-to-edge distances.
    float best = std::min(LocalPointBoxDistanceSq(la, h), LocalPointBoxDistanceSq(lb, h));
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (float su : {-1.0f, 1.0f})
            for (float sv : {-1.0f, 1.0f}) {
                Vec3 p(0.0f);
                p[u] = su * h[u];
                p[v] = sv * h[v];
                Vec3 q = p;
                p[axis] = -h[axis];
                q[axis] = h[axis];
                best = std::min(best, SegmentSegmentDistanceSq(la, lb, p, q));
            }
    }
    return best;
}

bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    const glm::mat3 ua = glm::mat3_cast(a.rotation);
    const glm::mat3 ub = glm::mat3_cast(b.rotation);
    const Vec3& ea = a.halfExtents;
    const Vec3& eb = b.halfExtents;
    float r[3][3];
    float absR[3][3];
    // A small bias keeps near-parallel edge pairs from producing a zero cross axis.
    constexpr float kBias = 1e-6f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(ua[i], ub[j]);
            absR[i][j] = std::abs(r[i][j]) + kBias;
        }
    const Vec3 tw = b.center - a.center;
    const Vec3 t(glm::dot(tw, ua[0]), glm::dot(tw, ua[1]), glm::dot(tw, ua[2]));

    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(tj) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(tl) > ra + rb) return false;
        }
    }
    return true;
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    if (IsRound(a.type) && IsRound(b.type)) {
        const float reach = a.radius + b.radius;
        return SegmentSegmentDistanceSq(a.segmentA, a.segmentB, b.segmentA, b.segmentB) <=
               reach * reach;
    }
    if (IsRound(a.type)) return RoundBoxOverlap(a, b);
    if (IsRound(b.type)) return RoundBoxOverlap(b, a);
    return BoxesOverlap(a, b);
}

}  // namespace engine
