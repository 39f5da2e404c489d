#include "engine/core/Pool.h"

#include "engine/core/Log.h"

namespace engine {

Pool::Clone* Pool::Find(const GameObject* clone) {
    auto it = clones_.find(clone);
    if (it == clones_.end()) return nullptr;
    if (!it->second.object) {
        // The clone was destroyed (its scene went away): forget it.
        auto& list = free_[it->second.templ];
        std::erase(list, &it->second);
        clones_.erase(it);
        return nullptr;
    }
    return &it->second;
}

GameObject* Pool::Spawn(const GameObject& templ, Transform* parent) {
    auto& list = free_[&templ];
    while (!list.empty()) {
        Clone* c = list.back();
        list.pop_back();
        GameObject* obj = c->object.Get();
        if (obj == nullptr) {
            for (auto it = clones_.begin(); it != clones_.end(); ++it)
                if (&it->second == c) {
                    clones_.erase(it);
                    break;
                }
            continue;
        }
        c->free = false;
        // A clone comes back where it is asked for: under the given parent, else as a root
        // (it may have been returned while parented under another object).
        if (obj->transform().parent() != parent) obj->transform().SetParent(parent, false);
        obj->SetActive(true);
        for (IPoolHooks* h : c->hooks) h->OnPoolSpawn();
        return obj;
    }
    GameObject* obj = GameObject::Instantiate(templ, parent);
    // A destroyed clone may have left an entry under the same address: forget it first.
    if (auto stale = clones_.find(obj); stale != clones_.end()) {
        std::erase(free_[stale->second.templ], &stale->second);
        clones_.erase(stale);
    }
    Clone& c = clones_[obj];
    c.object = obj;
    c.templ = &templ;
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
    if (c->free) return;
    for (IPoolHooks* h : c->hooks) h->OnPoolDespawn();
    clone->SetActive(false);
    c->free = true;
    free_[c->templ].push_back(c);
}

bool Pool::IsPooled(const GameObject* clone) {
    return Find(clone) != nullptr;
}

const GameObject* Pool::TemplateOf(const GameObject* clone) {
    Clone* c = Find(clone);
    return c ? c->templ : nullptr;
}

std::size_t Pool::FreeCount() {
    std::size_t n = 0;
    for (auto& [t, list] : free_)
        for (Clone* c : list)
            if (c->object) ++n;
    return n;
}

void Pool::Clear() {
    free_.clear();
    clones_.clear();
}

}  // namespace engine
