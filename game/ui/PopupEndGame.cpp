/*
 * Shows the result of a match, books it into the profile and flies the medals it paid into the
 * cell of the item being saved for. SetData has to run before OnShow, since it sets isWin and
 * clears booked_; OnShow books and fills the cell, and OnShowDone starts the flight. After the
 * payment a chain follows: a rank gift, then the map screen, then the map's reward frog, where
 * each step begins when the popup before it closes, or at once if that popup is not needed or
 * cannot open.
 */
#include "game/ui/PopupEndGame.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Audio.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/characters/CharactorData_SO.h"
#include "game/match/FxClaimItem.h"
#include "game/match/GameEvent.h"
#include "game/match/GameManager.h"
#include "game/match/ItemType.h"
#include "game/profile/FrogDataManager.h"
#include "game/profile/User.h"
#include "game/profile/WeaponDataManager.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/FrogCellView.h"
#include "game/ui/FrogPreview.h"
#include "game/ui/GameScene.h"
#include "game/ui/ItemCard.h"
#include "game/ui/Loader.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupSelectMap.h"
#include "game/ui/PopupUnlockItem.h"
#include "game/ui/UiBind.h"
#include "game/ui/WeaponCellView.h"

namespace game {

PB_COMPONENT(PopupEndGame);

namespace {

constexpr float kNoticeScale = 1.5f;
constexpr float kNoticeSeconds = 0.5f;

MatchEarnings PlayerEarnings() {
    const GameManager* manager = GameManager::Instance();
    return MatchEarnings::Of(manager ? manager->playerData.get() : nullptr);
}

float MatchTime() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->matchTime : 0.0f;
}

// The centre of an object's rectangle on the screen, where the medal flight starts or ends.
engine::Vec3 ScreenCentre(const engine::GameObject* object) {
    // A null object or one without a rectangle gives the zero point, so the flight still has both
    // ends.
    const auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) return engine::Vec3(0.0f);
    const engine::Vec2 c = rect->ScreenRect().center();
    return engine::Vec3(c.x, c.y, 0.0f);
}

}  // namespace

// The result reaches the popup through the SetData callback. Null comes back without a popup
// manager or when the popup fails to open, so a caller that uses the pointer has to test it.
PopupEndGame* PopupEndGame::Open(bool win) {
    PopupManager* popups = PopupManager::Instance();
    if (popups == nullptr) {
        engine::Log::Info("PopupEndGame: no popup manager; no end-of-match popup");
        return nullptr;
    }
    PopupEndGame* popup = popups->OpenPopup<PopupEndGame>(
        PopupID::PopupEndGame, [win](PopupEndGame* p) { p->SetData(win); });
    if (popup == nullptr) {
        // The player still earned what the match paid.
        engine::Log::Error("PopupEndGame: the popup cannot open; the match is booked without it");
        MatchBooking::Book(win, PlayerEarnings());
    }
    return popup;
}

void PopupEndGame::Awake() {
    Popup::Awake();
    Bind();
}

// Called from Awake, SetData and OnShow, so whichever comes first does the lookup. txtTitle stands
// for the whole set: once it is found, later calls return at once.
void PopupEndGame::Bind() {
    if (txtTitle.Get() != nullptr) return;  // found already
    txtTitle = Find<engine::Text>("txtTitle");
    if (engine::GameObject* o = UiLookup::Find(*gameObject(), "objWin")) objWin = o;
    btnPlay = Find<engine::Button>("btnPlay");
    txtPlay = Find<engine::Text>("txtPlay");
    btnHome = Find<engine::Button>("btnHome");
    btnMap = Find<engine::Button>("btnMap");
    if (engine::GameObject* o = UiLookup::Find(*gameObject(), "noticeMap")) noticeMap = o;
    txtUserRank = Find<engine::Text>("txtUserRank");
    txtRank = Find<engine::Text>("txtRank");
    txtKill = Find<engine::Text>("txtKill");
    txtPoint = Find<engine::Text>("txtPoint");
    txtMedal = Find<engine::Text>("txtMedal");
    if (engine::GameObject* o = UiLookup::Find(*gameObject(), "CellSlot")) cellSlot = o;
    frogPreview = Find<FrogPreview>("frogPreview");
}

