#pragma once
// The end-of-match popup: shows the result (win or loss, place, kills, points), books it
// into the profile with the medals it earned, lets the medals fly into the item the
// player is saving for, then leads through the follow-ups: one rank gift, and, when the
// match completed the map, the map screen and the map's reward frog. Its buttons start the
// next match, go home or open the map screen.
//
// The medals are in the profile (and on disk) from the moment the result is booked, when
// the popup shows; the flight only moves the counter on screen, so leaving the game during
// it loses nothing.
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/match/ItemID.h"
#include "game/match/MatchBooking.h"
#include "game/ui/Popup.h"

namespace game {

class FrogCellView;
class FrogPreview;
class ItemCellView;
class WeaponCellView;

class PopupEndGame : public Popup {
  public:
    // ---- scene objects, found by name (each may be left out of a layout)
    engine::Weak<engine::Text> txtTitle;
    engine::Weak<engine::GameObject> objWin;  // shown exactly after a win
    engine::Weak<engine::Button> btnPlay;
    engine::Weak<engine::Text> txtPlay;
    engine::Weak<engine::Button> btnHome;
    engine::Weak<engine::Button> btnMap;
    engine::Weak<engine::GameObject> noticeMap;
    engine::Weak<engine::Text> txtUserRank;
    engine::Weak<engine::Text> txtRank;
    engine::Weak<engine::Text> txtKill;
    engine::Weak<engine::Text> txtPoint;
    engine::Weak<engine::Text> txtMedal;
    // Where the cell of the item being saved for goes: a frog cell or a weapon cell at the
    // same place. The flight ends at its medal icon.
    engine::Weak<engine::GameObject> cellSlot;
    engine::Weak<FrogCellView> frogCell;
    engine::Weak<WeaponCellView> weaponCell;
    // The frog and weapon of the match, cheering or sad.
    engine::Weak<FrogPreview> frogPreview;

    static constexpr float kFlightDelay = 2.0f;  // real seconds before the medals fly
    static constexpr int kMatchingFromPlay = 3;  // play count from which Play goes through matching

    bool isWin = false;
    bool isCompletedMap = false;
    ItemID frog = ItemID::None;
    ItemID weapon = ItemID::None;
    ProgressInfo progressItem;
    BookedMatch booked;
    int shownMedals = 0;  // medals the cell's counter shows towards the progress item
    int flying = 0;       // medals still in the air
    bool paying = false;  // the flight is on

    // Opens the popup for a finished match; when it cannot open, the match is booked all
    // the same. Nothing in a run without popups (a headless match books itself).
    static PopupEndGame* Open(bool isWin);

    void Awake() override;
    void OnDisable() override;
    // In the open callback, before the popup shows.
    void SetData(bool win);
    void OnShow() override;
    void OnShowDone() override;

    void OnPlay();
    void OnHome();
    void OnMap();

    // The medal reward of the booked match; 0 before booking.
    int RewardMedal() const { return booked.medals; }
    bool IsBooked() const { return booked_; }

  private:
    void Bind();
    void ShowProgressItem();
    ItemCellView* ShownCell() const;
    // The shown cell's medal counter at shownMedals while the medals fly.
    void ShowProgressCount();
    void ShowPreview();
    void Book();
    void PayMedals();
    void FinishPayment();
    void CheckRankGift();
    void CheckCompletedMap();
    void OpenMapReward();

    bool booked_ = false;
    engine::TweenHandle noticeTween_;
};

}  // namespace game
