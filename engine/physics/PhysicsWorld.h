#pragma once
// A small physics world for trigger gameplay: kinematic bodies, sphere, capsule and box
// colliders, trigger contacts and queries. There is no dynamics: bodies go exactly where
// they are moved, and non-trigger colliders only serve queries and as the other side of
// a trigger contact.
//
// A contact exists between two enabled colliders when all of these hold: at least one of
// them is a trigger; their owners differ (or one has none); they are not on the same
// body; at least one is on a body (unless the settings say otherwise); their layers may
// touch; their shapes overlap. Step reports each contact once per step as enter, stay or
// exit, in pair order, so the same inputs give the same calls every run.
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/UniformGrid.h"
#include "engine/physics/WorldShape.h"

namespace engine {

struct PhysicsSettings {
    float cellSize = 2.0f;         // broad-phase cell edge, world units; about a frog's size
    bool triggersNeedBody = true;  // two colliders without a body never touch
};

struct BodyDesc {
    Vec3 position{0.0f};
    Quat rotation = QuatIdentity();
};

struct ColliderDesc {
    ColliderShape shape;
    BodyId body;  // none: the collider stands alone and pose is its world pose
    Pose pose;    // the collider's frame, relative to its body when it has one
    OwnerKey owner = 0;
    std::string tag;
    int layer = 0;  // 0..31
    bool isTrigger = false;
    bool enabled = true;
};

struct RayHit {
    ColliderId collider;
    OwnerKey owner = 0;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

class PhysicsWorld {
  public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(PhysicsSettings settings = {});
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // ---- bodies ---------------------------------------------------------------
    BodyId CreateBody(const BodyDesc& desc = {});
    // Its colliders stay where they are, as standalone colliders.
    void DestroyBody(BodyId id);
    bool IsValid(BodyId id) const {
        return id.index < bodies_.size() && bodies_[id.index].alive &&
               bodies_[id.index].generation == id.generation;
    }
    // Requests applied at the start of the next Step; the last request of a kind wins.
    void MovePosition(BodyId id, const Vec3& position);
    void MoveRotation(BodyId id, const Quat& rotation);
    // Puts the body there at once and drops pending moves (spawning, teleports).
    void SetBodyPose(BodyId id, const Vec3& position, const Quat& rotation);
    Vec3 BodyPosition(BodyId id) const;
    Quat BodyRotation(BodyId id) const;

    // ---- colliders ------------------------------------------------------------
    ColliderId CreateCollider(const ColliderDesc& desc);
    // Its contacts end: their exits go out with the next Step.
    void DestroyCollider(ColliderId id);
    bool IsValid(ColliderId id) const {
        return id.index < colliders_.size() && colliders_[id.index].alive &&
               colliders_[id.index].generation == id.generation;
    }

    // Disabling ends the collider's contacts (exits with the next Step).
    void SetEnabled(ColliderId id, bool enabled);
    void SetTrigger(ColliderId id, bool isTrigger);
    void SetLayer(ColliderId id, int layer);
    void SetTag(ColliderId id, std::string tag);
    void SetOwner(ColliderId id, OwnerKey owner);
    void SetShape(ColliderId id, const ColliderShape& shape);
    // Relative to the body when attached, else the world pose.
    void SetColliderPose(ColliderId id, const Pose& pose);
    // Attaches to another body or, with an invalid id, detaches; pose keeps its numbers.
    void SetColliderBody(ColliderId id, BodyId body);

    bool IsEnabled(ColliderId id) const;
    bool IsTrigger(ColliderId id) const;
    int Layer(ColliderId id) const;
    const std::string& Tag(ColliderId id) const;
    OwnerKey Owner(ColliderId id) const;
    BodyId Body(ColliderId id) const;
    ColliderShape Shape(ColliderId id) const;
    Pose ColliderPose(ColliderId id) const;
    // Where the collider's frame and shape are now (pending body moves not applied).
    Pose WorldPose(ColliderId id) const;
    WorldShape ShapeInWorld(ColliderId id) const;

    // ---- layers ---------------------------------------------------------------
    LayerMatrix& Layers() { return layers_; }
    const LayerMatrix& Layers() const { return layers_; }

    // ---- stepping -------------------------------------------------------------
    // The world does not own the listener; null stops delivery.
    void SetContactListener(ContactListener* listener) { listener_ = listener; }
    // Applies body moves, finds contacts and delivers the events. Refused while a
    // listener of this world is running.
    void Step(float fixedDeltaTime);
    // Pairs touching after the last step, in pair order.
    const std::vector<TriggerContact>& Contacts() const { return tracker_.Current(); }
    bool IsTouching(ColliderId a, ColliderId b) const { return tracker_.Touching(a, b); }
    // The events of the last step, in delivery order.
    const std::vector<ContactEvent>& LastEvents() const { return events_; }