// Clears what the previous showing left, as the popup object is reused. Resetting booked_ is what
// lets Book pay for the new match.
void PopupEndGame::SetData(bool win) {
    Bind();
    isCompletedMap = false;
    isWin = win;
    booked_ = false;
    booked = {};
    UiBind::Show(objWin, win);
    UiBind::SetText(txtTitle, win ? "VICTORY" : "LOSE");
    const User& user = User::Instance();
    // The events carry the rank and play count as they stand before Book runs in OnShow.
    if (win) {
        FirebaseManager::Win_Count(user.Rank(), MatchTime());
        FirebaseManager::Win_Match(user.Item(ItemID::PlayCount), MatchTime());
    } else {
        FirebaseManager::Lose_Count(user.Rank(), MatchTime());
        FirebaseManager::Lose_Match(user.Item(ItemID::PlayCount), MatchTime());
    }
}

void PopupEndGame::OnShow() {
    Popup::OnShow();
    Bind();
    engine::Audio::StopMusic();
    engine::Audio::PlaySound(isWin ? "PopupWin" : "PopupLose");

    const User& user = User::Instance();
    const int played = user.Item(ItemID::PlayCount);  // before this match is booked
    // Play counts 1 and 2 show the fixed frog and weapon of those matches; any other count, such
    // as 0 or 3, shows the user's own selection.
    frog = played == 1   ? GameManager::Frog_Match_1
           : played == 2 ? GameManager::Frog_Match_2
                         : user.usingFrog();
    weapon = played == 1   ? GameManager::Weapon_Match_1
             : played == 2 ? GameManager::Weapon_Match_2
                           : user.usingWeapon();
    ShowPreview();

    // The handlers hold a weak handle, so a click or event that arrives after the popup is
    // destroyed does nothing.
    engine::Weak<PopupEndGame> self(this);
    UiBind::OnClick(btnPlay, [self] {
        if (PopupEndGame* p = self.Get()) p->OnPlay();
    });
    UiBind::SetText(txtPlay, isWin ? "BATTLE" : "RETRY");
    UiBind::OnClick(btnHome, [self] {
        if (PopupEndGame* p = self.Get()) p->OnHome();
    });
    UiBind::OnClick(btnMap, [self] {
        if (PopupEndGame* p = self.Get()) p->OnMap();
    });
    if (engine::GameObject* notice = noticeMap.Get()) {
        notice->SetActive(true);
        // A tween killed halfway leaves the scale somewhere between 1 and 1.5, so it is reset
        // before the new one starts. The notice then grows for 0.5 s and shrinks for 0.5 s without
        // end, ignoring the time scale because a popup may stop game time.
        noticeTween_.Kill();
        notice->transform().setLocalScale(engine::Vec3(1.0f));
        noticeTween_ = engine::TweenLocalScale(notice->transform(), kNoticeScale, kNoticeSeconds)
                           .SetLoops(-1, engine::LoopType::Yoyo)
                           .SetIgnoreTimeScale();
    }

    // Book comes first: ShowProgressItem reads the progress that booking stores in booked.
    Book();
    ShowProgressItem();

    // Replaces only the part that changed: after a weapon change, a frog taken from Frog_Match_1
    // stays in the preview. An id that is neither frog nor weapon reloads both. The preview turns
    // to Happy here even after a lost match.
    const auto refresh = [self](ItemID changed) {
        PopupEndGame* p = self.Get();
        if (p == nullptr) return;
        const User& u = User::Instance();
        if (ItemType::IsFrog(changed)) {
            p->frog = u.usingFrog();
        } else if (ItemType::IsWeapon(changed)) {
            p->weapon = u.usingWeapon();
        } else {
            p->frog = u.usingFrog();
            p->weapon = u.usingWeapon();
        }
        if (FrogPreview* preview = p->frogPreview.Get())
            preview->Init(p->frog, p->weapon, AnimationClipName::Happy, false);
    };
    // Removing before adding keeps one subscription for this popup even if OnShow runs again
    // without a disable in between.
    GameEvent::ChangeUsingFrog.Remove(this);
    GameEvent::ChangeUsingFrog.Add(this, refresh);
    GameEvent::ChangeUsingWeapon.Remove(this);
    GameEvent::ChangeUsingWeapon.Add(this, refresh);
}

