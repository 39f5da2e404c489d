/*
 * Builds, copies, switches and frees the tree of scene objects and the components on them.
 * Ownership runs downwards: a scene owns its roots, an object its children and components, while
 * Transform keeps a parallel tree of raw pointers, so both sides change together. RefreshActive
 * turns a state change into Awake, OnEnable and OnDisable and passes it on to the children.
 * Destruction has two stages: Destroy and DestroyComponent stop the hooks and queue the item, and
 * FlushDestroyed later calls OnDestroy and frees it. Hooks may change the same objects again, so
 * state is re-checked after them.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/ComponentLists.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// The raw pointer may outlive the object, for instance when its owner is freed before the flush,
// so a life token is kept beside it.
struct Pending {
    GameObject* object;
    std::weak_ptr<bool> life;
};
std::vector<Pending>& PendingObjects() {
    static std::vector<Pending> list;
    return list;
}
struct PendingComponent {
    Component* component;
    std::weak_ptr<bool> life;
};
std::vector<PendingComponent>& PendingComponents() {
    static std::vector<PendingComponent> list;
    return list;
}

bool StillAllocated(const std::weak_ptr<bool>& life) {
    auto l = life.lock();
    return l && *l;
}

}  // namespace

GameObject::GameObject(std::string name, Scene* scene) : transform_(this), scene_(scene) {
    setName(std::move(name));
}

GameObject::~GameObject() {
    // Children go first, while this object still exists for them to detach from.
    ownedChildren_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Scene* scene) {
    if (scene == nullptr) scene = &SceneManager::ActiveScene();
    auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject* raw = obj.get();
    // The scene must own the object first; RefreshActive then takes its state from whether that
    // scene is live.
    scene->AdoptRoot(std::move(obj));
    raw->RefreshActive(true);
    return raw;
}

GameObject* GameObject::CreateChild(std::string name, Transform& parent) {
    BumpHierarchyVersion();
    auto obj =
        std::unique_ptr<GameObject>(new GameObject(std::move(name), parent.gameObject()->scene_));
    GameObject* raw = obj.get();
    raw->transform_.parent_ = &parent;
    raw->transform_.Touch();
    // Two lists on the parent hold the child: this one gives the order of the transforms,
    // ownedChildren_ keeps the object alive.
    parent.children_.push_back(&raw->transform_);
    parent.gameObject()->ownedChildren_.push_back(std::move(obj));
    raw->RefreshActive(parent.gameObject()->activeInHierarchy());
    return raw;
}

bool GameObject::SceneIsLive() const {
    return scene_ != nullptr && scene_->live();
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : ownedChildren_) c->SetSceneRecursive(scene);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    BumpHierarchyVersion();
    Component* c = component.get();
    c->gameObject_ = this;
    ForgetLookups();
    if (const ComponentType* type = ComponentRegistry::FindByTypeId(typeid(*c));
        type && c->typeName_.empty())
        c->typeName_ = type->name;
    // Stored before Awake, so the component is already part of its object when the hook runs.
    components_.push_back(std::move(component));
    if (!activeInHierarchy_) return;
    c->awoken_ = true;
    c->Awake();
    // Awake may have disabled, deactivated or destroyed the component, or switched it off and on
    // again, in which case OnEnable has run and running_ keeps it from being listed twice.
    if (c->enabled_ && activeInHierarchy_ && !c->running_ && !c->destroyRequested()) {
        c->running_ = true;
        ComponentLists::OnRunning(c);
        c->OnEnable();
    }
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Transform* p = transform_.parent();
    // A root counts as having an active parent. Under an inactive parent only activeSelf_ changes
    // and no hook runs.
    RefreshActive(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && SceneIsLive() && !destroyRequested();
    // Hooks run only on a real change, and a subtree whose top keeps its state is not walked.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) {
        // Hooks may add components or deactivate the object, so size and state are read on each
        // turn. If a hook deactivates it, the nested call has already stopped the running
        // components and this loop ends.
        for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
            Component* c = components_[i].get();
            if (c->destroyRequested()) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && activeInHierarchy_ && !c->running_) {
                c->running_ = true;
                ComponentLists::OnRunning(c);
                c->OnEnable();
            }
        }
    } else {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            // Done for disabled components too, since disabling alone leaves their routines
            // running.
            RoutineScheduler::StopAll(c);
            if (c->running_) {
                c->running_ = false;
                ComponentLists::OnStopped(c);
                c->OnDisable();
            }
        }
    }
    // A hook above may have changed this object's state again; children follow the latest.
    for (std::size_t i = 0; i < transform_.children_.size(); ++i)
        transform_.children_[i]->gameObject()->RefreshActive(activeInHierarchy_);
}

void GameObject::MarkSubtreeDestroyed() {
    MarkDestroyRequested();
    ForgetLookups();
    for (auto& c : components_) c->MarkDestroyRequested();
    for (auto& child : ownedChildren_) child->MarkSubtreeDestroyed();
}

void GameObject::Destroy(GameObject* object) {
    if (object == nullptr || object->destroyRequested()) return;
    BumpHierarchyVersion();
    // Hooks stop at once; the memory goes at the end of the frame.
    const bool wasActiveSelf = object->activeSelf_;
    // RefreshActive(false) switches the subtree off by itself; with the flag down as well, a
    // SetActive(false) from an OnDisable hook returns at once.
    object->activeSelf_ = false;
    object->RefreshActive(false);
    object->activeSelf_ = wasActiveSelf;
    // Marked after the OnDisable hooks have run; from here on RefreshActive cannot make these
    // objects active again.
    object->MarkSubtreeDestroyed();
    PendingObjects().push_back({object, object->lifeToken()});
}

void GameObject::DestroyComponent(Component* c) {
    if (c == nullptr || c->destroyRequested()) return;
    BumpHierarchyVersion();
    RoutineScheduler::StopAll(c);
    if (c->running_) {
        c->running_ = false;
        ComponentLists::OnStopped(c);
        c->OnDisable();
    }
    // It stays in components_ until the flush, and the mark makes waking and copying pass it over.
    c->MarkDestroyRequested();
    if (c->gameObject_) c->gameObject_->ForgetLookups();
    PendingComponents().push_back({c, c->lifeToken()});
}

void GameObject::FlushDestroyed() {
    if (!PendingObjects().empty() || !PendingComponents().empty()) BumpHierarchyVersion();
    // Destroying may destroy more (OnDestroy hooks); loop until nothing is left.
    while (!PendingObjects().empty() || !PendingComponents().empty()) {
        // The queue is taken out first, so OnDestroy hooks can add to a fresh one without
        // disturbing this loop.
        auto comps = std::move(PendingComponents());
        PendingComponents().clear();
        for (auto& p : comps) {
            if (!StillAllocated(p.life)) continue;
            Component* c = p.component;
            if (c->awoken_) {
                // Cleared first, so nothing the hook sets off can run OnDestroy a second time.
                c->awoken_ = false;
                c->OnDestroy();
            }
            GameObject* owner = c->gameObject_;
            auto& list = owner->components_;
            owner->ForgetLookups();
            auto it =
                std::find_if(list.begin(), list.end(), [c](const auto& u) { return u.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        auto objects = std::move(PendingObjects());
        PendingObjects().clear();
        for (auto& p : objects) {
            if (!StillAllocated(p.life)) continue;
            GameObject* o = p.object;
            // OnDestroy of every awake component of the subtree, parents first.
            std::vector<GameObject*> stack{o};
            while (!stack.empty()) {
                GameObject* cur = stack.back();
                stack.pop_back();
                for (std::size_t i = 0; i < cur->components_.size(); ++i) {
                    Component* c = cur->components_[i].get();
                    if (c->awoken_) {
                        c->awoken_ = false;
                        c->OnDestroy();
                    }
                }
                // Pushed in reverse so that the first child is popped first: for children A and B
                // the stack gets B, then A, and the whole of A's subtree is done before B.
                for (auto it = cur->ownedChildren_.rbegin(); it != cur->ownedChildren_.rend(); ++it)
                    stack.push_back(it->get());
            }
            if (!StillAllocated(p.life)) continue;
            // Release: detach from whoever owns the object.
            if (Transform* parent = o->transform_.parent()) {
                // The raw pointer goes first, because erasing the owning entry destroys o.
                std::erase(parent->children_, &o->transform_);
                auto& owned = parent->gameObject()->ownedChildren_;
                auto it = std::find_if(owned.begin(), owned.end(),
                                       [o](const auto& u) { return u.get() == o; });
                if (it != owned.end()) owned.erase(it);
            } else if (o->scene_) {
                auto released = o->scene_->ReleaseRoot(o);
                released.reset();
            } else {
                delete o;
            }
        }
    }
}

// The whole copy is built detached and asleep, then placed, so that every component's
// Awake sees the complete copy.
std::unique_ptr<GameObject> GameObject::CopyTree(const GameObject& src, Scene* scene) {
    auto dst = std::unique_ptr<GameObject>(new GameObject(src.name(), scene));
    dst->tag_ = src.tag_;
    dst->layer_ = src.layer_;
    dst->activeSelf_ = src.activeSelf_;
    dst->transform_.localPosition_ = src.transform_.localPosition_;
    dst->transform_.localRotation_ = src.transform_.localRotation_;
    dst->transform_.localScale_ = src.transform_.localScale_;
    dst->transform_.Touch();
    for (const auto& c : src.components_) {
        if (c->destroyRequested()) continue;
        const ComponentType* type = ComponentRegistry::FindByTypeId(typeid(*c));
        if (type == nullptr || !type->create) {
            // The rest of the tree is still copied, without this component.
            Log::Error("cannot copy component of unregistered type " +
                       std::string(typeid(*c).name()) + " on '" + src.name() + "'");
            continue;
        }
        std::unique_ptr<Component> copy = type->create();
        // Only registered fields are carried over. Other members keep their constructed values,
        // among them awoken_ and started_, so the copy gets its own Awake and Start.
        for (const auto& f : type->fields) f.copy(*copy, *c);
        copy->enabled_ = c->enabled_;
        copy->typeName_ = type->name;
        copy->gameObject_ = dst.get();
        dst->components_.push_back(std::move(copy));
    }
    for (const Transform* child : src.transform_.children()) {
        auto childCopy = CopyTree(*child->gameObject(), scene);
        childCopy->transform_.parent_ = &dst->transform_;
        childCopy->transform_.Touch();
        dst->transform_.children_.push_back(&childCopy->transform_);
        dst->ownedChildren_.push_back(std::move(childCopy));
    }
    return dst;
}

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent) {
    BumpHierarchyVersion();
    Scene* scene = parent ? parent->gameObject()->scene_ : &SceneManager::ActiveScene();
    auto copy = CopyTree(original, scene);
    GameObject* raw = copy.get();
    if (parent) {
        raw->transform_.parent_ = parent;
        raw->transform_.Touch();
        parent->children_.push_back(&raw->transform_);
        parent->gameObject()->ownedChildren_.push_back(std::move(copy));
        // Wakes the copy only now that it has its place; under an inactive parent it stays asleep
        // until that parent is activated.
        raw->RefreshActive(parent->gameObject()->activeInHierarchy());
    } else {
        scene->AdoptRoot(std::move(copy));
        raw->RefreshActive(true);
    }
    return raw;
}

GameObject* GameObject::InstantiateIn(const GameObject& original, Scene& scene) {
    BumpHierarchyVersion();
    auto copy = CopyTree(original, &scene);
    GameObject* raw = copy.get();
    scene.AdoptRoot(std::move(copy));
    // In a scene that is not live the copy stays asleep.
    raw->RefreshActive(true);
    return raw;
}

void GameObject::DontDestroyOnLoad() {
    if (transform_.parent() != nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + name() + "'");
        return;
    }
    Scene& keep = SceneManager::PersistentScene();
    if (scene_ == &keep) return;
    auto self = scene_ ? scene_->ReleaseRoot(this) : nullptr;
    // Descendants hold their own scene pointer and have to follow. The active state is not
    // refreshed here, so the move itself wakes or stops nothing.
    SetSceneRecursive(&keep);
    if (self) keep.AdoptRoot(std::move(self));
}

}  // namespace engine
