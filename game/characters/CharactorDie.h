#pragma once
// Death. A lethal contact (a kill-tagged collider while the frog is mortal) kills the
// frog: the killer (the holder of the weapon, or the thrower of the bullet) gets points by
// the victim's point and a kill, the frog enters Die, half of what it ate spills on the
// map, and one second later it goes back to the pool (the boss is destroyed) and its death
// is announced on the hub. A frog is protected for startProtect seconds after Start.
//
// Dying happens once per life: a frog already dying (a bomb catching it in its dying
// second, a second weapon in the same step) or finished is not killed again.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/characters/BaseCharactorModule.h"

namespace engine {
class Collider;
}

namespace game {

class ILiveContent;
class MainCharactor;

class CharactorDie : public BaseCharactorModule {
  public:
    static constexpr float kDyingStep = 0.5f;  // seconds before and after the death effect
    static constexpr float kHitEffectTime = 1.5f;
    static constexpr float kBossReturnBefore = 40.0f;  // seconds left below which a boss may return
    static constexpr float kBossReturnDelay = 15.0f;

    std::vector<std::string> killTags;
    // The look of the protection: (shield shown, boss effect shown). The appearance module
    // shows the skin's shield and boss objects by it.
    engine::Event<bool, bool> onProtectionLook;

    template <class F>
    static void DescribeFields(F& f) {
        BaseCharactor::DescribeFields(f);
    }

    // Mortal now? On a tutorial frog: the tutorial's bots always, its player never.
    bool canDie() const;
    // On a bot in the player's very first match the frog is always mortal.
    void setCanDie(bool v);
    bool isDying() const { return isDying_; }

    void Init() override;
    void OnNotSupportStart(State state, const TransferDataPtr& transferData) override;

    void OnDie(engine::Collider* killerCol);
    void OnDieTut(engine::Collider* killerCol);

    // Points a killer earns for a victim: 200 for the boss, else by the victim's point.
    static int KillPoints(bool victimIsBoss, int victimPoint);
    // How many eaten foods a dying frog spills.
    static int SpillCount(int eaten);
    // Whether a boss that just died is followed by another: late in the match, 31 in 100.
    static bool BossReturns();

    // ---- state actions
    void OnStart();
    void ShieldOn() { setCanDie(false); }
    void ShieldOff() { setCanDie(true); }

  private:
    static MainCharactor* KillerOf(engine::Collider* killerCol, bool* byBullet);
    void Reward(MainCharactor& killer);
    void SpillFood();
    void StartHitEffect(const engine::Vec3& direction);
    engine::Routine IE_Protect(float seconds);
    engine::Routine IE_Dying();
    static engine::Routine IE_KillAfter(engine::Component* owner, float seconds);

    bool canDie_ = false;
    bool isDying_ = false;
};

}  // namespace game
