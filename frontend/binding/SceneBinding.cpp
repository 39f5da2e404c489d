/*
 * Turns the live objects of a match into one flat list of draw items per frame. Describe empties
 * the list, then adds the map, the frogs and the remaining live content, and lets the UI binding
 * describe the canvases last. Frogs must come before items, because a held weapon refers to its
 * holder by the index that DescribeFrog stored in frogItems_, and such an index holds only for the
 * current list. Effects that run their course take their progress from Age, whose entries last
 * only while they are asked for in each frame.
 */
#include "frontend/binding/SceneBinding.h"

#include <cmath>
#include <cstdint>
#include <string>

#include <glm/gtx/matrix_decompose.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "frontend/binding/MapItems.h"
#include "game/characters/AfterimageEffect.h"
#include "game/characters/CharactorAnimation.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/CharactorSkin.h"
#include "game/characters/MainCharactor.h"
#include "game/characters/ParticleEffect.h"
#include "game/foundation/ILiveContent.h"
#include "game/foundation/Item.h"
#include "game/match/BulletItem.h"
#include "game/match/FoodItem.h"
#include "game/match/MapPrefab.h"
#include "game/match/WeaponDropFx.h"
#include "game/match/WeaponItem.h"
#include "game/match/WeaponTrail.h"
#include "game/ui/FrogPreview.h"

