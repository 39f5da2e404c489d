/*
 * Each enable reads the profile's theme once, resolves every entry's paths below this object and
 * switches what it finds on or off. A theme change made while the group stays enabled is not
 * picked up here until the next enable.
 */
#include "game/ui/UI_Theme.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "game/profile/User.h"

const std::vector<std::pair<game::Theme, const char*>>& engine::EnumNames<game::Theme>::Get() {
    static const std::vector<std::pair<game::Theme, const char*>> names = {
        {game::Theme::Normal, "Normal"},
        {game::Theme::Snow, "Snow"},
    };
    return names;
}

namespace game {

PB_COMPONENT(UI_Theme);

void UI_Theme::SetActive(bool isActive) {
    gameObject()->SetActive(isActive);
}

std::vector<engine::GameObject*> UI_Theme::Objects(const ThemeItems& items) const {
    std::vector<engine::GameObject*> out;
    // Paths are looked up anew on each call and no pointers are kept, so objects added or removed
    // between enables are handled.
    for (const std::string& path : items.objLst)
        if (engine::Transform* t = transform().Find(path)) out.push_back(t->gameObject());
    return out;
}

void UI_Theme::OnEnable() {
    const Theme current = User::Instance().Theme();
    for (const ThemeItems& entry : themeItems)
        for (engine::GameObject* object : Objects(entry)) object->SetActive(entry.theme == current);
}

}  // namespace game
