#pragma once
// The entry of the whole game: its first frame starts the system (the profile, the build's
// theme, sound, flags and the country lookup), waits out the splash and the app-open
// advertisement, and loads the menu, or the game scene while the tutorial is not done.
// The shared scene set-up of BaseScene does not run here.
#include <functional>
#include <optional>

#include "engine/core/Routine.h"
#include "game/profile/Theme.h"
#include "game/ui/BaseScene.h"
#include "game/ui/UI_Theme.h"  // the theme's names in content

namespace engine {
class Scene;
}

namespace game {

class SplashScene : public BaseScene {
  public:
    static constexpr const char* kName = "SplashScene";
    static constexpr const char* kTemplate = "SplashScene";

    game::Theme theme = game::Theme::Normal;  // the build's theme, copied into the profile
    // A run started for another theme than the screen's (pondbrawl play --theme snow).
    static inline std::optional<game::Theme> themeOverride;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("theme", &SplashScene::theme);
    }

    // Seconds the splash shows at least, and how much longer it waits for the app-open
    // advertisement.
    static constexpr float kSplashSeconds = 2.0f;
    static constexpr float kAdWaitSeconds = 2.0f;

    // The app-open advertisement service, as far as the splash uses it. Without one no
    // advertisement is ever ready and nothing is shown.
    static inline std::function<bool()> isAppOpenAdAvailable;
    static inline std::function<void()> showAppOpenAd;

    void Start() override;
    engine::Routine IE_Start();

    // The audio player follows the profile: its switches set the volumes now and on
    // every change.
    static void InitAudio();

    // Where the splash leads: the game scene for the tutorial, else the menu.
    static SceneName NextScene();

    static void Build(engine::Scene& scene);
};

}  // namespace game
