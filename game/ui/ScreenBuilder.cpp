/*
 * Registers the scenes' build functions and offers the pieces those scenes are put together from:
 * screen copies, the content registry, the popup canvas and cameras. Templates are loaded on first
 * need, and a failure there is logged and shows up as a null result, which AddPopups covers with a
 * canvas made in code.
 */
#include "game/ui/ScreenBuilder.h"

#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/ContentPoolable.h"
#include "game/ui/GameScene.h"
#include "game/ui/MenuScene.h"
#include "game/ui/PopupManager.h"
#include "game/ui/SplashScene.h"

namespace game {

// The two checks let this run again without registering a scene twice.
void ScreenBuilder::RegisterScenes() {
    if (!engine::SceneManager::IsRegistered(SplashScene::kName))
        engine::SceneManager::Register(SplashScene::kName, &SplashScene::Build);
    if (!engine::SceneManager::IsRegistered(MenuScene::kName))
        engine::SceneManager::Register(MenuScene::kName, &MenuScene::Build);
    GameScene::Register();
}

engine::GameObject* ScreenBuilder::Instantiate(const char* name, engine::Scene& scene) {
    engine::GameObject* templ = engine::TemplateLibrary::Find(name);
    // A miss usually means the screens are not loaded yet, so they are loaded and the lookup is
    // repeated; only a second miss is an error.
    if (templ == nullptr) {
        const auto loaded = engine::TemplateLibrary::Load(kScreens);
        if (!loaded.ok()) engine::Log::Error("ScreenBuilder: " + loaded.error);
        templ = engine::TemplateLibrary::Find(name);
    }
    if (templ == nullptr) {
        engine::Log::Error(std::string("ScreenBuilder: no screen ") + name + " in " + kScreens);
        return nullptr;
    }
    engine::GameObject* made = engine::GameObject::Instantiate(*templ);
    // A copy that landed in another scene is reported but still returned, so callers must not take
    // a non-null result as proof of the right scene.
    if (made->scene() != &scene) {
        engine::Log::Error(std::string("ScreenBuilder: ") + name + " was not built into " +
                           scene.name());
    }
    return made;
}

void ScreenBuilder::AddRegistry(engine::Scene& scene) {
    engine::GameObject::Create("Content", &scene)
        ->AddComponent<ContentPoolable>()
        ->LoadRegistry(kRegistry);
}

PopupManager* ScreenBuilder::AddPopups(engine::Scene& scene) {
    engine::GameObject* canvas = Instantiate(kPopupCanvas, scene);
    if (canvas == nullptr) {
        canvas = engine::GameObject::Create(kPopupCanvas, &scene);
        canvas->AddComponent<engine::Canvas>();
    }
    PopupManager* manager = canvas->GetComponent<PopupManager>();
    // The template may already carry a manager; adding one only when it is absent keeps a single
    // manager on the canvas.
    return manager ? manager : canvas->AddComponent<PopupManager>();
}

engine::Camera* ScreenBuilder::AddCamera(const char* name, engine::Scene& scene, bool main) {
    engine::GameObject* object = engine::GameObject::Create(name, &scene);
    if (main) object->setTag("MainCamera");
    return object->AddComponent<engine::Camera>();
}

}  // namespace game
