/*
 * Checks how a frog's looks follow its state: the skin and what hangs on it, the animation clips,
 * the rank crown, the entry and the effects around death. Frogs are spawned on walkable ground,
 * time is run forward, and a probe records when each state first came and how often. The entry
 * tests turn on who joins and when: a bot before or during the match, the player at the start, or
 * a revived player. Respawn tests rely on the pool handing back the same frog object.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "characters/SkinFixture.h"
#include "engine/animation/Animator.h"
#include "game/characters/AfterimageEffect.h"
#include "game/characters/CharactorAnimation.h"
#include "game/characters/CharactorCollect.h"
#include "game/characters/CharactorDie.h"
#include "game/characters/CharactorFastMove.h"
#include "game/characters/CharactorSkin.h"
#include "game/characters/CharactorWeapon.h"
#include "game/match/BulletItem.h"
#include "game/match/FxPoint.h"
#include "game/match/GameManager.h"
#include "game/match/ItemType.h"

namespace game::testing {
namespace {

class CharactorAnimationTest : public SkinFixture {
  protected:
    // A match manager that never starts by itself: its object stays inactive.
    GameManager* Manager() {
        // Made on first use and then shared, so a test without a match manager simply does not
        // call this.
        if (manager_ == nullptr) {
            engine::GameObject* o = engine::GameObject::Create("GameManager");
            // The object is switched off before the component is added, so the manager never sits
            // on an active object; its state can still be set by hand.
            o->SetActive(false);
            manager_ = o->AddComponent<GameManager>();
        }
        return manager_;
    }
    static CharactorAnimation* Anim(MainCharactor* frog) {
        return frog->GetModule<CharactorAnimation>();
    }

  private:
    GameManager* manager_ = nullptr;
};

TEST_F(CharactorAnimationTest, EveryFrogWearsItsOwnSkinWithWeaponAndMouthOnItsPoints) {
    for (ItemID id : ItemType::frogs()) {
        MainCharactor* frog = SpawnFrog("Frog_Enemy", Walkable(), id);
        ASSERT_NE(frog, nullptr);
        CharactorSkin* skin = Anim(frog)->skin();
        ASSERT_NE(skin, nullptr) << static_cast<int>(id);
        EXPECT_EQ(skin->id, id);
        EXPECT_EQ(skin->transform().parent(), &Anim(frog)->transform());
        EXPECT_EQ(frog->GetModule<CharactorWeapon>()->transform().parent(), &skin->weaponTf());
        EXPECT_EQ(frog->GetModule<CharactorCollect>()->transform().parent(), &skin->eatTf());
        // The weapon needs a mount point of its own; the root of the skin would not do.
        EXPECT_NE(&skin->weaponTf(), &skin->transform());
        auto* sprint = frog->GetModule<CharactorFastMove>();
        EXPECT_EQ(sprint->ghostFx.Get(), skin->ghost());
        EXPECT_EQ(sprint->ghostColor, skin->ghostColor);
        // The skin names its bullet by prefab, so the name must resolve and the prefab must carry
        // a BulletItem.
        engine::GameObject* bullet = Content::GetPrefab(skin->bullet);
        EXPECT_TRUE(bullet != nullptr && bullet->GetComponent<BulletItem>() != nullptr)
            << skin->bullet;
        EXPECT_NE(skin->objShield(), nullptr);
        EXPECT_NE(skin->objBossFx(), nullptr);
        // An assertion, because the loop below goes through the animator and cannot continue
        // without it.
        ASSERT_NE(skin->animator(), nullptr);
        for (const char* pose : {"Idle", "Walk", "Run", "Happy", "Sad", "Die", "Appear"})
            EXPECT_GT(skin->animator()->controller().ClipLength(pose), 0.0f) << pose;
    }
}

TEST_F(CharactorAnimationTest, PlayAnimCrossFadesAndReturnsTheSlotsClipLength) {
    MainCharactor* frog = SpawnFrog("Frog_Enemy", Walkable());
    CharactorAnimation* anim = Anim(frog);
    engine::AnimatorController& controller = anim->animator()->controller();
    const float length = anim->PlayAnim(AnimationClipName::Happy);
    // The new state counts as current as soon as the fade begins, which is why it is already Happy
    // while a transition is still running.
    EXPECT_EQ(controller.currentStateName(), "Happy");
    EXPECT_FLOAT_EQ(length, controller.StateClip("Happy")->length);
    EXPECT_TRUE(controller.IsInTransition());
}

TEST_F(CharactorAnimationTest, SpawnsDrawClipsAgainSoFrogsOfOneKindMayDiffer) {
    std::set<std::string> walks;
    // One spawn shows a single walk clip, so several are needed to see both. The set must match
    // exactly, so a third name fails as well.
    for (int i = 0; i < 12; ++i) {
        MainCharactor* frog = SpawnFrog("Frog_Enemy", Walkable(), ItemID::Frog_Leaf);
        walks.insert(Anim(frog)->animator()->controller().StateClip("Walk")->name);
    }
    EXPECT_EQ(walks, (std::set<std::string>{"Walk", "Walk_Hop"}));
}

TEST_F(CharactorAnimationTest, CrownFollowsRankAndIsKeptWhileTheRankStays) {
    MainCharactor* frog = SpawnFrog("Frog_Enemy", Walkable());
    CharactorAnimation* anim = Anim(frog);
    EXPECT_EQ(anim->crown(), nullptr);
    frog->data->rank.SetValue(2);
    ASSERT_NE(anim->crown(), nullptr);
    EXPECT_EQ(anim->crown()->id, ItemID::CrownBac);
    EXPECT_EQ(anim->crown()->transform().parent(), &anim->skin()->crownTf());
    Item* silver = anim->crown();
    // Setting the same rank again must leave the same crown object in place, hence the comparison
    // of pointers.
    frog->data->rank.SetValue(2);
    EXPECT_EQ(anim->crown(), silver);
    frog->data->rank.SetValue(1);
    ASSERT_NE(anim->crown(), nullptr);
    EXPECT_EQ(anim->crown()->id, ItemID::CrownVang);
    // The replaced crown must be gone from the live items, or crowns would pile up with each
    // change of rank.
    EXPECT_FALSE(Listed(silver));
    frog->data->rank.SetValue(3);
    EXPECT_EQ(anim->crown()->id, ItemID::CrownDong);
    // Ranks 1 to 3 wear a crown; rank 4 takes it off without putting on another.
    frog->data->rank.SetValue(4);
    EXPECT_EQ(anim->crown(), nullptr);
    EXPECT_EQ(LiveCrowns(), 0);
}

TEST_F(CharactorAnimationTest, BotBeforeTheMatchOnlyIdlesAfterItsEntry) {
    // The manager exists but has not been set to Playing, so the bot finds a match that is still
    // waiting.
    Manager();  // waiting
    MainCharactor* frog = SpawnFrog("Frog_Enemy", Walkable());
    StateProbe* probe = Probe(frog);
    const double t0 = engine::Time::time();
    // Stops just short of the 3.7 second entry; the further 0.2 seconds below carry the clock past
    // it. The probe gives -1 for a state that has not come yet.
    RunFor(3.6);
    EXPECT_EQ(probe->FirstTime(CharactorState::Animation_Appear_Done), -1.0);
    EXPECT_EQ(Played("Keu"), 1);
    RunFor(0.2);
    EXPECT_NEAR(probe->FirstTime(CharactorState::Animation_Appear_Done) - t0, 3.7, 0.02);
    EXPECT_EQ(probe->Count(CharactorState::Start), 0);
    EXPECT_EQ(Anim(frog)->animator()->controller().currentStateName(), "Idle");
    RunFor(2.0);
    EXPECT_EQ(probe->Count(CharactorState::Move), 0);
}

TEST_F(CharactorAnimationTest, BotJoiningARunningMatchStartsItselfAfterItsEntry) {
    // The state must be Playing before the spawn, since the test is about a bot that joins a match
    // already running.
    Manager()->setGameState(GameState::Playing);
    MainCharactor* frog = SpawnFrog("Frog_Enemy", Walkable());
    StateProbe* probe = Probe(frog);
    const double t0 = engine::Time::time();
    RunFor(4.0);
    EXPECT_NEAR(probe->FirstTime(CharactorState::Start) - t0, 3.7, 0.02);
    // Start may share its moment with the end of the entry but must not come after it. The check
    // above already rules out the -1 of a Start that never came.
    EXPECT_LE(probe->FirstTime(CharactorState::Start),
              probe->FirstTime(CharactorState::Animation_Appear_Done));
    EXPECT_EQ(probe->Count(CharactorState::Move), 0);
}

TEST_F(CharactorAnimationTest, PlayerAtMatchStartCallsFightAndStartsTheMatchAfterFourPointSeven) {
    // A value of -1 means that the message has not arrived, since game time does not go negative.
    double startGameAt = -1.0;
    GameEvent::OnGameManagerMessage.Add(this, [&](CharactorMessageID m) {
        if (m == CharactorMessageID::StartGame) startGameAt = engine::Time::time();
    });
    engine::GameObject* overlay =
        engine::GameObject::Instantiate(*Content::GetPrefab("FxClaimItem"));
    (void)overlay;
    MainCharactor* frog = SpawnFrog("Frog_Player", Walkable());
    StateProbe* probe = Probe(frog);
    const double t0 = engine::Time::time();
    // At 4.0 seconds the call has sounded but the match has not begun; one more second takes the
    // clock past 4.7.
    RunFor(4.0);
    EXPECT_EQ(Played("GO"), 1);
    EXPECT_EQ(startGameAt, -1.0);
    EXPECT_EQ(ILiveContent::GetAll<FxPoint>().size(), 1u);  // "FIGHT" grows in
    RunFor(1.0);
    EXPECT_NEAR(startGameAt - t0, 4.7, 0.02);
    // The player moves at the moment the match starts, one second later than the 3.7 at which a
    // joining bot starts.
    EXPECT_NEAR(probe->FirstTime(CharactorState::Move) - t0, 4.7, 0.02);
    EXPECT_EQ(probe->Count(CharactorState::Start), 0);  // the match manager sends it
}

TEST_F(CharactorAnimationTest, RevivedPlayerRejoinsAndMovesWithoutStartingTheMatchAgain) {
    int startGames = 0;
    GameEvent::OnGameManagerMessage.Add(this, [&](CharactorMessageID m) {
        if (m == CharactorMessageID::StartGame) ++startGames;
    });
    MainCharactor* frog = SpawnFrog("Frog_Player", Walkable());
    RunFor(0.5);
    frog->GetModule<CharactorDie>()->OnDie(nullptr);
    // Gives the dead frog time to return to the pool, so that the next spawn hands out the same
    // object as a respawn.
    RunFor(1.2);
    MainCharactor* again = SpawnFrog("Frog_Player", Walkable());
    ASSERT_EQ(again, frog);
    ASSERT_TRUE(again->isReSpawn);
    StateProbe* probe = Probe(again);
    const double t0 = engine::Time::time();
    RunFor(4.5);
    // Start and Move come together at 3.7, without the extra second that the player waits at the
    // start of a match.
    EXPECT_NEAR(probe->FirstTime(CharactorState::Start) - t0, 3.7, 0.02);
    EXPECT_NEAR(probe->FirstTime(CharactorState::Move) - t0, 3.7, 0.02);
    EXPECT_EQ(startGames, 0);
    EXPECT_EQ(Played("GO"), 0);
}

TEST_F(CharactorAnimationTest, TutorialDeathFallsAndGetsUpTwoSecondsLater) {
    MainCharactor* frog = SpawnFrog("Frog_Enemy", Walkable());
    CharactorAnimation* anim = Anim(frog);
    anim->DieTut();
    EXPECT_EQ(Played("CaiChoi"), 1);
    EXPECT_EQ(anim->animator()->controller().currentStateName(), "Die");
    // Looks at 1.9 and 2.1 seconds, on either side of the two second fall.
    RunFor(1.9);
    EXPECT_EQ(anim->animator()->controller().currentStateName(), "Die");
    RunFor(0.2);
    EXPECT_EQ(anim->animator()->controller().currentStateName(), "Idle");
}

TEST_F(CharactorAnimationTest, ARespawnWearsTheSkinOfItsCurrentFrogAndLeavesTheOldOneBare) {
    MainCharactor* frog = SpawnFrog("Frog_Enemy", Walkable(), ItemID::Frog_Blue);
    // Kept so that the skin of the previous life can be examined after the respawn.
    CharactorSkin* old = Anim(frog)->skin();
    frog->GetModule<CharactorDie>()->OnDie(nullptr);
    RunFor(1.2);
    MainCharactor* again = SpawnFrog("Frog_Enemy", Walkable(), ItemID::Frog_Candy);
    ASSERT_EQ(again, frog);
    CharactorSkin* skin = Anim(again)->skin();
    EXPECT_EQ(skin->id, ItemID::Frog_Candy);
    EXPECT_FALSE(Listed(old));
    // The weapon and mouth belong to the frog and hang on the skin, so they must have moved over
    // before the old skin was put away.
    EXPECT_EQ(old->gameObject()->GetComponentInChildren<CharactorWeapon>(true), nullptr);
    EXPECT_EQ(old->gameObject()->GetComponentInChildren<CharactorCollect>(true), nullptr);
    EXPECT_EQ(again->GetModule<CharactorWeapon>()->transform().parent(), &skin->weaponTf());
    // The right parent is not enough: the weapon must also be active again under the new skin.
    EXPECT_TRUE(again->GetModule<CharactorWeapon>()->gameObject()->activeInHierarchy());
}

TEST_F(CharactorAnimationTest, ShieldWhileProtectedAndTheBossEffectOnceTheBossCanDie) {
    engine::GameObject* t = Content::GetPrefab("Frog_Boss");
    // The boss is emitted directly rather than through SpawnFrog, so the test places it and calls
    // Setup itself.
    auto* boss = Content::Emit<MainCharactor>(t->GetComponent<MainCharactor>());
    boss->transform().setPosition(Walkable());
    boss->Setup(true, false);
    CharactorSkin* skin = Anim(boss)->skin();
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->objShield()->activeSelf());
    EXPECT_FALSE(skin->objBossFx()->activeSelf());
    // One call flips both effects with no frame in between: the shield goes off and the boss
    // effect comes on.
    boss->GetModule<CharactorDie>()->setCanDie(true);
    EXPECT_FALSE(skin->objShield()->activeSelf());
    EXPECT_TRUE(skin->objBossFx()->activeSelf());
    // An ordinary bot gets the same call, which shows that being able to die does not bring up the
    // boss effect by itself.
    MainCharactor* bot = SpawnFrog("Frog_Enemy", Walkable());
    bot->GetModule<CharactorDie>()->setCanDie(true);
    EXPECT_FALSE(Anim(bot)->skin()->objBossFx()->activeSelf());
}

}  // namespace
}  // namespace game::testing
