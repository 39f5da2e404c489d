#pragma once
// The scene's physics: one PhysicsWorld that Collider and Rigidbody components register
// with, stepped in every fixed step of the frame loop (after FixedUpdate), and the queries
// game code asks in scene terms.
//
// Each fixed step: bodies take their object's pose and then their pending moves; colliders
// take their object's pose (relative to the nearest Rigidbody above them, which carries
// them), scale, tag, layer and fields; the world steps; moved bodies write their pose back
// to their object; trigger contacts go to OnTriggerEnter / Stay / Exit of the active and
// enabled components on each collider's object, and on its Rigidbody's object when that
// is another one. A contact whose other collider component was destroyed is not delivered.
#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

class Physics {
  public:
    static PhysicsWorld& World();

    // One fixed step (the frame loop's system calls it with the fixed step time).
    static void Step(float fixedDeltaTime);
    // Copies objects' poses and collider fields into the world now. Queries do this
    // themselves; call it when reading World() directly after moving objects.
    static void SyncTransforms();

    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = PhysicsWorld::kUnlimited, LayerMask mask = kAllLayers,
                        QueryTriggers triggers = QueryTriggers::Include);
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                              float maxDistance = PhysicsWorld::kUnlimited,
                                              LayerMask mask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::Include);
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                                LayerMask mask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Include);

    // Layers: names are content (set at start-up); layer 0 is "Default".
    static void SetLayerName(int layer, const std::string& name);
    static int NameToLayer(const std::string& name);  // -1 when unknown
    static std::string LayerToName(int layer);        // "" when unnamed
    // Mask of the named layers; unknown names are logged and left out.
    static LayerMask GetMask(std::initializer_list<std::string> names);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // Layer names and ignored pairs from content, for example
    //   {"names": {"Frog": 8, "Bullet": 9}, "ignore": [["Bullet", "Bullet"]]}
    // Bad entries are logged with what is wrong and skipped; false when any was bad.
    static bool ApplyLayerSettings(const nlohmann::json& settings, const std::string& source);

    // A fresh world with no colliders, bodies or layer settings (tests, a new run).
    // Engine::Reset calls it.
    static void Reset();

    // Registration, called by the components.
    static void Register(Collider* collider);
    static void Unregister(Collider* collider);
    static void Register(Rigidbody* body);
    static void Unregister(Rigidbody* body);
    // Increases on Reset: a component registered before it holds stale handles.
    static unsigned Epoch();
    static Collider* FindCollider(ColliderId id);

  private:
    static void SyncCollider(Collider& collider);
    // Hands one side of a contact to the hooks of the collider's object and its body's.
    static void DeliverSide(Collider& self, Collider& other, ContactPhase phase);
};

}  // namespace engine