// Pays the match once per SetData; a repeated OnShow returns here and leaves the profile alone.
void PopupEndGame::Book() {
    if (booked_) return;
    const MatchEarnings earned = PlayerEarnings();
    User& user = User::Instance();
    // A rank of 0 or less is shown as a random one, drawn from half of MaxEnemy upwards; were
    // MaxEnemy 20, the draw would start at 10. Only the text is affected, as booking still
    // receives the earnings unchanged.
    UiBind::SetText(
        txtRank, std::to_string(earned.rank > 0 ? earned.rank
                                                : engine::Random::Range(GameManager::MaxEnemy / 2,
                                                                        GameManager::MaxEnemy)));
    UiBind::SetText(txtKill, std::to_string(earned.killedFrog));
    UiBind::SetText(txtPoint, std::to_string(earned.point));
    booked = MatchBooking::Book(isWin, earned);
    booked_ = true;
    isCompletedMap = booked.completedMap;
    UiBind::SetText(txtMedal, "+" + std::to_string(booked.medals));
    // Read after booking, so the text shows the rank that results from this match.
    UiBind::SetText(txtUserRank, std::to_string(user.Rank()));
}

// Starts from the progress before booking, not the current profile, so that the flight has
// something to count up. The cells are created on first use and kept for later showings.
void PopupEndGame::ShowProgressItem() {
    progressItem = booked.progressBefore;
    shownMedals = progressItem.medals;
    engine::GameObject* slot = cellSlot.Get();
    if (slot != nullptr && frogCell.Get() == nullptr)
        frogCell = ItemCellView::EmitUnder<FrogCellView>(slot->transform());
    if (slot != nullptr && weaponCell.Get() == nullptr)
        weaponCell = ItemCellView::EmitUnder<WeaponCellView>(slot->transform());
    const ItemID item = progressItem.item;
    // Both cells are hidden first, so at most one is active afterwards, which ShownCell relies on.
    // With no item, or no data for it, neither is shown.
    UiBind::ShowOwner(frogCell, false);
    UiBind::ShowOwner(weaponCell, false);
    // Unlocking the item from its cell shows the next one to save for.
    engine::Weak<PopupEndGame> self(this);
    const auto next = [self] {
        PopupEndGame* p = self.Get();
        // Ignored during the flight, since swapping the item would make the arriving medals count
        // towards the wrong one.
        if (p == nullptr || p->paying) return;
        p->booked.progressBefore = User::Instance().ProgressItem();
        p->ShowProgressItem();
    };
    if (ItemType::IsFrog(item)) {
        const CharactorData_SO* data = FrogDataManager::Instance().Get(item);
        if (FrogCellView* cell = frogCell.Get(); cell != nullptr && data != nullptr) {
            cell->gameObject()->SetActive(true);
            cell->SetData(*data, AdLocation::FrogGame, true, next, false, true, true);
        }
    } else if (ItemType::IsWeapon(item)) {
        const WeaponData* data = WeaponDataManager::Instance().Get(item);
        if (WeaponCellView* cell = weaponCell.Get(); cell != nullptr && data != nullptr) {
            cell->gameObject()->SetActive(true);
            cell->SetData(*data, AdLocation::WeaponGame, true, next, false, true, true);
        }
    }
}

// Tests each cell's own active flag and returns null when ShowProgressItem has left both hidden.
ItemCellView* PopupEndGame::ShownCell() const {
    for (ItemCellView* cell :
         {static_cast<ItemCellView*>(frogCell.Get()), static_cast<ItemCellView*>(weaponCell.Get())})
        if (cell != nullptr && cell->gameObject()->activeSelf()) return cell;
    return nullptr;
}

