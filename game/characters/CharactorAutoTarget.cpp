/*
 * Runs a repeating coroutine that waits, scans the items lying on the map and claims the first one
 * in reach for its frog. Init sets up the cone display and listens to the jump distance;
 * AutoTarget_Start begins the loop. A hit hides the cone, raises Collect with the item and ends
 * the loop until AutoTarget_Start runs again. Scanning frogs share one item list per frame, so the
 * isAvailable flag on the item is what keeps two of them from taking the same one.
 */
#include "game/characters/CharactorAutoTarget.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/characters/CharactorCells.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/ConeDisplay.h"
#include "game/characters/MainCharactor.h"
#include "game/characters/StateAction.h"
#include "game/foundation/Item.h"

namespace game {

PB_COMPONENT(CharactorAutoTarget);
PB_STATE_ACTION(CharactorAutoTarget, AutoTarget_Start);
PB_STATE_ACTION(CharactorAutoTarget, AutoTarget_Stop);
PB_STATE_ACTION(CharactorAutoTarget, ForceStop);
PB_STATE_ACTION(CharactorAutoTarget, ForceRestart);

namespace {

// The items lying available on the map, gathered once per frame for every frog that scans
// in it: the live list also holds every frog and every held weapon, and walking it once
// per scanning frog made the scans grow with the square of the frogs on the map. A frog
// that claims an item clears isAvailable, which later scans of the frame check again.
class AvailableItems {
  public:
    static const std::vector<Item*>& OfThisFrame() {
        static AvailableItems cache;
        const long long frame = engine::Time::frameCount();
        if (!cache.valid_ || cache.frame_ != frame) {
            cache.items_.clear();
            for (Item* item : ILiveContent::all.Of<Item>())
                if (item->isAvailable) cache.items_.push_back(item);
            cache.frame_ = frame;
            cache.valid_ = true;
            // The hook is added once and marks the list stale on a reset, so the next call refills
            // it even if the frame number happens to match.
            if (!cache.hooked_) {
                engine::Engine::AddResetHook("CharactorAutoTarget", [] { cache.valid_ = false; });
                cache.hooked_ = true;
            }
        }
        return cache.items_;
    }

  private:
    std::vector<Item*> items_;
    long long frame_ = -1;
    bool valid_ = false;
    bool hooked_ = false;
};

}  // namespace

void CharactorAutoTarget::Init() {
    engine::GameObject* frog = root != nullptr ? root->gameObject() : gameObject();
    if (!coneVisual) coneVisual = frog->GetComponentInChildren<ConeDisplay>(true);
    if (ConeDisplay* cone = coneVisual.Get(); cone != nullptr && data) {
        cone->startDistance = kConeStartDistance;
        cone->viewAngle = data->autoTargetAngle.Value();
        cone->length = data->jumpDistance.Value();
        ShowCone(true);
    }
    // ListenCell drops this module's earlier listener first, so running Init again does not make
    // one change call back twice.
    if (data)
        ListenCell(data->jumpDistance, this, [this](const float&) { OnJumpDistanceChanged(); });
    canDectect_ = true;
    ShowCone(true);
}

void CharactorAutoTarget::OnDestroy() {
    // The listener captures this module, so it has to leave the record's cell before the module is
    // gone.
    if (data) data->jumpDistance.RemoveListener(this);
    BaseCharactorModule::OnDestroy();
}

void CharactorAutoTarget::OnJumpDistanceChanged() {
    if (ConeDisplay* cone = coneVisual.Get(); cone != nullptr && data)
        cone->length = data->jumpDistance.Value();
}

void CharactorAutoTarget::setCanDectect(bool v) {
    canDectect_ = v;
    ShowCone(v);
}

void CharactorAutoTarget::ShowCone(bool show) {
    ConeDisplay* cone = coneVisual.Get();
    if (cone == nullptr) return;
    cone->gameObject()->SetActive(show);
    if (show)
        cone->EnableCone();
    else
        cone->DisableCone();
}

// Height is ignored. With a jump distance of 4, an item 1.5 away passes in whatever direction, one
// 5 away fails, and one 3 away passes only if its angle from the frog's forward is at most
// autoTargetAngle: 45 degrees passes a limit of 60.
bool CharactorAutoTarget::InRange(const Item& target) const {
    if (!data) return false;
    const engine::Transform& frog = root != nullptr ? root->transform() : transform();
    engine::Vec3 d = target.transform().position() - frog.position();
    d.y = 0.0f;
    const float distance = glm::length(d);
    const float reach = data->jumpDistance.Value();
    if (distance < reach * 0.5f) return true;
    if (distance > reach) return false;
    engine::Vec3 forward = frog.forward();
    forward.y = 0.0f;
    // Neither vector can be normalized at zero length. A distance of 0 gets here when the reach is
    // 0 too, since both tests above are strict.
    if (glm::length(forward) < 1e-6f || distance < 1e-6f) return true;
    const float cosAngle = glm::dot(d / distance, glm::normalize(forward));
    // Rounding can push the dot product of two unit vectors just past 1, where acos would give NaN
    // and the comparison below would fail.
    const float angle = glm::degrees(std::acos(std::clamp(cosAngle, -1.0f, 1.0f)));
    return angle <= data->autoTargetAngle.Value();
}

bool CharactorAutoTarget::Scan() {
    if (!data) return false;
    // Most items lie beyond the reach: a squared distance with a margin passes them over,
    // and the rest get the exact test.
    const engine::Transform& frog = root != nullptr ? root->transform() : transform();
    const engine::Vec3 at = frog.position();
    const float reach = data->jumpDistance.Value();
    // For a reach of 4 the limit is about 16.016 instead of 16, so rounding here cannot drop an
    // item that InRange would accept.
    const float beyond = reach * reach * 1.001f + 1e-6f;
    Item* first = nullptr;
    for (Item* item : AvailableItems::OfThisFrame()) {
        if (!item->IsAlive() || !item->isAvailable) continue;
        engine::Vec3 d = item->transform().position() - at;
        d.y = 0.0f;
        if (glm::dot(d, d) > beyond) continue;
        if (!InRange(*item)) continue;
        // The first match in list order wins, not the nearest item.
        first = item;
        break;
    }
    if (first == nullptr) return false;
    // Claimed before Collect is raised, so a later scan in this frame skips the item although the
    // shared list still holds it.
    first->isAvailable = false;
    ChangeState(State::Collect, State::None, nullptr, std::make_shared<CollectTransferData>(first));
    ShowCone(false);
    StopAllCoroutines();
    return true;
}

engine::Routine CharactorAutoTarget::IE_Scan() {
    for (;;) {
        if (canDectect_) {
            // The delay comes before the scan and is read again on each round, so a changed
            // autoTargetDelay counts from the next wait.
            co_await engine::WaitForSeconds{data ? data->autoTargetDelay.Value() : 0.0f};
            if (Scan()) co_return;
        } else {
            co_await engine::NextFrame{};
        }
    }
}

void CharactorAutoTarget::AutoTarget_Start() {
    ShowCone(true);
    // Stopping first keeps a repeated start from leaving two scan loops running.
    StopAllCoroutines();
    if (gameObject()->activeInHierarchy()) StartCoroutine(IE_Scan(), "AutoTarget");
}

void CharactorAutoTarget::AutoTarget_Stop() {
    ShowCone(false);
    StopAllCoroutines();
}

void CharactorAutoTarget::ForceStop() {
    ShowCone(false);
    StopAllCoroutines();
    ChangeState(State::AutoTarget_Stop);
}

void CharactorAutoTarget::ForceRestart() {
    ChangeState(State::AutoTarget);
}

}  // namespace game
