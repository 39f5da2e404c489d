/*
 * Turns a frame description into GL draw calls, using two builds of one shader pair. Render fixes
 * the order: clear, uniforms, ResolveWorlds, solid items, the merged map, shadows, then blended
 * items. ResolveWorlds has to run before anything is drawn, because the later passes look up world
 * matrices and frog poses by item index. Frog, Static and Map fill mesh caches on demand, while
 * Init builds the shapes shared by effects and shadows, so it must succeed before the first
 * Render. Geometry goes out through Draw, which picks the program and keeps the counts.
 */
#include "frontend/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "frontend/models/FrogPose.h"
#include "frontend/models/ItemBuilders.h"
#include "frontend/models/WorldBuilders.h"
#include "frontend/render/Gl.h"
#include "frontend/render/SceneShaders.h"

namespace frontend {
namespace {

using engine::Color;
using engine::Mat4;
using engine::Vec3;

constexpr float kTau = 6.2831853f;

// A small integer hash so effect pieces scatter the same way every frame.
float Hash01(uint32_t seed, uint32_t i) {
    uint32_t h = seed * 747796405u + i * 2891336453u + 0x9e3779b9u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // The low 24 bits fit a float exactly, and dividing by 2^24 gives a value from 0 up to but not
    // including 1.
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000);
}

// Map kinds add height and outline, since two pieces of one look can differ in shape: a ground of
// look "Grass", height 0.5 and first point (1, 2) gives its kind number, then
// "|Grass|0.5000|1.0000,2.0000". Shapes that agree to four decimals share a mesh.
std::string StaticKey(const DrawItem& item) {
    std::string key = std::to_string(static_cast<int>(item.kind));
    key.push_back('|');
    key.append(item.look);
    if (item.kind == ModelKind::Ground || item.kind == ModelKind::Water ||
        item.kind == ModelKind::Obstacle) {
        char number[48];
        std::snprintf(number, sizeof(number), "|%.4f", static_cast<double>(item.height));
        key.append(number);
        for (const auto& p : item.outline) {
            std::snprintf(number, sizeof(number), "|%.4f,%.4f", static_cast<double>(p.x),
                          static_cast<double>(p.y));
            key.append(number);
        }
    }
    return key;
}

Mat4 Scale(float s) {
    return glm::scale(Mat4(1.0f), Vec3(s));
}
Mat4 Move(const Vec3& v) {
    return glm::translate(Mat4(1.0f), v);
}
Mat4 Yaw(float radians) {
    return glm::rotate(Mat4(1.0f), radians, Vec3(0, 1, 0));
}

// Lower values are drawn first. Render sorts its solid items by this, and Map gathers pieces in
// passes 1 to 3, so a new map kind needs a value in that range or the merged mesh leaves it out.
int DrawPriority(ModelKind kind) {
    switch (kind) {
        case ModelKind::Obstacle:
            return 1;
        case ModelKind::Ground:
            return 2;
        case ModelKind::Water:
            return 3;
        default:
            return 0;
    }
}

// Effects count as see-through even at full tint, since DrawEffect may lower the alpha afterwards.
// The 0.999 limit matches the one in IsMapPiece, so a map piece that fades moves from the merged
// mesh to the blended pass.
bool IsTransparent(const DrawItem& item) {
    return item.kind == ModelKind::Effect || item.tint.a < 0.999f;
}

}  // namespace

// Holds a reference to the catalogue, which must outlive the renderer.
SceneRenderer::SceneRenderer(const ArtCatalog& art) : art_(art) {}
// Defined here because the header merely names FrogPose, and destroying the vector of poses needs
// the full type.
SceneRenderer::~SceneRenderer() = default;

// GLSL wants the #version line first, so it is joined on ahead of the FLAT define and the body. If
// the first build fails the second is skipped, and after either failure no mesh is made.
bool SceneRenderer::Init() {
    const std::string version = "#version 300 es\n";
    const std::string flat = version + "#define FLAT\n";
    if (!program_.Build("scene", (version + shaders::kSceneVertexBody).c_str(),
                        (version + shaders::kSceneFragmentBody).c_str()) ||
        !flatProgram_.Build("scene (flat)", (flat + shaders::kSceneVertexBody).c_str(),
                            (flat + shaders::kSceneFragmentBody).c_str()))
        return false;
    ring_ = GpuMesh(BuildRingEffect());
    slash_ = GpuMesh(BuildSlashEffect());
    shard_ = GpuMesh(BuildShardEffect());
    puff_ = GpuMesh(BuildPuffEffect());
    star_ = GpuMesh(BuildStarEffect());
    glow_ = GpuMesh(BuildGlowEffect());
    shadow_ = GpuMesh(BuildShadowDisc());
    marker_ = GpuMesh(BuildMarkerRing());
    return true;
}

