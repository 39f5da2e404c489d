/*
 * Checks how a bot's task rates grow as the player's points climb in steps of 250. Most tests call
 * the point handler directly on a brain with a hand-made bag and compare the rates afterwards. The
 * last one writes the player's point cell in a started match, to show that the brain follows it at
 * rank 5 but not at rank 4.
 */
#include <gtest/gtest.h>

#include "bots/BotMatchFixture.h"
#include "game/bots/EnemyController.h"
#include "game/bots/FrogTask.h"

namespace game::testing {
namespace {

using S = CharactorState;

// A brain on a bare object, without a frog. The tasks get a null owner, so they serve as rate
// holders here and are not run. The object is declared before the brain because members are
// initialised in that order.
struct Bag {
    engine::GameObject* obj = engine::GameObject::Create("Brain");
    EnemyController* brain = obj->AddComponent<EnemyController>();
    explicit Bag(std::initializer_list<TaskData> entries) {
        for (const TaskData& d : entries)
            brain->tasks.push_back(std::make_unique<FrogTask>(nullptr, d));
    }
    std::vector<int> Rates() const {
        std::vector<int> out;
        for (const auto& t : brain->tasks) out.push_back(t->data.rate);
        return out;
    }
};

class ScoreBoost : public BotMatchFixture {};

TEST_F(ScoreBoost, SmartTasksGainOncePerStepReached) {
    Bag bag{{S::E_Eat, 3}, {S::E_CollectWeapon, 2}, {S::E_TryRunKill, 1}};
    struct Step {
        int point;
        std::vector<int> rates;
    };
    // At 260 the two smart tasks gain one and the weapon task keeps its 2. The jump to 760 passes
    // both 500 and 750 but pays a single gain, and falling back to 100 takes nothing away.
    const Step steps[] = {
        {260, {4, 2, 2}}, {499, {4, 2, 2}}, {760, {5, 2, 3}}, {100, {5, 2, 3}}, {1000, {6, 2, 4}}};
    for (const Step& s : steps) {
        bag.brain->OnPlayerPointChanged(s.point);
        EXPECT_EQ(bag.Rates(), s.rates) << "at " << s.point;
    }
    // This holds the highest step reached, 1000 / 250 = 4, and not the three gains that were paid.
    EXPECT_EQ(bag.brain->addedKillRate, 4);
}

TEST_F(ScoreBoost, ABagWithoutSmartTasksGainsOneAndThenGrowsIt) {
    Bag bag{{S::E_CollectWeapon, 2}, {S::E_RandomMove, 1}};
    bag.brain->OnPlayerPointChanged(250);
    ASSERT_EQ(bag.brain->tasks.size(), 3u);
    // A copy, so it keeps the values of the first step while the next call raises the rate in the
    // bag.
    const TaskData added = bag.brain->tasks.back()->data;
    EXPECT_EQ(added.rate, 1);
    EXPECT_NE(std::find(BaseCharactor::EnemySmartStates.begin(),
                        BaseCharactor::EnemySmartStates.end(), added.state),
              BaseCharactor::EnemySmartStates.end());
    bag.brain->OnPlayerPointChanged(500);
    EXPECT_EQ(bag.brain->tasks.size(), 3u);
    EXPECT_EQ(bag.brain->tasks.back()->data.rate, 2);
}

TEST_F(ScoreBoost, ARespawnedBrainKeepsTheStepsAlreadyPaid) {
    Bag bag{{S::E_Eat, 1}};
    bag.brain->addedKillRate = 3;  // as left by the previous life
    // 760 lies in step 3, which is already paid, so the rate stays 1; 1000 reaches step 4 and adds
    // one.
    bag.brain->OnPlayerPointChanged(760);
    EXPECT_EQ(bag.Rates(), std::vector<int>{1});
    bag.brain->OnPlayerPointChanged(1000);
    EXPECT_EQ(bag.Rates(), std::vector<int>{2});
}

// On a real match: the bots follow the player's point cell from rank 5 on only.
TEST_F(ScoreBoost, FollowsThePlayersPointFromRankFive) {
    for (int rank : {4, 5}) {
        SCOPED_TRACE(rank);
        User::Instance().SetRank(rank);
        StartMatch();
        MainCharactor* bot = RunningBot();
        ASSERT_NE(bot, nullptr);
        auto* brain = bot->GetModule<EnemyController>();
        // Sums the rates of all smart tasks, so both a raised rate and a newly added task show up.
        auto smartSum = [&] {
            int sum = 0;
            for (const auto& t : brain->tasks)
                for (S s : BaseCharactor::EnemySmartStates)
                    sum += t->data.state == s ? t->data.rate : 0;
            return sum;
        };
        const int before = smartSum();
        // The sum is read again without running a frame, so the brain has to react during the
        // assignment itself.
        manager->playerData->point = 260;
        if (rank == 4)
            EXPECT_EQ(smartSum(), before);
        else
            EXPECT_GT(smartSum(), before);
        RunState::ResetAll();
        PrepareProfile();
    }
}

}  // namespace
}  // namespace game::testing
