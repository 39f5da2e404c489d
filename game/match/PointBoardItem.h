#pragma once
// One row of the scoreboard: a frog's place, name and points; the player's row is
// highlighted. The labels are found by path below the row ("playerNamePath": "Name");
// long names end in an ellipsis.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
}

namespace game {

class CharactorData_SO;

class PointBoardItem : public engine::Component {
  public:
    std::string playerNamePath;
    std::string pointPath;
    std::string placePath;      // optional: the place on the board ("1")
    std::string highlightPath;  // optional: shown on the player's row
    int nameMaxChars = 12;
    engine::Color nameColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color playerNameColor{1.0f, 0.86f, 0.3f, 1.0f};

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("playerNamePath", &PointBoardItem::playerNamePath);
        f.Field("pointPath", &PointBoardItem::pointPath);
        f.Field("placePath", &PointBoardItem::placePath);
        f.Field("highlightPath", &PointBoardItem::highlightPath);
        f.Field("nameMaxChars", &PointBoardItem::nameMaxChars, {4, 64});
        f.Field("nameColor", &PointBoardItem::nameColor);
        f.Field("playerNameColor", &PointBoardItem::playerNameColor);
    }

    engine::Text* playerName() const;
    engine::Text* point() const;

    void SetData(const CharactorData_SO& data);
    // The same with the frog's place (from 1) and whether it is the player's.
    void SetData(const CharactorData_SO& data, int place, bool isPlayer);

  private:
    engine::Text* Label(const std::string& path) const;
};

}  // namespace game