// Builds the model on the first request for a look and returns the cached one after that.
// References stay valid while more looks are added, as the map holds pointers to the models.
const SceneRenderer::FrogModel& SceneRenderer::Frog(const std::string& look) {
    auto it = frogs_.find(look);
    if (it != frogs_.end()) return *it->second;
    auto model = std::make_unique<FrogModel>();
    model->layout = BuildFrog(art_.Frog(look));
    model->body = GpuMesh(model->layout.body);
    model->head = GpuMesh(model->layout.head);
    for (size_t i = 0; i < 4; ++i) model->legs[i] = GpuMesh(model->layout.legs[i]);
    // Only the vertices are dropped. The rest of the layout must stay, because ResolveWorlds hands
    // it to SampleFrogPose every frame.
    model->layout.body = Mesh();
    model->layout.head = Mesh();
    for (auto& leg : model->layout.legs) leg = Mesh();
    // A frog counts as one build, although it makes six GPU meshes.
    ++stats_.meshesBuilt;
    return *frogs_.emplace(look, std::move(model)).first->second;
}

// Serves items drawn one by one, which for map kinds means those IsMapPiece turns down, such as a
// parented or faded obstacle. Entries stay for the renderer's life, and a kind with no builder
// gets an empty mesh that is cached like the rest.
const GpuMesh& SceneRenderer::Static(const DrawItem& item) {
    const std::string key = StaticKey(item);
    auto it = statics_.find(key);
    if (it != statics_.end()) return it->second;
    Mesh mesh;
    switch (item.kind) {
        case ModelKind::Weapon:
            mesh = BuildWeapon(art_.Weapon(item.look));
            break;
        case ModelKind::Food:
            mesh = BuildFood(art_.Food(item.look));
            break;
        case ModelKind::Crown:
            mesh = BuildCrown(art_.Crown(item.look));
            break;
        case ModelKind::Ground:
            // The height has a floor but no ceiling here, unlike in Map: 0.2 becomes 0.5 and 2
            // stays 2, where Map gives 0.45 and 0.5.
            mesh = BuildGround(item.outline, std::max(item.height, 0.5f));
            break;
        case ModelKind::Water:
            mesh = BuildWater(item.outline);
            break;
        case ModelKind::Obstacle:
            mesh = BuildObstacle(item.outline, item.height, item.look);
            break;
        default:
            break;
    }
    ++stats_.meshesBuilt;
    return statics_.emplace(key, GpuMesh(mesh)).first->second;
}

// Skips the switch when the wanted program is already current. It relies on current_, so code that
// binds a program by another route has to update that pointer, as Render does after setting the
// frame uniforms.
ShaderProgram& SceneRenderer::Use(bool flat) {
    ShaderProgram& wanted = flat ? flatProgram_ : program_;
    if (current_ != &wanted) {
        wanted.Use();
        current_ = &wanted;
    }
    return wanted;
}

// The mesh decides which program draws it, and the shading becomes uMode, which the vertex shader
// tells apart at 0.5 and 1.5. An empty mesh returns before the counters, so it does not show up in
// the statistics.
void SceneRenderer::Draw(const GpuMesh& mesh, const Mat4& model, const Color& tint,
                         Shading shading) {
    if (mesh.Empty()) return;
    ShaderProgram& program = Use(mesh.Flat());
    program.Set("uModel", model);
    // The inverse transpose keeps normals at right angles to their faces under uneven scale: a
    // scale of (2, 1, 1) doubles a position's x but halves a normal's. It needs an invertible
    // model matrix. The other two modes leave the shader before reading it, so they skip the work.
    if (shading == Shading::Lit)
        program.Set("uNormalMatrix", Mat4(glm::inverseTranspose(glm::mat3(model))));
    program.Set("uTint", tint);
    program.Set("uMode", static_cast<float>(shading));
    mesh.Draw();
    ++stats_.drawCalls;
    stats_.triangles += mesh.TriangleCount();
}

