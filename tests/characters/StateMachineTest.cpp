/*
 * Checks how a frog's root and its modules pass state changes around, using a hand-built frog with
 * two logging modules instead of the game's templates. A change raised on the root or on a module
 * goes through the root to the modules in list order, and each action that runs appends a line to
 * a shared log. Tests build the frog, adjust its state tables, call Setup, which makes new state
 * machines, then clear the log and compare what one change or frame adds. The last test uses the
 * bare state machine without a frog.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/characters/BaseCharactorModule.h"
#include "game/characters/MainCharactor.h"
#include "game/characters/StateAction.h"
#include "game/characters/StateMachine.h"
#include "game/match/GameEvent.h"
#include "game/match/RunState.h"

namespace game {
namespace {

using S = CharactorState;
// Shared by all modules of all frogs, so the order of lines shows the order across modules. Tests
// clear it again once the frog is in its starting state.
std::vector<std::string> g_log;

// A module that logs every action it runs, with its own name.
struct LogModule : BaseCharactorModule {
    std::string tag;
    void Move_Start() { g_log.push_back(tag + ".Move_Start"); }
    void Move_Stop() { g_log.push_back(tag + ".Move_Stop"); }
    // Reads the data from inside the start action, so the logged number shows that the data was
    // stored before the action ran.
    void Jump_Start() { g_log.push_back(tag + ".Jump_Start:" + DataText(S::Jump)); }
    void OnJump() { g_log.push_back(tag + ".OnJump"); }
    void MoveStopMomentary() { g_log.push_back(tag + ".MoveStopMomentary"); }
    // A's update in Move moves every module on to Jump.
    void Move_Update() {
        g_log.push_back(tag + ".Move_Update");
        if (tag == "A") ChangeState(S::Jump);
    }
    void Jump_Update() { g_log.push_back(tag + ".Jump_Update"); }
    std::string DataText(S s) const {
        auto d = AsData<PointUpTransferData>(GetTransferData(s));
        return d ? std::to_string(d->point) : "none";
    }

  protected:
    // The states whose transfer data this module keeps. PointUp has no entry in the state tables,
    // so being listed here is what lets the module hear it. The array is static because the
    // returned span only points at it.
    std::span<const S> DataStates() const override {
        static constexpr S kRead[] = {S::Jump, S::PointUp};
        return kRead;
    }
};
// A second component type, so that the frog's name list can hold two modules. It inherits the
// logging methods, and its tables use the LogModule action names.
struct OtherModule : LogModule {};
PB_COMPONENT(LogModule);
PB_COMPONENT(OtherModule);
PB_STATE_ACTION(LogModule, Move_Start);
PB_STATE_ACTION(LogModule, Move_Stop);
PB_STATE_ACTION(LogModule, Jump_Start);
PB_STATE_ACTION(LogModule, OnJump);
PB_STATE_ACTION(LogModule, MoveStopMomentary);
PB_STATE_ACTION(LogModule, Move_Update);
PB_STATE_ACTION(LogModule, Jump_Update);
PB_STATE_ACTION(OtherModule, Move_Start);

class StateMachineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RunState::ResetAll();
        g_log.clear();
    }
    void TearDown() override { RunState::ResetAll(); }

    // A frog with two logging modules, A then B, both serving Move and Jump.
    MainCharactor* MakeFrog(bool enemy = true) {
        engine::GameObject* o = engine::GameObject::Create("Frog");
        // The object stays inactive while its parts are added, so that on activation the module
        // names, tags and tables are already filled in.
        o->SetActive(false);
        auto* root = o->AddComponent<MainCharactor>();
        root->isEnemy = enemy;
        root->subMachineNames = {"LogModule", "OtherModule"};
        auto* a = o->AddComponent<LogModule>();
        auto* b = o->AddComponent<OtherModule>();
        a->tag = "A";
        b->tag = "B";
        // The casts give the brace list one element type, since a and b point to different
        // classes.
        for (LogModule* m : {static_cast<LogModule*>(a), static_cast<LogModule*>(b)}) {
            // Each entry holds a state and its start, update and stop actions. The second table
            // holds momentary stops, which run when a change arrives even if the module then stays
            // in its state.
            m->stateInfos = {{S::Move, {"LogModule.Move_Start"}, {}, {"LogModule.Move_Stop"}},
                             {S::Jump, {"LogModule.Jump_Start"}, {}, {}}};
            m->notSupportStateInfos = {{S::Move, {}, {}, {"LogModule.MoveStopMomentary"}}};
        }
        o->SetActive(true);
        return root;
    }
    // Both modules are LogModules, so this relies on the search returning the first in list order,
    // which is A.
    static LogModule* A(MainCharactor* r) { return r->GetModule<LogModule>(); }
    static LogModule* B(MainCharactor* r) { return r->GetModule<OtherModule>(); }
};

TEST_F(StateMachineTest, ChangeRaisedByAModuleReachesRootThenEveryModuleInListOrder) {
    MainCharactor* frog = MakeFrog();
    frog->Setup(false, false);
    g_log.clear();
    // Raised on B, yet A logs first: the change goes up to the root and comes back down the list.
    B(frog)->ChangeState(S::Move);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.Move_Start", "B.Move_Start"}));
    EXPECT_EQ(frog->GetState(), S::None) << "the root does not serve Move";
}

// Each frame the root runs the update of every module whose state has one, in list order;
// a state changed by one module's update is served by the modules after it in the same
// frame.
TEST_F(StateMachineTest, AStateChangedDuringTheUpdatePassIsServedInTheSameFrame) {
    MainCharactor* frog = MakeFrog();
    // The tables are replaced before Setup because the machines are built there. Only A has an
    // update in Move and only B has one in Jump.
    A(frog)->stateInfos = {{S::Move, {}, {"LogModule.Move_Update"}, {}}, {S::Jump, {}, {}, {}}};
    B(frog)->stateInfos = {{S::Move, {}, {}, {}}, {S::Jump, {}, {"LogModule.Jump_Update"}, {}}};
    // Otherwise the switch from Move to Jump would add momentary stop lines between the two
    // updates.
    for (LogModule* m : {A(frog), B(frog)}) m->notSupportStateInfos.clear();
    frog->Setup(false, false);
    const std::vector<std::string> moveThenJump{"A.Move_Update", "B.Jump_Update"};
    frog->ChangeState(S::Move);
    g_log.clear();
    // A's update raises Jump for both modules, so when the pass reaches B it is already in Jump
    // and its update runs. In the next frame A sits in Jump without an update, and only B logs.
    engine::Engine::HeadlessFrame();
    EXPECT_EQ(g_log, moveThenJump);
    g_log.clear();
    engine::Engine::HeadlessFrame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"B.Jump_Update"}));
    frog->ChangeState(S::Move);
    g_log.clear();
    engine::Engine::HeadlessFrame();
    EXPECT_EQ(g_log, moveThenJump);
}

TEST_F(StateMachineTest, ModulesSubstituteTheirOwnStateAsOldStateAndRunMomentaryStops) {
    MainCharactor* frog = MakeFrog();
    frog->Setup(false, false);
    A(frog)->ChangeState(S::Move);
    g_log.clear();
    // Raised on the root with old state None: each module uses its own current state
    // (Move), so its momentary stop for Move runs, then Move stops and Jump starts.
    frog->ChangeState(
        S::Jump, S::None, nullptr,
        std::make_shared<PointUpTransferData>(7, PointUpTransferData::Reason::Kill_Frog));
    // A finishes its momentary stop, stop and start before B begins. Both log 7, so one data
    // object serves both modules.
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"A.MoveStopMomentary", "A.Move_Stop", "A.Jump_Start:7",
                                        "B.MoveStopMomentary", "B.Move_Stop", "B.Jump_Start:7"}));
}

// A module hears a change it does not serve when it keeps the data of its new state or of
// its old one: a momentary stop of its own state runs, and kept data arrives and is
// cleared when a change leaves that state.
TEST_F(StateMachineTest, ModulesHearChangesToStatesTheyDoNotServeWhenTheyKeepTheirData) {
    MainCharactor* frog = MakeFrog();
    frog->Setup(false, false);
    A(frog)->ChangeState(S::Move);
    g_log.clear();
    frog->ChangeState(
        S::PointUp, S::None, nullptr,
        std::make_shared<PointUpTransferData>(5, PointUpTransferData::Reason::Kill_Frog));
    // Only the momentary stops run. Move_Stop does not, because the modules never leave Move.
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.MoveStopMomentary", "B.MoveStopMomentary"}));
    EXPECT_EQ(A(frog)->GetState(), S::Move) << "nobody serves PointUp";
    EXPECT_EQ(B(frog)->DataText(S::PointUp), "5");
    // PointUp is named as the old state so that its stored 5 is dropped. With None, each module
    // would put in its own state, Move, instead.
    frog->ChangeState(S::Jump, S::PointUp);
    EXPECT_EQ(B(frog)->GetState(), S::Jump);
    EXPECT_EQ(B(frog)->DataText(S::PointUp), "none");
}

TEST_F(StateMachineTest, SameStateRerunsStopAndStartUnlessSetSameStateIsOff) {
    MainCharactor* frog = MakeFrog();
    frog->Setup(false, false);
    A(frog)->setSameState = false;
    frog->ChangeState(S::Move);
    g_log.clear();
    frog->ChangeState(S::Move);
    // A has the flag off, so repeating Move gives it only the momentary stop. B still has it on
    // and goes through stop and start again.
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.MoveStopMomentary", "B.MoveStopMomentary",
                                               "B.Move_Stop", "B.Move_Start"}));
}

TEST_F(StateMachineTest, DeadMachinesIgnoreEveryChangeAndKeepTheirData) {
    MainCharactor* frog = MakeFrog();
    frog->Setup(false, false);
    // Die has no entry in the tables, yet the modules do enter it, unlike PointUp.
    frog->ChangeState(S::Die);
    g_log.clear();
    for (S s : {S::Start, S::Move, S::Win}) frog->ChangeState(s);
    // A living module would keep this data, since Jump is among its data states. The refusal
    // therefore covers the data as well as the change.
    frog->ChangeState(
        S::Jump, S::None, nullptr,
        std::make_shared<PointUpTransferData>(3, PointUpTransferData::Reason::Kill_Frog));
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(A(frog)->GetState(), S::Die);
    EXPECT_EQ(A(frog)->DataText(S::Jump), "none") << "a dead machine stores no data";
    EXPECT_EQ(A(frog)->GetTransferData(S::Start), nullptr);
}

TEST_F(StateMachineTest, RespawnIsRecognisedOnlyAfterDie) {
    MainCharactor* frog = MakeFrog();
    frog->Setup(false, false);
    EXPECT_FALSE(frog->isReSpawn);
    // Win also ends a round, but a Setup after it is not a respawn. Only the Setup that follows
    // Die sets the flag, although each Setup puts the machines back to None.
    frog->ChangeState(S::Win);
    frog->Setup(false, false);
    EXPECT_FALSE(frog->isReSpawn) << "after Win";
    frog->ChangeState(S::Die);
    frog->Setup(false, false);
    EXPECT_TRUE(frog->isReSpawn);
    EXPECT_EQ(A(frog)->GetState(), S::None) << "new machines after Setup";
}

TEST_F(StateMachineTest, BossAndTutorialBotsStayOffTheLiveList) {
    MainCharactor* boss = MakeFrog();
    boss->Setup(true, false);
    MainCharactor* tutBot = MakeFrog();
    tutBot->Setup(false, true);
    MainCharactor* tutPlayer = MakeFrog(false);
    tutPlayer->Setup(false, true);
    // Of the three frogs only the tutorial player counts: the boss is left out by the first Setup
    // flag, and the tutorial flag leaves out enemies only.
    EXPECT_EQ(MainCharactor::LiveFrogs().Count(), 1u);
    EXPECT_TRUE(MainCharactor::LiveFrogs().Contains(tutPlayer->gameObject()));
}

TEST_F(StateMachineTest, GetModuleFindsTheFirstOfAType) {
    MainCharactor* frog = MakeFrog();
    EXPECT_EQ(frog->GetModule<LogModule>()->tag, "A")
        << "OtherModule derives from LogModule; A comes first";
    // The root is not one of its own modules, so searching for its type finds nothing.
    EXPECT_EQ(frog->GetModule<MainCharactor>(), nullptr);
}

TEST_F(StateMachineTest, StartGameOnTheHubStartsEveryFrog) {
    MainCharactor* frog = MakeFrog();
    // Only A gets an entry for Start, so B adds nothing to the log. OnJump is borrowed just to
    // leave a line.
    A(frog)->stateInfos.push_back({S::Start, {"LogModule.OnJump"}, {}, {}});
    frog->Setup(false, false);
    g_log.clear();
    GameEvent::OnAllCharactorMessage.Invoke(CharactorMessageID::StartGame);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.OnJump"}));
    EXPECT_EQ(A(frog)->GetState(), S::Start);
}

// Actions that rebuild or drop the machine running them: the running action finishes on
// its own entry (the sanitizer build catches a use after free), later calls see the new one.
TEST(StateMachineTableTest, AnActionMayReplaceItsOwnEntryOrDestroyTheMachine) {
    std::vector<std::string> log;
    StateMachine<int> m;
    m.Add(1, {{},
              [&] {
                  const std::string note = "old update";
                  // Add replaces the entry whose update is running. The next line still reaches
                  // log through that closure's captures, so the closure must outlive its own call.
                  m.Add(1, {{}, [&] { log.push_back("new update"); }, {}});
                  log.push_back(note);
              },
              [&] { log.push_back("stop 1"); }});
    m.SetState(1);
    m.Update();
    m.Update();
    // Setting the same state again logs nothing, because the new entry has neither start nor stop
    // and the old stop went with the old entry.
    m.SetState(1);
    EXPECT_EQ(log, (std::vector<std::string>{"old update", "new update"}));

    auto owned = std::make_unique<StateMachine<int>>();
    owned->Add(1, {{}, {}, [&] {
                       const std::string note = "stop ran";
                       // The stop action destroys the machine in the middle of SetState(2). The
                       // call must then return without touching the machine, so start 2 never runs
                       // and stop ran stays the last line.
                       owned.reset();
                       log.push_back(note);
                   }});
    owned->Add(2, {[&] { log.push_back("start 2"); }, {}, {}});
    owned->SetState(1);
    owned->SetState(2);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(log.back(), "stop ran");
}

}  // namespace
}  // namespace game
