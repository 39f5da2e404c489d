#pragma once
// A scene object: a transform, components, children, an active flag, a tag and a layer.
// Objects are created in a scene (as roots) or under a parent, and own their children.
// Destroy takes effect at once for the game (hooks disabled, Weak references empty) and
// the memory is released at the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
  public:
    // A new active root object of the scene (the active scene when none is given).
    static GameObject* Create(std::string name, Scene* scene = nullptr);
    // A new active child of parent.
    static GameObject* CreateChild(std::string name, Transform& parent);

    // Copies the template's hierarchy with its components' declared fields (see
    // ComponentType). The copy is placed under parent, or as a root of the active scene.
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    // The same copy as a root of the given scene.
    static GameObject* InstantiateIn(const GameObject& original, Scene& scene);

    // Destroys the object and its children (see the class comment). Safe to call twice.
    static void Destroy(GameObject* object);
    static void DestroyComponent(Component* component);
    // Releases the memory of everything destroyed this frame (called by the frame loop).
    static void FlushDestroyed();

    ~GameObject() override;

    // Changes whenever any object's parent or any object's component list changes, so that
    // lookups through the hierarchy (a collider's rigidbody) can be cached.
    static std::uint64_t HierarchyVersion() { return hierarchyVersion_; }
    static void BumpHierarchyVersion() { ++hierarchyVersion_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    // Keeps the object (a root) alive across scene loads.
    void DontDestroyOnLoad();

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponentPtr(std::unique_ptr<Component> component) {
        Component* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    // The first component that is a T. The answer is remembered per type until the
    // object's components change, so a repeated lookup is a short scan of type keys
    // instead of a cast of every component.
    template <class T>
    T* GetComponent() const {
        const void* key = &kLookupKey<T>;
        for (const Lookup& l : lookups_)
            if (l.key == key) return static_cast<T*>(l.found);
        T* found = nullptr;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) {
                found = t;
                break;
            }
        lookups_.push_back({key, found});
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o;
             o = o->transform_.parent() ? o->transform_.parent()->gameObject() : nullptr)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Transform;
    friend class Scene;
    friend class Component;
    friend class SceneManager;
    friend class Pool;

    GameObject(std::string name, Scene* scene);
    static std::unique_ptr<GameObject> CopyTree(const GameObject& src, Scene* scene);
    void Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);
    void MarkSubtreeDestroyed();
    void SetSceneRecursive(Scene* scene);
    bool SceneIsLive() const;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    // One address per component type, the key of the remembered lookups.
    template <class T>
    static inline const char kLookupKey = 0;
    struct Lookup {
        const void* key;
        void* found;  // a T*, or nothing
    };
    // Forgets the remembered lookups (the component list or a component's state changed).
    void ForgetLookups() const { lookups_.clear(); }

    Transform transform_;
    Scene* scene_ = nullptr;
    mutable std::vector<Lookup> lookups_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> ownedChildren_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    static inline std::uint64_t hierarchyVersion_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace engine
