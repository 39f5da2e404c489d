/*
 * Builds the meshes of foods and crowns from simple shapes, coloured by their look. BuildFood
 * picks a builder by the look's shape string; the builder fills a Model with placed pieces, and
 * Done returns the mesh without buried faces. The result is then scaled by the look's size.
 * BuildCrown appends its pieces straight to a mesh, so nothing is left out there.
 */
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "frontend/models/BuriedFaces.h"
#include "frontend/models/ItemBuilders.h"
#include "frontend/render/MeshShapes.h"

namespace frontend {
namespace {

using engine::Color;
using engine::Mat4;
using engine::Vec3;

// The matrix product applies right to left: a point is scaled first, then turned, then moved.
// Scale therefore acts along the piece's own axes, and the position is not affected by it.
Mat4 Place(const Vec3& at, const Vec3& scale = Vec3(1.0f), const Vec3& eulerDeg = Vec3(0.0f)) {
    return glm::scale(
        glm::translate(Mat4(1.0f), at) * glm::mat4_cast(engine::QuatFromEulerDegrees(eulerDeg)),
        scale);
}

// Multiplies only the colour channels; alpha stays as it was.
Color Shade(const Color& c, float f) {
    return Color(Vec3(c) * f, c.a);
}

// A model being built: its closed convex opaque pieces may bury faces of the others,
// which are left out at the end (no pixel changes; a bug is a few dozen pixels across
// and every face costs a software renderer its setup).
class Model {
  public:
    // A piece that may be open or concave.
    void Append(const Mesh& piece, const Mat4& at) { mesh_.Append(piece, at); }
    // A closed convex piece: faces inside it are never seen, unless it is see-through.
    void Solid(const Mesh& piece, const Mat4& at) {
        // The piece is placed before it is registered, because the burying test compares its
        // planes with corners in the model's coordinates.
        Mesh placed;
        placed.Append(piece, at);
        bool opaque = true;
        // One see-through vertex is enough to keep the piece from hiding others. Wings with alpha
        // 0.75 fall under this, so what lies behind them stays in the mesh.
        for (const MeshVertex& v : placed.Vertices()) opaque = opaque && v.color.a >= 0.999f;
        if (opaque) hidden_.AddSolid(placed);
        mesh_.Append(placed);
    }
    // Filtering has to wait until the model is complete, since a piece added later can bury faces
    // of an earlier one.
    Mesh Done() const { return hidden_.Without(mesh_); }

