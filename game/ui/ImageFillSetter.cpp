/*
 * Listens to variable from Start to OnDestroy, and each change restarts a short tween of the
 * image's fill towards FillOf's result.
 */
#include "game/ui/ImageFillSetter.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "game/ui/UiLookup.h"

namespace game {

PB_COMPONENT(ImageFillSetter);

// 30 of 120 gives 0.25 and 150 of 120 is held at 1; a max of zero or less skips the division and
// gives full or empty.
float ImageFillSetter::FillOf(float value, float max) {
    if (max <= 0.0f) return value > 0.0f ? 1.0f : 0.0f;
    return std::clamp(value / max, 0.0f, 1.0f);
}

void ImageFillSetter::Start() {
    if (imageTarget.Get() == nullptr)
        imageTarget = imageTargetPath.empty()
                          ? gameObject()->GetComponent<engine::Image>()
                          : UiLookup::FindComponent<engine::Image>(*gameObject(), imageTargetPath);
    variable.AddListener(this, [this](const float&) { Refresh(); });
    Refresh();
}

void ImageFillSetter::OnDestroy() {
    variable.RemoveListener(this);
}

void ImageFillSetter::Refresh() {
    engine::Image* image = imageTarget.Get();
    if (image == nullptr) return;
    engine::TweenManager& tweens = engine::TweenManager::Instance();
    // The old tween goes first, or two would write fillAmount at once; the new one starts from the
    // fill reached so far.
    tweens.KillAll(image);
    engine::Weak<engine::Image> target(image);
    tweens
        .To([target] { return target.Get() ? target.Get()->fillAmount : 0.0f; },
            [target](const float& v) {
                if (engine::Image* i = target.Get()) i->fillAmount = v;
            },
            FillOf(variable.Value(), maxValue.Value()), kTweenSeconds)
        .SetTarget(image)
        .SetLink(*image);
}

}  // namespace game
