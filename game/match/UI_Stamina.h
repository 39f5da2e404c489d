#pragma once
// The player's stamina bar: a slider from 0 to 1 that follows stamina / maxStamina.
#include <memory>
#include <string>

#include "engine/tween/TweenHandle.h"
#include "game/foundation/Singleton.h"

namespace engine {
class Slider;
}

namespace game {

class CharactorData_SO;

class UI_Stamina : public Singleton<UI_Stamina> {
  public:
    static constexpr float kTweenSeconds = 0.1f;

    std::shared_ptr<CharactorData_SO> data;
    std::string sliderPath;  // the bar, by path below this object; empty: the first Slider

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("sliderPath", &UI_Stamina::sliderPath);
    }

    engine::Slider* slider() const;

    // From every frog root that initialises: follows the record set on the scene (or the
    // match manager's player record) and shows it.
    void Init();
    void OnDestroy() override;

    // The bar's goal for a stamina and a ceiling: clamp(stamina / max, 0, 1); an empty bar
    // for a ceiling of 0 or less.
    static float Fill(float stamina, float maxStamina);

  private:
    void UpdateBar();
    void StopListening();
    engine::TweenHandle tween_;
};

}  // namespace game
