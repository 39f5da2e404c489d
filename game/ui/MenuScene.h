#pragma once
// The menu: the player's counters, name, flag and rank, the selected frog, one offer of
// an item that can be unlocked now, and the buttons to play, to the collections, the maps
// and the settings. Every field is an object of the menu's screen found by its name.
#include "engine/core/Object.h"
#include "game/match/ItemID.h"
#include "game/ui/BaseScene.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class Scene;
class Text;
}  // namespace engine

namespace game {

class FrogCellView;
class FrogPreview;
class WeaponCellView;

class MenuScene : public BaseScene {
  public:
    static constexpr const char* kName = "MenuScene";
    static constexpr const char* kTemplate = "MenuScene";

    engine::Weak<engine::Button> btnPlay, btnSelectFrog, btnSelectWeapon, btnSetting, btnMap;
    engine::Weak<engine::Text> txtWinCount, txtGlobalRank, txtFrogCount, txtWeaponCount, txtMedal;
    // The offer cells, taken from the pool into the screen's objects "frogCell" and
    // "weaponCell" (which show or hide them).
    engine::Weak<FrogCellView> frogCell;
    engine::Weak<WeaponCellView> weaponCell;
    engine::Weak<engine::GameObject> frogCellSlot, weaponCellSlot;
    // The selected frog holding the selected weapon, live.
    engine::Weak<FrogPreview> frogPreview;
    engine::Weak<engine::InputField> inputName;
    engine::Weak<engine::Button> btnShowInputName;
    engine::Weak<engine::Image> imgFlag;
    engine::Weak<engine::Text> txtRank;
    engine::Weak<engine::GameObject> noticeMap;

    ItemID adsItem = ItemID::None;  // the item in the offer cell

    // The names every menu screen must carry (content check asks for them).
    static const char* const kObjects[];
    static const int kObjectCount;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The counters and the offer after a change of an item (frog, weapon or medals).
    void OnItemChanged(ItemID itemID, int val);
    // The preview of the selected frog.
    void ChangeUsing(ItemID);

    void OnPlay();
    void OnSelectFrog();
    void OnSelectWeapon();
    void OnSetting();
    void OnMap();

    static void Build(engine::Scene& scene);

  private:
    void Bind();
    void MakeOfferCells();
    void ShowOffer(ItemID item);
};

}  // namespace game
