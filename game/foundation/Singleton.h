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
        return instance_;
    }
    static bool HasInstance() { return Instance() != nullptr; }

    void Awake() override {
        if (instance_ == nullptr) instance_ = static_cast<T*>(this);
    }
    void OnDestroy() override { Destroy(); }
    void Destroy() {
        if (instance_ == static_cast<T*>(this)) instance_ = nullptr;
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
    static inline T* instance_ = nullptr;
};

// Base of the content registry: main is the most recently constructed T, set before any
// of its hooks run.
template <class T>
class VorluneAssistant : public engine::Component {
  public:
    VorluneAssistant() { _main = static_cast<T*>(this); }
    ~VorluneAssistant() override {
        if (_main == static_cast<T*>(this)) _main = nullptr;
    }
    static T* main() { return _main; }

  protected:
    static inline T* _main = nullptr;
};

}  // namespace game
