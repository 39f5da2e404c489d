#pragma once
// Base of every component the content registry creates. A live object knows the template
// it came from and is listed in `all` from its emission until Kill.
//
// Life of a live object: made (pool spawn or copy; spawn hook) -> named after its
// template, `original` set -> Initialize() -> listed in `all` -> Kill() (unlisted,
// OnKill(), destroyed or returned to the pool).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class ILiveContent;

// The live objects in the order they were registered, and beside them, for each type T
// asked for with Of<T>, the same list narrowed to T: kept up to date as objects come and
// go, so asking for all the food of a match is no cast of every live object.
class LiveContentList {
  public:
    using const_iterator = std::vector<ILiveContent*>::const_iterator;

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    ILiveContent* operator[](std::size_t i) const { return items_[i]; }
    // Forgets every object (without killing it), and every narrowed list with them.
    void clear();

    // The live objects that are T (or derived from T), in list order.
    template <class T>
    const std::vector<T*>& Of() {
        static const Narrowed<T>* narrowed = nullptr;
        // Found again after a reset of the lists, which Register builds afresh.
        if (narrowed == nullptr || generation_ != narrowedGeneration<T>) {
            auto list = std::make_unique<Narrowed<T>>();
            for (ILiveContent* live : items_) list->Offer(live);
            narrowed = list.get();
            narrowedGeneration<T> = generation_;
            narrowed_.push_back(std::move(list));
        }
        return narrowed->typed;
    }

  private:
    friend class ILiveContent;

    struct NarrowedBase {
        virtual ~NarrowedBase() = default;
        virtual void Offer(ILiveContent* live) = 0;
        virtual void Remove(ILiveContent* live) = 0;
    };
    template <class T>
    struct Narrowed final : NarrowedBase {
        std::vector<ILiveContent*> live;  // the same objects as `typed`, as listed
        std::vector<T*> typed;
        void Offer(ILiveContent* l) override;
        void Remove(ILiveContent* l) override {
            for (std::size_t i = 0; i < live.size(); ++i)
                if (live[i] == l) {
                    live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
                    typed.erase(typed.begin() + static_cast<std::ptrdiff_t>(i));
                    return;
                }
        }
    };
    template <class T>
    static inline std::uint64_t narrowedGeneration = 0;

    void Add(ILiveContent* live);
    void Remove(ILiveContent* live);

    std::vector<ILiveContent*> items_;
    std::vector<std::unique_ptr<NarrowedBase>> narrowed_;
    std::uint64_t generation_ = 1;
};

class ILiveContent : public engine::Component {
  public:
    // Live objects in the order they were registered. Static: it outlives scenes, which
    // is why a scene empties it (KillEverything) when it is left. An object leaves it when
    // killed, or when it is freed after being destroyed some other way.
    static inline LiveContentList all;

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
        for (T* t : all.Of<T>()) {
            const ILiveContent* live = t;
            if (!live->IsAlive()) continue;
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

template <class T>
void LiveContentList::Narrowed<T>::Offer(ILiveContent* l) {
    if (T* t = dynamic_cast<T*>(l)) {
        live.push_back(l);
        typed.push_back(t);
    }
}

}  // namespace game
