#pragma once
// The game's scenes. A scene is loaded by the text of its value's name, so the engine's
// scenes are registered under exactly these names.
#include <vector>

#include "engine/core/JsonValue.h"

namespace game {

enum class SceneName : int { SplashScene = 0, MenuScene = 1, GameScene = 2, QuorvinMiniGame = 3 };

const char* ToString(SceneName name);

// Scenes of the mini games; no flow of the game loads them yet.
struct MiniGameScene {
    static inline std::vector<SceneName> scenes{SceneName::QuorvinMiniGame};
};

}  // namespace game

template <>
struct engine::EnumNames<game::SceneName> {
    static const std::vector<std::pair<game::SceneName, const char*>>& Get();
};
