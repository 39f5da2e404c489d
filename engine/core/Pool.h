#pragma once
// Object pool keyed by template. Spawn hands out a free clone of the template
// (reactivated) or makes a new one, then calls the spawn hooks of the clone's pool-aware
// components; Despawn calls their despawn hooks, deactivates the clone and keeps it.
// Templates and clones are known by their ids, so a destroyed clone (its scene went away)
// is simply found missing and forgotten, whatever object later takes its memory.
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
    // The template a live clone was made from (null when it is gone or no clone).
    static const GameObject* TemplateOf(const GameObject* clone);
    // Free clones waiting for reuse (all templates).
    static std::size_t FreeCount();
    // Forgets every pool (the clones themselves belong to their scenes).
    static void Clear();

  private:
    struct Clone {
        Weak<GameObject> object;
        Weak<const GameObject> templ;
        ObjectId templId = 0;
        std::vector<IPoolHooks*> hooks;
        bool free = false;
    };
    static Clone* Find(const GameObject* clone);
    static void Forget(ObjectId cloneId);
    static inline std::map<ObjectId, std::vector<ObjectId>> free_;  // template -> free clones
    static inline std::map<ObjectId, Clone> clones_;
};

}  // namespace engine