namespace frontend {
namespace {

using engine::Color;
using engine::Vec3;

// The same object keeps its look (spots, wobble phase) for its whole life.
uint32_t SeedOf(const engine::Object& object) {
    const std::uint64_t id = object.objectId();
    // The upper half of the id is folded into the lower one so that both count, and the
    // multiplications and shifts spread neighbouring ids apart. Unsigned overflow simply wraps, so
    // the same id gives the same seed.
    auto v = static_cast<uint32_t>(id ^ (id >> 32)) * 0x9e3779b9u;
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    return v ^ (v >> 15);
}

// Uses the world scale, parents included, times an extra factor for art whose size differs from
// the game object's.
Transform WorldOf(const engine::Transform& t, float scale = 1.0f) {
    Transform out;
    out.position = t.position();
    out.rotation = t.rotation();
    out.scale = t.lossyScale() * scale;
    return out;
}

// Matches by prefix, so a state called "Run_2" would give Run. No name in the table begins with
// another, so the order of rows does not matter; a new row that breaks this must stand before the
// shorter name. An empty or unknown state gives Idle.
PoseName PoseOf(const std::string& state) {
    static const struct {
        const char* name;
        PoseName pose;
    } table[] = {{"Idle", PoseName::Idle},    {"Walk", PoseName::Walk}, {"Run", PoseName::Run},
                 {"Happy", PoseName::Happy},  {"Sad", PoseName::Sad},   {"Die", PoseName::Die},
                 {"Appear", PoseName::Appear}};
    for (const auto& row : table)
        if (state.rfind(row.name, 0) == 0) return row.pose;
    return PoseName::Idle;
}

// An id without a name gives an empty look.
std::string NameOf(game::ItemID id) {
    const auto name = game::ItemIDName(id);
    return name ? std::string(*name) : std::string();
}

// The meaning of progress depends on the kind: some callers pass a share from 0 to 1, others the
// running time in seconds.
DrawItem Effect(EffectKind kind, const Transform& at, float progress, Color tint, uint32_t seed) {
    DrawItem d;
    d.kind = ModelKind::Effect;
    d.effect = kind;
    d.transform = at;
    d.progress = progress;
    d.tint = tint;
    d.seed = seed;
    d.castShadow = false;
    return d;
}

// A component without an object counts as hidden, as does one whose object or any parent is
// inactive.
bool Shown(const engine::Component& c) {
    return c.gameObject() != nullptr && c.gameObject()->activeInHierarchy();
}

}  // namespace

SceneBinding::SceneBinding() = default;

void SceneBinding::Describe(FrameDescription& frame, int width, int height) {
    // Read once, so that all ages and pulses of a frame refer to the same moment.
    now_ = engine::Time::time();
    frame.time = now_;
    // The marks are cleared here, set again by Age, and read by ForgetUnseen, which therefore has
    // to run after the last call that may ask for an age.
    for (auto& [key, seen] : ages_) seen.seen = false;
    frame.items.clear();
    frogItems_.clear();
    DescribeCamera(frame);
    DescribeMap(frame);
    DescribeFrogs(frame);
    DescribeItems(frame);
    ForgetUnseen();
    ui_.Describe(frame, width, height);
}

void SceneBinding::DescribeCamera(FrameDescription& frame) {
    engine::Camera* cam = engine::Camera::main();
    // Without a main camera the frame keeps the camera it came with.
    if (cam == nullptr) return;
    frame.camera.position = cam->transform().position();
    frame.camera.rotation = cam->transform().rotation();
    frame.camera.fovYDegrees = cam->fieldOfView;
    frame.camera.nearPlane = cam->nearClipPlane;
    // The far plane is capped: 1000 becomes 200, while 50 stays 50.
    frame.camera.farPlane = std::min(cam->farClipPlane, 200.0f);
}

void SceneBinding::DescribeMap(FrameDescription& frame) {
    const game::MapPrefab* map = game::MapPrefab::Current();
    const game::MapGeometry* g = map ? map->geometry() : nullptr;
    const engine::ObjectId id = map ? map->objectId() : 0;
    // The address alone is not enough, since a new map's geometry may land where a freed one was;
    // the map's id tells them apart. When the map goes away, g is null and the cached items are
    // emptied.
    if (g != mapGeometry_ || id != mapId_) {
        mapGeometry_ = g;
        mapId_ = id;
        mapItems_ = g ? BuildMapItems(*g) : std::vector<DrawItem>{};
    }
    if (mapItems_.empty()) {
        // Before the map is placed: open water only.
        DrawItem water;
        water.kind = ModelKind::Water;
        water.castShadow = false;
        frame.items.push_back(water);
        return;
    }
    // Copied, so the cached items stay as built for the next frame.
    frame.items.insert(frame.items.end(), mapItems_.begin(), mapItems_.end());
}

void SceneBinding::DescribeFrogs(FrameDescription& frame) {
    for (game::MainCharactor* frog : game::ILiveContent::GetAll<game::MainCharactor>())
        if (Shown(*frog)) DescribeFrog(frame, *frog);
}

void SceneBinding::DescribeFrog(FrameDescription& frame, game::MainCharactor& frog) {
    auto* anim = frog.GetModule<game::CharactorAnimation>();
    game::CharactorSkin* skin = anim ? anim->skin() : nullptr;
    DrawItem d;
    d.kind = ModelKind::Frog;
    // The worn skin decides the look; the character data stands in while there is no skin, and
    // with neither the look is empty.
    d.look = skin ? NameOf(skin->id) : (frog.data ? NameOf(frog.data->frogID) : std::string());
    // A frog with a world scale of 1.5 is drawn at 1.5 * 0.8 = 1.2. The effects below start from
    // this scaled transform, so they must not apply kFrogArtScale again.
    d.transform = WorldOf(frog.transform(), kFrogArtScale);
    d.seed = SeedOf(frog);
    if (const engine::Animator* animator = anim ? anim->animator() : nullptr) {
        d.pose = PoseOf(animator->controller().currentStateName());
        d.poseTime = animator->controller().stateTime();
    }
    // Taken before the push, so it is the index the frog's item is about to get. The crown below
    // and the held weapon in DescribeItems use it as their parent, so items already in the list
    // must not be moved or removed afterwards.
    const int index = static_cast<int>(frame.items.size());
    frogItems_[frog.objectId()] = index;
    frame.items.push_back(d);
    if (!frog.isEnemy) {
        // The player's own frog stands on a ring, so it is found at a glance in a crowd.
        Transform at = d.transform;
        at.scale = Vec3(d.transform.scale.x * 0.62f);
        frame.items.push_back(Effect(EffectKind::Marker, at, static_cast<float>(now_),
                                     Color(1.0f, 0.86f, 0.3f, 0.95f), d.seed));
    }

    if (skin != nullptr) {
        // The sprint's afterimages, each at the pose it was left in. Asking for them drops
        // the faded ones, which no one sees either way.
        if (auto* ghosts = skin->gameObject()->GetComponent<game::AfterimageEffect>()) {
            for (const game::AfterimageEffect::Ghost& g : ghosts->Ghosts()) {
                Vec3 scale, at, skew;
                engine::Quat rot;
                engine::Vec4 persp;
                // A matrix that cannot be split into position, rotation and scale yields no ghost.
                if (!glm::decompose(g.pose, scale, rot, at, skew, persp)) continue;
                // Starting from the frog's own item keeps its look and seed, so the ghost has the
                // same spots.
                DrawItem ghost = d;
                ghost.transform.position = at;
                ghost.transform.rotation = rot;
                // The recorded matrix does not go through WorldOf, so the art scale is applied
                // here.
                ghost.transform.scale = scale * kFrogArtScale;
                ghost.pose = PoseName::Run;
                ghost.tint = g.look.color;
                // At full strength a ghost has an alpha of 0.6. Those at 0.01 or less are left out
                // below, as they would cost a draw without being visible.
                ghost.tint.a = std::clamp(g.AlphaAt(now_) * 0.6f, 0.0f, 0.95f);
                ghost.castShadow = false;
                if (ghost.tint.a > 0.01f) frame.items.push_back(ghost);
            }
        }
        const float size = d.transform.scale.x;
        if (engine::GameObject* shield = skin->objShield(); shield && shield->activeInHierarchy()) {
            Transform at = d.transform;
            at.scale = Vec3(size * 1.1f);
            // Progress swings between 0.15 and 0.35 about every 1.26 seconds, so the ring pulses
            // and does not run through to its end.
            frame.items.push_back(Effect(EffectKind::Ring, at, 0.25f + 0.1f * std::sin(now_ * 5.0),
                                         Color(0.55f, 0.85f, 1.0f, 0.9f), d.seed));
        }
        if (engine::GameObject* boss = skin->objBossFx(); boss && boss->activeInHierarchy()) {
            Transform at = d.transform;
            at.scale = Vec3(size * 1.4f, size * 1.2f, size * 1.4f);
            frame.items.push_back(Effect(EffectKind::Glow, at, static_cast<float>(now_),
                                         Color(1.0f, 0.3f, 0.25f, 0.45f), d.seed));
        }
    }
    // The crown's own transform is left at its default, because its place comes from the parent
    // frog's attach point.
    if (game::Item* crown = anim ? anim->crown() : nullptr; crown && Shown(*crown)) {
        DrawItem c;
        c.kind = ModelKind::Crown;
        c.look = NameOf(crown->id);
        c.parent = index;
        c.attach = AttachPoint::Crown;
        frame.items.push_back(c);
    }
}

// Each live object is tried against the specific types first and the general Item last, and every
// matched branch ends with continue, so one object is described by a single branch.
void SceneBinding::DescribeItems(FrameDescription& frame) {
    for (game::ILiveContent* live : game::ILiveContent::all) {
        if (!live->IsAlive() || !Shown(*live)) continue;
        if (auto* weapon = dynamic_cast<game::WeaponItem*>(live)) {
            // A preview's weapon is drawn in the preview's own picture.
            if (weapon->gameObject()->GetComponentInParent<game::FrogPreview>() != nullptr)
                continue;
            DrawItem w;
            w.kind = ModelKind::Weapon;
            w.look = NameOf(weapon->id);
            const game::MainCharactor* holder =
                weapon->charactorWeapon()
                    ? weapon->gameObject()->GetComponentInParent<game::MainCharactor>()
                    : nullptr;
            // A weapon whose holder has no item this frame is treated like a loose one and drawn
            // at its own world transform.
            auto frogIt = holder ? frogItems_.find(holder->objectId()) : frogItems_.end();
            if (frogIt != frogItems_.end()) {
                // In the hand of the posed frog; the swing turns it about the grip.
                w.parent = frogIt->second;
                w.attach = AttachPoint::Hand;
                // Only the local rotation is passed on; the position and size come from the hand
                // of the parent frog.
                w.transform.rotation = weapon->transform().localRotation();
            } else {
                w.transform = WorldOf(weapon->transform());
            }
            frame.items.push_back(w);
            // Age is asked for only while the trail is emitting, so a pause of one frame drops its
            // entry and the next swing starts from 0 again.
            for (game::WeaponTrail* trail : weapon->trails()) {
                if (!trail->emitting || !Shown(*trail)) continue;
                // A swing's arc in front of the holder, sweeping while the trail is on.
                Transform at = frogIt != frogItems_.end() ? frame.items[frogIt->second].transform
                                                          : WorldOf(weapon->transform());
                at.scale = Vec3(at.scale.x * 1.4f);
                // The sweep takes twice the trail's time, and at least 0.1 seconds, which also
                // rules out a division by zero. With a time of 0.2 and an age of 0.1, p is 0.1 /
                // 0.4 = 0.25 and the slash progress is 0.15 + 0.7 * 0.25 = 0.325.
                const float p =
                    std::clamp(Age(*trail) / std::max(trail->time * 2.0f, 0.1f), 0.0f, 1.0f);
                frame.items.push_back(
                    Effect(EffectKind::Slash, at, 0.15f + 0.7f * p, trail->color, SeedOf(*trail)));
            }
            continue;
        }
        if (auto* drop = dynamic_cast<game::WeaponDropFx*>(live)) {
            frame.items.push_back(Effect(EffectKind::Glow, WorldOf(drop->transform()),
                                         static_cast<float>(now_), Color(1.0f, 0.85f, 0.3f, 0.7f),
                                         SeedOf(*drop)));
            continue;
        }
        if (auto* food = dynamic_cast<game::FoodItem*>(live)) {
            DrawItem f;
            f.kind = ModelKind::Food;
            f.look = NameOf(food->id);
            f.transform = WorldOf(food->transform(), 1.25f);
            f.seed = SeedOf(*food);
            frame.items.push_back(f);
            continue;
        }
        if (auto* bullet = dynamic_cast<game::BulletItem*>(live)) {
            DrawItem b;
            b.kind = ModelKind::Food;
            const std::string name = bullet->gameObject()->name();
            // Bullets are told apart only by their object's name: "Star" anywhere in it picks the
            // star, and any other name gets the special bullet. Renaming those objects changes
            // what is drawn.
            b.look = name.find("Star") != std::string::npos ? "Bullet_Star_1" : "Special_Bullet";
            b.transform = WorldOf(bullet->transform());
            b.castShadow = false;
            frame.items.push_back(b);
            continue;
        }
        auto* item = dynamic_cast<game::Item*>(live);
        if (item == nullptr) continue;
        const Transform at = WorldOf(item->transform());
        const uint32_t seed = SeedOf(*item);
        // A live time of zero or less counts as one second, so the division below is defined. With
        // a live time of 0.5 and an age of 0.25, p is 0.5.
        const float life = item->liveTime > 0.0f ? item->liveTime : 1.0f;
        const float p = std::clamp(Age(*item) / life, 0.0f, 1.0f);
        switch (item->id) {
            case game::ItemID::Fx_Chem:
                // The slash is complete after the first quarter of the life and then holds at 1.
                frame.items.push_back(Effect(EffectKind::Slash, at, std::min(p * 4.0f, 1.0f),
                                             Color(1.0f, 1.0f, 0.92f, 0.95f), seed));
                break;
            case game::ItemID::Fx_Die:
                frame.items.push_back(
                    Effect(EffectKind::Burst, at, p, Color(0.55f, 0.85f, 0.4f, 1.0f), seed));
                break;
            case game::ItemID::Fx_Run: {
                auto* puff = item->gameObject()->GetComponentInChildren<game::ParticleEffect>(true);
                // The dust shows while the particle effect plays, or whenever there is none to
                // ask.
                if (puff == nullptr || puff->isPlaying())
                    frame.items.push_back(Effect(EffectKind::Dust, at,
                                                 static_cast<float>(std::fmod(now_ * 2.5, 1.0)),
                                                 Color(0.93f, 0.88f, 0.78f, 0.9f), seed));
                break;
            }
            case game::ItemID::Fx_Bomb_No_Tron:
            case game::ItemID::Fx_Bomb_Ngao: {
                Transform big = at;
                big.scale *= 2.2f;
                frame.items.push_back(
                    Effect(EffectKind::Burst, big, p, Color(1.0f, 0.55f, 0.2f, 1.0f), seed));
                // The ring runs ahead of the burst and reaches its end at two thirds of the life.
                frame.items.push_back(Effect(EffectKind::Ring, big, std::min(p * 1.5f, 1.0f),
                                             Color(1.0f, 0.8f, 0.4f, 1.0f), seed));
                break;
            }
            case game::ItemID::Fx_Choang: {
                Transform head = at;
                // The lift follows the item's scale, so at a scale of 2 the stars are 2.2 above
                // its origin.
                head.position.y += 1.1f * at.scale.y;
                frame.items.push_back(Effect(EffectKind::Stun, head, static_cast<float>(now_),
                                             Color(1.0f, 0.9f, 0.3f, 1.0f), seed));
                break;
            }
            // Items with other ids add nothing here; a crown, for instance, is added along with
            // its frog.
            default:
                break;
        }
    }
}

float SceneBinding::Age(const engine::Object& object) {
    // An existing entry is left as it is, so the start time is set only on first sight. Marking it
    // seen is what keeps it past ForgetUnseen, so an effect that needs its age must ask in every
    // frame.
    auto [it, fresh] = ages_.try_emplace(object.objectId());
    if (fresh) it->second.since = now_;
    it->second.seen = true;
    return static_cast<float>(now_ - it->second.since);
}

void SceneBinding::ForgetUnseen() {
    // A pooled object shown again later starts a new life.
    std::erase_if(ages_, [](const auto& entry) { return !entry.second.seen; });
}

}  // namespace frontend
