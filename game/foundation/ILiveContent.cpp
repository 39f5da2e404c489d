#include "game/foundation/ILiveContent.h"

#include <algorithm>

#include "engine/core/ComponentType.h"

namespace game {

PB_COMPONENT(ILiveContent);

ILiveContent::~ILiveContent() {
    Unregister();
}

void ILiveContent::Unregister() {
    auto it = std::find(all.begin(), all.end(), this);
    if (it != all.end()) all.erase(it);
}

void ILiveContent::Kill() {
    Unregister();
    OnKill();
    engine::GameObject::Destroy(gameObject());
}

void ILiveContent::Add(ILiveContent* clone) {
    if (clone == nullptr) return;
    clone->Initialize();
    all.push_back(clone);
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
