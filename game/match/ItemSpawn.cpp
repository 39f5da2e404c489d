/*
 * Looks up item templates by identifier or name and answers null, with a warning in most cases,
 * when there is no match. The header's Emit builds on FindTemplate.
 */
#include "game/match/ItemSpawn.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

Item* ItemSpawn::FindTemplate(ItemID id) {
    Item* templ = Content::GetPrefab<Item>([id](Item* i) { return i->id == id; });
    if (templ == nullptr && Content::main() != nullptr) {
        const auto name = ItemIDName(id);
        // An identifier without a table entry is logged by its number.
        engine::Log::Warning("ItemSpawn: no template carries item " +
                             std::string(name ? *name : std::to_string(ToInt(id))));
    }
    return templ;
}

ILiveContent* ItemSpawn::EmitTemplate(std::string_view name) {
    // An empty name means nothing was asked for, so it gets no warning, unlike an unknown one.
    if (name.empty()) return nullptr;
    engine::GameObject* templ = Content::GetPrefab(name);
    if (templ == nullptr) {
        engine::Log::Warning("ItemSpawn: no template named \"" + std::string(name) + "\"");
        return nullptr;
    }
    auto* live = templ->GetComponent<ILiveContent>();
    if (live == nullptr) {
        engine::Log::Warning("ItemSpawn: template \"" + std::string(name) +
                             "\" is not live content");
        return nullptr;
    }
    return Content::Emit<ILiveContent>(live);
}

}  // namespace game
