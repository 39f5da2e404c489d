/*
 * Builds a weapon mesh by appending simple shapes, each moved into place by a matrix. BuildWeapon
 * picks a builder by shape name, and the builder works up the Y axis with the hand at the origin,
 * starting the handle a little below it so that the grip passes through the hand. Positions along
 * the shaft follow the look's length and blade or head widths follow its width, while handle radii
 * are fixed in metres.
 */
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "frontend/models/ItemBuilders.h"
#include "frontend/render/MeshShapes.h"

namespace frontend {
namespace {

using engine::Color;
using engine::Mat4;
using engine::Vec2;
using engine::Vec3;

// Scale acts first, then the turn, then the move, so scale follows the shape's own axes and never
// stretches the position.
Mat4 Place(const Vec3& at, const Vec3& scale = Vec3(1.0f), const Vec3& eulerDeg = Vec3(0.0f)) {
    return glm::scale(
        glm::translate(Mat4(1.0f), at) * glm::mat4_cast(engine::QuatFromEulerDegrees(eulerDeg)),
        scale);
}

// Alpha is left alone. A factor above 1 brightens, and the result is not clamped here.
Color Shade(const Color& c, float f) {
    return Color(Vec3(c) * f, c.a);
}

// A blade outline in the XY plane (x across, y along), extruded thin along Z.
Mesh FlatBlade(const std::vector<Vec2>& outline, float thickness, const Color& face,
               const Color& edge) {
    // The prism extrudes along Y from an X/Z outline; a quarter turn about X lays the
    // outline's second coordinate along +Y.
    Mesh out;
    // The turn sends Z to +Y and the extrusion to -Z; extruding equally to both sides of zero
    // keeps the blade centred on the handle.
    out.Append(shapes::Prism(outline, -thickness * 0.5f, thickness * 0.5f, face, edge, true),
               glm::rotate(Mat4(1.0f), glm::radians(-90.0f), Vec3(1, 0, 0)));
    return out;
}

// The cylinder grows upwards from its base, so it is placed at from, and to must lie above from.
void Handle(Mesh& m, const WeaponLook& w, float from, float to, float radius) {
    m.Append(shapes::Cylinder(radius, radius, to - from, 6, w.secondary), Place(Vec3(0, from, 0)));
}

void Pommel(Mesh& m, const WeaponLook& w, float y, float r) {
    m.Append(shapes::Sphere(r, 6, 4, w.accent), Place(Vec3(0, y, 0)));
}

Mesh Sword(const WeaponLook& w, float bladeWidth, bool curved, bool serrated) {
    Mesh m;
    const float L = w.length;
    const float grip = 0.22f * L;
    Handle(m, w, -0.1f * L, grip, 0.035f);
    Pommel(m, w, -0.1f * L, 0.05f);
    m.Append(shapes::Box(Vec3(0.26f * w.width, 0.05f, 0.07f), w.accent), Place(Vec3(0, grip, 0)));
    // The outlines are measured from the centre line, so the full width is halved: 0.16 at width 1
    // gives 0.08 to each side.
    const float bw = bladeWidth * w.width * 0.5f;
    std::vector<Vec2> blade;
    // curved wins if both flags are set. Its outline leans towards +X: the right side bulges to
    // 1.4 bw while the left draws in to 0.6 bw.
    if (curved) {
        blade = {{-bw, grip},
                 {bw, grip},
                 {bw * 1.4f, grip + 0.5f * L},
                 {bw * 0.2f, L * 1.02f},
                 {-bw * 0.6f, grip + 0.55f * L}};
    } else if (serrated) {
        // Only the +X side is toothed, going out to 1.3 bw and back to 0.8 bw twice; the other
        // side runs straight up to the shoulder.
        blade = {{-bw, grip},
                 {bw, grip},
                 {bw * 1.3f, grip + 0.25f * L},
                 {bw * 0.8f, grip + 0.35f * L},
                 {bw * 1.3f, grip + 0.5f * L},
                 {bw * 0.8f, grip + 0.6f * L},
                 {0.0f, L},
                 {-bw, grip + 0.62f * L}};
    } else {
        // The shoulders sit at 0.22 + 0.62 = 0.84 of the length, leaving 0.16 for the point. A
        // grip share above 0.38 would push them past the tip.
        blade = {
            {-bw, grip}, {bw, grip}, {bw, grip + 0.62f * L}, {0.0f, L}, {-bw, grip + 0.62f * L}};
    }
    m.Append(FlatBlade(blade, 0.05f, w.primary, Shade(w.primary, 0.8f)));
    // A raised ridge down the middle catches the light like a fuller.
    m.Append(shapes::Box(Vec3(0.02f, 0.6f * L, 0.07f), Shade(w.primary, 1.12f)),
             Place(Vec3(0, grip + 0.32f * L, 0)));
    return m;
}

Mesh Knife(const WeaponLook& w) {
    Mesh m;
    const float L = w.length;
    Handle(m, w, -0.05f * L, 0.35f * L, 0.04f);
    m.Append(shapes::Box(Vec3(0.14f, 0.04f, 0.08f), w.accent), Place(Vec3(0, 0.35f * L, 0)));
    const float bw = 0.1f * w.width;
    // The blade is lopsided: a straight back at -0.3 bw that runs up to the tip, and the cutting
    // side out at bw.
    m.Append(FlatBlade(
        {{-bw * 0.3f, 0.36f * L}, {bw, 0.36f * L}, {bw * 0.9f, 0.7f * L}, {-bw * 0.3f, L}}, 0.04f,
        w.primary, Shade(w.primary, 0.75f)));
    return m;
}

Mesh Axe(const WeaponLook& w, bool doubleHead) {
    Mesh m;
    const float L = w.length;
    Handle(m, w, -0.05f * L, L, 0.04f);
    const float y = 0.8f * L;
    const float s = 0.3f * w.width;
    // dir mirrors the outline across the shaft. s sets the head's height as well as its reach:
    // with length and width 1 the edge spans 0.8 +- 0.27, and doubling the width doubles that
    // span.
    auto head = [&](float dir) {
        m.Append(FlatBlade({{0.0f, y - 0.08f},
                            {dir * s, y - s * 0.9f},
                            {dir * s * 1.15f, y},
                            {dir * s, y + s * 0.9f},
                            {0.0f, y + 0.08f}},
                           0.06f, w.primary, Shade(w.primary, 0.75f)));
    };
    head(1.0f);
    if (doubleHead) head(-1.0f);
    m.Append(shapes::Box(Vec3(0.1f, 0.2f, 0.1f), w.accent), Place(Vec3(0, y, 0)));
    Pommel(m, w, L, 0.05f);
    return m;
}

Mesh Hammer(const WeaponLook& w) {
    Mesh m;
    const float L = w.length;
    Handle(m, w, -0.05f * L, 0.85f * L, 0.04f);
    m.Append(shapes::Box(Vec3(0.42f * w.width, 0.26f, 0.26f), w.primary),
             Place(Vec3(0, 0.88f * L, 0)));
    // The bands are 0.3 across against the head's 0.26, so they stand out around it, and their
    // positions scale with width to stay near its ends.
    for (float side : {-1.0f, 1.0f}) {
        m.Append(shapes::Box(Vec3(0.04f, 0.3f, 0.3f), w.accent),
                 Place(Vec3(side * 0.2f * w.width, 0.88f * L, 0)));
    }
    m.Append(shapes::Torus(0.045f, 0.015f, 8, 4, w.accent), Place(Vec3(0, 0.1f * L, 0)));
    return m;
}

Mesh Staff(const WeaponLook& w, bool trident) {
    Mesh m;
    const float L = w.length;
    Handle(m, w, -0.15f * L, trident ? 0.8f * L : L, 0.035f);
    // The top band sits at the handle's end, which is lower on a trident to leave room for the
    // prongs. Subtracting 0.03, half a band's height, centres each band on its y.
    for (float y : {-0.15f * L, 0.2f * L, 0.55f * L, trident ? 0.8f * L : L}) {
        m.Append(shapes::Cylinder(0.05f, 0.05f, 0.06f, 7, w.accent), Place(Vec3(0, y - 0.03f, 0)));
    }
    if (trident) {
        m.Append(shapes::Box(Vec3(0.32f * w.width, 0.04f, 0.05f), w.primary),
                 Place(Vec3(0, 0.8f * L, 0)));
        for (float x : {-0.15f, 0.0f, 0.15f}) {
            // The exact comparison works because x comes straight from the literals above. Prong
            // heights are fixed metres: at length 1 the middle tip ends at 0.8 + 0.26 + 0.1 =
            // 1.16, the outer ones at 1.1.
            const float h = x == 0.0f ? 0.26f : 0.2f;
            m.Append(shapes::Cylinder(0.025f, 0.025f, h, 5, w.primary),
                     Place(Vec3(x * w.width, 0.8f * L, 0)));
            m.Append(shapes::Cylinder(0.05f, 0.0f, 0.1f, 4, w.primary),
                     Place(Vec3(x * w.width, 0.8f * L + h, 0)));
        }
    }
    return m;
}

Mesh Bat(const WeaponLook& w) {
    Mesh m;
    const float L = w.length;
    m.Append(shapes::Cylinder(0.035f, 0.1f * w.width, L, 8, w.secondary),
             Place(Vec3(0, -0.05f * L, 0)));
    // Caps the open-looking thick end: the radius matches the cylinder's top, and halving the
    // height makes a shallow dome that reaches 1.0 at length and width 1.
    m.Append(shapes::Sphere(0.1f * w.width, 8, 4, w.secondary),
             Place(Vec3(0, 0.95f * L, 0), Vec3(1, 0.5f, 1)));
    m.Append(shapes::Cylinder(0.042f, 0.042f, 0.2f * L, 6, w.accent),
             Place(Vec3(0, -0.02f * L, 0)));
    return m;
}

Mesh Pan(const WeaponLook& w) {
    Mesh m;
    const float L = w.length;
    Handle(m, w, -0.05f * L, 0.5f * L, 0.035f);
    const float r = 0.24f * w.width;
    // Raising the centre by r puts the rim's lowest point at the handle's end, 0.5 + 0.24 = 0.74
    // at size 1. The quarter turn makes the round face look along Z.
    const Mat4 upright = Place(Vec3(0, 0.5f * L + r, 0), Vec3(1.0f), Vec3(90.0f, 0, 0));
    m.Append(shapes::Cylinder(r, r * 1.12f, 0.06f, 12, w.primary), upright);
    // The extra 5 mm of depth lifts this disc clear of the pan's wider face; at equal depth the
    // two would share a plane and flicker.
    m.Append(shapes::Cylinder(r * 0.9f, r * 0.9f, 0.065f, 12, w.accent), upright);
    return m;
}

Mesh Shovel(const WeaponLook& w) {
    Mesh m;
    const float L = w.length;
    Handle(m, w, -0.05f * L, 0.65f * L, 0.035f);
    m.Append(shapes::Box(Vec3(0.2f, 0.04f, 0.05f), w.secondary), Place(Vec3(0, -0.05f * L, 0)));
    const float s = 0.16f * w.width;
    // The blade starts where the handle ends and is 0.42 m long whatever the length, so at length
    // 1 its tip is at 1.07.
    m.Append(FlatBlade({{-s, 0.65f * L},
                        {s, 0.65f * L},
                        {s, 0.65f * L + 0.3f},
                        {0.0f, 0.65f * L + 0.42f},
                        {-s, 0.65f * L + 0.3f}},
                       0.04f, w.primary, Shade(w.primary, 0.8f)));
    return m;
}

Mesh Broom(const WeaponLook& w) {
    Mesh m;
    const float L = w.length;
    Handle(m, w, -0.1f * L, 0.7f * L, 0.03f);
    // Starts slightly below the handle's end at 0.7 of the length, so the two overlap without a
    // gap, and flares towards the tip.
    m.Append(shapes::Cylinder(0.06f, 0.2f * w.width, 0.35f * L, 8, w.primary),
             Place(Vec3(0, 0.68f * L, 0)));
    m.Append(shapes::Torus(0.07f, 0.02f, 8, 4, w.accent), Place(Vec3(0, 0.72f * L, 0)));
    return m;
}

Mesh Plunger(const WeaponLook& w) {
    Mesh m;
    const float L = w.length;
    Handle(m, w, -0.1f * L, 0.8f * L, 0.03f);
    // The cup's height follows width, not length: at size 1 it reaches 0.126 below its centre at
    // 0.92, just enough to take in the handle's end at 0.8.
    m.Append(shapes::Sphere(0.18f * w.width, 10, 6, w.primary),
             Place(Vec3(0, 0.92f * L, 0), Vec3(1.0f, 0.7f, 1.0f)));
    return m;
}

Mesh CrystalBlade(const WeaponLook& w) {
    Mesh m;
    const float L = w.length;
    Handle(m, w, -0.1f * L, 0.22f * L, 0.04f);
    m.Append(shapes::Cylinder(0.06f, 0.06f, 0.04f, 8, w.accent), Place(Vec3(0, 0.22f * L, 0)));
    // Faceted gem shards stacked along the blade.
    m.Append(shapes::Cylinder(0.07f * w.width, 0.05f * w.width, 0.6f * L, 6, w.primary),
             Place(Vec3(0, 0.26f * L, 0)));
    // The base radius equals the lower shard's top radius and the base sits at its end, 0.26 + 0.6
    // = 0.86, so the point continues it without a step.
    m.Append(shapes::Cylinder(0.05f * w.width, 0.0f, 0.16f * L, 6, Shade(w.primary, 1.2f)),
             Place(Vec3(0, 0.86f * L, 0)));
    return m;
}

}  // namespace

// Names must match exactly, including case. Several share a builder and differ only in arguments:
// a cleaver is a wide, toothed sword.
Mesh BuildWeapon(const WeaponLook& w) {
    const std::string& s = w.shape;
    if (s == "Sword") return Sword(w, 0.16f, false, false);
    if (s == "Saber") return Sword(w, 0.14f, true, false);
    if (s == "Cleaver") return Sword(w, 0.24f, false, true);
    if (s == "Knife") return Knife(w);
    if (s == "Axe") return Axe(w, false);
    if (s == "DoubleAxe") return Axe(w, true);
    if (s == "Hammer") return Hammer(w);
    if (s == "Staff") return Staff(w, false);
    if (s == "Trident") return Staff(w, true);
    if (s == "Bat") return Bat(w);
    if (s == "Pan") return Pan(w);
    if (s == "Shovel") return Shovel(w);
    if (s == "Broom") return Broom(w);
    if (s == "Plunger") return Plunger(w);
    if (s == "Crystal") return CrystalBlade(w);
    // An unknown or empty name still gives a plain sword, so a typing error in the data shows a
    // weapon and not an empty hand.
    return Sword(w, 0.16f, false, false);
}

}  // namespace frontend
