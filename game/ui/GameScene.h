#pragma once
// The game scene: the objects a match needs (registry, match manager, scoreboard, camera,
// sticks, counters, floating feedback, popups) and the settings button. The match itself
// is started by the match manager on its first frame; this component keeps the camera on
// the player's frog and binds the match clock to the HUD.
#include "engine/core/Object.h"
#include "game/ui/BaseScene.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class GameScene : public BaseScene {
  public:
    static constexpr const char* kName = "GameScene";
    static constexpr const char* kTemplate = "GameSceneUI";  // the scene's own buttons

    engine::Weak<engine::GameObject> ui;  // the on-screen controls and counters
    engine::Weak<engine::Button> btnSetting;
    engine::Weak<engine::Canvas> sceneOverlayCanvas;

    void Start() override;
    void LateUpdate() override;

  private:
    // Leaves for the menu once a finished match has nothing more to show.
    void BackToMenuAfterTheMatch();

    double endedAt_ = -1.0;  // real time the match ended
    bool leaving_ = false;

  public:
    // What a match needs before its scene loads: the flag manager (kept across scenes) and
    // the participants. Every way into a match (the menu's Play, the splash's tutorial,
    // the headless match run) goes through it.
    static void Prepare();

    // When no end-of-match popup could open the game goes back to the menu this many real
    // seconds after the match ended, when no popup has opened meanwhile.
    static constexpr double kBackToMenuSeconds = 3.0;

    // Registers the scene's builder under "GameScene" (once; later calls do nothing).
    static void Register();
    // Builds the scene's objects into `scene`.
    static void Build(engine::Scene& scene);
};

}  // namespace game