// One pass is enough because a parent has to stand earlier in the list than its child. An item
// whose parent index is negative, its own or a later one is placed as if it had no parent.
void SceneRenderer::ResolveWorlds(const FrameDescription& frame) {
    const auto& items = frame.items;
    worlds_.assign(items.size(), Mat4(1.0f));
    poseSlot_.assign(items.size(), -1);
    poses_.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        Mat4 parent(1.0f);
        if (item.parent >= 0 && static_cast<size_t>(item.parent) < i) {
            const auto p = static_cast<size_t>(item.parent);
            parent = worlds_[p];
            if (poseSlot_[p] >= 0) {
                const FrogPose& pose = poses_[static_cast<size_t>(poseSlot_[p])];
                // With a frog at index 0 and a weapon at index 1 held in its hand, the weapon ends
                // up at worlds_[0] * pose.weapon * its own transform.
                if (item.attach == AttachPoint::Hand) parent = parent * pose.weapon;
                if (item.attach == AttachPoint::Crown) parent = parent * pose.crown;
            }
        }
        worlds_[i] = parent * item.transform.Matrix();
        if (item.kind == ModelKind::Frog) {
            const FrogModel& frog = Frog(item.look);
            // The slot is the index the next pose will get, so it has to be taken before the
            // push_back.
            poseSlot_[i] = static_cast<int>(poses_.size());
            poses_.push_back(SampleFrogPose(frog.layout, item.pose, item.poseTime, item.seed));
        }
    }
}

// Needs ResolveWorlds to have run on this same frame, since index picks the world matrix and, for
// a frog, the pose slot.
void SceneRenderer::DrawItemNow(const DrawItem& item, size_t index) {
    const Mat4& world = worlds_[index];
    if (item.kind == ModelKind::Effect) {
        DrawEffect(item, world);
        return;
    }
    if (item.kind == ModelKind::Frog) {
        const FrogModel& frog = Frog(item.look);
        const FrogPose& pose = poses_[static_cast<size_t>(poseSlot_[index])];
        // Head and legs are placed relative to this matrix, so a movement of the pose's root or
        // body carries them along.
        const Mat4 body = world * pose.root * pose.body;
        Draw(frog.body, body, item.tint, false);
        Draw(frog.head, body * pose.head, item.tint, false);
        // A see-through frog is a sprint's afterimage, gone in a blink: its body and head
        // make the trail, and its legs would only be more triangles to fill.
        if (item.tint.a < 0.999f) return;
        for (size_t k = 0; k < 4; ++k) Draw(frog.legs[k], body * pose.legs[k], item.tint, false);
        return;
    }
    Draw(Static(item), world, item.tint, false);
}

