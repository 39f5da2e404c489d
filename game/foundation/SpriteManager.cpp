/*
 * Loads the sprite catalogue once and answers lookups from it. Instance keeps whatever Load
 * returned, so after a failed read it stays empty until Unload.
 */
#include "game/foundation/SpriteManager.h"

#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace game {

SpriteManager SpriteManager::Load(std::string_view resourcePath) {
    SpriteManager loaded;
    auto json = engine::Resources::LoadJson(resourcePath);
    if (!json) {
        engine::Log::Error("SpriteManager: cannot read " + std::string(resourcePath));
        return loaded;
    }
    try {
        engine::FromJsonValue(*json, loaded);
    } catch (const engine::JsonValueError& e) {
        engine::Log::Error("SpriteManager: " + engine::Resources::PathOf(resourcePath).string() +
                           ": " + e.what());
        // A fresh catalogue, since the failed conversion may have filled part of loaded.
        return SpriteManager{};
    }
    return loaded;
}

SpriteManager& SpriteManager::Instance() {
    if (instance == nullptr) instance = new SpriteManager(Load(kResourcePath));
    return *instance;
}

void SpriteManager::Unload() {
    // References from Instance and pointers from GetSprite become invalid here.
    delete instance;
    instance = nullptr;
}

const std::string* SpriteManager::GetSprite(ItemID itemID, int index) const {
    for (const ItemSprite& entry : itemSprites) {
        if (entry.ID != itemID) continue;
        if (index == 0) return &entry.sprite;
        // With two others, index 2 gives others[1] and index 3 gives nothing. Later entries with
        // the same ID are not consulted.
        if (index < 0 || static_cast<std::size_t>(index) > entry.others.size()) return nullptr;
        return &entry.others[static_cast<std::size_t>(index) - 1];
    }
    return nullptr;
}

}  // namespace game
