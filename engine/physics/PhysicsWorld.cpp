/*
 * Keeps bodies and colliders in reusable slots and turns their poses into trigger events and query
 * answers. Handles pair a slot with its generation, and lookups refuse a handle whose generation
 * has moved on. Changes to a collider's shape, frame or body mark it stale, while a moved body
 * takes a new version number; Placed and SweepBounds compare both and rebuild a collider's world
 * data when it is next needed. Step applies pending body moves, gathers the enabled colliders,
 * lets the grid propose pairs, filters and tests them, then passes the sorted result through the
 * tracker to the listener. Queries skip the grid and walk the collider slots, so they see poses
 * changed since the last Step.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/ShapeOverlap.h"
#include "engine/physics/ShapeRaycast.h"

namespace engine {
namespace {

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(const Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Rotations from outside may drift from unit length; a zero one means "no rotation".
Quat Normalized(const Quat& q) {
    // The threshold also keeps the division away from a length near zero.
    const float len = glm::length(q);
    return len > 1e-6f ? q / len : QuatIdentity();
}

// One NaN let through would spread by way of FramePose into the boxes, where comparisons with it
// are false and overlaps would silently go missing.
bool FinitePose(const Pose& p) {
    return Finite(p.position) && Finite(p.rotation) && Finite(p.scale);
}

std::string Describe(const char* action, std::uint32_t index) {
    return std::string("PhysicsWorld: ") + action + " on a stale or unknown handle (slot " +
           std::to_string(index) + "); ignored";
}

// Tag returns a reference, so its answer for a stale handle needs a string that outlives the call.
const std::string kNoTag;

// The radius of the sphere about the shape's centre that holds the shape in a frame of
// this scale (its extent along any axis is within it), with slack far above the rounding
// of the exact box.
float Reach(const ColliderShape& shape, const Vec3& scale) {
    // A mirrored frame has negative scale but the same extent, so only the magnitudes count.
    const Vec3 s = glm::abs(scale);
    float reach = 0.0f;
    switch (shape.type) {
        case ShapeType::Sphere:
            // The largest axis scale decides: radius 0.5 under scale (1, 2, 3) gives 1.5.
            reach = shape.radius * std::max({s.x, s.y, s.z});
            break;
        case ShapeType::Capsule: {
            // The two axes across the capsule, looked up by its long axis: for axis 1 they are 2
            // and 0. The axis enum must therefore keep the values 0 to 2.
            constexpr int kNext[3] = {1, 2, 0};
            constexpr int kLast[3] = {2, 0, 1};
            const int a = static_cast<int>(shape.axis);
            const float across = shape.radius * std::max(s[kNext[a]], s[kLast[a]]);
            // The height counts tip to tip, so half of it is the reach along the axis. Height 2
            // and radius 0.5 at scale 1 give max(1, 0.5) = 1; a capsule shorter than it is wide
            // falls back to its radius.
            reach = std::max(shape.height * s[a] * 0.5f, across);
            break;
        }
        case ShapeType::Box:
            // Half the diagonal holds the box however it is turned: half extents (1, 2, 2) at
            // scale 1 give 3.
            reach = glm::length(shape.halfExtents * s);
            break;
    }
    // The constant part keeps even a zero-sized shape above 0, so a stored reach is not mistaken
    // for the negative "to be found" mark.
    return reach + reach * 1e-3f + 1e-5f;
}

}  // namespace

PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : settings_(settings), grid_(settings.cellSize) {}

// ---- bodies -------------------------------------------------------------------

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
    // The most recently freed slot is reused first; the vector grows when none is free.
    std::uint32_t index;
    if (!freeBodies_.empty()) {
        index = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(bodies_.size());
        bodies_.emplace_back();
    }
    // Taken after the vector has grown, since growth may move the slots.
    BodySlot& b = bodies_[index];
    b.alive = true;
    // There is no earlier pose to keep, so a non-finite part becomes the origin or no rotation,
    // without a warning.
    b.position = Finite(desc.position) ? desc.position : Vec3(0.0f);
    b.rotation = Finite(desc.rotation) ? Normalized(desc.rotation) : QuatIdentity();
    // A reused slot may still hold moves requested for its former body; left in place, the next
    // Step would apply them to this one.
    b.pendingPosition.reset();
    b.pendingRotation.reset();
    // The clock is shared by all bodies and counts up before use, so the first version is 1.
    // Version 0 stays free to mean "no body", and a reused slot does not repeat a version some
    // collider has cached.
    Moved(b);
    ++bodyCount_;
    return {index, b.generation};
}

// Walks the whole collider list, because a body keeps no list of what is attached to it.
void PhysicsWorld::DestroyBody(BodyId id) {
    BodySlot* b = FindBody(id, "DestroyBody");
    if (!b) return;
    for (std::uint32_t i = 0; i < colliders_.size(); ++i) {
        ColliderSlot& c = colliders_[i];
        if (!c.alive || c.desc.body != id) continue;
        // Must be worked out while the body is still alive: afterwards IsValid fails and FramePose
        // would return the relative pose as if it were the world pose.
        const Pose world = FramePose(c.desc);
        c.desc.body = BodyId{};
        c.desc.pose = world;
        MarkStale(c);
    }
    b->alive = false;
    // Makes old handles fail IsValid: after {3, 0} is destroyed, the next body in slot 3 is {3,
    // 1}.
    ++b->generation;
    freeBodies_.push_back(id.index);
    --bodyCount_;
}

// BodyPosition and queries keep seeing the old position until Step applies the request. A refused
// request leaves an earlier pending one in place.
void PhysicsWorld::MovePosition(BodyId id, const Vec3& position) {
    BodySlot* b = FindBody(id, "MovePosition");
    if (!b) return;
    if (!Finite(position)) {
        Log::Warning("PhysicsWorld: MovePosition with a non-finite position; ignored");
        return;
    }
    b->pendingPosition = position;
}

void PhysicsWorld::MoveRotation(BodyId id, const Quat& rotation) {
    BodySlot* b = FindBody(id, "MoveRotation");
    if (!b) return;
    if (!Finite(rotation)) {
        Log::Warning("PhysicsWorld: MoveRotation with a non-finite rotation; ignored");
        return;
    }
    b->pendingRotation = Normalized(rotation);
}

// Both parts are checked before either is written, so a bad rotation cannot leave the body half
// moved.
void PhysicsWorld::SetBodyPose(BodyId id, const Vec3& position, const Quat& rotation) {
    BodySlot* b = FindBody(id, "SetBodyPose");
    if (!b) return;
    if (!Finite(position) || !Finite(rotation)) {
        Log::Warning("PhysicsWorld: SetBodyPose with a non-finite pose; ignored");
        return;
    }
    b->position = position;
    b->rotation = Normalized(rotation);
    b->pendingPosition.reset();
    b->pendingRotation.reset();
    // Attached colliders are not visited here; they notice the new version when they are next
    // placed.
    Moved(*b);
}

Vec3 PhysicsWorld::BodyPosition(BodyId id) const {
    const BodySlot* b = FindBody(id, "BodyPosition");
    return b ? b->position : Vec3(0.0f);
}

Quat PhysicsWorld::BodyRotation(BodyId id) const {
    const BodySlot* b = FindBody(id, "BodyRotation");
    return b ? b->rotation : QuatIdentity();
}

// ---- colliders ----------------------------------------------------------------

ColliderId PhysicsWorld::CreateCollider(const ColliderDesc& desc) {
    // Reuses slots as CreateBody does, and the slot keeps the generation it reached when last
    // freed.
    std::uint32_t index;
    if (!freeColliders_.empty()) {
        index = freeColliders_.back();
        freeColliders_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(colliders_.size());
        colliders_.emplace_back();
    }
    ColliderSlot& c = colliders_[index];
    c.alive = true;
    // Tag, owner, trigger and enabled flags are taken as given; the fields with rules are reset
    // and set again below.
    c.desc = desc;
    MarkStale(c);
    ++colliderCount_;
    const ColliderId id{index, c.generation};
    // Route the fields through the setters so bad values get the same guards.
    c.desc.body = BodyId{};
    // SetLayer keeps the current layer when it refuses one, so this makes 0 the fallback: a desc
    // asking for layer 40 ends up on layer 0.
    c.desc.layer = 0;
    if (desc.body.Valid()) SetColliderBody(id, desc.body);
    SetLayer(id, desc.layer);
    // Also forgets the reach cached for the slot's former collider.
    SetShape(id, desc.shape);
    // A refused pose keeps the previous one, which must be the default here and not the unchecked
    // pose copied from desc.
    c.desc.pose = Pose{};
    SetColliderPose(id, desc.pose);
    return id;
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
    ColliderSlot* c = FindCollider(id, "DestroyCollider");
    if (!c) return;
    // Uses the handle the contacts were recorded under, before the slot moves to its next
    // generation.
    tracker_.EndContactsOf(id);
    c->alive = false;
    // Releases the tag and the rest. A default desc counts as enabled, so loops over the slots
    // must test alive as well.
    c->desc = ColliderDesc{};
    ++c->generation;
    freeColliders_.push_back(id.index);
    --colliderCount_;
}

void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
    ColliderSlot* c = FindCollider(id, "SetEnabled");
    if (!c) return;
    // Only the change from enabled to disabled ends contacts; repeating the same state does
    // nothing more.
    if (c->desc.enabled && !enabled) tracker_.EndContactsOf(id);
    c->desc.enabled = enabled;
}

// Like layer, tag and owner, this does not affect where the shape is, so nothing is marked stale.
// Step reads it afresh when it gathers the colliders.
void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
    if (ColliderSlot* c = FindCollider(id, "SetTrigger")) c->desc.isTrigger = isTrigger;
}

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
    ColliderSlot* c = FindCollider(id, "SetLayer");
    if (!c) return;
    if (layer < 0 || layer >= kLayerCount) {
        Log::Warning("PhysicsWorld: layer " + std::to_string(layer) +
                     " is outside 0..31; keeping layer " + std::to_string(c->desc.layer));
        return;
    }
    c->desc.layer = layer;
}

void PhysicsWorld::SetTag(ColliderId id, std::string tag) {
    if (ColliderSlot* c = FindCollider(id, "SetTag")) c->desc.tag = std::move(tag);
}

void PhysicsWorld::SetOwner(ColliderId id, OwnerKey owner) {
    if (ColliderSlot* c = FindCollider(id, "SetOwner")) c->desc.owner = owner;
}

void PhysicsWorld::SetShape(ColliderId id, const ColliderShape& shape) {
    ColliderSlot* c = FindCollider(id, "SetShape");
    if (!c) return;
    ColliderShape s = shape;
    // Sanitize corrects the copy in place and reports whether it had to, so the corrected shape is
    // still used.
    if (s.Sanitize())
        Log::Warning("PhysicsWorld: collider slot " + std::to_string(id.index) +
                     " had a negative or invalid size; it was set to 0");
    if (!Finite(s.center)) {
        Log::Warning("PhysicsWorld: collider centre is not finite; using the frame origin");
        s.center = Vec3(0.0f);
    }
    c->desc.shape = s;
    // The reach depends on the shape and the scale alone; SweepBounds works it out again when
    // needed.
    c->reach = -1.0f;
    MarkStale(*c);
}

void PhysicsWorld::SetColliderPose(ColliderId id, const Pose& pose) {
    ColliderSlot* c = FindCollider(id, "SetColliderPose");
    if (!c) return;
    if (!FinitePose(pose)) {
        Log::Warning("PhysicsWorld: collider pose is not finite; keeping the previous one");
        return;
    }
    // Compared before the pose is overwritten. A collider that just moves or turns keeps its
    // reach.
    if (pose.scale != c->desc.pose.scale) c->reach = -1.0f;
    c->desc.pose = pose;
    c->desc.pose.rotation = Normalized(pose.rotation);
    MarkStale(*c);
}

// An unknown body detaches the collider instead of leaving it on the old one. The pose is
// reinterpreted, not converted: with position (1, 0, 0) on an unturned body at (5, 0, 0) it sits
// at (6, 0, 0), and once detached at (1, 0, 0).
void PhysicsWorld::SetColliderBody(ColliderId id, BodyId body) {
    ColliderSlot* c = FindCollider(id, "SetColliderBody");
    if (!c) return;
    if (body.Valid() && !IsValid(body)) {
        Log::Warning("PhysicsWorld: collider attached to an unknown body; it stands alone");
        body = BodyId{};
    }
    c->desc.body = body;
    MarkStale(*c);
}

bool PhysicsWorld::IsEnabled(ColliderId id) const {
    const ColliderSlot* c = FindCollider(id, "IsEnabled");
    return c && c->desc.enabled;
}

bool PhysicsWorld::IsTrigger(ColliderId id) const {
    const ColliderSlot* c = FindCollider(id, "IsTrigger");
    return c && c->desc.isTrigger;
}

int PhysicsWorld::Layer(ColliderId id) const {
    const ColliderSlot* c = FindCollider(id, "Layer");
    return c ? c->desc.layer : 0;
}

// The reference points into the slot, so it must not be kept across creating or destroying
// colliders or setting the tag; copy the string to hold it longer.
const std::string& PhysicsWorld::Tag(ColliderId id) const {
    const ColliderSlot* c = FindCollider(id, "Tag");
    return c ? c->desc.tag : kNoTag;
}

OwnerKey PhysicsWorld::Owner(ColliderId id) const {
    const ColliderSlot* c = FindCollider(id, "Owner");
    return c ? c->desc.owner : 0;
}

BodyId PhysicsWorld::Body(ColliderId id) const {
    const ColliderSlot* c = FindCollider(id, "Body");
    return c ? c->desc.body : BodyId{};
}

ColliderShape PhysicsWorld::Shape(ColliderId id) const {
    const ColliderSlot* c = FindCollider(id, "Shape");
    return c ? c->desc.shape : ColliderShape{};
}

Pose PhysicsWorld::ColliderPose(ColliderId id) const {
    const ColliderSlot* c = FindCollider(id, "ColliderPose");
    return c ? c->desc.pose : Pose{};
}

Pose PhysicsWorld::WorldPose(ColliderId id) const {
    const ColliderSlot* c = FindCollider(id, "WorldPose");
    return c ? FramePose(c->desc) : Pose{};
}

WorldShape PhysicsWorld::ShapeInWorld(ColliderId id) const {
    const ColliderSlot* c = FindCollider(id, "ShapeInWorld");
    return c ? Placed(id.index).world : WorldShape{};
}

// ---- stepping -----------------------------------------------------------------

void PhysicsWorld::Step(float fixedDeltaTime) {
    // The delivery loop below is still walking events_, which a nested Step would clear and
    // refill.
    if (delivering_) {
        Log::Error("PhysicsWorld: Step called from a contact listener; refused");
        return;
    }
    for (BodySlot& b : bodies_) {
        // Bodies without a request keep their version, so the cached shapes of their colliders
        // stay good.
        if (!b.alive || (!b.pendingPosition && !b.pendingRotation)) continue;
        if (b.pendingPosition) b.position = *b.pendingPosition;
        if (b.pendingRotation) b.rotation = *b.pendingRotation;
        b.pendingPosition.reset();
        b.pendingRotation.reset();
        Moved(b);
    }

    // As many colliders as the last step had: few enough to be swept directly.
    const bool roomy = active_.size() <= UniformGrid::kDirectLimit;
    // The size read above is the last step's, so it has to be taken before this clear. On the
    // first Step the list is empty, which counts as few whatever the world holds.
    active_.clear();
    activeBounds_.clear();
    activeTriggers_.clear();
    for (std::uint32_t i = 0; i < colliders_.size(); ++i) {
        if (!colliders_[i].alive || !colliders_[i].desc.enabled) continue;
        const ColliderSlot& c = colliders_[i];
        // The three lists are filled in step: entry k of each describes the same collider, and the
        // grid's pair numbers are these positions, not slots.
        active_.push_back({IdOf(i), c.desc.owner, c.desc.body, c.desc.layer, c.desc.isTrigger});
        // Among a few colliders a box around the sphere that holds the shape is cheaper
        // to follow, and the few pairs it lets through more cost little; in a crowd most
        // colliders meet another and need their exact shape anyway.
        activeBounds_.push_back(roomy ? SweepBounds(i) : Placed(i).bounds);
        activeTriggers_.push_back(c.desc.isTrigger ? 1 : 0);
    }
    // Only a trigger makes a contact, so pairs without one are never walked.
    grid_.Build(activeBounds_, activeTriggers_);

    touching_.clear();
    grid_.ForEachOverlappingPair([this, roomy](std::uint32_t i, std::uint32_t j) {
        const ActiveCollider& a = active_[i];
        const ActiveCollider& b = active_[j];
        // Cheap flag and id tests come first, so pairs that may not touch cost no exact shape.
        if (!CanTouch(a, b)) return;
        // The sphere boxes hold the exact ones, so this leaves the pairs the exact boxes
        // would have given.
        const ColliderSlot& ca = roomy ? Placed(a.id.index) : colliders_[a.id.index];
        // In a crowd the gathering loop has already called Placed for each active collider, so the
        // slots can be read directly.
        const ColliderSlot& cb = roomy ? Placed(b.id.index) : colliders_[b.id.index];
        if ((roomy && !ca.bounds.Overlaps(cb.bounds)) || !ShapesOverlap(ca.world, cb.world)) return;
        // Active colliders ascend by slot, so i < j already orders the pair.
        touching_.push_back({a.id, b.id, a.owner, b.owner});
    });
    // The grid's walking order must not show in the events; sorting by pair makes the same
    // contacts come out in the same order.
    std::sort(touching_.begin(), touching_.end());

    // Emptied just before the update and not after delivery, so LastEvents can still be read until
    // the next Step.
    events_.clear();
    tracker_.Update(touching_, events_);

    delivering_ = true;
    for (const ContactEvent& e : events_) {
        // Checked anew for each event because a callback may replace or clear the listener.
        // Undelivered events stay in events_.
        if (!listener_) break;
        switch (e.phase) {
            case ContactPhase::Enter:
                listener_->OnTriggerEnter(e.contact);
                break;
            case ContactPhase::Stay:
                listener_->OnTriggerStay(e.contact);
                break;
            case ContactPhase::Exit:
                listener_->OnTriggerExit(e.contact);
                break;
        }
    }
    delivering_ = false;
    (void)fixedDeltaTime;  // bodies are kinematic: moves need no time
}

bool PhysicsWorld::CanTouch(const ActiveCollider& a, const ActiveCollider& b) const {
    if (!a.isTrigger && !b.isTrigger) return false;
    // The test for 0 lets two colliders without an owner touch, though their keys are equal.
    if (a.owner != 0 && a.owner == b.owner) return false;
    // Two standalone colliders carry equal empty ids, so validity has to be checked before
    // equality.
    if (a.body.Valid() && a.body == b.body) return false;
    // One body is enough: a standalone trigger meets a collider on a body, but not another
    // standalone one.
    if (settings_.triggersNeedBody && !a.body.Valid() && !b.body.Valid()) return false;
    return layers_.Collide(a.layer, b.layer);
}

// ---- queries ------------------------------------------------------------------

bool PhysicsWorld::PassesQuery(const ColliderDesc& d, LayerMask mask,
                               QueryTriggers triggers) const {
    if (!d.enabled) return false;
    // Layer 3 has bit 8, so a mask of 7 (layers 0 to 2) leaves it out.
    if ((LayerBit(d.layer) & mask) == 0) return false;
    return !(d.isTrigger && triggers == QueryTriggers::Ignore);
}

void PhysicsWorld::CollectHits(const Vec3& origin, const Vec3& direction, float maxDistance,
                               LayerMask mask, QueryTriggers triggers,
                               std::vector<RayHit>& hits) const {
    const float len = glm::length(direction);
    // Written as a negated comparison so that a NaN length is refused too.
    if (!(len > 1e-8f) || !Finite(origin) || !std::isfinite(len)) {
        Log::Warning("PhysicsWorld: ray cast with a zero or non-finite ray; nothing hit");
        return;
    }
    // Negative and NaN distances find nothing, without a warning; the default infinity passes.
    if (!(maxDistance >= 0.0f)) return;
    // With a unit direction, distances are world units: direction (0, 0, 10) with maxDistance 5
    // reaches 5 units, not 50.
    const Vec3 dir = direction / len;
    // Goes in slot order, which Raycast and RaycastAll rely on to settle equal distances.
    for (std::uint32_t i = 0; i < colliders_.size(); ++i) {
        const ColliderSlot& c = colliders_[i];
        if (!c.alive || !PassesQuery(c.desc, mask, triggers)) continue;
        if (auto hit = RaycastShape(Placed(i).world, origin, dir, maxDistance)) {
            hits.push_back(
                {IdOf(i), c.desc.owner, origin + dir * hit->distance, hit->normal, hit->distance});
        }
    }
}

std::optional<RayHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction,
                                            float maxDistance, LayerMask mask,
                                            QueryTriggers triggers) const {
    std::vector<RayHit> hits;
    CollectHits(origin, direction, maxDistance, mask, triggers, hits);
    if (hits.empty()) return std::nullopt;
    // Slots ascend in hits, so the first of equal distances is the lowest collider.
    return *std::min_element(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
        return a.distance < b.distance;
    });
}

std::vector<RayHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction,
                                             float maxDistance, LayerMask mask,
                                             QueryTriggers triggers) const {
    std::vector<RayHit> hits;
    CollectHits(origin, direction, maxDistance, mask, triggers, hits);
    // Must be a stable sort: hits at equal distance keep their slot order, which gives the
    // promised order by collider.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<ColliderId> PhysicsWorld::OverlapSphere(const Vec3& center, float radius,
                                                    LayerMask mask, QueryTriggers triggers) const {
    // Only the centre is set; a negative radius is left for OverlapShape to refuse.
    Pose pose;
    pose.position = center;
    return OverlapShape(ColliderShape::Sphere(radius), pose, mask, triggers);
}

std::vector<ColliderId> PhysicsWorld::OverlapShape(const ColliderShape& shape, const Pose& pose,
                                                   LayerMask mask, QueryTriggers triggers) const {
    std::vector<ColliderId> found;
    ColliderShape s = shape;
    // Unlike SetShape, a shape that needed correcting is refused outright instead of being queried
    // at size 0.
    if (s.Sanitize() || !FinitePose(pose)) {
        Log::Warning("PhysicsWorld: overlap query with an invalid shape or pose; nothing found");
        return found;
    }
    const WorldShape probe = WorldShape::Make(s, pose);
    const Aabb probeBounds = probe.Bounds();
    for (std::uint32_t i = 0; i < colliders_.size(); ++i) {
        const ColliderSlot& c = colliders_[i];
        if (!c.alive || !PassesQuery(c.desc, mask, triggers)) continue;
        const ColliderSlot& placed = Placed(i);
        // The box test is the cheap first pass; the exact test runs for what is left. Going up
        // through the slots leaves the result sorted by collider.
        if (probeBounds.Overlaps(placed.bounds) && ShapesOverlap(probe, placed.world))
            found.push_back(IdOf(i));
    }
    return found;
}

// ---- lookups ------------------------------------------------------------------

Pose PhysicsWorld::FramePose(const ColliderDesc& desc) const {
    // A stale body id is treated like none, so the pose is then taken as the world pose.
    if (!desc.body.Valid() || !IsValid(desc.body)) return desc.pose;
    const BodySlot& b = bodies_[desc.body.index];
    // A collider on the body's own object sits at its origin, unturned: the identity parts
    // are skipped, which gives the same numbers.
    Pose world;
    // The offset turns with the body: on a body at (10, 0, 0) turned 90 degrees about y, an offset
    // of (0, 0, 1) lands at (11, 0, 0).
    world.position = desc.pose.position == Vec3(0.0f)
                         ? b.position
                         : b.position + b.rotation * desc.pose.position;
    world.rotation =
        desc.pose.rotation == QuatIdentity() ? b.rotation : b.rotation * desc.pose.rotation;
    // Bodies have no scale, so the collider's own is the world scale, and it does not stretch the
    // offset above.
    world.scale = desc.pose.scale;
    return world;
}

// Writes the slot's mutable cache although it is const, so const queries on the same world must
// not run at the same time on several threads.
const PhysicsWorld::ColliderSlot& PhysicsWorld::Placed(std::uint32_t index) const {
    const ColliderSlot& c = colliders_[index];
    const BodyId body = c.desc.body;
    const std::uint64_t bodyVersion =
        body.Valid() && IsValid(body) ? bodies_[body.index].poseVersion : 0;
    // Two separate causes: the flag covers changes to the collider, the version covers its body.
    // If the body goes from version 4 to 9, the next call rebuilds and stores 9, and later calls
    // return at once until something changes.
    if (c.worldStale || c.worldBodyVersion != bodyVersion) {
        c.world = WorldShape::Make(c.desc.shape, FramePose(c.desc));
        c.bounds = c.world.Bounds();
        c.worldBodyVersion = bodyVersion;
        c.worldStale = false;
    }
    return c;
}

const Aabb& PhysicsWorld::SweepBounds(std::uint32_t index) const {
    const ColliderSlot& c = colliders_[index];
    const BodyId body = c.desc.body;
    const std::uint64_t bodyVersion =
        body.Valid() && IsValid(body) ? bodies_[body.index].poseVersion : 0;
    // Has its own flag and version, because this box can be current while the exact shape is not.
    if (!c.sweepStale && c.sweepBodyVersion == bodyVersion) return c.sweepBounds;
    if (!c.worldStale && c.worldBodyVersion == bodyVersion) {
        c.sweepBounds = c.bounds;  // the exact box is already at hand
    } else {
        const ColliderShape& shape = c.desc.shape;
        const Pose& pose = c.desc.pose;
        const BodySlot* b = body.Valid() && IsValid(body) ? &bodies_[body.index] : nullptr;
        // The centre as WorldShape::Make finds it, then the sphere about it that holds
        // the shape.
        Vec3 position = pose.position;
        // Repeats FramePose's arithmetic without building the whole pose; the two must agree, or
        // the box could miss the shape it has to hold.
        if (b != nullptr)
            position = pose.position == Vec3(0.0f) ? b->position
                                                   : b->position + b->rotation * pose.position;
        Vec3 center = position;
        // The sphere looks the same however it is turned, so rotation matters only when the
        // shape's centre is off the frame origin.
        if (shape.center != Vec3(0.0f)) {
            Quat rotation = pose.rotation;
            if (b != nullptr)
                rotation =
                    pose.rotation == QuatIdentity() ? b->rotation : b->rotation * pose.rotation;
            // The centre is scaled, then turned, then moved: centre (0, 1, 0) at scale 2,
            // unturned, lies 2 above the position.
            center = position + rotation * (pose.scale * shape.center);
        }
        if (c.reach < 0.0f) c.reach = Reach(shape, pose.scale);
        // Slack far above the rounding of the exact box, which grows with the distance
        // from the origin.
        const float reach =
            c.reach + 1e-6f * (std::abs(center.x) + std::abs(center.y) + std::abs(center.z));
        // With a reach of 1 and a centre at (1000, 0, 0), the box extends 1.001 to each side.
        c.sweepBounds = {center - Vec3(reach), center + Vec3(reach)};
    }
    c.sweepBodyVersion = bodyVersion;
    // worldStale is left alone, since the exact shape was not made here and Placed must still do
    // it.
    c.sweepStale = false;
    return c.sweepBounds;
}

// as_const selects the const overload; without it this would call itself forever. Casting the
// const away is allowed because this object is not const here.
PhysicsWorld::BodySlot* PhysicsWorld::FindBody(BodyId id, const char* action) {
    return const_cast<BodySlot*>(std::as_const(*this).FindBody(id, action));
}

// The single place where a bad body handle is reported; callers test for null and fall back. The
// pointer leads into bodies_, so it must not be kept across CreateBody.
const PhysicsWorld::BodySlot* PhysicsWorld::FindBody(BodyId id, const char* action) const {
    if (IsValid(id)) return &bodies_[id.index];
    Log::Warning(Describe(action, id.index));
    return nullptr;
}

PhysicsWorld::ColliderSlot* PhysicsWorld::FindCollider(ColliderId id, const char* action) {
    return const_cast<ColliderSlot*>(std::as_const(*this).FindCollider(id, action));
}

// Works as FindBody does, and its pointer must likewise not be kept across CreateCollider.
const PhysicsWorld::ColliderSlot* PhysicsWorld::FindCollider(ColliderId id,
                                                             const char* action) const {
    if (IsValid(id)) return &colliders_[id.index];
    Log::Warning(Describe(action, id.index));
    return nullptr;
}

}  // namespace engine
