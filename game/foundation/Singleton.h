#pragma once
// Base of the manager components. The instance registers itself when created (a second
// one neither replaces the first nor is destroyed) and clears itself when destroyed.
// Instance looks it up lazily: the first active T of the loaded scenes, else the first T
// among the children (inactive ones included) of the active scene's roots. It never
// creates one.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

template <class T>
class Singleton : public engine::Component {
  public:
    static T* Instance() {
        if (instance_ == nullptr) instance_ = Lookup();
        return static_cast<T*>(instance_);
    }
    static bool HasInstance() { return Instance() != nullptr; }

    void Awake() override {
        if (instance_ == nullptr) instance_ = this;
    }
    void OnDestroy() override { Destroy(); }
    void Destroy() {
        if (instance_ == this) instance_ = nullptr;
    }
    ~Singleton() override { Destroy(); }

  private:
    static T* Lookup() {
        for (engine::Scene* scene :
             {&engine::SceneManager::ActiveScene(), &engine::SceneManager::PersistentScene()})
            for (engine::GameObject* root : scene->GetRootGameObjects())
                if (T* t = root->GetComponentInChildren<T>(false)) return t;
        for (engine::GameObject* root : engine::SceneManager::ActiveScene().GetRootGameObjects())
            if (T* t = root->GetComponentInChildren<T>(true)) return t;
        return nullptr;
    }
    // Held as the base: the destructor compares it after T's part is gone.
    static inline Singleton* instance_ = nullptr;
};

// Base of the content registry: main is the most recently constructed T, set before any
// of its hooks run.
template <class T>
class VorluneAssistant : public engine::Component {
  public:
    VorluneAssistant() { _main = this; }
    ~VorluneAssistant() override {
        if (_main == this) _main = nullptr;
    }
    static T* main() { return static_cast<T*>(_main); }

  protected:
    // Held as the base: it is set before T's part is constructed and cleared after it is
    // gone, when the object is not yet (or no longer) a T.
    static inline VorluneAssistant* _main = nullptr;
};

}  // namespace game
