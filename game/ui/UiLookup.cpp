/*
 * Both searches rest on Walk, a depth-first match by name, and on Path, which tries an exact path
 * first and falls back to Walk. Find stays below one root, while FindInScenes repeats the search
 * over the roots of two scenes, in an active pass and then an unrestricted one.
 */
#include "game/ui/UiLookup.h"

#include "engine/core/Scene.h"

namespace game {

namespace {

engine::GameObject* Walk(const engine::GameObject& object, std::string_view name, bool activeOnly) {
    // An inactive object ends the search of its whole branch, since nothing below it can be active
    // in the hierarchy.
    if (activeOnly && !object.activeInHierarchy()) return nullptr;
    if (object.name() == name) return const_cast<engine::GameObject*>(&object);
    for (engine::Transform* child : object.transform().children())
        if (engine::GameObject* hit = Walk(*child->gameObject(), name, activeOnly)) return hit;
    return nullptr;
}

// A path from `root`, or else from the first object below named like its first part
// (its last part may then be anywhere below that object).
engine::GameObject* Path(const engine::GameObject& root, std::string_view name, bool activeOnly) {
    if (engine::Transform* t = root.transform().Find(name)) return t->gameObject();
    const std::size_t slash = name.find('/');
    engine::GameObject* first = Walk(root, name.substr(0, slash), activeOnly);
    if (first == nullptr) return nullptr;
    // Callers come here only with a '/' in the name, so slash is a valid position.
    const std::string_view rest = name.substr(slash + 1);
    if (engine::Transform* t = first->transform().Find(rest)) return t->gameObject();
    // For "Cell/a/b" the rest "a/b" must be an exact path below Cell; only a single name is
    // searched at any depth.
    return rest.find('/') == std::string_view::npos ? Walk(*first, rest, activeOnly) : nullptr;
}

}  // namespace

engine::GameObject* UiLookup::Find(const engine::GameObject& root, std::string_view name) {
    if (name.find('/') != std::string_view::npos) return Path(root, name, false);
    return Walk(root, name, false);
}

engine::GameObject* UiLookup::FindInScenes(std::string_view name) {
    for (bool activeOnly : {true, false})
        for (engine::Scene* scene :
             {&engine::SceneManager::ActiveScene(), &engine::SceneManager::PersistentScene()})
            for (engine::GameObject* root : scene->GetRootGameObjects()) {
                engine::GameObject* hit = nullptr;
                if (name.find('/') != std::string_view::npos)
                    hit = Path(*root, name, activeOnly);
                else
                    hit = Walk(*root, name, activeOnly);
                // Path's direct lookups ignore activeOnly, so an inactive hit is turned down here
                // during the first pass.
                if (hit != nullptr && (!activeOnly || hit->activeInHierarchy())) return hit;
            }
    return nullptr;
}

}  // namespace game
