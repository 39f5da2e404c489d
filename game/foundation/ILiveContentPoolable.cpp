#include "game/foundation/ILiveContentPoolable.h"

#include "engine/core/ComponentType.h"
#include "game/foundation/WaitForSecondsCache.h"

namespace game {

PB_COMPONENT(ILiveContentPoolable);

void ILiveContentPoolable::Kill() {
    Unregister();
    OnKill();
    // A copy made outside the pool (emission by name) has no pool to go back to.
    if (engine::Pool::IsPooled(gameObject()))
        engine::Pool::Despawn(gameObject());
    else
        engine::GameObject::Destroy(gameObject());
}

void ILiveContentPoolable::DestroyObj() {
    Unregister();
    OnKill();
    engine::GameObject::Destroy(gameObject());
}

void ILiveContentPoolable::OnSpawn() {
    if (autoKill && liveTime > 0.0f) StartCoroutine(IE_AutoKill(), "autoKill");
}

engine::Routine ILiveContentPoolable::IE_AutoKill() {
    co_await WaitForSecondsCache::Get(liveTime);
    Kill();
}

}  // namespace game
