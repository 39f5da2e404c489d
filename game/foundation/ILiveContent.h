#pragma once
// Base of every component the content registry creates. A live object knows the template
// it came from and is listed in `all` from its emission until Kill.
//
// Life of a live object: made (pool spawn or copy; spawn hook) -> named after its
// template, `original` set -> Initialize() -> listed in `all` -> Kill() (unlisted,
// OnKill(), destroyed or returned to the pool).
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class ILiveContent : public engine::Component {
  public:
    // Live objects in the order they were registered. Static: it outlives scenes, which
    // is why a scene empties it (KillEverything) when it is left. An object leaves it when
    // killed, or when it is freed after being destroyed some other way.
    static inline std::vector<ILiveContent*> all;

    ~ILiveContent() override;

    // The template this object was made from (nothing for a template or a plain copy).
    engine::GameObject* original() const { return _original.Get(); }
    void setOriginal(engine::GameObject* templ) { _original = templ; }

    virtual void Kill();
    virtual void Initialize() {}
    virtual void OnKill() {}

    // Registers a freshly emitted object: Initialize, then listing. Emit operations only.
    static void Add(ILiveContent* clone);

    // A new list of the live objects that are T (or derived from T), in list order; only
    // those made from `original` when given, and only those passing `condition` when
    // given. Objects destroyed elsewhere are left out.
    template <class T = ILiveContent>
    static std::vector<T*> GetAll(const std::function<bool(T*)>& condition = {},
                                  const engine::GameObject* original = nullptr) {
        std::vector<T*> out;
        for (ILiveContent* live : all) {
            if (!live->IsAlive()) continue;
            auto* t = dynamic_cast<T*>(live);
            if (t == nullptr) continue;
            if (original != nullptr && live->original() != original) continue;
            if (condition && !condition(t)) continue;
            out.push_back(t);
        }
        return out;
    }

    // Kills every live object in list order, skipping those destroyed elsewhere, and
    // empties the list.
    static void KillEverything();

  protected:
    // Takes the object off `all` (Kill and its variants).
    void Unregister();

  private:
    engine::Weak<engine::GameObject> _original;
};

}  // namespace game
