#pragma once
// Object pool keyed by template. Spawn hands out a free clone of the template
// (reactivated) or makes a new one, then calls the spawn hooks of the clone's pool-aware
// components; Despawn calls their despawn hooks, deactivates the clone and keeps it.
// After warm-up a spawn/despawn cycle allocates nothing.
#include <map>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// Implemented by components that reset per-life state when their object is reused.
class IPoolHooks {
  public:
    virtual ~IPoolHooks() = default;
    virtual void OnPoolSpawn() = 0;
    virtual void OnPoolDespawn() = 0;
};

class Pool {
  public:
    // A clone of templ, active, as a root of the active scene or under parent.
    static GameObject* Spawn(const GameObject& templ, Transform* parent = nullptr);
    // Returns a clone to its pool; an object that no pool made is destroyed instead.
    static void Despawn(GameObject* clone);
    static bool IsPooled(const GameObject* clone);
    static const GameObject* TemplateOf(const GameObject* clone);
    // Free clones waiting for reuse (all templates).
    static std::size_t FreeCount();
    // Forgets every pool (the clones themselves belong to their scenes).
    static void Clear();

  private:
    struct Clone {
        Weak<GameObject> object;
        const GameObject* templ = nullptr;
        std::vector<IPoolHooks*> hooks;
        bool free = false;
    };
    static Clone* Find(const GameObject* clone);
    static inline std::map<const GameObject*, std::vector<Clone*>> free_;
    static inline std::map<const GameObject*, Clone> clones_;
};

}  // namespace engine
