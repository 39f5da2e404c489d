#pragma once
// One cell of a collection: a frog or a weapon with its name, icon, stars and the state of
// its unlock. The frog cell and the weapon cell share this design; each says which
// catalogue and which selection it stands for. The same cell serves the collection popup,
// the menu's offer and the end-of-match progress, configured by the flags of SetData.
//
// States, worked out on every refresh: Owned; Locked by rank ("Unlock at level N");
// Locked by map ("Complete map N"); Saving (the medal slider, optionally the bonus-medal
// button); Unlockable (the unlock buttons, optionally the rotating glow); Locked (the
// padlock). A rank- or map-locked item whose condition is met is granted on its refresh.
//
// Cells are pooled: a filled cell listens to the profile's events until it is killed
// (returned to the pool), so a cell on the shelf never refreshes or grants anything.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/characters/CharactorData_SO.h"
#include "game/foundation/Content.h"
#include "game/foundation/ILiveContentPoolable.h"
#include "game/match/ItemID.h"
#include "game/services/AdsTypes.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace game {

// What a cell shows of a catalogue record (a frog's or a weapon's).
struct CellRecord {
    ItemID id = ItemID::None;
    std::string name;
    std::string description;
    int star = 0;
    UnlockType unlockType = UnlockType::Ads;
    int requireRank = 0;
    int requireCompleteMap = 0;
    int requireMedal = 0;
};

// The state a refresh left the cell in.
enum class CellState { Empty, Owned, LockedByRank, LockedByMap, Saving, Unlockable, Locked };

class ItemCellView : public ILiveContentPoolable {
  public:
    // ---- template data
    std::vector<std::string> bgSprites;  // backgrounds by star count
    engine::Color lockColor{0.45f, 0.5f, 0.58f, 1.0f};
    // The description's box: characters a line, and lines before it ends on an ellipsis
    // (0: as many as it needs).
    int descriptionChars = 24;
    int descriptionLines = 0;

    template <class F>
    static void DescribeFields(F& f) {
        ILiveContentPoolable::DescribeFields(f);
        f.Field("bgSprites", &ItemCellView::bgSprites);
        f.Field("lockColor", &ItemCellView::lockColor);
        f.Field("descriptionChars", &ItemCellView::descriptionChars, {0, 1000});
        f.Field("descriptionLines", &ItemCellView::descriptionLines, {0, 100});
    }

    // The objects below the cell, found by these names; the background `bg` is the
    // object "bg" or else the cell's own image.
    static const char* const kObjects[];
    static const int kObjectCount;
    engine::Weak<engine::Image> bg, imgIcon, iconMedal;
    engine::Weak<engine::Text> txtName, txtDescription, txtMedalRequire, txtBonusMedal;
    engine::Weak<engine::RectTransform> objRotate, medalProgressRect;
    engine::Weak<engine::GameObject> objUsing, objLock;
    engine::Weak<engine::Button> btnUnlock, btnUnlockBig, btnChoose, btnBonusMedal;
    engine::Weak<engine::Slider> medalProgress;
    engine::TweenHandle btnUnlockTween, btnBonusMedalTween;

    // ---- what the last fill set
    AdLocation adLocation = AdLocation::None;
    bool bonusMedal = false;
    bool isChangeUI = false;
    bool isShowBigUnlock = false;
    bool showRotate = false;
    std::function<void()> onUnlock;

    const CellRecord& record() const { return record_; }
    CellState state() const { return state_; }
    // The bonus the saving state offers: half the medals still missing, at least 4.
    static int BonusCount(int required, int counted);

    // A cell of type T (FrogCellView, WeaponCellView) from the pool, by the registered
    // template of that name (or the first that carries a T), placed under `parent` at local
    // position 0, scale 1, rotation 0; nothing (logged) when no template carries a T.
    template <class T>
    static T* EmitUnder(engine::Transform& parent, const std::string& templateName = {}) {
        T* templ = nullptr;
        if (!templateName.empty()) {
            if (engine::GameObject* named = Content::GetPrefab(templateName))
                templ = named->GetComponent<T>();
        } else {
            templ = Content::GetPrefab<T>();
        }
        T* cell = templ ? Content::Emit<T>(templ) : nullptr;
        if (cell == nullptr) {
            engine::Log::Error("ItemCellView: no cell template is registered");
            return nullptr;
        }
        Place(*cell, parent);
        return cell;
    }

    // Works out the state again from the profile.
    void Refresh();
    // The using marker follows the profile's selection.
    void RefreshUsing();

    // Steps behind the buttons (public for the scripted driver and tests).
    void OnChoose();
    void OnVideoUnlock();
    void OnBonusMedal(int count);

    void Awake() override;
    void OnKill() override;
    void OnDestroy() override;

    static constexpr const char* kStrUnlockAtLevel = "Unlock at level ";
    static constexpr const char* kStrCompleteMap = "Complete map ";
    static constexpr float kSlideSeconds = 0.1f;
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseSeconds = 0.5f;
    static constexpr float kGlowTurnSeconds = 5.0f;
    static constexpr float kMedalBlockY = 30.0f;
    static constexpr float kMedalBlockYWithBonus = 93.0f;

  protected:
    void Fill(const CellRecord& record, AdLocation adLocation, bool bonusMedal,
              std::function<void()> onUnlock, bool isChangeUI, bool isShowBigUnlock,
              bool showRotate);

    // Which selection the cell stands for.
    virtual ItemID SelectedItem() const = 0;
    virtual void Select(ItemID id) const = 0;
    virtual void Preview(ItemID id) const = 0;
    virtual engine::Event<ItemID>& SelectionChanged() const = 0;

  private:
    static void Place(ItemCellView& cell, engine::Transform& parent);
    void Bind();
    void Unsubscribe();
    void HideStateObjects();
    void ShowSaving(int counted);
    void ShowUnlockable();
    void StartPulse(engine::Button* button, engine::TweenHandle& tween);
    void Grant();

    CellRecord record_;
    // The record's description wrapped to the cell's box, once per fill.
    std::string description_;
    CellState state_ = CellState::Empty;
    bool bound_ = false;
};

}  // namespace game
