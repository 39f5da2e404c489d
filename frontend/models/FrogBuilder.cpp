/*
 * Builds a frog from a FrogLook as separate meshes for body, head and four legs, with the pivots
 * and attachment points that go with them. All parts are modelled in one common space and are not
 * shifted to their pivots. Each part has its own BuriedFaces: its round pieces are added first,
 * then the mesh is filtered once it is complete. Width and height from the look stretch most
 * positions through Body, while many depths and small sizes are fixed.
 */
#include "frontend/models/FrogBuilder.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>
#include <string>

#include "frontend/models/BuriedFaces.h"
#include "frontend/render/MeshShapes.h"

namespace frontend {
namespace {

using engine::Color;
using engine::Mat4;
using engine::Vec3;

// A point is scaled, then turned, then moved, so the scale follows the piece's own axes.
Mat4 Place(const Vec3& at, const Vec3& scale = Vec3(1.0f), const Vec3& eulerDeg = Vec3(0.0f)) {
    Mat4 m = glm::translate(Mat4(1.0f), at);
    m = m * glm::mat4_cast(engine::QuatFromEulerDegrees(eulerDeg));
    return glm::scale(m, scale);
}

// Darkens or lightens the colour channels and leaves alpha alone.
Color Shade(const Color& c, float f) {
    return Color(Vec3(c) * f, c.a);
}

const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kMouth(0.28f, 0.1f, 0.12f, 1.0f);

// Appends a closed convex piece and keeps it as one that may hide other faces.
void AddSolid(Mesh& part, BuriedFaces& hidden, const Mesh& piece, const Mat4& at) {
    // Both the part and the solid get the placed copy, so the planes and the corners tested
    // against them share the same coordinates.
    Mesh placed;
    placed.Append(piece, at);
    hidden.AddSolid(placed);
    part.Append(placed);
}

// The look's proportions in the form the helpers use. At width 1, w is 0.47, so b.w / 0.47 gives
// the look's width back and stretches numbers written for a frog of width 1.
struct Body {
    float w;  // half width of the body ellipsoid
    float h;  // height factor
};

// Adds markings to the upper body. A pattern name that matches no branch leaves the body plain.
// The body's ellipsoids must already be in hidden, so that the sunken side of a marking can be
// dropped later.
void AddPattern(Mesh& body, BuriedFaces& hidden, const FrogLook& look, const Body& b) {
    // Spots and stripes are flattened blobs a few pixels across: a coarse sphere will do.
    const Mesh blob = shapes::Sphere(0.5f, 6, 4, look.accent);
    if (look.pattern == "spots") {
        // Positions for a frog of width and height 1: x is stretched with the width, y with the
        // height, z stays. At width 1.2 a spot at x 0.25 moves to 0.30.
        const float spots[][3] = {{-0.22f, 0.6f, -0.2f},
                                  {0.25f, 0.58f, -0.1f},
                                  {0.0f, 0.66f, -0.28f},
                                  {-0.36f, 0.45f, -0.02f},
                                  {0.38f, 0.42f, -0.25f}};
        // Diameters, as the blob is 1 across; the height is 45% of that, which makes flat spots.
        const float sizes[] = {0.16f, 0.12f, 0.1f, 0.09f, 0.1f};
        for (int i = 0; i < 5; ++i) {
            AddSolid(body, hidden, blob,
                     Place(Vec3(spots[i][0] * b.w / 0.47f, spots[i][1] * b.h, spots[i][2]),
                           Vec3(sizes[i], sizes[i] * 0.45f, sizes[i])));
        }
    } else if (look.pattern == "stripes") {
        for (int i = 0; i < 3; ++i) {
            // The stripes run across the back at z -0.32, -0.16 and 0, each 0.03 higher than the
            // one behind it to follow the body's tilt.
            const float z = -0.32f + 0.16f * static_cast<float>(i);
            AddSolid(body, hidden, blob,
                     Place(Vec3(0.0f, 0.6f * b.h + 0.03f * static_cast<float>(i), z),
                           Vec3(b.w * 1.7f, 0.09f, 0.08f)));
        }
    } else if (look.pattern == "patches") {
        // Unlike the spots, these two keep their x whatever the frog's width.
        AddSolid(body, hidden, blob,
                 Place(Vec3(-0.2f, 0.62f * b.h, -0.18f), Vec3(0.34f, 0.12f, 0.3f)));
        AddSolid(body, hidden, blob,
                 Place(Vec3(0.26f, 0.5f * b.h, -0.3f), Vec3(0.26f, 0.1f, 0.22f)));
    } else if (look.pattern == "band") {
        // A ring is not convex and so is not registered as a solid, but its inner side is still
        // dropped where it lies in the body. The scale turns the unit ring into an oval slightly
        // wider than the body.
        body.Append(shapes::Torus(1.0f, 0.06f, 16, 5, look.accent),
                    Place(Vec3(0.0f, 0.36f * b.h, -0.04f), Vec3(b.w * 1.02f, 1.0f, 0.43f)));
    }
}

void AddEye(Mesh& head, BuriedFaces& hidden, const FrogLook& look, const Vec3& at, float size,
            float yaw) {
    // A body-coloured bulb holds the eye, as frogs' eyes sit in bumps on the head.
    AddSolid(head, hidden, shapes::IcoSphere(0.2f * size, 1, look.body),
             Place(at - Vec3(0, 0.03f, 0.04f)));
    // The direction the eye looks in: yaw 0 is straight ahead along z, a positive yaw turns
    // towards +x, and the 0.1 lifts the gaze a little. It is only nearly of unit length, which is
    // enough for these offsets.
    const Vec3 front(std::sin(glm::radians(yaw)), 0.1f, std::cos(glm::radians(yaw)));
    // Eye, pupil and glint are set ever further along front, so each one breaks through the one
    // before. At size 1 the eyeball reaches 0.05 + 0.16 = 0.21 and the pupil 0.15 + 0.09 = 0.24.
    AddSolid(head, hidden, shapes::IcoSphere(0.16f * size, 1, look.eye),
             Place(at + front * (0.05f * size)));
    AddSolid(head, hidden, shapes::Sphere(0.09f * size, 7, 5, look.pupil),
             Place(at + front * (0.15f * size)));
    // The sideways offset is the same for both eyes, so the glints sit on the same side as if from
    // one light.
    AddSolid(head, hidden, shapes::Sphere(0.035f * size, 4, 3, kWhite),
             Place(at + front * (0.22f * size) + Vec3(0.03f, 0.05f, 0.0f) * size));
}

// Adds the one extra that the look names; an unknown name adds nothing. Heights are mostly given
// from top, which BuildFrog sets at 0.82 of the height factor, just over the head dome's peak of
// 0.6 + 0.21 = 0.81. The pieces are plain appends: they hide no other faces, though parts of them
// sunk in the head's solids are dropped later.
void AddFeature(Mesh& head, const FrogLook& look, const Body& b, float top) {
    const std::string& f = look.featureShape;
    const Color& c = look.feature;
    if (f == "horns") {
        for (float side : {-1.0f, 1.0f}) {
            // Tilted back by 20 degrees and outwards by 22, with side mirroring the lean.
            head.Append(shapes::Cylinder(0.11f, 0.0f, 0.4f, 6, c),
                        Place(Vec3(side * 0.1f, top + 0.02f, -0.08f), Vec3(1.0f),
                              Vec3(-20.0f, 0.0f, -side * 22.0f)));
        }
    } else if (f == "leaf") {
        head.Append(shapes::Cylinder(0.025f, 0.02f, 0.14f, 5, Shade(c, 0.7f)),
                    Place(Vec3(0.0f, top - 0.04f, -0.02f)));
        const Mesh leaf = shapes::Sphere(0.5f, 8, 4, c);
        // Two leaves from one mesh, differing only in size and turn.
        head.Append(leaf, Place(Vec3(0.1f, top + 0.1f, -0.02f), Vec3(0.24f, 0.04f, 0.12f),
                                Vec3(0.0f, 0.0f, 20.0f)));
        head.Append(leaf, Place(Vec3(-0.08f, top + 0.12f, 0.0f), Vec3(0.18f, 0.04f, 0.1f),
                                Vec3(0.0f, 30.0f, -25.0f)));
    } else if (f == "flower") {
        head.Append(shapes::Cylinder(0.025f, 0.025f, 0.18f, 5, Color(0.3f, 0.6f, 0.25f, 1.0f)),
                    Place(Vec3(0.12f, top - 0.04f, -0.02f), Vec3(1.0f), Vec3(0, 0, -15.0f)));
        // The stem, 0.18 long and leaning 15 degrees, ends near x 0.167 and 0.134 above top, so
        // this centre covers its tip. Keep the two in step.
        const Vec3 centre(0.16f, top + 0.12f, -0.02f);
        for (int i = 0; i < 5; ++i) {
            const float a = glm::radians(72.0f * static_cast<float>(i));
            head.Append(shapes::Sphere(0.5f, 7, 4, c),
                        Place(centre + Vec3(std::cos(a) * 0.1f, 0.0f, std::sin(a) * 0.1f),
                              Vec3(0.15f, 0.05f, 0.15f)));
        }
        head.Append(shapes::Sphere(0.055f, 6, 4, Color(0.25f, 0.15f, 0.1f, 1.0f)),
                    Place(centre + Vec3(0, 0.02f, 0)));
    } else if (f == "collar") {
        for (int i = -3; i <= 3; ++i) {
            // Seven panels from -72 to 72 degrees form a fan behind the head: the middle one is at
            // z -0.3, the outer ones come forward to about -0.09.
            const float a = static_cast<float>(i) * 24.0f;
            head.Append(shapes::Box(Vec3(0.2f, 0.34f, 0.03f), c),
                        Place(Vec3(std::sin(glm::radians(a)) * 0.4f * b.w / 0.47f, 0.5f * b.h,
                                   -std::cos(glm::radians(a)) * 0.3f),
                              Vec3(1.0f), Vec3(-25.0f, a, 0.0f)));
        }
        for (float side : {-1.0f, 1.0f}) {
            // The half turn about x points the cone's tip down, which makes a pair of fangs.
            head.Append(shapes::Cylinder(0.03f, 0.0f, 0.07f, 4, kWhite),
                        Place(Vec3(side * 0.08f, 0.47f * b.h, 0.36f), Vec3(1.0f),
                              Vec3(180.0f, 0.0f, 0.0f)));
        }
    } else if (f == "bow") {
        const Vec3 knot(0.0f, top + 0.08f, -0.08f);
        for (float side : {-1.0f, 1.0f}) {
            // Zero radius first puts the cone's tip at the knot and its wide end outside. The
            // angles come to 80 and -100 degrees, exactly opposite, so the whole bow tilts by 10
            // degrees in one line.
            head.Append(shapes::Cylinder(0.0f, 0.15f, 0.2f, 6, c),
                        Place(knot, Vec3(1.0f), Vec3(0.0f, 0.0f, side * 90.0f - 10.0f)));
        }
        head.Append(shapes::Sphere(0.065f, 6, 4, Shade(c, 0.85f)), Place(knot));
    } else if (f == "beard") {
        // Turned by 165 degrees, the cone hangs from its wide end and narrows downwards.
        head.Append(
            shapes::Cylinder(0.14f, 0.0f, 0.26f, 7, c),
            Place(Vec3(0.0f, 0.4f * b.h, 0.32f), Vec3(1.0f, 1.0f, 0.6f), Vec3(165.0f, 0.0f, 0.0f)));
        for (float side : {-1.0f, 1.0f}) {
            head.Append(shapes::Sphere(0.5f, 6, 4, c),
                        Place(Vec3(side * 0.25f, top + 0.04f, 0.22f), Vec3(0.2f, 0.06f, 0.08f),
                              Vec3(0.0f, 0.0f, side * 12.0f)));
        }
    } else if (f == "brows") {
        for (float side : {-1.0f, 1.0f}) {
            // The mirrored tilt sets the inner ends lower than the outer ones, for a frown.
            head.Append(shapes::Box(Vec3(0.26f, 0.07f, 0.07f), c),
                        Place(Vec3(side * 0.25f, top + 0.17f, 0.3f), Vec3(1.0f),
                              Vec3(0.0f, 0.0f, side * 24.0f)));
        }
    } else if (f == "tongue") {
        head.Append(shapes::Sphere(0.5f, 7, 4, c),
                    Place(Vec3(0.06f, 0.43f * b.h, 0.42f), Vec3(0.14f, 0.05f, 0.16f),
                          Vec3(20.0f, 10.0f, 0.0f)));
    } else if (f == "tentacles") {
        for (int i = 0; i < 5; ++i) {
            // Five tentacles from -60 to 60 degrees; the middle one is rooted furthest back, at z
            // -0.26.
            const float a = -60.0f + 30.0f * static_cast<float>(i);
            head.Append(shapes::Cylinder(0.06f, 0.01f, 0.3f, 5, c),
                        Place(Vec3(std::sin(glm::radians(a)) * 0.3f, top - 0.1f,
                                   -0.2f - std::cos(glm::radians(a)) * 0.06f),
                              Vec3(1.0f), Vec3(-60.0f, a, 0.0f)));
        }
    } else if (f == "spiderEyes") {
        for (int i = 0; i < 4; ++i) {
            // Eyes at x -0.09, -0.03, 0.03 and 0.09. The outer pair is set 0.027 below top and the
            // inner pair 0.009, so the row follows the curve of the head.
            const float x = -0.09f + 0.06f * static_cast<float>(i);
            head.Append(shapes::Sphere(0.035f, 6, 4, c),
                        Place(Vec3(x, top + 0.0f - std::abs(x) * 0.3f, 0.3f)));
        }
    } else if (f == "bowler") {
        head.Append(shapes::Cylinder(0.26f, 0.26f, 0.025f, 14, c), Place(Vec3(0, top - 0.02f, 0)));
        head.Append(shapes::Sphere(0.17f, 10, 6, c),
                    Place(Vec3(0, top + 0.02f, 0), Vec3(1.0f, 1.1f, 1.0f)));
        head.Append(shapes::Torus(0.17f, 0.02f, 14, 4, look.accent),
                    Place(Vec3(0, top + 0.03f, 0)));
        for (float side : {-1.0f, 1.0f}) {
            // Two dark blobs on the face, mirrored so that their outer ends droop by 15 degrees.
            head.Append(shapes::Sphere(0.5f, 6, 4, Color(0.2f, 0.14f, 0.1f, 1.0f)),
                        Place(Vec3(side * 0.09f, 0.52f * b.h, 0.42f), Vec3(0.16f, 0.05f, 0.06f),
                              Vec3(0.0f, 0.0f, side * -15.0f)));
        }
    } else if (f == "sunHat") {
        head.Append(shapes::Cylinder(0.42f, 0.38f, 0.03f, 16, c), Place(Vec3(0, top - 0.02f, 0)));
        head.Append(shapes::Cylinder(0.2f, 0.16f, 0.16f, 12, c), Place(Vec3(0, top, 0)));
        head.Append(shapes::Torus(0.19f, 0.025f, 14, 4, look.accent),
                    Place(Vec3(0, top + 0.04f, 0)));
    }
}

}  // namespace

FrogMeshes BuildFrog(const FrogLook& look) {
    FrogMeshes out;
    // Built from width and height only; the look's remaining fields are read directly where they
    // are needed.
    const Body b{0.47f * look.width, look.height};
    const Color foot = Shade(look.body, 0.85f);

    // Each part is drawn whole, so faces buried inside its round pieces are left out.
    BuriedFaces bodyHidden, headHidden;
    // Body: a squat ellipsoid with the pale belly bulging out in front.
    AddSolid(out.body, bodyHidden, shapes::IcoSphere(0.5f, 2, look.body),
             Place(Vec3(0.0f, 0.38f * b.h, -0.06f), Vec3(b.w * 2.0f, 0.72f * b.h, 0.9f),
                   Vec3(-12.0f, 0.0f, 0.0f)));
    AddSolid(out.body, bodyHidden, shapes::IcoSphere(0.5f, 2, look.belly),
             Place(Vec3(0.0f, 0.3f * b.h, 0.16f), Vec3(b.w * 1.55f, 0.46f * b.h, 0.5f)));
    AddPattern(out.body, bodyHidden, look, b);
    // Runs after the pattern, so that body faces under a marking go as well as the marking's own
    // inner side.
    out.body = bodyHidden.Without(out.body);

    // Head: a wide dome over the front of the body, so head and body read as one blob.
    const float top = 0.82f * b.h;
    // The point the head turns about; the head's vertices are not relative to it.
    out.headPivot = Vec3(0.0f, 0.5f * b.h, 0.0f);
    AddSolid(out.head, headHidden, shapes::IcoSphere(0.5f, 2, look.body),
             Place(Vec3(0.0f, 0.6f * b.h, 0.1f), Vec3(b.w * 1.86f, 0.42f * b.h, 0.66f)));
    const float eyeSize = look.eyeSize;
    // Eyes move apart with the width up to 0.3: width 1 gives 0.26, while width 1.3 would give
    // 0.338 and is held at 0.3.
    const float eyeX = std::min(0.26f * look.width, 0.3f);
    // Opposite yaws turn the two eyes 14 degrees outwards.
    AddEye(out.head, headHidden, look, Vec3(-eyeX, top, 0.16f), eyeSize, -14.0f);
    AddEye(out.head, headHidden, look, Vec3(eyeX, top, 0.16f), eyeSize, 14.0f);
    // Two eyes are built whatever the count says; 3 or more adds a single smaller one in the
    // middle, higher and further back.
    if (look.eyes >= 3)
        AddEye(out.head, headHidden, look, Vec3(0.0f, top + 0.1f, 0.08f), eyeSize * 0.8f, 0.0f);
    // A wide smile around the front of the face.
    out.head.Append(shapes::Torus(0.38f, 0.024f, 12, 4, kMouth, glm::radians(110.0f)),
                    Place(Vec3(0.0f, 0.5f * b.h, 0.03f), Vec3(look.width, 1.0f, 1.0f),
                          Vec3(-8.0f, -35.0f, 0.0f)));
    for (float side : {-1.0f, 1.0f}) {
        AddSolid(out.head, headHidden, shapes::Sphere(0.5f, 6, 3, look.cheek),
                 Place(Vec3(side * b.w * 0.72f, 0.52f * b.h, 0.26f), Vec3(0.12f, 0.07f, 0.05f),
                       Vec3(0.0f, side * 35.0f, 0.0f)));
    }
    // Has to come before the filter below, so that the feature's sunken faces are dropped with the
    // rest.
    AddFeature(out.head, look, b, top);
    out.head = headHidden.Without(out.head);
    // Depends on the height only: a hat or other feature does not raise it.
    out.crownPoint = Vec3(0.0f, top + 0.2f, -0.04f);

    // Front legs: short arms splayed out to broad flat hands, as a sitting frog props itself.
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        // Shoulder and hand differ by 0.18 in z whatever the look, so the distance between them
        // can't reach zero and the division below is sound.
        const Vec3 shoulder(side * b.w * 0.6f, 0.26f * b.h, 0.24f);
        const Vec3 hand(side * b.w * 0.98f, 0.04f, 0.42f);
        Mesh& leg = out.legs[i == 0 ? kFrontLeft : kFrontRight];
        BuriedFaces legHidden;
        const Vec3 d = hand - shoulder;
        const float len = glm::length(d);
        // A cylinder runs from its origin along +y, so this turn from +y to the arm's direction
        // makes it reach from shoulder to hand. rotation expects unit vectors, hence the division.
        // At width and height 1 the arm is about 0.34 long.
        const glm::quat q = glm::rotation(Vec3(0, 1, 0), d / len);
        AddSolid(leg, legHidden, shapes::Cylinder(0.085f, 0.065f, len, 6, look.body),
                 glm::translate(Mat4(1.0f), shoulder) * glm::mat4_cast(q));
        AddSolid(leg, legHidden, shapes::Sphere(0.5f, 8, 4, foot),
                 Place(hand, Vec3(0.22f, 0.08f, 0.2f), Vec3(0.0f, side * 20.0f, 0.0f)));
        for (int toe = -1; toe <= 1; ++toe) {
            // Toes fan out round the hand's own 20 degree turn: -15, 20 and 55 degrees on the
            // right. At 0.11 from the centre, half the hand's width, they stick out over its edge.
            const float a = glm::radians(side * 20.0f + static_cast<float>(toe) * 35.0f);
            AddSolid(leg, legHidden, shapes::Sphere(0.04f, 4, 2, foot),
                     Place(hand + Vec3(std::sin(a) * 0.11f, 0.0f, std::cos(a) * 0.11f)));
        }
        // Filtered only against this leg's own solids. Legs have their own pivots, so a face
        // covered by the body or another leg could come into view when one of them turns.
        leg = legHidden.Without(leg);
        out.legPivots[i == 0 ? kFrontLeft : kFrontRight] = shoulder;
        // Only the right hand gets an attachment point, 0.08 above the hand's centre.
        if (i == 1) out.rightHand = hand + Vec3(0.0f, 0.08f, 0.0f);
    }
    // Back legs: big folded thighs at the sides with long flat feet pointing forward.
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        Mesh& leg = out.legs[i == 0 ? kBackLeft : kBackRight];
        BuriedFaces legHidden;
        // The thigh's centre is at 0.95 of the body's half width, so its inner part overlaps the
        // body. Those faces stay, as the body is a different part.
        AddSolid(leg, legHidden, shapes::IcoSphere(0.5f, 1, look.body),
                 Place(Vec3(side * b.w * 0.95f, 0.2f * b.h, -0.08f), Vec3(0.3f, 0.34f * b.h, 0.5f),
                       Vec3(-10.0f, side * 20.0f, 0.0f)));
        AddSolid(leg, legHidden, shapes::Sphere(0.5f, 8, 4, foot),
                 Place(Vec3(side * b.w * 1.12f, 0.03f, 0.12f), Vec3(0.22f, 0.07f, 0.36f),
                       Vec3(0.0f, side * 25.0f, 0.0f)));
        leg = legHidden.Without(leg);
        // The pivot lies further in than the thigh's centre, at 0.8 of the half width, so the leg
        // turns from within the body's side.
        out.legPivots[i == 0 ? kBackLeft : kBackRight] =
            Vec3(side * b.w * 0.8f, 0.25f * b.h, -0.1f);
    }
    return out;
}

}  // namespace frontend
