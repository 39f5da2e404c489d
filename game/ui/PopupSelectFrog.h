#pragma once
// The collection: the frogs or the weapons of the catalogue as cells (one tab each), over
// the live preview of the previewed frog holding the previewed weapon, with the name,
// description and stars of the previewed item of the tab. Choosing an owned cell selects
// it (every cell's marker follows), a locked one only previews it. The opener sets `tab`
// in the open callback.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/ui/Popup.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class FrogCellView;
class FrogPreview;
class WeaponCellView;

class PopupSelectFrog : public Popup {
  public:
    enum class Tab { Frog = 0, Weapon = 1 };

    // ---- template data
    engine::Color dimTextTabColor{0.62f, 0.71f, 0.78f, 1.0f};
    std::string frogCellTemplate = "FrogCellView";
    std::string weaponCellTemplate = "WeaponCellView";
    int descriptionChars = 56;  // line length of the previewed item's description

    template <class F>
    static void DescribeFields(F& f) {
        Popup::DescribeFields(f);
        f.Field("dimTextTabColor", &PopupSelectFrog::dimTextTabColor);
        f.Field("frogCellTemplate", &PopupSelectFrog::frogCellTemplate);
        f.Field("weaponCellTemplate", &PopupSelectFrog::weaponCellTemplate);
        f.Field("descriptionChars", &PopupSelectFrog::descriptionChars, {0, 1000});
    }

    // The objects below the popup, found by these names ("stars" holds the star marks).
    static const char* const kObjects[];
    static const int kObjectCount;

    Tab tab = Tab::Frog;
    engine::Weak<engine::Text> txtUsingFrogName, txtUsingFrogDescription;
    engine::Weak<FrogPreview> frogPreview;
    std::vector<engine::Weak<engine::GameObject>> stars;
    engine::Weak<engine::Text> txtFrogTab, txtWeaponTab;
    engine::Weak<engine::Button> btnFrogTab, btnWeaponTab;
    std::vector<engine::Weak<FrogCellView>> frogCellViews;
    std::vector<engine::Weak<WeaponCellView>> weaponCellViews;
    engine::Weak<engine::RectTransform> cellParent;

    void OnShow() override;
    void Close() override;
    void OnDisable() override;

    void ShowTab();
    void RefreshModel();
    // Every cell back to the pool.
    void ClearCells();

  private:
    void Bind();
    void Unsubscribe();
    bool bound_ = false;
};

}  // namespace game
