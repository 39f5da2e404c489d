/*
 * Fills one scoreboard row from a frog's record. Each label is looked up by its path below the row
 * when it is written, so a path that is empty or finds nothing just leaves that part of the row
 * out.
 */
#include "game/match/PointBoardItem.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/characters/CharactorData_SO.h"
#include "game/ui/LabelText.h"

namespace game {

PB_COMPONENT(PointBoardItem);

engine::Text* PointBoardItem::Label(const std::string& path) const {
    engine::Transform* t = path.empty() ? nullptr : transform().Find(path);
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

engine::Text* PointBoardItem::playerName() const {
    return Label(playerNamePath);
}
engine::Text* PointBoardItem::point() const {
    return Label(pointPath);
}

void PointBoardItem::SetData(const CharactorData_SO& data) {
    if (engine::Text* name = playerName())
        name->text = LabelText::Shorten(data.playerName.Value(), nameMaxChars);
    if (engine::Text* label = point()) label->text = std::to_string(data.point.Value());
}

void PointBoardItem::SetData(const CharactorData_SO& data, int place, bool isPlayer) {
    SetData(data);
    // Both outcomes are written, here and for the highlight: rows belong to places, not to frogs,
    // so a row the player has left must go back to the plain look.
    if (engine::Text* name = playerName()) name->color = isPlayer ? playerNameColor : nameColor;
    if (engine::Text* label = Label(placePath)) label->text = std::to_string(place);
    if (engine::Transform* t = highlightPath.empty() ? nullptr : transform().Find(highlightPath))
        t->gameObject()->SetActive(isPlayer);
}

}  // namespace game
