#include "game/bots/CarefulAutopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/VirtualStick.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/CharactorDie.h"
#include "game/characters/CharactorWeapon.h"
#include "game/characters/MainCharactor.h"
#include "game/foundation/ILiveContent.h"
#include "game/match/FoodItem.h"
#include "game/match/MapPrefab.h"
#include "game/match/WeaponItem.h"

namespace game {

PB_COMPONENT(CarefulAutopilot);

namespace {

constexpr int kHeadings = 24;
constexpr float kPi = 3.14159265358979f;
// How far ahead each heading is tried (world units): about a fifth and two fifths of a
// second at a walk.
constexpr float kNearLook = 0.8f;
constexpr float kFarLook = 1.6f;
// Sprint while the danger where the frog stands is above the first figure, until it falls
// below the second; never below this much stamina.
constexpr float kSprintDanger = 0.35f;
constexpr float kCalmDanger = 0.12f;
constexpr float kSprintStamina = 20.0f;
// Rivals farther than this are not chased; a kill's points count this much against a
// food's when choosing. The range is 0 for now, so the frog only strikes what its swing
// meets on the way to food: with the shipped content every chase tried in the balance
// lab (a range of 4.5, the frog the bigger one) cut the matches alive at 20 s from 98%
// to 75% and the wins from 53% to 2% at rank 1. Set a range to hunt again.
constexpr float kStrikeRange = 0.0f;
constexpr float kStrikeWeight = 0.5f;
// How far a weapon's pivot sits beside its frog, per unit of size.
constexpr float kPivot = 0.4f;

engine::Vec2 Flat(const engine::Vec3& v) {
    return {v.x, v.z};
}

engine::Vec3 Ground(const engine::Vec2& v) {
    return {v.x, 0.0f, v.y};
}

engine::Vec2 Unit(const engine::Vec2& v, const engine::Vec2& fallback) {
    const float length = glm::length(v);
    return length > 1e-4f ? v / length : fallback;
}

float Reach(float scale) {
    return CarefulAutopilot::kReachPerScale * scale;
}

// Points a kill earns for a victim with this point (as the death module pays them).
int KillValue(int victimPoint) {
    if (victimPoint <= 0) return 5;  // worth nothing but a rival fewer
    if (victimPoint < 200) return 50;
    if (victimPoint < 500) return 100;
    return 150;
}

bool Armed(const MainCharactor& frog) {
    const auto* weapon = frog.GetModule<CharactorWeapon>();
    return weapon != nullptr && weapon->Weapon() != nullptr;
}

float WeaponSide(const MainCharactor& frog) {
    const auto* module = frog.GetModule<CharactorWeapon>();
    const WeaponItem* weapon = module != nullptr ? module->Weapon() : nullptr;
    if (weapon == nullptr) return 0.0f;
    switch (weapon->weaponPosition) {
        case WeaponPosition::Left:
            return -1.0f;
        case WeaponPosition::Right:
            return 1.0f;
        case WeaponPosition::Center:
            break;
    }
    return 0.0f;
}

bool Mortal(const MainCharactor& frog) {
    const auto* die = frog.GetModule<CharactorDie>();
    return die == nullptr || die->canDie();
}

}  // namespace

bool CarefulAutopilot::IsThreat(const Self& self, const Rival& rival) {
    if (!rival.armed) return false;
    if (rival.scale > self.scale + 0.05f) return true;
    const engine::Vec2 toSelf = self.position - rival.position;
    const float distance = glm::length(toSelf);
    if (distance < 1e-4f) return true;
    const float cosine = glm::dot(rival.forward, toSelf / distance);
    return cosine >= std::cos(kFacingDegrees * kPi / 180.0f);
}

bool CarefulAutopilot::CanStrike(const Self& self, const Rival& rival) {
    // Only a bigger frog's weapon is sure to reach first.
    return self.armed && !IsThreat(self, rival) && self.scale > rival.scale + 0.04f;
}

float CarefulAutopilot::DangerAt(const engine::Vec2& point, const Self& self,
                                 const std::vector<Rival>& rivals, int ignore) {
    float danger = 0.0f;
    for (std::size_t i = 0; i < rivals.size(); ++i) {
        const Rival& r = rivals[i];
        if (!r.armed || static_cast<int>(i) == ignore) continue;
        // A weapon swings along its frog's heading, so the danger reaches farther ahead
        // and behind a rival than beside it; a rival that is a threat gets the full
        // margin, one that is not only its reach.
        const float margin = IsThreat(self, r) ? kMargin : kSmallMargin;
        const float along = Reach(r.scale) + margin + 0.3f * self.scale;
        const float beside = 0.6f * Reach(r.scale) + margin + 0.3f * self.scale;
        // The swing turns about the weapon's pivot, on the side it hangs.
        const engine::Vec2 side(r.forward.y, -r.forward.x);
        const engine::Vec2 d = point - (r.position + side * (r.side * kPivot * r.scale));
        const float a = glm::dot(d, r.forward) / along;
        const float b = glm::dot(d, side) / beside;
        const float k = std::sqrt(a * a + b * b);  // 1 on the rim of the danger zone
        if (k < 1.6f) danger += (1.6f - k) / 0.6f * (k < 1.0f ? 2.0f : 1.0f) * 0.5f;
    }
    return danger;
}

MainCharactor* CarefulAutopilot::Frog() {
    if (!frog_) frog_ = gameObject()->GetComponent<MainCharactor>();
    return frog_.Get();
}

engine::VirtualStick* CarefulAutopilot::Stick(engine::Weak<engine::VirtualStick>& cache,
                                              const char* name) {
    if (!cache) cache = engine::VirtualStick::Find(name);
    return cache.Get();
}

bool CarefulAutopilot::ChooseGoal(const Self& self, const std::vector<Rival>& rivals,
                                  engine::Vec2& goal, int& target) const {
    target = -1;
    float best = 0.0f;
    bool found = false;
    // Food that lies clear of danger, nearer to this frog than to any rival.
    for (FoodItem* food : ILiveContent::GetAll<FoodItem>()) {
        if (!food->isAvailable) continue;
        const engine::Vec2 at = Flat(food->transform().position());
        const float distance = glm::distance(at, self.position);
        const float danger = DangerAt(at, self, rivals);
        if (danger >= 0.5f) continue;
        float nearestRival = 1e9f;
        for (const Rival& r : rivals)
            nearestRival = std::min(nearestRival, glm::distance(at, r.position));
        if (nearestRival < distance * 0.6f && nearestRival < 2.0f) continue;
        const float value = static_cast<float>(std::max(food->point, 1)) / (distance + 1.5f) *
                            (1.0f - danger * 1.6f);
        if (value > best) {
            best = value;
            goal = at;
            found = true;
        }
    }
    // A rival the frog's weapon reaches first: from its side or back, not bigger.
    for (std::size_t i = 0; i < rivals.size(); ++i) {
        const Rival& r = rivals[i];
        if (!r.mortal || !CanStrike(self, r)) continue;
        const float distance = glm::distance(r.position, self.position);
        if (distance > kStrikeRange) continue;
        // Other rivals' danger on the way counts against it.
        const float danger = DangerAt(r.position, self, rivals, static_cast<int>(i));
        if (danger >= 0.5f) continue;
        const float value = static_cast<float>(r.killValue) / (distance + 1.5f) * kStrikeWeight *
                            (1.0f - danger * 1.6f);
        if (value > best) {
            best = value;
            // Come alongside on the side away from its weapon, a little ahead of where it
            // walks, so this frog's weapon sweeps its body while its own swings clear.
            const engine::Vec2 rivalRight(r.forward.y, -r.forward.x);
            const float away = r.side != 0.0f ? -r.side : (self.side >= 0.0f ? -1.0f : 1.0f);
            goal = r.position + r.forward * (0.3f * distance) +
                   rivalRight * (away * kPivot * (self.scale + r.scale));
            target = static_cast<int>(i);
            found = true;
        }
    }
    return found;
}

engine::Vec2 CarefulAutopilot::ChooseHeading(const Self& self, const std::vector<Rival>& rivals,
                                             const engine::Vec2* goal, int target) const {
    const engine::Vec2 want = goal != nullptr ? Unit(*goal - self.position, heading_) : heading_;
    engine::Vec2 bestHeading = heading_;
    float bestScore = -1e9f;
    for (int i = 0; i < kHeadings; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / kHeadings;
        const engine::Vec2 h(std::sin(angle), std::cos(angle));
        const engine::Vec2 near = self.position + h * kNearLook;
        const engine::Vec2 far = self.position + h * kFarLook;
        float score = glm::dot(h, want) + 0.3f * glm::dot(h, heading_);
        if (!MapPrefab::IsValidePos(Ground(near))) score -= 4.0f;
        if (!MapPrefab::IsValidePos(Ground(far))) score -= 1.0f;
        score -= 3.0f * std::max(DangerAt(near, self, rivals, target),
                                 DangerAt(far, self, rivals, target));
        if (score > bestScore) {
            bestScore = score;
            bestHeading = h;
        }
    }
    return bestHeading;
}

void CarefulAutopilot::Update() {
    engine::VirtualStick* move = Stick(moveStick_, "Movement");
    engine::VirtualStick* jump = Stick(jumpStick_, "Jump");
    MainCharactor* frog = Frog();
    if (move == nullptr || frog == nullptr || frog->data == nullptr || frog->IsDead()) return;

    Self self{Flat(frog->transform().position()),
              Unit(Flat(frog->transform().forward()), {0.0f, 1.0f}), frog->data->scale.Value(),
              Armed(*frog), WeaponSide(*frog)};
    std::vector<Rival> rivals;
    for (MainCharactor* other : ILiveContent::GetAll<MainCharactor>()) {
        if (other == frog || other->data == nullptr || other->IsDead() ||
            !other->gameObject()->activeInHierarchy())
            continue;
        rivals.push_back(Rival{Flat(other->transform().position()),
                               Unit(Flat(other->transform().forward()), {0.0f, 1.0f}),
                               other->data->scale.Value(), Armed(*other), Mortal(*other),
                               KillValue(other->isBoss ? 200 : other->data->point.Value()),
                               WeaponSide(*other)});
    }

    engine::Vec2 goal(0.0f);
    int target = -1;
    const bool hasGoal = ChooseGoal(self, rivals, goal, target);
    heading_ = ChooseHeading(self, rivals, hasGoal ? &goal : nullptr, target);
    move->SetInput(heading_, true);

    const float danger = DangerAt(self.position, self, rivals);
    const float stamina = frog->data->stamina.Value();
    if (danger > kSprintDanger && stamina > kSprintStamina)
        sprinting_ = true;
    else if (danger < kCalmDanger || stamina <= kSprintStamina * 0.5f)
        sprinting_ = false;
    if (jump != nullptr) jump->SetInput(engine::Vec2(0.0f), sprinting_);
}

void CarefulAutopilot::OnDisable() {
    if (engine::VirtualStick* move = Stick(moveStick_, "Movement"))
        move->SetInput(engine::Vec2(0.0f), false);
    if (engine::VirtualStick* jump = Stick(jumpStick_, "Jump"))
        jump->SetInput(engine::Vec2(0.0f), false);
    sprinting_ = false;
}

}  // namespace game