void PopupEndGame::ShowProgressCount() {
    ItemCellView* cell = ShownCell();
    // The check on required also protects the division below from zero.
    if (cell == nullptr || progressItem.required <= 0) return;
    // The profile holds the whole payment already; while the medals fly the cell counts
    // them in, its unlock buttons waiting for the last one.
    for (const auto* button : {&cell->btnUnlock, &cell->btnUnlockBig, &cell->btnBonusMedal})
        UiBind::ShowOwner(*button, false);
    if (engine::Slider* slider = cell->medalProgress.Get()) {
        // A tween still running on the slider would overwrite the value set here.
        engine::TweenManager::Instance().KillAll(slider);
        slider->gameObject()->SetActive(true);
        // With 30 of 40 medals the fraction is 0.75, which puts a slider ranging from 0 to 100 at
        // 75. The clamp keeps a count above the requirement at the full end.
        const float f =
            std::clamp(static_cast<float>(shownMedals) / progressItem.required, 0.0f, 1.0f);
        slider->setValue(slider->minValue + f * (slider->maxValue - slider->minValue));
    }
    if (engine::Text* t = cell->txtMedalRequire.Get()) {
        t->gameObject()->SetActive(true);
        t->text = std::to_string(shownMedals) + "/" + std::to_string(progressItem.required);
    }
}

void PopupEndGame::ShowPreview() {
    if (FrogPreview* preview = frogPreview.Get())
        preview->Init(frog, weapon, isWin ? AnimationClipName::Happy : AnimationClipName::Sad,
                      false);
}

void PopupEndGame::OnShowDone() {
    PayMedals();
}

// Only the medals the item still lacks take part in the flight. With 45 of 50 saved and a reward
// of 10, 5 fly; the other 5 are already in the profile and the reward text shows the full +10.
void PopupEndGame::PayMedals() {
    const int reward = booked.medals;
    FxClaimItem* fx = FxClaimItem::Instance();
    int fly = 0;
    if (progressItem.item != ItemID::None && reward > 0) {
        const int missing = std::max(0, progressItem.required - progressItem.medals);
        fly = std::min(reward, missing);
    }
    // Without a flight the count jumps straight to its end value and the chain goes on, so a
    // missing effect does not hold back the gifts.
    if (fly <= 0 || fx == nullptr) {
        shownMedals += fly;
        FinishPayment();
        return;
    }
    // Set before the flight starts, so that neither the cell's unlock callback nor the play button
    // can interfere until FinishPayment clears it.
    paying = true;
    flying = fly;
    UiBind::SetInteractable(btnPlay, false);
    ShowProgressCount();
    const ItemCellView* cell = ShownCell();
    const engine::Image* medalIcon = cell ? cell->iconMedal.Get() : nullptr;
    const engine::Vec3 from = ScreenCentre(txtMedal.Get() ? txtMedal.Get()->gameObject() : nullptr);
    // Aims at the medal icon of the visible cell, or at the slot itself when there is no icon.
    const engine::Vec3 to = ScreenCentre(medalIcon ? medalIcon->gameObject() : cellSlot.Get());
    engine::Weak<PopupEndGame> self(this);
    // Each call of the first callback counts one medal: from 45/50 with 5 flying, five calls lead
    // to 50/50. The second callback ends the payment.
    fx->ItemMove(
        ItemID::FrogMedal, fly, from, to, kFlightDelay,
        [self] {
            PopupEndGame* p = self.Get();
            if (p == nullptr) return;
            --p->flying;
            ++p->shownMedals;
            p->ShowProgressCount();
            engine::Audio::PlaySound("Coin");
        },
        [self] {
            if (PopupEndGame* p = self.Get()) p->FinishPayment();
        });
}

// Reached from both paths of PayMedals, with or without a flight, and the only way on to the
// gifts.
void PopupEndGame::FinishPayment() {
    paying = false;
    flying = 0;
    UiBind::SetInteractable(btnPlay, true);
    // The cell shows the profile again: the item may be unlockable now.
    if (ItemCellView* cell = ShownCell()) cell->Refresh();
    CheckRankGift();
}

