#pragma once
// Shows a float cell of seconds as a "mm:ss" clock on the text label of its object. In
// the last ten seconds the clock turns red and ticks ("Countdown") once per whole second;
// it stays red afterwards.
#include "engine/core/Cell.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class TimeTextSetter : public engine::Component {
  public:
    engine::FloatRef floatRef;  // seconds
    engine::Weak<engine::Text> text;
    int prevTime = 0;  // whole seconds shown last

    static constexpr float kCountdownSeconds = 10.0f;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("floatRef", &TimeTextSetter::floatRef);
    }

    void Start() override;
    void OnDestroy() override;

    // "mm:ss" of a number of seconds (whole seconds, truncated; never negative).
    static std::string Format(float seconds);

  private:
    void Refresh();
    int shownSeconds_ = -1;         // whole seconds written on the label
    engine::ObjectId shownOn_ = 0;  // the label they were written on
};

}  // namespace game
