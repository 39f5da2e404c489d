#pragma once
// What the renderer draws in one frame, as plain data. The renderer reads nothing
// else: a binding to the engine's scene fills this from the scene's objects, the demo
// and the tests fill it by hand.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "frontend/render/Camera.h"

namespace frontend {

enum class ModelKind {
    Frog,      // look = frog name ("Frog_Blue"); posed
    Weapon,    // look = weapon name ("Iron_Sword"); origin at the grip
    Food,      // look = food name ("Cherry", "Bomb_No_Tron")
    Crown,     // look = "CrownVang" / "CrownBac" / "CrownDong"
    Ground,    // outline + height: the walkable island
    Water,     // outline (or none: a wide pond around everything)
    Obstacle,  // outline + height, look picks the material ("Rock", "Log", "Bush")
    Effect,    // effect + progress
};

// The frog poses; numbered as the game's animation clip names.
enum class PoseName {
    Idle = 0,
    Run = 1,
    Walk = 2,
    Happy = 3,
    Sad = 4,
    Die = 5,
    Empty = 6,
    Appear = 7
};

enum class EffectKind {
    Ring,    // a ring on the ground growing and fading (spawn, pickup)
    Slash,   // a swing arc in front of the item's forward
    Burst,   // pieces flying out (death, bomb blast); tint colours them
    Dust,    // puffs behind a running frog
    Stun,    // stars circling over a head
    Glow,    // a soft column of light under a drop
    Marker,  // the ring on the ground under the player's frog; progress = seconds
};

// Points on a posed frog that other items can hang from.
enum class AttachPoint { None, Hand, Crown };

struct Transform {
    engine::Vec3 position{0.0f};
    engine::Quat rotation = engine::QuatIdentity();
    engine::Vec3 scale{1.0f};

    engine::Mat4 Matrix() const;
    bool operator==(const Transform&) const = default;
};

struct DrawItem {
    ModelKind kind = ModelKind::Frog;
    std::string look;
    std::vector<engine::Vec2> outline;  // x, z pairs in metres, world space
    float height = 0.0f;                // metres: obstacle height, ground thickness
    Transform transform;
    PoseName pose = PoseName::Idle;
    float poseTime = 0.0f;  // seconds since the pose began
    EffectKind effect = EffectKind::Ring;
    float progress = 0.0f;     // 0..1 through an effect's life
    uint32_t seed = 0;         // varies effects and idle timing between items
    engine::Color tint{1.0f};  // multiplies the colours; alpha < 1 draws see-through
    bool castShadow = true;
    // With a parent (an index of an earlier Frog item), `transform` is local to the
    // parent's attach point, which follows the parent's pose.
    int parent = -1;
    AttachPoint attach = AttachPoint::None;
    bool operator==(const DrawItem&) const = default;
};

struct SceneLight {
    engine::Vec3 direction = glm::normalize(engine::Vec3(-0.4f, -1.0f, 0.35f));  // light travels
    engine::Color color{1.0f, 0.96f, 0.88f, 1.0f};
    engine::Color skyAmbient{0.5f, 0.55f, 0.66f, 1.0f};
    engine::Color groundAmbient{0.3f, 0.28f, 0.24f, 1.0f};
    bool operator==(const SceneLight&) const = default;
};

enum class UiKind { Rect, Image, Text };
enum class FillMethod { None, Horizontal, Radial };
enum class TextAlign { Left, Center, Right };

struct UiItem {
    UiKind kind = UiKind::Rect;
    // Canvas units (the canvas's reference resolution), origin top-left, y down.
    engine::Vec2 position{0.0f};
    engine::Vec2 size{100.0f};
    engine::Vec2 pivot{0.5f};  // which point of the rectangle `position` names
    engine::Color color{1.0f};
    float cornerRadius = 0.0f;  // canvas units; half the height makes a pill
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.0f;  // 0..1; radial fills clockwise from the top
    std::string image;        // a registered texture name (Image)
    std::string text;         // Text
    float fontSize = 32.0f;   // canvas units
    TextAlign align = TextAlign::Center;
    engine::Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 0.0f;  // 0..1 of the glyph's soft edge band
    float alpha = 1.0f;         // group alpha of the item's group, multiplied in
    // Images turn by this much (radians, clockwise on the screen) about their centre.
    float rotation = 0.0f;
    // Drawn only inside this rectangle (pixels, origin top-left: x, y, width, height),
    // e.g. a scroll list's window; a width of 0 or less clips nothing.
    engine::Vec4 clip{0.0f};
};

struct UiCanvas {
    int sortOrder = 0;  // lower draws first
    engine::Vec2 referenceSize{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;  // 0 scales by width, 1 by height
    float groupAlpha = 1.0f;
    std::vector<UiItem> items;  // drawn in order
};

// A small 3D scene of its own, rendered before the canvases into the texture `texture`
// (width x height pixels, clear where nothing is drawn), which an Image item of a canvas
// shows in its place: a live preview of a frog drawn inside a UI rectangle.
struct PreviewScene {
    std::string texture;
    int width = 0;
    int height = 0;
    Camera camera;
    SceneLight light;
    std::vector<DrawItem> items;
    bool operator==(const PreviewScene&) const = default;
};

struct FrameDescription {
    Camera camera;
    SceneLight light;
    engine::Color clearColor{0.64f, 0.83f, 0.93f, 1.0f};
    float groundHeight = 0.0f;  // where blob shadows fall
    double time = 0.0;          // seconds; animates the water
    std::vector<DrawItem> items;
    std::vector<UiCanvas> canvases;
    std::vector<PreviewScene> previews;
};

}  // namespace frontend
