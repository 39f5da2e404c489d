#include "game/ui/UiLookup.h"

#include "engine/core/Scene.h"

namespace game {

namespace {

engine::GameObject* Walk(const engine::GameObject& object, std::string_view name, bool activeOnly) {
    if (activeOnly && !object.activeInHierarchy()) return nullptr;
    if (object.name() == name) return const_cast<engine::GameObject*>(&object);
    for (engine::Transform* child : object.transform().children())
        if (engine::GameObject* hit = Walk(*child->gameObject(), name, activeOnly)) return hit;
    return nullptr;
}

}  // namespace

engine::GameObject* UiLookup::Find(const engine::GameObject& root, std::string_view name) {
    if (name.find('/') != std::string_view::npos) {
        engine::Transform* t = root.transform().Find(name);
        return t ? t->gameObject() : nullptr;
    }
    return Walk(root, name, false);
}

engine::GameObject* UiLookup::FindInScenes(std::string_view name) {
    for (bool activeOnly : {true, false})
        for (engine::Scene* scene :
             {&engine::SceneManager::ActiveScene(), &engine::SceneManager::PersistentScene()})
            for (engine::GameObject* root : scene->GetRootGameObjects()) {
                engine::GameObject* hit = nullptr;
                if (name.find('/') != std::string_view::npos)
                    hit = Find(*root, name);
                else
                    hit = Walk(*root, name, activeOnly);
                if (hit != nullptr && (!activeOnly || hit->activeInHierarchy())) return hit;
            }
    return nullptr;
}

}  // namespace game
