#pragma once
// The scripted first match. The match manager calls Show instead of starting the map
// while the profile's tutorial is not completed.
//
// Steps, one dialog panel each: 0 the player's frog walks a path by itself and its weapon
// cuts down a dummy (Continue button) -> 1 only the movement stick (the first stick move)
// -> 2 both sticks (the first jump press) -> 3 End: the profile's flag is saved and the
// map starts the match with the tutorial's bots. `step` only grows, one per answer, and
// each step starts once; a player who leaves before step 3 sees the tutorial again.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Controls.h"
#include "game/foundation/Singleton.h"

namespace engine {
class Camera;
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace game {

class CharactorAnimation;
class CharactorDie;
class CharactorInput;
class CharactorNavMeshAgent;
class CharactorWeapon;
class MainCharactor;

class TutorialManager : public Singleton<TutorialManager> {
  public:
    static constexpr int MaxStep = 4;

    // ---- template data: the objects below the tutorial's root, by name
    std::string bgName = "Background";
    std::vector<std::string> dialogNames;  // panel i belongs to step i
    std::string btnContinueName = "btnContinue";
    std::vector<engine::Vec3> playerMovePath;  // walked in a loop in step 0

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("bg", &TutorialManager::bgName);
        f.Field("dialogs", &TutorialManager::dialogNames);
        f.Field("btnContinue", &TutorialManager::btnContinueName);
        f.Field("playerMovePath", &TutorialManager::playerMovePath);
    }

    // ---- scene data, found by the names above
    engine::Weak<engine::GameObject> bg;
    std::vector<engine::Weak<engine::GameObject>> dialogs;
    engine::Weak<engine::Button> btnContinue;

    int curPath = 0;  // next path point, used modulo the path's length
    int step = 0;
    int prevStep = -1;  // the step last started

    engine::Weak<MainCharactor> player;
    engine::Weak<CharactorNavMeshAgent> playerAgent;  // added for the tutorial only
    engine::Weak<CharactorAnimation> playerAnim;
    engine::Weak<CharactorDie> playerDie;
    engine::Weak<CharactorWeapon> playerWeapon;
    engine::Weak<CharactorInput> playerInput;
    engine::Weak<MainCharactor> enemy;  // the dummy
    engine::Weak<CharactorAnimation> enemyAnim;
    engine::Weak<CharactorDie> enemyDie;
    engine::Weak<CharactorWeapon> enemyWeapon;
    engine::Vec3 cameraPos{0.0f};  // the game camera's position when the tutorial started

    // ---- designer layout and timings
    static constexpr float kPlayerX = -1.5f;
    static constexpr float kEnemyX = 1.5f;
    static constexpr float kPlayerYaw = 90.0f;
    static constexpr float kEnemyYaw = -180.0f;
    static constexpr float kStartDelay = 1.0f;
    static constexpr float kFaceOffDelay = 2.0f;
    static constexpr float kCameraMoveSeconds = 1.0f;
    static constexpr float kCloseDelay = 2.0f;
    static const engine::Vec3 kCloseUpCamera;
    static constexpr float kCloseUpMargin = 1.0f;  // beside the face-off: a frog and a bit

    // Where the close-up camera stands: the designed position, moved sideways to the middle
    // of the face-off (both frogs and the path the player's frog walks) and backed off along
    // its view until the face-off, with a margin at each end, fits the screen's width; so
    // no frog walks off a narrow screen.
    engine::Vec3 CloseUpCamera(const engine::Camera& cam) const;

    void Awake() override;
    void OnDestroy() override;

    // Starts the tutorial from its first step (from the match manager).
    void Show();
    // The last step: the flag is saved and the match begins (from step 3).
    void End();
    // The Continue button: on to the next step.
    void OnContinue();
    // The player's first stick move ends step 1.
    void OnMoveJoystick(const engine::Vec3& position);
    // The player's first jump press ends step 2.
    void OnSpeedJoystick();

    // Show has run and the closing routine has not finished yet.
    bool Running() const { return running_; }
    // The Continue button is up (step 0, once the frogs stand).
    bool ContinueShown() const;

  private:
    engine::Routine IE_Tutorial();
    engine::Routine IE_Closing();
    void SpawnFrogs();
    void StartStep(int n);
    void StepUpdate();
    void WalkToNextPoint();
    void ShowDialog(int n);
    void HideDialogs();
    void ShowContinue(bool show);
    // The stick holder and each stick, as the step wants them; kept so a popup closing
    // during the tutorial cannot bring back a stick the step hides.
    void ShowSticks(bool holder, bool move, bool jump);
    void ApplySticks();
    void MoveCamera(const engine::Vec3& to);
    void FollowPlayer(bool follow);
    engine::Camera* GameCamera() const;

    bool running_ = false;
    bool sticksHolder_ = false, sticksMove_ = false, sticksJump_ = false;
    bool sticksSet_ = false;
};

}  // namespace game
