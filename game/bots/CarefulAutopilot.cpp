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
// food's when choosing; the frog closes only on a rival at least this much smaller than
// it, whose blade is the shorter.
constexpr float kStrikeRange = 2.0f;
constexpr float kStrikeWeight = 0.5f;
constexpr float kStrikeLead = 0.2f;
// A held weapon lies along its frog's heading on the frog's right: its pivot this far out
// and ahead, per unit of size, and its blade this long. Held right it points ahead, so
// the frog's walk carries it on by about this much in the next moments (world units).
constexpr float kPivot = 0.4f;
constexpr float kPivotAhead = 0.1f;
constexpr float kBlade = 1.0f;
constexpr float kWalkAhead = 0.6f;
// The blade's radius and a frog's body radius, per unit of size.
constexpr float kBladeRadius = 0.15f;
constexpr float kBodyRadius = 0.3f;
// A frog turns in a fraction of a second, so its blade can sweep a circle this wide
// (per unit of size) round it; standing inside counts this much against a threat, and
// this much against a rival that is none.
constexpr float kSweep = 1.2f;
constexpr float kSweepThreat = 0.6f;
constexpr float kSweepOther = 0.45f;
// Rivals' turning is smoothed over this long (seconds).
constexpr float kTurnSmoothing = 0.25f;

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

// Where the frog wants to go this frame; `target` is the rival it strikes at (-1: none).
bool ChooseGoal(const CarefulAutopilot::Situation& situation, engine::Vec2& goal, int& target) {
    const CarefulAutopilot::Self& self = situation.self;
    const std::vector<CarefulAutopilot::Rival>& rivals = situation.rivals;
    target = -1;
    float best = 0.0f;
    bool found = false;
    // Food that lies clear of danger, nearer to this frog than to any rival.
    for (const CarefulAutopilot::Food& food : situation.foods) {
        const engine::Vec2 at = food.position;
        const float distance = glm::distance(at, self.position);
        const float danger = CarefulAutopilot::DangerAt(at, self, rivals);
        if (danger >= 0.5f) continue;
        float nearestRival = 1e9f;
        for (const CarefulAutopilot::Rival& r : rivals)
            nearestRival = std::min(nearestRival, glm::distance(at, r.position));
        if (nearestRival < distance * 0.6f && nearestRival < 2.0f) continue;
        const float value = static_cast<float>(std::max(food.point, 1)) / (distance + 1.5f) *
                            (1.0f - danger * 1.6f);
        if (value > best) {
            best = value;
            goal = at;
            found = true;
        }
    }
    // A near rival its blade can meet before the rival's meets it.
    for (std::size_t i = 0; i < rivals.size(); ++i) {
        const CarefulAutopilot::Rival& r = rivals[i];
        if (!r.mortal || !CarefulAutopilot::CanStrike(self, r)) continue;
        const float distance = glm::distance(r.position, self.position);
        if (distance > kStrikeRange) continue;
        // Other rivals' danger on the way counts against it.
        const float danger =
            CarefulAutopilot::DangerAt(r.position, self, rivals, static_cast<int>(i));
        if (danger >= 0.5f) continue;
        const float value = static_cast<float>(r.killValue) / (distance + 1.5f) * kStrikeWeight *
                            (1.0f - danger * 1.6f);
        if (value > best) {
            best = value;
            // Walk at it with it a little to the right, where this frog's blade lies,
            // leading it by a little of its walk.
            const engine::Vec2 to = Unit(r.position - self.position, self.forward);
            const engine::Vec2 right(to.y, -to.x);
            goal = r.position + r.forward * (0.3f * distance) - right * (kPivot * self.scale);
            target = static_cast<int>(i);
            found = true;
        }
    }
    return found;
}

