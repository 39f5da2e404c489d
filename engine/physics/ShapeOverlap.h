#pragma once
// Narrow phase: exact overlap tests for every pair of world shapes. Spheres are capsules
// with a zero-length core, so round shapes share one segment test and boxes use closest
// points (round against box) or separating axes (box against box). Touching counts.
#include "engine/physics/WorldShape.h"

namespace engine {

bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

Vec3 ClosestPointOnSegment(const Vec3& p, const Vec3& a, const Vec3& b);
float SegmentSegmentDistanceSq(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2);
Vec3 ClosestPointOnBox(const Vec3& p, const WorldShape& box);
float SegmentBoxDistanceSq(const Vec3& a, const Vec3& b, const WorldShape& box);
bool BoxesOverlap(const WorldShape& a, const WorldShape& b);

}  // namespace engine
