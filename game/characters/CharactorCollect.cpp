/*
 * Moves a claimed item towards the mouth frame by frame and ends the meal on arrival.
 * Collect_Start takes the item from the Collect transfer data, stops it from moving by itself and
 * sets the pull rate; Collect_Update pulls it and calls FinishMeal when it is close enough. The
 * target field links these steps: while it is empty, Collect_Update does nothing and Collect_Stop
 * has no item to put back. Collect_Done carries the item after a finished meal and no item after a
 * lost or abandoned one.
 */
#include "game/characters/CharactorCollect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgentComponent.h"
#include "engine/platform/Audio.h"
#include "game/bots/AutoMove.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/MainCharactor.h"
#include "game/characters/StateAction.h"
#include "game/match/FoodItem.h"
#include "game/match/SpecialFood.h"
#include "game/match/WeaponItem.h"

namespace game {

PB_COMPONENT(CharactorCollect);
PB_STATE_ACTION(CharactorCollect, Collect_Start);
PB_STATE_ACTION(CharactorCollect, Collect_Update);
PB_STATE_ACTION(CharactorCollect, Collect_Stop);
PB_STATE_ACTION(CharactorCollect, ForceCollectStop);

namespace {

// Interpolates direction and length of two points seen from the origin, so a pulled item
// curves in rather than flying straight.
engine::Vec3 SlerpPoint(const engine::Vec3& a, const engine::Vec3& b, float t) {
    // Halfway from (2,0,0) to (0,0,4) the length is 3 and the direction lies at 45 degrees, giving
    // about (2.12, 0, 2.12). A point at the origin has no direction, and a tiny angle would divide
    // by a sine near zero, so both cases use the straight line.
    const float la = glm::length(a);
    const float lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    const engine::Vec3 da = a / la;
    const engine::Vec3 db = b / lb;
    const float cosAngle = std::clamp(glm::dot(da, db), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    const float length = la + (lb - la) * t;
    if (angle < 1e-5f) return a + (b - a) * t;
    const float s = std::sin(angle);
    engine::Vec3 dir = (std::sin((1.0f - t) * angle) / s) * da + (std::sin(t * angle) / s) * db;
    if (!std::isfinite(dir.x)) return a + (b - a) * t;  // opposite directions
    return glm::normalize(dir) * length;
}

constexpr const char* kEatSound = "Eat";

}  // namespace

void CharactorCollect::Init() {
    target.Reset();
}

void CharactorCollect::SetItemAgentEnabled(Item& item, bool enabled) {
    if (auto* a = item.gameObject()->GetComponent<engine::NavMeshAgentComponent>())
        a->setEnabled(enabled);
}

void CharactorCollect::HoldItem(Item& item) {
    // A roaming insect's walk would otherwise put it back on the ground mid-pull.
    if (auto* roam = item.gameObject()->GetComponent<AutoMove>()) {
        roam->StopAllCoroutines();
        roam->setEnabled(false);
    }
    SetItemAgentEnabled(item, false);
}

void CharactorCollect::ReleaseItem(Item& item) {
    // On an item back in the pool this takes effect at its next spawn.
    if (auto* roam = item.gameObject()->GetComponent<AutoMove>())
        roam->setEnabled(true);
    else
        SetItemAgentEnabled(item, true);
}

void CharactorCollect::Collect_Start() {
    const auto* collect = AsData<CollectTransferData>(GetTransferData(State::Collect));
    Item* item = collect ? collect->targetItem.Get() : nullptr;
    if (item == nullptr || !data) {
        engine::Log::Error(gameObject()->name() + " eat data null");
        return;
    }
    target = item;
    HoldItem(*item);
    // Detached from whatever it hung on, so a moving parent cannot carry it along during the pull.
    item->transform().SetParent(nullptr, true);
    const bool fast =
        dynamic_cast<SpecialFood*>(item) != nullptr || dynamic_cast<WeaponItem*>(item) != nullptr;
    // Special food and weapons come in at twice the rate: an eatSpeed of 5 becomes 10 for them.
    eatSpeed = data->eatSpeed.Value() * (fast ? 2.0f : 1.0f);
}

void CharactorCollect::Collect_Update() {
    Item* item = target.Get();
    if (item == nullptr) return;
    // Repeated on each update, so an agent switched back on after Collect_Start does not steer the
    // item away.
    SetItemAgentEnabled(*item, false);
    engine::Transform& t = item->transform();
    const engine::Vec3 mouth = transform().position();
    // A rate of 5 and a frame of 0.02 s give a step of 0.1 of the remaining way, so the pull slows
    // near the mouth and needs kArrivalDistance to end. The clamp keeps a long frame from
    // overshooting.
    const float k = std::clamp(eatSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
    t.setPosition(SlerpPoint(t.position(), mouth, k));
    if (glm::length(t.position() - mouth) < kArrivalDistance) {
        FinishMeal(*item);
        return;
    }
    // The item was taken off the map by something else, so Collect_Done goes out without an item.
    if (!item->gameObject()->activeInHierarchy()) {
        engine::Log::Info("Food bị con khác ăn mất");
        target.Reset();
        ChangeState(State::Collect_Done);
    }
}

void CharactorCollect::FinishMeal(Item& item) {
    // Cleared before the state changes, so a Collect_Stop that follows finds no item to put back
    // on the map.
    target.Reset();
    if (auto* food = dynamic_cast<FoodItem*>(&item)) {
        // Only food is killed here; another item, such as a weapon, stays alive and is passed on
        // with Collect_Done. The food's type and id are still read after Kill, which relies on
        // Kill leaving the object in existence.
        food->Kill();
        ReleaseItem(*food);
        const bool special = food->type == FoodType::Special;
        if (!special && data) data->eatFoods.push_back(food->id);
        if (!special && root != nullptr && !root->isEnemy) engine::Audio::PlaySound(kEatSound);
    }
    ChangeState(State::Collect_Done, State::None, nullptr,
                std::make_shared<CollectTransferData>(&item));
}

void CharactorCollect::Collect_Stop() {
    Item* item = target.Get();
    target.Reset();
    if (item == nullptr || !item->gameObject()->activeInHierarchy()) return;
    item->isAvailable = true;
    ReleaseItem(*item);
}

void CharactorCollect::ForceCollectStop() {
    ChangeState(State::Collect_Done);
}

std::span<const CharactorState> CharactorCollect::DataStates() const {
    // Static because the returned span does not own the array and must outlive the call.
    static constexpr State kRead[] = {State::Collect};
    return kRead;
}

}  // namespace game