engine::Vec2 ChooseHeading(const CarefulAutopilot::Situation& situation, const engine::Vec2* goal,
                           int prey, const engine::Vec2& last,
                           const CarefulAutopilot::Walkable& walkable) {
    const CarefulAutopilot::Self& self = situation.self;
    const std::vector<CarefulAutopilot::Rival>& rivals = situation.rivals;
    // Without a goal only the last heading and the danger count.
    const engine::Vec2 want =
        goal != nullptr ? Unit(*goal - self.position, last) : engine::Vec2(0.0f);
    engine::Vec2 bestHeading = last;
    float bestScore = -1e9f;
    for (int i = 0; i < kHeadings; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / kHeadings;
        const engine::Vec2 h(std::sin(angle), std::cos(angle));
        const engine::Vec2 near = self.position + h * kNearLook;
        const engine::Vec2 far = self.position + h * kFarLook;
        float score = glm::dot(h, want) + 0.3f * glm::dot(h, last);
        if (!walkable(near)) score -= 4.0f;
        if (!walkable(far)) score -= 1.0f;
        score -= 3.0f * std::max(CarefulAutopilot::DangerAt(near, self, rivals, -1, prey),
                                 CarefulAutopilot::DangerAt(far, self, rivals, -1, prey));
        if (score > bestScore) {
            bestScore = score;
            bestHeading = h;
        }
    }
    return bestHeading;
}

}  // namespace

bool CarefulAutopilot::IsThreat(const Self& self, const Rival& rival) {
    if (!rival.armed) return false;
    if (rival.scale > self.scale + 0.05f || rival.turnRate >= kSpinningRate) return true;
    const engine::Vec2 toSelf = self.position - rival.position;
    const float distance = glm::length(toSelf);
    if (distance < 1e-4f) return true;
    const float cosine = glm::dot(rival.forward, toSelf / distance);
    return cosine >= std::cos(kFacingDegrees * kPi / 180.0f);
}

bool CarefulAutopilot::CanStrike(const Self& self, const Rival& rival) {
    if (!self.armed || self.side <= 0.0f) return false;
    if (!rival.armed) return true;
    return !IsThreat(self, rival) && self.scale >= rival.scale + kStrikeLead;
}

