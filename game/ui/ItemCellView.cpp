/*
 * Turns a catalogue record into a visible cell and keeps it in step with the profile. Fill stores
 * the record and flags, paints the parts that stay fixed, works out the state through Refresh and
 * then subscribes to the selection and item events. Each later Refresh hides the state objects
 * first and shows again what the new state needs. The unlock and bonus buttons write to the
 * profile once a video succeeds, and the item event brings the cell back to Refresh. Callbacks
 * that can outlast the cell hold it weakly.
 */
#include "game/ui/ItemCellView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Audio.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/match/GameEvent.h"
#include "game/match/ItemType.h"
#include "game/match/MapManager.h"
#include "game/profile/User.h"
#include "game/services/AdsManager.h"
#include "game/ui/ItemIcon.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupNotice.h"
#include "game/ui/SliderTween.h"
#include "game/ui/TextWrap.h"
#include "game/ui/UiLookup.h"

namespace game {

const char* const ItemCellView::kObjects[] = {
    "txtName",           "imgIcon",         "objRotate", "txtDescription", "btnUnlock",
    "btnUnlockBig",      "objUsing",        "btnChoose", "medalProgress",  "iconMedal",
    "medalProgressRect", "txtMedalRequire", "objLock",   "btnBonusMedal",  "txtBonusMedal"};
// Computed from the array, so a name added above needs no second edit.
const int ItemCellView::kObjectCount = sizeof(kObjects) / sizeof(kObjects[0]);

namespace {

const engine::Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

void Show(engine::GameObject* object, bool show) {
    if (object != nullptr) object->SetActive(show);
}
// Switches the component's whole object, not just the component; a reference that resolves to null
// is skipped, so a template may leave parts out.
template <class T>
void Show(const engine::Weak<T>& c, bool show) {
    if (T* t = c.Get()) t->gameObject()->SetActive(show);
}
void Show(const engine::Weak<engine::GameObject>& o, bool show) {
    Show(o.Get(), show);
}

// T is deduced from the field passed in, so each call in Bind searches for the component type that
// field declares.
template <class T>
void Named(const engine::GameObject& root, const char* name, engine::Weak<T>& out) {
    out = UiLookup::FindComponent<T>(root, name);
}

void OpenVideoNotice() {
    if (PopupManager* popups = PopupManager::Instance())
        popups->OpenPopup<PopupNotice>(PopupID::PopupNotice, [](PopupNotice* notice) {
            notice->SetData("RETRY", "Video Ads not available");
        });
}

// Asks for a rewarded video; without the advertising manager the video is not available.
void AskVideo(AdLocation at, std::function<void()> success) {
    // Both ways of failing, no manager here or the failure callback below, end in the same notice,
    // and `success` is then not run by this function.
    AdsManager* ads = AdsManager::Instance();
    if (ads == nullptr) {
        engine::Log::Warning("ItemCellView: no advertising manager; the video is not available");
        OpenVideoNotice();
        return;
    }
    ads->ShowVideoReward(at, std::move(success), [] { OpenVideoNotice(); });
}

}  // namespace

// Halves the missing medals rounding up, then applies the floor: 5 of 20 leaves 15, giving 8; 7 of
// 10 leaves 3, giving 2, raised to 4. A count beyond the requirement is treated as nothing missing
// and still gives 4.
int ItemCellView::BonusCount(int required, int counted) {
    const int missing = std::max(required - counted, 0);
    return std::max((missing + 1) / 2, 4);
}

// A pooled cell may carry the pose of its last place, so position, scale and rotation are all
// reset after the new parent is set. Activation comes last, once the pose is final.
void ItemCellView::Place(ItemCellView& cell, engine::Transform& parent) {
    engine::Transform& t = cell.transform();
    t.SetParent(&parent, false);
    t.setLocalPosition(engine::Vec3(0.0f));
    t.setLocalScale(engine::Vec3(1.0f));
    t.setLocalRotation(engine::QuatIdentity());
    if (auto* rect = cell.GetComponent<engine::RectTransform>())
        rect->anchoredPosition = engine::Vec2(0.0f);
    cell.gameObject()->SetActive(true);
}

void ItemCellView::Awake() {
    ILiveContentPoolable::Awake();
    Bind();
}

// Searches once per cell, from whichever of Awake and Fill comes first, since a cell can be filled
// before it has awoken. Children added or renamed later are not picked up.
void ItemCellView::Bind() {
    if (bound_) return;
    bound_ = true;
    const engine::GameObject& root = *gameObject();
    Named(root, "bg", bg);
    if (!bg) bg = root.GetComponent<engine::Image>();
    Named(root, "imgIcon", imgIcon);
    Named(root, "iconMedal", iconMedal);
    Named(root, "txtName", txtName);
    Named(root, "txtDescription", txtDescription);
    Named(root, "txtMedalRequire", txtMedalRequire);
    Named(root, "txtBonusMedal", txtBonusMedal);
    Named(root, "objRotate", objRotate);
    Named(root, "medalProgressRect", medalProgressRect);
    objUsing = UiLookup::Find(root, "objUsing");
    objLock = UiLookup::Find(root, "objLock");
    Named(root, "btnUnlock", btnUnlock);
    Named(root, "btnUnlockBig", btnUnlockBig);
    Named(root, "btnChoose", btnChoose);
    Named(root, "btnBonusMedal", btnBonusMedal);
    Named(root, "medalProgress", medalProgress);
}

void ItemCellView::Fill(const CellRecord& record, AdLocation location, bool bonus,
                        std::function<void()> unlocked, bool changeUI, bool showBigUnlock,
                        bool rotate) {
    Bind();
    // Refresh and RefreshUsing read these fields, so all of them must be set before either is
    // called below.
    record_ = record;
    adLocation = location;
    bonusMedal = bonus;
    onUnlock = std::move(unlocked);
    isChangeUI = changeUI;
    isShowBigUnlock = showBigUnlock;
    showRotate = rotate;
    if (const auto name = ItemIDName(record.id))
        gameObject()->setName("Cell_" + std::string(*name));

    if (engine::Text* t = txtName.Get()) t->text = record.name;
    if (engine::Image* i = imgIcon.Get()) i->sprite = ItemIcon::Of(record.id);
    // Kept beside the label because a lock text overwrites the label, and Refresh needs the
    // wrapped original when the item becomes owned.
    description_ = TextWrap::Wrap(record.description, descriptionChars, descriptionLines);
    if (engine::Text* t = txtDescription.Get()) t->text = description_;
    if (engine::Image* b = bg.Get(); b != nullptr && !bgSprites.empty()) {
        // Stars count from 1 and sprites from 0: with three sprites, star 1 takes index 0, star 5
        // is held at 2, and star 0 at 0. The check for an empty list above matters, as clamp needs
        // an upper bound that is not below the lower.
        const int at = std::clamp(record.star - 1, 0, static_cast<int>(bgSprites.size()) - 1);
        b->sprite = bgSprites[static_cast<std::size_t>(at)];
    }

    Show(btnChoose, isChangeUI);
    if (engine::Button* choose = btnChoose.Get(); choose != nullptr && isChangeUI) {
        // Without this a refilled cell would keep the handler of its earlier fill, and one press
        // would choose twice.
        choose->onClick.RemoveAll();
        engine::Weak<ItemCellView> self(this);
        choose->onClick.Add([self] {
            if (ItemCellView* c = self.Get()) c->OnChoose();
        });
    }
    RefreshUsing();
    Refresh();

    // Dropping old subscriptions first keeps a refilled cell from being registered twice. The
    // handlers below capture a raw `this`, so OnKill and OnDestroy must remove them too.
    Unsubscribe();
    SelectionChanged().Add(this, [this](ItemID) { RefreshUsing(); });
    GameEvent::OnItemChanged.Add(this, [this](ItemID changed, int) {
        // Medals count for every cell, as they move the saving progress and can change what is
        // unlockable. The id is read when the event arrives, so the test follows the current
        // record.
        if (changed == ItemID::FrogMedal || changed == record_.id) Refresh();
    });
}

// Clears both selection events instead of asking the virtual SelectionChanged, so it serves either
// kind of cell and can run when nothing was subscribed.
void ItemCellView::Unsubscribe() {
    GameEvent::ChangeUsingFrog.Remove(this);
    GameEvent::ChangeUsingWeapon.Remove(this);
    GameEvent::OnItemChanged.Remove(this);
}

void ItemCellView::OnKill() {
    Unsubscribe();
    ILiveContentPoolable::OnKill();
}

// Covers a cell destroyed without having been returned to the pool first.
void ItemCellView::OnDestroy() {
    Unsubscribe();
    ILiveContentPoolable::OnDestroy();
}

void ItemCellView::RefreshUsing() {
    // The test for None keeps an empty cell from matching an empty selection.
    Show(objUsing, record_.id != ItemID::None && SelectedItem() == record_.id);
}

// Only hides: pulses on the buttons are not stopped here, which is why StartPulse checks for one
// that is already active. The description is left to Refresh.
void ItemCellView::HideStateObjects() {
    Show(btnBonusMedal, false);
    Show(medalProgress, false);
    Show(iconMedal, false);
    Show(txtMedalRequire, false);
    Show(btnUnlock, false);
    Show(btnUnlockBig, false);
    Show(objLock, false);
    Show(objRotate, false);
}

// Ownership is tested before any lock, so an owned item skips the unlock rules altogether. The
// description shows only for an owned item or as a lock text; in the saving, unlockable and
// padlock states it stays hidden.
void ItemCellView::Refresh() {
    if (record_.id == ItemID::None) return;
    User& user = User::Instance();
    const bool owned = user.Item(record_.id) > 0;
    if (engine::Text* d = txtDescription.Get()) {
        d->gameObject()->SetActive(owned);
        d->color = kWhite;
        // A lock text from an earlier state gives way to the item's own description.
        if (owned) d->text = description_;
    }
    if (engine::Image* b = bg.Get()) b->color = owned ? kWhite : lockColor;
    HideStateObjects();
    if (owned) {
        state_ = CellState::Owned;
        return;
    }

    auto lockText = [this](const std::string& text) {
        if (engine::Text* d = txtDescription.Get()) {
            d->gameObject()->SetActive(true);
            d->color = lockColor;
            d->text = text;
        }
    };
    switch (record_.unlockType) {
        case UnlockType::Rank:
            if (user.Rank() < record_.requireRank) {
                state_ = CellState::LockedByRank;
                lockText(kStrUnlockAtLevel + std::to_string(record_.requireRank));
                return;
            }
            // Granting can re-enter Refresh, so this call returns at once rather than draw over
            // the state the inner one has set.
            Grant();
            return;
        case UnlockType::CompleteMap:
            if (!MapManager::IsCompleted(record_.requireCompleteMap)) {
                state_ = CellState::LockedByMap;
                // Maps are stored counting from 0 and shown counting from 1: index 4 reads
                // "Complete map 5".
                lockText(kStrCompleteMap + std::to_string(record_.requireCompleteMap + 1));
                return;
            }
            Grant();
            return;
        case UnlockType::Ads:
        case UnlockType::Medal:
            break;
    }

    const std::vector<ItemID> unlockable = user.CanUnlockItem();
    const bool canUnlock =
        std::find(unlockable.begin(), unlockable.end(), record_.id) != unlockable.end();
    const ProgressInfo progress = user.ProgressItem();
    // Saving is tested first, so an item that is both in progress and on the unlockable list shows
    // the slider, not the unlock buttons.
    if (progress.item == record_.id) {
        ShowSaving(progress.medals);
    } else if (canUnlock) {
        ShowUnlockable();
    } else {
        state_ = CellState::Locked;
        Show(objLock, true);
    }
}

void ItemCellView::ShowSaving(int counted) {
    state_ = CellState::Saving;
    const int required = record_.requireMedal;
    if (engine::Slider* slider = medalProgress.Get()) {
        slider->gameObject()->SetActive(true);
        SliderTween::To(*slider, SliderTween::Share(counted, required), kSlideSeconds);
    }
    Show(iconMedal, true);
    if (engine::Text* t = txtMedalRequire.Get()) {
        t->gameObject()->SetActive(true);
        t->text = std::to_string(counted) + "/" + std::to_string(required);
    }
    const int count = BonusCount(required, counted);
    float blockY = kMedalBlockY;
    if (bonusMedal) {
        if (engine::Button* bonus = btnBonusMedal.Get()) {
            bonus->gameObject()->SetActive(true);
            bonus->onClick.RemoveAll();
            engine::Weak<ItemCellView> self(this);
            // The amount is captured by value, so the press awards the number written on the
            // button; the next refresh replaces the handler along with the text.
            bonus->onClick.Add([self, count] {
                engine::Audio::PlaySound("BtnClick");
                if (ItemCellView* c = self.Get()) c->OnBonusMedal(count);
            });
            StartPulse(bonus, btnBonusMedalTween);
        }
        if (engine::Text* t = txtBonusMedal.Get()) t->text = "+" + std::to_string(count);
        blockY = kMedalBlockYWithBonus;
    }
    // Written with or without the bonus, so a block moved to 93 returns to 30 once the bonus is
    // gone.
    if (engine::RectTransform* block = medalProgressRect.Get()) block->anchoredPosition.y = blockY;
}

void ItemCellView::ShowUnlockable() {
    state_ = CellState::Unlockable;
    if (showRotate) {
        if (engine::RectTransform* glow = objRotate.Get()) {
            glow->gameObject()->SetActive(true);
            engine::Transform& t = glow->transform();
            // Each refresh comes through here, and relative turns would pile up if the earlier one
            // kept running. Starting from no rotation, a full linear turn restarts without a
            // visible jump.
            engine::KillTweens(t);
            t.setLocalRotation(engine::QuatIdentity());
            engine::TweenLocalRotationBy(t, engine::Vec3(0.0f, 0.0f, -360.0f), kGlowTurnSeconds)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Restart)
                .SetIgnoreTimeScale()
                .SetLink(*glow->gameObject());
        }
    }
    engine::Weak<ItemCellView> self(this);
    auto bindUnlock = [self](engine::Button* button) {
        // Refreshes repeat, and stacked handlers would ask for several videos on one press.
        button->onClick.RemoveAll();
        button->onClick.Add([self] {
            if (ItemCellView* c = self.Get()) c->OnVideoUnlock();
        });
    };
    if (engine::Button* unlock = btnUnlock.Get()) {
        unlock->gameObject()->SetActive(true);
        bindUnlock(unlock);
        StartPulse(unlock, btnUnlockTween);
    }
    // The big button joins the small one rather than replacing it, and it does not pulse.
    if (engine::Button* big = btnUnlockBig.Get(); big != nullptr && isShowBigUnlock) {
        big->gameObject()->SetActive(true);
        bindUnlock(big);
    }
}