  private:
    Mesh mesh_;
    BuriedFaces hidden_;
};

const Color kDark(0.12f, 0.1f, 0.1f, 1.0f);
const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kWing(0.92f, 0.97f, 1.0f, 0.75f);

void BugEyes(Model& m, const Vec3& head, float r) {
    for (float side : {-1.0f, 1.0f}) {
        m.Solid(shapes::Sphere(r, 6, 4, kDark),
                Place(head + Vec3(side * r * 1.2f, r * 0.6f, r * 1.1f)));
    }
}

Mesh Beetle(const FoodLook& f) {
    Model m;
    // Flattened to 0.6, the shell is 0.12 high on either side of its centre and spans y 0.02 to
    // 0.26, where the dark ridge runs.
    m.Solid(shapes::Sphere(0.2f, 8, 5, f.primary),
            Place(Vec3(0, 0.14f, 0), Vec3(1.0f, 0.6f, 1.2f)));
    m.Solid(shapes::Box(Vec3(0.015f, 0.02f, 0.46f), kDark), Place(Vec3(0, 0.26f, 0)));
    for (float side : {-1.0f, 1.0f}) {
        for (float z : {-0.1f, 0.1f}) {
            m.Solid(shapes::Sphere(0.035f, 5, 3, f.accent), Place(Vec3(side * 0.09f, 0.24f, z)));
        }
        // Three legs a side, at z -0.1, 0 and 0.1; the sign of side mirrors both their position
        // and their tilt.
        for (int i = 0; i < 3; ++i) {
            m.Solid(shapes::Box(Vec3(0.16f, 0.025f, 0.025f), kDark),
                    Place(Vec3(side * 0.2f, 0.05f, -0.1f + 0.1f * static_cast<float>(i)),
                          Vec3(1.0f), Vec3(0, 0, side * -25.0f)));
        }
    }
    m.Solid(shapes::Sphere(0.09f, 8, 5, f.secondary), Place(Vec3(0, 0.12f, 0.24f)));
    BugEyes(m, Vec3(0, 0.12f, 0.24f), 0.035f);
    return m.Done();
}

// Shared by the bee and the dragonfly. The body reaches from z = -0.9 to 0.3 body lengths: for a
// length of 0.22 the scale is 1.32, the half length 0.132 and the centre -0.066, giving -0.198 to
// 0.066. The head at z 0.12 with radius 0.08 starts at 0.04 and so overlaps it.
Mesh Flyer(const FoodLook& f, float bodyLength, float wingSpan, int wingPairs, bool stripes) {
    Model m;
    const float y = 0.28f;
    m.Solid(shapes::Sphere(0.1f, 7, 5, f.primary),
            Place(Vec3(0, y, -bodyLength * 0.3f), Vec3(1.0f, 1.0f, bodyLength * 6.0f)));
    if (stripes) {
        for (int i = 0; i < 2; ++i) {
            // A ring is not convex, so it goes in through Append and hides nothing. The turn of 90
            // degrees about x puts it round the body's long axis; for a length of 0.22 the two
            // rings sit at z -0.033 and -0.11.
            m.Append(shapes::Torus(0.095f, 0.022f, 10, 4, f.accent),
                     Place(Vec3(0, y, -bodyLength * (0.15f + 0.35f * static_cast<float>(i))),
                           Vec3(1.0f, 1.0f, 1.0f), Vec3(90.0f, 0, 0)));
        }
    }
    m.Solid(shapes::Sphere(0.08f, 8, 5, f.secondary), Place(Vec3(0, y + 0.02f, 0.12f)));
    BugEyes(m, Vec3(0, y + 0.02f, 0.12f), 0.035f);
    // Three tenths of the accent colour tint the wings. A striped flyer uses the plain wing colour
    // below, its accent being spent on the stripes.
    const Color wing = Color(Vec3(f.accent) * 0.3f + Vec3(kWing) * 0.7f, kWing.a);
    for (int p = 0; p < wingPairs; ++p) {
        for (float side : {-1.0f, 1.0f}) {
            // A sphere of radius 0.5 is 1 across, so the scale gives the wing's full size. The
            // first pair is turned by 15 degrees and the second by 20 the other way, so the pairs
            // spread apart.
            m.Solid(shapes::Sphere(0.5f, 8, 3, stripes ? kWing : wing),
                    Place(Vec3(side * wingSpan * 0.45f, y + 0.1f,
                               -0.02f - 0.12f * static_cast<float>(p)),
                          Vec3(wingSpan * 0.8f, 0.02f, 0.14f),
                          Vec3(0, side * (p ? -20.0f : 15.0f), side * 20.0f)));
        }
    }
    return m.Done();
}

Mesh Butterfly(const FoodLook& f) {
    Model m;
    const float y = 0.26f;
    // A cylinder starts at its origin and rises along y. Turned 90 degrees about x it runs along
    // z, here from -0.15 to 0.15.
    m.Solid(shapes::Cylinder(0.035f, 0.03f, 0.3f, 6, kDark),
            Place(Vec3(0, y, -0.15f), Vec3(1.0f), Vec3(90, 0, 0)));
    for (float side : {-1.0f, 1.0f}) {
        // The larger front wing and the smaller rear one share the same 25 degree tilt, mirrored
        // by side, so both wings of a side lie at one slope.
        m.Solid(shapes::Sphere(0.5f, 9, 3, f.primary),
                Place(Vec3(side * 0.17f, y + 0.08f, 0.04f), Vec3(0.3f, 0.02f, 0.26f),
                      Vec3(0, 0, side * 25.0f)));
        m.Solid(shapes::Sphere(0.5f, 8, 3, f.secondary),
                Place(Vec3(side * 0.14f, y + 0.06f, -0.12f), Vec3(0.22f, 0.02f, 0.18f),
                      Vec3(0, 0, side * 25.0f)));
        m.Solid(shapes::Sphere(0.04f, 5, 3, f.accent),
                Place(Vec3(side * 0.2f, y + 0.11f, 0.05f), Vec3(1, 0.4f, 1)));
        m.Solid(shapes::Cylinder(0.008f, 0.008f, 0.14f, 3, kDark),
                Place(Vec3(side * 0.02f, y, 0.14f), Vec3(1.0f), Vec3(50, 0, side * -25.0f)));
    }
    return m.Done();
}

Mesh Lollipop(const FoodLook& f) {
    Model m;
    // The stick ends at y 0.3 and the disc begins at 0.42 - 0.16 = 0.26, so the top 0.04 of the
    // stick is sunk in the candy.
    m.Solid(shapes::Cylinder(0.02f, 0.02f, 0.3f, 5, kWhite), Place(Vec3(0, 0.0f, 0)));
    // Stands the disc upright. Pieces multiplied after it are given in the disc's own frame, where
    // y is its thickness; starting at -0.03 centres the 0.06 thick disc.
    const Mat4 face = Place(Vec3(0, 0.42f, 0), Vec3(1.0f), Vec3(90, 0, 0));
    m.Solid(shapes::Cylinder(0.16f, 0.16f, 0.06f, 10, f.primary), face * Place(Vec3(0, -0.03f, 0)));
    m.Append(shapes::Torus(0.1f, 0.03f, 10, 4, f.secondary), face * Place(Vec3(0, 0.0f, 0)));
    m.Solid(shapes::Sphere(0.04f, 6, 4, f.accent), face * Place(Vec3(0, 0.0f, 0)));
    return m.Done();
}

Mesh Burger(const FoodLook& f) {
    Model m;
    // The layers are stacked by hand: each starts where the one below ends, at 0, 0.06, 0.12 and
    // 0.145. A change to one thickness means moving everything above it.
    m.Solid(shapes::Cylinder(0.2f, 0.21f, 0.06f, 10, f.primary), Place(Vec3(0, 0.0f, 0)));
    m.Solid(shapes::Cylinder(0.22f, 0.22f, 0.06f, 10, f.accent), Place(Vec3(0, 0.06f, 0)));
    m.Solid(shapes::Cylinder(0.24f, 0.23f, 0.025f, 9, f.secondary), Place(Vec3(0, 0.12f, 0)));
    // The bun is a whole flattened sphere centred on top of the layers. Its half height is 0.21 *
    // 0.7 = 0.147, so it peaks at 0.292 while its lower half sinks into them.
    m.Solid(shapes::Sphere(0.21f, 9, 5, f.primary),
            Place(Vec3(0, 0.145f, 0), Vec3(1.0f, 0.7f, 1.0f)) * Place(Vec3(0.0f), Vec3(1.0f)));
    for (int i = 0; i < 5; ++i) {
        // Five seeds 72 degrees apart; the 20 degrees only turn the ring. At 0.1 from the axis the
        // bun's surface is about 0.274 high, so seeds centred at 0.28 rest on it.
        const float a = glm::radians(72.0f * static_cast<float>(i) + 20.0f);
        m.Append(
            shapes::Sphere(0.018f, 4, 3, Color(1.0f, 0.95f, 0.8f, 1.0f)),
            Place(Vec3(std::cos(a) * 0.1f, 0.28f, std::sin(a) * 0.1f), Vec3(1.0f, 0.5f, 1.6f)));
    }
    return m.Done();
}

Mesh Cherry(const FoodLook& f) {
    Model m;
    for (float side : {-1.0f, 1.0f}) {
        // The centres are 0.2 apart and the diameters 0.26, so the cherries overlap.
        m.Solid(shapes::Sphere(0.13f, 8, 5, f.primary), Place(Vec3(side * 0.1f, 0.13f, 0)));
        // The highlight is shifted by +0.05 on both cherries, not mirrored, so the light seems to
        // come from one side.
        m.Solid(shapes::Sphere(0.03f, 5, 3, kWhite), Place(Vec3(side * 0.1f + 0.05f, 0.2f, 0.08f)));
        // The stems lean inwards and meet: 0.25 long at 25 degrees, the right one goes from x 0.1
        // to about -0.006 and from y 0.24 to 0.467, just where the leaf sits.
        m.Solid(shapes::Cylinder(0.012f, 0.012f, 0.25f, 4, f.accent),
                Place(Vec3(side * 0.1f, 0.24f, 0), Vec3(1.0f), Vec3(0, 0, side * 25.0f)));
    }
    m.Solid(shapes::Sphere(0.5f, 7, 3, f.secondary),
            Place(Vec3(0.05f, 0.47f, 0), Vec3(0.16f, 0.03f, 0.08f), Vec3(0, 0, 20)));
    return m.Done();
}

// Also the builder for any shape BuildFood doesn't recognise.
Mesh Apple(const FoodLook& f) {
    Model m;
    m.Solid(shapes::Sphere(0.2f, 9, 6, f.primary),
            Place(Vec3(0, 0.19f, 0), Vec3(1.0f, 0.9f, 1.0f)));
    m.Solid(shapes::Sphere(0.045f, 5, 3, kWhite), Place(Vec3(0.1f, 0.28f, 0.1f)));
    m.Solid(shapes::Cylinder(0.015f, 0.012f, 0.1f, 4, f.accent),
            Place(Vec3(0, 0.34f, 0), Vec3(1.0f), Vec3(0, 0, -10)));
    m.Solid(shapes::Sphere(0.5f, 7, 3, f.secondary),
            Place(Vec3(0.07f, 0.41f, 0), Vec3(0.14f, 0.03f, 0.07f), Vec3(0, 0, 25)));
    return m.Done();
}

Mesh Banana(const FoodLook& f) {
    Model m;
    const Mesh seg = shapes::Sphere(0.09f, 6, 4, f.primary);
    for (int i = 0; i < 7; ++i) {
        const float t = static_cast<float>(i) / 6.0f;
        // Seven overlapping balls follow an arc from -60 to 60 degrees in steps of 20. The middle
        // one is at y 0.09, its own radius, and so rests on the ground; the end ones are at 0.19.
        const float a = glm::radians(-60.0f + 120.0f * t);
        // Balls shrink towards the ends: t = 0.5 gives 1, t = 0 or 1 gives 0.725.
        const float r = 1.0f - 0.55f * std::abs(t - 0.5f) * 2.0f * 0.5f;
        m.Append(seg, Place(Vec3(std::sin(a) * 0.22f, 0.09f + (1.0f - std::cos(a)) * 0.2f, 0.0f),
                            Vec3(r)));
    }
    for (float side : {-1.0f, 1.0f}) {
        m.Solid(shapes::Sphere(0.03f, 5, 3, f.accent),
                Place(Vec3(side * std::sin(glm::radians(62.0f)) * 0.22f,
                           0.09f + (1.0f - std::cos(glm::radians(62.0f))) * 0.2f, 0.0f)));
    }
    return m.Done();
}

Mesh Watermelon(const FoodLook& f) {
    Model m;
    // A wedge: a half disc standing up, rind round the edge, seeds on the face.
    const float r = 0.26f;
    std::vector<engine::Vec2> wedge;
    for (int i = 0; i <= 8; ++i) {
        // Nine points, 22.5 degrees apart, go from (0.26, 0) through (0, -0.26) to (-0.26, 0). The
        // straight side is left to the edge between the last point and the first.
        const float a = glm::radians(180.0f * static_cast<float>(i) / 8.0f);
        wedge.push_back({std::cos(a) * r, -std::sin(a) * r});
    }
    const Mat4 stand = Place(Vec3(0, r + 0.02f, 0), Vec3(1.0f), Vec3(-90, 0, 0));
    m.Append(shapes::Prism(wedge, -0.06f, 0.06f, f.primary, f.secondary, true),
             Place(Vec3(0, 0.0f, 0)) * stand *
                 glm::rotate(Mat4(1.0f), glm::radians(180.0f), Vec3(0, 0, 1)) *
                 Place(Vec3(0, 0, 0), Vec3(1.0f)));
    m.Append(shapes::Torus(r, 0.035f, 10, 4, f.secondary, glm::radians(180.0f)),
             Place(Vec3(0, r + 0.02f, 0), Vec3(1.0f), Vec3(90, 0, 180)));
    for (int i = 0; i < 4; ++i) {
        // Angles of 35, 71, 107 and 143 degrees spread the seeds almost evenly about the middle.
        // They are repeated at z -0.062 and 0.062, just proud of the slice's 0.06 half thickness,
        // so they show on both faces.
        const float a = glm::radians(35.0f + 36.0f * static_cast<float>(i));
        for (float z : {-0.062f, 0.062f}) {
            m.Solid(shapes::Sphere(0.018f, 4, 3, kDark),
                    Place(Vec3(std::cos(a) * r * 0.6f, r + 0.02f - std::sin(a) * r * 0.6f, z),
                          Vec3(1.0f, 1.5f, 0.5f)));
        }
    }
    return m.Done();
}

Mesh Drumstick(const FoodLook& f) {
    Model m;
    // Lays the whole piece on its side, so local y below is the length of the drumstick.
    const Mat4 lie = Place(Vec3(0, 0.13f, 0), Vec3(1.0f), Vec3(0, 0, 90));
    m.Solid(shapes::Sphere(0.16f, 8, 5, f.primary),
            lie * Place(Vec3(0, 0.05f, 0), Vec3(1.0f, 1.35f, 1.0f)));
    // The bone covers local y -0.28 to -0.1 and the meat starts at 0.05 - 0.216 = -0.166, so the
    // bone's end is inside the meat.
    m.Solid(shapes::Cylinder(0.035f, 0.03f, 0.18f, 6, f.secondary),
            lie * Place(Vec3(0, -0.28f, 0)));
    for (float z : {-0.035f, 0.035f}) {
        m.Solid(shapes::Sphere(0.045f, 6, 4, f.secondary), lie * Place(Vec3(0, -0.3f, z)));
    }
    return m.Done();
}

Mesh Bomb(const FoodLook& f, bool spiky) {
    Model m;
    m.Solid(shapes::Sphere(0.2f, 9, 6, f.primary), Place(Vec3(0, 0.2f, 0)));
    m.Solid(shapes::Sphere(0.05f, 5, 3, Color(1, 1, 1, 1)), Place(Vec3(0.08f, 0.3f, 0.1f)));
    if (spiky) {
        for (int i = 0; i < 10; ++i) {
            const float a = glm::radians(36.0f * static_cast<float>(i));
            // Spikes go round in steps of 36 degrees, alternately tilted 50 and 100 degrees from
            // upright, which makes an upper and a lower ring.
            const float tilt = (i % 2 == 0) ? 50.0f : 100.0f;
            // The left matrix turns about the bomb's centre and the right one then moves out along
            // the turned axis. A spike starts at 0.18, under the 0.2 surface, and ends at 0.28, so
            // no gap shows at its foot.
            m.Solid(shapes::Cylinder(0.04f, 0.0f, 0.1f, 4, f.accent),
                    Place(Vec3(0, 0.2f, 0), Vec3(1.0f), Vec3(tilt, glm::degrees(a), 0)) *
                        Place(Vec3(0, 0.18f, 0)));
        }
    } else {
        m.Solid(shapes::Cylinder(0.06f, 0.06f, 0.06f, 8, f.accent), Place(Vec3(0, 0.37f, 0)));
        // The fuse leaves the cap at y 0.42; 0.1 long and leaning 25 degrees, it ends near (0.042,
        // 0.511), which is where the spark is placed. Move them together.
        m.Solid(shapes::Cylinder(0.012f, 0.012f, 0.1f, 4, Color(0.8f, 0.7f, 0.5f, 1.0f)),
                Place(Vec3(0, 0.42f, 0), Vec3(1.0f), Vec3(0, 0, -25)));
        m.Solid(shapes::Sphere(0.035f, 5, 3, f.secondary), Place(Vec3(0.045f, 0.51f, 0)));
    }
    return m.Done();
}

Mesh Orb(const FoodLook& f) {
    Model m;
    // The ring's inner edge is at 0.24 - 0.02 = 0.22, so it floats 0.06 clear of the ball.
    m.Solid(shapes::Sphere(0.16f, 8, 6, f.primary), Place(Vec3(0, 0.25f, 0)));
    m.Append(shapes::Torus(0.24f, 0.02f, 14, 4, f.secondary),
             Place(Vec3(0, 0.25f, 0), Vec3(1.0f), Vec3(70, 0, 20)));
    return m.Done();
}

Mesh StarFood(const FoodLook& f) {
    Model m;
    // A star is concave, so it must not be registered as a solid: the plane test holds only for
    // convex pieces.
    m.Append(shapes::Star(5, 0.22f, 0.1f, 0.1f, f.primary), Place(Vec3(0, 0.24f, 0)));
    return m.Done();
}

}  // namespace

// Names are compared exactly, including case. An unknown or empty shape falls through to the
// apple, so there is always something to draw.
Mesh BuildFood(const FoodLook& f) {
    Mesh m;
    const std::string& s = f.shape;
    if (s == "Beetle")
        m = Beetle(f);
    else if (s == "Bee")
        m = Flyer(f, 0.22f, 0.32f, 1, true);
    else if (s == "Dragonfly")
        m = Flyer(f, 0.5f, 0.55f, 2, false);
    else if (s == "Butterfly")
        m = Butterfly(f);
    else if (s == "Lollipop")
        m = Lollipop(f);
    else if (s == "Burger")
        m = Burger(f);
    else if (s == "Cherry")
        m = Cherry(f);
    else if (s == "Banana")
        m = Banana(f);
    else if (s == "Watermelon")
        m = Watermelon(f);
    else if (s == "Drumstick")
        m = Drumstick(f);
    else if (s == "Bomb")
        m = Bomb(f, false);
    else if (s == "SpikyBomb")
        m = Bomb(f, true);
    else if (s == "Orb")
        m = Orb(f);
    else if (s == "Star")
        m = StarFood(f);
    else
        m = Apple(f);
    // Scaling comes after the buried faces are gone, so that test works at the builders' own size.
    // It is about the origin: a model standing on y = 0 stays there.
    if (f.size == 1.0f) return m;
    Mesh scaled;
    scaled.Append(m, glm::scale(Mat4(1.0f), Vec3(f.size)));
    return scaled;
}

Mesh BuildCrown(const CrownLook& c) {
    Mesh m;
    m.Append(shapes::Cylinder(0.2f, 0.22f, 0.1f, 10, c.metal, false), Place(Vec3(0.0f)));
    // A second, narrower band in 70% of the metal's brightness serves as the darker inner wall.
    m.Append(shapes::Cylinder(0.19f, 0.19f, 0.1f, 10, Shade(c.metal, 0.7f), false),
             Place(Vec3(0.0f)));
    for (int i = 0; i < 5; ++i) {
        // The extra 90 degrees put the first point at +z, the front; the others follow every 72
        // degrees.
        const float a = glm::radians(72.0f * static_cast<float>(i) + 90.0f);
        const Vec3 at(std::cos(a) * 0.2f, 0.1f, std::sin(a) * 0.2f);
        m.Append(shapes::Cylinder(0.06f, 0.0f, 0.16f, 4, c.metal), Place(at));
        m.Append(shapes::Sphere(0.03f, 5, 3, c.metal), Place(at + Vec3(0, 0.17f, 0)));
        // Multiplying the position by 1.08 pushes the gem out from 0.2 to 0.216 and also raises it
        // from 0.1 to 0.108; the offset then brings it down to 0.068, on the outside of the band.
        m.Append(shapes::Sphere(0.028f, 5, 3, c.gem), Place(at * 1.08f + Vec3(0, -0.04f, 0)));
    }
    return m;
}

}  // namespace frontend