// Offers just the first gift of the list, even when several are available. The map step waits for
// that popup to close.
void PopupEndGame::CheckRankGift() {
    const std::vector<ItemID> gifts = User::Instance().CanUnlockByRank();
    PopupManager* popups = PopupManager::Instance();
    if (gifts.empty() || popups == nullptr) {
        CheckCompletedMap();
        return;
    }
    engine::Weak<PopupEndGame> self(this);
    const ItemID gift = gifts.front();
    PopupUnlockItem* opened = popups->OpenPopup<PopupUnlockItem>(
        PopupID::PopupUnlockItem, [self, gift](PopupUnlockItem* p) {
            p->SetData(gift, PopupUnlockItem::kRankGiftTitle, false);
            // Bound to onClose because the popup's listeners are removed when it is disabled,
            // before onCloseDone is raised.
            p->onClose.Add([self] {
                if (PopupEndGame* e = self.Get()) e->CheckCompletedMap();
            });
        });
    // A gift popup that cannot open will not raise onClose, so the chain is continued here.
    if (opened == nullptr) CheckCompletedMap();
}

void PopupEndGame::CheckCompletedMap() {
    if (!isCompletedMap) return;
    isCompletedMap = false;  // the chain runs once
    PopupManager* popups = PopupManager::Instance();
    engine::Weak<PopupEndGame> self(this);
    // The map screen celebrates the completed map; its reward frog follows its close.
    PopupSelectMap* maps =
        popups ? popups->OpenPopup<PopupSelectMap>(PopupID::PopupSelectMap,
                                                   [self](PopupSelectMap* p) {
                                                       p->SetData(true);
                                                       p->onClose.Add([self] {
                                                           if (PopupEndGame* e = self.Get())
                                                               e->OpenMapReward();
                                                       });
                                                   })
               : nullptr;
    // Same fallback as for the gift: without the map screen the reward is offered directly.
    if (maps == nullptr) OpenMapReward();
}

// Takes the first frog in the data list whose unlock type is CompleteMap and whose required map is
// the booked one. If none matches, the chain ends with a log entry.
void PopupEndGame::OpenMapReward() {
    const int map = booked.map;
    ItemID reward = ItemID::None;
    for (const CharactorData_SO& data : FrogDataManager::Instance().frogDatas)
        if (data.unlockType == UnlockType::CompleteMap && data.requireCompleteMap == map) {
            reward = data.frogID;
            break;
        }
    if (reward == ItemID::None) {
        engine::Log::Info("PopupEndGame: no frog is the reward of map " + std::to_string(map));
        return;
    }
    if (PopupManager* popups = PopupManager::Instance())
        popups->OpenPopup<PopupUnlockItem>(PopupID::PopupUnlockItem, [reward](PopupUnlockItem* p) {
            p->SetData(reward, PopupUnlockItem::kMapRewardTitle, false);
        });
}

void PopupEndGame::OnPlay() {
    engine::Audio::PlaySound("Keu");
    PopupManager* popups = PopupManager::Instance();
    // The order of the tests matters: the matching popup is opened only once the play count has
    // reached kMatchingFromPlay and a manager exists. When it opens, it takes over; otherwise the
    // match is prepared and the game scene loaded from here. This popup closes in either case.
    if (User::Instance().Item(ItemID::PlayCount) < kMatchingFromPlay || popups == nullptr ||
        popups->OpenPopup(PopupID::PopupMatching) == nullptr) {
        GameScene::Prepare();
        Loader::ChangeScene(SceneName::GameScene);
    }
    Close();
}

void PopupEndGame::OnHome() {
    engine::Audio::PlaySound("BtnClick");
    // Only a won match tries an ad. Its callbacks are empty, so the scene change below does not
    // depend on the outcome.
    if (isWin)
        if (AdsManager* ads = AdsManager::Instance()) ads->TryToShowInterstitial({}, {});
    Loader::ChangeScene(SceneName::MenuScene);
}

void PopupEndGame::OnMap() {
    engine::Audio::PlaySound("BtnClick");
    UiBind::Show(noticeMap, false);
    if (PopupManager* popups = PopupManager::Instance())
        popups->OpenPopup<PopupSelectMap>(PopupID::PopupSelectMap,
                                          [](PopupSelectMap* p) { p->SetData(false); });
}

// The notice tween loops forever and the two events hold callbacks keyed by this popup, so both
// are released here. OnShow sets them up again.
void PopupEndGame::OnDisable() {
    noticeTween_.Kill();
    GameEvent::ChangeUsingFrog.Remove(this);
    GameEvent::ChangeUsingWeapon.Remove(this);
    Popup::OnDisable();
}

}  // namespace game
