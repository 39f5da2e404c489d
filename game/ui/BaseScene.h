#pragma once
// The scene component every scene carries. On the scene's first frame it runs what the
// menu and the game scene share (frame rate, the popup and feedback cameras, time scale,
// music, theme decorations); when the scene goes away it clears what must not reach the
// next scene: the match hub's listeners, the live objects and the open popups.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/foundation/Singleton.h"
#include "game/ui/SceneName.h"

namespace engine {
class Camera;
}

namespace game {

class UI_Theme;

class BaseScene : public Singleton<BaseScene> {
  public:
    // The scene whose set-up ran last (the splash scene never sets it).
    static inline SceneName currentSceneName = SceneName::SplashScene;

    // ---- scene data
    engine::Weak<engine::Camera> UICamera;    // popups and floating feedback draw through it
    engine::Weak<engine::Camera> GameCamera;  // films the arena
    SceneName sceneName = SceneName::SplashScene;
    engine::Weak<UI_Theme> ui_Theme;  // optional theme decorations

    // Listeners bound by the scene; invoked when the scene component is disabled.
    engine::Event<> Reset;

    // The shared first-frame set-up; scenes override it and call it first.
    void Start() override;
    // Shows or hides the theme group (nothing when the scene has none).
    void ActiveTheme(bool isActive);

    // Clears every listener of the match hub and kills every live object. The end of a
    // match calls it before the end-of-match popups open.
    static void CleanUp();

    // Scene tear-down: hub listeners, Reset, live objects, open popups.
    void OnDisable() override;
};

}  // namespace game