float CarefulAutopilot::DangerAt(const engine::Vec2& point, const Self& self,
                                 const std::vector<Rival>& rivals, int ignore, int prey) {
    float danger = 0.0f;
    for (std::size_t i = 0; i < rivals.size(); ++i) {
        const Rival& r = rivals[i];
        if (!r.armed || static_cast<int>(i) == ignore) continue;
        const bool threat = IsThreat(self, r);
        const float margin =
            threat ? kMargin : (static_cast<int>(i) == prey ? kPreyMargin : kSmallMargin);
        // The blade as it lies now, stretched ahead by the walk when it points ahead.
        const engine::Vec2 right(r.forward.y, -r.forward.x);
        const float ahead = r.side > 0.0f ? 1.0f : -1.0f;
        const engine::Vec2 base =
            r.position + right * (kPivot * r.scale) + r.forward * (ahead * kPivotAhead * r.scale);
        const engine::Vec2 blade =
            r.forward * (ahead * kBlade * r.scale + (ahead > 0.0f ? kWalkAhead : 0.0f));
        const float t =
            std::clamp(glm::dot(point - base, blade) / glm::dot(blade, blade), 0.0f, 1.0f);
        const float clearance = glm::distance(point, base + blade * t) - kBladeRadius * r.scale -
                                kBodyRadius * self.scale;
        const float onBlade = clearance <= 0.0f ? 1.0f + std::min(1.0f, -clearance / 0.3f)
                                                : std::max(0.0f, 1.0f - clearance / margin);
        // The circle its turn can sweep.
        const float sweepClearance =
            glm::distance(point, r.position) - (kSweep * r.scale + kBodyRadius * self.scale);
        const float inSweep =
            sweepClearance <= 0.0f ? 1.0f : std::max(0.0f, 1.0f - sweepClearance / margin);
        // A spinning rival's blade is as likely anywhere on that circle as where it lies now.
        const float sweepWeight =
            r.turnRate >= kSpinningRate ? 1.0f : (threat ? kSweepThreat : kSweepOther);
        if (static_cast<int>(i) == prey)
            danger += onBlade;
        else
            danger += std::max(onBlade, inSweep * sweepWeight);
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

CarefulAutopilot::Choice CarefulAutopilot::Decide(const Situation& situation,
                                                  const engine::Vec2& lastHeading,
                                                  bool wasSprinting, const Walkable& walkable) {
    Choice choice;
    const Self& self = situation.self;
    engine::Vec2 goal(0.0f);
    bool hasGoal = ChooseGoal(situation, goal, choice.target);
    // In danger, getting clear comes before food or a kill. The prey's turn does not count
    // while closing on it: its blade is the shorter.
    float danger = DangerAt(self.position, self, situation.rivals, -1, choice.target);
    if (danger > kSprintDanger) {
        hasGoal = false;
        choice.target = -1;
        danger = DangerAt(self.position, self, situation.rivals);
    }
    choice.heading =
        ChooseHeading(situation, hasGoal ? &goal : nullptr, choice.target, lastHeading, walkable);

    if (danger > kSprintDanger && situation.stamina > kSprintStamina)
        choice.sprint = true;
    else if (danger < kCalmDanger || situation.stamina <= kSprintStamina * 0.5f)
        choice.sprint = false;
    else
        choice.sprint = wasSprinting;
    return choice;
}

float CarefulAutopilot::TurnRate(const MainCharactor& rival, const engine::Vec2& forward) {
    const double now = engine::Time::time();
    Turning& t = turning_[rival.objectId()];
    const float dt = static_cast<float>(now - t.seenAt);
    // A rival not seen last frame (new, or back from the pool) starts from rest.
    if (t.seenAt <= 0.0 || dt <= 0.0f || dt > 0.25f) {
        t = Turning{forward, 0.0f, now};
        return 0.0f;
    }
    const float turned = std::acos(std::clamp(glm::dot(t.forward, forward), -1.0f, 1.0f));
    // Smoothed over about a quarter of a second.
    const float blend = 1.0f - std::exp(-dt / kTurnSmoothing);
    t.rate += (turned / dt - t.rate) * blend;
    t.forward = forward;
    t.seenAt = now;
    return t.rate;
}

CarefulAutopilot::Situation CarefulAutopilot::Look(MainCharactor& frog) {
    Situation situation;
    situation.self = Self{Flat(frog.transform().position()),
                          Unit(Flat(frog.transform().forward()), {0.0f, 1.0f}),
                          frog.data->scale.Value(), Armed(frog), WeaponSide(frog)};
    situation.stamina = frog.data->stamina.Value();
    for (MainCharactor* other : ILiveContent::GetAll<MainCharactor>()) {
        if (other == &frog || other->data == nullptr || other->IsDead() ||
            !other->gameObject()->activeInHierarchy())
            continue;
        const engine::Vec2 forward = Unit(Flat(other->transform().forward()), {0.0f, 1.0f});
        situation.rivals.push_back(Rival{
            Flat(other->transform().position()), forward, other->data->scale.Value(), Armed(*other),
            Mortal(*other), KillValue(other->isBoss ? 200 : other->data->point.Value()),
            WeaponSide(*other), TurnRate(*other, forward)});
    }
    for (FoodItem* food : ILiveContent::GetAll<FoodItem>())
        if (food->isAvailable)
            situation.foods.push_back(Food{Flat(food->transform().position()), food->point});
    return situation;
}

void CarefulAutopilot::Update() {
    engine::VirtualStick* move = Stick(moveStick_, "Movement");
    engine::VirtualStick* jump = Stick(jumpStick_, "Jump");
    MainCharactor* frog = Frog();
    if (move == nullptr || frog == nullptr || frog->data == nullptr || frog->IsDead()) return;

    const Choice choice = Decide(Look(*frog), heading_, sprinting_, [](const engine::Vec2& point) {
        return MapPrefab::IsValidePos(Ground(point));
    });
    heading_ = choice.heading;
    sprinting_ = choice.sprint;
    move->SetInput(heading_, true);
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
