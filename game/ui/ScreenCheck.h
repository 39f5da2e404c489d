#pragma once
// Checks the screens of content (the scene screens, the popups and the loader) for what
// they name: every image's sprite is an item icon, a flag or one of Managers/UiAssets'
// sprites; every popup's open sound is one of its sounds; every object a scene
// component, popup or binder finds by name or path is in the template; every frog and
// weapon of the catalogues has an icon. Each problem is one line naming the file, the
// template, the object and the field (or the item).
#include <string>
#include <vector>

namespace game {

class ScreenCheck {
  public:
    static constexpr const char* kAssets = "Managers/UiAssets";
    // The files checked (resource paths).
    static const std::vector<std::string>& Files();

    // Appends one line per problem to `errors`.
    static void Run(std::vector<std::string>& errors);
    // Frogs and weapons of the catalogues that the sprite catalogue gives no icon.
    static void CheckCatalogueIcons(std::vector<std::string>& errors);
};

}  // namespace game
