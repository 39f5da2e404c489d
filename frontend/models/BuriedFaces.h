#pragma once
// Faces no camera can see: a part of a model is drawn whole, so a face lying wholly
// inside one of the part's closed convex pieces (the inner half of a spot on the
// body, the back of an eye sunk in its socket) is always behind that piece's own
// faces. Leaving such faces out changes no pixel and saves a software rasteriser
// their setup and fill.
#include <vector>

#include "frontend/render/Mesh.h"

namespace frontend {

class BuriedFaces {
  public:
    // A closed convex piece, already placed where it sits in the part.
    void AddSolid(const Mesh& piece);
    // `part` without the faces whose three corners lie inside one of the solids.
    Mesh Without(const Mesh& part) const;

  private:
    struct Plane {
        engine::Vec3 normal;
        float offset;
    };
    struct Solid {
        std::vector<Plane> planes;
        engine::Vec3 lo, hi;  // bounds, to skip the planes of solids far away
    };
    bool Inside(const Solid& solid, const engine::Vec3& p) const;
    std::vector<Solid> solids_;
};

}  // namespace frontend
