/*
 * Fills one cell of the map screen from a MapPrefab, the frog catalogue and the player's profile.
 * SetData is the entry: it binds the child objects if needed, starts or stops the fireworks,
 * writes name, icon and reward, then shows either the completed mark or the win progress. Cells
 * can be filled again with another map, so each call sets both the shown and the hidden state of
 * the optional parts.
 */
#include "game/ui/MapCellView.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/match/MapManager.h"
#include "game/match/MapPrefab.h"
#include "game/profile/FrogDataManager.h"
#include "game/profile/User.h"
#include "game/ui/ItemIcon.h"
#include "game/ui/SliderTween.h"
#include "game/ui/UiLookup.h"

namespace game {

PB_COMPONENT(MapCellView);

// The same names that Bind looks up; a renamed object has to change in both places.
const char* const MapCellView::kObjects[] = {"txtName",     "objCompleted",  "iconMap",
                                             "iconReward",  "txtRewardName", "txtDescription",
                                             "winProgress", "txtProgress",   "objPhaoHoa"};
const int MapCellView::kObjectCount = sizeof(kObjects) / sizeof(kObjects[0]);

namespace {

template <class T>
void Named(const engine::GameObject& root, const char* name, engine::Weak<T>& out) {
    out = UiLookup::FindComponent<T>(root, name);
}

}  // namespace

ItemID MapCellView::RewardOf(int index) {
    // Catalogue order decides when several frogs are tied to the same map: the first one wins.
    for (const CharactorData_SO& frog : FrogDataManager::Instance().frogDatas)
        if (frog.unlockType == UnlockType::CompleteMap && frog.requireCompleteMap == index)
            return frog.frogID;
    return ItemID::None;
}

void MapCellView::Awake() {
    Bind();
}

void MapCellView::Bind() {
    // Both Awake and SetData call this, as a cell may be filled before its Awake has run. The
    // lookup is done once, so children added later are not picked up.
    if (bound_) return;
    bound_ = true;
    const engine::GameObject& root = *gameObject();
    Named(root, "txtName", txtName);
    Named(root, "txtRewardName", txtRewardName);
    Named(root, "txtDescription", txtDescription);
    Named(root, "txtProgress", txtProgress);
    Named(root, "iconMap", iconMap);
    Named(root, "iconReward", iconReward);
    Named(root, "winProgress", winProgress);
    objCompleted = UiLookup::Find(root, "objCompleted");
    objPhaoHoa = UiLookup::Find(root, "objPhaoHoa");
}

void MapCellView::SetData(const MapPrefab& map, bool isNewComplte) {
    Bind();
    mapIndex = map.index;
    Celebrate(isNewComplte);
    if (engine::Text* t = txtName.Get()) {
        t->text = map.mapName;
        t->color = map.color;
    }
    if (engine::Image* i = iconMap.Get()) i->sprite = map.icon;

    rewardID = RewardOf(map.index);
    const CharactorData_SO* reward = FrogDataManager::Instance().Get(rewardID);
    if (engine::Image* i = iconReward.Get()) {
        // A map without a reward frog hides the icon, and a reused cell shows it again for a map
        // that has one.
        i->gameObject()->SetActive(reward != nullptr);
        if (reward != nullptr) i->sprite = ItemIcon::Of(rewardID);
    }
    if (engine::Text* t = txtRewardName.Get()) t->text = reward ? reward->frogName : "";

    const bool completed = MapManager::IsCompleted(map.index);
    if (engine::GameObject* o = objCompleted.Get()) o->SetActive(completed);
    if (engine::Text* d = txtDescription.Get()) {
        d->gameObject()->SetActive(completed);
        d->text = completed ? kStrOwned : kStrLocked;
        d->color = completed ? ownedColor : lockColor;
    }
    engine::Slider* slider = winProgress.Get();
    // Slider and count are the counterpart of the completed mark: one side is switched on and the
    // other off by the same flag.
    if (slider != nullptr) slider->gameObject()->SetActive(!completed);
    if (engine::Text* t = txtProgress.Get()) t->gameObject()->SetActive(!completed);
    if (completed) return;

    const int wins = User::Instance().GetWinMap(map.index);
    // The slider's share is taken of at least one win, while the text prints completeWinCount as
    // stored. With 3 wins of 10 the label reads "3/10" and the share is made from 3 and 10.
    const int needed = std::max(map.completeWinCount, 1);
    if (engine::Text* t = txtProgress.Get())
        t->text = std::to_string(wins) + "/" + std::to_string(map.completeWinCount);
    if (slider == nullptr) return;
    SliderTween::To(*slider, SliderTween::Share(wins, needed), kSlideSeconds);
}

void MapCellView::Celebrate(bool on) {
    engine::GameObject* fireworks = objPhaoHoa.Get();
    if (fireworks == nullptr) return;
    fireworks->SetActive(on);
    // The bursts loop without end, so the old ones are killed before new ones start; otherwise two
    // tweens would drive the scale of the same child.
    for (engine::TweenHandle& burst : fireworks_) burst.Kill();
    fireworks_.clear();
    if (!on) return;
    // Each burst opens out and starts again, one after another, on real time (the map
    // screen may follow a paused match).
    float delay = 0.0f;
    for (engine::Transform* child : fireworks->transform().children()) {
        // Sets the size a burst starts from, since an earlier celebration may have stopped at any
        // size up to 1.2.
        child->setLocalScale(engine::Vec3(0.3f));
        fireworks_.push_back(engine::TweenLocalScale(*child, 1.2f, kBurstSeconds)
                                 .SetEase(engine::Ease::OutQuad)
                                 .SetDelay(delay)
                                 .SetLoops(-1, engine::LoopType::Restart)
                                 .SetIgnoreTimeScale()
                                 .SetLink(*child->gameObject()));
        // With kBurstSeconds at 0.9 the children start at 0, 0.3 and 0.6 s, and a fourth at 0.9 s,
        // when the first begins again.
        delay += kBurstSeconds / 3.0f;
    }
}

}  // namespace game
