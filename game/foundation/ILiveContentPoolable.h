#pragma once
// A live object that the registry takes from the object pool and returns to it on Kill.
// The pool hands the same object out again, with the field values it had when it was
// returned: OnSpawn (and overrides of it) reset per-life state.
#include "engine/core/Pool.h"
#include "game/foundation/ILiveContent.h"

namespace game {

class ILiveContentPoolable : public ILiveContent, public engine::IPoolHooks {
  public:
    bool autoKill = false;  // kill the object liveTime seconds after each spawn
    float liveTime = 0.0f;  // seconds of game time; 0 or less never kills

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("autoKill", &ILiveContentPoolable::autoKill);
        f.Field("liveTime", &ILiveContentPoolable::liveTime, {0, 3600});
    }

    // Unlists, OnKill, and returns the object to the pool at once.
    void Kill() override;
    // Unlists, OnKill, and destroys the object instead of pooling it.
    void DestroyObj();

    // Pool hooks. Overrides call the base.
    virtual void OnSpawn();
    virtual void OnDespawn() {}

    void OnPoolSpawn() final { OnSpawn(); }
    void OnPoolDespawn() final { OnDespawn(); }

  private:
    engine::Routine IE_AutoKill();
};

}  // namespace game
