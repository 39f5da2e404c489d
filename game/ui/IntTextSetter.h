#pragma once
// Shows an integer cell as a decimal number on the text label of its object, from its
// first frame and on every change of the cell.
#include "engine/core/Cell.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class IntTextSetter : public engine::Component {
  public:
    engine::IntRef intRef;
    engine::Weak<engine::Text> text;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("intRef", &IntTextSetter::intRef);
    }

    void Start() override;
    void OnDestroy() override;

  private:
    void Show(int value);
};

}  // namespace game
