/*
 * Turns counts into a share of a bar and glides a slider there, with one tween per slider.
 */
#include "game/ui/SliderTween.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Slider.h"

namespace game {

// 3 of 4 gives 0.75 and 5 of 4 stays at 1; the early return also avoids dividing by zero.
float SliderTween::Share(int counted, int required) {
    if (required <= 0) return 1.0f;
    return std::clamp(static_cast<float>(counted) / static_cast<float>(required), 0.0f, 1.0f);
}

void SliderTween::To(engine::Slider& slider, float share, float seconds) {
    engine::TweenManager& tweens = engine::TweenManager::Instance();
    tweens.KillAll(&slider);
    // The slider can be destroyed mid-glide, so the callbacks check it each time.
    engine::Weak<engine::Slider> weak(&slider);
    tweens
        .To([weak] { return weak.Get() ? weak.Get()->normalizedValue() : 0.0f; },
            [weak](const float& v) {
                if (engine::Slider* s = weak.Get())
                    s->setValue(s->minValue + v * (s->maxValue - s->minValue));
            },
            std::clamp(share, 0.0f, 1.0f), seconds)
        .SetIgnoreTimeScale()
        .SetTarget(&slider)
        .SetLink(slider);
}

}  // namespace game
