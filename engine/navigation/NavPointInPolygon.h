#pragma once
// Whether a point lies over a polygon, seen from above: the crossing test Detour's own
// point-in-polygon makes, edge by edge with the same arithmetic, so the answer is the same
// to the last bit, on borders and corners too. Inline: a slide asks it for every agent
// every frame.
namespace engine {

inline bool NavPointInPolygon(const float* point, const float* verts, int count) {
    if (count <= 0) return false;
    const float px = point[0], pz = point[2];
    bool inside = false;
    // Each corner's side of the point's row, found once for the two edges that share it.
    bool beyondJ = verts[3 * (count - 1) + 2] > pz;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const float* vi = &verts[3 * i];
        const bool beyondI = vi[2] > pz;
        if (beyondI != beyondJ) {
            const float* vj = &verts[3 * j];
            if (px < (vj[0] - vi[0]) * (pz - vi[2]) / (vj[2] - vi[2]) + vi[0]) inside = !inside;
        }
        beyondJ = beyondI;
    }
    return inside;
}

}  // namespace engine
