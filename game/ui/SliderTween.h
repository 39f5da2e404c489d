#pragma once
// A bar's glide to a share of its range: the progress bars of the collection and map
// screens move there in a short tween on real time (they show over paused matches too),
// replacing any glide still running on that bar.
namespace engine {
class Slider;
}

namespace game {

class SliderTween {
  public:
    // `share` 0..1 of the bar's range (clamped), over `seconds` of real time.
    static void To(engine::Slider& slider, float share, float seconds);
    // counted / required as that share; a bar with nothing required is full.
    static float Share(int counted, int required);
};

}  // namespace game
