#pragma once
// Base of everything attached to a scene object.
//
// Hooks, in the order the engine calls them:
//   Awake       once, when the component is created on an active object, or when its
//               object first becomes active. Sibling components may not be awake yet:
//               look them up, but do not rely on their set-up.
//   OnEnable    each time the component becomes active and enabled (after Awake).
//   Start       once, before the component's first Update. Every component of the scene
//               that was present at that time is awake: use your siblings freely.
//   FixedUpdate every fixed step (before the frame's Update), then trigger contacts
//               (OnTriggerEnter / Stay / Exit) of that step.
//   Update      every frame; routines resume after all Updates; then tweens.
//   LateUpdate  every frame, after routines and tweens (cameras follow here).
//   OnDisable   each time it stops being active and enabled. Deactivating the object also
//               stops the component's routines; disabling only the component does not.
//   OnDestroy   once, when the object or component is destroyed (only if it was awake).
// A component pays for a frame hook only if it overrides it: the base versions of Update,
// LateUpdate and FixedUpdate take the component off that hook's list the first time they
// run. The base trigger hooks likewise mark themselves unwanted, and contacts skip them
// from then on (an override never needs to call them).
#include <string>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class ComponentLists;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;

    // Enabled flag of this component; it runs only while enabled and its object active.
    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Routines belong to this component (see Routine.h). Starting one on an inactive
    // object logs and returns an empty handle.
    RoutineHandle StartCoroutine(Routine routine, std::string debugName = {});
    void StopCoroutine(RoutineHandle& handle) { handle.Stop(); }
    void StopAllCoroutines();

    // Name of the component's type as content knows it (set by the content loader).
    const std::string& typeName() const { return typeName_; }

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { wantsUpdate_ = false; }
    virtual void LateUpdate() { wantsLateUpdate_ = false; }
    virtual void FixedUpdate() { wantsFixedUpdate_ = false; }
    virtual void OnTriggerEnter(Collider& other) { wantsTriggerEnter_ = false; }
    virtual void OnTriggerStay(Collider& other) { wantsTriggerStay_ = false; }
    virtual void OnTriggerExit(Collider& other) { wantsTriggerExit_ = false; }
    // False once the base version of that hook ran: the component's type has none.
    bool wantsTriggerEnter() const { return wantsTriggerEnter_; }
    bool wantsTriggerStay() const { return wantsTriggerStay_; }
    bool wantsTriggerExit() const { return wantsTriggerExit_; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class GameObject;
    friend class ComponentLists;

    GameObject* gameObject_ = nullptr;
    std::string typeName_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool running_ = false;  // counted as active and enabled by the hook lists
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    bool wantsFixedUpdate_ = true;
    bool wantsTriggerEnter_ = true;
    bool wantsTriggerStay_ = true;
    bool wantsTriggerExit_ = true;
};

}  // namespace engine
