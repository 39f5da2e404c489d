#pragma once
// One row of the scoreboard: a frog's name and its points. The labels are found by path
// below the row ("playerNamePath": "Name").
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class CharactorData_SO;

class PointBoardItem : public engine::Component {
  public:
    std::string playerNamePath;
    std::string pointPath;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("playerNamePath", &PointBoardItem::playerNamePath);
        f.Field("pointPath", &PointBoardItem::pointPath);
    }

    engine::Text* playerName() const;
    engine::Text* point() const;

    void SetData(const CharactorData_SO& data);

  private:
    engine::Text* Label(const std::string& path) const;
};

}  // namespace game
