#pragma once
// The theme decorations of a scene: groups of objects that show only under one theme
// (snow on the menu's buttons under Snow). Each time the group's object is enabled, every
// listed object is shown exactly when its entry's theme is the profile's.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Object.h"
#include "game/profile/Theme.h"

namespace engine {
class GameObject;
}

namespace game {

struct ThemeItems {
    game::Theme theme = game::Theme::Normal;
    // Paths below the theme group's object; resolved when the group wakes.
    std::vector<std::string> objLst;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("theme", &ThemeItems::theme);
        f.Field("objLst", &ThemeItems::objLst);
    }
};

class UI_Theme : public engine::Component {
  public:
    std::vector<ThemeItems> themeItems;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("themeItems", &UI_Theme::themeItems);
    }

    // Shows or hides the group's own object.
    void SetActive(bool isActive);
    void OnEnable() override;

    // The objects of one entry that exist (a path that names nothing is skipped).
    std::vector<engine::GameObject*> Objects(const ThemeItems& items) const;
};

}  // namespace game

template <>
struct engine::EnumNames<game::Theme> {
    static const std::vector<std::pair<game::Theme, const char*>>& Get();
};