// Ring, Slash, Burst and Dust play once and use p, held to 0..1. Stun, Marker and Glow use the raw
// progress as a running clock, so their waves carry on past 1.
void SceneRenderer::DrawEffect(const DrawItem& item, const Mat4& world) {
    const float p = std::clamp(item.progress, 0.0f, 1.0f);
    Color tint = item.tint;
    switch (item.effect) {
        case EffectKind::Ring:
            // The clamp on p keeps the base of pow from going negative. Halfway through, alpha is
            // down to about 0.41 of the tint and the scale is 0.9, on its way from 0.3 to 1.5.
            tint.a *= std::pow(1.0f - p, 1.3f);
            Draw(ring_, world * Move(Vec3(0, 0.03f, 0)) * Scale(0.3f + 1.2f * p), tint, true);
            break;
        case EffectKind::Slash:
            // The arc spans 150 degrees from +X; turn it to sweep across the forward side.
            tint.a *= std::sin(p * kTau * 0.5f);
            // Alpha follows half a sine wave, full at p = 0.5 and 0 at both ends, while the yaw
            // swings from -35 degrees through -15 to 5.
            Draw(slash_,
                 world * Move(Vec3(0, 0.45f, 0)) * Yaw(glm::radians(-15.0f + 40.0f * (p - 0.5f))),
                 tint, true);
            break;
        case EffectKind::Burst:
            // Nothing is stored between frames: the same seed and progress give the same burst.
            // The offsets 0, 50, 100 and 150 keep the four random series apart, which holds for up
            // to 50 shards.
            for (uint32_t i = 0; i < 14; ++i) {
                const float a = kTau * Hash01(item.seed, i);
                const float speed = 1.4f + 1.6f * Hash01(item.seed, i + 50);
                const float lift = 2.0f + 2.5f * Hash01(item.seed, i + 100);
                // The height is a thrown path: with a lift of 4 it starts at 0.3, peaks at 1.3
                // when p is 0.5 and is back at 0.3 when p is 1.
                const Vec3 at(std::cos(a) * speed * p, 0.3f + lift * p - 4.0f * p * p,
                              std::sin(a) * speed * p);
                const float s = (1.0f - p) * (0.6f + 0.8f * Hash01(item.seed, i + 150));
                Color c = (i % 3 == 0) ? Color(1.0f, 1.0f, 1.0f, tint.a) : tint;
                c.a *= 1.0f - p * p;
                // The size runs down to 0 at the end, and the floor of 0.01 keeps the matrix
                // invertible for the normal matrix in Draw.
                Draw(shard_,
                     world * Move(at) *
                         glm::rotate(Mat4(1.0f), p * 9.0f + a, glm::normalize(Vec3(1, a, 0.5f))) *
                         Scale(std::max(s, 0.01f)),
                     c, false);
            }
            break;
        case EffectKind::Dust:
            for (uint32_t i = 0; i < 3; ++i) {
                // The puffs start one after another. The first is done when p is about 0.77; the
                // third waits until about 0.23 and finishes exactly with p, as 1.3 - 0.3 = 1.
                const float k = std::clamp(p * 1.3f - 0.15f * static_cast<float>(i), 0.0f, 1.0f);
                Color c = tint;
                c.a *= (1.0f - k) * 0.8f;
                const Vec3 at(0.15f * (Hash01(item.seed, i) - 0.5f), 0.1f + 0.35f * k,
                              -0.25f * static_cast<float>(i));
                Draw(puff_, world * Move(at) * Scale(0.4f + 1.1f * k), c, false);
            }
            break;
        case EffectKind::Stun: {
            const float t = item.progress;
            for (uint32_t i = 0; i < 3; ++i) {
                // The stars sit a third of a turn apart and circle at 4 radians per unit of
                // progress. The last yaw takes the orbit angle back out, so a star spins at 3
                // radians per unit wherever it is on the circle.
                const float a = t * 4.0f + kTau * static_cast<float>(i) / 3.0f;
                Draw(star_,
                     world * Yaw(a) *
                         Move(Vec3(0.35f, 0.05f * std::sin(t * 6.0f + static_cast<float>(i)), 0)) *
                         Yaw(-a + t * 3.0f),
                     tint, false);
            }
            break;
        }
        case EffectKind::Marker: {
            // Flat on the ground under the frog, turning with it, so the player finds
            // their frog and sees where it faces; it breathes a little.
            const float t = item.progress;
            const float pulse = 1.0f + 0.05f * std::sin(t * 4.0f);
            // The offset amounts are the ones Render set before the shadows; disabling the offset
            // there does not reset them. The ring also lies at 0.02 over the ground, above the
            // shadows at 0.015.
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Just the x, z and heading are taken from the world matrix, so a parent that hops or
            // leans does not lift or tilt the ring. Column 2 is the item's +Z: if it points along
            // +X, atan2(1, 0) gives a quarter turn.
            Draw(marker_,
                 Move(Vec3(world[3].x, groundHeight_ + 0.02f, world[3].z)) *
                     Yaw(std::atan2(world[2].x, world[2].z)) *
                     Scale(item.transform.scale.x * pulse),
                 tint, true);
            glDisable(GL_POLYGON_OFFSET_FILL);
            break;
        }
        case EffectKind::Glow: {
            const float t = item.progress;
            // Alpha swings between half and all of the tint.
            tint.a *= 0.75f + 0.25f * std::sin(t * 3.0f);
            Draw(glow_,
                 world * glm::scale(Mat4(1.0f), Vec3(1.0f + 0.05f * std::sin(t * 4.0f), 1.0f,
                                                     1.0f + 0.05f * std::sin(t * 4.0f))),
                 tint, true);
            break;
        }
    }
}

