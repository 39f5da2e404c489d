#include "game/foundation/ILiveContent.h"

#include <algorithm>

#include "engine/core/ComponentType.h"

namespace game {

PB_COMPONENT(ILiveContent);

ILiveContent::~ILiveContent() {
    Unregister();
}

void LiveContentList::clear() {
    items_.clear();
    narrowed_.clear();
    ++generation_;
}

void LiveContentList::Add(ILiveContent* live) {
    items_.push_back(live);
    for (auto& n : narrowed_) n->Offer(live);
}

void LiveContentList::Remove(ILiveContent* live) {
    auto it = std::find(items_.begin(), items_.end(), live);
    if (it == items_.end()) return;
    items_.erase(it);
    for (auto& n : narrowed_) n->Remove(live);
}

void ILiveContent::Unregister() {
    all.Remove(this);
}

void ILiveContent::Kill() {
    Unregister();
    OnKill();
    engine::GameObject::Destroy(gameObject());
}

void ILiveContent::Add(ILiveContent* clone) {
    if (clone == nullptr) return;
    clone->Initialize();
    all.Add(clone);
}

void ILiveContent::KillEverything() {
    // A copy of the live entries, so that kills (and whatever they emit or kill in turn)
    // never disturb the walk; an entry destroyed by an earlier kill is skipped too.
    std::vector<engine::Weak<ILiveContent>> alive;
    alive.reserve(all.size());
    for (ILiveContent* live : all)
        if (live->IsAlive()) alive.emplace_back(live);
    for (auto& live : alive)
        if (ILiveContent* l = live.Get()) l->Kill();
    all.clear();
}

}  // namespace game
