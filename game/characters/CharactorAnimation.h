#pragma once
// How a frog looks and enters the match. Every spawn wears a fresh skin (the frog's
// current frogID) with clips drawn again, puts the weapon and the mouth on the skin's
// points, keeps a crown on the three best-ranked frogs and plays the named poses.
//
// Entry sequence (AnimationAppear), 3.7 s for every frog: 0.2 s, "Keu", 3.5 s; then a
// respawn or a frog joining a running match gets Start, any other plays Idle; then
// Animation_Appear_Done. Bots and tutorial frogs stop there; a revived player gets Move;
// the player at a match start also calls "FIGHT", waits 1 s, starts the match through the
// hub and gets Move (4.7 s in all).
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/characters/AnimationClipName.h"
#include "game/characters/BaseCharactorModule.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

class CharactorDie;
class CharactorSkin;
class Item;

class CharactorAnimation : public BaseCharactorModule {
  public:
    static constexpr float kCrossFadeSeconds = 0.25f;
    static constexpr float kAppearSoundDelay = 0.2f;
    static constexpr float kAppearDuration = 3.5f;
    static constexpr float kFightDelay = 1.0f;
    static constexpr float kDieTutRecover = 2.0f;

    CharactorSkin* skin() const { return skin_.Get(); }
    engine::Animator* animator() const;
    Item* crown() const { return crown_.Get(); }
    int prevRank = -1;

    void Init() override;
    virtual void LoadSkin();
    virtual void LoadAnimation();

    // Cross-fades to the pose and returns the length of its clip (0 without a skin).
    float PlayAnim(AnimationClipName name);

    // ---- pose actions
    void Idle() { PlayAnim(AnimationClipName::Idle); }
    void Move() { PlayAnim(AnimationClipName::Walk); }
    void FastMove() { PlayAnim(AnimationClipName::Run); }
    void Die() { PlayAnim(AnimationClipName::Die); }
    void Win() { PlayAnim(AnimationClipName::Happy); }
    void Lose() { PlayAnim(AnimationClipName::Sad); }
    void DieTut();
    void AnimationAppear();

    void OnDestroy() override;

  private:
    void PlaceOnPoint(BaseCharactorModule* module, engine::Transform& point, bool resetScale);
    void UpdateCrown();
    // The skin's shield while the frog cannot die, its boss effect while a boss can.
    void ShowProtection(bool shield, bool bossFx);
    engine::Routine IE_Appear();
    engine::Routine IE_DieTut();

    engine::Weak<CharactorSkin> skin_;
    engine::Weak<Item> crown_;
    engine::Weak<CharactorDie> dieModule_;
};

}  // namespace game
