#pragma once
// Fills an image by a float cell against its maximum (stamina, a progress bar): on its
// first frame and on every change the fill tweens to value / max, clamped to 0..1, over
// 0.1 s of game time.
#include <string>

#include "engine/core/Cell.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace game {

class ImageFillSetter : public engine::Component {
  public:
    engine::FloatRef variable;
    engine::FloatRef maxValue{1.0f};
    engine::Weak<engine::Image> imageTarget;
    std::string imageTargetPath;  // below this object; empty: the image on this object

    static constexpr float kTweenSeconds = 0.1f;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("variable", &ImageFillSetter::variable);
        f.Field("maxValue", &ImageFillSetter::maxValue);
        f.Field("imageTarget", &ImageFillSetter::imageTargetPath);
    }

    void Start() override;
    void OnDestroy() override;

    // The fill a value stands for.
    static float FillOf(float value, float max);

  private:
    void Refresh();
};

}  // namespace game