// Ignores at.y: the disc lies just over the ground however high its caster is, and the caller
// expresses height through radius and alpha.
void SceneRenderer::DrawShadow(const Vec3& at, const engine::Vec2& radius, float alpha) {
    Draw(shadow_,
         Move(Vec3(at.x, groundHeight_ + 0.015f, at.z)) *
             glm::scale(Mat4(1.0f), Vec3(radius.x, 1.0f, radius.y)),
         Color(1.0f, 1.0f, 1.0f, alpha), Shading::Unlit);
}

// Expects Render to have turned blending on and depth writing off, so overlapping discs blend over
// each other.
void SceneRenderer::DrawShadows(const FrameDescription& frame) {
    for (size_t i = 0; i < frame.items.size(); ++i) {
        const DrawItem& item = frame.items[i];
        if (item.kind == ModelKind::Obstacle) {
            // Rocks, logs, stumps and bushes stand on the grass; lily pads and reeds
            // stand in the water, which takes no shadow.
            if (item.look == "LilyPad" || item.look == "Reeds" || item.outline.size() < 3) continue;
            // The box starts inside out, so the first point sets both corners. The check for three
            // points above means it does get filled.
            engine::Vec2 lo(1e9f), hi(-1e9f);
            for (const engine::Vec2& p : item.outline) {
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            // A little past the foot, and leaning away from the sun.
            const engine::Vec2 c = (lo + hi) * 0.5f;
            const Vec3 sun = glm::normalize(frame.light.direction);
            // With a sun direction of (0.6, -0.8, 0) and a height of 2 the centre moves 0.3 along
            // +X. Height widens the disc too: a box 2 wide and 1 tall gets a radius of 1 * 1.25 +
            // 0.15 = 1.4.
            const engine::Vec2 lean = engine::Vec2(sun.x, sun.z) * (0.25f * item.height);
            DrawShadow(Vec3(c.x + lean.x, 0.0f, c.y + lean.y),
                       (hi - lo) * 0.5f * 1.25f + 0.15f * item.height, 0.9f);
            continue;
        }
        if (!item.castShadow || item.parent >= 0) continue;
        float radius = 0.0f;
        switch (item.kind) {
            case ModelKind::Frog:
                radius = 0.68f;
                break;
            case ModelKind::Food:
                radius = 0.28f;
                break;
            case ModelKind::Weapon:
                radius = 0.3f;
                break;
            case ModelKind::Crown:
                radius = 0.25f;
                break;
            default:
                // Goes on to the next item, not just out of the switch, so a kind without a radius
                // gets no shadow.
                continue;
        }
        const Vec3 at = Vec3(worlds_[i][3]);
        // The pose can raise a frog without moving its item, so the pose root's height is added
        // below, scaled as the frog is.
        float lift = at.y - frame.groundHeight;
        if (poseSlot_[i] >= 0)
            lift += poses_[static_cast<size_t>(poseSlot_[i])].root[3].y * item.transform.scale.y;
        // A frog in the air leaves a smaller, fainter shadow, so its height reads.
        const float fade = std::clamp(1.0f - lift / 3.0f, 0.25f, 1.0f);
        // For a frog at scale 1 and a lift of 1.5, fade is 0.5 and the radius 0.68 shrinks to
        // 0.578. From a lift of 2.25 up, fade rests at 0.25.
        const float r = radius * item.transform.scale.x * (0.7f + 0.3f * fade);
        DrawShadow(at, engine::Vec2(r), fade * item.tint.a);
    }
}

// Decides whether Map merges an item. Parented pieces are refused because Map places a piece by
// its own transform alone, and the outline test keeps out the open water, which Render turns into
// the clear colour.
bool SceneRenderer::IsMapPiece(const DrawItem& item) {
    return item.parent < 0 && !item.outline.empty() &&
           (item.kind == ModelKind::Ground || item.kind == ModelKind::Obstacle ||
            item.kind == ModelKind::Water) &&
           item.tint.a >= 0.999f;
}

const SceneRenderer::MapModel& SceneRenderer::Map(const FrameDescription& frame) {
    // Known by what the pieces are made of, so a new map (or a changed one) is built
    // anew while the same one costs a hash a frame.
    uint64_t key = 14695981039346656037ull;
    // An FNV-1a hash over raw bytes, in item order, so reordering the pieces also causes a
    // rebuild. Any new field that shapes or colours the merged mesh has to be mixed in below, or a
    // change to it would leave the old map on screen.
    auto mix = [&key](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) key = (key ^ bytes[i]) * 1099511628211ull;
    };
    for (const DrawItem& item : frame.items) {
        if (!IsMapPiece(item)) continue;
        mix(&item.kind, sizeof item.kind);
        mix(item.look.data(), item.look.size());
        mix(&item.height, sizeof item.height);
        mix(item.outline.data(), item.outline.size() * sizeof(engine::Vec2));
        mix(&item.transform.position, sizeof item.transform.position);
        mix(&item.transform.rotation, sizeof item.transform.rotation);
        mix(&item.transform.scale, sizeof item.transform.scale);
        mix(&item.tint, sizeof item.tint);
    }
    if (key == map_.key && (!map_.flat.Empty() || !map_.blended.Empty())) return map_;
    // Obstacles, then the ground, then pools: what stands on the ground is drawn first,
    // so the ground fails the depth test under it instead of being shaded twice.
    Mesh merged;
    std::vector<std::vector<engine::Vec2>> grounds;
    for (int priority = 1; priority <= 3; ++priority) {
        for (const DrawItem& item : frame.items) {
            if (!IsMapPiece(item) || DrawPriority(item.kind) != priority) continue;
            Mesh piece;
            switch (item.kind) {
                case ModelKind::Ground:
                    // The shore's water hides the sides below half a metre down.
                    piece = BuildGround(item.outline, std::clamp(item.height, 0.45f, 0.5f));
                    grounds.push_back(item.outline);
                    break;
                case ModelKind::Water:
                    piece = BuildWater(item.outline);
                    break;
                default:
                    piece = BuildObstacle(item.outline, item.height, item.look);
                    break;
            }
            // Tint and placement are baked into the vertices, which is why Render draws the map
            // with a white tint and an identity matrix.
            for (MeshVertex& v : piece.Vertices()) v.color *= item.tint;
            merged.Append(piece, item.transform.Matrix());
        }
    }
    // One colour per face draws with shared vertices; the few fades apart.
    Mesh flat, blended;
    const auto& v = merged.Vertices();
    // Takes the vertices as separate triangles, three at a time. Colours are compared exactly, so
    // one differing corner sends the triangle to the blended mesh.
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        Mesh& to = (v[i].color == v[i + 1].color && v[i].color == v[i + 2].color) ? flat : blended;
        to.Vertices().insert(to.Vertices().end(), v.begin() + static_cast<long>(i),
                             v.begin() + static_cast<long>(i + 3));
    }
    map_.key = key;
    map_.flat = GpuMesh(flat);
    map_.blended = GpuMesh(blended);
    map_.shore = GpuMesh(BuildShores(grounds));
    ++stats_.meshesBuilt;
    return map_;
}

