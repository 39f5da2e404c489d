/*
 * Mirrors the scene's Collider and Rigidbody components into one PhysicsWorld and carries results
 * back as poses, hook calls and query hits. All of it shares one State: the world, the lists of
 * registered components, and a table that leads from a collider's slot back to its component.
 * Components hold ids plus the epoch they were issued in, and Reset raises the epoch so that older
 * ids are no longer acted on. Steps and queries both begin with SyncTransforms, which sends over
 * only what differs from the values last sent.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

struct State {
    std::unique_ptr<PhysicsWorld> world = std::make_unique<PhysicsWorld>();
    std::vector<Collider*> colliders;  // in order of registration
    std::vector<Rigidbody*> bodies;
    // Entries are null where no component holds the slot; FindCollider also checks the id, because
    // slots are reused.
    std::vector<Collider*> bySlot;  // collider slot -> its component
    std::array<std::string, kLayerCount> layerNames{"Default"};
    // Starts at 1 so that a collider that was never registered, with epoch 0, does not pass for a
    // current one.
    unsigned epoch = 1;
    bool stepping = false;
    std::vector<ContactEvent> delivery;  // scratch, kept between steps
};

// Never destroyed: components of scenes torn down at exit still unregister through it.
// Made on first use, which also plugs physics into the frame loop and into Engine::Reset.
State& S() {
    static State* state = [] {
        auto* fresh = new State;
        Engine::AddSystem(FramePhase::FixedStep, "physics",
                          [] { Physics::Step(Time::fixedDeltaTime()); });
        Engine::AddResetHook("physics", [] { Physics::Reset(); });
        return fresh;
    }();
    return *state;
}

// By id: a contact pair outlives neither owner, but an address is soon reused.
OwnerKey OwnerOf(const GameObject* go) {
    return go ? static_cast<OwnerKey>(go->objectId()) : OwnerKey{0};
}

bool Registered(const Collider* c, ColliderId id, unsigned epoch) {
    // An id says nothing about which world issued it, so the epoch has to match as well.
    return epoch == S().epoch && S().world->IsValid(id) && c != nullptr;
}

BodyId BodyOf(const Rigidbody* rb, const PhysicsWorld& world) {
    // A Rigidbody without a live body in the world gives an empty id, and SyncCollider then treats
    // the collider as standing alone.
    if (!rb || rb->bodyId() == BodyId{} || !world.IsValid(rb->bodyId())) return {};
    return rb->bodyId();
}

void CallHook(Component& target, Collider& other, ContactPhase phase) {
    switch (phase) {
        case ContactPhase::Enter:
            target.OnTriggerEnter(other);
            break;
        case ContactPhase::Stay:
            target.OnTriggerStay(other);
            break;
        case ContactPhase::Exit:
            target.OnTriggerExit(other);
            break;
    }
}

bool Wants(const Component& c, ContactPhase phase) {
    switch (phase) {
        case ContactPhase::Enter:
            return c.wantsTriggerEnter();
        case ContactPhase::Stay:
            return c.wantsTriggerStay();
        case ContactPhase::Exit:
            return c.wantsTriggerExit();
    }
    return true;
}

std::uint8_t PhaseBit(ContactPhase phase) {
    // Enter, Stay and Exit give the bits 1, 2 and 4.
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(phase));
}

// The phases some component on the object may want.
std::uint8_t HooksOn(const GameObject* object) {
    // Whether a component is active or enabled is not asked here, because the mask is kept until
    // the hierarchy version changes; DeliverTo checks that at each call.
    std::uint8_t hooks = 0;
    if (object == nullptr) return hooks;
    for (const auto& c : object->components()) {
        if (!c) continue;
        for (ContactPhase phase : {ContactPhase::Enter, ContactPhase::Stay, ContactPhase::Exit})
            if (Wants(*c, phase)) hooks |= PhaseBit(phase);
    }
    return hooks;
}

// Calls the hook of every active component on the object that wants it. False when no
// component there wants it at all (an inactive one may still come to).
bool DeliverTo(GameObject* target, Collider& other, ContactPhase phase) {
    if (!target || !target->IsAlive()) return false;
    // Returning false would let DeliverSide clear the phase bit, and the object would then miss
    // these contacts after being activated again.
    if (!target->activeInHierarchy()) return true;
    bool wanted = false;
    // By index and re-checked each time: a hook may add or destroy components.
    const std::size_t count = target->components().size();
    // The count is taken before the loop, so components added by a hook are not called for this
    // contact; the second test covers a list that has become shorter.
    for (std::size_t i = 0; i < count && i < target->components().size(); ++i) {
        Component* c = target->components()[i].get();
        if (!c || !Wants(*c, phase)) continue;
        wanted = true;
        // Asked before each call, since a hook that ran earlier in this loop may have destroyed
        // the other collider or disabled this component.
        if (c->isActiveAndEnabled() && other.IsAlive()) CallHook(*c, other, phase);
    }
    return wanted;
}

}  // namespace

// Offers the contact to the collider's own object first, then to its body's object if that is a
// different one. hooks_ works as a filter in front: a stay contact that nobody wants turns a mask
// of 7 into 5, and the next stay returns before any component is looked at.
void Physics::DeliverSide(Collider& self, Collider& other, ContactPhase phase) {
    GameObject* own = self.gameObject();
    const Rigidbody* rb = self.attachedRigidbody();
    GameObject* carrier = rb != nullptr && rb->gameObject() != own ? rb->gameObject() : nullptr;
    // Adding or removing components can bring in new hooks, so a changed hierarchy version
    // rebuilds the whole mask, including bits cleared earlier.
    if (self.hooksVersion_ != GameObject::HierarchyVersion()) {
        self.hooks_ = HooksOn(own) | HooksOn(carrier);
        self.hooksVersion_ = GameObject::HierarchyVersion();
    }
    if ((self.hooks_ & PhaseBit(phase)) == 0) return;
    // Read before the hooks run, so that a change they make can be noticed afterwards.
    const std::uint64_t version = GameObject::HierarchyVersion();
    // In the second delivery the call stands to the left of the ||, so the body's object is told
    // even when this one already wanted the contact.
    bool wanted = DeliverTo(own, other, phase);
    // Asked again: the hooks just called may have removed the body.
    if (const Rigidbody* body = self.attachedRigidbody(); body && body->gameObject() != own)
        wanted = DeliverTo(body->gameObject(), other, phase) || wanted;
    // A hook that changed the hierarchy leaves the mask to be made again.
    if (!wanted && version == GameObject::HierarchyVersion() && self.IsAlive())
        self.hooks_ &= static_cast<std::uint8_t>(~PhaseBit(phase));
}

PhysicsWorld& Physics::World() {
    return *S().world;
}

unsigned Physics::Epoch() {
    return S().epoch;
}

// ---- registration -------------------------------------------------------------

void Physics::Register(Collider* c) {
    State& s = S();
    // A collider that was only disabled still has its slot and is just switched on again, keeping
    // its id. One that is new, or was registered before a Reset, gets a new slot and forgets what
    // it had sent.
    if (!Registered(c, c->id_, c->epoch_)) {
        ColliderDesc desc;
        desc.shape = c->Shape();
        c->id_ = s.world->CreateCollider(desc);
        c->epoch_ = s.epoch;
        c->warnedLayer_ = false;
        c->syncedStamp_ = 0;
        // This makes the sync below send every field, whatever the sent values still hold from an
        // earlier slot.
        c->fieldsSent_ = false;
        c->sentTag_.clear();
        // Slot 5 with a table of size 3 grows it to 6, with null in the slots between.
        if (s.bySlot.size() <= c->id_.index) s.bySlot.resize(c->id_.index + 1, nullptr);
        s.bySlot[c->id_.index] = c;
        s.colliders.push_back(c);
    } else {
        s.world->SetEnabled(c->id_, true);
    }
    c->inWorld_ = true;
    // Synced at once, because SyncTransforms skips disabled colliders and the pose, tag or layer
    // may have changed in the meantime.
    SyncCollider(*c);
}

void Physics::Unregister(Collider* c) {
    State& s = S();
    // After a Reset the lists no longer hold this collider, and its old id could name a slot that
    // belongs to another one in the new world.
    if (c->epoch_ != s.epoch) return;
    if (s.world->IsValid(c->id_)) {
        s.world->DestroyCollider(c->id_);
        if (c->id_.index < s.bySlot.size()) s.bySlot[c->id_.index] = nullptr;
    }
    std::erase(s.colliders, c);
    // OnDestroy and the destructor both come here; with the id emptied, the second call finds
    // nothing left to destroy.
    c->id_ = ColliderId{};
    c->inWorld_ = false;
}

void Physics::Register(Rigidbody* rb) {
    State& s = S();
    // Registering twice in the same epoch keeps the existing body and adds no second list entry.
    if (rb->epoch_ == s.epoch && s.world->IsValid(rb->id_)) return;
    rb->id_ = s.world->CreateBody({rb->transform().position(), rb->transform().rotation()});
    rb->epoch_ = s.epoch;
    // The body was just created at this pose, so the next sync need not send it again.
    rb->syncedStamp_ = rb->transform().ChangeStamp();
    s.bodies.push_back(rb);
}

void Physics::Unregister(Rigidbody* rb) {
    State& s = S();
    if (rb->epoch_ != s.epoch) return;
    if (s.world->IsValid(rb->id_)) s.world->DestroyBody(rb->id_);
    std::erase(s.bodies, rb);
    rb->id_ = BodyId{};
}

Collider* Physics::FindCollider(ColliderId id) {
    State& s = S();
    if (id.index >= s.bySlot.size()) return nullptr;
    Collider* c = s.bySlot[id.index];
    // The whole id is compared, not just its index, so an id whose slot has passed to another
    // collider gives null.
    return (c && c->id_ == id) ? c : nullptr;
}

// ---- stepping -----------------------------------------------------------------

void Physics::SyncTransforms() {
    State& s = S();
    // Only what moved since the last sync: the world moves bodies only by the pending
    // moves of Step, which write the result back to their objects.
    for (Rigidbody* rb : s.bodies) {
        const std::uint64_t stamp = rb->transform().ChangeStamp();
        // An equal stamp means the transform has not changed since the pose was last sent.
        if (stamp == rb->syncedStamp_) continue;
        s.world->SetBodyPose(rb->id_, rb->transform().position(), rb->transform().rotation());
        rb->syncedStamp_ = stamp;
    }
    // A disabled collider takes part in nothing; enabling it syncs it at once.
    for (Collider* c : s.colliders)
        if (c->inWorld_) SyncCollider(*c);
}

// Sends the pose first, then the fields, each only if it differs from the copy kept in the
// collider. Whoever adds a field that the world must know needs a sent copy of it and a test for
// fresh, or a new slot would miss it.
void Physics::SyncCollider(Collider& c) {
    GameObject* go = c.gameObject();
    if (!go) return;
    PhysicsWorld& w = *S().world;
    const Transform& t = go->transform();
    const Rigidbody* attached = c.attachedRigidbody();
    // A body that was destroyed or replaced shows up here as a different id, which forces the pose
    // to be sent again in its new frame.
    const BodyId body = BodyOf(attached, w);
    const ColliderId id = c.id_;
    const bool fresh = !c.fieldsSent_;
    // The world detaches colliders only from bodies that are gone, whose ids never come
    // back, so the body last sent is the world's.
    const bool bodyChanged = fresh || c.sentBody_ != body;
    if (const Rigidbody* rb = body.Valid() ? attached : nullptr) {
        // Carried by a body: the pose in the body's frame depends only on the transforms
        // between this object and the body's, and on the body's scale. A moving body moves
        // nothing here; the world carries its colliders along.
        const Transform& bt = rb->transform();
        const std::uint64_t stamp = t.ChangeStampBelow(bt);
        const Vec3 bodyScale = bt.lossyScale();
        Pose pose;
        if (stamp != c.syncedStamp_ || bodyChanged || bodyScale != c.sentBodyScale_) {
            // When no pose can be had, nothing is sent and neither the stamp nor the body is noted
            // as sent.
            if (t.PoseBelow(bt, pose.position, pose.rotation, pose.scale)) {
                // Bodies are given only a position and a rotation, so the body's scale has to go
                // into the collider's pose. With a body scale of 2, a child at (1,0,0) with scale
                // 1 is sent at (2,0,0) with scale 2.
                pose.position *= bodyScale;
                pose.scale *= bodyScale;
                if (bodyChanged) w.SetColliderBody(id, body);
                c.sentBody_ = body;
                w.SetColliderPose(id, pose);
                c.syncedStamp_ = stamp;
                c.sentBodyScale_ = bodyScale;
            }
        }
    } else {
        // Standing alone: unchanged while neither this object nor anything above it moved.
        const std::uint64_t stamp = t.ChangeStamp();
        // If a body carried the collider until now, syncedStamp_ holds a stamp of the other kind
        // and cannot be relied on; bodyChanged forces the send in that case.
        if (stamp != c.syncedStamp_ || bodyChanged) {
            Pose pose;
            t.WorldPose(pose.position, pose.rotation, pose.scale);
            if (bodyChanged) w.SetColliderBody(id, body);
            c.sentBody_ = body;
            w.SetColliderPose(id, pose);
            c.syncedStamp_ = stamp;
        }
    }
    // Fields go over when they differ from what the world was last given (a fresh slot
    // gets them all).
    const ColliderShape shape = c.Shape();
    if (fresh || !(shape == c.sentShape_)) {
        w.SetShape(id, shape);
        c.sentShape_ = shape;
    }
    if (fresh || c.isTrigger != c.sentTrigger_) {
        w.SetTrigger(id, c.isTrigger);
        c.sentTrigger_ = c.isTrigger;
    }
    // Sent once per slot, when the slot is new.
    if (fresh) w.SetOwner(id, OwnerOf(go));
    if (fresh || go->tag() != c.sentTag_) {
        w.SetTag(id, go->tag());
        c.sentTag_ = go->tag();
    }
    if (fresh || go->layer() != c.sentLayer_) {
        // A bad layer is not passed on, yet it is noted as sent below. Going from 8 to 40 leaves
        // the world on 8 and is not tried again at each sync; a later valid value differs from 40
        // and is sent.
        if (go->layer() >= 0 && go->layer() < kLayerCount) {
            w.SetLayer(id, go->layer());
        } else if (!c.warnedLayer_) {
            c.warnedLayer_ = true;
            Log::Warning("Collider on '" + go->name() + "': layer " + std::to_string(go->layer()) +
                         " is outside 0..31; it stays on layer " + std::to_string(w.Layer(id)));
        }
        c.sentLayer_ = go->layer();
    }
    c.fieldsSent_ = true;
}

void Physics::Step(float fixedDeltaTime) {
    State& s = S();
    // A nested step would overwrite the delivery list that the outer call is still walking.
    if (s.stepping) {
        Log::Error("Physics: Step called from a trigger hook; refused");
        return;
    }
    s.stepping = true;
    SyncTransforms();
    PhysicsWorld& w = *s.world;
    std::vector<Rigidbody*> moved;
    for (Rigidbody* rb : s.bodies) {
        // Each move is used up by a single step, and a body with neither kind pending is left out
        // of the write-back.
        if (!rb->pendingPosition_ && !rb->pendingRotation_) continue;
        if (rb->pendingPosition_) w.MovePosition(rb->id_, *rb->pendingPosition_);
        if (rb->pendingRotation_) w.MoveRotation(rb->id_, *rb->pendingRotation_);
        rb->pendingPosition_.reset();
        rb->pendingRotation_.reset();
        moved.push_back(rb);
    }
    // Pending moves are handed over before this call, so the contacts of this step already reflect
    // them.
    w.Step(fixedDeltaTime);
    // Objects are where their bodies went before any hook hears of a contact.
    for (Rigidbody* rb : moved) {
        rb->transform().setPosition(w.BodyPosition(rb->id_));
        rb->transform().setRotation(w.BodyRotation(rb->id_));
    }
    s.delivery = w.LastEvents();
    for (const ContactEvent& e : s.delivery) {
        // Contacts are looked up by id at the moment of delivery, because hooks of an earlier
        // event may have destroyed either collider.
        Collider* a = FindCollider(e.contact.first);
        Collider* b = FindCollider(e.contact.second);
        if (!a || !b) continue;
        DeliverSide(*a, *b, e.phase);
        // The first side's hooks may have destroyed the second collider.
        a = FindCollider(e.contact.first);
        b = FindCollider(e.contact.second);
        if (a && b) DeliverSide(*b, *a, e.phase);
    }
    s.stepping = false;
}

// ---- queries ------------------------------------------------------------------

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask, QueryTriggers triggers) {
    // The first entry is the answer, so which hit this is follows from the order in which
    // PhysicsWorld::RaycastAll lists them. On a miss, hit is left as the caller passed it.
    for (const RaycastHit& h : RaycastAll(origin, direction, maxDistance, mask, triggers)) {
        hit = h;
        return true;
    }
    return false;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction,
                                            float maxDistance, LayerMask mask,
                                            QueryTriggers triggers) {
    // Without this the ray would meet objects where they stood at the last sync, not where game
    // code has moved them since.
    SyncTransforms();
    std::vector<RaycastHit> out;
    // A collider created directly in World() has no component and is left out of the result.
    for (const RayHit& h : World().RaycastAll(origin, direction, maxDistance, mask, triggers))
        if (Collider* c = FindCollider(h.collider))
            out.push_back({c, h.point, h.normal, h.distance});
    return out;
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
    // As with rays, moves made since the last step have to reach the world before it is asked.
    SyncTransforms();
    std::vector<Collider*> out;
    for (ColliderId id : World().OverlapSphere(center, radius, mask, triggers))
        if (Collider* c = FindCollider(id)) out.push_back(c);
    return out;
}

// ---- layers -------------------------------------------------------------------

void Physics::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Warning("Physics: layer " + std::to_string(layer) + " for name '" + name +
                     "' is outside 0..31; ignored");
        return;
    }
    // The name is not removed from another layer that already has it; if 8 and 9 share a name,
    // NameToLayer gives 8.
    S().layerNames[layer] = name;
}

int Physics::NameToLayer(const std::string& name) {
    // Unnamed layers hold an empty string, so a search for one would return the first unnamed
    // layer instead of -1.
    if (name.empty()) return -1;
    const auto& names = S().layerNames;
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

std::string Physics::LayerToName(int layer) {
    return (layer >= 0 && layer < kLayerCount) ? S().layerNames[layer] : std::string();
}

LayerMask Physics::GetMask(std::initializer_list<std::string> names) {
    // Names on layers 8 and 9 give bits 8 and 9; if no name is known the mask stays 0, which
    // selects no layer.
    LayerMask mask = 0;
    for (const std::string& n : names) {
        const int layer = NameToLayer(n);
        if (layer < 0)
            Log::Warning("Physics: no layer is named '" + n + "'; left out of the mask");
        else
            mask |= LayerBit(layer);
    }
    return mask;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // The pairs are stored in the world itself, so they are lost when Reset replaces it.
    World().Layers().SetCollision(a, b, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // Collide is false for a layer outside 0..31, so such a pair is reported as ignored.
    return !World().Layers().Collide(a, b);
}

// Applies the entries one by one, so the good ones take effect even when the result is false.
// Names are read before pairs, because the pairs are looked up by name and may use names given in
// the same settings.
bool Physics::ApplyLayerSettings(const nlohmann::json& settings, const std::string& source) {
    bool ok = true;
    auto fail = [&](const std::string& what) {
        Log::Error(source + ": " + what);
        ok = false;
    };
    if (!settings.is_object()) {
        fail("layer settings must be an object with \"names\" and \"ignore\"");
        return false;
    }
    if (const auto names = settings.find("names"); names != settings.end()) {
        if (!names->is_object()) {
            fail("\"names\" must map layer names to numbers 0..31");
        } else {
            for (const auto& [name, layer] : names->items()) {
                // The type test has to come first, since get<int>() throws on a value such as a
                // string.
                if (!layer.is_number_integer() || layer.get<int>() < 0 ||
                    layer.get<int>() >= kLayerCount)
                    fail("names." + name + ": expected a layer number 0..31, found " +
                         layer.dump());
                else
                    SetLayerName(layer.get<int>(), name);
            }
        }
    }
    if (const auto ignore = settings.find("ignore"); ignore != settings.end()) {
        if (!ignore->is_array()) {
            fail("\"ignore\" must be a list of layer name pairs");
            return false;
        }
        for (std::size_t i = 0; i < ignore->size(); ++i) {
            const auto& pair = (*ignore)[i];
            const std::string where = "ignore[" + std::to_string(i) + "]";
            // The tests run from left to right, so the elements are read only once the entry is
            // known to be an array of two.
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() ||
                !pair[1].is_string()) {
                fail(where + ": expected two layer names, found " + pair.dump());
                continue;
            }
            const int a = NameToLayer(pair[0].get<std::string>());
            const int b = NameToLayer(pair[1].get<std::string>());
            if (a < 0 || b < 0) {
                fail(where + ": unknown layer name in " + pair.dump());
                continue;
            }
            IgnoreLayerCollision(a, b);
        }
    }
    return ok;
}

void Physics::Reset() {
    State& s = S();
    // Components that outlive the old world are not told; the new epoch makes their ids stale,
    // Unregister then returns early, and a collider enabled again registers anew.
    ++s.epoch;
    s.world = std::make_unique<PhysicsWorld>();
    s.colliders.clear();
    s.bodies.clear();
    s.bySlot.clear();
    // Layer 0 gets its name back and all the others become empty.
    s.layerNames = {"Default"};
    s.delivery.clear();
}

}  // namespace engine
