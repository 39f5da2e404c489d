/*
 * Reuses copies of template objects instead of creating one for each spawn. clones_ holds a record
 * per copy and free_ lists the ids of returned copies per template, both keyed by object id.
 * Despawn switches a copy off and lists it; Spawn takes it back or instantiates a new one when no
 * live copy is free.
 */
#include "engine/core/Pool.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void Pool::Forget(ObjectId cloneId) {
    auto it = clones_.find(cloneId);
    if (it == clones_.end()) return;
    if (auto list = free_.find(it->second.templId); list != free_.end())
        std::erase(list->second, cloneId);
    clones_.erase(it);
}

// Also drops the record of a destroyed clone. The pointer is read for its id, so its memory must
// not have been released yet.
Pool::Clone* Pool::Find(const GameObject* clone) {
    if (clone == nullptr) return nullptr;
    auto it = clones_.find(clone->objectId());
    if (it == clones_.end()) return nullptr;
    if (!it->second.object) {
        Forget(clone->objectId());
        return nullptr;
    }
    return &it->second;
}

GameObject* Pool::Spawn(const GameObject& templ, Transform* parent) {
    auto& list = free_[templ.objectId()];
    // The last copy returned is reused first. With ids 4 and 9 listed and 9 destroyed, 9 is popped
    // and its record erased, then 4 is handed out.
    while (!list.empty()) {
        const ObjectId id = list.back();
        list.pop_back();
        auto it = clones_.find(id);
        if (it == clones_.end()) continue;
        Clone& c = it->second;
        GameObject* obj = c.object.Get();
        if (obj == nullptr) {
            clones_.erase(it);
            continue;
        }
        c.free = false;
        // A clone comes back where it is asked for: under the given parent, else as a root
        // (it may have been returned while parented under another object).
        if (obj->transform().parent() != parent) obj->transform().SetParent(parent, false);
        obj->SetActive(true);
        for (IPoolHooks* h : c.hooks) h->OnPoolSpawn();
        return obj;
    }
    GameObject* obj = GameObject::Instantiate(templ, parent);
    Clone& c = clones_[obj->objectId()];
    c.object = obj;
    c.templ = &templ;
    c.templId = templ.objectId();
    // Hooks are gathered once, inactive children included, so components added to the copy later
    // are not called.
    for (auto* h : obj->GetComponentsInChildren<Component>(true))
        if (auto* hooks = dynamic_cast<IPoolHooks*>(h)) c.hooks.push_back(hooks);
    for (IPoolHooks* h : c.hooks) h->OnPoolSpawn();
    return obj;
}

void Pool::Despawn(GameObject* clone) {
    if (clone == nullptr) return;
    Clone* c = Find(clone);
    if (c == nullptr) {
        Log::Warning("Despawning an object that no pool made: destroying '" + clone->name() + "'");
        GameObject::Destroy(clone);
        return;
    }
    // A second return is ignored; listing the id twice would let two spawns share one object.
    if (c->free) return;
    // Hooks run before the object is switched off, mirroring Spawn, which activates a reused copy
    // first.
    for (IPoolHooks* h : c->hooks) h->OnPoolDespawn();
    clone->SetActive(false);
    c->free = true;
    free_[c->templId].push_back(clone->objectId());
}

bool Pool::IsPooled(const GameObject* clone) {
    return Find(clone) != nullptr;
}

const GameObject* Pool::TemplateOf(const GameObject* clone) {
    Clone* c = Find(clone);
    return c ? c->templ.Get() : nullptr;
}

std::size_t Pool::FreeCount() {
    std::size_t n = 0;
    for (const auto& [templ, list] : free_)
        for (ObjectId id : list)
            if (auto it = clones_.find(id); it != clones_.end() && it->second.object) ++n;
    return n;
}

// Only the records go; the objects stay in their scene, and despawning one afterwards destroys it
// as unknown to the pool.
void Pool::Clear() {
    free_.clear();
    clones_.clear();
}

}  // namespace engine
