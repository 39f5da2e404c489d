/*
 * Owns the root objects of each scene and switches the active scene. LoadScene switches at once,
 * while LoadSceneAsync queues an operation that EndOfFrame advances and completes; both end in
 * Activate. The three scenes are created on first use and live until Reset, except that Activate
 * replaces the active one.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Scene::~Scene() {
    // Free children before parents' scene pointer goes away.
    roots_.clear();
}

// Returns a snapshot without roots already marked for destruction, so a caller can loop over it
// while roots_ changes. The pointers own nothing.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_)
        if (!r->destroyRequested()) out.push_back(r.get());
    return out;
}

void Scene::DestroyAll() {
    for (GameObject* r : GetRootGameObjects()) GameObject::Destroy(r);
    GameObject::FlushDestroyed();
}

// Takes ownership. An index of -1 or past the end appends: with 3 roots, 1 inserts second and 7
// goes last.
void Scene::AdoptRoot(std::unique_ptr<GameObject> object, int index) {
    if (index < 0 || index > static_cast<int>(roots_.size()))
        roots_.push_back(std::move(object));
    else
        roots_.insert(roots_.begin() + index, std::move(object));
}

std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [object](const auto& r) { return r.get() == object; });
    if (it == roots_.end()) return nullptr;
    // Moved out before the erase, which would otherwise destroy the object. Ownership passes to
    // the caller.
    auto out = std::move(*it);
    roots_.erase(it);
    return out;
}

int Scene::RootIndex(const GameObject* object) const {
    for (std::size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == object) return static_cast<int>(i);
    return -1;
}

void SceneManager::Register(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) {
    return builders_.count(name) > 0;
}

Scene& SceneManager::ActiveScene() {
    if (!active_) active_ = std::make_unique<Scene>("Untitled");
    return *active_;
}

Scene& SceneManager::PersistentScene() {
    if (!persistent_) persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    return *persistent_;
}

Scene& SceneManager::TemplateScene() {
    if (!templates_) templates_ = std::make_unique<Scene>("Templates", false);
    return *templates_;
}

// The name must be registered, as both load calls check: builders_[name] would otherwise insert an
// empty builder, and calling it throws.
void SceneManager::Activate(const std::string& name) {
    if (active_) {
        active_->DestroyAll();
        active_.reset();
    }
    // Built asleep, then woken root by root, so that every Awake sees the whole scene.
    active_ = std::make_unique<Scene>(name, false);
    // active_ already points to the new scene, so ActiveScene() called by a builder returns the
    // one being built.
    builders_[name](*active_);
    active_->live_ = true;
    for (GameObject* root : active_->GetRootGameObjects()) root->RefreshActive(true);
    Log::Info("scene loaded: " + name);
    if (sceneLoaded) sceneLoaded(name);
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name +
                   "' couldn't be loaded because it has not been added to the build settings");
        return false;
    }
    Activate(name);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name +
                   "' couldn't be loaded because it has not been added to the build settings");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    pending_.push_back(op);
    return op;
}

void SceneManager::EndOfFrame() {
    if (pending_.empty()) return;
    // Iterates over a copy, because a builder or sceneLoaded callback may queue loads or call
    // Reset, changing pending_.
    auto pending = pending_;
    for (auto& op : pending) {
        if (op->isDone) continue;
        ++op->framesElapsed;
        // Progress runs 0.3, 0.6, 0.9, so the earliest activation is on the third call; without
        // permission it stays at 0.9.
        op->progress = std::min(0.9f, 0.3f * static_cast<float>(op->framesElapsed));
        if (op->progress >= 0.9f && op->allowSceneActivation) {
            // Removed before activation, so a nested call cannot activate it again. isDone is
            // still false while sceneLoaded runs.
            std::erase(pending_, op);
            Activate(op->sceneName);
            op->progress = 1.0f;
            op->isDone = true;
            break;  // one activation per frame
        }
    }
}

void SceneManager::Reset() {
    pending_.clear();
    // All three scenes are emptied before the first is freed.
    if (active_) active_->DestroyAll();
    if (persistent_) persistent_->DestroyAll();
    if (templates_) templates_->DestroyAll();
    active_.reset();
    persistent_.reset();
    templates_.reset();
    builders_.clear();
    sceneLoaded = nullptr;
}

}  // namespace engine
