#pragma once
// A scene: a named set of root objects. One scene is active at a time; a second,
// permanent scene holds the objects kept across loads; a third, never live, holds
// templates (their components are never woken).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
  public:
    explicit Scene(std::string name, bool live = true) : name_(std::move(name)), live_(live) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool live() const { return live_; }
    std::vector<GameObject*> GetRootGameObjects() const;

    // Destroys every root (used when the scene is unloaded).
    void DestroyAll();

  private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    void AdoptRoot(std::unique_ptr<GameObject> object, int index = -1);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject* object);
    int RootIndex(const GameObject* object) const;

    std::string name_;
    bool live_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// Progress of an asynchronous scene load. The load waits at 0.9 until activation is
// allowed, then replaces the active scene at the end of that frame.
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
    std::string sceneName;
    int framesElapsed = 0;
};

class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;

    // Registers how a named scene is built (its root objects and their components).
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);

    static Scene& ActiveScene();
    static Scene& PersistentScene();
    static Scene& TemplateScene();

    // Unloads the active scene (except kept objects) and builds the named one at once.
    // Returns false, with a log line, for an unknown name.
    static bool LoadScene(const std::string& name);
    // Starts a load that completes over the next frames; nothing for an unknown name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    // Advances pending loads (called by the frame loop at the end of a frame).
    static void EndOfFrame();

    // Called after a scene has been built and woken (the scene's name).
    static inline std::function<void(const std::string&)> sceneLoaded;

    // Drops every scene and registration (tests, shutdown).
    static void Reset();

  private:
    static void Activate(const std::string& name);
    static inline std::map<std::string, Builder> builders_;
    static inline std::unique_ptr<Scene> active_;
    static inline std::unique_ptr<Scene> persistent_;
    static inline std::unique_ptr<Scene> templates_;
    static inline std::vector<std::shared_ptr<AsyncOperation>> pending_;
};

}  // namespace engine