void ItemCellView::StartPulse(engine::Button* button, engine::TweenHandle& tween) {
    // A running pulse is left alone, so frequent refreshes do not make the button jerk. When a new
    // one starts, the scale is first set to 1, so that it swings between 1 and 1.1 and not from
    // wherever an earlier pulse stopped.
    if (tween.IsActive()) return;
    engine::Transform& t = button->transform();
    t.setLocalScale(engine::Vec3(1.0f));
    tween = engine::TweenLocalScale(t, kPulseScale, kPulseSeconds)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetIgnoreTimeScale()
                .SetLink(*button->gameObject());
}

void ItemCellView::Grant() {
    // The profile's change event refreshes this cell into the owned state.
    User::Instance().SetItem(record_.id, 1);
    // The ownership check also ends the recursion: if the item were still not owned, Refresh would
    // find the condition met and call Grant again without end.
    if (User::Instance().Item(record_.id) > 0 && state_ != CellState::Owned) Refresh();
}

void ItemCellView::OnChoose() {
    engine::Audio::PlaySound("BtnClick");
    // Ownership is read from the profile at the press, not from the state last drawn.
    if (User::Instance().Item(record_.id) > 0)
        Select(record_.id);
    else
        Preview(record_.id);
}

void ItemCellView::OnVideoUnlock() {
    // The answer may come after the cell has moved on to another item: it acts on what
    // was offered when the player pressed.
    const ItemID id = record_.id;
    const int price = record_.requireMedal;
    std::function<void()> unlocked = onUnlock;
    engine::Weak<ItemCellView> self(this);
    AskVideo(adLocation, [self, id, price, unlocked] {
        User& user = User::Instance();
        User::SaveBatch batch;
        // A cell still showing the offered item selects through its own override. If it is gone or
        // refilled, the selection is written to the profile directly, by the kind of item, so the
        // reward does not depend on the cell.
        if (ItemCellView* c = self.Get(); c != nullptr && c->record_.id == id)
            c->Select(id);
        else if (ItemType::IsFrog(id))
            user.SetUsingFrog(id);
        else
            user.SetUsingWeapon(id);
        user.SetItem(id, 1);
        user.SetItem(ItemID::FrogMedal, user.Item(ItemID::FrogMedal) - price);
        if (unlocked) unlocked();
    });
}

void ItemCellView::OnBonusMedal(int count) {
    engine::Weak<ItemCellView> self(this);
    AskVideo(AdLocation::AddMedal, [self, count] {
        if (ItemCellView* c = self.Get()) {
            // Must be cleared before the medals are added: that change can refresh the cell, and
            // ShowSaving would bring the button back. A failed video leaves the offer standing.
            c->bonusMedal = false;
            Show(c->btnBonusMedal, false);
        }
        User& user = User::Instance();
        // Outside the check on the cell, so the medals arrive even if it has been destroyed
        // meanwhile.
        user.SetItem(ItemID::FrogMedal, user.Item(ItemID::FrogMedal) + count);
    });
}

}  // namespace game
