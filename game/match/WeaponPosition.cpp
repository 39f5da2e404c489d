/*
 * Pairs each weapon position with its text name, in a table built once on the first call.
 */
#include "game/match/WeaponPosition.h"

const std::vector<std::pair<game::WeaponPosition, const char*>>&
engine::EnumNames<game::WeaponPosition>::Get() {
    static const std::vector<std::pair<game::WeaponPosition, const char*>> names = {
        {game::WeaponPosition::Left, "Left"},
        {game::WeaponPosition::Right, "Right"},
        {game::WeaponPosition::Center, "Center"},
    };
    return names;
}
