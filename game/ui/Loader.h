#pragma once
// The loading screen, one for the whole run: made from the template "Misc/UILoader" on
// first use and kept across scene loads. Every scene change goes through it: it shows
// the bar and the percentage while the scene loads, optionally waits for the player's
// continue, then fades itself out with a short black flash.
//
// States: hidden -> loading -> [waiting for continue] -> closing (1 s) -> hidden. A new
// LoadScene in any state resets the screen and starts again.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/SceneName.h"

namespace engine {
struct AsyncOperation;
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace game {

class Loader : public engine::Component {
  public:
    static constexpr const char* kResourcePath = "Misc/UILoader";
    static constexpr const char* kTemplateName = "UILoader";

    // ---- template data: the objects below the loader, found by these names
    engine::Weak<engine::Image> img_LoadingBar;  // "img_LoadingBar", filled 0..1
    engine::Weak<engine::Text> txt_LoadingPercent;
    engine::Weak<engine::Button> btn_Next;
    engine::Weak<engine::CanvasGroup> gr_under;
    engine::Weak<engine::Image> img_Overlay;
    engine::Weak<engine::Image> img_bg;

    std::shared_ptr<engine::AsyncOperation> asyncOperation;
    // What continue runs before the loader fades; empty unless the load waits for the player.
    std::function<void()> onBtnNext;

    // The one loader (made on first use; nothing, logged, when its template is missing).
    // Every call clears a pending continue action.
    static Loader* GetInstance();
    // Every scene change of the game: GetInstance()->LoadScene(name, true, {}), or a plain
    // load when the loader cannot be made.
    static void ChangeScene(SceneName scene);

    // Shows the loading screen and loads `sceneName`. Without autoContinue the loaded
    // scene waits for btn_Next, which runs actionDone and lets it in.
    void LoadScene(const std::string& sceneName, bool autoContinue,
                   std::function<void()> actionDone = {});
    // Runs onBtnNext when set, then closes the loader.
    void OnContinue();

    // "Loading 55%" for progress 0.45: the bar runs 0.1 ahead of the load.
    static std::string PercentText(float progress);

    void Awake() override;
    void OnDestroy() override;

    // Forgets the instance (a new run).
    static void ResetInstance();

  private:
    void Bind();
    engine::Routine IE_Load(std::string sceneName, bool autoContinue);
    engine::Routine IE_Close();

    engine::TweenHandle percentBlink_;
    static inline Loader* instance = nullptr;
};

}  // namespace game
