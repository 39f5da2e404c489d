#pragma once
// Builds the scenes from their screens: a screen is a template of "Templates/Screens"
// (its canvas, rectangles, sprites, texts and the scene component on its root), so the
// layout is content and the scene component finds its buttons and labels by name.
namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class PopupManager;

class ScreenBuilder {
  public:
    static constexpr const char* kScreens = "Templates/Screens";
    static constexpr const char* kPopupCanvas = "PopupCanvas";
    static constexpr const char* kRegistry = "Content";

    // Registers the builders of "SplashScene", "MenuScene" and "GameScene" (once).
    static void RegisterScenes();

    // A copy of the screen template `name` as a root of `scene`; nothing (logged) when the
    // screens cannot be read or have no such template.
    static engine::GameObject* Instantiate(const char* name, engine::Scene& scene);
    // The content registry of the scene (templates by name, popups by id).
    static void AddRegistry(engine::Scene& scene);
    // The popup canvas with its manager.
    static PopupManager* AddPopups(engine::Scene& scene);
    // A camera object; the main one is what the renderer films.
    static engine::Camera* AddCamera(const char* name, engine::Scene& scene, bool main);
};

}  // namespace game
