#pragma once
// The sprite catalogue: the icon of each item, read from "Managers/SpriteManager" on
// first use and kept for the run. Sprites are resource names; the renderer draws them.
//   {"itemSprites": [{"ID": "ConBo", "sprite": "Icons/ConBo", "others": ["Icons/ConBo_Big"]}]}
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/ItemIDNames.h"
#include "game/match/ItemID.h"

namespace game {

struct ItemSprite {
    ItemID ID = ItemID::None;
    std::string sprite;               // the main icon
    std::vector<std::string> others;  // further sprites of the same item

    ItemSprite() = default;
    ItemSprite(ItemID id, std::string mainSprite) : ID(id), sprite(std::move(mainSprite)) {}

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("ID", &ItemSprite::ID);
        f.Field("sprite", &ItemSprite::sprite);
        f.Field("others", &ItemSprite::others);
    }
};

class SpriteManager {
  public:
    static constexpr std::string_view kResourcePath = "Managers/SpriteManager";

    std::vector<ItemSprite> itemSprites;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("itemSprites", &SpriteManager::itemSprites);
    }

    // The catalogue, loaded on first use. A missing or damaged file gives an empty
    // catalogue (logged).
    static SpriteManager& Instance();
    // Forgets the loaded catalogue (tests, content reload).
    static void Unload();
    // Reads a catalogue from a resource path; empty on failure (logged).
    static SpriteManager Load(std::string_view resourcePath);

    // Index 0: the item's main sprite; k >= 1: others[k - 1]. Nothing for an item without
    // an entry or an index past its sprites.
    const std::string* GetSprite(ItemID itemID, int index = 0) const;

  private:
    static inline SpriteManager* instance = nullptr;
};

}  // namespace game
