#pragma once
// The number of frogs the player has killed in this match.
#include <memory>
#include <string>

#include "game/foundation/Singleton.h"

namespace engine {
class Text;
}

namespace game {

class CharactorData_SO;

class UI_KilledFrog : public Singleton<UI_KilledFrog> {
  public:
    std::shared_ptr<CharactorData_SO> data;
    std::string txtCountPath;  // the label, by path below this object; empty: the first Text

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("txtCountPath", &UI_KilledFrog::txtCountPath);
    }

    engine::Text* txtCount() const;

    void Start() override;
    void OnDestroy() override;
    void SetData(std::shared_ptr<CharactorData_SO> record);
};

}  // namespace game
