/*
 * Supplies the table from which the engine's enum conversion takes scene names; ToString reads it,
 * so a new enumerator needs its own row here.
 */
#include "game/ui/SceneName.h"

using game::SceneName;

const std::vector<std::pair<SceneName, const char*>>& engine::EnumNames<SceneName>::Get() {
    static const std::vector<std::pair<SceneName, const char*>> names = {
        {SceneName::SplashScene, "SplashScene"},
        {SceneName::MenuScene, "MenuScene"},
        {SceneName::GameScene, "GameScene"},
        {SceneName::QuorvinMiniGame, "QuorvinMiniGame"},
    };
    return names;
}

const char* game::ToString(SceneName name) {
    return engine::EnumToString(name);
}