    // ---- queries (current poses; disabled colliders are never found) ---------
    // direction need not be unit length but must not be zero.
    std::optional<RayHit> Raycast(const Vec3& origin, const Vec3& direction,
                                  float maxDistance = kUnlimited, LayerMask mask = kAllLayers,
                                  QueryTriggers triggers = QueryTriggers::Include) const;
    // Sorted by distance, then by collider.
    std::vector<RayHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                   float maxDistance = kUnlimited, LayerMask mask = kAllLayers,
                                   QueryTriggers triggers = QueryTriggers::Include) const;
    // Sorted by collider.
    std::vector<ColliderId> OverlapSphere(const Vec3& center, float radius,
                                          LayerMask mask = kAllLayers,
                                          QueryTriggers triggers = QueryTriggers::Include) const;
    std::vector<ColliderId> OverlapShape(const ColliderShape& shape, const Pose& pose,
                                         LayerMask mask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Include) const;

    std::size_t ColliderCount() const { return colliderCount_; }
    std::size_t BodyCount() const { return bodyCount_; }
    const PhysicsSettings& Settings() const { return settings_; }

  private:
    struct BodySlot {
        std::uint32_t generation = 0;
        bool alive = false;
        Vec3 position{0.0f};
        Quat rotation = QuatIdentity();
        std::optional<Vec3> pendingPosition;
        std::optional<Quat> pendingRotation;
        std::uint64_t poseVersion = 0;  // from poseClock_, taken whenever the pose changes
    };
    struct ColliderSlot {
        std::uint32_t generation = 0;
        bool alive = false;
        ColliderDesc desc;
        // The shape in the world, worked out when first asked for after the collider's
        // frame, shape or body changed, or its body moved.
        mutable WorldShape world;
        mutable Aabb bounds;
        mutable std::uint64_t worldBodyVersion = 0;
        mutable bool worldStale = true;
        // What the broad phase sorts by among a few colliders: a box around the sphere
        // that holds the shape, never smaller than `bounds` and cheaper to follow a moving
        // body with. The exact shape is then made only for the pairs whose boxes meet.
        mutable Aabb sweepBounds;
        mutable float reach = -1.0f;  // of the shape at the pose's scale; < 0: to be found
        mutable std::uint64_t sweepBodyVersion = 0;
        mutable bool sweepStale = true;
    };

    BodySlot* FindBody(BodyId id, const char* action);
    const BodySlot* FindBody(BodyId id, const char* action) const;
    ColliderSlot* FindCollider(ColliderId id, const char* action);
    const ColliderSlot* FindCollider(ColliderId id, const char* action) const;
    ColliderId IdOf(std::uint32_t index) const { return {index, colliders_[index].generation}; }
    Pose FramePose(const ColliderDesc& desc) const;
    // The slot's world shape and bounds, brought up to date first.
    const ColliderSlot& Placed(std::uint32_t index) const;
    // A box around the sphere that holds the slot's shape, brought up to date first.
    const Aabb& SweepBounds(std::uint32_t index) const;
    static void MarkStale(ColliderSlot& c) { c.worldStale = c.sweepStale = true; }
    void Moved(BodySlot& body) { body.poseVersion = ++poseClock_; }
    // What the pair filter needs, packed so the pair walk stays in cache.
    struct ActiveCollider {
        ColliderId id;
        OwnerKey owner;
        BodyId body;
        int layer;
        bool isTrigger;
    };
    bool CanTouch(const ActiveCollider& a, const ActiveCollider& b) const;
    bool PassesQuery(const ColliderDesc& d, LayerMask mask, QueryTriggers triggers) const;
    void CollectHits(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                     QueryTriggers triggers, std::vector<RayHit>& hits) const;

    PhysicsSettings settings_;
    LayerMatrix layers_;
    std::vector<BodySlot> bodies_;
    std::vector<std::uint32_t> freeBodies_;
    std::vector<ColliderSlot> colliders_;
    std::vector<std::uint32_t> freeColliders_;
    std::size_t colliderCount_ = 0;
    std::size_t bodyCount_ = 0;
    std::uint64_t poseClock_ = 0;

    ContactListener* listener_ = nullptr;
    bool delivering_ = false;
    ContactTracker tracker_;
    UniformGrid grid_;
    // Per-step scratch, kept to avoid reallocating every step.
    std::vector<ActiveCollider> active_;
    std::vector<Aabb> activeBounds_;
    std::vector<std::uint8_t> activeTriggers_;  // the broad phase's seeds
    std::vector<TriggerContact> touching_;
    std::vector<ContactEvent> events_;
};

}  // namespace engine
