#pragma once
// Easing curves for tweens: each maps progress 0..1 to eased progress, 0 at 0 and 1 at 1
// (Back and Elastic overshoot in between).
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/JsonValue.h"

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased progress of t; t is clamped to 0..1 first, and the ends are exact.
float EvaluateEase(Ease ease, float t);

// The curve's name as content writes it ("OutBack"), and back.
const char* EaseName(Ease ease);
bool EaseFromName(std::string_view name, Ease& out);

template <>
struct EnumNames<Ease> {
    static const std::vector<std::pair<Ease, const char*>>& Get();
};

}  // namespace engine