// Uniform values belong to a program, so Render calls this for both. It binds directly rather than
// through Use, and current_ does not follow.
void SceneRenderer::SetFrameUniforms(ShaderProgram& program, const FrameDescription& frame,
                                     const Mat4& viewProj, const Color& water) {
    program.Use();
    program.Set("uViewProj", viewProj);
    program.Set("uSunDir", glm::normalize(frame.light.direction));
    program.Set("uSunColor", Vec3(frame.light.color));
    program.Set("uSky", Vec3(frame.light.skyAmbient));
    program.Set("uGround", Vec3(frame.light.groundAmbient));
    program.Set("uEye", frame.camera.position);
    program.Set("uHaze", Vec3(frame.clearColor));
    program.Set("uWater", Vec3(water));
    // Wrapped while still a double, so the float keeps fine steps however long the clock has run.
    program.Set("uTime", static_cast<float>(std::fmod(frame.time, 1000.0)));
    program.Set("uNormalMatrix", Mat4(1.0f));
}

void SceneRenderer::Render(const FrameDescription& frame, int width, int height) {
    // Reset before anything else, so meshes built on demand later in this call count towards this
    // frame.
    stats_ = SceneStats{};
    glViewport(0, 0, width, height);
    groundHeight_ = frame.groundHeight;
    // Open water (a water item without an outline) reaches past every edge of the view,
    // so it is the clear colour rather than a plane: a full-screen layer less to fill.
    Color clear = frame.clearColor;
    openWater_ = -1;
    for (size_t i = 0; i < frame.items.size(); ++i) {
        const DrawItem& item = frame.items[i];
        if (item.kind == ModelKind::Water && item.outline.empty()) {
            openWater_ = static_cast<int>(i);
            clear = Color(Vec3(OpenWaterColor()) * Vec3(item.tint), 1.0f);
            // The same sum as the shader's lit branch for a face pointing straight up, without rim
            // and haze. With the sun straight overhead, ndl and sun are both 1 and the water is
            // multiplied by the sky colour plus 0.62 of the sun's.
            const float ndl = std::max(0.0f, -glm::normalize(frame.light.direction).y);
            const float sun = glm::smoothstep(-0.05f, 0.35f, ndl) * 0.75f + ndl * 0.25f;
            clear = Color(Vec3(clear) * (Vec3(frame.light.skyAmbient) +
                                         Vec3(frame.light.color) * sun * 0.62f),
                          1.0f);
            break;
        }
    }
    // A frame's own clear colour may be see-through (a preview drawn into a texture).
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClearDepthf(1.0f);
    // The stencil too, though nothing uses it: the window's depth shares its words with
    // the stencil, and a clear of the depth alone keeps the stencil's bits, which a
    // software renderer does pixel by pixel instead of filling the buffer.
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The target is cleared even so, but a height of 0 would divide by zero in the aspect ratio
    // below.
    if (width <= 0 || height <= 0) return;

    const Mat4 viewProj =
        frame.camera.Projection(static_cast<float>(width) / static_cast<float>(height)) *
        frame.camera.View();
    // The clear colour goes in as uWater, so shallow water fades into exactly what the screen was
    // cleared to.
    SetFrameUniforms(flatProgram_, frame, viewProj, clear);
    SetFrameUniforms(program_, frame, viewProj, clear);
    // program_ was set up last and is still bound, so this brings the record used by Use back in
    // step, whatever was bound between frames.
    current_ = &program_;

    ResolveWorlds(frame);

    // The view matrix mirrors to keep +X on the right, so front faces wind clockwise.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Small things first, the map next (the shore's water, obstacles, the island,
    // pools): the big surfaces then fail the depth test under what already stands on
    // them instead of being shaded and overdrawn, which is most of the cost on a
    // software renderer.
    std::vector<Pending> later;
    opaque_.clear();
    bool anyMap = false;
    for (size_t i = 0; i < frame.items.size(); ++i) {
        const DrawItem& item = frame.items[i];
        if (static_cast<int>(i) == openWater_) continue;
        if (IsMapPiece(item)) {
            anyMap = true;
        } else if (IsTransparent(item)) {
            later.push_back({i, glm::length(Vec3(worlds_[i][3]) - frame.camera.position)});
        } else {
            opaque_.push_back({i, static_cast<float>(DrawPriority(item.kind))});
        }
    }
    // Here the distance field holds the draw priority. The stable sort keeps the frame's order
    // among equals.
    std::stable_sort(opaque_.begin(), opaque_.end(),
                     [](const Pending& a, const Pending& b) { return a.distance < b.distance; });
    for (const Pending& p : opaque_) DrawItemNow(frame.items[p.index], p.index);
    if (anyMap) {
        // The shore's water before the island: the island's sides under the water line
        // then fail the depth test instead of being filled and covered.
        const MapModel& map = Map(frame);
        Draw(map.shore, Mat4(1.0f), Color(1.0f), Shading::Water);
        Draw(map.flat, Mat4(1.0f), Color(1.0f), Shading::Lit);
        Draw(map.blended, Mat4(1.0f), Color(1.0f), Shading::Lit);
    }

    glEnable(GL_BLEND);
    // Alpha has its own factors so that it gathers coverage: a half-clear piece over an empty
    // target leaves 0.5, where GL_SRC_ALPHA would leave 0.25. This matters when the target is
    // itself see-through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the discs towards the viewer in depth, so they do not flicker against
    // the ground they almost touch.
    glPolygonOffset(-1.0f, -1.0f);
    DrawShadows(frame);
    glDisable(GL_POLYGON_OFFSET_FILL);

    // Farthest first, because blending needs what lies behind to be there already.
    std::stable_sort(later.begin(), later.end(),
                     [](const Pending& a, const Pending& b) { return a.distance > b.distance; });
    glDisable(GL_CULL_FACE);
    for (const Pending& p : later) DrawItemNow(frame.items[p.index], p.index);
    // Has to be back on before the next frame: glClear obeys the depth mask, and Render clears
    // before it sets the mask itself.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

}  // namespace frontend
